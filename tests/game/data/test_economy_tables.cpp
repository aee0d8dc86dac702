// Markets, grade bands, the gold exchange, the store and the lab rooms.
#include <gtest/gtest.h>

#include "data/HandOfMidasTable.h"
#include "data/LabTables.h"
#include "data/MarketLevelTable.h"
#include "data/MarketTable.h"
#include "data/RechargeTable.h"
#include "data/constants.h"
#include "engine/base/Log.h"

namespace {

using namespace data;

// Three market types have rows. MARKET_TYPE_GONGHUI is a constant without one, so code that goes
// through the types must accept a null row.
TEST(TableEconomy, MarketsAreCompleteAsGiven) {
    ASSERT_EQ(market_data().size(), 3u);
    const MarketRow& cat = *market_data().find(MARKET_TYPE_MIAOJIANG);
    const MarketRow& arena = *market_data().find(MARKET_TYPE_JINGJI);
    const MarketRow& forge = *market_data().find(MARKET_TYPE_COMPONENT);
    EXPECT_EQ(market_data().tryFind(MARKET_TYPE_GONGHUI), nullptr);
    EXPECT_EQ(cat.name, "喵酱商店");
    EXPECT_EQ(arena.name, "竞技场商店");
    EXPECT_EQ(forge.name, "零件打造");
    // The hours keep their written order, with 0 after 18. Sorting them would break this
    // comparison.
    EXPECT_EQ(cat.refreshHours(), (std::vector<int>{9, 12, 18, 0}));
    EXPECT_EQ(arena.refreshHours(), std::vector<int>{0});
    EXPECT_EQ(cat.goodsBuyLimit(), 1);
    EXPECT_EQ(arena.goodsBuyLimit(), 10);
    EXPECT_EQ(forge.goodsBuyLimit(), 1);
    EXPECT_EQ(cat.consume, 50);
    EXPECT_EQ(arena.consume, 10);
    // intFamily takes the shared column prefix and returns the numbers in column order, so the
    // position in the vector matters as well as the values.
    EXPECT_EQ(cat.intFamily("number"), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(arena.intFamily("number"), (std::vector<int>{150001, 150002, 150003, 150004, 150005, 150006}));
    EXPECT_EQ(forge.number4, 44);
    // An unused slot is empty, not 0, so it cannot be mistaken for an id.
    EXPECT_FALSE(forge.number5.has_value());
}

// Bands map a grade range to a drop id of the form 140000 + group * 100 + row. Grade 40 is in
// group 2, so row 1 gives 140201 and row 2 gives 140202.
TEST(TableEconomy, GradeBandsKeepTheirLayout) {
    for (int row = 1; row <= 2; ++row) {
        SCOPED_TRACE(row);
        const MarketLevelRow& r = *market_level_data().find(row);
        EXPECT_EQ(r.bands.size(), 100u);
        // The group does not rise steadily with the grade: 100 is in group 5, 210 is back in group
        // 4 and 255 in group 5 again. A lookup cannot assume sorted groups.
        const std::pair<int, int> gradeAndGroup[] = {{1, 1},   {30, 1},  {31, 2},  {40, 2},  {50, 2},
                                                     {51, 3},  {71, 4},  {100, 5}, {210, 4}, {255, 5},
                                                     {349, 6}, {350, 7}, {420, 8}, {499, 9}, {1009, 10}};
        for (const auto& [grade, group] : gradeAndGroup)
            EXPECT_EQ(r.valueForGrade(grade), 140000 + group * 100 + row) << grade;
        // No band covers 101 to 209 or anything above 1009. The samples sit right at those edges,
        // and a grade in a hole gives no value instead of the nearest band's.
        for (int grade : {101, 150, 209, 1010}) EXPECT_EQ(r.valueForGrade(grade), std::nullopt) << grade;
        int holding40 = 0;
        // Both ends of a band are inclusive, and the bool result adds 1 for each band that holds
        // the grade.
        for (const auto& b : r.bands) holding40 += b.lo <= 40 && 40 <= b.hi;
        EXPECT_EQ(holding40, 2);  // 36-40 and 40-45 share grade 40
    }
    // The gold exchange draws on row 99. Unlike rows 1 and 2 it must answer for every grade from 1
    // to 150, the hole after 100 included.
    const MarketLevelRow& exchange = *market_level_data().find(99);
    for (int grade = 1; grade <= 150; ++grade) EXPECT_TRUE(exchange.valueForGrade(grade)) << grade;
}

TEST(TableEconomy, MalformedBandColumnsAreReportedAndSkipped) {
    // The capture has to exist before fromText, because the reports are written while the text is
    // parsed.
    engine::LogCapture log;
    MarketLevelTable t = MarketLevelTable::fromText(
        {"band_fixture", "id"},
        R"([{"id": 1, "_1_5": 7, "_6_x": 8, "_9_3": 9, "_10_20": "42", "_21_30": 5}])");
    const MarketLevelRow& r = *t.find(1);
    // Of five band columns only _1_5 and _21_30 remain. _6_x has a bound that is no number, _9_3
    // runs backwards and _10_20 holds text. One bad column does not cost the row its good ones.
    EXPECT_EQ(r.bands.size(), 2u);
    EXPECT_EQ(r.valueForGrade(3), 7);
    EXPECT_EQ(r.valueForGrade(25), 5);
    EXPECT_EQ(r.valueForGrade(15), std::nullopt);  // a numeric text is not a drop id
    EXPECT_TRUE(log.contains("column _6_x is not a grade band"));
    EXPECT_TRUE(log.contains("column _10_20 is not a grade band"));
}

// The price depends on the number of the use that day: the first is free, then it rises by 30
// after every third use, from 60 to 90 to 120.
TEST(TableEconomy, GoldExchangeUsesAndTheirGold) {
    const int costs[] = {0, 60, 60, 60, 90, 90, 90, 120, 120, 120};
    ASSERT_EQ(handofmidas_data().count(), 10);
    for (int use = 1; use <= 10; ++use) {
        SCOPED_TRACE(use);
        // midasUse counts from 1, the costs array from 0.
        const HandOfMidasRow* row = midasUse(use);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->costdiamond, costs[use - 1]);
        // This is not an amount of gold but the key of a market_level_data row; midasGoldDrop
        // reads that row at the player's grade, as the check near the end shows.
        EXPECT_EQ(row->gold, 99);
        EXPECT_EQ(row->doublechance, 0.2);
        EXPECT_EQ(row->requirevip, 0);
    }
    EXPECT_EQ(midasUsesPerDay(), 10);
    // Captured only from here on, so that the empty log speaks for the refused eleventh use alone.
    engine::LogCapture log;
    EXPECT_EQ(midasUse(11), nullptr);  // the exchange reports the day's uses spent
    EXPECT_EQ(log.lines().size(), 0u);
    EXPECT_EQ(midasGoldDrop(*midasUse(1), 40), market_level_data().find(99)->valueForGrade(40));
    EXPECT_EQ(midasGoldDrop(*midasUse(1), 150).has_value(), true);
}

// From product 3 on the first award equals the diamonds bought. Product 2 is the exception with
// 300 on top of 60, and product 1, the only one of type 2, has a diamond figure that matches the
// daily amount in its text.
TEST(TableEconomy, StoreProductsAreCompleteAsGiven) {
    struct Given {
        int id;
        const char* name;
        int type, rmb, diamond, first, concession;
        bool recommended;
        const char *image, *store, *des;
    };
    const Given given[] = {
        {1, "月卡", 2, 30, 100, 300, 10, true, "Recharge_card", "rk.quellmir.999dimond",
         "30天每日邮件发放100钻石"},
        {2, "60钻石", 1, 6, 60, 300, 5, true, "Recharge1", "rk.quellmir.60dimond", "另送300钻石（限1次）"},
        {3, "300钻石", 1, 30, 300, 300, 24, false, "Recharge2", "rk.quellmir.300dimond",
         "另送300钻石（限1次）"},
        {4, "980钻石", 1, 98, 980, 980, 72, false, "Recharge3", "rk.quellmir.980dimond",
         "另送980钻石（限1次）"},
        {5, "1980钻石", 1, 198, 1980, 1980, 148, false, "Recharge4", "rk.quellmir.1980dimond",
         "另送1980钻石（限1次）"},
        {6, "3280钻石", 1, 328, 3280, 3280, 230, false, "Recharge5", "rk.quellmir.3280dimond",
         "另送3280钻石（限1次）"},
        {7, "6480钻石", 1, 648, 6480, 6480, 420, true, "Recharge6", "rk.quellmir.6480dimond",
         "另送6480钻石（限1次）"},
    };
    ASSERT_EQ(recharge_data().size(), 7u);
    for (const auto& g : given) {
        SCOPED_TRACE(g.id);
        const RechargeRow& r = *recharge_data().find(g.id);
        EXPECT_EQ(r.name, g.name);
        EXPECT_EQ(r.type, g.type);
        EXPECT_EQ(r.rmb, g.rmb);
        EXPECT_EQ(r.diamond, g.diamond);
        EXPECT_EQ(r.first_award, g.first);
        EXPECT_EQ(r.concession, g.concession);
        EXPECT_EQ(r.recommended(), g.recommended);
        EXPECT_EQ(r.image, g.image);
        // The path is built from the image column, whose numbers run one behind the ids: product 2
        // gives recharge/Recharge1.png.
        EXPECT_EQ(r.imagePath(), std::string("recharge/") + g.image + ".png");
        EXPECT_EQ(r.appstore_ID, g.store);
        EXPECT_EQ(r.des, g.des);
    }
}

// Each of the four rooms has its own table, keyed by level 1 to 10.
TEST(TableEconomy, LabRoomFiguresPerLevel) {
    const int speed[] = {90, 100, 120, 140, 160, 190, 220, 250, 300, 340};
    const int limit[] = {64800, 80000, 105600, 134400, 166400, 212800, 264000, 320000, 408000, 489600};
    const char* mix[] = {"绿色*4",       "绿色*3蓝色*1", "绿色*2蓝色*2", "绿色*1蓝色*3", "蓝色*4",
                         "蓝色*3紫色*1", "蓝色*2紫色*2", "蓝色*1紫色*3", "紫色*4",       "紫色*3橙色*1"};
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(lab_adventure_data().find(level)->level, 10 * level);
        // Compared with a tolerance because 0.05 * level is not exact in binary; 0.05 * 3 already
        // differs from 0.15 in the last digits.
        EXPECT_NEAR(lab_compound_data().find(level)->speed_up, 0.05 * level, 1e-12);
        EXPECT_EQ(lab_gold_data().find(level)->speed, speed[level - 1]);
        EXPECT_EQ(lab_gold_data().find(level)->limit, limit[level - 1]);
        // Ties the two arrays above to each other: the limit is the speed times 720, plus 80 more
        // for each level after the first. Level 3 gives 120 * 880 = 105600. Changing a speed means
        // changing its limit too.
        EXPECT_EQ(limit[level - 1], speed[level - 1] * (720 + 80 * (level - 1)));
        // The mix always has four parts, and each level moves one part to the next colour.
        EXPECT_EQ(lab_smelt_data().find(level)->description, mix[level - 1]);
    }
}

