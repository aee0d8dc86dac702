// What a record keeps through the wire: absent stays absent, zero and empty
// stay present, kinds stay apart, unknown fields are skipped, and nesting is
// bounded.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "ProbeSchema.h"
#include "engine/base/Log.h"
#include "engine/codec/RecordCodec.h"

using codec_test::bytes;
using engine::Dispatched;
using engine::List;
using engine::Record;
using engine::Value;

namespace {

// Takes fields through the whole path: the encoder writes a request body, the host dispatches it,
// and the decoded fields come back. The checks are EXPECT because gtest's ASSERT macros do not
// compile in a function that returns a value. A refused encode falls back to an empty body, so the
// optional is not read while it is empty.
Record roundTrip(codec_test::ProbeLoop& loop, const Record& fields) {
    auto body = loop.requests.encode("probe", fields, 1);
    EXPECT_TRUE(body);
    Dispatched d = loop.host.dispatch(body.value_or(""));
    EXPECT_EQ(d.kind, Dispatched::Kind::Request) << d.error;
    return d.fields;
}

}  // namespace

TEST(CodecRecord, AbsentZeroAndEmptyStayDistinct) {
    codec_test::ProbeLoop loop;

    Record none = roundTrip(loop, Record{});
    EXPECT_TRUE(none.empty()) << none.describe();

    // A writer that left out values equal to a default would lose these fields. lt, lb and lr each
    // hold one empty or false element, so a list of one empty text must not come back as an empty
    // list.
    Record zeros{
        {"n", 0},       {"t", ""},        {"b", false},        {"d", 0.0},     {"r", Record{}},
        {"ln", List{}}, {"lt", List{""}}, {"lb", List{false}}, {"ld", List{}}, {"lr", List{Record{}}}};
    Record back = roundTrip(loop, zeros);
    EXPECT_EQ(back, zeros);
    ASSERT_TRUE(back.has("n") && back.has("t") && back.has("r") && back.has("ln"));
    EXPECT_TRUE(back.get("n").isInteger());
    EXPECT_TRUE(back.get("d").isDouble()) << "0.0 comes back as a double, not an integer";
    EXPECT_TRUE(back.get("b").isBoolean());
    EXPECT_TRUE(back.get("r").asRecord().empty());

    // Only some fields present: the rest stay absent, inside nested records too.
    Record partial = roundTrip(loop, Record{{"r", Record{{"b", ""}}}, {"lb", List{true}}});
    EXPECT_FALSE(partial.has("n"));
    EXPECT_FALSE(partial.getRecord("r").has("a"));
    EXPECT_TRUE(partial.getRecord("r").has("b"));
    // Only r and lb count here; a decoder that filled in defaults would give a larger size.
    EXPECT_EQ(partial.size(), 2u);
}

TEST(CodecRecord, ValuesKeepTheirKindAndEveryBit) {
    codec_test::ProbeLoop loop;
    const int64_t big = std::numeric_limits<int64_t>::max();
    const int64_t small = std::numeric_limits<int64_t>::min();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The text is five bytes: a zero byte, three UTF-8 bytes for the character, and 0xff, which is
    // not valid UTF-8. The length is given because a plain literal would end at the leading zero.
    // 1e-310 is a subnormal double, which flushing to zero would lose.
    Record in{{"n", small},
              {"t", std::string("\0灵\xff", 5)},
              {"d", -0.0},
              {"ln", List{big, small, 0, -1}},
              {"ld", List{nan, std::numeric_limits<double>::infinity(), 1e-310}}};
    Record out = roundTrip(loop, in);
    EXPECT_EQ(out.getInteger("n"), small);
    EXPECT_EQ(out.getText("t"), std::string("\0灵\xff", 5));
    // -0.0 equals 0.0, so only the sign bit shows that the sign survived.
    EXPECT_TRUE(std::signbit(out.getDouble("d")));
    EXPECT_EQ(out.getList("ln"), (List{big, small, 0, -1}));
    // NaN is unequal to itself, so this list cannot be compared as a whole and its elements are
    // looked at singly.
    const List& ld = out.getList("ld");
    ASSERT_EQ(ld.size(), 3u);
    EXPECT_TRUE(std::isnan(ld[0].asDouble()));
    EXPECT_EQ(ld[2].asDouble(), 1e-310);

    // An integer given for a double field widens; a double for an integer field is refused.
    EXPECT_TRUE(roundTrip(loop, Record{{"d", 3}}).get("d").isDouble());
    engine::LogCapture log;
    // 3.0 is refused although it is a whole number: the kind decides, not the value.
    EXPECT_FALSE(loop.requests.encode("probe", Record{{"n", 3.0}}, 1));
    EXPECT_FALSE(loop.requests.encode("probe", Record{{"ln", List{1, Value()}}}, 1));
    // List positions in the message count from 0, so the absent second element is ln[1].
    EXPECT_TRUE(log.contains("probe.ln[1]: expected an integer, got an absent value")) << log.text();
}

