#pragma once
// Typed records: a binding ties the fields of one record type of a schema to
// the members of a C++ struct. It decodes a record body straight into the
// struct and encodes one from it, with the bytes and the checks of
// RecordCodec but no Record in between, which makes long answers several
// times cheaper to read and write.
//
//     struct Point { int64_t x = 0; std::optional<int64_t> y; };
//     struct Path { std::string name; std::vector<Point> points; };
//
//     RecordBinding<Point> point(schema, "point");
//     point.field<&Point::x>("x").field<&Point::y>("y");
//     RecordBinding<Path> path(schema, "path");
//     path.field<&Path::name>("name").field<&Path::points>("points", point);
//
// Members are integers of any width, bool, double, std::string, a struct with
// a binding of its own, a std::vector of one of these, or a std::optional of
// one of these. An integer that does not fit its member is refused like bad
// bytes, never cut.
//
// Presence: a plain member is always written, and an absent field reads as
// its empty value (0, false, "", an empty list, a struct with every bound
// member empty). A std::optional member is written only when it holds a value
// and reads an absent field as nullopt. Fields of the type that are not bound
// are read and checked like any other, then dropped; they are never written.
//
// Decoding into a struct that was used before keeps the room of its strings
// and lists, so a steady stream of answers allocates nothing.
//
// A member that does not fit its field (no such field, another kind, a nested
// binding of another type, a field bound twice) logs and leaves the binding
// invalid: it then refuses every decode and encode, as does every binding
// that nests it. A binding is built once and then shared read-only; copies
// share one state, and a binding keeps the bindings nested in it alive.

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/codec/Schema.h"
#include "engine/codec/Wire.h"

