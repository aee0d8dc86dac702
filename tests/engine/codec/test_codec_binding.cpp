// Typed record bindings held against the dynamic codec: the same bytes both
// ways, the same refusals with the same texts, integers that do not fit their
// member, structs decoded into again, bindings that cannot be made, and
// answers read and written through a host. The sanitizer build runs these.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "ProbeSchema.h"
#include "engine/base/Log.h"
#include "engine/codec/RecordBinding.h"
#include "engine/codec/RecordCodec.h"

using codec_test::bytes;
using engine::Dispatched;
using engine::List;
using engine::Record;
using engine::RecordBinding;
using engine::RecordCodec;
using engine::Schema;
using engine::Value;

namespace {

// ---------------------------------------------------------------- structs over the probe schema

struct Inner {
    // The defaults are what "empty" means in these tests: a refused decode and an absent field are
    // both compared with a value-initialised struct.
    int64_t a = 0;
    std::string b;
    // Defaulted, so a member added later joins every comparison without further work.
    bool operator==(const Inner&) const = default;
};

// Every field of "probe" as a plain member.
struct Probe {
    // Each default is the empty value of its kind, so Probe{} is what a body without fields
    // decodes to and what a refused decode must leave behind. A new member needs such a default, a
    // line in probeRecord and a bound field in Probes.
    int64_t n = 0;
    std::string t;
    bool b = false;
    double d = 0.0;
    Inner r;
    std::vector<int64_t> ln;
    std::vector<std::string> lt;
    // std::vector<bool> packs its elements and hands out proxies instead of bool references, so a
    // binding cannot treat this list like the other vectors.
    std::vector<bool> lb;
    std::vector<double> ld;
    std::vector<Inner> lr;
    bool operator==(const Probe&) const = default;
};

// Bound to the same record type as Inner, but with optional members, so that a missing "a" stays
// apart from "a" = 0. With Inner both read as 0.
struct MaybeInner {
    std::optional<int64_t> a;
    std::optional<std::string> b;
    bool operator==(const MaybeInner&) const = default;
};

// Every field of "probe" as an optional member.
struct MaybeProbe {
    std::optional<int64_t> n;
    std::optional<std::string> t;
    std::optional<bool> b;
    std::optional<double> d;
    // Three states are told apart here: no record at all, a record with no fields, and a record
    // with some. The same holds for each element of `lr`, except that an element cannot be absent.
    std::optional<MaybeInner> r;
    std::optional<std::vector<int64_t>> ln;
    std::optional<std::vector<std::string>> lt;
    std::optional<std::vector<bool>> lb;
    std::optional<std::vector<double>> ld;
    std::optional<std::vector<MaybeInner>> lr;
    bool operator==(const MaybeProbe&) const = default;
};

// Two fields of "probe"; the other eight are checked and dropped.
struct Partial {
    // In the hand-written bodies below these are fields 1 and 9, so a decoder has unbound fields
    // to get past both before and between the two it keeps.
    std::string t;
    std::vector<Inner> lr;
    bool operator==(const Partial&) const = default;
};

// "node" through its list of kids; "child" is not bound.
struct Node {
    std::optional<int64_t> leaf;
    // A vector may be a member while its element type is still incomplete, which lets Node hold
    // itself. A Node by value, or an optional one, would not compile here, so this struct reaches
    // its own type through the list.
    std::vector<Node> kids;
    bool operator==(const Node&) const = default;
};

// "node" through "child", bound to the struct above: one record type, two structs.
struct Rooted {
    // A plain member, so "child" is written even when it equals Node{}, and a body without it
    // reads as Node{}.
    Node child;
    std::optional<int64_t> leaf;
    bool operator==(const Rooted&) const = default;
};

// ---------------------------------------------------------------- the same content as Records

Value toValue(int64_t v) {
    // The scalar overloads have to stand above the templates that call them. int64_t, bool and
    // double belong to no namespace, so argument-dependent lookup cannot find overloads declared
    // further down. Arguments should have exactly these types: a plain int converts equally well
    // to all three and is ambiguous.
    return Value(v);
}
Value toValue(bool v) {
    return Value(v);
}
Value toValue(double v) {
    return Value(v);
}
// Pass a std::string, not a literal. A const char* converts to bool by a standard conversion,
// which beats the conversion to std::string, so toValue("x") would pick the bool overload and give
// true.
Value toValue(const std::string& v) {
    return Value(v);
}
Value toValue(const Inner& v);
Value toValue(const MaybeInner& v);
Value toValue(const Node& v);

// Must come before `put`: for a list of scalars or texts, argument-dependent lookup searches
// namespace std alone, so `put` can use this overload just because it is already declared.
template <class E>
Value toValue(const std::vector<E>& v) {
    List items;
    // E(e) turns whatever the vector hands out into a real element, so that a packed bool reaches
    // the bool overload rather than depending on a proxy's conversions.
    for (const auto& e : v) items.push_back(toValue(E(e)));
    return Value(std::move(items));
}

// A plain member is always a field; an optional one only when it holds a value.
template <class V>
void put(Record& r, const char* name, const V& v) {
    // No test for emptiness: a zero, an empty text and an empty list all become present fields, as
    // a plain member is expected to be written.
    r.set(name, toValue(v));
}
// For an optional argument both `put` templates match, and partial ordering picks this one as the
// more specialised. That is how probeRecord can use the same lines for Probe and MaybeProbe.
template <class V>
void put(Record& r, const char* name, const std::optional<V>& v) {
    // An optional holding 0 still sets the field; one holding nothing leaves the name out of the
    // record. The test is on the optional and not on the value inside it.
    if (v) r.set(name, toValue(*v));
}

// Inner{} gives a record of two fields, a = 0 and b = "", and not an empty record.
Value toValue(const Inner& v) {
    return Value(Record{{"a", v.a}, {"b", v.b}});
}

// MaybeInner{} gives a record without fields, which is still a present record when it sits in a
// member or a list.
Value toValue(const MaybeInner& v) {
    Record r;
    put(r, "a", v.a);
    put(r, "b", v.b);
    return Value(std::move(r));
}

// "kids" is set even when the list is empty, "leaf" only when it has a value. "child" is left out
// because Node does not bind it, so the dynamic bytes match what the node binding writes.
Value toValue(const Node& v) {
    Record r;
    put(r, "leaf", v.leaf);
    put(r, "kids", v.kids);
    return Value(std::move(r));
}

// Turns either struct into the record it stands for. The overload of `put` chosen for each member
// decides presence: a Probe gives ten fields whatever it holds, a MaybeProbe between none and ten.
template <class S>
Record probeRecord(const S& v) {
    Record r;
    put(r, "n", v.n);
    put(r, "t", v.t);
    put(r, "b", v.b);
    put(r, "d", v.d);
    put(r, "r", v.r);
    put(r, "ln", v.ln);
    put(r, "lt", v.lt);
    put(r, "lb", v.lb);
    put(r, "ld", v.ld);
    put(r, "lr", v.lr);
    return r;
}

Record toRecord(const Probe& v) {
    return probeRecord(v);
}
Record toRecord(const MaybeProbe& v) {
    return probeRecord(v);
}
// Holds just the two bound fields, since a binding writes nothing for fields it does not bind.
Record toRecord(const Partial& v) {
    return Record{{"t", v.t}, {"lr", toValue(v.lr)}};
}
Record toRecord(const Node& v) {
    // The result is returned by value, so the record is complete on its own before the temporary
    // Value goes away.
    return toValue(v).asRecord();
}
Record toRecord(const Rooted& v) {
    // "child" goes in without a condition because the member is plain; "leaf" follows its
    // optional.
    Record r{{"child", toValue(v.child)}};
    put(r, "leaf", v.leaf);
    return r;
}

// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads must stay in the
// namespace of the structs. With them a failed comparison shows the fields of both sides instead
// of raw bytes.
void PrintTo(const Probe& v, std::ostream* os) {
    *os << toRecord(v).describe();
}
void PrintTo(const MaybeProbe& v, std::ostream* os) {
    *os << toRecord(v).describe();
}
void PrintTo(const Partial& v, std::ostream* os) {
    *os << toRecord(v).describe();
}
void PrintTo(const Node& v, std::ostream* os) {
    *os << toRecord(v).describe();
}
void PrintTo(const Rooted& v, std::ostream* os) {
    *os << toRecord(v).describe();
}

// ---------------------------------------------------------------- bindings and both codecs

struct Probes {
    // Must stay the first member. Members are initialised in the order they are declared, and each
    // binding below copies this pointer in its default initialiser; declared after them it would
    // be read before it exists.
    std::shared_ptr<const Schema> schema;
    RecordBinding<Inner> inner{schema, "inner"};
    RecordBinding<Probe> probe{schema, "probe"};
    // A second binding over "inner", with another struct. A record type may have several bindings
    // at once, as "probe" (three) and "node" (two) have below.
    RecordBinding<MaybeInner> maybeInner{schema, "inner"};
    RecordBinding<MaybeProbe> maybeProbe{schema, "probe"};
    RecordBinding<Partial> partial{schema, "probe"};
    RecordBinding<Node> node{schema, "node"};
    RecordBinding<Rooted> rooted{schema, "node"};

    // Without an argument each Probes parses the text anew and gets a schema object of its own.
    // Two such objects do not accept each other's bindings although the text is the same, which
    // some tests below rely on. Pass a schema in to share it, as AnswerLoop does.
    explicit Probes(std::shared_ptr<const Schema> s = codec_test::parseOrFail(codec_test::kProbeSchema))
        : schema(std::move(s)) {
        // The binding for a nested record is built here and handed to the outer one as a second
        // argument, once for the single record "r" and once for the elements of "lr".
        inner.field<&Inner::a>("a").field<&Inner::b>("b");
        probe.field<&Probe::n>("n")
            .field<&Probe::t>("t")
            .field<&Probe::b>("b")
            .field<&Probe::d>("d")
            .field<&Probe::r>("r", inner)
            .field<&Probe::ln>("ln")
            .field<&Probe::lt>("lt")
            .field<&Probe::lb>("lb")
            .field<&Probe::ld>("ld")
            .field<&Probe::lr>("lr", inner);
        maybeInner.field<&MaybeInner::a>("a").field<&MaybeInner::b>("b");
        // Field names and nesting mirror `probe` exactly. That the members are optional follows
        // from their C++ types, so nothing in these calls says it.
        maybeProbe.field<&MaybeProbe::n>("n")
            .field<&MaybeProbe::t>("t")
            .field<&MaybeProbe::b>("b")
            .field<&MaybeProbe::d>("d")
            .field<&MaybeProbe::r>("r", maybeInner)
            .field<&MaybeProbe::ln>("ln")
            .field<&MaybeProbe::lt>("lt")
            .field<&MaybeProbe::lb>("lb")
            .field<&MaybeProbe::ld>("ld")
            .field<&MaybeProbe::lr>("lr", maybeInner);
        // The eight fields not named here are still walked and checked while decoding, so a fault
        // in one of them refuses the body for Partial too.
        partial.field<&Partial::t>("t").field<&Partial::lr>("lr", inner);
        // The binding nests itself: each element of "kids" is read with the same binding again, so
        // one declaration covers every level down to the depth limit.
        node.field<&Node::leaf>("leaf").field<&Node::kids>("kids", node);
        // Only the outermost record is a Rooted. From "child" downwards the node binding takes
        // over, so "kids" is dropped at the top level but kept below it.
        rooted.field<&Rooted::child>("child", node).field<&Rooted::leaf>("leaf");
    }

