/*
 * Turns Records into their byte form and back, with a Schema type deciding which fields exist and
 * which kind each must have. encode() drives a Writer and decode() a Reader; both walk nested
 * records and lists by recursion, raising the depth by one for a nested record. The two classes
 * mirror each other, so a change in what one writes needs the matching change in what the other
 * reads. A step that fails stores its reason in the Fault of its class and returns false; callers
 * that know a field name or list index put it in front of the path, and describeFault() builds the
 * message. After a failure the object is of no further use for coding, as the steps do not undo
 * their work.
 */
#include "engine/codec/RecordCodec.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/base/Log.h"
#include "engine/codec/Wire.h"

namespace engine {
namespace {

const char* kindName(FieldKind k) {
    switch (k) {
        case FieldKind::Integer:
            return "integer";
        case FieldKind::Boolean:
            return "boolean";
        case FieldKind::Text:
            return "text";
        case FieldKind::Double:
            return "double";
        case FieldKind::Record:
            return "record";
    }
    return "?";
}

// Takes a plain number, not an enum, because the reader passes in the low three bits of a key,
// which need not match a known kind.
const char* wireKindName(unsigned k) {
    switch (k) {
        case RecordCodec::kInteger:
            return "integer";
        case RecordCodec::kFalse:
        case RecordCodec::kTrue:
            return "boolean";
        case RecordCodec::kDouble:
            return "double";
        case RecordCodec::kText:
            return "text";
        case RecordCodec::kRecord:
            return "record";
        case RecordCodec::kList:
            return "list";
    }
    return "unknown kind";
}

// The element kind byte of a list, and the entry kind of a single field.
uint8_t elementKind(FieldKind k) {
    switch (k) {
        case FieldKind::Integer:
            return RecordCodec::kInteger;
        case FieldKind::Boolean:
            return RecordCodec::kFalse;
        case FieldKind::Double:
            return RecordCodec::kDouble;
        case FieldKind::Text:
            return RecordCodec::kText;
        case FieldKind::Record:
            return RecordCodec::kRecord;
    }
    return 7;
}

// Faults unwind through return values; each level adds its place to `path`
// (innermost first) so the message names the whole way down.
struct Fault {
    std::string what;
    std::string path;
    // A fault in the third element of a field named items first gets "[2]" and then ".items" in
    // front of it, which gives ".items[2]".
    void prefix(std::string_view segment) { path.insert(0, segment); }
};

// ---------------------------------------------------------------- writing

// Writes into `out` through a cursor of its own: `out` is grown ahead in
// steps and cut to the written length by finish(). Every write first makes
// room for the most that it can take, then stores without further checks.
class Writer {
public:
    Writer(const Schema& schema, std::string& out) : schema_(schema), out_(out) {}

    Fault fault;

    // Once record() has returned, one of these two has to be called: finish() after true,
    // abandon() after false. Until then the string can be longer than what was written.
    void finish() { out_.finish(); }
    void abandon() { out_.abandon(); }

    bool record(int typeIndex, const Record& rec, int depth) {
        // The outermost record comes in at depth 1, so 32 levels are written and the 33rd is
        // refused.
        if (depth > RecordCodec::kMaxDepth)
            return fail("records nested deeper than " + std::to_string(RecordCodec::kMaxDepth));
        // This comes before the type is looked at, so an empty record can be written even with
        // typeIndex -1. It also guarantees a first field to the code below.
        if (rec.empty()) {
            out_.varint(0);
            return true;
        }
        if (typeIndex < 0) return unknownField(nullptr, rec.begin()->name);
        const SchemaType& type = schema_.type(typeIndex);
        const SchemaField* known = type.fields.data();
        const SchemaField* knownEnd = known + type.fields.size();

        // Records built in field order (and every decoded record) are written
        // as their fields are matched; any other order starts over sorted.
        out_.room(1);
        // The count stands before the entries but is known only after them, because absent fields
        // are not counted. Its place is held here and filled in by patchVarint().
        const size_t countAt = out_.holdLength();
        uint64_t present = 0;
        const SchemaField* cursor = known;
        for (const Field& f : rec) {
            // The search goes on from the last match, never from the start. With type fields a, b,
            // c, a record holding a, c is done in one pass; in c, a the search for a finds nothing
            // after c.
            const SchemaField* at = cursor;
            while (at != knownEnd && !detail::sameName(at->name, f.name)) ++at;
            if (at == knownEnd) {
                // Reached by a field out of order, a field the type lacks and a name given twice.
                // The entries written so far are dropped, since recordInAnyOrder() writes the
                // count and all entries itself and tells these cases apart.
                out_.rewind(countAt);
                return recordInAnyOrder(type, rec, depth);
            }
            cursor = at + 1;
            // The name has already been matched here, so an absent value under a name the type
            // does not have is still refused.
            if (f.value.isAbsent()) continue;
            if (!field(*at, f.value, depth)) {
                fault.prefix("." + at->name);
                return false;
            }
            ++present;
        }
        out_.patchVarint(countAt, present);
        return true;
    }

private:
    // Pairs a place in the type with a value that stays in the caller's record, so sorting moves
    // two pointers and not the value itself.
    struct Slot {
        const SchemaField* field;
        const Value* value;
    };
    static constexpr size_t kLocalSlots = 32;