namespace engine {

template <class T>
class RecordBinding;

namespace detail {

struct BoundType;
struct BoundSlot;
struct BoundIn;
struct BoundOut;

// A reader and writer written for one struct and its fields (tools/gen_proto.py
// writes them for the message catalogue), used in place of the walk below.
using StraightRead = bool (*)(const BoundType&, void* object, BoundIn&, int depth);
using StraightWrite = bool (*)(const BoundType&, const void* object, BoundOut&, int depth);

// A field as such a reader and writer expect it of the schema type.
struct StraightField {
    uint32_t number = 0;
    FieldKind kind = FieldKind::Integer;
    bool isList = false;
};

// The reader and writer of a binding remember why a value was refused beyond
// the bytes themselves (the dynamic codec describes every other fault).
struct BoundIn : WireIn {
    using WireIn::WireIn;
    const SchemaField* outOfRange = nullptr;  // an integer that does not fit its member
};
struct BoundOut : WireOut {
    using WireOut::WireOut;
    const SchemaField* outOfRange = nullptr;  // an unsigned member above the 64-bit signed range
    bool tooDeep = false;
};

// Members that the record loop reads, writes and empties itself; every other
// member goes through the functions of its slot.
enum class BoundMember : uint8_t {
    Unbound,  // the field is checked and dropped on reading and never written
    Custom,
    Int64,
    Int32,
    Bool,
    Double,
    OptionalInt64,
    OptionalInt32,
    OptionalBool,
    OptionalDouble,
};

// A slot's functions get the member itself.
using BoundRead = bool (*)(const BoundSlot&, void* member, BoundIn&, unsigned kind, int depth);
using BoundWrite = bool (*)(const BoundSlot&, const void* member, BoundOut&, int depth, uint64_t& present);
using BoundReset = void (*)(const BoundSlot&, void* member);

// One field of the schema type.
struct BoundSlot {
    uint32_t number = 0;
    // Entry keys of this field with the right wire kind: keyLow .. keyLow + keySpan.
    uint32_t keyLow = 0;
    uint8_t keySpan = 0;
    BoundMember member = BoundMember::Unbound;
    size_t offset = 0;  // of the member in its struct
    const SchemaField* field = nullptr;
    BoundRead read = nullptr;  // Custom members only
    BoundWrite write = nullptr;
    BoundReset reset = nullptr;
    const BoundType* nested = nullptr;  // record fields and lists of records
};

struct BoundType {
    std::shared_ptr<const Schema> schema;
    int typeIndex = -1;                              // -1 with a message: a request without fields
    int message = -1;                                // the message whose request or response it binds
    bool valid = false;                              // its own members all fit their fields
    bool usable = false;                             // valid, and so is every type nested in it at any depth
    std::vector<BoundSlot> slots;                    // one per field of the schema type, in its order
    std::vector<std::weak_ptr<BoundType>> nestedBy;  // types with a field of this one
    std::vector<std::string> problems;               // why its own members do not fit, as logged
    StraightRead straightRead = nullptr;             // both set, or neither: the walk
    StraightWrite straightWrite = nullptr;
};

// Who keeps bound types alive. Slots point at nested types plainly; the
// group of a type keeps the groups of the types it nests. Types that nest
// one another (at any distance) share one group, so ownership never runs in
// a circle: such a group lives while any binding of its types does. A group
// merged into another forwards to it.
struct BoundGroup {
    std::vector<std::shared_ptr<BoundType>> types;
    std::vector<std::shared_ptr<BoundGroup>> keeps;
    std::shared_ptr<BoundGroup> mergedInto;
};

// Makes `outer` keep `nested`, merging the groups when `nested` already keeps `outer`.
void keepGroup(const std::shared_ptr<BoundGroup>& outer, const std::shared_ptr<BoundGroup>& nested);

// Non-template halves (RecordBinding.cpp).
void initBound(BoundType& t, std::shared_ptr<const Schema> schema, std::string_view typeName);
void initBoundMessage(BoundType& t, std::shared_ptr<const Schema> schema, std::string_view message,
                      bool response);
void bindField(const std::shared_ptr<BoundType>& t, std::string_view name, FieldKind kind, bool isList,
               BoundType* nested, const BoundSlot& functions);
// Read and write through the type's straight reader and writer when it has them, else walk.
bool readBound(const BoundType& t, void* object, BoundIn& in, int depth);
bool writeBound(const BoundType& t, const void* object, BoundOut& out, int depth);
// The walk over the slots, whatever the type has.
bool walkRead(const BoundType& t, void* object, BoundIn& in, int depth);
bool walkWrite(const BoundType& t, const void* object, BoundOut& out, int depth);
// Sets the straight reader and writer when `t` is usable, has exactly
// `fields` with every one bound, and every record type it nests has its own.
bool straightenBound(BoundType& t, const StraightField* fields, size_t count, StraightRead read,
                     StraightWrite write);
void resetBound(const BoundType& t, void* object);
bool decodeBound(const BoundType& t, void* object, std::string_view& in, std::string* error,
                 size_t offsetBase);
bool encodeBound(const BoundType& t, const void* object, std::string& out, std::string* error);

[[gnu::always_inline]] inline bool readNested(const BoundSlot& s, void* object, BoundIn& in, int depth) {
    const uint8_t* outerEnd;
    return in.enter(outerEnd) && readBound(*s.nested, object, in, depth + 1) && in.leave(outerEnd);
}

[[gnu::always_inline]] inline bool writeNested(const BoundSlot& s, const void* object, BoundOut& out,
                                               int depth) {
    out.room(1);
    size_t lengthAt = out.holdLength();
    if (!writeBound(*s.nested, object, out, depth + 1)) return false;
    out.patchLength(lengthAt);
    return true;
}

// What every single value (not a list, not optional) has in common: its
// schema kind, its list element kind and the fewest bytes one element takes.
template <FieldKind Kind, uint8_t Element, size_t MinSize, class RecordType = void>
struct BoundSingle {
    using Record = RecordType;
    static constexpr FieldKind kind = Kind;
    static constexpr bool isList = false;
    static constexpr bool isOptional = false;
    static constexpr uint8_t element = Element;
    static constexpr size_t minSize = MinSize;

