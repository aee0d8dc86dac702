// The shipped table files: each loads whole with no reported fault, and every
// item id a cost names has a catalogue row.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "AllTables.h"
#include "data/Tables.h"
#include "data/constants.h"
#include "engine/base/Log.h"

namespace {

using namespace data;

TEST(TableShipped, EveryTableLoadsCleanAndShared) {
    for (const auto& t : tables_under_test::allTables()) {
        SCOPED_TRACE(t.name);
        engine::LogCapture log;
        size_t rows = t.loadFresh();
        EXPECT_GT(rows, 0u);
        EXPECT_EQ(log.lines().size(), 0u) << log.text();
        EXPECT_EQ(t.shared(), rows);
    }
}

// A table set reads each file once and keeps what it built; another set
// (here the default one) reads its own files and never sees the first one's.
TEST(TableShipped, EachTableSetBuildsItsOwnTablesOnce) {
    std::vector<std::string> reads;
    Tables shadowed([&](const std::string& path) -> std::optional<std::string> {
        reads.push_back(path);
        if (path == "data/item_data.json")
            return R"([{"id": 1010001, "name": "shadow", "bag_item_type": 1, "equip_quality": 1}])";
        return readTableSource(path);
    });
    {
        TablesScope scope(shadowed);
        const ItemTable& items = item_data();
        EXPECT_EQ(&items, &item_data());
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items.rows()[0].name, "shadow");
        EXPECT_EQ(&component_data(), &component_data());
        std::sort(reads.begin(), reads.end());
        EXPECT_EQ(reads, (std::vector<std::string>{"data/component_data.json", "data/elementstone_data.json",
                                                   "data/item_data.json"}));
    }
    EXPECT_GT(item_data().size(), 1u);
    EXPECT_NE(item_data().rows()[0].name, "shadow");
    EXPECT_TRUE(shadowed.isBuilt("item_data"));
    EXPECT_FALSE(shadowed.isBuilt("drop_data"));
}

TEST(TableShipped, EveryCostNamesACatalogueItem) {
    std::set<int> named;
    for (const auto& row : core_data())
        for (const auto& m : row.materials) named.insert(m.id);
    for (const auto& row : component_strengthen_data())
        for (const auto& m : row.materials) named.insert(m.id);
    for (const auto& row : lab_levelup_data())
        for (const auto& m : row.materials) named.insert(m.id);
    for (const auto& row : item_data())
        if (row.compound_crystal) named.insert(*row.compound_crystal);
    named.insert(TWIST_TICKET_ID);
    named.insert(CLOTHES_TICKET);
    for (int id : named) EXPECT_NE(item_data().tryFind(id), nullptr) << id;
}

TEST(TableShipped, PartsAndChipsFollowTheirIdSchemes) {
    for (const auto& part : component_data()) {
        SCOPED_TRACE(part.id);
        const ItemRow* item = item_data().tryFind(part.id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->bag_item_type, kITEM_COMPONENT);
        EXPECT_EQ(part.equip_quality, part.id / 10000 % 10);  // third digit is the quality
        EXPECT_TRUE(part.mainBase().has_value());
        EXPECT_TRUE(part.pos && *part.pos >= 1 && *part.pos <= 4);
    }
    for (const auto& item : item_data()) {
        if (item.id / 10000 != 120) continue;  // lab chips: level in the last digit, next level id + 1
        SCOPED_TRACE(item.id);
        int level = item.id % 10;
        EXPECT_EQ(item.compound_crystal.has_value(), level < 5);
        if (level < 5) {
            EXPECT_NE(item_data().tryFind(item.id + 1), nullptr);
        }
    }
    for (const auto& item : item_data()) {
        if (item.bag_item_type != kITEM_HERO) continue;  // "13" + a model id: figure x 100 + element
        SCOPED_TRACE(item.id);
        ASSERT_TRUE(item.major && item.ele);
        EXPECT_EQ(item.id % 100, *item.ele);
    }
}

}  // namespace