    // Insertion sort by place; false when two fields share one place.
    static bool sortSlots(Slot* begin, Slot* end) {
        // The field pointers all point into the one array of the type, so comparing them compares
        // places, and ascending places mean ascending field numbers. At least one slot is needed,
        // which holds because record() returns early for an empty record.
        for (Slot* i = begin + 1; i < end; ++i) {
            Slot s = *i;
            Slot* j = i;
            for (; j > begin && (j - 1)->field > s.field; --j) *j = *(j - 1);
            *j = s;
        }
        // After sorting, two slots for the same field are neighbours, so one pass over adjacent
        // pairs finds any repeat.
        for (Slot* i = begin + 1; i < end; ++i) {
            if ((i - 1)->field == i->field) return false;
        }
        return true;
    }

    // Matches every field of the record with its place in the type, then
    // writes the present ones in ascending field number.
    [[gnu::noinline]] bool recordInAnyOrder(const SchemaType& type, const Record& rec, int depth) {
        const SchemaField* known = type.fields.data();
        const SchemaField* knownEnd = known + type.fields.size();
        // Up to 32 fields need no allocation. The array takes stack space at each nesting level
        // that comes through here, and kMaxDepth bounds how many of those there can be.
        Slot local[kLocalSlots];
        std::unique_ptr<Slot[]> heap;
        Slot* slots = local;
        if (rec.size() > kLocalSlots) {
            heap = std::make_unique<Slot[]>(rec.size());
            slots = heap.get();
        }
        Slot* slotsEnd = slots;
        size_t present = 0;
        for (const Field& f : rec) {
            const SchemaField* at = known;
            while (at != knownEnd && !detail::sameName(at->name, f.name)) ++at;
            if (at == knownEnd) return unknownField(&type, f.name);
            // Absent values are left out of the count but still get a slot, so a field named twice
            // is refused even when one of the two is absent.
            present += !f.value.isAbsent();
            *slotsEnd++ = Slot{at, &f.value};
        }
        if (!sortSlots(slots, slotsEnd)) return fail("record does not match its type");
        // The count is already known on this path, so it is written directly with no place held
        // for it.
        out_.varint(present);
        for (const Slot* s = slots; s != slotsEnd; ++s) {
            if (s->value->isAbsent()) continue;
            if (!field(*s->field, *s->value, depth)) {
                fault.prefix("." + s->field->name);
                return false;
            }
        }
        return true;
    }

    // A null type stands for typeIndex -1, which has no name to show.
    bool unknownField(const SchemaType* type, const std::string& name) {
        return fail("no field named '" + name + "' in " +
                    (type ? "'" + type->name + "'" : std::string("a message without fields")));
    }