    template <class M>
    static bool has(const M&) {
        return true;
    }
};

// How one C++ type is read and written. The primary template is a struct
// with a binding of its own.
template <class M>
struct BoundValue : BoundSingle<FieldKind::Record, kWireRecord, 1, M> {
    static_assert(std::is_class_v<M> && std::is_default_constructible_v<M>,
                  "a bound member is an integer, bool, double, std::string, a bound struct, "
                  "or a std::vector or std::optional of one of these");
    static void reset(M& m, const BoundSlot& s) { resetBound(*s.nested, &m); }
    static bool readField(M& m, const BoundSlot& s, BoundIn& in, unsigned kind, int depth) {
        return kind == kWireRecord && readNested(s, &m, in, depth);
    }
    static bool readElement(M& m, const BoundSlot& s, BoundIn& in, int depth) {
        return readNested(s, &m, in, depth);
    }
    static bool writeField(const M& m, const BoundSlot& s, BoundOut& out, int depth) {
        out.room(WireOut::kMaxVarint);
        out.key(s.number, kWireRecord);
        return writeNested(s, &m, out, depth);
    }
    static bool writeElement(const M& m, const BoundSlot& s, BoundOut& out, int depth) {
        return writeNested(s, &m, out, depth);
    }
};

template <std::integral M>
requires(!std::same_as<M, bool>) struct BoundValue<M> : BoundSingle<FieldKind::Integer, kWireInteger, 1> {
    static void reset(M& m, const BoundSlot&) { m = 0; }
    static bool readField(M& m, const BoundSlot& s, BoundIn& in, unsigned kind, int depth) {
        return kind == kWireInteger && readElement(m, s, in, depth);
    }
    static bool readElement(M& m, const BoundSlot& s, BoundIn& in, int) {
        uint64_t u;
        if (!in.varint(u)) return false;
        const int64_t v = unzigzag(u);
        if constexpr (!std::same_as<M, int64_t>) {
            if (!std::in_range<M>(v)) [[unlikely]] {
                in.outOfRange = s.field;
                return false;
            }
        }
        m = static_cast<M>(v);
        return true;
    }
    static bool writeField(const M& m, const BoundSlot& s, BoundOut& out, int) {
        if (!fits(m, s, out)) return false;
        out.room(2 * WireOut::kMaxVarint);
        out.putKeyed(s.number, kWireInteger, zigzag(static_cast<int64_t>(m)));
        return true;
    }
    static bool writeElement(const M& m, const BoundSlot& s, BoundOut& out, int) {
        if (!fits(m, s, out)) return false;
        out.varint(zigzag(static_cast<int64_t>(m)));
        return true;
    }
    static bool fits(const M& m, const BoundSlot& s, BoundOut& out) {
        if constexpr (!std::in_range<int64_t>(std::numeric_limits<M>::max())) {
            if (!std::in_range<int64_t>(m)) [[unlikely]] {
                out.outOfRange = s.field;
                return false;
            }
        }
        return true;
    }
};

template <>
struct BoundValue<bool> : BoundSingle<FieldKind::Boolean, kWireFalse, 1> {
    static void reset(bool& m, const BoundSlot&) { m = false; }
    static bool readField(bool& m, const BoundSlot&, BoundIn&, unsigned kind, int) {
        if (kind != kWireFalse && kind != kWireTrue) return false;
        m = kind == kWireTrue;
        return true;
    }
    static bool readElement(bool& m, const BoundSlot&, BoundIn& in, int) {
        uint8_t b;
        if (!in.byte(b) || b > 1) return false;
        m = b == 1;
        return true;
    }
    static bool writeField(bool m, const BoundSlot& s, BoundOut& out, int) {
        out.room(WireOut::kMaxVarint);
        out.key(s.number, m ? kWireTrue : kWireFalse);
        return true;
    }
    static bool writeElement(bool m, const BoundSlot&, BoundOut& out, int) {
        out.room(1);
        out.put(m ? 1 : 0);
        return true;
    }
};

template <>
struct BoundValue<double> : BoundSingle<FieldKind::Double, kWireDouble, 8> {
    static void reset(double& m, const BoundSlot&) { m = 0.0; }
    static bool readField(double& m, const BoundSlot&, BoundIn& in, unsigned kind, int) {
        return kind == kWireDouble && in.readDouble(m);
    }
    static bool readElement(double& m, const BoundSlot&, BoundIn& in, int) { return in.readDouble(m); }
    static bool writeField(double m, const BoundSlot& s, BoundOut& out, int) {
        out.room(WireOut::kMaxVarint + 8);
        out.key(s.number, kWireDouble);
        out.putDouble(m);
        return true;
    }
    static bool writeElement(double m, const BoundSlot&, BoundOut& out, int) {
        out.room(8);
        out.putDouble(m);
        return true;
    }
};

template <>
struct BoundValue<std::string> : BoundSingle<FieldKind::Text, kWireText, 1> {
    static void reset(std::string& m, const BoundSlot&) { m.clear(); }
    static bool readField(std::string& m, const BoundSlot& s, BoundIn& in, unsigned kind, int depth) {
        return kind == kWireText && readElement(m, s, in, depth);
    }
    static bool readElement(std::string& m, const BoundSlot&, BoundIn& in, int) {
        std::string_view bytes;
        if (!in.bytes(bytes)) return false;
        m.assign(bytes);
        return true;
    }
    static bool writeField(const std::string& m, const BoundSlot& s, BoundOut& out, int) {
        out.room(WireOut::kMaxVarint);
        out.key(s.number, kWireText);
        out.writeBytes(m);
        return true;
    }
    static bool writeElement(const std::string& m, const BoundSlot&, BoundOut& out, int) {
        out.writeBytes(m);
        return true;
    }
};

template <class E>
struct BoundValue<std::vector<E>> {
    using Element = BoundValue<E>;
    static_assert(!Element::isList && !Element::isOptional, "list elements are never lists or optional");
    using Record = typename Element::Record;
    static constexpr FieldKind kind = Element::kind;
    static constexpr bool isList = true;
    static constexpr bool isOptional = false;

