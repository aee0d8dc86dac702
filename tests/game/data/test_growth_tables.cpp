// Grade curve, class conditions and the diamond cost table with its price rule.
#include <gtest/gtest.h>

#include <cmath>

#include "data/ClassUpdateTable.h"
#include "data/DiamondUpdateTable.h"
#include "data/GradeExpTable.h"
#include "data/constants.h"
#include "engine/base/Log.h"

namespace {

using namespace data;

// Gives -1 for a missing grade, so a comparison with a real value fails with a message instead of
// going through a null pointer.
double expOf(int grade) {
    const GradeExpRow* row = grade_exp_data().find(grade);
    return row ? row->exp : -1;
}

// Samples the points where the curve changes character, around 19, 90 and 100. The values are
// doubles because grades such as 91 hold halves.
TEST(TableGrowth, GradeCurveHoldsEveryGivenValue) {
    const std::pair<int, double> given[] = {{1, 100},       {2, 156},        {10, 821},    {19, 2232},
                                            {20, 2334},     {50, 8906},      {90, 53088},  {91, 83266.5},
                                            {99, 118993.5}, {100, 99999999}, {101, 95409}, {102, 90694},
                                            {120, 202515},  {150, 772535}};
    for (const auto& [grade, exp] : given) {
        SCOPED_TRACE(grade);
        EXPECT_DOUBLE_EQ(expOf(grade), exp);
    }
    EXPECT_EQ(grade_exp_data().count(), 150);
    EXPECT_EQ(grade_exp_data().size(), 150u);
    // The typed field and the generic column access must agree on every row.
    for (const auto& row : grade_exp_data()) EXPECT_EQ(row.level, row.getInt("level"));
}

// Checks ratios between neighbouring grades instead of values. The loops leave out the steps into
// 91, 100, 101 and 102, where the curve jumps: 83266.5 / 53088 is about 1.57, and 90694 / 95409 is
// below 1.
TEST(TableGrowth, GradeCurveHasTheDescribedShape) {
    for (int g = 2; g <= 19; ++g) {  // a falling factor from 1.56 down to 1.10
        SCOPED_TRACE(g);
        double f = expOf(g) / expOf(g - 1);
        EXPECT_GE(f, 1.095);
        EXPECT_LE(f, 1.5601);
        // Grade 2 has no earlier ratio to compare with, since that would need grade 0. The 1e-3
        // lets a ratio rise slightly without failing.
        if (g > 2) {
            EXPECT_LE(f, expOf(g - 1) / expOf(g - 2) + 1e-3);
        }
    }
    auto nearBase = [](double ratio) { return std::abs(ratio - 1.0456) < 0.002; };
    for (int g = 21; g <= 90; ++g) EXPECT_TRUE(nearBase(expOf(g) / expOf(g - 1))) << g;
    for (int g = 103; g <= 150; ++g) EXPECT_TRUE(nearBase(expOf(g) / expOf(g - 1))) << g;
    for (int g = 92; g <= 99; ++g) EXPECT_TRUE(nearBase(expOf(g) / expOf(g - 1))) << g;
    for (int g = 91; g <= 99; ++g) {  // one and a half times the curve: whole or a half
        // Doubling turns a half into a whole number: 83266.5 becomes 166533. Any other fraction
        // would differ from its floor.
        double twice = expOf(g) * 2;
        EXPECT_EQ(twice, std::floor(twice)) << g;
    }
    // Grade 101 lies off the curve, so its expected place is worked back from 102: 90694 / 1.0456
    // is about 86739, and 95409 is 1.1 times that.
    EXPECT_NEAR(expOf(101) / (expOf(102) / 1.0456), 1.1, 0.01);  // about 1.1 times the curve
    for (int g = 1; g <= 150; ++g) {
        // Grade 100 must cost more than every other grade, even 150. It is skipped because it is
        // not below itself.
        if (g != 100) {
            EXPECT_LT(expOf(g), expOf(100)) << g;
        }
    }
}

// Ids are a group number times 1000 plus a position, but positions may have holes: 6003 is
// followed by 6006. Rows have to be found by id, not by counting up.
TEST(TableGrowth, ClassConditionsAreCompleteAsGiven) {
    struct Given {
        int id;
        const char* des;
        int jump;
    };
    const Given given[] = {
        {1001, "灵械师到达20级", 201},    {1002, "进行1次快速战斗", 201},
        {1003, "通关普通4-10", 201},      {2001, "灵械师到达40级", 201},
        {2002, "进行5次快速挂机", 201},   {2003, "通关普通20-10", 201},
        {2004, "通关中等10-10", 201},     {2005, "熔炼100个零件", 810},
        {3001, "灵械师到达60级", 201},    {3002, "进行15次快速挂机", 201},
        {3003, "通关普通50-10", 201},     {3004, "通关中等40-10", 201},
        {3005, "通关困难40-10", 201},     {3006, "熔炼500个零件", 810},
        {3007, "进行18次竞技战斗", 900},  {4001, "灵械师到达80级", 201},
        {4002, "进行40次快速挂机", 201},  {4003, "通关普通80-10", 201},
        {4004, "通关中等70-10", 201},     {4005, "通关困难70-10", 201},
        {4006, "熔炼2000个零件", 810},    {4007, "进行55次竞技战斗", 900},
        {5001, "灵械师到达100级", 201},   {5002, "进行60次快速挂机", 201},
        {5003, "通关普通100-10", 201},    {5004, "通关中等90-10", 201},
        {5005, "通关困难90-10", 201},     {5006, "熔炼4000个零件", 810},
        {5007, "进行100次竞技战斗", 900}, {6001, "灵械师到达100级", 201},
        {6002, "进行80次快速挂机", 201},  {6003, "通关主线60-20（暂未开放）", 201},
        {6006, "熔炼4500个符文", 810},    {6007, "进行120次竞技战斗", 900},
    };
    // Together with the lookup of every listed id, the equal size proves that the table holds no
    // further rows.
    EXPECT_EQ(class_update_data().size(), std::size(given));
    for (const auto& g : given) {
        SCOPED_TRACE(g.id);
        const ClassUpdateRow* row = class_update_data().find(g.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->task_des, g.des);
        EXPECT_EQ(row->jump, g.jump);
        // jump has to be a key of SYSTEMID, so a condition cannot name a target that the map does
        // not know.
        EXPECT_EQ(SYSTEMID.count(row->jump), 1u);
    }
}

// Rows are keyed kind * 1000 + times, with times counted from 1: the twentieth cost of kind 3 sits
// at 3020. A position in costs is one less than its times.
TEST(TableGrowth, DiamondCostRowsFollowTheirKindRules) {
    struct Kind {
        int kind;
        std::vector<int> costs;
    };
    const Kind kinds[] = {
        {1, {0, 60, 60, 120, 120}},
        {2, {20, 20, 30, 40, 50}},
        {3, {0, 0, 0, 0, 0, 10, 10, 10, 10, 10, 20, 20, 20, 20, 20, 30, 30, 30, 30, 30}},
        {5, {20, 20, 40, 40, 60, 60, 80, 80, 100, 100, 120, 120, 140, 140, 160, 160, 180, 180, 200, 200}},
        {7, {40, 40, 40, 40, 40, 80, 80, 80, 80, 80, 120, 120, 120, 120, 120, 160, 160, 160, 160, 160}},
        {8, {30, 30, 60, 60, 90, 90, 120, 120, 150, 150}},
    };
    size_t rows = 0;
    for (const auto& k : kinds) {
        for (size_t i = 0; i < k.costs.size(); ++i) {
            int n = static_cast<int>(i) + 1;
            SCOPED_TRACE(diamondCostKey(k.kind, n));
            const DiamondUpdateRow* row = diamond_update_data().find(diamondCostKey(k.kind, n));
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->type, k.kind);
            EXPECT_EQ(row->times, n);
            EXPECT_EQ(row->costdiamond, k.costs[i]);
        }
        // The key right after a kind's last cost must be free, so a run cannot grow without this
        // list being changed as well.
        EXPECT_EQ(diamond_update_data().tryFind(diamondCostKey(k.kind, static_cast<int>(k.costs.size()) + 1)),
                  nullptr);
        rows += k.costs.size();
    }
    // The sum, 80, leaves no room for rows of a kind that is not listed, such as 4 or 6.
    EXPECT_EQ(diamond_update_data().size(), rows);
}