    // Writes one whole entry, key and payload. The schema picks the kind and the value has to fit
    // it; the one exception is an integer given for a double field.
    [[gnu::always_inline]] bool field(const SchemaField& f, const Value& v, int depth) {
        if (f.isList) {
            const List* list = v.isList() ? &v.asList() : nullptr;
            if (!list) return mismatch("a list", v);
            // Two varints, the key and the count, plus one byte held for the length and one for
            // the element kind. The elements make their own room.
            out_.room(kMaxVarint * 2 + 2);
            out_.key(f.number, RecordCodec::kList);
            size_t lengthAt = out_.holdLength();
            out_.put(elementKind(f.kind));
            out_.putVarint(list->size());
            for (size_t i = 0; i < list->size(); ++i) {
                // The depth is passed on unchanged, as a list is not a level of its own: a record
                // inside a list of the outermost record is at depth 2.
                if (!element(f, (*list)[i], depth)) {
                    fault.prefix("[" + std::to_string(i) + "]");
                    return false;
                }
            }
            out_.patchLength(lengthAt);
            return true;
        }
        switch (f.kind) {
            case FieldKind::Integer:
                if (!v.isInteger()) return mismatch("an integer", v);
                // One varint for the key and one for the value. Zigzag keeps small negative
                // numbers short: -3 becomes 5 and takes one byte.
                out_.room(kMaxVarint * 2);
                out_.putKeyed(f.number, RecordCodec::kInteger, RecordCodec::zigzag(v.asInteger()));
                return true;
            case FieldKind::Boolean:
                if (!v.isBoolean()) return mismatch("a boolean", v);
                out_.room(kMaxVarint);
                // The value is carried by the kind in the key itself, so the entry has no payload.
                out_.key(f.number, v.asBoolean() ? RecordCodec::kTrue : RecordCodec::kFalse);
                return true;
            case FieldKind::Double:
                // An integer value is accepted here and written in the double form, so it comes
                // back from the reader as a double.
                if (!v.isDouble() && !v.isInteger()) return mismatch("a double", v);
                out_.room(kMaxVarint + 8);
                out_.key(f.number, RecordCodec::kDouble);
                out_.putDouble(v.asDouble());
                return true;
            case FieldKind::Text:
                if (!v.isText()) return mismatch("a text", v);
                // This covers the key alone; the length and the bytes of the text are left to
                // writeBytes().
                out_.room(kMaxVarint);
                out_.key(f.number, RecordCodec::kText);
                out_.writeBytes(v.asText());
                return true;
            case FieldKind::Record: {
                if (!v.isRecord()) return mismatch("a record", v);
                out_.room(kMaxVarint + 1);
                out_.key(f.number, RecordCodec::kRecord);
                size_t lengthAt = out_.holdLength();
                // The nested record adds its own field names to the path, so nothing is prefixed
                // here; the caller adds the name of this field.
                if (!record(f.recordType, v.asRecord(), depth + 1)) return false;
                out_.patchLength(lengthAt);
                return true;
            }
        }
        return fail("bad field kind");
    }

    // Writes a bare payload without a key, since the list states the kind once for all its
    // elements. Booleans therefore need a byte of their own here, 0 or 1, unlike in field().
    bool element(const SchemaField& f, const Value& v, int depth) {
        switch (f.kind) {
            case FieldKind::Integer:
                if (!v.isInteger()) return mismatch("an integer", v);
                out_.room(kMaxVarint);
                out_.putVarint(RecordCodec::zigzag(v.asInteger()));
                return true;
            case FieldKind::Boolean:
                if (!v.isBoolean()) return mismatch("a boolean", v);
                out_.room(1);
                out_.put(v.asBoolean() ? 1 : 0);
                return true;
            case FieldKind::Double:
                if (!v.isDouble() && !v.isInteger()) return mismatch("a double", v);
                out_.room(8);
                out_.putDouble(v.asDouble());
                return true;
            case FieldKind::Text:
                if (!v.isText()) return mismatch("a text", v);
                out_.writeBytes(v.asText());
                return true;
            case FieldKind::Record: {
                if (!v.isRecord()) return mismatch("a record", v);
                out_.room(1);
                size_t lengthAt = out_.holdLength();
                if (!record(f.recordType, v.asRecord(), depth + 1)) return false;
                out_.patchLength(lengthAt);
                return true;
            }
        }
        return fail("bad field kind");
    }