    int type(const char* name) const { return schema->typeIndex(name); }

    // Gives the reference bytes the typed encoder is held against. It returns a value, so it
    // cannot use ASSERT, which returns from a void function; a refusal is recorded as a failure
    // and the caller goes on with whatever `out` holds.
    std::string dynamicBytes(const char* typeName, const Record& r) const {
        std::string out, error;
        EXPECT_TRUE(RecordCodec::encode(*schema, type(typeName), r, out, &error)) << error;
        return out;
    }
};

// What one decoder made of a body.
template <class T>
struct Decoded {
    bool ok = false;
    // How far the view moved on, counted in bytes of the body. A body may carry more after its
    // record, so a success does not imply that this equals the body's length.
    size_t consumed = 0;
    T value{};
    std::string error;
    bool viewKept = false;  // on failure: the view still covers the whole body
};

// Runs the dynamic decoder, whose verdict the typed one is compared with. The view starts over the
// whole body and the decoder advances it: if 3 of 10 bytes are left afterwards, 7 were consumed.
Decoded<Record> decodeDynamic(const Schema& schema, int type, const std::string& body) {
    Decoded<Record> d;
    std::string_view in = body;
    d.ok = RecordCodec::decode(schema, type, in, d.value, &d.error);
    d.consumed = body.size() - in.size();
    // Both the start and the length are compared, since a decoder could shorten the view at its
    // end while leaving the start in place.
    d.viewKept = in.data() == body.data() && in.size() == body.size();
    return d;
}

// Decodes into `start`, which stands for a struct used before.
template <class T>
Decoded<T> decodeTyped(const RecordBinding<T>& binding, const std::string& body, T start = T{}) {
    Decoded<T> d;
    // Moved in before the decode, so its old contents and its allocated room are really there when
    // decoding starts. Anything the binding fails to reset then shows up in the result.
    d.value = std::move(start);
    std::string_view in = body;
    d.ok = binding.decode(in, d.value, &d.error);
    d.consumed = body.size() - in.size();
    d.viewKept = in.data() == body.data() && in.size() == body.size();
    return d;
}

// Counterpart of Probes::dynamicBytes for a binding. It starts from an empty output, so the result
// is the bytes of this one record and can be compared whole.
template <class T>
std::string typedBytes(const RecordBinding<T>& binding, const T& value) {
    std::string out, error;
    EXPECT_TRUE(binding.encode(value, out, &error)) << error;
    return out;
}

// Values at the edges of every kind: 64-bit extremes, multi-byte UTF-8, bytes
// that are no text, texts and lists long enough to need two-byte lengths.
Probe richProbe() {
    Probe p;
    p.n = std::numeric_limits<int64_t>::min();
    p.t = "灵械师";
    p.b = true;
    p.d = -2.5;
    // The length is given because the text begins with a zero byte; built from the pointer alone
    // it would be empty. The other two bytes are not valid UTF-8, so the test also holds both
    // codecs to passing text through unchecked.
    p.r = Inner{-300, std::string("\0\xff\x80", 3)};
    p.ln = {0, -1, 127, 128, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()};
    // One varint byte carries 7 bits, so lengths up to 127 take one byte and 300 takes two: 300 =
    // 2 * 128 + 44, written as 0xac 0x02.
    p.lt = {"", "abc", std::string(300, 'x')};
    p.lb = {true, false, false, true};
    p.ld = {0.5, 1e300, -1e-300};
    // 150 elements push the list's count past 127 and into a second byte. Numbers run from 0 to
    // 149000 and the text alternates between "" and "odd", so neighbouring elements differ in
    // size.
    for (int i = 0; i < 150; ++i) p.lr.push_back(Inner{i * 1000, i % 2 ? "odd" : ""});
    return p;
}

// All ten fields are present, yet several hold their empty value: `b`, `d` and `ld`. A codec that
// took "empty" for "absent" would lose them.
MaybeProbe richMaybe() {
    MaybeProbe m;
    m.n = -5;
    m.t = "windows";
    m.b = false;
    m.d = 0.0;
    m.r = MaybeInner{std::nullopt, "x"};
    m.ln = std::vector<int64_t>{1, 300, -70000};
    m.lt = std::vector<std::string>{"", "你好"};
    m.lb = std::vector<bool>{false};
    m.ld = std::vector<double>{};
    // The three elements are a record with no fields, one with just "a", and one where both fields
    // are present but empty.
    m.lr = std::vector<MaybeInner>{MaybeInner{}, MaybeInner{9, std::nullopt}, MaybeInner{0, ""}};
    return m;
}

// A tree `depth` records deep, each level with a leaf and a few kids.
Node tree(int depth, int64_t leaf = 1) {
    Node n;
    n.leaf = leaf;
    if (depth > 1) {
        // An even depth gives three kids, an odd one two. tree(3) therefore has two kids with
        // three kids each, 1 + 2 + 6 = 9 nodes, and tree(5) has 57. The leaf number spells out the
        // path: the root is 1, its kids 10 and 11, the kids of 10 are 100, 101 and so on, so a
        // node put in the wrong place is noticed.
        for (int i = 0; i < 3 - depth % 2; ++i) n.kids.push_back(tree(depth - 1, leaf * 10 + i));
    }
    return n;
}

// A chain of `depth` nodes, each the only kid of the one above.
Node chain(int depth) {
    Node n;
    // Built from the innermost node outwards, moving the finished part into its new parent, so
    // nothing is copied. chain(1) is a lone Node{}, and no node has a leaf.
    for (int d = 1; d < depth; ++d) {
        Node up;
        up.kids.push_back(std::move(n));
        n = std::move(up);
    }
    return n;
}

// A "node" body `depth` records deep built by hand (writers refuse past 32):
// each level holds the next as its child (key 0x05) or its only kid (0x16).
std::string deepNodeBytes(int depth, bool throughKids) {
    // The innermost record is the single byte 0x00, a field count of zero. Each turn wraps the
    // body so far. Through "child", depth 2 is 01 05 01 00 (one field, key, length 1, inner
    // record) and depth 3 is 01 05 04 01 05 01 00.
    std::string body = bytes({0x00});
    for (int d = 1; d < depth; ++d) {
        std::string outer = bytes({0x01});
        if (throughKids) {
            // A list body opens with its element kind, 5 for records, and its count, 1. Two
            // lengths are then needed: the element's own and the one of the whole list. Depth 2
            // comes out as 01 16 04 05 01 01 00.
            std::string list = bytes({0x05, 0x01});
            RecordCodec::writeVarint(list, body.size());
            list += body;
            outer += bytes({0x16});
            RecordCodec::writeVarint(outer, list.size());
            outer += list;
        } else {
            outer += bytes({0x05});
            RecordCodec::writeVarint(outer, body.size());
            outer += body;
        }
        // The wrapped body becomes the inner one of the next turn, which is why lengths are
        // written afresh at each level rather than patched.
        body = std::move(outer);
    }
    return body;
}

}  // namespace

// ---------------------------------------------------------------- same values, same bytes

TEST(CodecBindingBytes, PlainMembersGiveTheDynamicBytesBothWays) {
    Probes p;
    // Lists that have an element, each element being empty. An empty list and a list of one empty
    // element must give different bytes, and this value sits beside Probe{} to show it.
    Probe withEmptyElements;
    withEmptyElements.lt = {""};
    withEmptyElements.lb = {false};
    withEmptyElements.ld = {0.0};
    withEmptyElements.lr = {Inner{}};
    struct Row {
        const char* name;
        Probe value;
    };
    const Row rows[] = {
        {"every member empty", Probe{}},
        {"edges of every kind", richProbe()},
        {"lists of empty elements", withEmptyElements},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The dynamic codec's bytes are the standard for both directions: the typed encoder must
        // produce them, and the typed decoder is fed them rather than its own output. Two typed
        // halves that agreed on a wrong format would otherwise pass.
        const std::string dynamic = p.dynamicBytes("probe", toRecord(row.value));
        EXPECT_EQ(typedBytes(p.probe, row.value), dynamic);
        Decoded<Probe> back = decodeTyped(p.probe, dynamic);
        ASSERT_TRUE(back.ok) << back.error;
        // Checks that the view stopped exactly at the end of the body.
        EXPECT_EQ(back.consumed, dynamic.size());
        EXPECT_EQ(back.value, row.value);
    }
}