    static bool has(const std::vector<E>&) { return true; }
    static void reset(std::vector<E>& m, const BoundSlot&) { m.clear(); }
    static bool readField(std::vector<E>& m, const BoundSlot& s, BoundIn& in, unsigned kind, int depth) {
        if (kind == kWireList && in.emptyList(Element::element)) [[likely]] {
            m.clear();
            return true;
        }
        const uint8_t* outerEnd;
        uint8_t elementKind;
        uint64_t count;
        if (kind != kWireList || !in.enter(outerEnd) || !in.byte(elementKind) ||
            elementKind != Element::element || !in.varint(count) || count > in.left() / Element::minSize)
            return false;
        m.resize(static_cast<size_t>(count));  // kept elements keep their room
        if constexpr (std::same_as<E, bool>) {
            for (size_t i = 0; i < m.size(); ++i) {
                bool b;
                if (!Element::readElement(b, s, in, depth)) return false;
                m[i] = b;
            }
        } else {
            for (E& e : m) {
                if (!Element::readElement(e, s, in, depth)) return false;
            }
        }
        return in.leave(outerEnd);
    }
    static bool writeField(const std::vector<E>& m, const BoundSlot& s, BoundOut& out, int depth) {
        out.room(WireOut::kMaxVarint * 2 + 2);
        out.key(s.number, kWireList);
        if (m.empty()) {  // common in answers: length 2, the element kind, count 0
            out.put(2);
            out.put(Element::element);
            out.put(0);
            return true;
        }
        size_t lengthAt = out.holdLength();
        out.put(Element::element);
        out.putVarint(m.size());
        for (const auto& e : m) {
            if (!Element::writeElement(e, s, out, depth)) return false;
        }
        out.patchLength(lengthAt);
        return true;
    }
};

template <class V>
struct BoundValue<std::optional<V>> {
    using Inner = BoundValue<V>;
    static_assert(!Inner::isOptional, "an optional of an optional has no meaning on the wire");
    using Record = typename Inner::Record;
    static constexpr FieldKind kind = Inner::kind;
    static constexpr bool isList = Inner::isList;
    static constexpr bool isOptional = true;