    bool mismatch(const char* expected, const Value& v) {
        // Indexed by the number of the value's kind, so the order has to follow the Value kinds
        // exactly, and a new kind needs its text added here.
        static const char* const got[] = {"an absent value", "an integer", "a boolean", "a double",
                                          "a text",          "a list",     "a record"};
        return fail(std::string("expected ") + expected + ", got " + got[static_cast<int>(v.kind())]);
    }

    // Sets only the reason; the path grows as the calls return. The false result lets callers
    // write return fail(...).
    bool fail(std::string what) {
        fault.what = std::move(what);
        return false;
    }

    static constexpr size_t kMaxVarint = detail::WireOut::kMaxVarint;

    const Schema& schema_;
    detail::WireOut out_;
};

// ---------------------------------------------------------------- reading

class Reader {
public:
    // Keeps pointers into `in` without copying it, so the bytes have to stay in place while the
    // Reader is used. At the start end_ and limit_ are equal; enter() and leave() move only end_.
    Reader(const Schema& schema, std::string_view in, size_t offsetBase)
        : schema_(schema),
          offsetBase_(offsetBase),
          begin_(reinterpret_cast<const uint8_t*>(in.data())),
          p_(begin_),
          end_(begin_ + in.size()),
          limit_(end_) {}

    Fault fault;

    size_t consumed() const { return offset(p_); }
    size_t offset(const uint8_t* at) const { return static_cast<size_t>(at - begin_); }

    bool record(int typeIndex, Record& out, int depth) {
        if (depth > RecordCodec::kMaxDepth)
            return fail("records nested deeper than " + std::to_string(RecordCodec::kMaxDepth));
        uint64_t count;
        if (!varint(count, "a field count")) return false;
        // An entry takes at least one byte, its key, so a count above the bytes left cannot be
        // met. With 3 bytes left, a count of 4 is refused before any space is set aside for it.
        if (count > left()) return fail("field count " + std::to_string(count) + " exceeds the bytes left");
        // The type's fields ascend by number, as the entries must: one cursor
        // walks both.
        const SchemaField* known = nullptr;
        // With typeIndex -1 both pointers stay null: their difference is 0, no entry finds a
        // match, and all entries are skipped.
        const SchemaField* knownEnd = nullptr;
        if (typeIndex >= 0) {
            const std::vector<SchemaField>& fields = schema_.type(typeIndex).fields;
            known = fields.data();
            knownEnd = known + fields.size();
        }
        // No more fields than the type knows can be kept.
        detail::RecordFill fill(out, std::min<size_t>(count, static_cast<size_t>(knownEnd - known)));
        // Starts below zero so that field number 0 can pass the ascending check as the first
        // entry.
        int64_t last = -1;
        for (uint64_t i = 0; i < count; ++i) {
            const uint8_t* at = p_;
            uint64_t key;
            if (!varint(key, "a field key")) return false;
            // A key of 42 is 5 * 8 + 2, so field number 5 with wire kind 2.
            uint64_t number = key >> 3;
            unsigned kind = static_cast<unsigned>(key & 7);
            if (number > Schema::kMaxFieldNumber)
                return failAt(offset(at), "field number " + std::to_string(number) + " is out of range");
            // Equal numbers are refused too, so a field cannot occur twice. Like the range check,
            // this also covers entries that are skipped later.
            if (static_cast<int64_t>(number) <= last)
                return failAt(offset(at), "field " + std::to_string(number) + " follows field " +
                                              std::to_string(last) + "; fields must ascend");
            last = static_cast<int64_t>(number);
            // The cursor only moves forward, which the ascending order of the entries allows. With
            // known fields 1, 4 and 7, entry 5 moves it to 7, finds no match and is skipped, while
            // a later entry 7 still matches.
            if (known == knownEnd || known->number != number) [[unlikely]] {
                while (known != knownEnd && known->number < number) ++known;
                if (known == knownEnd || known->number != number) {
                    if (!skip(kind)) return false;
                    continue;
                }
            }
            // The value is added first and then filled in place, so a failure leaves a partly read
            // field in `out`; decode() clears it.
            if (!field(*known, kind, fill.add(known->name), depth)) {
                fault.prefix("." + known->name);
                return false;
            }
        }
        // Bytes after the last entry are not checked here. For a nested record leave() refuses
        // them; after the outermost one they stay in the caller's view.
        return true;
    }

private:
    size_t left() const { return static_cast<size_t>(end_ - p_); }