// Rebuilds all 40 rows from a rule. The key is lab kind * 1000 + level, and the time starts at
// 1800 and doubles with each level, reaching 921600 at level 10.
TEST(TableEconomy, LabLevelupRowsFollowTheRule) {
    const int gold[] = {54000, 60000, 72000, 84000, 96000, 114000, 132000, 150000, 180000, 204000};
    const int chipKind[] = {0, 1, 2, 4, 3};  // lab kind -> chip family: the smelt room's chips are 12004xx
    ASSERT_EQ(lab_levelup_data().size(), 40u);
    for (int lab = LAB_TYPE_CENTER; lab <= LAB_TYPE_COMPOUND; ++lab) {
        for (int level = 1; level <= 10; ++level) {
            SCOPED_TRACE(lab * 1000 + level);
            const LabLevelupRow* row = lab_levelup_data().find(lab * 1000 + level);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->labtype, lab);
            EXPECT_EQ(row->level, level);
            EXPECT_EQ(row->gold, gold[level - 1]);
            EXPECT_EQ(row->time, 1800 << (level - 1));
            // Two levels share a material step: 1 and 2 use step 1, 9 and 10 use step 5. Within a
            // pair the even level needs two chips instead of one.
            int step = (level + 1) / 2;
            std::vector<ItemCount> materials = {{1200000 + chipKind[lab] * 100 + step, level % 2 ? 1 : 2},
                                                {1100000 + step, lab == LAB_TYPE_CENTER ? 10 : 5}};
            // Appended last because the vectors are compared in order; the extra item belongs to
            // levels 9 and 10 only.
            if (level >= 9) materials.push_back({1200505, 1});
            EXPECT_EQ(row->materials, materials);
        }
    }
    // The level passed in picks the row of the same level. The row for level 10 exists in the
    // table, yet asking at level 10 gives null.
    const LabLevelupRow& gold3 = *labLevelupCost(LAB_TYPE_GOLD, 3);
    EXPECT_EQ(gold3.gold, 72000);
    EXPECT_EQ(gold3.materials, (std::vector<ItemCount>{{1200202, 1}, {1100002, 5}}));
    const LabLevelupRow& gold9 = *labLevelupCost(LAB_TYPE_GOLD, 9);
    EXPECT_EQ(gold9.gold, 180000);
    EXPECT_EQ(gold9.materials, (std::vector<ItemCount>{{1200205, 1}, {1100005, 5}, {1200505, 1}}));
    engine::LogCapture log;
    EXPECT_EQ(labLevelupCost(LAB_TYPE_GOLD, 10), nullptr);  // refused at the top, never looked up
    EXPECT_EQ(log.lines().size(), 0u);
}

// The room takes its speed_up share off the time instead of dividing by it: level 4 has 0.20, so
// 3600 * 0.8 = 2880 seconds, or 48 minutes. The text shows the same share as 100 + 20 percent.
TEST(TableEconomy, CompoundRoomShortensTheCompound) {
    EXPECT_DOUBLE_EQ(*compoundSeconds(3600, 4), 2880);
    EXPECT_EQ(compoundConfirmText(3600, 4), "4级车间,时间加速120%,只需48min");
    // 1800 * 0.95 = 1710 seconds. The half minute must survive in the text, while the whole 48
    // above is printed without a decimal.
    EXPECT_EQ(compoundConfirmText(1800, 1), "1级车间,时间加速105%,只需28.5min");
}

}  // namespace