    static bool has(const std::optional<V>& m) { return m.has_value(); }
    static void reset(std::optional<V>& m, const BoundSlot&) { m.reset(); }
    static bool readField(std::optional<V>& m, const BoundSlot& s, BoundIn& in, unsigned kind, int depth) {
        if (!m) m.emplace();
        return Inner::readField(*m, s, in, kind, depth);
    }
    static bool writeField(const std::optional<V>& m, const BoundSlot& s, BoundOut& out, int depth) {
        return Inner::writeField(*m, s, out, depth);
    }
};

template <class P>
struct MemberOf;
template <class C, class M>
struct MemberOf<M C::*> {
    using Class = C;
    using Type = M;
};

template <class M>
constexpr BoundMember boundMemberOf() {
    if constexpr (std::same_as<M, int64_t>) return BoundMember::Int64;
    if constexpr (std::same_as<M, int32_t>) return BoundMember::Int32;
    if constexpr (std::same_as<M, bool>) return BoundMember::Bool;
    if constexpr (std::same_as<M, double>) return BoundMember::Double;
    if constexpr (std::same_as<M, std::optional<int64_t>>) return BoundMember::OptionalInt64;
    if constexpr (std::same_as<M, std::optional<int32_t>>) return BoundMember::OptionalInt32;
    if constexpr (std::same_as<M, std::optional<bool>>) return BoundMember::OptionalBool;
    if constexpr (std::same_as<M, std::optional<double>>) return BoundMember::OptionalDouble;
    return BoundMember::Custom;
}

// The slot functions of a member of type M.
template <class M>
struct MemberFunctions {
    using V = BoundValue<M>;

    static bool read(const BoundSlot& s, void* member, BoundIn& in, unsigned kind, int depth) {
        return V::readField(*static_cast<M*>(member), s, in, kind, depth);
    }
    static bool write(const BoundSlot& s, const void* member, BoundOut& out, int depth, uint64_t& present) {
        const M& m = *static_cast<const M*>(member);
        if (!V::has(m)) return true;
        ++present;
        return V::writeField(m, s, out, depth);
    }
    static void reset(const BoundSlot& s, void* member) { V::reset(*static_cast<M*>(member), s); }

    static BoundSlot slot(size_t offset) {
        BoundSlot s;
        s.member = boundMemberOf<M>();
        s.offset = offset;
        if (s.member == BoundMember::Custom) {
            s.read = &read;
            s.write = &write;
            s.reset = &reset;
        }
        return s;
    }
};

}  // namespace detail

// Which type of a message a binding reads and writes.
enum class MessagePart : uint8_t { Request, Response };

template <class T>
class RecordBinding {
public:
    // Binds nothing yet. `typeName` is a record type, or a message's inline
    // type ("measure.request", "measure.response"); invalid (logged) when
    // `schema` has no such type.
    RecordBinding(std::shared_ptr<const Schema> schema, std::string_view typeName)
        : group_(std::make_shared<detail::BoundGroup>()), bound_(std::make_shared<detail::BoundType>()) {
        group_->types.push_back(bound_);
        detail::initBound(*bound_, std::move(schema), typeName);
    }

    // Binds nothing yet, to the request or response type of `message` (inline
    // or named). A message without a request type has a request with no
    // fields: decoding checks every entry by its wire kind and drops it,
    // encoding writes an empty record. Invalid (logged) when `schema` has no
    // such message, or for the response of a message that is never answered.
    // Hosts and encoders refuse a binding made for another message.
    RecordBinding(std::shared_ptr<const Schema> schema, std::string_view message, MessagePart part)
        : group_(std::make_shared<detail::BoundGroup>()), bound_(std::make_shared<detail::BoundType>()) {
        group_->types.push_back(bound_);
        detail::initBoundMessage(*bound_, std::move(schema), message, part == MessagePart::Response);
    }

    // Binds a member that holds no struct to the field `name`.
    template <auto Member>
    RecordBinding& field(std::string_view name) {
        using V = detail::BoundValue<typename detail::MemberOf<decltype(Member)>::Type>;
        static_assert(std::is_void_v<typename V::Record>, "a struct member needs the binding of its struct");
        return bind<Member>(name, nullptr);
    }

    // Binds a member that holds structs of type U (alone, in a list, or
    // optional) to the field `name`; `nested` binds U. A binding can nest
    // itself for a recursive type.
    template <auto Member, class U>
    RecordBinding& field(std::string_view name, const RecordBinding<U>& nested) {
        using V = detail::BoundValue<typename detail::MemberOf<decltype(Member)>::Type>;
        static_assert(std::is_same_v<typename V::Record, U>, "the nested binding binds another struct");
        detail::keepGroup(group_, nested.group_);
        return bind<Member>(name, nested.bound_.get());
    }

