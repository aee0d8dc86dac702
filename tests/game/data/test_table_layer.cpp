/*
 * Parses small JSON texts into row tables and checks what lookups, typed reads, numbered column
 * families and iteration give back, and what is logged when the data is incomplete. Tables with
 * int keys and with text keys are both covered, mostly from two fixture texts. A LogCapture has to
 * be created before the call whose message it should hold, so its place within a test matters. The
 * last test swaps the process-wide file loader and puts it back to empty before it ends.
 */
#include <gtest/gtest.h>

#include "data/Table.h"
#include "data/TableSource.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"

using data::RowTable;
using data::TextKeyRowTable;
using data::Value;

namespace {

// The rows are out of key order on purpose. Row 1 skips drop_id2, row 2 lacks material2_num, row 0
// has no gold, and row 7 has a complete family.
const char* kDrops = R"([
  {"id": 1, "gold": 0, "drop_id1": 1100001, "drop_num1": 2, "drop_id3": 1100003, "drop_num3": 1},
  {"id": 0, "note": "42968", "rate": 0.04, "list": ["a", "b"]},
  {"id": 2, "material1": 1200101, "material1_num": 1, "material2": 1100001},
  {"id": 7, "drop_id1": 5, "drop_id2": 6, "drop_id3": 7}
])";

// Keys chosen to be confused easily: "1-1" is the tail of "11-1", and "1-10" shares its start with
// "1-1".
const char* kStages = R"([
  {"id": "1-1", "name": "story"},
  {"id": "11-1", "name": "training"},
  {"id": "11-2", "name": "training"},
  {"id": "1-10", "name": "story"}
])";

RowTable drops() {
    return RowTable::fromText({"drop_fixture", "id"}, kDrops);
}

// A family is read from number 1 up to the first missing column. Row 1 has drop_id1 and drop_id3,
// so its size is 1 and 1100003 is left out.
TEST(TableLayer, GapEndsFamily) {
    RowTable t = drops();
    const auto* row = t.find(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->familySize("drop_id"), 1);
    EXPECT_EQ(row->intFamily("drop_id"), std::vector<int>{1100001});
    EXPECT_EQ(t.find(7)->intFamily("drop_id"), (std::vector<int>{5, 6, 7}));
    // A companion named with a suffix: material + n + _num.
    EXPECT_EQ(t.find(2)->familySize("material", "_num"), 1);
}

TEST(TableLayer, MissingCompanionIsReportedAndReadsZero) {
    RowTable t = drops();
    engine::LogCapture log;
    // material2 exists without material2_num. The pair is kept with 0 as its second half, and the
    // gap is reported by table, row and column.
    auto pairs = t.find(2)->intPairFamily("material", "material", "_num");
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0], std::make_pair(1200101, 1));
    EXPECT_EQ(pairs[1], std::make_pair(1100001, 0));
    EXPECT_TRUE(log.contains("drop_fixture row 2: column material2_num is missing"));
}

TEST(TableLayer, AbsentIsNotZeroAndNumericTextStaysText) {
    RowTable t = drops();
    const auto* zero = t.find(0);  // key 0 is a real row
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->intKey(), 0);
    EXPECT_FALSE(zero->has("gold"));
    EXPECT_EQ(zero->intOr("gold", -1), -1);
    EXPECT_EQ(t.find(1)->getInt("gold"), 0);

    // Quoted digits are not converted: getInt gives nullopt for "42968", while getText returns it
    // unchanged.
    EXPECT_EQ(zero->get("note")->kind(), Value::Kind::Text);
    EXPECT_EQ(zero->getInt("note"), std::nullopt);
    EXPECT_EQ(zero->getText("note"), "42968");
    EXPECT_DOUBLE_EQ(*zero->getNumber("rate"), 0.04);
    // A fraction is not cut down to an int, so 0.04 reads as absent here rather than as 0.
    EXPECT_EQ(zero->getInt("rate"), std::nullopt);
    ASSERT_NE(zero->get("list")->asList(), nullptr);
    EXPECT_EQ(zero->get("list")->asList()->size(), 2u);
}

TEST(TableLayer, WholeTableReadsInKeyOrder) {
    RowTable t = drops();
    std::vector<int> keys;
    // The text lists the keys as 1, 0, 2, 7, so this order comes from the table.
    for (const auto& row : t) keys.push_back(row.intKey());
    EXPECT_EQ(keys, (std::vector<int>{0, 1, 2, 7}));
    EXPECT_EQ(t.size(), 4u);
    EXPECT_EQ(t.count(), 2);  // 1 and 2 run from 1; 7 lies past the gap
}

