// Drop previews: rated, weighted, by count and nested rolls, driven by a
// scripted random source; chances taken as exact decimals; the shares that a
// seeded stream gives over many rolls; and the wave choice of a stage.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>

#include "Game.h"
#include "controller/drop_manager.h"
#include "engine/base/Log.h"
#include "engine/platform/Random.h"

// Failures name the entries, not their bytes (found by lookup beside DropEntry).
static void PrintTo(const DropEntry& e, std::ostream* os) {
    *os << "{" << e.dropid << ", " << e.dropNum << "}";
}

namespace {

using data::DropTable;
using data::MonsterTable;

// Hands out the draws a test scripts, in order, and remembers the ranges asked for.
class ScriptedRandom : public DropRandom {
public:
    explicit ScriptedRandom(std::vector<double> uniforms = {}, std::vector<int> ints = {})
        : uniforms_(uniforms.begin(), uniforms.end()), ints_(ints.begin(), ints.end()) {}

    double uniform() override {
        ++uniformsTaken;
        if (uniforms_.empty()) {
            ADD_FAILURE() << "an unscripted uniform draw";
            return 0.5;
        }
        double u = uniforms_.front();
        uniforms_.pop_front();
        return u;
    }
    int uniformInt(int lo, int hi) override {
        ranges.emplace_back(lo, hi);
        if (ints_.empty()) {
            ADD_FAILURE() << "an unscripted draw from " << lo << " to " << hi;
            return lo;
        }
        int r = ints_.front();
        ints_.pop_front();
        return r;
    }
    bool spent() const { return uniforms_.empty() && ints_.empty(); }

    int uniformsTaken = 0;
    std::vector<std::pair<int, int>> ranges;

private:
    std::deque<double> uniforms_;
    std::deque<int> ints_;
};

const char* kDrops = R"([
  {"id": 1},
  {"id": 2, "drop_id1": 11, "drop_num1": 1, "drop_rate1": 1},
  {"id": 3, "drop_id1": 11, "drop_num1": 1, "drop_rate1": 0.25},
  {"id": 4, "drop_id1": 11, "drop_num1": 2, "drop_rate1": 0.5, "drop_id2": 11, "drop_num2": 5, "drop_rate2": 0.3},
  {"id": 5, "drop_id1": 11, "drop_num1": 0, "drop_rate1": 1, "drop_id2": 12, "drop_num2": 1, "drop_rate2": 1},
  {"id": 6, "rd_drop_id1": 21, "rd_drop_num1": 1, "rd_drop_weight1": 1,
            "rd_drop_id2": 22, "rd_drop_num2": 4, "rd_drop_weight2": 3},
  {"id": 7, "drop_id1": 11, "drop_num1": 1, "drop_rate1": 0, "drop_id2": 12, "drop_num2": 2, "drop_rate2": 0,
            "drop_id3": 13, "drop_num3": 3, "drop_rate3": 0,
            "rd_drop_id1": 21, "rd_drop_num1": 1, "rd_drop_weight1": 0, "rd_drop_id2": 22, "rd_drop_num2": 0,
            "rd_drop_weight2": 5},
  {"id": 8, "rd_drop_id1": 21, "rd_drop_num1": 1, "rd_drop_weight1": 0},
  {"id": 9, "gold": 10, "exp": 1, "drop_id1": 11, "drop_num1": 1, "drop_rate1": 1,
            "dropmodel_id1": 10, "dropmodel_num1": 2, "dropmodel_rate1": 1},
  {"id": 10, "gold": 5, "diamond": 2, "exp": 3, "drop_id1": 12, "drop_num1": 1, "drop_rate1": 1,
             "dropmodel_id1": 2, "dropmodel_num1": 1, "dropmodel_rate1": 1},
  {"id": 11, "dropmodel_id1": 10, "dropmodel_num1": 1, "dropmodel_rate1": 0.5,
             "rd_dropmodel_id1": 2, "rd_dropmodel_num1": 1, "rd_dropmodel_rate1": 1,
             "rd_dropmodel_id2": 10, "rd_dropmodel_num2": 3, "rd_dropmodel_rate2": 2},
  {"id": 12, "drop_id1": 11, "drop_num1": 2, "drop_rate1": 0.25, "drop_id2": 12, "drop_num2": 9, "drop_rate2": 0.05},
  {"id": 13, "rd_drop_id1": 21, "rd_drop_num1": 1, "rd_drop_weight1": 1,
             "rd_drop_id2": 22, "rd_drop_num2": 2, "rd_drop_weight2": 3}
])";

