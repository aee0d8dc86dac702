// The idle battle's progress requests: kills, the boss report and its
// answer, chapters, difficulties, the quick idle pass and the offline gains.

#include <gtest/gtest.h>

#include "PlayerTest.h"
#include "controller/global_func.h"
#include "controller/parse_server.h"
#include "data/DiamondUpdateTable.h"
#include "devserver/PlayerRules.h"
#include "engine/ui/Text.h"
#include "fight/FightManager.h"
#include "model/fight_hooks.h"
#include "proto/Results.h"

namespace {

using playertest::PlayerTest;

// Drives the progress calls of parse_server against an in-process server and compares what was
// requested, what the callback received and what the player model holds afterwards. Tests that
// need an exact answer script one; the others let the server's own rules decide, and then compare
// the model with the server's player. Answers arrive in a later frame, so a test fills a variable
// in the callback and steps frames until it is set. The token test stands apart: it needs no login
// and calls the formatter directly.
constexpr int kPart = 5011201;
// The account used here holds 5 of these. Answers carry new totals, so a total of 9 means a gain
// of 4 and a total of 40 a gain of 35.
constexpr int kGift = 6700101;

// The token is the power followed by four stats of one fighter, joined with &. Slot r is used if
// filled, otherwise the highest filled slot: with slots 1 and 3 filled and r 2, slot 3 gives
// 130&5&6&2&16. An empty squad gives zeros and 20 as the last stat.
TEST(BossToken, TheReportTakesSlotRElseTheLastFilledSlot) {
    recorded_fight_hooks fight;
    // No stat is shared between the fighters, so a token shows which slot was read. The fractions
    // 1.5 and 1.25 also pin that numbers are written without padding zeros.
    const squad_fighter_stats one{1.5, 2, 1, 20}, two{3, 4, 1.25, 18}, three{5, 6, 2, 16};
    struct Case {
        const char* what;
        std::vector<int> slots;  // filled
        int r;
        std::string token;
    } cases[] = {
        {"slots 1 and 3, r 2", {1, 3}, 2, "130&5&6&2&16"},
        {"slots 1 and 3, r 1", {1, 3}, 1, "130&1.5&2&1&20"},
        {"slots 1 and 3, r 3", {1, 3}, 3, "130&5&6&2&16"},
        {"slots 2 and 3, r 1: slot 1 is empty, the last filled slot", {2, 3}, 1, "130&5&6&2&16"},
        {"slots 2 and 3, r 2", {2, 3}, 2, "130&3&4&1.25&18"},
        {"a full squad, r 2", {1, 2, 3}, 2, "130&3&4&1.25&18"},
        {"slot 2 alone", {2}, 1, "130&3&4&1.25&18"},
        {"a squad without fighters", {}, 2, "130&0&0&0&20"},
    };
    // Index 0 is a filler so that slot numbers 1 to 3 index the array directly; a case must not
    // list slot 0.
    const squad_fighter_stats* bySlot[] = {nullptr, &one, &two, &three};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fight is shared by the cases, so all three slots are emptied first; a fighter left
        // from the previous case would change the fallback.
        for (int slot = 1; slot <= 3; ++slot) fight.setFighter(slot, std::nullopt);
        for (int slot : c.slots) fight.setFighter(slot, *bySlot[slot]);
        EXPECT_EQ(parse_server::bossToken(130, &fight, c.r), c.token);
    }
    EXPECT_EQ(parse_server::bossToken(100, nullptr, 1), "100&0&0&0&20") << "no battle at all";
}

// Logs in a developed account and puts two empty labels in the scene as the global gold and
// diamond labels. A label that still reads "" at the end of a test was never refreshed.
class Progression : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        loginAndLoad("developed");
        // Must follow the login, so that the request counts in the tests cover only what the test
        // itself sends.
        server().clearRecords();
        gold_ = game_.scene()->addChild(engine::Text::create("", "fonts/new.ttf", 20));
        diamond_ = game_.scene()->addChild(engine::Text::create("", "fonts/new.ttf", 20));
        global_gold_label = gold_;
        global_diamond_label = diamond_;
    }
    parse_server& progress() { return parse_server::getInstance(); }

    engine::Text* gold_ = nullptr;
    engine::Text* diamond_ = nullptr;
};