    bool field(const SchemaField& f, unsigned kind, Value& v, int depth) {
        if (f.isList) {
            if (kind != RecordCodec::kList) return wrongKind("a list", kind);
            return list(f, v, depth);
        }
        switch (f.kind) {
            case FieldKind::Integer: {
                if (kind != RecordCodec::kInteger) return wrongKind("an integer", kind);
                uint64_t u;
                if (!varint(u, "an integer")) return false;
                v.setInteger(RecordCodec::unzigzag(u));
                return true;
            }
            case FieldKind::Boolean:
                // Both kinds fit a boolean field, as the kind is the value and there is no payload
                // to read.
                if (kind != RecordCodec::kFalse && kind != RecordCodec::kTrue)
                    return wrongKind("a boolean", kind);
                v.setBoolean(kind == RecordCodec::kTrue);
                return true;
            case FieldKind::Double:
                if (kind != RecordCodec::kDouble) return wrongKind("a double", kind);
                return readDouble(v);
            case FieldKind::Text:
                if (kind != RecordCodec::kText) return wrongKind("a text", kind);
                return readText(v);
            case FieldKind::Record:
                if (kind != RecordCodec::kRecord) return wrongKind("a record", kind);
                return nestedRecord(f.recordType, v, depth);
        }
        return fail("bad field kind");
    }

    bool list(const SchemaField& f, Value& v, int depth) {
        const uint8_t* outerEnd;
        if (!enter(outerEnd, "a list")) return false;
        if (left() < 1) return fail("a list without its element kind");
        unsigned elemKind = *p_++;
        // Boolean elements are marked with kFalse whatever their values, so kTrue is no element
        // kind. This is a full byte and not three bits of a key, so larger numbers have to be
        // refused as well. The offset steps back by one to name the byte just read.
        if (elemKind == RecordCodec::kTrue || elemKind > RecordCodec::kRecord)
            return failAt(consumed() - 1, "unknown list element kind " + std::to_string(elemKind));
        if (elemKind != elementKind(f.kind))
            return failAt(consumed() - 1, std::string("list elements are ") + wireKindName(elemKind) +
                                              ", expected " + kindName(f.kind));
        uint64_t count;
        if (!varint(count, "a list count")) return false;
        size_t minSize = f.kind == FieldKind::Double ? 8 : f.kind == FieldKind::Boolean ? 1 : 1;
        // Each element takes at least one byte, a double exactly 8: with 20 bytes left, 20 / 8
        // gives room for 2 doubles, and a count of 3 is refused. Dividing the bytes left avoids
        // multiplying the count, which could overflow. This check has to come before takeList(),
        // which is handed the count.
        if (count > left() / minSize)
            return fail("list count " + std::to_string(count) + " exceeds the bytes left");
        List& items = v.makeList();
        detail::takeList(items, static_cast<size_t>(count));
        for (uint64_t i = 0; i < count; ++i) {
            if (!element(f, items.emplace_back(), depth)) {
                fault.prefix("[" + std::to_string(i) + "]");
                return false;
            }
        }
        // The count and the byte length both describe the list, and they have to agree: bytes left
        // over after the last element are a fault.
        return leave(outerEnd, "the list");
    }

    bool element(const SchemaField& f, Value& v, int depth) {
        switch (f.kind) {
            case FieldKind::Integer: {
                uint64_t u;
                if (!varint(u, "an integer")) return false;
                v.setInteger(RecordCodec::unzigzag(u));
                return true;
            }
            case FieldKind::Boolean: {
                if (left() < 1) return fail("a boolean is cut short");
                uint8_t b = *p_++;
                // Only the two values the writer produces are accepted, so 2 does not pass for
                // true.
                if (b > 1)
                    return failAt(consumed() - 1,
                                  "a boolean element must be 0 or 1, found " + std::to_string(b));
                v.setBoolean(b == 1);
                return true;
            }
            case FieldKind::Double:
                return readDouble(v);
            case FieldKind::Text:
                return readText(v);
            case FieldKind::Record:
                return nestedRecord(f.recordType, v, depth);
        }
        return fail("bad field kind");
    }