const char* kMonsters = R"([
  {"id": 1001, "modelid": 30445, "science_point": 40, "ex_attack_point": 0, "ex_defence_point": 0,
   "wind": 0, "fire": 0, "water": 0, "light": 0, "dark": 0, "equip_drop": 2}
])";

class DropPreview : public ::testing::Test {
protected:
    DropTable drops = DropTable::fromText({"drop_fixture", "id"}, kDrops);
    MonsterTable monsters = MonsterTable::fromText({"monster_fixture", "id"}, kMonsters);

    drop_manager with(ScriptedRandom& random) { return drop_manager(drops, monsters, random); }
};

using Entries = std::vector<DropEntry>;

TEST_F(DropPreview, AModelWithoutColumnsPreviewsNothing) {
    ScriptedRandom random;
    auto drop = with(random);
    DropMsg msg = drop.getDropMsg(1);
    EXPECT_EQ(msg.gold + msg.diamond + msg.exp, 0);
    EXPECT_TRUE(msg.equips.empty());
    EXPECT_EQ(random.uniformsTaken, 0);
    EXPECT_TRUE(random.ranges.empty());
    EXPECT_EQ(drop.getGold(1), 0);
    EXPECT_TRUE(drop.getEquipAllDrops(1).empty());
}

TEST_F(DropPreview, RatedEntriesOfOneItemArePickedTogether) {
    struct Case {
        int drop;
        double u;
        Entries expected;
    };
    const Case cases[] = {
        {2, 0.9999, {{11, 1}}},  // chance 1 always comes up
        {3, 0.25, {{11, 1}}},    // u <= chance picks
        {3, 0.2501, {}},
        {4, 0.4, {{11, 2}}},  // running sums 0.5, 0.8: one pick for the two entries
                              // of item 11
        {4, 0.5, {{11, 2}}},
        {4, 0.7, {{11, 5}}},
        {4, 0.85, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "drop " << c.drop << " u " << c.u);
        ScriptedRandom random({c.u});
        EXPECT_EQ(with(random).getEquipDrops(c.drop), c.expected);
        EXPECT_TRUE(random.spent());
    }
    // A count of 0 is never rolled into the list, but the full list shows it.
    ScriptedRandom random({0.1, 0.1});
    auto drop = with(random);
    EXPECT_EQ(drop.getEquipDrops(5), (Entries{{12, 1}}));
    EXPECT_EQ(drop.getEquipAllDrops(5), (Entries{{11, 0}, {12, 1}}));
}

TEST_F(DropPreview, WeightedEntriesGiveExactlyOne) {
    struct Case {
        int draw;
        DropEntry expected;
    };
    for (const auto& c : {Case{1, {21, 1}}, Case{2, {22, 4}}, Case{4, {22, 4}}}) {
        SCOPED_TRACE(c.draw);
        ScriptedRandom random({}, {c.draw});
        EXPECT_EQ(with(random).getEquipDrops(6), Entries{c.expected});
        ASSERT_EQ(random.ranges.size(), 1u);
        EXPECT_EQ(random.ranges[0], std::make_pair(1, 4));  // 1 .. the sum of the weights
    }
    // Weights that add up to nothing pick nothing, and draw nothing.
    ScriptedRandom random;
    engine::LogCapture log;
    EXPECT_TRUE(with(random).getEquipDrops(8).empty());
    EXPECT_TRUE(random.ranges.empty());
    EXPECT_TRUE(log.contains("weights of drop 8 add up to 0"));
}

TEST_F(DropPreview, AllEntriesListEveryEntryInColumnOrderWithoutRolling) {
    ScriptedRandom random;
    EXPECT_EQ(with(random).getEquipAllDrops(7), (Entries{{11, 1}, {12, 2}, {13, 3}, {21, 1}, {22, 0}}));
    EXPECT_EQ(random.uniformsTaken, 0);
}

