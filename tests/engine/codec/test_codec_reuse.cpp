// Storage the codec hands from dead records to new ones, the value's own
// copies and moves, and records given to the writer in any field order.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "CodecTestSupport.h"
#include "engine/codec/RecordCodec.h"

using engine::List;
using engine::Record;
using engine::RecordCodec;
using engine::Value;

namespace {

// Two types whose records share a size and a first name, so that one's slots
// are handed to the other.
const char* kReuseSchema = R"(
type a { k 0 : integer  x 1 : text  y 2 : integer  r 3 : a  l 4 : list a }
type b { k 0 : integer  z 1 : integer  w 2 : text }
)";

// Runs the codec directly on kReuseSchema, without message headers or sessions. Both helpers check
// with EXPECT, since gtest's ASSERT macros need a function returning void, so a failed call still
// hands its result to the caller.
struct Codec {
    std::shared_ptr<const engine::Schema> schema = codec_test::parseOrFail(kReuseSchema);

    std::string encode(const char* type, const Record& r) const {
        std::string out, error;
        EXPECT_TRUE(RecordCodec::encode(*schema, schema->typeIndex(type), r, out, &error)) << error;
        return out;
    }
    Record decode(const char* type, const std::string& bytes) const {
        std::string_view in = bytes;
        Record out;
        std::string error;
        EXPECT_TRUE(RecordCodec::decode(*schema, schema->typeIndex(type), in, out, &error)) << error;
        // A full decode moves the view past the bytes it read, so one record on its own must leave
        // nothing behind.
        EXPECT_TRUE(in.empty());
        return out;
    }
};

}  // namespace