TEST_F(Progression, ABossReportIsSentWithTheAccountsPowerAndThePiecesGainedAreNamedInOrder) {
    // The fighter in squad slot 2 is the only one, so every draw reports her.
    model_manager unit;
    // The four stats differ from the empty squad's 0, 0, 0 and 20, so the token &2&3&1&19 can only
    // come from this fighter.
    unit.hpFactor = 2;
    unit.damageFactor = 3;
    unit.attackspeed = 1;
    unit.xpcd = 19;
    FightManager& fight = FightManager::getInstance();
    fight.addPlayer(fight.adopt(std::make_unique<FightCharacter>(fight, unit, "player")), 2);
    // Five pieces are held before the report, so the answered total of 8 adds the pieces at
    // positions 6, 7 and 8.
    model().items[kPart] =
        inventory_entry{kPart, data::kITEM_COMPONENT, 5, std::vector<component_piece>(5), false, false};
    // The piece count is kept apart from the item entry, so both are set to 5 here; the answer
    // must bring the count to 8 as well.
    model().component_count = 5;
    script<proto::pass_boss_level>([](const proto::pass_boss_level::Request&) {
        proto::pass_boss_level::Answer a;
        a.result = 1;
        a.gold = 300;
        // Items are totals while gold is an increment: 8 pieces against 5 held is a gain of 3, but
        // gold 300 is added to what is there.
        a.items = {proto::server_item{kPart, kPart, 8, std::vector<proto::component_attr>(8)},
                   proto::server_item{kGift, kGift, 9, {}}};  // 5 held
        a.level = 36;
        a.curlevel = 35;
        a.curmode = 1;
        return a;
    });
    std::optional<gained_reward> got;
    const int64_t goldBefore = model().gold;
    progress().passLevel(1, 34, [&](int result, const gained_reward& reward) {
        EXPECT_EQ(result, 1);
        got = reward;
    });
    ASSERT_TRUE(runUntil([&] { return got.has_value(); }));

    const auto sent = server().requestsOf<proto::pass_boss_level>();
    ASSERT_EQ(sent.size(), 1u);
    // The power is cut to a whole number before it goes into the token, so the expected text needs
    // the same cast.
    const std::string power =
        std::to_string(static_cast<int64_t>(model().basicmodel.science_point));
    EXPECT_EQ(sent[0].token, power + "&2&3&1&19");
    EXPECT_EQ(sent[0].level, 34);

    // Pieces are listed one by one with their position, since each has its own attributes; a plain
    // item is one entry with the gained amount, here 9 - 5 = 4, and no position.
    EXPECT_EQ(got->items,
              (std::vector<drop_entry>{{kPart, 1, 6}, {kPart, 1, 7}, {kPart, 1, 8}, {kGift, 4, {}}}));
    EXPECT_EQ(got->gold, 300);
    EXPECT_EQ(model().gold, goldBefore + 300);
    EXPECT_EQ(model().component_count, 8);
    EXPECT_EQ(model().level, 36);
    EXPECT_EQ(model().curLevel, 35);
    EXPECT_FALSE(model().levelmode.empty()) << "an answer without mode keeps the progress per difficulty";
    EXPECT_EQ(gold_->getString(), global_trans_number(model().gold));
    EXPECT_GT(gold_->getNumberOfRunningActions(), 0u) << "the gold label pulses";
}