TEST(TableLayer, TextKeysAreDistinctAndCountableByPrefix) {
    TextKeyRowTable t = TextKeyRowTable::fromText({"stage_fixture", "id"}, kStages);
    ASSERT_NE(t.find("1-1"), nullptr);
    ASSERT_NE(t.find("11-1"), nullptr);
    EXPECT_EQ(*t.find("11-1")->getText("name"), "training");
    EXPECT_EQ(*t.find("1-1")->getText("name"), "story");
    int mode11 = 0;
    // The comparison adds 1 or 0 per row. Keys "1-1" and "1-10" begin with "1-", so they do not
    // match "11".
    for (const auto& row : t) mode11 += row.textKey().compare(0, 2, "11") == 0;
    EXPECT_EQ(mode11, 2);
}

TEST(TableLayer, MissingRowIsReportedWithItsKey) {
    RowTable t = drops();
    TextKeyRowTable stages = TextKeyRowTable::fromText({"stage_fixture", "id"}, kStages);
    engine::LogCapture log;
    EXPECT_EQ(t.find(12345), nullptr);
    EXPECT_EQ(stages.find("9-9"), nullptr);
    EXPECT_TRUE(log.contains("drop_fixture has no row for key 12345"));
    EXPECT_TRUE(log.contains("stage_fixture has no row for key 9-9"));
    // Emptied so that the zero lines checked below speak for tryFind alone, which gives the same
    // null as find but reports nothing.
    log.clear();
    EXPECT_EQ(t.tryFind(12345), nullptr);
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST(TableLayer, RequireStopsWithTheKeyInItsMessage) {
    TextKeyRowTable stages = TextKeyRowTable::fromText({"stage_fixture", "id"}, kStages);
    // The message is built from the constant passed in, with the key inserted, so text and int
    // keys share one mechanism.
    try {
        stages.require("3-7", data::kMissingStage);
        FAIL() << "expected a stop";
    } catch (const data::MissingRowError& e) {
        EXPECT_STREQ(e.what(), "there is no data of level 3-7 in leveldata");
    }
    // Through the engine's boundary the stop is reported and the caller goes on.
    engine::LogCapture log;
    bool ran = engine::guard([&] { drops().require(40, data::kMissingMonsterTeam); });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(log.contains("there is no data of team 40 in monster team data!!!"));
}

TEST(TableLayer, BadFilesAndBadRowsAreReportedNotFatal) {
    struct Case {
        const char* text;
        size_t rows;
        const char* logged;
    };
    // Entries are numbered from 1 in the messages: in the third case the 5 is entry 2, and the
    // object without an id is dropped as well, which leaves one row.
    const Case cases[] = {
        {"{not json", 0, "is not a JSON array"},
        {R"({"id": 1})", 0, "is not a JSON array"},
        {R"([{"id": 1}, 5, {"name": "x"}])", 1, "entry 2 is not an object"},
        {R"([{"id": "1"}])", 0, "entry 1 has no usable key id"},
        {R"([{"id": 1.5}])", 0, "entry 1 has no usable key id"},
        {R"([{"id": 3, "v": 1}, {"id": 3, "v": 2}])", 1, "repeats key 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        RowTable t = RowTable::fromText({"bad", "id"}, c.text);
        EXPECT_EQ(t.size(), c.rows);
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
    }
    // On a repeated key the first row stays, so v is 1 and not 2.
    RowTable dup = RowTable::fromText({"bad", "id"}, R"([{"id": 3, "v": 1}, {"id": 3, "v": 2}])");
    EXPECT_EQ(dup.find(3)->getInt("v"), 1);
}

TEST(TableLayer, FilesComeThroughTheLoaderHook) {
    std::string asked;
    data::setTableFileLoader([&](const std::string& path) -> std::optional<std::string> {
        asked = path;
        if (path == "data/hooked.json") return std::string(R"([{"id": 4}])");
        return std::nullopt;
    });
    RowTable t = RowTable::load({"hooked", "id"});
    engine::LogCapture log;
    RowTable none = RowTable::load({"absent_table", "id"});
    // The hook holds a reference to the local `asked`, so it must be removed before this test
    // returns.
    data::setTableFileLoader({});
    // The second load overwrote `asked`, so this is the path built from absent_table.
    EXPECT_EQ(asked, "data/absent_table.json");
    EXPECT_NE(t.tryFind(4), nullptr);
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(log.contains("cannot read data/absent_table.json"));
}

}  // namespace
