// Cores with their strengthen index, and the arena reward bands.
#include <gtest/gtest.h>

#include "data/ArenaAwardsTable.h"
#include "data/CoreTable.h"
#include "data/constants.h"

namespace {

using namespace data;

// A base core's id is also its image id and the source of its upgrade key: core 3 must point at 3
// * 100 + 1 = 301. Renumbering a core therefore touches all three columns. Base cores have no
// price and no materials.
TEST(TableCores, GivenRankZeroCoresStandAsGiven) {
    struct Given {
        int id;
        const char* name;
        int attr, factor, unlock;
    };
    const Given given[] = {{1, "能源核心α模块", 10, 1, 2},  {2, "机械核心α模块", 10, 1, 4},
                           {3, "电力核心α模块", 10, 1, 6},  {4, "金属核心α模块", 10, 1, 8},
                           {5, "生物核心α模块", 10, 1, 10}, {6, "能源核心β模块", 20, 2, 22},
                           {7, "机械核心β模块", 20, 2, 24}, {8, "电力核心β模块", 20, 2, 26},
                           {9, "金属核心β模块", 20, 2, 28}, {10, "生物核心β模块", 20, 2, 30}};
    for (const auto& g : given) {
        SCOPED_TRACE(g.id);
        const CoreRow* core = core_data().find(g.id);
        // A missing row ends the test here, before the field checks below would go through a null
        // pointer.
        ASSERT_NE(core, nullptr);
        EXPECT_EQ(core->name, g.name);
        EXPECT_EQ(core->attr, g.attr);
        EXPECT_EQ(core->factor, g.factor);
        EXPECT_EQ(core->unlock_class, g.unlock);
        EXPECT_EQ(core->rank, 0);
        EXPECT_EQ(core->upgrade, g.id * 100 + 1);
        EXPECT_EQ(core->limit_level, 100);
        EXPECT_EQ(core->image_id, g.id);
        EXPECT_FALSE(core->price.has_value());
        EXPECT_TRUE(core->materials.empty());
        EXPECT_EQ(core->intro, "普通却实用");
        EXPECT_EQ(core->original_intensify_level, 0);
    }
}

// Starts each family at its base core and follows upgrade until a row has none. Each hop must
// raise the rank by exactly one, keep the factor and raise attr, so a link that skips a rank or
// returns to an earlier one fails.
TEST(TableCores, UpgradeChainsRiseARankAndEndAtTheTop) {
    for (int family = 1; family <= 10; ++family) {
        SCOPED_TRACE(family);
        const CoreRow* core = core_data().find(family);
        int rank = 0;
        while (core->upgrade) {
            const CoreRow* next = core_data().find(*core->upgrade);
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->rank, core->rank + 1);
            EXPECT_EQ(next->factor, core->factor);
            EXPECT_TRUE(next->price.has_value());
            EXPECT_FALSE(next->materials.empty());
            EXPECT_GT(next->attr, core->attr);
            core = next;
            ++rank;
        }
        // Hops are counted, not rows, so a chain with one row per rank makes one hop fewer than
        // TOTAL_RANK.
        EXPECT_EQ(rank, TOTAL_RANK - 1);
        EXPECT_EQ(core->limit_level, EQUIP_UPDATE_TBL.at(core->rank));
    }
}