    // False when this binding or one nested in it has a member that does not fit.
    bool isValid() const { return bound_->usable; }
    const std::shared_ptr<const Schema>& schema() const { return bound_->schema; }
    int typeIndex() const { return bound_->typeIndex; }   // -1: a request without fields
    int messageIndex() const { return bound_->message; }  // -1: bound to a record type by name
    // Why this binding's own members do not fit their fields (the lines it
    // logged); empty when they all fit. Nested bindings keep their own.
    const std::vector<std::string>& problems() const { return bound_->problems; }
    // The fields of the type that no member is bound to, in field order.
    std::vector<const SchemaField*> unboundFields() const {
        std::vector<const SchemaField*> out;
        for (const detail::BoundSlot& s : bound_->slots) {
            if (s.member == detail::BoundMember::Unbound) out.push_back(s.field);
        }
        return out;
    }
    const detail::BoundType& bound() const { return *bound_; }

    // A reader and writer written for T, and the fields they were written
    // for. They must give what the walk gives for every input: the same
    // bytes, values and refusals. Taken only when the bound type has exactly
    // these fields, all bound, and the bindings it nests have theirs;
    // otherwise the binding keeps walking. True when taken.
    using StraightRead = bool (*)(const detail::BoundType&, T&, detail::BoundIn&, int depth);
    using StraightWrite = bool (*)(const detail::BoundType&, const T&, detail::BoundOut&, int depth);
    template <StraightRead Read, StraightWrite Write>
    bool straighten(std::initializer_list<detail::StraightField> fields) {
        return detail::straightenBound(*bound_, fields.begin(), fields.size(), &readAs<Read>,
                                       &writeAs<Write>);
    }
    bool isStraight() const { return bound_->straightRead != nullptr; }

    // Reads one record body from the front of `in` into `out` and advances
    // `in` past it. On bad bytes returns false, leaves every bound member of
    // `out` empty and `in` as it was, and describes the fault in *error as
    // RecordCodec::decode does (byte offsets count from `offsetBase`).
    bool decode(std::string_view& in, T& out, std::string* error = nullptr, size_t offsetBase = 0) const {
        return detail::decodeBound(*bound_, &out, in, error, offsetBase);
    }

    // Appends the record body of `value`. Refuses records nested deeper than
    // RecordCodec::kMaxDepth and unsigned values beyond the 64-bit signed
    // range: then returns false, leaves `out` as it was and says why in *error.
    bool encode(const T& value, std::string& out, std::string* error = nullptr) const {
        return detail::encodeBound(*bound_, &value, out, error);
    }

private:
    template <class>
    friend class RecordBinding;

    template <StraightRead Read>
    static bool readAs(const detail::BoundType& t, void* object, detail::BoundIn& in, int depth) {
        return Read(t, *static_cast<T*>(object), in, depth);
    }
    template <StraightWrite Write>
    static bool writeAs(const detail::BoundType& t, const void* object, detail::BoundOut& out, int depth) {
        return Write(t, *static_cast<const T*>(object), out, depth);
    }

    template <auto Member>
    RecordBinding& bind(std::string_view name, detail::BoundType* nested) {
        using Functions = detail::MemberFunctions<typename detail::MemberOf<decltype(Member)>::Type>;
        static_assert(std::is_base_of_v<typename detail::MemberOf<decltype(Member)>::Class, T>,
                      "the member belongs to another struct");
        // The loops find members by their offset in T, measured on a probe.
        const T probe{};
        const size_t offset = static_cast<size_t>(reinterpret_cast<const char*>(&(probe.*Member)) -
                                                  reinterpret_cast<const char*>(&probe));
        detail::bindField(bound_, name, Functions::V::kind, Functions::V::isList, nested,
                          Functions::slot(offset));
        return *this;
    }

    std::shared_ptr<detail::BoundGroup> group_;  // keeps bound_ and every type nested in it
    std::shared_ptr<detail::BoundType> bound_;
};

}  // namespace engine
