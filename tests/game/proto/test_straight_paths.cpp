// The straight readers and writers of the catalogue against the walk over
// the fields: for every message, both give the same bytes from the same
// struct and the same struct (or the same refusal, with the same text) from
// the same bytes, on full and sparse fills at the edges of each kind and on
// those bytes flipped and cut short.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/codec/CodecTestSupport.h"
#include "engine/codec/RecordCodec.h"
#include "proto/Catalogue.h"
#include "proto/Results.h"

namespace {

template <class... M, class F>
void forEach(std::tuple<M...>*, F&& f) {
    (f.template operator()<M>(), ...);
}

// Every field of the type at depth 1, nested records with some fields left
// out by `seed` (absent fields read as empty values or nullopt).
engine::Record sparseRecord(const engine::Schema& schema, int type, uint32_t seed, int depth = 1) {
    engine::Record full = codec_test::sampleRecord(schema, type, seed, depth);
    engine::Record out;
    for (const engine::SchemaField& f : schema.type(type).fields) {
        if ((seed + f.number) % 3 == 0) continue;
        if (f.kind == engine::FieldKind::Record && !f.isList && depth < 5)
            out.set(f.name,
                    engine::Value(sparseRecord(schema, f.recordType, seed * 7 + f.number, depth + 1)));
        else if (const engine::Value* v = full.find(f.name))
            out.set(f.name, *v);
    }
    return out;
}

struct Paths {
    std::shared_ptr<const engine::Schema> c2s = codec_test::shippedSchema("c2s");
    std::shared_ptr<const engine::Schema> s2c = codec_test::shippedSchema("s2c");
    proto::Catalogue straight{c2s, s2c};
    proto::Catalogue walk{c2s, s2c, proto::Catalogue::Paths::Walk};
};

struct Outcome {
    bool ok = false;
    size_t left = 0;  // bytes of the view after the decode
    std::string error;
};

template <class T>
Outcome decode(const engine::RecordBinding<T>& binding, std::string_view bytes, T& value) {
    Outcome o;
    o.ok = binding.decode(bytes, value, &o.error);
    o.left = bytes.size();
    return o;
}

// Both paths of one struct over `bytes` and every flip and cut of them.
// Returns the number of inputs the straight path accepted.
template <class T>
int compare(const engine::RecordBinding<T>& straight, const engine::RecordBinding<T>& walk,
            const std::string& bytes, const T& before) {
    int accepted = 0;
    auto one = [&](const std::string& in) {
        T a = before;  // decoded into a struct used before, as readers keep theirs
        T b = before;
        const Outcome x = decode(straight, in, a);
        const Outcome y = decode(walk, in, b);
        EXPECT_EQ(x.ok, y.ok) << codec_test::hex(in);
        EXPECT_EQ(x.left, y.left) << codec_test::hex(in);
        EXPECT_EQ(x.error, y.error) << codec_test::hex(in);
        EXPECT_TRUE(a == b) << codec_test::hex(in);
        if (!x.ok || !y.ok) return;
        ++accepted;
        std::string outA, outB;
        EXPECT_TRUE(straight.encode(a, outA));
        EXPECT_TRUE(walk.encode(b, outB));
        EXPECT_EQ(codec_test::hex(outA), codec_test::hex(outB));
    };
    one(bytes);
    for (size_t i = 0; i < bytes.size(); ++i) {
        for (unsigned char mask : {0x01, 0x08, 0x80}) {
            std::string flipped = bytes;
            flipped[i] = static_cast<char>(flipped[i] ^ mask);
            one(flipped);
        }
        one(bytes.substr(0, i));
        one(bytes + std::string(1, static_cast<char>(i)));
    }
    return accepted;
}

template <class T>
void comparePart(const engine::Schema& schema, int type, const engine::RecordBinding<T>& straight,
                 const engine::RecordBinding<T>& walk) {
    if (type < 0) return;  // a request without fields: nothing written for it
    EXPECT_EQ(straight.isStraight(), !schema.type(type).fields.empty());  // an empty type is walked
    EXPECT_FALSE(walk.isStraight());
    T previous;  // the struct of another fill, read first
    for (uint32_t seed : {1u, 2u, 5u}) {
        SCOPED_TRACE(seed);
        for (bool sparse : {false, true}) {
            const engine::Record fill =
                sparse ? sparseRecord(schema, type, seed) : codec_test::sampleRecord(schema, type, seed);
            std::string bytes;
            ASSERT_TRUE(engine::RecordCodec::encode(schema, type, fill, bytes, nullptr));
            T value;
            std::string_view in = bytes;
            ASSERT_TRUE(straight.decode(in, value));
            std::string fromStraight, fromWalk;
            ASSERT_TRUE(straight.encode(value, fromStraight));
            ASSERT_TRUE(walk.encode(value, fromWalk));
            EXPECT_EQ(codec_test::hex(fromStraight), codec_test::hex(fromWalk));
            EXPECT_GT(compare(straight, walk, fromStraight, previous), 0);
            previous = value;
        }
    }
}

}  // namespace