    // Used for fields and list elements alike, so both count one level deeper, as they do in the
    // writer.
    bool nestedRecord(int typeIndex, Value& v, int depth) {
        const uint8_t* outerEnd;
        if (!enter(outerEnd, "a record")) return false;
        if (!record(typeIndex, v.makeRecord(), depth + 1)) return false;
        return leave(outerEnd, "the record");
    }

    // Reads a length and narrows the input to it; leave() checks that all of
    // it was used and widens the input again.
    bool enter(const uint8_t*& outerEnd, const char* what) {
        uint64_t length;
        if (!varint(length, what)) return false;
        // Because the length fits in the bytes left, the new end cannot lie beyond the enclosing
        // one. The caller keeps the old end in a local variable, which lets these ranges nest
        // without a separate stack.
        if (length > left())
            return fail(std::string(what) + " of " + std::to_string(length) + " bytes exceeds the " +
                        std::to_string(left()) + " bytes left");
        outerEnd = end_;
        end_ = p_ + length;
        return true;
    }

    bool leave(const uint8_t* outerEnd, const char* what) {
        // A record with a length of 10 whose entries use 8 fails with 2 unread bytes. Reading past
        // the end is prevented by the checks against end_ in the single reads.
        if (p_ != end_) return fail(std::to_string(left()) + " unread bytes at the end of " + what);
        end_ = outerEnd;
        return true;
    }

    // Moves past the payload of a field that the type does not have. The contents of a skipped
    // text, record or list are not looked at, so faults inside them are not reported.
    bool skip(unsigned kind) {
        switch (kind) {
            case RecordCodec::kInteger: {
                uint64_t u;
                return varint(u, "an integer");
            }
            case RecordCodec::kFalse:
            case RecordCodec::kTrue:
                return true;
            case RecordCodec::kDouble:
                if (left() < 8) return fail("a double is cut short");
                p_ += 8;
                return true;
            case RecordCodec::kText:
            case RecordCodec::kRecord:
            case RecordCodec::kList: {
                // For these three kinds the length covers everything after it, including a list's
                // element kind and count, so one step passes it all.
                uint64_t length;
                if (!varint(length, "a length")) return false;
                if (length > left())
                    return fail("a length of " + std::to_string(length) + " exceeds the " +
                                std::to_string(left()) + " bytes left");
                p_ += length;
                return true;
            }
        }
        // Without a known kind the size of the payload is unknown too, so there is no way to find
        // the next entry.
        return failAt(consumed(), "unknown wire kind " + std::to_string(kind));
    }

    bool readDouble(Value& v) {
        if (left() < 8) return fail("a double is cut short");
        uint64_t bits = 0;
        // Building the number byte by byte, lowest first, gives the same result on machines of
        // either byte order. Six zero bytes followed by F0 and 3F give 0x3FF0000000000000, which
        // is 1.0.
        for (int i = 0; i < 8; ++i) bits |= uint64_t{p_[i]} << (8 * i);
        p_ += 8;
        double d;
        // Copies the bit pattern as it is; a cast would convert the integer's numeric value
        // instead.
        std::memcpy(&d, &bits, sizeof d);
        v.setDouble(d);
        return true;
    }

    bool readText(Value& v) {
        uint64_t length;
        if (!varint(length, "a text length")) return false;
        // Checked before the assignment, so a large length in the input cannot cause an allocation
        // larger than the input itself.
        if (length > left())
            return fail("a text of " + std::to_string(length) + " bytes exceeds the " +
                        std::to_string(left()) + " bytes left");
        v.makeText().assign(reinterpret_cast<const char*>(p_), static_cast<size_t>(length));
        p_ += length;
        return true;
    }

    bool varint(uint64_t& v, const char* what) {
        if (p_ != end_ && *p_ < 0x80) [[likely]] {  // most varints are one byte
            v = *p_++;
            return true;
        }
        // A false from quickVarint() is not yet a fault: longVarint() then reads the number again,
        // and it stops at end_.
        return detail::quickVarint(p_, end_, limit_, v) || longVarint(v, what);
    }