TEST(CodecReuse, ANewRecordKeepsNoNameOrValueOfTheDeadOne) {
    Codec c;
    // One pair of records: first is decoded and dropped, then second is decoded and must show
    // nothing of it.
    struct Row {
        const char* name;
        const char* firstType;
        Record first;
        const char* secondType;
        Record second;
    };
    // The first row shows the idea: if the slot of x kept its name or text, the second record
    // would come back with x or "secret" where y = 3 belongs. The last row reuses slots that held
    // a text for integers.
    const Row rows[] = {
        {"same type, other fields", "a", Record{{"k", 1}, {"x", "secret"}}, "a", Record{{"k", 2}, {"y", 3}}},
        {"other type", "a", Record{{"k", 1}, {"x", "secret"}}, "b", Record{{"k", 4}, {"z", 5}}},
        {"fewer fields", "a", Record{{"k", 1}, {"x", "secret"}, {"y", 2}}, "a", Record{{"k", 6}}},
        {"nested records and lists", "a",
         Record{{"k", 1}, {"r", Record{{"x", "inner"}}}, {"l", List{Record{{"x", "s"}}, Record{{"y", 1}}}}},
         "a", Record{{"k", 2}, {"r", Record{{"y", 7}}}, {"l", List{Record{{"k", 8}}}}}},
        {"kinds swap", "b", Record{{"k", 1}, {"w", "text"}}, "a", Record{{"k", 2}, {"y", 9}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string firstBytes = c.encode(row.firstType, row.first);
        const std::string secondBytes = c.encode(row.secondType, row.second);
        for (int round = 0; round < 3; ++round) {  // the second record gets the first one's slots
            // The decoded record is a temporary that dies at the end of this statement, so its
            // storage is free before the next decode.
            EXPECT_EQ(c.decode(row.firstType, firstBytes), row.first);
            Record back = c.decode(row.secondType, secondBytes);
            EXPECT_EQ(back, row.second) << back.describe();
            // The count is checked beside equality, so a leftover slot would show even if the
            // comparison passed over it.
            EXPECT_EQ(back.size(), row.second.size());
        }
    }
}

TEST(CodecReuse, AFailedDecodeLeavesItsTargetEmpty) {
    Codec c;
    const std::string good = c.encode("a", Record{{"k", 1}, {"x", "secret"}, {"r", Record{{"x", "deep"}}}});
    // k = 7, then a text that announces more bytes than follow.
    std::string cut = c.encode("a", Record{{"k", 7}, {"x", "abcdef"}});
    // x has the highest field number in this record and is written last, so the cut removes "ef":
    // the length still says 6 and only 4 bytes follow.
    cut.resize(cut.size() - 2);
    for (int round = 0; round < 3; ++round) {
        Record first = c.decode("a", good);
        ASSERT_EQ(first.getText("x"), "secret");
        // Dropping the good record first lets the failing decode run on storage that has just held
        // "secret".
        first = Record();
        // The target starts with a field of its own, and k = 7 is read before the text fails.
        // Neither may be left in it afterwards.
        Record out{{"k", 99}};
        std::string_view in = cut;
        std::string error;
        EXPECT_FALSE(RecordCodec::decode(*c.schema, c.schema->typeIndex("a"), in, out, &error));
        EXPECT_TRUE(out.empty()) << out.describe();
        EXPECT_EQ(in.size(), cut.size()) << "the input is not advanced";
        EXPECT_NE(error.find("a.x: a text of 6 bytes exceeds"), std::string::npos) << error;
    }
}

TEST(CodecReuse, RecordsCrossAndOutliveTheThreadThatDecodedThem) {
    Codec c;
    const Record sample{{"k", 3}, {"x", "t"}, {"l", List{Record{{"y", 1}}, Record{{"y", 2}}}}};
    const std::string bytes = c.encode("a", sample);

    // Decoded on a thread, dropped on this one.
    Record moved;
    // join() finishes the worker before moved is read, so the two threads do not touch it at the
    // same time.
    std::thread([&] { moved = c.decode("a", bytes); }).join();
    EXPECT_EQ(moved, sample);
    // The storage is released here, on a thread other than the one that decoded into it.
    moved = Record();

    // A thread-local record made before the thread's first decode dies after
    // the thread's storage cache has gone.
    struct Holder {
        Record r;
    };
    std::thread([&] {
        // A block-scope thread_local is built when control first reaches it, and such objects are
        // destroyed in reverse order of construction. Moving this line below the first decode
        // would lose the order the test is about.
        thread_local Holder early;
        early.r = c.decode("a", bytes);
        // These temporaries come and go while early still holds its own record, so their storage
        // must stay apart from it.
        for (int i = 0; i < 10; ++i) EXPECT_EQ(c.decode("a", bytes), sample);
        early.r = c.decode("a", bytes);  // the earlier copy goes back to the cache
    }).join();
}

TEST(CodecValue, AssignmentFromInsideItselfKeepsTheSource) {
    const Record inner{{"a", List{1, "two"}}};
    // Builds a new value on each call, because the assignments below overwrite v.
    auto make = [&] { return Value(List{Value(inner), Value("x")}); };

    Value v = make();
    // The source lives in the list that v owns. An assignment that freed the old list before
    // taking the element would read freed memory.
    v = v.asList()[0];  // copy of an element of v
    EXPECT_EQ(v, Value(inner));

    v = make();
    v = std::move(v.list()->at(0));  // move of an element of v
    EXPECT_EQ(v, Value(inner));

    v = Value(Record{{"r", inner}});
    // The same hazard through a record: inner sits in a field of the value being replaced.
    v = v.asRecord().get("r");
    EXPECT_EQ(v, Value(inner));

    v = make();
    const Value& self = v;
    // Plain self-assignment must leave the list whole, not clear it before copying.
    v = self;
    EXPECT_EQ(v, make());
    v = 5;
    EXPECT_TRUE(v.isInteger());
    v = Value(-0.0);
    EXPECT_EQ(v, Value(0.0)) << "doubles compare by value";
    EXPECT_NE(Value(1), Value(true));
}

TEST(CodecWriter, FieldOrderDoesNotChangeTheBytes) {
    Codec c;
    const std::string inOrder =
        c.encode("a", Record{{"k", 1}, {"x", "t"}, {"y", 2}, {"r", Record{{"k", 3}}}});
    // The fields come in exactly reversed, yet the bytes must match those written in number order.
    EXPECT_EQ(c.encode("a", Record{{"r", Record{{"k", 3}}}, {"y", 2}, {"x", "t"}, {"k", 1}}), inOrder);
    EXPECT_EQ(c.encode("a", Record{{"y", 2}, {"k", 1}, {"r", Record{{"k", 3}}}, {"x", "t"}}), inOrder);

    // An absent value written by a decoder-style append counts as no field.
    Record withAbsent{{"k", 1}, {"x", "t"}};
    // appendNew gives back a new slot, and here nothing is stored in it, so y is present in the
    // record with an absent value.
    withAbsent.appendNew("y");
    EXPECT_EQ(c.encode("a", withAbsent), c.encode("a", Record{{"k", 1}, {"x", "t"}}));

    // Unknown and repeated names are refused in either order.
    std::string out, error;
    const int a = c.schema->typeIndex("a");
    EXPECT_FALSE(RecordCodec::encode(*c.schema, a, Record{{"k", 1}, {"y", 2}, {"q", 3}}, out, &error));
    EXPECT_NE(error.find("no field named 'q' in 'a'"), std::string::npos) << error;
    // y before k breaks the number order, so this covers the refusal for a record that is not in
    // order.
    EXPECT_FALSE(RecordCodec::encode(*c.schema, a, Record{{"y", 2}, {"q", 3}, {"k", 1}}, out, &error));
    EXPECT_NE(error.find("no field named 'q'"), std::string::npos) << error;
    Record twice{{"k", 1}, {"y", 2}};
    // appendNew does not look for an existing k, so the record now holds the name twice, with the
    // values 1 and 5. set() would have replaced the first.
    twice.appendNew("k").setInteger(5);
    EXPECT_FALSE(RecordCodec::encode(*c.schema, a, twice, out, &error));
    // out went through all three refused calls, so none of them may have left partial bytes in it.
    EXPECT_TRUE(out.empty()) << "a refused record leaves the output as it was";
}

// Builds a type of 200 integer fields, f0 to f199, as schema text together with a record that
// fills them. The count 200 does not fit in one varint byte, and at two bytes or more per field
// the record's length does not either.
TEST(CodecWriter, CountsAndLengthsAbove127WidenInPlace) {
    std::string text = "type wide {";
    Record all;
    for (int i = 0; i < 200; ++i) {
        text += " f" + std::to_string(i) + " " + std::to_string(i) + " : integer";
        all.set("f" + std::to_string(i), i * 1000);
    }
    text += " } type outer { w 0 : wide  n 1 : integer }";
    auto schema = codec_test::parseOrFail(text);
    // n is written after the wide record, so it is read correctly only if the widened length of w
    // is exact.
    const Record outer{{"w", all}, {"n", 7}};
    std::string bytes, error;
    ASSERT_TRUE(RecordCodec::encode(*schema, schema->typeIndex("outer"), outer, bytes, &error)) << error;
    std::string_view in = bytes;
    Record back;
    ASSERT_TRUE(RecordCodec::decode(*schema, schema->typeIndex("outer"), in, back, &error)) << error;
    EXPECT_EQ(back, outer);
    EXPECT_EQ(back.getRecord("w").size(), 200u);
}
