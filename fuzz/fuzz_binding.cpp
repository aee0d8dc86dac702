// Differential fuzz target: typed record bindings against the dynamic codec.
//
// The input is one record body of type "all" below, which has a field of
// every kind bound plain and optional, lists of every kind, a nested and a
// recursive type, fields that are left unbound, and one integer held in an
// int32_t member. It is decoded by RecordCodec::decode and by two bindings:
// "wide" holds that integer in an int64_t and must agree with the dynamic
// decoder on everything; "narrow" may refuse only that integer when it does
// not fit. Each binding decodes into a fresh struct and into one used before.
//
// The target aborts when
//   - a binding and the dynamic decoder disagree on success, on the bytes
//     taken, or on the error text;
//   - a failed typed decode leaves a bound member non-empty or moves the view;
//   - the typed struct re-encoded differs from the dynamic encoding of the same
//     content (plain members filled with their empty value when absent,
//     unbound fields dropped), or does not decode back to itself.

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/codec/RecordBinding.h"
#include "engine/codec/RecordCodec.h"

using engine::List;
using engine::Record;
using engine::RecordBinding;
using engine::RecordCodec;
using engine::Schema;
using engine::Value;

namespace {

const char* kSchema = R"(
type inner { a 0 : integer  b 1 : text  c 2 : boolean  d 3 : double }
type node { leaf 0 : integer  kids 1 : list node  name 2 : text  up 3 : node }
type all {
    n 0 : integer  t 1 : text  b 2 : boolean  d 3 : double  r 4 : inner
    ln 5 : list integer  lt 6 : list text  lb 7 : list boolean  ld 8 : list double  lr 9 : list inner
    on 10 : integer  ot 11 : text  ob 12 : boolean  od 13 : double  oi 14 : inner
    oln 15 : list integer  olt 16 : list text  olb 17 : list boolean  old 18 : list double  olr 19 : list inner
    tree 20 : node
    small 21 : integer
    dropped 23 : inner
    droppedNodes 25 : list node
}
)";

struct Inner {
    int64_t a = 0;
    std::string b;
    bool c = false;
    double d = 0.0;
};

struct MaybeInner {
    std::optional<int64_t> a;
    std::optional<std::string> b;
    std::optional<bool> c;
    std::optional<double> d;
};

// "up" is not bound: it is checked and dropped.
struct Node {
    std::optional<int64_t> leaf;
    std::vector<Node> kids;
    std::string name;
};

template <class Small>
struct All {
    int64_t n = 0;
    std::string t;
    bool b = false;
    double d = 0.0;
    Inner r;
    std::vector<int64_t> ln;
    std::vector<std::string> lt;
    std::vector<bool> lb;
    std::vector<double> ld;
    std::vector<Inner> lr;
    std::optional<int64_t> on;
    std::optional<std::string> ot;
    std::optional<bool> ob;
    std::optional<double> od;
    std::optional<MaybeInner> oi;
    std::optional<std::vector<int64_t>> oln;
    std::optional<std::vector<std::string>> olt;
    std::optional<std::vector<bool>> olb;
    std::optional<std::vector<double>> old;
    std::optional<std::vector<MaybeInner>> olr;
    Node tree;
    Small small = 0;
};

template <class Small>
struct Bindings {
    explicit Bindings(const std::shared_ptr<const Schema>& schema)
        : inner(schema, "inner"), maybeInner(schema, "inner"), node(schema, "node"), all(schema, "all") {
        using A = All<Small>;
        inner.template field<&Inner::a>("a")
            .template field<&Inner::b>("b")
            .template field<&Inner::c>("c")
            .template field<&Inner::d>("d");
        maybeInner.template field<&MaybeInner::a>("a")
            .template field<&MaybeInner::b>("b")
            .template field<&MaybeInner::c>("c")
            .template field<&MaybeInner::d>("d");
        node.template field<&Node::leaf>("leaf")
            .template field<&Node::kids>("kids", node)
            .template field<&Node::name>("name");
        all.template field<&A::n>("n")
            .template field<&A::t>("t")
            .template field<&A::b>("b")
            .template field<&A::d>("d")
            .template field<&A::r>("r", inner)
            .template field<&A::ln>("ln")
            .template field<&A::lt>("lt")
            .template field<&A::lb>("lb")
            .template field<&A::ld>("ld")
            .template field<&A::lr>("lr", inner)
            .template field<&A::on>("on")
            .template field<&A::ot>("ot")
            .template field<&A::ob>("ob")
            .template field<&A::od>("od")
            .template field<&A::oi>("oi", maybeInner)
            .template field<&A::oln>("oln")
            .template field<&A::olt>("olt")
            .template field<&A::olb>("olb")
            .template field<&A::old>("old")
            .template field<&A::olr>("olr", maybeInner)
            .template field<&A::tree>("tree", node)
            .template field<&A::small>("small");
        if (!all.isValid()) std::abort();
    }
    RecordBinding<Inner> inner;
    RecordBinding<MaybeInner> maybeInner;
    RecordBinding<Node> node;
    RecordBinding<All<Small>> all;
};