TEST(StraightPaths, EveryMessageReadsAndWritesAsTheWalk) {
    Paths p;
    ASSERT_TRUE(p.straight.isValid());
    auto check = [&]<class M>(const engine::Schema& schema) {
        SCOPED_TRACE(std::string(M::kName));
        const engine::SchemaMessage* m = schema.findMessage(M::kName);
        ASSERT_NE(m, nullptr);
        comparePart(schema, m->requestType, p.straight.request<M>(), p.walk.request<M>());
        if constexpr (M::kAnswered)
            comparePart(schema, m->responseType, p.straight.answer<M>(), p.walk.answer<M>());
    };
    forEach(static_cast<proto::Messages*>(nullptr), [&]<class M>() { check.template operator()<M>(*p.c2s); });
    forEach(static_cast<proto::Pushes*>(nullptr), [&]<class M>() { check.template operator()<M>(*p.s2c); });
}

// Hand-made bodies of server_item that only the walk takes apart: entries out
// of order, repeated, of a field the type lacks, of another wire kind, and
// records nested in the list that do the same.
TEST(StraightPaths, UnexpectedEntriesGetTheWalksAnswer) {
    Paths p;
    const auto& straight = p.straight.binding<proto::server_item>();
    const auto& walk = p.walk.binding<proto::server_item>();
    ASSERT_TRUE(straight.isStraight());
    proto::server_item before{7, 8, 9, {proto::component_attr{1, 2, {}, true}}};
    before.component_attrs[0].sub_attr.strike = 5;
    const struct {
        const char* what;
        std::string bytes;
        bool ok;
    } cases[] = {
        {"in order", std::string("\x04\x00\x02\x08\x04\x10\x06\x1e\x02\x05\x00", 11), true},
        {"fields left out", std::string("\x01\x08\x04", 3), true},
        {"out of order", std::string("\x02\x08\x04\x00\x02", 5), false},
        {"repeated", std::string("\x02\x00\x02\x00\x04", 5), false},
        {"a field the type lacks, skipped", std::string("\x02\x10\x06\x28\x7f", 5), true},
        {"a field number past the last", std::string("\x02\x00\x02\xf8\x07\x01", 6), true},
        {"another wire kind", std::string("\x01\x04\x01\x41", 4), false},
        {"a list of integers for records", std::string("\x01\x1e\x03\x00\x01\x02", 6), false},
        {"a nested record with an unknown field", std::string("\x01\x1e\x07\x05\x01\x04\x02\x19\x48\x00", 10),
         true},
        {"a nested record out of order", std::string("\x01\x1e\x08\x05\x01\x05\x02\x08\x02\x00\x02", 11),
         false},
        {"two levels down, an optional left out",
         std::string("\x01\x1e\x09\x05\x01\x06\x01\x15\x03\x01\x08\x04", 12), true},
        {"two levels down, another wire kind",
         std::string("\x01\x1e\x09\x05\x01\x06\x01\x15\x03\x01\x0c\x00", 12), false},
        {"a count above the bytes", std::string("\x05\x00\x02", 3), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        proto::server_item a = before, b = before;
        const Outcome x = decode(straight, c.bytes, a);
        const Outcome y = decode(walk, c.bytes, b);
        EXPECT_EQ(y.ok, c.ok) << y.error;
        EXPECT_EQ(x.ok, y.ok);
        EXPECT_EQ(x.left, y.left);
        EXPECT_EQ(x.error, y.error);
        EXPECT_TRUE(a == b);
    }
}

// A schema that numbers one field otherwise than the catalogue was written
// for: the bindings of that type and of every type nesting it walk, the others
// stay straight, and both read the renumbered bytes alike.
TEST(StraightPaths, ASchemaThatDiffersIsWalked) {
    std::string text = codec_test::readFile(std::string(RK_RES_DIR) + "/proto/c2s.schema");
    const std::string from = "itemcount       2 : integer";
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, from.size(), "itemcount       9 : integer");
    auto c2s = codec_test::parseOrFail(text);
    auto s2c = codec_test::shippedSchema("s2c");
    proto::Catalogue renumbered(c2s, s2c);
    proto::Catalogue walk(c2s, s2c, proto::Catalogue::Paths::Walk);
    ASSERT_TRUE(renumbered.isValid());
    EXPECT_FALSE(renumbered.binding<proto::server_item>().isStraight());
    EXPECT_FALSE(renumbered.answer<proto::get_player_items>().isStraight());
    EXPECT_TRUE(renumbered.binding<proto::component_attr>().isStraight());
    EXPECT_TRUE(renumbered.answer<proto::get_player_basic>().isStraight());

    const auto& binding = renumbered.answer<proto::get_player_items>();
    proto::get_player_items::Answer sent{proto::result::kDone, {proto::server_item{1, 2, 3, {}}}};
    std::string bytes;
    ASSERT_TRUE(binding.encode(sent, bytes));
    EXPECT_NE(bytes.find(std::string("\x48\x06", 2)), std::string::npos);  // field 9 holds the count
    proto::get_player_items::Answer back;
    EXPECT_GT(compare(binding, walk.answer<proto::get_player_items>(), bytes, back), 0);
    std::string_view in = bytes;
    ASSERT_TRUE(binding.decode(in, back));
    EXPECT_TRUE(back == sent);
}
