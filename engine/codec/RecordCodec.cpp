#include "engine/codec/RecordCodec.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"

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
    void prefix(std::string_view segment) { path.insert(0, segment); }
};

// ---------------------------------------------------------------- writing

// Writes into `out` through a length of its own: `out` is grown ahead in
// steps and cut to the written length by finish().
class Writer {
public:
    Writer(const Schema& schema, std::string& out) : schema_(schema), out_(out), len_(out.size()) {}

    Fault fault;

    void finish() { out_.resize(len_); }

    bool record(int typeIndex, const Record& rec, int depth) {
        if (depth > RecordCodec::kMaxDepth)
            return fail("records nested deeper than " + std::to_string(RecordCodec::kMaxDepth));
        size_t countPos = reserveVarint();
        uint64_t written = 0;
        size_t matched = 0;
        if (typeIndex >= 0) {
            const SchemaType& type = schema_.type(typeIndex);
            size_t hint = 0;  // decoded records hold their fields in schema order
            for (const SchemaField& f : type.fields) {
                const Value* v = lookup(rec, f.name, hint);
                if (!v) continue;
                ++matched;
                if (v->isAbsent()) continue;
                if (!field(f, *v, depth)) {
                    fault.prefix("." + f.name);
                    return false;
                }
                ++written;
            }
        }
        if (matched != rec.size()) return unknownField(typeIndex, rec);
        patchVarint(countPos, written);
        return true;
    }

private:
    static const Value* lookup(const Record& rec, const std::string& name, size_t& hint) {
        auto it = rec.begin() + static_cast<std::ptrdiff_t>(hint);
        if (hint < rec.size() && detail::sameName(it->name, name)) {
            ++hint;
            return &it->value;
        }
        return rec.find(name);
    }

    bool unknownField(int typeIndex, const Record& rec) {
        for (const Field& f : rec) {
            if (typeIndex < 0 || !schema_.type(typeIndex).findField(f.name)) {
                return fail("no field named '" + f.name + "' in " +
                            (typeIndex < 0 ? std::string("a message without fields")
                                           : "'" + schema_.type(typeIndex).name + "'"));
            }
        }
        return fail("record does not match its type");  // unreachable: names are unique in a Record
    }

    bool field(const SchemaField& f, const Value& v, int depth) {
        if (f.isList) {
            const List* list = v.isList() ? &v.asList() : nullptr;
            if (!list) return mismatch("a list", v);
            key(f.number, RecordCodec::kList);
            size_t lengthPos = reserveVarint();
            byte(elementKind(f.kind));
            varint(list->size());
            for (size_t i = 0; i < list->size(); ++i) {
                if (!element(f, (*list)[i], depth)) {
                    fault.prefix("[" + std::to_string(i) + "]");
                    return false;
                }
            }
            patchLength(lengthPos);
            return true;
        }
        switch (f.kind) {
            case FieldKind::Integer:
                if (!v.isInteger()) return mismatch("an integer", v);
                key(f.number, RecordCodec::kInteger);
                varint(RecordCodec::zigzag(v.asInteger()));
                return true;
            case FieldKind::Boolean:
                if (!v.isBoolean()) return mismatch("a boolean", v);
                key(f.number, v.asBoolean() ? RecordCodec::kTrue : RecordCodec::kFalse);
                return true;
            case FieldKind::Double:
                if (!v.isDouble() && !v.isInteger()) return mismatch("a double", v);
                key(f.number, RecordCodec::kDouble);
                writeDouble(v.asDouble());
                return true;
            case FieldKind::Text:
                if (!v.isText()) return mismatch("a text", v);
                key(f.number, RecordCodec::kText);
                writeBytes(v.asText());
                return true;
            case FieldKind::Record: {
                if (!v.isRecord()) return mismatch("a record", v);
                key(f.number, RecordCodec::kRecord);
                size_t lengthPos = reserveVarint();
                if (!record(f.recordType, v.asRecord(), depth + 1)) return false;
                patchLength(lengthPos);
                return true;
            }
        }
        return fail("bad field kind");
    }

    bool element(const SchemaField& f, const Value& v, int depth) {
        switch (f.kind) {
            case FieldKind::Integer:
                if (!v.isInteger()) return mismatch("an integer", v);
                varint(RecordCodec::zigzag(v.asInteger()));
                return true;
            case FieldKind::Boolean:
                if (!v.isBoolean()) return mismatch("a boolean", v);
                byte(v.asBoolean() ? 1 : 0);
                return true;
            case FieldKind::Double:
                if (!v.isDouble() && !v.isInteger()) return mismatch("a double", v);
                writeDouble(v.asDouble());
                return true;
            case FieldKind::Text:
                if (!v.isText()) return mismatch("a text", v);
                writeBytes(v.asText());
                return true;
            case FieldKind::Record: {
                if (!v.isRecord()) return mismatch("a record", v);
                size_t lengthPos = reserveVarint();
                if (!record(f.recordType, v.asRecord(), depth + 1)) return false;
                patchLength(lengthPos);
                return true;
            }
        }
        return fail("bad field kind");
    }

