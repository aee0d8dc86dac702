// The arena's service against the local server: the defence team's local
// check and its codes, what is sent and what comes back, the report's honour,
// a refused challenge, the reward bands and the token's numbers.

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "../shop/ShopTest.h"
#include "controller/arena_manager.h"
#include "proto/Results.h"

namespace {

using shoptest::ShopTest;

// Assist ids as the manager takes them. With the player that SetUp makes, the two wind ones pass
// for girls 1 and 2, while the water one is refused on girl 1 with reason 2.
constexpr int kWindA = 3040101, kWindB = 3040201, kWater = 3040303;

// The assists default to none, so slot(1, 1) is a slot with a girl alone.
formation_entry slot(int pos, int girl, std::optional<int> first = std::nullopt,
                     std::optional<int> second = std::nullopt) {
    return {pos, girl, first, second};
}

// The three numbers of the manager's callback, kept together so that one comparison covers them
// all. The defaults of -1 match none of the expected results.
struct Code {
    int code = -1, slot = -1, reason = -1;
    bool operator==(const Code&) const = default;
};

class ArenaManagerTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // The "developed" player with her fire girl in wind, so that two slots can share a family.
        id_ = playerWith("developed", [](devserver::Player& p) { p.souls.at(2).soul_wear = "wind"; });
    }
    arena_manager& arena() { return arena_manager::getInstance(); }
    // Hands the team to the manager and runs the game until the callback comes or the wait ends.
    // An empty result means that no callback came, and it compares unequal to every expected Code,
    // so a silent manager fails the test.
    std::optional<Code> store(const arena_team& team) {
        std::optional<Code> got;
        arena().update_arena_array(team, [&](int code, int s, int reason) { got = Code{code, s, reason}; });
        runUntil([&] { return got.has_value(); }, 3);
        return got;
    }
    int64_t id_ = 0;
};