// The argument is the number of uses already made, and the price is for the next one: 1 used reads
// key 1002 and costs 60. From 4 on the key stays at 1005, so the price stays at 120 and is never
// refused.
TEST(TableGrowth, QuickIdlePriceStopsAtTheFifth) {
    engine::LogCapture log;
    const std::pair<int, int> usedAndPrice[] = {{0, 0}, {1, 60}, {3, 120}, {4, 120}, {5, 120}, {9, 120}};
    for (const auto& [used, price] : usedAndPrice) EXPECT_EQ(quickFightCost(used), price) << used;
    EXPECT_EQ(log.lines().size(), 0u) << log.text();  // never looks past key 1005
}

// Takes the expansions already bought: 0 reads the first cost of kind 5, 2 the third and 19 the
// twentieth. At the cap the answer is no price at all, unlike the quick idle price, which keeps
// repeating its last one.
TEST(TableGrowth, PartBagPriceCountsAllExpansionsAndStopsAtTheCap) {
    EXPECT_EQ(partBagExpansionCost(0), 20);
    EXPECT_EQ(partBagExpansionCost(2), 40);
    EXPECT_EQ(partBagExpansionCost(19), 200);
    engine::LogCapture log;
    EXPECT_EQ(partBagExpansionCost(COMPONENT_MAX_ADD_TIME), std::nullopt);
    EXPECT_EQ(log.lines().size(), 0u);  // refused before any lookup
}