struct Target {
    std::shared_ptr<const Schema> schema = Schema::parse(kSchema);
    int type = schema ? schema->typeIndex("all") : -1;
    Bindings<int64_t> wide{schema};
    Bindings<int32_t> narrow{schema};
};

Target& target() {
    static Target t;
    return t;
}

// A struct used before: every member holds something, lists hold more than
// most inputs do.
template <class Small>
All<Small> used() {
    All<Small> s;
    s.n = 1;
    s.t = "used text";
    s.b = true;
    s.d = 1.5;
    s.r = Inner{2, "r", true, 2.5};
    s.ln = {1, 2, 3};
    s.lt = {"a", "b", "c"};
    s.lb = {true, true, true};
    s.ld = {1.0, 2.0, 3.0};
    s.lr = {Inner{3, "x", true, 1.0}, Inner{4, "y", true, 2.0}, Inner{5, "z", true, 3.0}};
    s.on = 6;
    s.ot = "o";
    s.ob = false;
    s.od = 0.0;
    s.oi = MaybeInner{7, "i", true, 1.0};
    s.oln = std::vector<int64_t>{8};
    s.olt = std::vector<std::string>{"t"};
    s.olb = std::vector<bool>{false};
    s.old = std::vector<double>{4.0};
    s.olr = std::vector<MaybeInner>{MaybeInner{9, "j", false, 2.0}, MaybeInner{}};
    s.tree.leaf = 10;
    s.tree.name = "root";
    s.tree.kids.resize(2);
    s.tree.kids[0].leaf = 11;
    s.tree.kids[1].kids.resize(3);
    s.small = 12;
    return s;
}

// ---------------------------------------------------------------- what the struct should hold, as a Record

// Fields whose members are plain read absent as their empty value; unbound ones are dropped.
void plain(Record& out, const Record& in, const char* name, Value empty) {
    const Value* v = in.find(name);
    out.set(name, v ? *v : std::move(empty));
}

void maybe(Record& out, const Record& in, const char* name) {
    if (const Value* v = in.find(name)) out.set(name, *v);
}

Record expectedInner(const Record& in) {
    Record out;
    plain(out, in, "a", Value(int64_t{0}));
    plain(out, in, "b", Value(""));
    plain(out, in, "c", Value(false));
    plain(out, in, "d", Value(0.0));
    return out;
}

Record expectedNode(const Record& in) {
    Record out;
    maybe(out, in, "leaf");
    List kids;
    for (const Value& k : in.getList("kids")) kids.push_back(Value(expectedNode(k.asRecord())));
    out.set("kids", Value(std::move(kids)));
    plain(out, in, "name", Value(""));
    return out;
}

Record expectedAll(const Record& in) {
    Record out;
    plain(out, in, "n", Value(int64_t{0}));
    plain(out, in, "t", Value(""));
    plain(out, in, "b", Value(false));
    plain(out, in, "d", Value(0.0));
    out.set("r", Value(expectedInner(in.getRecord("r"))));
    for (const char* name : {"ln", "lt", "lb", "ld"}) plain(out, in, name, Value(List{}));
    List lr;
    for (const Value& e : in.getList("lr")) lr.push_back(Value(expectedInner(e.asRecord())));
    out.set("lr", Value(std::move(lr)));
    // Every field of "inner" is bound optional, so optional records stay as read.
    for (const char* name : {"on", "ot", "ob", "od", "oi", "oln", "olt", "olb", "old", "olr"})
        maybe(out, in, name);
    out.set("tree", Value(expectedNode(in.getRecord("tree"))));
    plain(out, in, "small", Value(int64_t{0}));
    return out;
}