TEST_F(ArenaManagerTest, TheLocalCheckGivesTheFirstRefusalInSlotOrderAndSendsNothing) {
    namespace t = proto::result::set_battlearray;
    // The callback reports plain integers, so the named results are cast once for the table below.
    const int girl = static_cast<int>(t::kGirlRefused), assist = static_cast<int>(t::kAssistRefused);
    // The order of checks shows in the rows. Family 3040301 is not owned and alone gives the
    // assist code, yet with girl 4 the girl's code comes back, so she is checked first. With one
    // family in slots 1 and 2, the later slot is blamed: slot 2 holds kWindB, which is free, and
    // kWindA, which slot 1 already has, giving slot 2 and reason 3.
    struct Case {
        const char* what;
        arena_team team;
        Code expected;
    } cases[] = {
        {"no girl", {}, {2, 0, 0}},
        {"a girl not owned, before her assists", {{1, slot(1, 4, 3040301)}}, {girl, 1, 1}},
        {"one girl in slots 1 and 3", {{1, slot(1, 1)}, {3, slot(3, 1)}}, {girl, 3, 2}},
        {"one family in both places of a slot", {{1, slot(1, 1, kWindA, kWindA)}}, {assist, 1, 3}},
        {"one family in slots 1 and 2",
         {{1, slot(1, 1, kWindA)}, {2, slot(2, 2, kWindB, kWindA)}},
         {assist, 2, 3}},
        {"a water assist on a water-less girl", {{1, slot(1, 1, kWater)}}, {assist, 1, 2}},
        {"a family not owned", {{1, slot(1, 1, 3040301)}}, {assist, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(store(c.team), c.expected);
    }
    // After all the refusals above the server has still had no request, so they were decided
    // locally.
    EXPECT_EQ(requests("set_arena_battle_array"), 0u);

    // A team that passes is sent every time, also unchanged, and stored as families.
    const arena_team team{{1, slot(1, 1, kWindA)}, {2, slot(2, 2, kWindB)}};
    EXPECT_EQ(store(team), (Code{1, 0, 0}));
    EXPECT_EQ(store(team), (Code{1, 0, 0}));
    EXPECT_EQ(requests("set_arena_battle_array"), 2u);
    ASSERT_EQ(serverPlayer(id_).arena.battlearray.size(), 2u);
    // The server's list starts at 0, so index 1 is the second slot.
    EXPECT_EQ(serverPlayer(id_).arena.battlearray[1].first_assist, kWindB);
}

TEST_F(ArenaManagerTest, TheServersRefusalsComeBackWithTheirSlotAndReasonOrAsZero) {
    // A refusal with a slot and a reason is passed on as it is. The last answer has code 7 and
    // neither of them, and the caller gets three zeros.
    struct Case {
        proto::set_arena_battle_array::Answer answer;
        Code expected;
    } cases[] = {
        {{4, 2, 1}, {4, 2, 1}},
        {{5, 1, 3}, {5, 1, 3}},
        {{7, std::nullopt, std::nullopt}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The scripted answer refers to the row of this pass, which is still there because store
        // waits for the answer before the loop moves on.
        script<proto::set_arena_battle_array>([&](const auto&) { return c.answer; });
        // The team must pass the local check, or the request would not go out and the scripted
        // answer would not be used.
        EXPECT_EQ(store({{1, slot(1, 1)}}), c.expected);
    }
}

TEST_F(ArenaManagerTest, AReportPaysOnlyAPositiveHonourAndARefusalCallsNothing) {
    // The answers hold the code, the rank and the honour. A missing honour counts as 0 and the
    // callback still comes; with code 2 neither the callback nor any honour comes.
    struct Case {
        proto::fight_with_player_result::Answer answer;
        bool called;
        int64_t honour;
    } cases[] = {
        {{1, 7, 120}, true, 120},
        {{1, 7, 0}, true, 0},
        {{1, 7, std::nullopt}, true, 0},
        {{2, std::nullopt, std::nullopt}, false, 0},
    };
    for (const Case& c : cases) {
        script<proto::fight_with_player_result>([&](const auto&) { return c.answer; });
        // The honour paid in one row stays in the model for the next, so each row measures the
        // difference: 120 in the first and 0 in the others.
        const int64_t before = model().honor;
        bool called = false;
        int64_t rank = 0;
        arena().passArena(1, [&](int64_t r, int64_t) { called = true, rank = r; });
        // A fixed step is used instead of waiting for the callback, because in the last row the
        // callback must not come.
        game_.advance(1);
        EXPECT_EQ(called, c.called);
        if (c.called) {
            EXPECT_EQ(rank, 7);
        }
        EXPECT_EQ(model().honor - before, c.honour);
    }
}

TEST_F(ArenaManagerTest, ARefusedChallengeCallsTheFailureAndStoresNoRecords) {
    // The manager is reached through getInstance and could hold records from before, so both are
    // checked to be empty first. Otherwise the check after the refusal would prove little.
    EXPECT_FALSE(arena().getArenaPlayer());
    EXPECT_FALSE(arena().getArenaEnemy());
    proto::arena_record own, enemy;
    enemy.playerid = 424242;  // never offered
    std::optional<int> failed;
    // Both records are complete enough to be sent; what the server refuses is the opponent's id.
    // The failure callback gets 0.
    arena().beginArenaFight(&own, &enemy, [&](int code) { failed = code; });
    ASSERT_TRUE(runUntil([&] { return failed.has_value(); }, 3));
    EXPECT_EQ(*failed, 0);
    EXPECT_FALSE(arena().getArenaPlayer());
    EXPECT_TRUE(switches_.empty());
}

TEST(ArenaAwards, ARankFindsItsBandAndRanksOutsideEveryBandFindNone) {
    // The rows sit on the edges of the bands: 4 and 10 pay the same and 11 starts the next, and
    // the last band includes 10000000 but not 10000001. Outside the bands both rewards are empty,
    // not 0.
    struct Case {
        int64_t rank;
        std::optional<int> diamond, honor;
    } cases[] = {
        {1, 1000, 3000},
        {4, 850, 3000},
        {10, 850, 3000},
        {11, 800, 2500},
        {5001, 300, 1000},
        {10000000, 300, 1000},
        {0, std::nullopt, std::nullopt},
        {10000001, std::nullopt, std::nullopt},
        {std::numeric_limits<int64_t>::max(), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        const arena_awards a = arena_manager::getArenaAwards(c.rank);
        EXPECT_EQ(a.diamond, c.diamond);
        EXPECT_EQ(a.honor, c.honor);
    }
}

TEST(ArenaToken, NumbersArePlainDecimalsOfAtMostFourteenDigits) {
    // Fourteen significant digits are kept, then zeros fill the places: 123456789012345.6 rounds
    // to 12345678901235 and one zero follows. No exponent is used, neither for 0.0000125 nor for
    // 1e20, and trailing zeros after the point are dropped.
    struct Case {
        double v;
        const char* text;
    } cases[] = {
        {0, "0"},
        {20, "20"},
        {2.5, "2.5"},
        {1.0 / 3, "0.33333333333333"},
        {0.0000125, "0.0000125"},
        {123456789012345.6, "123456789012350"},
        {1e20, "100000000000000000000"},
        {-1.75, "-1.75"},
    };
    for (const Case& c : cases) EXPECT_EQ(arenaTokenNumber(c.v), c.text) << c.v;
}

}  // namespace