TEST(CodecRecord, FieldsUnknownToTheReaderAreSkipped) {
    // A newer sender knows one more field of every kind, before, between and after the old ones.
    auto newer = codec_test::parseOrFail(R"(
        type inner { a 0 : integer  z 7 : list inner }
        type rec {
            n   0 : integer
            x1  1 : text
            x2  2 : double
            k   3 : integer
            x4  4 : inner
            x5  5 : list text
            x6  6 : boolean
            x7  7 : list inner
        })");
    // n and k have the same numbers, 0 and 3, in both schemas. The reader must step over fields 1
    // and 2 to reach k, and then over 4 to 7.
    auto older =
        codec_test::parseOrFail("type inner { a 0 : integer }\ntype rec { n 0 : integer  k 3 : integer }");
    Record full{{"n", 1},
                {"x1", "skip me"},
                {"x2", 1.5},
                {"k", 2},
                {"x4", Record{{"a", 3}, {"z", List{Record{{"a", 4}}}}}},
                {"x5", List{"a", "b"}},
                {"x6", true},
                {"x7", List{Record{}}}};
    std::string wire;
    std::string error;
    ASSERT_TRUE(engine::RecordCodec::encode(*newer, newer->typeIndex("rec"), full, wire, &error)) << error;
    std::string_view in = wire;
    Record back;
    ASSERT_TRUE(engine::RecordCodec::decode(*older, older->typeIndex("rec"), in, back, &error)) << error;
    // Unknown fields after k must be consumed as well; bytes left over would be read as the start
    // of whatever follows the record.
    EXPECT_TRUE(in.empty());
    EXPECT_EQ(back, (Record{{"n", 1}, {"k", 2}}));
}

TEST(CodecRecord, NestingIsBoundedBothWays) {
    codec_test::ProbeLoop loop;
    // The loop wraps depth - 1 times around the leaf, so chain(1) is the leaf record alone and
    // chain(3) is two records around it.
    auto chain = [](int depth) {  // `depth` records, each holding the next
        Record r{{"leaf", depth}};
        for (int i = 1; i < depth; ++i) r = Record{{"child", std::move(r)}};
        return r;
    };
    const int limit = engine::RecordCodec::kMaxDepth;
    auto ok = loop.requests.encode("deep", chain(limit), 1);
    ASSERT_TRUE(ok);
    Dispatched d = loop.host.dispatch(*ok);
    ASSERT_EQ(d.kind, Dispatched::Kind::Request) << d.error;
    EXPECT_EQ(d.fields, chain(limit));

    engine::LogCapture log;
    EXPECT_FALSE(loop.requests.encode("deep", chain(limit + 1), 1));
    // The limit is spelled out in this text and in the one for the reader, so a change of
    // kMaxDepth must change both.
    EXPECT_TRUE(log.contains("nested deeper than 32"));
    // Through lists as well.
    Record viaLists;
    // limit wraps around the empty starting record make limit + 1 nested records, one too many.
    for (int i = 0; i < limit; ++i) viaLists = Record{{"kids", List{std::move(viaLists)}}};
    EXPECT_FALSE(loop.requests.encode("deep", viaLists, 1));

    // The reader refuses bytes that nest one level deeper than the writer allows:
    // "deep" request, then a record chain 33 levels deep written by hand.
    std::string inner = bytes({0x00});
    // One empty record and limit wraps give 33 levels. The bytes are built from the inside out
    // because the length of inner stands before it.
    for (int i = 1; i < limit + 1; ++i) {
        std::string outer = bytes({0x01, 0x05});
        engine::RecordCodec::writeVarint(outer, inner.size());
        inner = outer + inner;
    }
    std::string body = bytes({0x01, 0x00, 0x04}) + inner;
    Dispatched deep = loop.host.dispatch(body);
    EXPECT_EQ(deep.kind, Dispatched::Kind::Invalid);
    EXPECT_NE(deep.error.find("nested deeper than 32"), std::string::npos) << deep.error;
}

TEST(CodecRecord, LongFieldsWidenTheirLengthInPlace) {
    // Lengths above 127 take more than the one byte held for them.
    codec_test::ProbeLoop loop;
    List many;
    // b runs from 0 to 199 bytes, so lengths on both sides of 127 alternate within one list.
    for (int i = 0; i < 3000; ++i) many.push_back(Value(Record{{"a", i}, {"b", std::string(i % 200, 'x')}}));
    // A varint byte carries 7 bits, so two bytes reach 16383 and the length 20000 needs three.
    Record in{{"lr", many}, {"t", std::string(20000, 'y')}, {"n", 7}};
    EXPECT_EQ(roundTrip(loop, in), in);
}

TEST(CodecValue, RecordsCompareByFieldsNotOrder) {
    Record a{{"x", 1}, {"y", "t"}};
    Record b{{"y", "t"}, {"x", 1}};
    EXPECT_EQ(a, b);
    EXPECT_NE(Value(1), Value(1.0)) << "integer and double are different values";
    EXPECT_NE(Value(0), Value(false));
    EXPECT_NE(Value(""), Value());

    a.set("x", 2);
    EXPECT_EQ(a.getInteger("x"), 2);
    // Setting a field that exists replaces its value, so the count stays at 2.
    EXPECT_EQ(a.size(), 2u);
    a.set("y", Value());
    EXPECT_FALSE(a.has("y")) << "setting an absent value removes the field";
    EXPECT_EQ(a.getText("missing"), "");
    EXPECT_EQ(a.getInteger("missing", -1), -1);
    // The second argument is used only when the field is missing.
    EXPECT_EQ(a.getInteger("x", -1), 2);
}