TEST_F(DropPreview, NestedModelsAddTheirGoldDiamondsAndItemsButNotTheirExperience) {
    // Own rated entry, then nested model 10 rolled twice; each roll of 10 rolls its own entry,
    // and 10's own nested model is not rolled.
    ScriptedRandom random({0.3, 0.99, 0.2, 0.2});
    DropMsg msg = with(random).getDropMsg(9);
    EXPECT_EQ(msg.gold, 20);
    EXPECT_EQ(msg.diamond, 4);
    EXPECT_EQ(msg.exp, 1);
    EXPECT_EQ(msg.equips, (Entries{{11, 1}, {12, 1}, {12, 1}}));
    EXPECT_TRUE(random.spent());

    // Model 11: nested 10 at chance 0.5, then one weighted pick between 2 (weight 1) and 10 (weight 2, 3
    // rolls).
    ScriptedRandom missed({0.6, 0.1, 0.1, 0.1}, {2});
    auto rolls = with(missed).getModelDrops(11);
    ASSERT_EQ(rolls.size(), 3u);
    for (const auto& m : rolls) EXPECT_EQ(m.gold, 5);
    EXPECT_EQ(missed.ranges.at(0), std::make_pair(1, 3));
    ScriptedRandom hit({0.5, 0.1, 0.1}, {1});
    auto both = with(hit).getModelDrops(11);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].gold, 5);
    EXPECT_EQ(both[1].equips, (Entries{{11, 1}}));
}

TEST_F(DropPreview, ManyDropsAtOnceMultiplyWholeSharesAndRollTheRest) {
    // 10 x 0.25 = 2.5 gives item 11 twice its count with no draw; 10 x 0.05 = 0.5 is a chance.
    ScriptedRandom in({0.5});
    EXPECT_EQ(with(in).getEquipDropsByCount(12, 10), (Entries{{11, 4}, {12, 1}}));
    EXPECT_TRUE(in.spent());
    ScriptedRandom out({0.51});
    EXPECT_EQ(with(out).getEquipDropsByCount(12, 10), (Entries{{11, 4}}));
    // Weights 1 and 3 over 8 drops: shares 2 and 6, no draw.
    ScriptedRandom none;
    EXPECT_EQ(with(none).getEquipDropsByCount(13, 8), (Entries{{21, 2}, {22, 12}}));
    EXPECT_EQ(none.uniformsTaken, 0);
    EXPECT_TRUE(none.ranges.empty());
    // A weighted share below 1 comes up by chance with the count 1.
    ScriptedRandom small({0.25, 0.9});
    EXPECT_EQ(with(small).getEquipDropsByCount(13, 1), (Entries{{21, 1}}));
}

// Chances are the decimals the table wrote, not their binary neighbours: 0.29 is
// 0.28999999999999998 in binary, so 100 x 0.29 would floor to 28 shares.
TEST_F(DropPreview, SharesAndChancesAreExactDecimals) {
    struct Case {
        int count;
        const char* rate;
        int shares;
    };
    const Case cases[] = {{100, "0.29", 29},     {100, "0.57", 57},    {100, "0.58", 58},
                          {10000, "0.57", 5700}, {10000, "0.0003", 3}, {7, "0.3", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " x " << c.rate);
        DropTable table = DropTable::fromText(
            {"share_fixture", "id"},
            std::string(R"([{"id": 1, "drop_id1": 11, "drop_num1": 2, "drop_rate1": )") + c.rate + "}]");
        ScriptedRandom none;
        EXPECT_EQ(drop_manager(table, monsters, none).getEquipDropsByCount(1, c.count),
                  (Entries{{11, 2 * c.shares}}));
        EXPECT_EQ(none.uniformsTaken, 0);
    }

    // 3 x 0.1 is a chance of exactly 0.3 (in doubles 0.30000000000000004), and so is the running sum
    // of the chances 0.1 and 0.2.
    DropTable table = DropTable::fromText({"share_fixture", "id"}, R"([
      {"id": 1, "drop_id1": 11, "drop_num1": 5, "drop_rate1": 0.1},
      {"id": 2, "drop_id1": 11, "drop_num1": 1, "drop_rate1": 0.1, "drop_id2": 11, "drop_num2": 2,
                "drop_rate2": 0.2, "drop_id3": 11, "drop_num3": 3, "drop_rate3": 0.7}
    ])");
    const double justAbove = std::nextafter(0.3, 1.0);
    struct Draw {
        int drop;
        double u;
        Entries expected;
    };
    const Draw draws[] = {
        {1, 0.3, {{11, 1}}}, {1, justAbove, {}}, {2, 0.3, {{11, 2}}}, {2, justAbove, {{11, 3}}}};
    for (const auto& d : draws) {
        SCOPED_TRACE(::testing::Message() << "drop " << d.drop << " u " << d.u);
        ScriptedRandom random({d.u});
        drop_manager drop(table, monsters, random);
        EXPECT_EQ(d.drop == 1 ? drop.getEquipDropsByCount(1, 3) : drop.getEquipDrops(2), d.expected);
        EXPECT_TRUE(random.spent());
    }
}