// A core's value is attr plus the level's strengthen_attribute times factor, and gold is the sum
// of the per-level costs times factor. The first loop pins those rows for rank 0, and the sums at
// the end build on them.
TEST(TableCores, ValueAndGoldFollowTheStrengthenIndex) {
    CoreStrengthenIndex index(core_strengthen());
    for (int level = 1; level <= 14; ++level) {
        SCOPED_TRACE(level);
        const CoreStrengthenRow* e = index.entry(0, level);
        ASSERT_NE(e, nullptr);
        // strengthen_attribute is a running total, 2 at level 1 and 28 at level 14, while
        // intensify_fight_attribute stays at 2 for each level.
        EXPECT_EQ(e->strengthen_attribute, 2 * level);
        // The cost steps up between levels 10 and 11, so the loop runs to 14 to see both sides.
        EXPECT_EQ(e->consume_intensitem_number, level <= 10 ? 200 : 204);
        EXPECT_EQ(e->intensify_fight_attribute, 2);
    }
    EXPECT_EQ(index.entry(0, 0), nullptr);           // level 0 has no row
    for (int rank = 0; rank < TOTAL_RANK; ++rank) {  // every rank's levels up to its cap
        int cap = EQUIP_UPDATE_TBL.at(rank);
        // A cap of 0 is excused because level 0 has no row. The next check still applies to such a
        // rank and demands that level 1 is missing too.
        EXPECT_EQ(cap == 0 || index.entry(rank, cap), true) << rank;
        EXPECT_EQ(index.entry(rank, cap + 1), nullptr) << rank;
    }

    const CoreRow& core1 = *core_data().find(1);
    const CoreRow& core6 = *core_data().find(6);
    EXPECT_EQ(index.value(core1, 0), 10);
    // Level 10 adds 20: core 1 gets 10 + 20 * 1 = 30, core 6 gets 20 + 20 * 2 = 60.
    EXPECT_EQ(index.value(core1, 10), 30);
    EXPECT_EQ(index.goldFor(core1, 0, 10), 2000);
    EXPECT_EQ(index.value(core6, 10), 60);
    // The arguments are the current level and the number of levels to add. One level from 10 means
    // level 11, so 204 * 2 = 408.
    EXPECT_EQ(index.goldFor(core6, 10, 1), 408);
    EXPECT_EQ(index.goldFor(core1, 95, 6), std::nullopt);  // level 101 does not exist: refused
    // 95 + 5 lands exactly on level 100, the last one with a row, so a price must come back.
    EXPECT_EQ(index.goldFor(core1, 95, 5).has_value(), true);
}

// In a band, max is the best place and min the worst, so max is the smaller number or equal to it.
TEST(TableArena, BandsAreCompleteAndMeetWithoutGaps) {
    struct Given {
        int max, min, diamond, honor;
    };
    const Given given[] = {{1, 1, 1000, 3000},      {2, 2, 950, 3000},       {3, 3, 900, 3000},
                           {4, 10, 850, 3000},      {11, 50, 800, 2500},     {51, 100, 750, 2500},
                           {101, 200, 700, 2000},   {201, 400, 650, 2000},   {401, 600, 600, 1500},
                           {601, 800, 550, 1500},   {801, 1000, 500, 1500},  {1001, 1500, 450, 1000},
                           {1501, 2000, 400, 1000}, {2001, 5000, 350, 1000}, {5001, 10000000, 300, 1000}};
    ASSERT_EQ(arenaawards_data().count(), 15);
    EXPECT_EQ(arenaawards_data().size(), 15u);
    int next = 1;
    for (int key = 1; key <= 15; ++key) {
        SCOPED_TRACE(key);
        const ArenaAwardsRow* band = arenaawards_data().find(key);
        const Given& g = given[key - 1];
        EXPECT_EQ(band->max, g.max);
        EXPECT_EQ(band->min, g.min);
        EXPECT_EQ(band->diamond, g.diamond);
        EXPECT_EQ(band->honor, g.honor);
        // Each band must open one place after the previous one closed: band 4 ends at 10, next
        // becomes 11, and band 5 must have max 11. Both a gap and an overlap fail here.
        EXPECT_EQ(band->max, next);
        next = band->min + 1;
    }
}

// Looks up by place instead of by key. Places 4 and 10 are the two ends of one band and 11 opens
// the next, so both ends must count as inside.
TEST(TableArena, RankRewards) {
    struct Case {
        int rank, diamond, honor;
    };
    const Case cases[] = {{1, 1000, 3000}, {4, 850, 3000},    {10, 850, 3000},
                          {11, 800, 2500}, {5001, 300, 1000}, {10000000, 300, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        const ArenaAwardsRow* band = arenaAwardFor(c.rank);
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(band->diamond, c.diamond);
        EXPECT_EQ(band->honor, c.honor);
    }
    // The last band is bounded at 10000000, and a place beyond either end gives null, not the
    // nearest band.
    EXPECT_EQ(arenaAwardFor(10000001), nullptr);
    EXPECT_EQ(arenaAwardFor(0), nullptr);
}

// The wording depends on the band: one place when max equals min, a range in between, and an open
// end for the last band, whose min of 10000000 is not shown.
TEST(TableArena, RewardListUsesSingleRangeAndLastForms) {
    auto lines = arenaRewardLines();
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0].ranks, "排名第 1 名:");
    EXPECT_EQ(lines[0].reward, "奖励:1000 钻石+3000 荣誉点");
    EXPECT_EQ(lines[3].ranks, "排名第 4 ~ 10 名:");
    EXPECT_EQ(lines[14].ranks, "排名第 5001 名后:");
    EXPECT_EQ(lines[14].reward, "奖励:300 钻石+1000 荣誉点");
}

}  // namespace