TEST(CodecBindingBytes, OptionalMembersKeepAbsentApartFromEmpty) {
    Probes p;
    // Compared with the row before it, which has no fields at all, this value differs in presence
    // alone.
    MaybeProbe zeros;  // present, each with its empty value
    zeros.n = 0;
    zeros.t = "";
    zeros.b = false;
    zeros.d = 0.0;
    zeros.r = MaybeInner{};
    zeros.ln = std::vector<int64_t>{};
    zeros.lt = std::vector<std::string>{};
    zeros.lb = std::vector<bool>{};
    zeros.ld = std::vector<double>{};
    zeros.lr = std::vector<MaybeInner>{};
    MaybeProbe some;
    some.b = true;
    some.lr = std::vector<MaybeInner>{MaybeInner{}};
    struct Row {
        const char* name;
        MaybeProbe value;
        // The expected number of fields in the record built from the value. It checks the table
        // and toRecord themselves, so that a helper dropping empty optionals could not make the
        // test pass by accident.
        size_t fields;  // present on the wire
    };
    const Row rows[] = {
        {"all absent", MaybeProbe{}, 0},
        {"all present and empty", zeros, 10},
        {"a few present", some, 2},
        {"mixed, nested absent inside present", richMaybe(), 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Record record = toRecord(row.value);
        ASSERT_EQ(record.size(), row.fields);
        const std::string dynamic = p.dynamicBytes("probe", record);
        EXPECT_EQ(typedBytes(p.maybeProbe, row.value), dynamic);
        Decoded<MaybeProbe> back = decodeTyped(p.maybeProbe, dynamic);
        ASSERT_TRUE(back.ok) << back.error;
        EXPECT_EQ(back.value, row.value);
        // The dynamic decoder agrees on which fields are there.
        EXPECT_EQ(decodeDynamic(*p.schema, p.type("probe"), dynamic).value, record);
    }
}

TEST(CodecBindingBytes, AbsentFieldsReadAsEmptyPlainMembers) {
    Probes p;
    Probe onlyText;
    onlyText.t = "x";
    // Expects a missing "a" to read as 0 and a missing "b" as "" at both nested places: the single
    // record and the list elements.
    Probe innerPart;
    innerPart.r.b = "y";
    innerPart.lr = {Inner{}, Inner{7, ""}};
    struct Row {
        const char* name;
        Record record;
        Probe expected;
    };
    // The first row and the last one decode to the same struct from different bytes. With plain
    // members an absent nested record and an empty one cannot be told apart.
    const Row rows[] = {
        {"no fields", Record{}, Probe{}},
        {"one field", Record{{"t", "x"}}, onlyText},
        {"nested records with fields absent",
         Record{{"r", Record{{"b", "y"}}}, {"lr", List{Record{}, Record{{"a", 7}}}}}, innerPart},
        {"an empty nested record", Record{{"r", Record{}}}, Probe{}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Decoded<Probe> back = decodeTyped(p.probe, p.dynamicBytes("probe", row.record));
        ASSERT_TRUE(back.ok) << back.error;
        EXPECT_EQ(back.value, row.expected);
    }
}

TEST(CodecBindingBytes, UnboundFieldsInTheBytesAreDroppedAndNeverWritten) {
    Probes p;
    const Probe rich = richProbe();
    const std::string all = p.dynamicBytes("probe", toRecord(rich));
    // Room left over from an earlier record: a plain decode must not keep it.
    Decoded<Partial> back = decodeTyped(p.partial, all, Partial{"old", {Inner{1, "old"}}});
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.consumed, all.size());
    EXPECT_EQ(back.value, (Partial{rich.t, rich.lr}));
    // Encoding the partial struct again gives a shorter record with "t" and "lr" alone: what was
    // dropped on reading is not carried along.
    EXPECT_EQ(typedBytes(p.partial, back.value), p.dynamicBytes("probe", toRecord(back.value)));

    // Field numbers the schema does not know are skipped like the dynamic
    // decoder skips them; their contents are not looked at.
    const std::string unknown = bytes({0x04, 0x0c, 0x01, 'q',           // t = "q"
                                       0x50, 0x7f,                      // field 10: integer
                                       0x5c, 0x02, 0xff, 0x07,          // field 11: text of raw bytes
                                       0xa5, 0x01, 0x02, 0xff, 0xff});  // field 20: "record" of bad bytes
    // First makes sure the hand-written bytes are acceptable at all. A key is the field number
    // times 8 plus the wire kind, written as a varint: 0x5c is 92 = 11 * 8 + 4, field 11 as text,
    // and 0xa5 0x01 is 37 + 128 = 165 = 20 * 8 + 5, field 20 as a record of two bytes.
    ASSERT_TRUE(decodeDynamic(*p.schema, p.type("probe"), unknown).ok);
    Decoded<Partial> skipped = decodeTyped(p.partial, unknown);
    ASSERT_TRUE(skipped.ok) << skipped.error;
    EXPECT_EQ(skipped.value, (Partial{"q", {}}));
    Decoded<MaybeProbe> maybe = decodeTyped(p.maybeProbe, unknown);
    ASSERT_TRUE(maybe.ok) << maybe.error;
    EXPECT_EQ(maybe.value.t, "q");
    // A known field that is absent stays absent, even though the body held other integers under
    // unknown numbers.
    EXPECT_FALSE(maybe.value.n);
}

TEST(CodecBindingBytes, RecursiveTypesMatchAtEveryDepth) {
    Probes p;
    struct Row {
        const char* name;
        Node value;
    };
    // The chain row sits exactly on the limit. One node more is refused, which the nesting tests
    // further down check from both sides.
    const Row rows[] = {
        {"one node, no kids", Node{}},
        {"a tree five deep", tree(5)},
        {"a chain at the depth limit", chain(RecordCodec::kMaxDepth)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string dynamic = p.dynamicBytes("node", toRecord(row.value));
        EXPECT_EQ(typedBytes(p.node, row.value), dynamic);
        Decoded<Node> back = decodeTyped(p.node, dynamic);
        ASSERT_TRUE(back.ok) << back.error;
        EXPECT_EQ(back.value, row.value);
    }

    // The same type bound to another struct through "child"; "kids" is dropped.
    Rooted rooted{tree(4), 99};
    // The top record counts as a level of its own, so tree(4) under "child" makes five levels in
    // all.
    const std::string dynamic = p.dynamicBytes("node", toRecord(rooted));
    EXPECT_EQ(typedBytes(p.rooted, rooted), dynamic);
    // Adds a field that Rooted does not bind to an otherwise equal record. The decode must come
    // out as if it were not there, while the "kids" inside "child" are kept.
    Record withKids = toRecord(rooted);
    withKids.set("kids", List{toValue(tree(3))});
    Decoded<Rooted> back = decodeTyped(p.rooted, p.dynamicBytes("node", withKids));
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.value, rooted);
}

TEST(CodecBindingBytes, DoublesKeepEveryBitPattern) {
    Probes p;
    const double patterns[] = {
        -0.0, std::bit_cast<double>(uint64_t{0x7ff8000000000123}),  // a NaN with a payload
        std::bit_cast<double>(uint64_t{0xfff0000000000001}),        // a signalling NaN
        std::numeric_limits<double>::infinity(), std::numeric_limits<double>::denorm_min()};
    // Optional members are used so that the other fields stay absent and the bytes hold just the
    // single double and the list.
    MaybeProbe m;
    // The same five values also go through the list, since single doubles and list elements may be
    // written by different code.
    m.ld = std::vector<double>(std::begin(patterns), std::end(patterns));
    for (double d : patterns) {
        m.d = d;
        const std::string dynamic = p.dynamicBytes("probe", toRecord(m));
        EXPECT_EQ(typedBytes(p.maybeProbe, m), dynamic);
        Decoded<MaybeProbe> back = decodeTyped(p.maybeProbe, dynamic);
        ASSERT_TRUE(back.ok && back.value.d && back.value.ld) << back.error;
        // Compared as 64-bit patterns because == would mislead both ways: a NaN is unequal to
        // itself, and -0.0 equals 0.0 although the sign bit differs.
        EXPECT_EQ(std::bit_cast<uint64_t>(*back.value.d), std::bit_cast<uint64_t>(d));
        ASSERT_EQ(back.value.ld->size(), std::size(patterns));
        for (size_t i = 0; i < std::size(patterns); ++i)
            EXPECT_EQ(std::bit_cast<uint64_t>((*back.value.ld)[i]), std::bit_cast<uint64_t>(patterns[i]));
    }
}

TEST(CodecBindingBytes, EncodeAppendsAndDecodeStopsAtTheRecordsEnd) {
    Probes p;
    const MaybeProbe first = richMaybe();
    MaybeProbe second;
    second.n = 2;
    // A non-empty start shows that encode adds to its output. Text already there must survive both
    // calls.
    std::string out = "prefix";
    std::string error;
    ASSERT_TRUE(p.maybeProbe.encode(first, out, &error)) << error;
    ASSERT_TRUE(p.maybeProbe.encode(second, out, &error)) << error;
    EXPECT_EQ(
        out, "prefix" + p.dynamicBytes("probe", toRecord(first)) + p.dynamicBytes("probe", toRecord(second)));

    // Two records back to back: each decode takes one and moves the view on.
    std::string_view in = std::string_view(out).substr(6);
    // The same struct takes both records. The second has just "n", so everything the first one
    // filled in must be cleared for the comparison with `second` to hold.
    MaybeProbe back;
    ASSERT_TRUE(p.maybeProbe.decode(in, back, &error)) << error;
    EXPECT_EQ(back, first);
    ASSERT_TRUE(p.maybeProbe.decode(in, back, &error)) << error;
    EXPECT_EQ(back, second);
    // Both records were consumed to the last byte. Since the format puts no mark between records,
    // a decode that stopped one byte off would have broken the next one.
    EXPECT_TRUE(in.empty());
}

// ---------------------------------------------------------------- refusals

namespace {

// A struct that was used before: every bound member holds something.
Probe usedProbe() {
    // Decoding starts from this in the refusal checks, so that an emptied struct can be told from
    // one that was simply not touched.
    return richProbe();
}
MaybeProbe usedMaybe() {
    return richMaybe();
}
Partial usedPartial() {
    return Partial{"old", {Inner{1, "x"}}};
}

// Each binding over "probe" refuses `body` as the dynamic decoder does, says
// the same, empties what it binds and leaves the view where it was.
void expectRefusedLikeDynamic(const Probes& p, const std::string& body) {
    // Establishes the verdict and the text first; everything after is measured against them.
    const Decoded<Record> dynamic = decodeDynamic(*p.schema, p.type("probe"), body);
    // ASSERT leaves this helper and not the test that called it, so the caller's loop goes on with
    // its next body.
    ASSERT_FALSE(dynamic.ok) << "the dynamic decoder takes it";
    // An empty reference text would make the comparisons below agree without saying anything.
    ASSERT_FALSE(dynamic.error.empty());
    const Decoded<Probe> plain = decodeTyped(p.probe, body, usedProbe());
    EXPECT_FALSE(plain.ok);
    // The texts must match exactly, path included, and not just in their gist.
    EXPECT_EQ(plain.error, dynamic.error);
    EXPECT_EQ(plain.value, Probe{});
    EXPECT_TRUE(plain.viewKept);
    const Decoded<MaybeProbe> maybe = decodeTyped(p.maybeProbe, body, usedMaybe());
    EXPECT_FALSE(maybe.ok);
    EXPECT_EQ(maybe.error, dynamic.error);
    EXPECT_EQ(maybe.value, MaybeProbe{});
    EXPECT_TRUE(maybe.viewKept);
    // Partial binds two of ten fields, so for most faults the bad field is one it would drop. The
    // body must still be refused, and with the same words.
    const Decoded<Partial> partial = decodeTyped(p.partial, body, usedPartial());
    EXPECT_FALSE(partial.ok);
    EXPECT_EQ(partial.error, dynamic.error);
    EXPECT_EQ(partial.value, Partial{});
    EXPECT_TRUE(partial.viewKept);
}

}  // namespace

TEST(CodecBindingBadBody, MalformedBodiesAreRefusedAsTheDynamicDecoderRefusesThem) {
    Probes p;
    // Each body opens with its field count, followed by that many fields. The low three bits of a
    // key are the wire kind: 0 integer, 1 false, 2 true, 3 double, 4 text, 5 record, 6 list. The
    // rest is the field number, so 0x2e = 46 = 5 * 8 + 6 is field 5 as a list. Texts, records and
    // lists then give their length in bytes.
    struct Row {
        const char* name;
        std::string body;
    };
    // Two rows worked out. "Field number above 65535" has the key 0x80 0x97 0x22 = 23 * 128 + 34 *
    // 16384 = 560000, which is field 70000 with kind 0. "Boolean repeated as false then true" has
    // the keys 0x11 and 0x12: they differ, yet both are field 2, because a boolean's value lives
    // in its key. Repeats must therefore be found by field number, not by comparing keys.
    const Row rows[] = {
        {"empty", ""},
        {"count without fields", bytes({0x01})},
        {"count cut short", bytes({0x80})},
        {"count above the bytes left", bytes({0x05, 0x00, 0x00})},
        {"key cut short", bytes({0x01, 0x80})},
        {"integer cut short", bytes({0x01, 0x00, 0xff})},
        {"integer over 64 bits",
         bytes({0x01, 0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x02})},
        {"key over 64 bits", bytes({0x01, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f})},
        {"text longer than the body", bytes({0x01, 0x0c, 0x7f, 'a', 'b'})},
        {"length of 2^64-1", bytes({0x01, 0x0c, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01})},
        {"double cut short", bytes({0x01, 0x1b, 0x00, 0x00, 0x00})},
        {"fields out of order", bytes({0x02, 0x0c, 0x00, 0x00, 0x00})},
        {"unknown fields out of order", bytes({0x02, 0x60, 0x00, 0x58, 0x00})},
        {"known field after a later unknown one", bytes({0x02, 0x50, 0x00, 0x1b, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"field repeated", bytes({0x02, 0x00, 0x02, 0x00, 0x02})},
        {"boolean repeated as false then true", bytes({0x02, 0x11, 0x12})},
        {"boolean repeated as true", bytes({0x02, 0x12, 0x12})},
        {"unknown field repeated", bytes({0x02, 0x50, 0x00, 0x50, 0x00})},
        {"field number above 65535", bytes({0x01, 0x80, 0x97, 0x22, 0x00})},
        {"wire kind 7 on a known field", bytes({0x01, 0x07})},
        {"wire kind 7 on an unknown field", bytes({0x01, 0xa7, 0x01})},
        {"unknown field cut short", bytes({0x01, 0xa4, 0x01, 0x05, 'a'})},
        {"unknown double cut short", bytes({0x01, 0xa3, 0x01, 0x00})},
        {"text where an integer belongs", bytes({0x01, 0x04, 0x00})},
        {"integer where a text belongs", bytes({0x01, 0x08, 0x00})},
        {"integer where a boolean belongs", bytes({0x01, 0x10, 0x01})},
        {"integer where a double belongs", bytes({0x01, 0x18, 0x00})},
        {"text where a record belongs", bytes({0x01, 0x24, 0x00})},
        {"integer where a list belongs", bytes({0x01, 0x28, 0x00})},
        {"list where an integer belongs", bytes({0x01, 0x06, 0x02, 0x00, 0x00})},
        {"record where a list belongs", bytes({0x01, 0x2d, 0x01, 0x00})},
        {"list without its element kind", bytes({0x01, 0x2e, 0x00})},
        {"empty list cut before its count", bytes({0x01, 0x2e, 0x02, 0x00})},
        {"list count cut short", bytes({0x01, 0x2e, 0x02, 0x00, 0x80})},
        {"list count beyond its bytes", bytes({0x01, 0x2e, 0x03, 0x00, 0xff, 0x7f})},
        {"list count above its elements", bytes({0x01, 0x2e, 0x03, 0x00, 0x02, 0x02})},
        {"list with bytes left over", bytes({0x01, 0x2e, 0x04, 0x00, 0x01, 0x02, 0x00})},
        {"integers listed as texts", bytes({0x01, 0x2e, 0x02, 0x04, 0x00})},
        {"integers listed as booleans", bytes({0x01, 0x2e, 0x02, 0x01, 0x00})},
        {"booleans listed as integers", bytes({0x01, 0x3e, 0x02, 0x00, 0x00})},
        {"element kind 2", bytes({0x01, 0x3e, 0x02, 0x02, 0x00})},
        {"element kind 6", bytes({0x01, 0x2e, 0x02, 0x06, 0x00})},
        {"element kind 7", bytes({0x01, 0x4e, 0x02, 0x07, 0x00})},
        {"boolean element 2", bytes({0x01, 0x3e, 0x04, 0x01, 0x02, 0x01, 0x02})},
        {"boolean element 0x80", bytes({0x01, 0x3e, 0x03, 0x01, 0x01, 0x80})},
        {"doubles beyond their bytes", bytes({0x01, 0x46, 0x0a, 0x03, 0x02, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"text element cut short", bytes({0x01, 0x36, 0x03, 0x04, 0x01, 0x05})},
        {"record longer than the body", bytes({0x01, 0x25, 0x05, 0x00})},
        {"record with bytes left inside", bytes({0x01, 0x25, 0x02, 0x00, 0x00})},
        {"record count above its bytes", bytes({0x01, 0x25, 0x01, 0x01})},
        {"bad field inside a record", bytes({0x01, 0x25, 0x03, 0x01, 0x04, 0x00})},
        {"fields out of order inside a record", bytes({0x01, 0x25, 0x05, 0x02, 0x0c, 0x00, 0x00, 0x00})},
        {"field repeated inside a record", bytes({0x01, 0x25, 0x05, 0x02, 0x00, 0x00, 0x00, 0x00})},
        {"unknown field repeated inside a record", bytes({0x01, 0x25, 0x05, 0x02, 0x50, 0x00, 0x50, 0x00})},
        {"record element with bytes left inside", bytes({0x01, 0x4e, 0x05, 0x05, 0x01, 0x02, 0x00, 0x00})},
        {"bad field in a later record element",
         bytes({0x01, 0x4e, 0x08, 0x05, 0x02, 0x01, 0x00, 0x03, 0x01, 0x04, 0x00})},
        {"good fields, then a bad one", bytes({0x04, 0x00, 0x02, 0x0c, 0x01, 'a', 0x11, 0x1b})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Some bodies fail late. In the last row "n", "t" and "b" are read before the double turns
        // out to be missing, so the members already filled have to be emptied again.
        expectRefusedLikeDynamic(p, row.body);
    }
}

TEST(CodecBindingBadBody, EveryCutOfAGoodBodyIsRefused) {
    Probes p;
    Probe rich = richProbe();
    rich.lr.resize(3);  // keeps the loop short; every kind is still there
    const std::string good = p.dynamicBytes("probe", toRecord(rich));
    // Runs up to, but not including, the full length, as the whole body is good. The cut at 0 is
    // the empty body, which lacks even its field count.
    for (size_t n = 0; n < good.size(); ++n) {
        SCOPED_TRACE("cut at " + std::to_string(n));
        // A copy of exactly n bytes, so the sanitizer sees any read past it.
        expectRefusedLikeDynamic(p, good.substr(0, n));
    }
}

TEST(CodecBindingBadBody, GarbageAndFlippedBytesGetTheDynamicVerdict) {
    Probes p;
    Probe rich = richProbe();
    rich.lr.resize(4);
    const std::string good = p.dynamicBytes("probe", toRecord(rich));
    // A fixed seed, and std::mt19937 gives the same sequence on every platform, so the case number
    // in a failure trace is enough to reproduce the body.
    std::mt19937 rng(2024);
    size_t accepted = 0;
    for (int i = 0; i < 6000; ++i) {
        std::string body;
        // A third of the 6000 cases are short random bodies of 0 to 47 bytes; the rest start from
        // a good body and have a few bytes overwritten.
        if (i % 3 == 0) {
            body.resize(rng() % 48);
            // About two bytes in three are kept below 0x60. Read as a key such a byte names one of
            // the fields 0 to 11, so the garbage gets further into the decoder than evenly spread
            // bytes would.
            for (char& c : body) c = static_cast<char>(rng() % 3 ? rng() % 0x60 : rng());
        } else {
            body = good;
            // One to three bytes are replaced. A replacement may happen to equal the old byte or
            // hit the same place twice, so some bodies stay good.
            for (int flips = 1 + static_cast<int>(rng() % 3); flips > 0; --flips)
                body[rng() % body.size()] = static_cast<char>(rng());
        }
        SCOPED_TRACE("case " + std::to_string(i));
        // The dynamic decoder decides which branch a case takes. There is no expectation of its
        // own for a random body, just that the typed side agrees.
        const Decoded<Record> dynamic = decodeDynamic(*p.schema, p.type("probe"), body);
        if (!dynamic.ok) {
            expectRefusedLikeDynamic(p, body);
            continue;
        }
        ++accepted;
        // Both start from used structs, so a case that is accepted also tests that leftovers are
        // cleared.
        const Decoded<MaybeProbe> maybe = decodeTyped(p.maybeProbe, body, usedMaybe());
        const Decoded<Probe> plain = decodeTyped(p.probe, body, usedProbe());
        ASSERT_TRUE(maybe.ok && plain.ok) << maybe.error << plain.error;
        // Decoding may succeed with bytes left over, for instance when a flip lowers the field
        // count. All decoders must then stop at the same place.
        EXPECT_EQ(maybe.consumed, dynamic.consumed);
        EXPECT_EQ(plain.consumed, dynamic.consumed);
        // With every field bound optional, the struct holds exactly the record.
        EXPECT_EQ(typedBytes(p.maybeProbe, maybe.value), p.dynamicBytes("probe", dynamic.value));
        // The plain struct holds the same values with absent ones empty.
        const MaybeProbe& m = maybe.value;
        // Built from the optional struct, whose contents were just held against the dynamic
        // record, by putting the empty value wherever a field is absent.
        Probe expected;
        expected.n = m.n.value_or(0);
        expected.t = m.t.value_or("");
        expected.b = m.b.value_or(false);
        expected.d = m.d.value_or(0.0);
        // Without a record "r", `expected.r` stays Inner{}, which is how the plain member reads
        // it.
        if (m.r) expected.r = Inner{m.r->a.value_or(0), m.r->b.value_or("")};
        expected.ln = m.ln.value_or(std::vector<int64_t>{});
        expected.lt = m.lt.value_or(std::vector<std::string>{});
        expected.lb = m.lb.value_or(std::vector<bool>{});
        expected.ld = m.ld.value_or(std::vector<double>{});
        for (const MaybeInner& e : m.lr.value_or(std::vector<MaybeInner>{}))
            expected.lr.push_back(Inner{e.a.value_or(0), e.b.value_or("")});
        // Compared through their bytes and not with ==, because a flipped double can be a NaN,
        // which would make two equal structs compare unequal.
        EXPECT_EQ(typedBytes(p.probe, plain.value), typedBytes(p.probe, expected));
    }
    // Guards the test itself: if nearly every body were refused, the comparisons of accepted ones
    // above would hardly run and the test would say little.
    EXPECT_GT(accepted, 100u) << "the flips should leave some bodies good";
}

TEST(CodecBindingBadBody, NestingDeeperThan32IsRefusedOnDecode) {
    Probes p;
    struct Row {
        const char* name;
        int depth;
        // Selects which of the two self-referring fields carries the nesting. Each binding below
        // binds one of them at the top, so both the bound and the merely checked path meet the
        // limit.
        bool throughKids;  // else through "child"
        bool good;
    };
    const Row rows[] = {
        {"kids, 32 deep", 32, true, true},      {"kids, 33 deep", 33, true, false},
        {"child, 32 deep", 32, false, true},    {"child, 33 deep", 33, false, false},
        {"child, 200 deep", 200, false, false},
    };
    const int node = p.type("node");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string body = deepNodeBytes(row.depth, row.throughKids);
        const Decoded<Record> dynamic = decodeDynamic(*p.schema, node, body);
        ASSERT_EQ(dynamic.ok, row.good) << dynamic.error;
        Node used = tree(3);
        // For the rows through "child" this binding has no member to fill, so the depth must be
        // counted while skipping as well. Otherwise the 33-deep body would be accepted here and
        // refused by the dynamic decoder.
        const Decoded<Node> kids = decodeTyped(p.node, body, used);  // binds "kids", checks "child"
        const Decoded<Rooted> child = decodeTyped(p.rooted, body, Rooted{used, 5});  // the other way round
        EXPECT_EQ(kids.ok, row.good) << kids.error;
        EXPECT_EQ(child.ok, row.good) << child.error;
        if (row.good) continue;
        // The wording is looked up as a part, since the text may also say where in the record it
        // happened; the typed texts are then compared with the dynamic one in full.
        EXPECT_NE(dynamic.error.find("records nested deeper than 32"), std::string::npos) << dynamic.error;
        EXPECT_EQ(kids.error, dynamic.error);
        EXPECT_EQ(child.error, dynamic.error);
        EXPECT_EQ(kids.value, Node{});
        EXPECT_EQ(child.value, Rooted{});
        EXPECT_TRUE(kids.viewKept && child.viewKept);
    }
}

TEST(CodecBindingBadBody, NestingDeeperThan32IsRefusedOnEncode) {
    Probes p;
    std::string out = "prefix";
    std::string error;
    // chain(32) counts the outermost node, so it is the deepest value that may be written.
    EXPECT_TRUE(p.node.encode(chain(32), out, &error)) << error;
    // Reset because the successful call above appended its bytes after the prefix.
    out = "prefix";
    EXPECT_FALSE(p.node.encode(chain(33), out, &error));
    EXPECT_EQ(out, "prefix") << "a refused record leaves the output as it was";
    EXPECT_NE(error.find("records nested deeper than 32"), std::string::npos) << error;

    // The dynamic writer draws the line at the same depth.
    std::string dynamicOut, dynamicError;
    // A fresh output and error string, so the result cannot be mistaken for what the typed call
    // left behind.
    EXPECT_FALSE(
        RecordCodec::encode(*p.schema, p.type("node"), toRecord(chain(33)), dynamicOut, &dynamicError));
    EXPECT_NE(dynamicError.find("records nested deeper than 32"), std::string::npos) << dynamicError;

    // Through another struct: "child" holds a chain one short of the limit.
    EXPECT_TRUE(p.rooted.encode(Rooted{chain(31), 1}, out, &error)) << error;
    // The accepted call has appended its bytes; emptied so that the next check can tell whether
    // the refused one wrote anything.
    out.clear();
    // The Rooted itself is one level, so a chain of 32 below it makes 33.
    EXPECT_FALSE(p.rooted.encode(Rooted{chain(32), 1}, out, &error));
    EXPECT_TRUE(out.empty());
}

// ---------------------------------------------------------------- integers that do not fit

namespace {

// "wide" has one integer field for each way a member can hold an integer, and "cell" puts one
// inside a nested record. On the wire they all carry signed 64-bit integers; what varies in these
// tests is the type M of the C++ member.
const char* kWideSchema = R"(
type cell { v 0 : integer }
type wide { n 0 : integer  o 1 : integer  l 2 : list integer  ol 3 : list integer  r 4 : cell }
)";

template <class M>
struct NarrowCell {
    M v{};
    bool operator==(const NarrowCell&) const = default;
};

// One integer member of each shape: plain, optional, a list, an optional list, nested.
template <class M>
struct Narrow {
    // M{} is 0 for the integer types used here, so Narrow<M>{} is the empty struct a refused
    // decode must leave.
    M n{};
    std::optional<M> o;
    std::vector<M> l;
    std::optional<std::vector<M>> ol;
    NarrowCell<M> r;
    bool operator==(const Narrow&) const = default;
};

template <class M>
struct NarrowBindings {
    RecordBinding<NarrowCell<M>> cell;
    RecordBinding<Narrow<M>> wide;
    // Both bindings use the schema passed in, as the nested one has to belong to the same schema
    // as the outer one.
    explicit NarrowBindings(const std::shared_ptr<const Schema>& schema)
        : cell(schema, "cell"), wide(schema, "wide") {
        // The binding's type depends on M, so the compiler needs the word `template` to read what
        // follows as template arguments and not as a less-than sign.
        cell.template field<&NarrowCell<M>::v>("v");
        wide.template field<&Narrow<M>::n>("n")
            .template field<&Narrow<M>::o>("o")
            .template field<&Narrow<M>::l>("l")
            .template field<&Narrow<M>::ol>("ol")
            .template field<&Narrow<M>::r>("r", cell);
    }
};

// Four of these are fields of "wide"; "v" is the field of the "cell" inside "r". wideRecord and
// wideStruct must both know each name, because an unknown one would silently leave the value out.
// The names also appear in the expected error texts.
const char* const kPlaces[] = {"n", "o", "l", "ol", "v"};

// The record with `value` at `place` and zeros in the plain fields, and the struct that holds the same.
Record wideRecord(const std::string& place, int64_t value) {
    // "n", "l" and "r" are there from the start because plain members are written even when empty.
    // "o" and "ol" are optional in the struct, so they appear only when they are the place under
    // test.
    Record r{{"n", 0}, {"l", List{}}, {"r", Record{{"v", 0}}}};
    if (place == "n") r.set("n", value);
    if (place == "o") r.set("o", value);
    // The value goes second, behind a zero that fits, so a check of the first element alone would
    // not be enough.
    if (place == "l") r.set("l", List{0, value});
    if (place == "ol") r.set("ol", List{value});
    if (place == "v") r.set("r", Record{{"v", value}});
    return r;
}

// Has to mirror wideRecord exactly, including the zero before the value in "l", as the encoding of
// this struct is compared with the bytes of that record.
template <class M>
Narrow<M> wideStruct(const std::string& place, M value) {
    Narrow<M> s;
    if (place == "n") s.n = value;
    if (place == "o") s.o = value;
    if (place == "l") s.l = {0, value};
    if (place == "ol") s.ol = std::vector<M>{value};
    if (place == "v") s.r.v = value;
    return s;
}

// `fits` depends on the M of the call it is passed to: 256 fits an int32_t but not a uint8_t.
struct RangeRow {
    int64_t value;
    bool fits;
};

template <class M>
void expectRange(const std::vector<RangeRow>& rows) {
    auto schema = codec_test::parseOrFail(kWideSchema);
    NarrowBindings<M> b(schema);
    ASSERT_TRUE(b.wide.isValid());
    for (const RangeRow& row : rows) {
        for (const char* place : kPlaces) {
            SCOPED_TRACE(std::string(place) + " = " + std::to_string(row.value));
            std::string body, error;
            // The dynamic writer knows nothing about M and takes the full 64-bit range, so it can
            // produce bodies that no Narrow<M> could write.
            ASSERT_TRUE(RecordCodec::encode(*schema, schema->typeIndex("wide"), wideRecord(place, row.value),
                                            body, &error))
                << error;
            // A 1 at every place, which is neither the empty value nor left standing by a correct
            // decode, whether it succeeds or is refused.
            const Narrow<M> used{M{1}, M{1}, {M{1}}, std::vector<M>{M{1}}, {M{1}}};
            const Decoded<Narrow<M>> back = decodeTyped(b.wide, body, used);
            if (row.fits) {
                // The cast loses nothing here, as the row says that the value fits.
                const Narrow<M> expected = wideStruct<M>(place, static_cast<M>(row.value));
                ASSERT_TRUE(back.ok) << back.error;
                EXPECT_TRUE(back.value == expected);
                EXPECT_EQ(typedBytes(b.wide, expected), body);
                continue;
            }
            EXPECT_FALSE(back.ok);
            // The text names the outer type and the field that holds the integer. For the nested
            // place it reads "wide: field 'v' ..." without mentioning "r".
            EXPECT_NE(back.error.find("wide: field '" + std::string(place) +
                                      "' holds an integer its member cannot"),
                      std::string::npos)
                << back.error;
            // One integer that does not fit refuses the whole record, so the other members are
            // emptied too and not just the one at fault.
            EXPECT_TRUE(back.value == Narrow<M>{});
            EXPECT_TRUE(back.viewKept);
        }
    }
}

constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();
// Kept as int64_t so that the rows can go one past the edge: kInt32Max + 1 is 2147483648 here,
// while in int32_t arithmetic it would overflow.
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();

}  // namespace

TEST(CodecBindingRange, Int32MembersRefuseWhatDoesNotFit) {
    expectRange<int32_t>({{0, true},
                          {kInt32Max, true},
                          {kInt32Min, true},
                          {kInt32Max + 1, false},
                          {kInt32Min - 1, false},
                          {kInt64Max, false},
                          {kInt64Min, false}});
}

TEST(CodecBindingRange, Uint8MembersRefuseWhatDoesNotFit) {
    // 256 and -1 are the telling rows. Cut down to eight bits they would turn into 0 and 255, both
    // ordinary values, so a mere cast would go unnoticed without the range check.
    expectRange<uint8_t>({{0, true}, {255, true}, {256, false}, {-1, false}, {kInt64Min, false}});
}

TEST(CodecBindingRange, Uint64MembersRefuseNegativeIntegers) {
    // No row can be too large, since the wire carries signed integers up to 2^63 - 1. The danger
    // is at the other end: -1 converted to uint64_t would become 2^64 - 1.
    expectRange<uint64_t>({{0, true}, {kInt64Max, true}, {-1, false}, {kInt64Min, false}});
}

TEST(CodecBindingRange, Uint64MembersAboveTheSignedRangeAreRefusedOnEncode) {
    auto schema = codec_test::parseOrFail(kWideSchema);
    NarrowBindings<uint64_t> b(schema);
    // 2^63 is the first value past the signed range, and the second is the largest a uint64_t can
    // hold. Cast to int64_t they would be written as the lowest integer and as -1.
    const uint64_t above[] = {uint64_t{1} << 63, std::numeric_limits<uint64_t>::max()};
    for (uint64_t value : above) {
        for (const char* place : kPlaces) {
            SCOPED_TRACE(std::string(place) + " = " + std::to_string(value));
            std::string out = "prefix";
            std::string error;
            EXPECT_FALSE(b.wide.encode(wideStruct<uint64_t>(place, value), out, &error));
            // Holds for "v" and "l" as well, where the encoder may have dealt with good fields
            // before it met the bad one.
            EXPECT_EQ(out, "prefix");
            EXPECT_NE(
                error.find("wide: field '" + std::string(place) + "' holds a value above the integer range"),
                std::string::npos)
                << error;
        }
    }
}

// ---------------------------------------------------------------- decoding into a struct used before

TEST(CodecBindingReuse, MembersAbsentFromTheNewBodyAreEmptied) {
    Probes p;
    // Every field present, so the first two rows leave the most behind for the second decode to
    // clear.
    const Record rich = toRecord(richMaybe());
    struct Row {
        const char* name;
        Record first;
        Record second;
    };
    // Each row is a pair: the first record fills the struct, the second must replace it entirely.
    // In the shrinking row, element 0 goes from a = 1, b = "one" to just b = "new"; if the kept
    // element were not cleared, its old a = 1 would survive.
    const Row rows[] = {
        {"everything, then nothing", rich, Record{}},
        {"everything, then one field", rich, Record{{"lb", List{true}}}},
        {"nested record loses a field", Record{{"r", Record{{"a", 1}, {"b", "old"}}}},
         Record{{"r", Record{{"a", 2}}}}},
        {"nested record goes absent", Record{{"r", Record{{"a", 1}, {"b", "old"}}}}, Record{{"n", 3}}},
        {"list of records shrinks, kept element loses a field",
         Record{{"lr", List{Record{{"a", 1}, {"b", "one"}}, Record{{"a", 2}}, Record{{"b", "three"}}}}},
         Record{{"lr", List{Record{{"b", "new"}}}}}},
        {"list of records grows", Record{{"lr", List{Record{{"a", 1}, {"b", "one"}}}}},
         Record{{"lr", List{Record{}, Record{{"a", 5}}, Record{{"b", "x"}}, Record{{"a", 6}, {"b", "y"}}}}}},
        {"lists of scalars shrink and grow",
         Record{{"ln", List{1, 2, 3}},
                {"lt", List{"long text here", "b"}},
                {"lb", List{true}},
                {"ld", List{1.5}}},
         Record{
             {"ln", List{9}}, {"lt", List{"", "c", "d"}}, {"lb", List{false, true, true}}, {"ld", List{}}}},
        {"a list goes empty", Record{{"lr", List{Record{{"a", 1}}}}}, Record{{"lr", List{}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string first = p.dynamicBytes("probe", row.first);
        const std::string second = p.dynamicBytes("probe", row.second);
        // Twice over, so that the second round starts from room the first left.
        MaybeProbe maybe;
        Probe plain;
        // Each round decodes the first body and then the second into the same structs, so the
        // second round also covers growing back from the smaller shape.
        for (int round = 0; round < 2; ++round) {
            std::string_view in = first;
            ASSERT_TRUE(p.maybeProbe.decode(in, maybe));
            in = first;
            ASSERT_TRUE(p.probe.decode(in, plain));
            in = second;
            ASSERT_TRUE(p.maybeProbe.decode(in, maybe));
            // A decode into a fresh struct gives the expected value, so a used struct must end up
            // the same as a new one.
            EXPECT_EQ(maybe, decodeTyped(p.maybeProbe, second).value);
            // Also held against the record itself, in case both decodes went wrong in the same
            // way.
            EXPECT_EQ(toRecord(maybe), row.second);
            in = second;
            ASSERT_TRUE(p.probe.decode(in, plain));
            EXPECT_EQ(plain, decodeTyped(p.probe, second).value);
        }
    }
}

TEST(CodecBindingReuse, TreesReshapeInPlace) {
    Probes p;
    Node bigger = tree(5);
    // Takes the leaf away from one inner node, so that an optional left set by an earlier shape
    // would be seen below the root.
    bigger.kids[0].leaf.reset();
    // The order makes the tree shrink to nothing, grow wide, turn into a narrow deep chain, shrink
    // and grow again. Nodes thus change both their number of kids and their depth while `used`
    // keeps its room.
    const Node shapes[] = {tree(4), Node{}, bigger, chain(6), tree(2), tree(5)};
    Node used;
    for (size_t i = 0; i < std::size(shapes); ++i) {
        SCOPED_TRACE("shape " + std::to_string(i));
        const std::string body = p.dynamicBytes("node", toRecord(shapes[i]));
        std::string_view in = body;
        ASSERT_TRUE(p.node.decode(in, used));
        EXPECT_EQ(used, shapes[i]);
    }
}

// ---------------------------------------------------------------- bindings that cannot be made

namespace {

// Two members of the same type, either of which would fit field "a". What is wrong in the rows
// using it is therefore the double binding and nothing else.
struct Twice {
    int64_t x = 0;
    int64_t y = 0;
};

// The outcome of one faulty binding, made while the log is captured.
struct Made {
    // The defaults are the opposite of what the test expects, so a result that was never filled in
    // would fail instead of passing.
    bool valid = true;
    bool decoded = true;
    std::string decodeError;
    bool viewKept = false;
    bool encoded = true;
    std::string encodeError;
    bool outputKept = false;
    std::string log;
};

// Uses a binding that is expected to be faulty for both directions and collects what happened,
// leaving the judgement to the test.
template <class T>
Made tryBinding(const RecordBinding<T>& binding, const std::string& goodBody) {
    Made m;
    m.valid = binding.isValid();
    // The body is a good one for the type, so a refusal can be put down to the binding.
    std::string_view in = goodBody;
    T value{};
    m.decoded = binding.decode(in, value, &m.decodeError);
    m.viewKept = in.size() == goodBody.size();
    std::string out = "prefix";
    m.encoded = binding.encode(value, out, &m.encodeError);
    m.outputKept = out == "prefix";
    return m;
}

}  // namespace

TEST(CodecBindingMake, AMemberThatDoesNotFitItsFieldLeavesTheBindingRefusing) {
    Probes p;
    auto other = codec_test::parseOrFail(codec_test::kProbeSchema);  // the same text, another schema
    // Both bodies come from the dynamic codec, which needs no binding and so is not touched by the
    // faults made below.
    const std::string probeBody = p.dynamicBytes("probe", toRecord(richProbe()));
    const std::string innerBody = p.dynamicBytes("inner", Record{{"a", 1}});
    struct Row {
        const char* name;
        const char* logged;
        const char* refusedAs;  // the type named in decode and encode errors
        // A function and not a finished result, because the fault is logged while the binding is
        // being built. That has to happen inside the loop, when the log capture for the row is in
        // place.
        std::function<Made()> make;
    };
    // A binding without a usable type has no type name to report, so the first three rows are
    // refused as "record"; the others know their type and name it. The lambdas hold references to
    // the locals above and run before those go away.
    const Row rows[] = {
        {"no schema", "binding of 'probe' not made: no schema", "record",
         [&] { return tryBinding(RecordBinding<Probe>(nullptr, "probe"), probeBody); }},
        {"unknown type", "no record type 'nosuch'", "record",
         [&] { return tryBinding(RecordBinding<Probe>(p.schema, "nosuch"), probeBody); }},
        {"unknown message type", "no record type 'probe.response'", "record",
         [&] { return tryBinding(RecordBinding<Probe>(p.schema, "probe.response"), probeBody); }},
        {"unknown field", "binding of 'probe' is invalid: field 'nn' is not in the type", "probe",
         [&] {
             RecordBinding<Probe> b(p.schema, "probe");
             // The first field is good, so the row also shows that one bad field spoils a binding
             // that was in order until then.
             b.field<&Probe::n>("n").field<&Probe::t>("nn");
             return tryBinding(b, probeBody);
         }},
        {"text member on an integer field", "field 'n' is an integer, the member a text", "probe",
         [&] {
             RecordBinding<Probe> b(p.schema, "probe");
             b.field<&Probe::t>("n");
             return tryBinding(b, probeBody);
         }},
        {"boolean member on a double field", "field 'd' is a double, the member a boolean", "probe",
         [&] {
             RecordBinding<Probe> b(p.schema, "probe");
             b.field<&Probe::b>("d");
             return tryBinding(b, probeBody);
         }},
        {"list member on a single field", "field 'n' is an integer, the member a list of integers", "probe",
         [&] {
             RecordBinding<Probe> b(p.schema, "probe");
             b.field<&Probe::ln>("n");
             return tryBinding(b, probeBody);
         }},
        {"single member on a list field", "field 'ln' is a list of integers, the member an integer", "probe",
         [&] {
             RecordBinding<Probe> b(p.schema, "probe");
             b.field<&Probe::n>("ln");
             return tryBinding(b, probeBody);
         }},
        {"optional list on a list of another kind",
         "field 'lt' is a list of texts, the member a list of integers", "probe",
         [&] {
             RecordBinding<MaybeProbe> b(p.schema, "probe");
             b.field<&MaybeProbe::ln>("lt");
             return tryBinding(b, probeBody);
         }},
        {"struct member on an integer field", "field 'n' is an integer, the member a record", "probe",
         [&] {
             RecordBinding<Probe> b(p.schema, "probe");
             b.field<&Probe::r>("n", p.inner);
             return tryBinding(b, probeBody);
         }},
        {"nested binding of another type", "field 'r' holds 'inner', the nested binding another type",
         "probe",
         [&] {
             // This binding is valid in itself: "n" and "t" of "probe" suit the members of Inner.
             // It is refused as the nested one since it describes "probe" where the field holds
             // "inner".
             RecordBinding<Inner> overProbe(p.schema, "probe");
             overProbe.field<&Inner::a>("n").field<&Inner::b>("t");
             RecordBinding<Probe> b(p.schema, "probe");
             b.field<&Probe::r>("r", overProbe);
             return tryBinding(b, probeBody);
         }},
        {"nested binding of another schema", "field 'lr' holds 'inner', the nested binding another type",
         "probe",
         [&] {
             // Same type name and same text, but parsed into a different schema object. The name
             // alone does not make it a match.
             RecordBinding<Inner> elsewhere(other, "inner");
             elsewhere.field<&Inner::a>("a");
             RecordBinding<Probe> b(p.schema, "probe");
             b.field<&Probe::lr>("lr", elsewhere);
             return tryBinding(b, probeBody);
         }},
        {"nested binding that was never made", "field 'r' holds 'inner', the nested binding another type",
         "probe",
         [&] {
             // This one logs a fault of its own before the outer binding logs the expected one,
             // which is why the log is searched and not compared whole.
             RecordBinding<Inner> missing(p.schema, "nosuch");
             RecordBinding<Probe> b(p.schema, "probe");
             b.field<&Probe::r>("r", missing);
             return tryBinding(b, probeBody);
         }},
        {"one member bound twice", "field 'a' is bound twice", "inner",
         [&] {
             RecordBinding<Twice> b(p.schema, "inner");
             b.field<&Twice::x>("a").field<&Twice::x>("a");
             return tryBinding(b, innerBody);
         }},
        {"two members on one field", "field 'a' is bound twice", "inner",
         [&] {
             RecordBinding<Twice> b(p.schema, "inner");
             b.field<&Twice::x>("a").field<&Twice::y>("a");
             return tryBinding(b, innerBody);
         }},
        {"good fields after a fault", "field 'q' is not in the type", "inner",
         [&] {
             RecordBinding<Inner> b(p.schema, "inner");
             // Later good calls do not bring a binding back: once a fault is recorded it stays
             // invalid, though every member ends up bound to a proper field.
             b.field<&Inner::a>("q").field<&Inner::a>("a").field<&Inner::b>("b");
             return tryBinding(b, innerBody);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Has to exist before `make` runs, or the messages would be gone before the check.
        engine::LogCapture log;
        const Made m = row.make();
        EXPECT_TRUE(log.contains(row.logged)) << log.text();
        EXPECT_FALSE(m.valid);
        // The same sentence is expected from decode and encode. The details of the fault go to the
        // log once, when the binding is made.
        const std::string refused = std::string("the binding of '") + row.refusedAs + "' is invalid";
        EXPECT_FALSE(m.decoded);
        EXPECT_EQ(m.decodeError, refused);
        EXPECT_TRUE(m.viewKept);
        EXPECT_FALSE(m.encoded);
        EXPECT_EQ(m.encodeError, refused);
        EXPECT_TRUE(m.outputKept);
    }
}

TEST(CodecBindingMake, AGoodBindingLogsNothing) {
    // Placed ahead of Probes, whose constructor makes all the bindings, so anything they log is
    // caught.
    engine::LogCapture log;
    Probes p;
    for (bool valid : {p.inner.isValid(), p.probe.isValid(), p.maybeInner.isValid(), p.maybeProbe.isValid(),
                       p.partial.isValid(), p.node.isValid(), p.rooted.isValid()})
        EXPECT_TRUE(valid);
    EXPECT_EQ(log.text(), "");
    // Copies share one state: a field bound through a copy is bound in both.
    RecordBinding<Inner> first(p.schema, "inner");
    RecordBinding<Inner> copy = first;
    copy.field<&Inner::a>("a");
    Inner out;
    std::string body = p.dynamicBytes("inner", Record{{"a", 4}, {"b", "dropped"}});
    std::string_view in = body;
    // Decodes through `first`, although the field was bound through `copy`. "b" is bound in
    // neither and is dropped.
    ASSERT_TRUE(first.decode(in, out));
    EXPECT_EQ(out, (Inner{4, ""}));
}

// A binding that nests an invalid one cannot read or write that record's
// members, so it refuses as the nested binding does, whichever was bound
// first and whether or not the record is there.
TEST(CodecBindingMake, AnInvalidNestedBindingLeavesTheOuterRefusing) {
    Probes p;
    const Probe rich = richProbe();
    // One body with the nested record and one without. The second would need nothing from the
    // nested binding, which makes it the stricter check.
    const std::string withRecord = p.dynamicBytes("probe", toRecord(rich));
    const std::string withoutRecord = p.dynamicBytes("probe", Record{{"n", 1}});
    for (bool faultFirst : {true, false}) {
        SCOPED_TRACE(faultFirst ? "invalid before it is nested" : "made invalid after it is nested");
        engine::LogCapture log;
        // Local bindings and not those of `p`, because they are about to be made invalid.
        RecordBinding<Inner> inner(p.schema, "inner");
        RecordBinding<MaybeInner> maybeInner(p.schema, "inner");
        inner.field<&Inner::a>("a");
        maybeInner.field<&MaybeInner::a>("a");
        // Binds a second member to "a", which the lines above have already bound. Called either
        // before or after the nesting, it gives the two orders under test.
        auto spoil = [&] {
            inner.field<&Inner::b>("a");
            maybeInner.field<&MaybeInner::b>("a");
        };
        if (faultFirst) spoil();
        RecordBinding<Probe> probe(p.schema, "probe");
        probe.field<&Probe::n>("n").field<&Probe::r>("r", inner);
        RecordBinding<MaybeProbe> maybe(p.schema, "probe");
        maybe.field<&MaybeProbe::n>("n").field<&MaybeProbe::r>("r", maybeInner);
        // At this point the outer bindings have already accepted the nested ones as good. They can
        // notice the fault only if validity is asked of the nested binding later, not remembered
        // from the moment of nesting.
        if (!faultFirst) spoil();
        ASSERT_FALSE(inner.isValid());
        ASSERT_TRUE(log.contains("field 'a' is bound twice")) << log.text();
        EXPECT_FALSE(probe.isValid());
        EXPECT_FALSE(maybe.isValid());

        std::string_view in = withRecord;
        Probe out;
        std::string error;
        EXPECT_FALSE(probe.decode(in, out, &error)) << "decoded with r.b dropped: '" << out.r.b << "'";
        // Hides the helper function `bytes` for the rest of the loop body.
        std::string bytes;
        EXPECT_FALSE(probe.encode(rich, bytes, &error)) << "wrote r without b";

        in = withoutRecord;
        EXPECT_FALSE(probe.decode(in, out, &error)) << "a body without r decodes";
        MaybeProbe noRecord;
        // The optional record is absent, so there would be nothing of "r" to write, and the encode
        // must be refused all the same.
        noRecord.n = 1;
        bytes.clear();
        EXPECT_FALSE(maybe.encode(noRecord, bytes, &error)) << "a value without r encodes";
    }
}

namespace {

// Two record types that hold each other.
const char* kPingPongSchema =
    "type ping { x 0 : integer  pongs 1 : list pong }  type pong { y 0 : integer  pings 1 : list ping }";

// Declared first because the two structs refer to each other. A vector of the still incomplete
// Pong is allowed as a member as long as Pong is defined before the vector is used.
struct Pong;
struct Ping {
    int64_t x = 0;
    std::vector<Pong> pongs;
};
struct Pong {
    int64_t y = 0;
    std::vector<Ping> pings;
};

}  // namespace

TEST(CodecBindingMake, BindingsThatNestEachOtherAreFreed) {
    auto schema = codec_test::parseOrFail(kPingPongSchema);
    {
        // The inner scope ends the lives of both bindings before the schema's use count is read.
        // Each holds a shared pointer to the schema, so a pair that kept itself alive would show
        // as a count above 1.
        RecordBinding<Ping> ping(schema, "ping");
        RecordBinding<Pong> pong(schema, "pong");
        // `ping` has no fields yet when it is nested here; they are bound on the next line and
        // still take effect, since a nested binding's state is shared and not copied. This is what
        // makes a cycle possible at all.
        pong.field<&Pong::y>("y").field<&Pong::pings>("pings", ping);
        ping.field<&Ping::x>("x").field<&Ping::pongs>("pongs", pong);
        ASSERT_TRUE(ping.isValid() && pong.isValid());
        // Goes around the cycle once: a ping with a pong that holds another ping. The record below
        // has to list the empty "pongs" of the innermost one, because plain lists are written even
        // when empty.
        const Ping value{1, {Pong{2, {Ping{3, {}}}}}};
        std::string dynamic, error;
        ASSERT_TRUE(RecordCodec::encode(
            *schema, schema->typeIndex("ping"),
            Record{{"x", 1},
                   {"pongs", List{Record{{"y", 2}, {"pings", List{Record{{"x", 3}, {"pongs", List{}}}}}}}}},
            dynamic, &error))
            << error;
        EXPECT_EQ(typedBytes(ping, value), dynamic);
    }
    // Each binding keeps the schema; both are gone once they leave scope.
    EXPECT_EQ(schema.use_count(), 1) << "the two bindings keep each other alive and are never freed";
}

// Bindings made and dropped while a binding they nest lives on are freed:
// making them again and again does not grow what is kept.
TEST(CodecBindingMake, ShortLivedBindingsAroundALongLivedOneAreFreed) {
    Probes p;                                // its bindings nest p.inner and live to the end
    const long kept = p.schema.use_count();  // one for each type a binding keeps
    // Repeated so that a leak adds up: each binding that stayed behind would hold one more
    // reference to the schema, and the count after the loop would be higher by up to 100.
    for (int i = 0; i < 100; ++i) {
        RecordBinding<Partial> partial(p.schema, "probe");
        partial.field<&Partial::t>("t").field<&Partial::lr>("lr", p.inner);
        ASSERT_TRUE(partial.isValid());
    }
    EXPECT_EQ(p.schema.use_count(), kept) << "each dropped binding is still held by the one it nested";
}

// ---------------------------------------------------------------- inline message types

namespace {

// The request and the response are record types without a line of their own; they are found as
// "measure.request" and "measure.response".
const char* kMeasureSchema = R"(
type package { type 0 : integer  session 1 : integer }
message measure 7 {
    request  { route 0 : list integer  name 1 : text }
    response { ok 0 : boolean  length 1 : double  names 2 : list text }
}
)";

struct Route {
    // Narrower than the wire's 64-bit integers, so each element is range-checked when it is read.
    std::vector<int32_t> route;
    std::optional<std::string> name;
    bool operator==(const Route&) const = default;
};

struct Measured {
    bool ok = false;
    std::optional<double> length;
    std::vector<std::string> names;
    bool operator==(const Measured&) const = default;
};

}  // namespace

TEST(CodecBindingInline, AMessagesInlineTypesCanBeBound) {
    auto schema = codec_test::parseOrFail(kMeasureSchema);
    const engine::SchemaMessage* measure = schema->findMessage("measure");
    ASSERT_TRUE(measure);
    RecordBinding<Route> request(schema, "measure.request");
    request.field<&Route::route>("route").field<&Route::name>("name");
    RecordBinding<Measured> response(schema, "measure.response");
    response.field<&Measured::ok>("ok").field<&Measured::length>("length").field<&Measured::names>("names");
    ASSERT_TRUE(request.isValid() && response.isValid());
    // A binding found by name must be for the very type the message uses, as the host accepts an
    // answer's binding by that type.
    EXPECT_EQ(request.typeIndex(), measure->requestType);
    EXPECT_EQ(response.typeIndex(), measure->responseType);

    const Route route{{4, -8, 15}, "北"};
    std::string dynamic, error;
    ASSERT_TRUE(RecordCodec::encode(*schema, measure->requestType,
                                    Record{{"route", List{4, -8, 15}}, {"name", "北"}}, dynamic, &error));
    EXPECT_EQ(typedBytes(request, route), dynamic);
    EXPECT_EQ(decodeTyped(request, dynamic).value, route);

    // The host reads an answer into the response struct.
    engine::MessageHost host(schema, "package");
    engine::RequestEncoder requests = host.attach(schema);
    // Opens session 21. The host reads an answer only for a session with an open request, so
    // without this line the decode at the end would be refused.
    ASSERT_TRUE(requests.encode("measure", Record{{"route", List{1}}}, 21));
    const Measured answer{true, 12.5, {"a", "b"}};
    auto body = host.answerFor("measure", 21).encode(response, answer);
    ASSERT_TRUE(body);
    Measured out;
    // On success the result is the session number the answer belonged to, so one call tells both
    // that it worked and which request it answers.
    EXPECT_EQ(host.decodeAnswer(*body, response, out, &error), 21) << error;
    EXPECT_EQ(out, answer);
}

// ---------------------------------------------------------------- answers through a host

namespace {

const int64_t kSession = 5;

// A host with session 5 open for "probe", and the bindings over its schema.
struct AnswerLoop {
    // Must be declared before `p`, which takes the schema out of it. Sharing that one object
    // matters: the host refuses bindings made over another copy of the schema.
    codec_test::ProbeLoop loop;
    Probes p{loop.schema};

    // Sends a request so that an answer to session 5 has something to belong to. A test that needs
    // the session closed has to close it by decoding an answer.
    AnswerLoop() { EXPECT_TRUE(loop.requests.encode("probe", Record{}, kSession)); }

    // Writes an answer in the record form. The session may be one that is not open, as the encoder
    // does not ask; the rows below use 6 for that.
    std::string answer(const Record& fields, int64_t session = kSession) const {
        auto body = loop.host.answerFor("probe", session).encode(fields);
        EXPECT_TRUE(body);
        // If encoding failed the check above has recorded it, and the empty body keeps the caller
        // from reading a missing value.
        return body.value_or("");
    }
};

}  // namespace

TEST(CodecBindingHost, AGoodAnswerDecodesAndClosesItsSession) {
    AnswerLoop a;
    const MaybeProbe sent = richMaybe();
    const std::string body = a.answer(toRecord(sent));
    MaybeProbe out = usedMaybe();
    // Starts with "n" absent while the answer has it, so the decode must both fill an empty member
    // and replace those already set.
    out.n.reset();
    std::string error;
    EXPECT_EQ(a.loop.host.decodeAnswer(body, a.p.maybeProbe, out, &error), kSession) << error;
    EXPECT_EQ(out, sent);
    EXPECT_FALSE(a.loop.host.isSessionOpen(kSession));

    // The answer is not delivered twice.
    EXPECT_FALSE(a.loop.host.decodeAnswer(body, a.p.maybeProbe, out, &error));
    EXPECT_NE(error.find("session 5, which has no open request"), std::string::npos) << error;
    // A refusal by the host empties the struct just as a refusal by the binding does, so a caller
    // cannot take the previous answer for a new one.
    EXPECT_EQ(out, MaybeProbe{});
}

TEST(CodecBindingHost, RefusedAnswersLeaveTheSessionAsDispatchLeavesIt) {
    // Two separate loops, each with its own open session 5. Dispatching a body in one host cannot
    // disturb the state compared in the other.
    AnswerLoop typed;
    AnswerLoop dynamic;  // the same bodies through dispatch()
    const std::string good = typed.answer(toRecord(richMaybe()));
    std::string badField = typed.answer(Record{{"n", 1}});
    // The body ends with the record's single field, a key byte and one byte for the value 1, so
    // the key is the last byte but one. 0x00 is field 0 as an integer, 0x04 the same field as
    // text.
    badField[badField.size() - 2] = 0x04;  // the key of "n" now says text
    struct Row {
        const char* name;
        std::string body;
        const char* reason;
    };
    // The rows go from the outside in: wrong kind of message, wrong or missing session, bad
    // header, then faults inside the message. In the bad header, 0x0c = 1 * 8 + 4 gives field 1,
    // the session, as an empty text.
    const Row rows[] = {
        {"a request", *typed.loop.requests.encode("probe", toRecord(richMaybe()), kSession),
         "not an answer: a request with tag 1"},
        {"an answer to a session not open", typed.answer(Record{{"n", 1}}, 6),
         "an answer to session 6, which has no open request"},
        {"an answer without a session", bytes({0x00, 0x00}), "an answer without a session number"},
        {"a bad header", bytes({0x01, 0x0c, 0x00, 0x00}), "bad header: header.session: expected an integer"},
        {"trailing bytes", good + bytes({0x00}), "bad answer to 'probe' (session 5): 1 bytes after the end"},
        {"the message cut short", good.substr(0, good.size() - 1),
         "bad answer to 'probe' (session 5): probe"},
        {"a field of the wrong kind", badField,
         "bad answer to 'probe' (session 5): probe.n: expected an integer, found text"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MaybeProbe out = usedMaybe();
        std::string error;
        EXPECT_FALSE(typed.loop.host.decodeAnswer(row.body, typed.p.maybeProbe, out, &error));
        EXPECT_NE(error.find(row.reason), std::string::npos) << error;
        EXPECT_EQ(out, MaybeProbe{});
        const Dispatched d = dynamic.loop.host.dispatch(row.body);
        // The texts are compared just for bodies that dispatch() also calls invalid; a body it
        // sorts some other way has no refusal text to compare with.
        if (d.kind == Dispatched::Kind::Invalid) {
            EXPECT_EQ(error, d.error);
        }
        EXPECT_EQ(typed.loop.host.isSessionOpen(kSession), dynamic.loop.host.isSessionOpen(kSession));
        // Stated on its own as well, since the line before would also hold if both hosts had
        // wrongly closed the session.
        EXPECT_TRUE(typed.loop.host.isSessionOpen(kSession));
    }
    // Nothing above closed the session: the good answer still arrives.
    MaybeProbe out;
    std::string error;
    EXPECT_EQ(typed.loop.host.decodeAnswer(good, typed.p.maybeProbe, out, &error), kSession) << error;
    EXPECT_EQ(out, richMaybe());
}

TEST(CodecBindingHost, ABindingOfAnotherTypeIsRefusedAndTheSessionStaysOpen) {
    AnswerLoop a;
    Probes elsewhere;  // the same schema text, parsed again
    const std::string body = a.answer(toRecord(richMaybe()));
    std::string error;
    Inner inner{1, "x"};
    // The answer itself is good and Inner's binding is valid; they just do not belong together, so
    // the refusal must come from comparing types and not from reading the fields.
    EXPECT_FALSE(a.loop.host.decodeAnswer(body, a.p.inner, inner, &error));
    EXPECT_NE(error.find("bad answer to 'probe' (session 5): the binding is not of its response type"),
              std::string::npos)
        << error;
    // The struct is emptied even though no field of the body was decoded into it.
    EXPECT_EQ(inner, Inner{});
    MaybeProbe out = usedMaybe();
    EXPECT_FALSE(a.loop.host.decodeAnswer(body, elsewhere.maybeProbe, out, &error));
    EXPECT_NE(error.find("the binding is not of its response type"), std::string::npos) << error;
    EXPECT_EQ(out, MaybeProbe{});
    EXPECT_TRUE(a.loop.host.isSessionOpen(kSession));
    // The same bytes go through with the right binding, so neither wrong attempt used up the
    // answer.
    EXPECT_EQ(a.loop.host.decodeAnswer(body, a.p.maybeProbe, out, &error), kSession) << error;
}

TEST(CodecBindingHost, AnswerEncoderWritesWhatTheRecordFormWrites) {
    AnswerLoop a;
    // No request was made with session 77. An encoder for an answer works without one; it is the
    // reading side that checks the session.
    const engine::AnswerEncoder answer = a.loop.host.answerFor("probe", 77);
    for (const MaybeProbe& value : {MaybeProbe{}, richMaybe()}) {
        auto typed = answer.encode(a.p.maybeProbe, value);
        ASSERT_TRUE(typed);
        // Compares complete messages, header included, and not just the record inside.
        EXPECT_EQ(*typed, answer.encode(toRecord(value)));
    }
    const Probe rich = richProbe();
    EXPECT_EQ(answer.encode(a.p.probe, rich), answer.encode(toRecord(rich)));

    Probes elsewhere;
    // Binds "n" to an unsigned member, which can hold a value the wire's signed integer cannot.
    // That gives a binding that is valid but refuses certain values.
    struct Big {
        uint64_t n = 0;
    };
    RecordBinding<Big> big(a.p.schema, "probe");
    big.field<&Big::n>("n");
    struct Row {
        const char* name;
        std::function<std::optional<std::string>()> encode;
        const char* logged;
    };
    // The first three are refused whatever the value is, as the binding or the message is wrong.
    // The last passes those checks and fails on the value: 2^63 is one above the largest signed
    // 64-bit integer.
    const Row rows[] = {
        {"a binding of another type", [&] { return answer.encode(a.p.inner, Inner{}); },
         "answer to 'probe' refused: the binding is not of its response type"},
        {"a binding of another schema", [&] { return answer.encode(elsewhere.probe, rich); },
         "answer to 'probe' refused: the binding is not of its response type"},
        {"a message never answered",
         [&] { return a.loop.host.answerFor("deep", 77).encode(a.p.node, Node{}); },
         "answer to 'deep' refused: the message has no response type"},
        {"a value the binding refuses", [&] { return answer.encode(big, Big{uint64_t{1} << 63}); },
         "answer to 'probe' (session 77) refused: probe: field 'n' holds a value above the integer range"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::LogCapture log;
        // The answer encoder has no error argument: the caller gets an empty optional, and the
        // reason is found in the log.
        EXPECT_FALSE(row.encode());
        EXPECT_TRUE(log.contains(row.logged)) << log.text();
    }
}