TEST_F(DropPreview, MonstersAndMissingModels) {
    ScriptedRandom random({0.5});
    auto drop = with(random);
    EXPECT_EQ(drop.getEquipDropsByMonsterId(1001), (Entries{{11, 1}}));
    engine::LogCapture log;
    EXPECT_TRUE(drop.getEquipDropsByMonsterId(9999).empty());
    DropMsg msg = drop.getDropMsg(424242);
    EXPECT_EQ(msg.gold, 0);
    EXPECT_TRUE(msg.equips.empty());
    EXPECT_EQ(drop.getGold(424242), 0);
    EXPECT_TRUE(log.contains("drop_fixture has no row for key 424242"));
    EXPECT_TRUE(log.contains("monster_fixture has no row for key 9999"));
}

TEST_F(DropPreview, SharesOverManyRollsFollowTheChancesAndWeights) {
    engine::Random stream(20170821);
    EngineDropRandom random(stream);
    drop_manager drop(drops, monsters, random);
    const int rolls = 20000;
    std::map<int, int> quarter, pair, weights;
    for (int i = 0; i < rolls; ++i) {
        for (const auto& e : drop.getEquipDrops(3)) quarter[e.dropNum]++;
        auto two = drop.getEquipDrops(4);
        ASSERT_LE(two.size(), 1u);  // never both entries of one item
        pair[two.empty() ? 0 : two[0].dropNum]++;
        auto one = drop.getEquipDrops(6);
        ASSERT_EQ(one.size(), 1u);
        weights[one[0].dropid]++;
    }
    auto share = [&](int n) { return static_cast<double>(n) / rolls; };
    EXPECT_NEAR(share(quarter[1]), 0.25, 0.015);
    EXPECT_NEAR(share(pair[2]), 0.5, 0.015);
    EXPECT_NEAR(share(pair[5]), 0.3, 0.015);
    EXPECT_NEAR(share(pair[0]), 0.2, 0.015);
    EXPECT_NEAR(share(weights[22]) / share(weights[21]), 3.0, 0.25);
}

TEST(WaveChoiceDraw, EachWaveDrawsOneTeamByWeight) {
    data::WaveChoice five({{101, 500}, {102, 500}, {103, 500}, {104, 500}, {105, 500}});
    struct Case {
        int draw, team;
    };
    for (const auto& c : {Case{500, 101}, Case{501, 102}, Case{2500, 105}}) {
        ScriptedRandom random({}, {c.draw});
        EXPECT_EQ(five.pick(random.uniformInt(1, five.total())), c.team);
        EXPECT_EQ(random.ranges.at(0), std::make_pair(1, 2500));
    }
    data::WaveChoice single({{7, 3}});
    engine::Random stream(7);
    EngineDropRandom random(stream);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(single.pick(random.uniformInt(1, single.total())), 7);
    // Five teams of 500 each come up about one wave in five, and may come twice in a row.
    std::map<int, int> seen;
    const int waves = 20000;
    for (int i = 0; i < waves; ++i) seen[five.pick(random.uniformInt(1, five.total()))]++;
    ASSERT_EQ(seen.size(), 5u);
    for (const auto& [team, n] : seen) EXPECT_NEAR(static_cast<double>(n) / waves, 0.2, 0.015) << team;
}

TEST(DropPreviewShipped, TheGamesServiceReadsTheShippedModels) {
    Game game;
    drop_manager& drop = drop_manager::getInstance();
    EXPECT_EQ(&drop, &game.drops());
    EXPECT_EQ(drop.getGold(101), 10);
    EXPECT_EQ(drop.getExp(101), 1);
    EXPECT_EQ(drop.getDiamond(10000000), 100);
    EXPECT_EQ(drop.getEquipAllDrops(101).size(), 17u);
    EXPECT_EQ(drop.getEquipDrops(1), (Entries{{1300101, 1}}));  // chance 1
}

}  // namespace
