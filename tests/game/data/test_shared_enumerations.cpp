// The one order of elements and of difficulties: the names, numbers and
// lookups agree, the constants tables are built from them, and the wire's
// per-element and per-difficulty records keep the same order. (The local
// server's answers show byElement and byDifficulty picking the members: its
// login-load tests.)

#include <gtest/gtest.h>

#include "data/Difficulty.h"
#include "data/Element.h"
#include "data/constants.h"
#include "engine/codec/CodecTestSupport.h"

using data::Difficulty;
using data::Element;

TEST(SharedEnumerations, NamesNumbersAndTheConstantsTablesAgree) {
    int index = 0;
    for (Element e : data::kElements) {
        SCOPED_TRACE(std::string(data::elementName(e)));
        EXPECT_EQ(data::elementIndex(e), ++index);
        EXPECT_EQ(data::elementFromName(data::elementName(e)), e);
        EXPECT_EQ(data::elementFromIndex(index), e);
        EXPECT_EQ(data::ATTR_ID.at(index), data::elementName(e));
        EXPECT_EQ(data::ATTR_STR.at(std::string(data::elementName(e))), data::elementLabel(e));
    }
    EXPECT_EQ(data::ATTR_ID.size(), data::kElements.size());
    EXPECT_EQ(data::elementIndex("earth"), 0);
    EXPECT_FALSE(data::elementFromIndex(0));
    EXPECT_FALSE(data::elementFromIndex(6));

    int number = 0;
    for (Difficulty d : data::kDifficulties) {
        SCOPED_TRACE(std::string(data::difficultyKey(d)));
        EXPECT_EQ(data::difficultyNumber(d), ++number);
        EXPECT_EQ(data::difficultyFromKey(data::difficultyKey(d)), d);
        EXPECT_EQ(data::difficultyFromNumber(number), d);
        EXPECT_EQ(data::MODE_KEY.at(number), data::difficultyKey(d));
    }
    EXPECT_EQ(data::MODE_HELL, static_cast<int>(data::kDifficulties.size()));
    EXPECT_FALSE(data::difficultyFromKey("Easy"));
}

// The server and the client agree on the wire by field numbers: the records
// that hold one value per element or difficulty must number them in the one order.
TEST(SharedEnumerations, TheWireRecordsNumberTheirFieldsInTheOneOrder) {
    auto c2s = codec_test::shippedSchema("c2s");
    ASSERT_TRUE(c2s);
    for (const char* type : {"element_values", "element_lists"}) {
        SCOPED_TRACE(type);
        const engine::SchemaType* t = c2s->findType(type);
        ASSERT_TRUE(t);
        ASSERT_EQ(t->fields.size(), data::kElements.size());
        for (Element e : data::kElements) {
            const engine::SchemaField* f = t->findField(data::elementName(e));
            ASSERT_TRUE(f) << data::elementName(e);
            EXPECT_EQ(f->number, static_cast<uint32_t>(data::elementIndex(e) - 1));
        }
    }
    const engine::SchemaType* levelmode = c2s->findType("levelmode");
    ASSERT_TRUE(levelmode);
    for (Difficulty d : data::kDifficulties) {
        const engine::SchemaField* f = levelmode->findField(data::difficultyKey(d));
        ASSERT_TRUE(f) << data::difficultyKey(d);
        EXPECT_EQ(f->number, static_cast<uint32_t>(data::difficultyNumber(d) - 1));
    }
}