// The market type selects a base and the refreshes already made select the row: 5 used reads 3006
// in one market and 7006 in the other. Since a refresh may really cost 0, a refusal has to be
// nullopt and not 0.
TEST(TableGrowth, MarketRefreshPricesFromTheMarketBase) {
    EXPECT_EQ(marketRefreshCost(MARKET_TYPE_MIAOJIANG, 0), 0);
    EXPECT_EQ(marketRefreshCost(MARKET_TYPE_MIAOJIANG, 5), 10);   // the sixth
    EXPECT_EQ(marketRefreshCost(MARKET_TYPE_MIAOJIANG, 19), 30);  // the twentieth
    EXPECT_EQ(marketRefreshCost(MARKET_TYPE_COMPONENT, 0), 40);   // the forge reads base 7000
    EXPECT_EQ(marketRefreshCost(MARKET_TYPE_COMPONENT, 5), 80);
    engine::LogCapture log;
    EXPECT_EQ(marketRefreshCost(MARKET_TYPE_MIAOJIANG, 20), std::nullopt);  // no 3021, never asked
    EXPECT_EQ(log.lines().size(), 0u);
    EXPECT_EQ(diamond_update_data().tryFind(3021), nullptr);
}

TEST(TableGrowth, AMissingPriceRowIsReportedWithItsKey) {
    engine::LogCapture log;
    // diamondCost takes the number of the use itself, counted from 1, and does ask the table. Kind
    // 2 ends at 2005, so the sixth is a miss that gets logged, where the price functions above
    // stop silently.
    EXPECT_EQ(diamondCost(DiamondCostKind::DungeonTry, 6), std::nullopt);
    EXPECT_TRUE(log.contains("diamond_update_data has no row for key 2006")) << log.text();
}

}  // namespace