    void key(uint32_t number, uint8_t kind) { varint((uint64_t{number} << 3) | kind); }

    [[gnu::always_inline]] char* room(size_t n) {
        if (len_ + n > out_.size()) [[unlikely]]
            grow(n);
        char* p = out_.data() + len_;
        len_ += n;
        return p;
    }

    [[gnu::noinline]] void grow(size_t n) { out_.resize(std::max(out_.size() * 2, len_ + n + 256)); }

    void byte(uint8_t b) { *room(1) = static_cast<char>(b); }

    void varint(uint64_t v) {
        if (v < 0x80) {
            byte(static_cast<uint8_t>(v));
            return;
        }
        if (len_ + 10 > out_.size()) grow(10);
        len_ += encodeVarint(v, out_.data() + len_);  // in place: no call to memcpy per number
    }

    static size_t encodeVarint(uint64_t v, char* buf) {
        size_t n = 0;
        while (v >= 0x80) {
            buf[n++] = static_cast<char>((v & 0x7f) | 0x80);
            v >>= 7;
        }
        buf[n++] = static_cast<char>(v);
        return n;
    }

    void writeDouble(double d) {
        uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        char* b = room(8);
        for (int i = 0; i < 8; ++i) b[i] = static_cast<char>(bits >> (8 * i));
    }

    void writeBytes(const std::string& s) {
        varint(s.size());
        if (!s.empty()) std::memcpy(room(s.size()), s.data(), s.size());
    }

    // One byte is held for a count or length that is known only afterwards;
    // values above 127 widen it in place.
    size_t reserveVarint() {
        byte(0);
        return len_ - 1;
    }

    void patchLength(size_t pos) { patchVarint(pos, len_ - pos - 1); }

    void patchVarint(size_t pos, uint64_t v) {
        if (v < 0x80) {
            out_[pos] = static_cast<char>(v);
            return;
        }
        char buf[10];
        size_t n = encodeVarint(v, buf);
        size_t tail = len_ - pos - 1;
        room(n - 1);
        char* base = out_.data() + pos;
        std::memmove(base + n, base + 1, tail);
        std::memcpy(base, buf, n);
    }

    bool mismatch(const char* expected, const Value& v) {
        static const char* const got[] = {"an absent value", "an integer", "a boolean", "a double",
                                          "a text",          "a list",     "a record"};
        return fail(std::string("expected ") + expected + ", got " + got[static_cast<int>(v.kind())]);
    }

    bool fail(std::string what) {
        fault.what = std::move(what);
        return false;
    }

    const Schema& schema_;
    std::string& out_;
    size_t len_;  // bytes of out_ written; the rest is room ahead
};

// ---------------------------------------------------------------- reading

class Reader {
public:
    Reader(const Schema& schema, std::string_view in, size_t offsetBase)
        : schema_(schema),
          offsetBase_(offsetBase),
          begin_(reinterpret_cast<const uint8_t*>(in.data())),
          p_(begin_),
          end_(begin_ + in.size()) {}

    Fault fault;

    size_t consumed() const { return static_cast<size_t>(p_ - begin_); }