// The refusal deliberately carries gold, items and levels, so that applying any of them would
// show. The callback still runs, with result 0 and an empty reward.
TEST_F(Progression, ARefusedBossReportAppliesNothing) {
    script<proto::pass_boss_level>([](const auto&) {
        proto::pass_boss_level::Answer a;
        a.result = 0;
        a.gold = 300;
        a.items = {proto::server_item{kGift, kGift, 40, {}}};
        a.level = 99;
        a.curlevel = 99;
        return a;
    });
    const playermodel_fields before = model();
    std::optional<std::pair<int, gained_reward>> got;
    progress().passLevel(1, 34,
                         [&](int result, const gained_reward& reward) { got.emplace(result, reward); });
    ASSERT_TRUE(runUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->first, 0);
    EXPECT_TRUE(got->second.items.empty());
    EXPECT_EQ(got->second.gold, 0);
    EXPECT_EQ(model().gold, before.gold);
    EXPECT_EQ(model().level, before.level);
    EXPECT_EQ(model().curLevel, before.curLevel);
    EXPECT_EQ(model().items, before.items);
}

TEST_F(Progression, AKillPaysOnlyOnResultOne) {
    // Taken from the server's own stage rules, so the kill is one the server accepts.
    const int64_t monster = *devserver::rules::stageMonsters(1, 34).begin();
    std::vector<drop_entry> drops;
    int calls = 0;
    progress().passMonster(1, 34, static_cast<int>(monster), [&](const std::vector<drop_entry>& d) {
        drops = d;
        ++calls;
    });
    ASSERT_TRUE(runUntil([&] { return calls == 1; }));
    EXPECT_EQ(model().gold, server().player(model().playerid)->gold) << "the server's credit, as answered";

    const int64_t gold = model().gold;
    progress().passMonster(1, 34, 1, [&](const std::vector<drop_entry>&) { ++calls; });  // not on the stage
    // A refused kill has no callback to wait for, so a fixed two seconds pass before the count is
    // checked.
    game_.advance(2);
    EXPECT_EQ(calls, 1) << "a refused kill calls nothing";
    EXPECT_EQ(model().gold, gold);
}

TEST_F(Progression, ChapterAnswersWriteOnlyTheProgressTheyCarry) {
    namespace r = proto::result::unlock_next_chapter;
    // In the answers below the second value is the level and the fourth the current level; an
    // empty one is not carried and leaves the model's value alone.
    auto unlock = [&](proto::unlock_next_chapter::Answer answer) {
        script<proto::unlock_next_chapter>([answer](const auto&) { return answer; });
        std::optional<int> got;
        progress().unlockNextChapter(1, 34, [&](int result) { got = result; });
        EXPECT_TRUE(runUntil([&] { return got.has_value(); }));
        // No expected result is -1, so a missing answer fails the comparison as well.
        return got.value_or(-1);
    };
    const int level = model().level;
    EXPECT_EQ(unlock({r::kTooWeak, {}, {}, {}, {}}), 4);
    EXPECT_EQ(model().level, level) << "a refusal without progress leaves it";
    EXPECT_EQ(unlock({r::kLastChapter, {}, {}, 77, {}}), 2);
    EXPECT_EQ(model().curLevel, 77) << "a refusal writes what it carries";
    // Result 9 is none of the known ones: the callback gets 0 and the carried level 90 is not
    // written.
    EXPECT_EQ(unlock({9, 90, {}, 90, 1}), 0);
    EXPECT_EQ(model().level, level) << "an unknown result changes nothing";
    EXPECT_EQ(unlock({1, 41, {}, 41, 1}), 1);
    EXPECT_EQ(model().level, 41);
    EXPECT_EQ(model().curLevel, 41);
}

TEST_F(Progression, AClosedDifficultyIsRefusedWithoutARequest) {
    std::optional<int> got;
    progress().selectCurMode(data::MODE_HARD, [&](int result) { got = result; });
    EXPECT_EQ(got, 2) << "at once";
    progress().selectCurMode(data::MODE_NORMAL, [&](int result) { got = result; });
    // Waits for the value 1, not just for a value, because the refusal above has already filled
    // the variable with 2.
    ASSERT_TRUE(runUntil([&] { return got == 1; }));
    EXPECT_EQ(server().requestsNamed("select_curmode").size(), 1u);
    EXPECT_EQ(model().curMode, data::MODE_NORMAL);
    EXPECT_EQ(model().curLevel, 5);
}

