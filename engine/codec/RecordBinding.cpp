/*
 * Reads and writes plain structs in the wire form of a schema's record types, without building a
 * dynamic record in between. Making a binding lays out one slot for each schema field, and binding
 * a member fills in how that slot is read, written and reset; members have to be bound before the
 * type is used to encode or decode. The walks then run along the slots in step with the wire
 * entries, which ascend by field number. A misfit makes a type and all live types that nest it
 * unusable, and bindings that nest one another share ownership through groups.
 */
#include "engine/codec/RecordBinding.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/base/Log.h"
#include "engine/codec/RecordCodec.h"

namespace engine::detail {
namespace {

// The kind that a field's key or a list's element byte must carry. Booleans give kWireFalse for
// both uses, so code that checks a single boolean must accept kWireTrue as well.
uint8_t elementKindOf(FieldKind k) {
    switch (k) {
        case FieldKind::Integer:
            return kWireInteger;
        case FieldKind::Boolean:
            return kWireFalse;
        case FieldKind::Double:
            return kWireDouble;
        case FieldKind::Text:
            return kWireText;
        case FieldKind::Record:
            return kWireRecord;
    }
    return 7;
}

const char* kindText(FieldKind k, bool isList) {
    switch (k) {
        case FieldKind::Integer:
            return isList ? "a list of integers" : "an integer";
        case FieldKind::Boolean:
            return isList ? "a list of booleans" : "a boolean";
        case FieldKind::Double:
            return isList ? "a list of doubles" : "a double";
        case FieldKind::Text:
            return isList ? "a list of texts" : "a text";
        case FieldKind::Record:
            return isList ? "a list of records" : "a record";
    }
    return "?";
}

// ---------------------------------------------------------------- checking unbound fields

bool checkRecord(const Schema& schema, int typeIndex, BoundIn& in, int depth);

// Checks one list element, or the payload of a single field other than a boolean. The values read
// are dropped; reading them moves the cursor and proves the bytes well formed.
bool checkElement(const Schema& schema, const SchemaField& f, BoundIn& in, int depth) {
    switch (f.kind) {
        case FieldKind::Integer: {
            uint64_t u;
            return in.varint(u);
        }
        case FieldKind::Boolean: {
            uint8_t b;
            // In a list a boolean is a byte of its own, and only 0 and 1 are accepted.
            return in.byte(b) && b <= 1;
        }
        case FieldKind::Double: {
            double d;
            return in.readDouble(d);
        }
        case FieldKind::Text: {
            std::string_view bytes;
            return in.bytes(bytes);
        }
        case FieldKind::Record: {
            const uint8_t* outerEnd;
            // outerEnd carries the enclosing bound across the nested read: enter() fills it and
            // leave() takes it back, so the two must stay paired.
            return in.enter(outerEnd) && checkRecord(schema, f.recordType, in, depth + 1) &&
                   in.leave(outerEnd);
        }
    }
    return false;
}

// Reads the payload of a field the binding does not keep, with every check
// of a kept one.
bool checkField(const Schema& schema, const SchemaField& f, BoundIn& in, unsigned kind, int depth) {
    if (f.isList) {
        const uint8_t* outerEnd;
        uint8_t elementKind;
        uint64_t count;
        // An element takes at least one byte, a double eight, so a count that the remaining bytes
        // cannot hold is refused before the loop. With 20 bytes left, at most 20 / 8 = 2 doubles
        // pass.
        if (kind != kWireList || !in.enter(outerEnd) || !in.byte(elementKind) ||
            elementKind != elementKindOf(f.kind) || !in.varint(count) ||
            count > in.left() / (f.kind == FieldKind::Double ? 8 : 1))
            return false;
        for (uint64_t i = 0; i < count; ++i) {
            if (!checkElement(schema, f, in, depth)) return false;
        }
        return in.leave(outerEnd);
    }
    switch (f.kind) {
        case FieldKind::Boolean:
            // A single boolean has no payload: its value is the kind in the key.
            return kind == kWireFalse || kind == kWireTrue;
        case FieldKind::Integer:
        case FieldKind::Double:
        case FieldKind::Text:
        case FieldKind::Record:
            return kind == elementKindOf(f.kind) && checkElement(schema, f, in, depth);
    }
    return false;
}

// A record body of a type no binding names: every entry is checked as the
// record loop of a binding checks it, and nothing is kept.
bool checkRecord(const Schema& schema, int typeIndex, BoundIn& in, int depth) {
    // Types can nest themselves, so the input decides how deep the recursion goes; this bounds it.
    if (depth > RecordCodec::kMaxDepth) return false;
    uint64_t count;
    // Every entry needs at least its key byte, so a count above the bytes left cannot be true.
    if (!in.varint(count) || count > in.left()) return false;
    const std::vector<SchemaField>& fields = schema.type(typeIndex).fields;
    const SchemaField* known = fields.data();
    const SchemaField* const end = known + fields.size();
    int64_t last = -1;
    for (; count > 0; --count) {
        uint64_t key;
        if (!in.varint(key)) return false;
        const uint64_t number = key >> 3;
        const unsigned kind = static_cast<unsigned>(key & 7);
        // Numbers must strictly ascend, which also refuses duplicates: after field 5, another 5 or
        // a 4 fails. Starting `last` at -1 lets a first number of 0 through.
        if (number > Schema::kMaxFieldNumber || static_cast<int64_t>(number) <= last) return false;
        last = static_cast<int64_t>(number);
        while (known != end && known->number < number) ++known;
        // A number the schema does not have is skipped by its kind alone. A known one moves the
        // cursor on, which works because the fields are walked in ascending order.
        const bool ok = known != end && known->number == number
                            ? checkField(schema, *known++, in, kind, depth)
                            : in.skip(kind);
        if (!ok) return false;
    }
    return true;
}

// A message binding can have no record type, in which case the message's name stands in. A binding
// that was not made has no schema and is called just "record".
std::string typeName(const BoundType& t) {
    if (t.schema && t.typeIndex >= 0) return t.schema->type(t.typeIndex).name;
    if (t.schema && t.message >= 0) return t.schema->message(t.message).name + ".request";
    return "record";
}

std::string invalidBinding(const BoundType& t) {
    return "the binding of '" + typeName(t) + "' is invalid";
}

}  // namespace

namespace {

// A merged group stays behind as a forwarder for those who still hold it, so pointers to groups
// must be resolved here before they are compared or added to.
std::shared_ptr<BoundGroup> rootOf(std::shared_ptr<BoundGroup> g) {
    while (g->mergedInto) g = g->mergedInto;
    return g;
}

// Every group that `from` keeps at any distance, itself included (roots only).
std::vector<std::shared_ptr<BoundGroup>> keptBy(const std::shared_ptr<BoundGroup>& from) {
    std::vector<std::shared_ptr<BoundGroup>> seen{rootOf(from)};
    // Walks by index because push_back can reallocate `seen` during the loop. The inner loop runs
    // over a group's own vector, which does not move.
    for (size_t i = 0; i < seen.size(); ++i) {
        for (const auto& kept : seen[i]->keeps) {
            auto root = rootOf(kept);
            if (std::find(seen.begin(), seen.end(), root) == seen.end()) seen.push_back(root);
        }
    }
    return seen;
}

// `to` must be a root already, since it is compared by pointer with a list of roots.
bool keepsAtAnyDistance(const std::shared_ptr<BoundGroup>& from, const std::shared_ptr<BoundGroup>& to) {
    const auto kept = keptBy(from);
    return std::find(kept.begin(), kept.end(), to) != kept.end();
}

}  // namespace

// Makes the outer group own the nested one. Shared pointers in a circle would never be released,
// so groups that would form one are merged and the links between groups stay free of circles. If A
// keeps B and B is now to keep A, A's types move into B and A forwards to B.
void keepGroup(const std::shared_ptr<BoundGroup>& outerGroup,
               const std::shared_ptr<BoundGroup>& nestedGroup) {
    const std::shared_ptr<BoundGroup> outer = rootOf(outerGroup);
    const std::shared_ptr<BoundGroup> nested = rootOf(nestedGroup);
    if (outer == nested) return;
    if (!keepsAtAnyDistance(nested, outer)) {
        outer->keeps.push_back(nested);
        return;
    }
    // The new link closes a circle: every group on the way from `nested`
    // back to `outer` joins `outer`.
    for (const auto& g : keptBy(nested)) {
        // Groups that do not lead back to `outer` are not on the circle and stay separate. A group
        // merged earlier in this loop now resolves to `outer`, so others that reached `outer`
        // through it are still recognised.
        if (g == outer || !keepsAtAnyDistance(g, outer)) continue;
        for (auto& type : g->types) outer->types.push_back(std::move(type));
        for (auto& kept : g->keeps) outer->keeps.push_back(std::move(kept));
        g->types.clear();
        g->keeps.clear();
        g->mergedInto = outer;
    }
    // The merged links can now resolve to `outer` itself or repeat one another. A link to itself
    // would keep the group alive forever, so it is dropped along with the repeats.
    std::vector<std::shared_ptr<BoundGroup>> keeps;
    for (const auto& kept : outer->keeps) {
        auto root = rootOf(kept);
        if (root != outer && std::find(keeps.begin(), keeps.end(), root) == keeps.end())
            keeps.push_back(root);
    }
    outer->keeps = std::move(keeps);
}

namespace {

// Validity only ever goes: a type that cannot be used makes every type that
// nests it unusable too.
void markUnusable(BoundType& t) {
    // Together with clearing the flag before the recursion, this ends the walk when types nest
    // each other in a circle.
    if (!t.usable) return;
    t.usable = false;
    for (const auto& weak : t.nestedBy) {
        // The links to outer types are weak, so one that is already gone is passed over.
        if (auto outer = weak.lock()) markUnusable(*outer);
    }
}

}  // namespace

namespace {

// The schema pointer stays null after this, since makeSlots() is what sets it; bindField()
// recognises an unmade binding by that.
void notMade(BoundType& t, std::string_view name, std::string why) {
    logf("codec: binding of '%.*s' not made: %s", static_cast<int>(name.size()), name.data(), why.c_str());
    t.problems.push_back(std::move(why));
}

// Slots for every field of the type; the binding is then valid until a member does not fit.
void makeSlots(BoundType& t, std::shared_ptr<const Schema> schema) {
    // A message without a request record has a negative index and gets no slots, yet its binding
    // is usable: it writes a count of 0 and skips the entries it reads.
    if (t.typeIndex >= 0) {
        for (const SchemaField& f : schema->type(t.typeIndex).fields) {
            BoundSlot slot;
            slot.number = f.number;
            const uint8_t kind =
                f.isList ? uint8_t{kWireList} : elementKindOf(f.kind);  // booleans: kWireFalse or kWireTrue
            // The key as it stands on the wire, number above three bits of kind: field 3 gives 24
            // plus its kind. keySpan widens the match by one for a single boolean, whose kind
            // depends on its value.
            slot.keyLow = (f.number << 3) | kind;
            slot.keySpan = !f.isList && f.kind == FieldKind::Boolean ? 1 : 0;
            // Points into the schema, which stays alive because the binding takes shared ownership
            // of it below.
            slot.field = &f;
            t.slots.push_back(slot);
        }
    }
    t.schema = std::move(schema);
    t.valid = true;
    t.usable = true;
}

}  // namespace

// The schema's own lookup comes first; the scan over all types runs only when it finds nothing,
// and stops at the first match.
void initBound(BoundType& t, std::shared_ptr<const Schema> schema, std::string_view name) {
    if (!schema) return notMade(t, name, "no schema");
    t.typeIndex = schema->typeIndex(name);
    for (size_t i = 0; t.typeIndex < 0 && i < schema->types().size(); ++i) {  // a message's inline type
        if (schema->types()[i].name == name) t.typeIndex = static_cast<int>(i);
    }
    if (t.typeIndex < 0) return notMade(t, name, "no record type '" + std::string(name) + "'");
    makeSlots(t, std::move(schema));
}

void initBoundMessage(BoundType& t, std::shared_ptr<const Schema> schema, std::string_view message,
                      bool response) {
    const std::string part = std::string(message) + (response ? ".response" : ".request");
    if (!schema) return notMade(t, part, "no schema");
    // Kept in the binding as well as the type, so that decoding can refuse a binding made for
    // another message that has the same record type.
    t.message = schema->messageIndex(message);
    if (t.message < 0) return notMade(t, part, "no message '" + std::string(message) + "'");
    const SchemaMessage& m = schema->message(t.message);
    if (response && !m.expectsAnswer()) return notMade(t, part, "the message is never answered");
    t.typeIndex = response ? m.responseType : m.requestType;
    makeSlots(t, std::move(schema));
}

// Ties one struct member to the slot of the named field. A refused member leaves the slot as it
// was, so after a second binding of the same field the first one still stands, though the type is
// no longer valid.
void bindField(const std::shared_ptr<BoundType>& self, std::string_view name, FieldKind kind, bool isList,
               BoundType* nested, const BoundSlot& functions) {
    BoundType& t = *self;
    if (!t.schema) return;  // initBound has logged
    const std::string type = typeName(t);
    // `valid` falls for this type alone, while the loss of `usable` also spreads to the types that
    // nest it.
    auto refuse = [&](const std::string& why) {
        logf("codec: binding of '%s' is invalid: field '%.*s' %s", type.c_str(),
             static_cast<int>(name.size()), name.data(), why.c_str());
        t.problems.push_back("field '" + std::string(name) + "' " + why);
        t.valid = false;
        markUnusable(t);
    };
    BoundSlot* slot = nullptr;
    for (BoundSlot& s : t.slots) {
        if (s.field->name == name) slot = &s;
    }
    if (!slot) return refuse("is not in the type");
    const SchemaField& f = *slot->field;
    if (slot->member != BoundMember::Unbound) return refuse("is bound twice");
    if (f.kind != kind || f.isList != isList)
        return refuse(std::string("is ") + kindText(f.kind, f.isList) + ", the member " +
                      kindText(kind, isList));
    if (kind == FieldKind::Record) {
        // The nested binding must come from the same Schema object, because type indexes mean
        // nothing across schemas.
        if (!nested || nested->schema != t.schema || nested->typeIndex != f.recordType)
            return refuse("holds '" + t.schema->type(f.recordType).name +
                          "', the nested binding another type");
        slot->nested = nested;
        // Registered so that a later fault in the nested type reaches this one; the line below
        // covers a fault that came earlier. A type that nests itself needs no link.
        if (nested != &t) nested->nestedBy.push_back(self);
        if (!nested->usable) markUnusable(t);
    }
    // Only the member's side is copied. The number, key range and field were set from the schema
    // and must not be overwritten.
    slot->member = functions.member;
    slot->offset = functions.offset;
    slot->read = functions.read;
    slot->write = functions.write;
    slot->reset = functions.reset;
}

namespace {

[[gnu::always_inline]] inline bool readInteger(int64_t& v, BoundIn& in, unsigned kind) {
    uint64_t u;
    // The kind is tested before anything is read, and `v` is written only on success. In zigzag
    // form 3 on the wire is -2 and 4 is 2.
    if (kind != kWireInteger || !in.varint(u)) return false;
    v = unzigzag(u);
    return true;
}

[[gnu::always_inline]] inline bool readInt32(int32_t& m, const BoundSlot& s, BoundIn& in, unsigned kind) {
    int64_t v;
    if (!readInteger(v, in, kind)) return false;
    // 2147483648 is a good schema integer but one too many for this member. The field is noted
    // because the bytes themselves are not at fault, so decoding them again would not explain the
    // refusal.
    if (!std::in_range<int32_t>(v)) [[unlikely]] {
        in.outOfRange = s.field;
        return false;
    }
    m = static_cast<int32_t>(v);
    return true;
}

[[gnu::always_inline]] inline bool readBoolean(bool& m, unsigned kind) {
    if (kind != kWireFalse && kind != kWireTrue) return false;
    m = kind == kWireTrue;
    return true;
}

// Makes sure the optional holds a value to read into. If the read then fails it stays engaged, and
// decodeBound() clears it through resetBound().
template <class V>
V& engage(void* member) {
    auto& m = *static_cast<std::optional<V>*>(member);
    if (!m) m.emplace();
    return *m;
}

[[gnu::always_inline]] inline bool readMember(const BoundType& t, const BoundSlot& s, void* m, BoundIn& in,
                                              unsigned kind, int depth) {
    if (s.member == BoundMember::Int64) [[likely]]  // a plain branch: kinder to prediction than the table
        return readInteger(*static_cast<int64_t*>(m), in, kind);
    switch (s.member) {
        case BoundMember::Unbound:
            // Fields without a member are still checked against the schema, so leaving one unbound
            // does not make a malformed body acceptable.
            return checkField(*t.schema, *s.field, in, kind, depth);
        case BoundMember::Custom:
            return s.read(s, m, in, kind, depth);
        case BoundMember::Int64:
            return readInteger(*static_cast<int64_t*>(m), in, kind);
        case BoundMember::Int32:
            return readInt32(*static_cast<int32_t*>(m), s, in, kind);
        case BoundMember::Bool:
            return readBoolean(*static_cast<bool*>(m), kind);
        case BoundMember::Double:
            return kind == kWireDouble && in.readDouble(*static_cast<double*>(m));
        case BoundMember::OptionalInt64:
            return readInteger(engage<int64_t>(m), in, kind);
        case BoundMember::OptionalInt32:
            return readInt32(engage<int32_t>(m), s, in, kind);
        case BoundMember::OptionalBool:
            return readBoolean(engage<bool>(m), kind);
        case BoundMember::OptionalDouble:
            return kind == kWireDouble && in.readDouble(engage<double>(m));
    }
    return false;
}

// Gives a member the value that stands for an absent field: zero, false or an empty optional. This
// makes decoding into a reused struct end the same as into a fresh one.
void resetMember(const BoundSlot& s, void* m) {
    switch (s.member) {
        case BoundMember::Unbound:
            return;
        case BoundMember::Custom:
            return s.reset(s, m);
        case BoundMember::Int64:
            *static_cast<int64_t*>(m) = 0;
            return;
        case BoundMember::Int32:
            *static_cast<int32_t*>(m) = 0;
            return;
        case BoundMember::Bool:
            *static_cast<bool*>(m) = false;
            return;
        case BoundMember::Double:
            *static_cast<double*>(m) = 0.0;
            return;
        case BoundMember::OptionalInt64:
            static_cast<std::optional<int64_t>*>(m)->reset();
            return;
        case BoundMember::OptionalInt32:
            static_cast<std::optional<int32_t>*>(m)->reset();
            return;
        case BoundMember::OptionalBool:
            static_cast<std::optional<bool>*>(m)->reset();
            return;
        case BoundMember::OptionalDouble:
            static_cast<std::optional<double>*>(m)->reset();
            return;
    }
}

// room() comes first and covers the longest case, a full varint each for the key and the value.
[[gnu::always_inline]] inline void writeInteger(const BoundSlot& s, int64_t v, BoundOut& out) {
    out.room(2 * WireOut::kMaxVarint);
    out.putKeyed(s.number, kWireInteger, zigzag(v));
}

// The key is the whole entry, with the value in its kind.
void writeBoolean(const BoundSlot& s, bool v, BoundOut& out) {
    out.room(WireOut::kMaxVarint);
    out.key(s.number, v ? kWireTrue : kWireFalse);
}

void writeDouble(const BoundSlot& s, double v, BoundOut& out) {
    out.room(WireOut::kMaxVarint + 8);
    out.key(s.number, kWireDouble);
    out.putDouble(v);
}

// Writes a present member and counts it.
template <class V, class Write>
void writeOptional(const BoundSlot& s, const void* m, BoundOut& out, uint64_t& present, Write write) {
    const auto& o = *static_cast<const std::optional<V>*>(m);
    // Nothing is written or counted, which is how an empty optional differs from one that holds 0.
    // Plain members are written even when they are 0.
    if (!o) return;
    ++present;
    write(s, *o, out);
}

// `present` must go up exactly once for each entry written, since it becomes the count that the
// reader trusts to find the record's end. Unbound fields are neither written nor counted, and a
// custom writer does its own counting.
bool writeMember(const BoundSlot& s, const void* m, BoundOut& out, int depth, uint64_t& present) {
    if (s.member == BoundMember::Int64) [[likely]] {
        ++present;
        writeInteger(s, *static_cast<const int64_t*>(m), out);
        return true;
    }
    switch (s.member) {
        case BoundMember::Unbound:
            return true;
        case BoundMember::Custom:
            return s.write(s, m, out, depth, present);
        case BoundMember::Int64:
            ++present;
            writeInteger(s, *static_cast<const int64_t*>(m), out);
            return true;
        case BoundMember::Int32:
            ++present;
            writeInteger(s, *static_cast<const int32_t*>(m), out);
            return true;
        case BoundMember::Bool:
            ++present;
            writeBoolean(s, *static_cast<const bool*>(m), out);
            return true;
        case BoundMember::Double:
            ++present;
            writeDouble(s, *static_cast<const double*>(m), out);
            return true;
        case BoundMember::OptionalInt64:
            writeOptional<int64_t>(s, m, out, present, writeInteger);
            return true;
        case BoundMember::OptionalInt32:
            writeOptional<int32_t>(s, m, out, present, writeInteger);
            return true;
        case BoundMember::OptionalBool:
            writeOptional<bool>(s, m, out, present, writeBoolean);
            return true;
        case BoundMember::OptionalDouble:
            writeOptional<double>(s, m, out, present, writeDouble);
            return true;
    }
    return false;
}

}  // namespace

// A reader installed by straightenBound() replaces the slot walk; the walk serves every other
// type.
bool readBound(const BoundType& t, void* object, BoundIn& in, int depth) {
    return t.straightRead ? t.straightRead(t, object, in, depth) : walkRead(t, object, in, depth);
}

bool writeBound(const BoundType& t, const void* object, BoundOut& out, int depth) {
    return t.straightWrite ? t.straightWrite(t, object, out, depth) : walkWrite(t, object, out, depth);
}

// walkRecord's loop, with a short way for the common entry: the next field of
// the type with its own kind. That entry ascends by construction: every
// field before the cursor is at or below the last number read.
bool walkRead(const BoundType& t, void* object, BoundIn& in, int depth) {
    if (depth > RecordCodec::kMaxDepth) return false;
    uint64_t count;
    if (!in.varint(count) || count > in.left()) return false;
    char* base = static_cast<char*>(object);
    const BoundSlot* slot = t.slots.data();
    const BoundSlot* const end = slot + t.slots.size();
    int64_t last = -1;
    for (; count > 0; --count) {
        uint64_t key;
        if (!in.varint(key)) return false;
        // The subtraction is unsigned, so a key below keyLow wraps to a huge value and one
        // comparison tests both ends of the range. With keyLow 24 and span 0, only 24 passes.
        if (slot == end || key - slot->keyLow > slot->keySpan) [[unlikely]] {
            const uint64_t number = key >> 3;
            if (number > Schema::kMaxFieldNumber || static_cast<int64_t>(number) <= last) return false;
            last = static_cast<int64_t>(number);
            // Fields passed over are absent from the body and are reset. With fields 1, 2 and 4 in
            // the type and entries 1 and 4 in the body, the key of 4 resets 2 and then stops at 4.
            while (slot != end && slot->number < number) {
                resetMember(*slot, base + slot->offset);
                ++slot;
            }
            if (slot == end || slot->number != number) {
                // The number is not in the type. The slot stays where it is, as its field may
                // still come.
                if (!in.skip(static_cast<unsigned>(key & 7))) return false;
                continue;
            }
        }
        // A known number with the wrong kind also gets here, and readMember() refuses it.
        last = slot->number;
        if (!readMember(t, *slot, base + slot->offset, in, static_cast<unsigned>(key & 7), depth))
            return false;
        ++slot;
    }
    // Fields after the last entry are absent too.
    for (; slot != end; ++slot) resetMember(*slot, base + slot->offset);
    return true;
}

bool walkWrite(const BoundType& t, const void* object, BoundOut& out, int depth) {
    if (depth > RecordCodec::kMaxDepth) {
        // Noted so that encodeBound() can tell this failure from an integer out of range.
        out.tooDeep = true;
        return false;
    }
    const char* base = static_cast<const char*>(object);
    out.room(1);
    // The count stands before the entries but is known only after them, because empty optionals
    // are left out. Its place is held here and filled in once the slots are done.
    const size_t countAt = out.holdLength();
    uint64_t present = 0;
    for (const BoundSlot& s : t.slots) {
        if (!writeMember(s, base + s.offset, out, depth, present)) return false;
    }
    out.patchVarint(countAt, present);
    return true;
}

// Replaces the slot walk with the given functions only if the bound fields match the list one for
// one in order, number, kind and listness. On false nothing has changed and the type goes on using
// the walk.
bool straightenBound(BoundType& t, const StraightField* fields, size_t count, StraightRead read,
                     StraightWrite write) {
    if (!t.usable || t.slots.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        const BoundSlot& s = t.slots[i];
        if (s.member == BoundMember::Unbound || s.number != fields[i].number ||
            s.field->kind != fields[i].kind || s.field->isList != fields[i].isList)
            return false;
        // Nested types must be straightened before the types that hold them. A type that nests
        // itself therefore stays with the walk.
        if (s.field->kind == FieldKind::Record && (!s.nested || !s.nested->straightRead)) return false;
    }
    t.straightRead = read;
    t.straightWrite = write;
    return true;
}

// Also works on a binding that is not usable: slots without a member are passed over, and a
// binding that was not made has no slots.
void resetBound(const BoundType& t, void* object) {
    char* base = static_cast<char*>(object);
    for (const BoundSlot& s : t.slots) resetMember(s, base + s.offset);
}

// `in` moves forward only on success. On failure it stays at the start of the record and the bound
// members are emptied.
bool decodeBound(const BoundType& t, void* object, std::string_view& in, std::string* error,
                 size_t offsetBase) {
    if (!t.usable) {
        resetBound(t, object);
        if (error) *error = invalidBinding(t);
        return false;
    }
    BoundIn reader(in);
    if (readBound(t, object, reader, 1)) [[likely]] {
        in.remove_prefix(reader.consumed());
        return true;
    }
    resetBound(t, object);  // no half-read record escapes
    // Finding the reason can cost a second pass over the bytes, so it is left out when nobody
    // asks.
    if (!error) return false;
    // Tested before the second pass, which would find nothing wrong with an integer that is merely
    // too wide for its member. With an offsetBase of 6 and 9 bytes consumed, the message says byte
    // 15.
    if (reader.outOfRange) {
        *error = typeName(t) + ": field '" + reader.outOfRange->name +
                 "' holds an integer its member cannot (byte " +
                 std::to_string(offsetBase + reader.consumed()) + ")";
        return false;
    }
    // The dynamic codec reads the same bytes and says where and why they are bad.
    std::string_view again = in;
    Record scratch;
    // The decoded record is thrown away; just the error text is wanted. The general text below
    // serves when that codec accepts the bytes.
    if (RecordCodec::decode(*t.schema, t.typeIndex, again, scratch, error, offsetBase))
        *error = typeName(t) + ": bad bytes";
    return false;
}

namespace {
// 131,072 bytes, a little over twice the largest frame body.
constexpr size_t kKeptScratch = 128 * 1024;
}  // namespace

// Appends the record to `out`, keeping what is already there. On failure `out` is unchanged, since
// the unfinished bytes are in the scratch buffer.
bool encodeBound(const BoundType& t, const void* object, std::string& out, std::string* error) {
    if (!t.usable) {
        if (error) *error = invalidBinding(t);
        return false;
    }
    // Written into a buffer kept from the last body, so that a long body is
    // neither grown step by step nor cleared before it is written; then
    // appended once. A buffer grown past any frame's body is let go.
    static thread_local std::string scratch;
    BoundOut writer(scratch, WireOut::Scratch{});
    const bool written = writeBound(t, object, writer, 1);
    if (written) [[likely]]
        out.append(writer.data(), writer.length());
    // Must follow the append, which reads from this buffer. It runs after a failed write as well,
    // so a refused large record does not hold on to its memory.
    if (scratch.size() > kKeptScratch) std::string().swap(scratch);
    if (written) [[likely]]
        return true;
    // A failure that is not tooDeep must have set outOfRange, which is dereferenced here; custom
    // and straight writers that return false have to keep to this.
    if (error) {
        *error = typeName(t) + ": " +
                 (writer.tooDeep
                      ? "records nested deeper than " + std::to_string(RecordCodec::kMaxDepth)
                      : "field '" + writer.outOfRange->name + "' holds a value above the integer range");
    }
    return false;
}

}  // namespace engine::detail