    bool record(int typeIndex, Record& out, int depth) {
        if (depth > RecordCodec::kMaxDepth)
            return fail("records nested deeper than " + std::to_string(RecordCodec::kMaxDepth));
        uint64_t count;
        if (!varint(count, "a field count")) return false;
        if (count > left()) return fail("field count " + std::to_string(count) + " exceeds the bytes left");
        const SchemaType* type = typeIndex >= 0 ? &schema_.type(typeIndex) : nullptr;
        if (type) out.reserve(static_cast<size_t>(std::min<uint64_t>(count, type->fields.size())));
        size_t cursor = 0;
        int64_t last = -1;
        for (uint64_t i = 0; i < count; ++i) {
            size_t at = consumed();
            uint64_t key;
            if (!varint(key, "a field key")) return false;
            uint64_t number = key >> 3;
            unsigned kind = static_cast<unsigned>(key & 7);
            if (number > Schema::kMaxFieldNumber)
                return failAt(at, "field number " + std::to_string(number) + " is out of range");
            if (static_cast<int64_t>(number) <= last)
                return failAt(at, "field " + std::to_string(number) + " follows field " +
                                      std::to_string(last) + "; fields must ascend");
            last = static_cast<int64_t>(number);
            const SchemaField* f = nullptr;
            if (type) {
                while (cursor < type->fields.size() && type->fields[cursor].number < number) ++cursor;
                if (cursor < type->fields.size() && type->fields[cursor].number == number)
                    f = &type->fields[cursor];
            }
            if (!f) {
                if (!skip(kind)) return false;
                continue;
            }
            if (!field(*f, kind, out.appendNew(f->name), depth)) {
                fault.prefix("." + f->name);
                return false;
            }
        }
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
        if (elemKind == RecordCodec::kTrue || elemKind > RecordCodec::kRecord)
            return failAt(consumed() - 1, "unknown list element kind " + std::to_string(elemKind));
        if (elemKind != elementKind(f.kind))
            return failAt(consumed() - 1, std::string("list elements are ") + wireKindName(elemKind) +
                                              ", expected " + kindName(f.kind));
        uint64_t count;
        if (!varint(count, "a list count")) return false;
        size_t minSize = f.kind == FieldKind::Double ? 8 : f.kind == FieldKind::Boolean ? 1 : 1;
        if (count > left() / minSize)
            return fail("list count " + std::to_string(count) + " exceeds the bytes left");
        List& items = v.makeList();
        items.reserve(static_cast<size_t>(count));
        for (uint64_t i = 0; i < count; ++i) {
            if (!element(f, items.emplace_back(), depth)) {
                fault.prefix("[" + std::to_string(i) + "]");
                return false;
            }
        }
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
        if (length > left())
            return fail(std::string(what) + " of " + std::to_string(length) + " bytes exceeds the " +
                        std::to_string(left()) + " bytes left");
        outerEnd = end_;
        end_ = p_ + length;
        return true;
    }

    bool leave(const uint8_t* outerEnd, const char* what) {
        if (p_ != end_) return fail(std::to_string(left()) + " unread bytes at the end of " + what);
        end_ = outerEnd;
        return true;
    }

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
                uint64_t length;
                if (!varint(length, "a length")) return false;
                if (length > left())
                    return fail("a length of " + std::to_string(length) + " exceeds the " +
                                std::to_string(left()) + " bytes left");
                p_ += length;
                return true;
            }
        }
        return failAt(consumed(), "unknown wire kind " + std::to_string(kind));
    }

    bool readDouble(Value& v) {
        if (left() < 8) return fail("a double is cut short");
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= uint64_t{p_[i]} << (8 * i);
        p_ += 8;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        v.setDouble(d);
        return true;
    }

    bool readText(Value& v) {
        uint64_t length;
        if (!varint(length, "a text length")) return false;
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
        return longVarint(v, what);
    }

    bool longVarint(uint64_t& v, const char* what) {
        // Up to nine bytes need no overflow check.
        const uint8_t* q = p_;
        uint64_t acc = 0;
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
        size_t at = consumed();
        v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (p_ == end_) return failAt(at, std::string(what) + " is cut short");
            uint8_t b = *p_++;
            if (shift == 63 && b > 1) return failAt(at, std::string(what) + " overflows 64 bits");
            v |= uint64_t{b & 0x7fu} << shift;
            if (!(b & 0x80)) return true;
        }
        return failAt(at, std::string(what) + " is longer than 10 bytes");
    }

    bool wrongKind(const char* expected, unsigned kind) {
        return fail(std::string("expected ") + expected + ", found " + wireKindName(kind));
    }

    bool fail(std::string what) { return failAt(consumed(), std::move(what)); }

    bool failAt(size_t offset, std::string what) {
        fault.what = std::move(what) + " (byte " + std::to_string(offsetBase_ + offset) + ")";
        return false;
    }

    const Schema& schema_;
    size_t offsetBase_;
    const uint8_t* begin_;
    const uint8_t* p_;
    const uint8_t* end_;
};

std::string describeFault(const Schema& schema, int typeIndex, const Fault& f) {
    std::string where = typeIndex >= 0 ? schema.type(typeIndex).name : "record";
    return where + f.path + ": " + f.what;
}

}  // namespace

void RecordCodec::writeVarint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

bool RecordCodec::encode(const Schema& schema, int typeIndex, const Record& fields, std::string& out,
                         std::string* error) {
    size_t start = out.size();
    Writer w(schema, out);
    if (w.record(typeIndex, fields, 1)) {
        w.finish();
        return true;
    }
    out.resize(start);
    if (error) *error = describeFault(schema, typeIndex, w.fault);
    return false;
}

bool RecordCodec::decode(const Schema& schema, int typeIndex, std::string_view& in, Record& out,
                         std::string* error, size_t offsetBase) {
    out = Record();
    Reader r(schema, in, offsetBase);
    if (r.record(typeIndex, out, 1)) {
        in.remove_prefix(r.consumed());
        return true;
    }
    if (error) *error = describeFault(schema, typeIndex, r.fault);
    return false;
}

}  // namespace engine