TEST_F(Progression, QuickPassesCountAndChargeAsTheServerDoes) {
    auto times = [&] {
        std::optional<int> got;
        progress().getQuickFightTime([&](int t) { got = t; });
        EXPECT_TRUE(runUntil([&] { return got.has_value(); }));
        return got.value_or(-1);
    };
    auto pass = [&] {
        std::optional<std::pair<int, idle_report>> got;
        progress().passQuickFight(
            [&](int result, const idle_report& report) { got.emplace(result, report); });
        EXPECT_TRUE(runUntil([&] { return got.has_value(); }));
        return got.value_or(std::pair<int, idle_report>{-1, {}});
    };
    // Client and server keep separate balances, so both are set to 100; otherwise the comparison
    // after each pass would start from different amounts.
    server().player(model().playerid)->diamond = model().diamond = 100;
    for (int used = 0; used < 2; ++used) {
        SCOPED_TRACE(used);
        EXPECT_EQ(times(), used);
        const auto [result, report] = pass();
        EXPECT_EQ(result, 1);
        EXPECT_GT(report.fightcount, 0);
        EXPECT_EQ(model().diamond, server().player(model().playerid)->diamond);
        EXPECT_EQ(model().gold, server().player(model().playerid)->gold);
    }
    EXPECT_EQ(server().player(model().playerid)->quick_pass_used, 2);
    // Two passes are used by now and 10 diamonds do not cover the next one, which comes back as
    // result 2.
    server().player(model().playerid)->diamond = model().diamond = 10;
    EXPECT_EQ(pass().first, 2) << "too few diamonds for the third";
}

TEST_F(Progression, AFreeQuickPassThatYieldsDiamondsRefreshesTheDiamondLabel) {
    script<proto::quick_pass_level>([](const auto&) {
        proto::quick_pass_level::Answer a;
        a.result = 1;
        a.fightcount = 240;
        a.diamond = 5;
        // Nothing is spent, so the label must be refreshed because of the 5 diamonds gained, not
        // because of a cost.
        a.costdiamond = 0;
        a.gainexp = 12;
        return a;
    });
    const int64_t diamonds = model().diamond;
    std::optional<idle_report> got;
    progress().passQuickFight([&](int, const idle_report& r) { got = r; });
    ASSERT_TRUE(runUntil([&] { return got.has_value(); }));
    EXPECT_EQ(model().diamond, diamonds + 5);
    EXPECT_EQ(diamond_->getString(), global_trans_number(diamonds + 5));
    EXPECT_EQ(gold_->getString(), "") << "no gold, no gold label";
    EXPECT_EQ(got->exp, 12);
}

TEST_F(Progression, OfflineGainsCreditOnlyOnResultOne) {
    script<proto::pass_offline>([](const auto&) {
        proto::pass_offline::Answer a;
        a.result = 0;
        a.gold = 500;
        a.items = {proto::server_item{kGift, kGift, 40, {}}};
        return a;
    });
    const int64_t gold = model().gold;
    std::optional<int> got;
    progress().passOfflineFight([&](int result, const idle_report&) { got = result; });
    ASSERT_TRUE(runUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got, 0);
    EXPECT_EQ(model().gold, gold);
    // Still 5 and not the answered 40; the gain of 35 checked at the end is counted from this
    // untouched stock.
    EXPECT_EQ(model().items.at(kGift).number, 5);

    // Replaces the refusing script, so the second call gets the same gold and items with result 1
    // and only now are they credited.
    script<proto::pass_offline>([](const auto&) {
        proto::pass_offline::Answer a;
        a.result = 1;
        a.offlinetime = 3600;
        a.gold = 500;
        a.items = {proto::server_item{kGift, kGift, 40, {}}};
        return a;
    });
    std::optional<idle_report> report;
    progress().passOfflineFight([&](int, const idle_report& r) { report = r; });
    ASSERT_TRUE(runUntil([&] { return report.has_value(); }));
    EXPECT_EQ(model().gold, gold + 500);
    EXPECT_EQ(report->offlinetime, 3600);
    EXPECT_EQ(report->items, (std::vector<drop_entry>{{kGift, 35, {}}}));
}

}  // namespace