    bool longVarint(uint64_t& v, const char* what) {
        // Up to nine bytes need no overflow check.
        const uint8_t* q = p_;
        uint64_t acc = 0;
        // Nine bytes of seven bits make 63 bits. The bytes 96 01 give 22 + 1 * 128 = 150. Reading
        // goes through q, so when the number is cut short or needs a tenth byte, p_ is still at
        // its start for checkedVarint().
        for (int shift = 0; shift < 63 && q != end_; shift += 7) {
            uint8_t b = *q++;
            acc |= uint64_t{b & 0x7fu} << shift;
            if (!(b & 0x80)) {
                p_ = q;
                v = acc;
                return true;
            }
        }
        return checkedVarint(v, what);
    }

    [[gnu::noinline]] bool checkedVarint(uint64_t& v, const char* what) {
        // Kept from before the first byte is read, so that a fault names the start of the number
        // and not the place where reading stopped.
        size_t at = consumed();
        v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (p_ == end_) return failAt(at, std::string(what) + " is cut short");
            uint8_t b = *p_++;
            // Nine bytes have filled 63 bits, so only the lowest bit of the tenth still fits. The
            // largest 64-bit value is nine FF bytes and then 01; a tenth byte that asks for
            // another one is above 1 as well and is refused here.
            if (shift == 63 && b > 1) return failAt(at, std::string(what) + " overflows 64 bits");
            v |= uint64_t{b & 0x7fu} << shift;
            if (!(b & 0x80)) return true;
        }
        return failAt(at, std::string(what) + " is longer than 10 bytes");
    }

    bool wrongKind(const char* expected, unsigned kind) {
        return fail(std::string("expected ") + expected + ", found " + wireKindName(kind));
    }

    // Reports the current position; use failAt() when the byte at fault has already been passed.
    bool fail(std::string what) { return failAt(consumed(), std::move(what)); }

    bool failAt(size_t offset, std::string what) {
        // With an offsetBase of 12, a fault at offset 3 of the input is reported as byte 15.
        fault.what = std::move(what) + " (byte " + std::to_string(offsetBase_ + offset) + ")";
        return false;
    }

    const Schema& schema_;
    size_t offsetBase_;
    // The constructor sets each of these pointers from an earlier one, and members are initialized
    // in the order they are declared, so begin_, p_, end_ and limit_ have to stay in this order.
    const uint8_t* begin_;
    const uint8_t* p_;
    const uint8_t* end_;    // of the record or list being read
    const uint8_t* limit_;  // of the whole input
};

// A text given for the double field price in the third of the items of a type named order reads
// "order.items[2].price: expected a double, got a text".
std::string describeFault(const Schema& schema, int typeIndex, const Fault& f) {
    std::string where = typeIndex >= 0 ? schema.type(typeIndex).name : "record";
    return where + f.path + ": " + f.what;
}

}  // namespace

// Writes seven bits per byte, lowest first, with the top bit set on all but the last: 300 becomes
// AC 02. Zero still takes one byte.
void RecordCodec::writeVarint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

bool RecordCodec::encode(const Schema& schema, int typeIndex, const Record& fields, std::string& out,
                         std::string* error) {
    Writer w(schema, out);
    if (w.record(typeIndex, fields, 1)) {
        w.finish();
        return true;
    }
    w.abandon();
    // `error` may be null when the caller needs only the result.
    if (error) *error = describeFault(schema, typeIndex, w.fault);
    return false;
}

bool RecordCodec::decode(const Schema& schema, int typeIndex, std::string_view& in, Record& out,
                         std::string* error, size_t offsetBase) {
    // Cleared before anything is read, so `in` must not view text that `out` owns.
    out = Record();
    Reader r(schema, in, offsetBase);
    if (r.record(typeIndex, out, 1)) {
        // The caller's view moves only here, after success; the Reader works on pointers of its
        // own, so a failure leaves `in` unchanged.
        in.remove_prefix(r.consumed());
        return true;
    }
    out = Record();  // no half-read record escapes
    if (error) *error = describeFault(schema, typeIndex, r.fault);
    return false;
}

}  // namespace engine