// ---------------------------------------------------------------- checks

template <class Small>
std::string encodeTyped(const RecordBinding<All<Small>>& binding, const All<Small>& value) {
    std::string out;
    if (!binding.encode(value, out)) std::abort();
    return out;
}

bool sameView(std::string_view a, std::string_view b) {
    return a.data() == b.data() && a.size() == b.size();
}

struct Dynamic {
    bool ok = false;
    size_t left = 0;  // bytes after the record
    Record fields;
    std::string error;
};

// Decodes `input` with one binding, into a fresh struct and into a used one.
// Gives the typed encoding of what was read, or nullopt and the error text.
template <class Small>
std::optional<std::string> decodeBoth(const RecordBinding<All<Small>>& binding, std::string_view input,
                                      const Dynamic& dynamic, std::string& error) {
    All<Small> fresh;
    std::string_view freshIn = input;
    const bool freshOk = binding.decode(freshIn, fresh, &error);
    All<Small> reused = used<Small>();
    std::string_view reusedIn = input;
    const bool reusedOk = binding.decode(reusedIn, reused);  // no error text asked for
    if (freshOk != reusedOk) std::abort();
    if (!freshOk) {
        if (error.empty() || !sameView(freshIn, input) || !sameView(reusedIn, input)) std::abort();
        const std::string empty = encodeTyped(binding, All<Small>{});
        if (encodeTyped(binding, fresh) != empty || encodeTyped(binding, reused) != empty) std::abort();
        return std::nullopt;
    }
    if (!dynamic.ok || freshIn.size() != dynamic.left || reusedIn.size() != dynamic.left) std::abort();
    std::string bytes = encodeTyped(binding, fresh);
    if (encodeTyped(binding, reused) != bytes) std::abort();
    // What the typed encoder wrote reads back to the same struct.
    All<Small> again = used<Small>();
    std::string_view back = bytes;
    if (!binding.decode(back, again) || !back.empty() || encodeTyped(binding, again) != bytes) std::abort();
    return bytes;
}

bool fitsInt32(const Record& fields) {
    const Value* small = fields.find("small");
    return !small || std::in_range<int32_t>(small->asInteger());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](std::string_view) {});
    if (target().type < 0) std::abort();
    engine::detail::releaseRecycledStorage();  // makes the thread's cache before the first input
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Target& t = target();
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    Dynamic dynamic;
    {
        std::string_view in = input;
        dynamic.ok = RecordCodec::decode(*t.schema, t.type, in, dynamic.fields, &dynamic.error);
        dynamic.left = in.size();
    }

    std::string wideError;
    const std::optional<std::string> wide = decodeBoth(t.wide.all, input, dynamic, wideError);
    if (wide.has_value() != dynamic.ok) std::abort();
    if (!wide && wideError != dynamic.error) std::abort();
    if (wide) {
        std::string expected;
        if (!RecordCodec::encode(*t.schema, t.type, expectedAll(dynamic.fields), expected, nullptr))
            std::abort();
        if (*wide != expected) std::abort();
    }

    // The narrow binding refuses exactly the bodies whose "small" does not fit.
    std::string narrowError;
    const std::optional<std::string> narrow = decodeBoth(t.narrow.all, input, dynamic, narrowError);
    const bool outOfRange =
        narrowError.find("field 'small' holds an integer its member cannot") != std::string::npos;
    if (dynamic.ok) {
        const bool fits = fitsInt32(dynamic.fields);
        if (narrow.has_value() != fits || (!fits && !outOfRange)) std::abort();
        if (narrow && *narrow != *wide) std::abort();
    } else if (narrow || (narrowError != dynamic.error && !outOfRange)) {
        std::abort();
    }

    // Storage kept for reuse would look like a leak to the per-input check.
    dynamic.fields = Record();
    engine::detail::releaseRecycledStorage();
    return 0;
}
