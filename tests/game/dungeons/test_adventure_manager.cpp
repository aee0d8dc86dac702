// The dungeon manager against the in-process server, with the battle stage
// fighting behind it: the start rules of each family, what a sweep credits
// (parts by piece, the named ticket), the dungeon fight handed to the stage
// and back on every end of its report, the loss pop-up, and the squad of the
// equal-power event.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "DungeonTest.h"
#include "controller/SwitchManageLayer.h"
#include "controller/item_manager.h"
#include "data/StageTables.h"
#include "proto/Results.h"
#include "view/Layer/PopLayer.h"

namespace dungeontest {
namespace {

// An empty result from begin() does not prove that a fight started, since a start during an arena
// fight calls nothing back either. The check below therefore looks at the manager's mode and level
// and at the stage's fight type.
class AdventureManager : public DungeonTest {
protected:
    // A start that called nothing back: the fight handed to the stage.
    void expectFightStarted(int mode, int level) {
        EXPECT_EQ(adventure().curMode, mode);
        EXPECT_EQ(adventure().curLevel, level);
        EXPECT_EQ(stage()->fighttype(), data::FIGHTTYPE_ADVENTURE);
    }
};

// The first table holds starts that are refused with a code, the second those that reach the
// stage. In each refused training row the used count equals five plus the bought count (5 and 0, 7
// and 2, 10 and 5); the code changes from 3 to 4 once five are bought.
TEST_F(AdventureManager, EachFamilyStartsByItsOwnRule) {
    enterDungeonsWith([](devserver::Player& p) {
        // The first number is the frontier: with 3, level 2 lies below it and level 3 is on it.
        // The ticket is erased so that the starts below the frontier in dungeon 21 are refused.
        p.adventure.modes[21] = {3, 2};
        p.adventure.modes[31] = {3, 0};
        p.items.erase(kTicket21);
    });
    // The levels set above live on the server, so each family's status is fetched before the first
    // start.
    for (int family : {1, 2, 3}) fetchStatus(family);

    struct Case {
        const char* what;
        int mode, level;
        bool sweep;
        int used, bought;
        std::optional<int> code;  // none: a fight starts
    } cases[] = {
        {"training, 5 used, none bought", kOpenTraining, 1, false, 5, 0, 3},
        {"training, 7 used, 2 bought", kOpenTraining, 1, true, 7, 2, 3},
        {"training, 10 used, 5 bought", kOpenTraining, 1, false, 10, 5, 4},
        {"adventure below the frontier without a ticket: a fight", 21, 2, false, 0, 0, 3},
        {"adventure below the frontier without a ticket: a sweep", 21, 2, true, 0, 0, 3},
        {"event below the frontier", 31, 2, false, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counted anew for each case, so that the check below proves this refusal sent no request.
        const size_t sweeps = received("get_adventure_drop").size();
        const std::optional<adventure_start> got = begin(c.mode, c.level, c.sweep, c.used, c.bought);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->code, *c.code);
        EXPECT_FALSE(got->reward);
        EXPECT_EQ(received("get_adventure_drop").size(), sweeps) << "nothing sent";
        EXPECT_TRUE(stage()->isNormalFight());
    }

    // The starts that go on: each takes the stage once the last one is over.
    struct Start {
        const char* what;
        int mode, level;
        bool sweep;
        int used;
    } starts[] = {
        {"training, 4 used, none bought", kOpenTraining, 1, false, 4},
        {"adventure, the frontier without a ticket", 21, 3, false, 0},
        {"event, the frontier with the sweep flag", 31, 3, true, 0},
    };
    for (const Start& s : starts) {
        SCOPED_TRACE(s.what);
        // With no callback, begin() waits out its limit of 1 before it returns empty.
        EXPECT_FALSE(begin(s.mode, s.level, s.sweep, s.used, 0)) << "a fight calls nothing back";
        expectFightStarted(s.mode, s.level);
        EXPECT_EQ(SwitchManageLayer::activeLayerName(), std::optional<std::string>("FightLayer"));
        // A loss sends no pass report, so it ends the fight without moving the frontier. The stage
        // must be back on the story before the next row starts.
        loseDungeonFight();
        ASSERT_TRUE(backOnTheStory());
    }
    EXPECT_TRUE(game_.log().contains("try to begin adventure fight of 12-1"));
    EXPECT_TRUE(game_.log().contains("try to begin adventure fight of 21-3"));
    EXPECT_FALSE(game_.log().contains("try to begin adventure fight of 31-3")) << "the event start writes no line";
}

TEST_F(AdventureManager, ASweepListsEachNewPartPieceByItsOrderAndTakesTheNamedTicket) {
    enterDungeons();
    constexpr int kPart = 5012100;
    // The bag holds 4 pieces; the answer names 7 and the ticket it took.
    proto::server_item before{kPart, kPart, 4, std::vector<proto::component_attr>(4)};
    // A part carries one component_attr per piece, so the count of 4 comes with four of them. The
    // bag is filled on the client, and the scripted answer below is measured against it.
    items().setItemByServerItem(before);
    items().putItem(data::kITEM_BOSS_TICKET, kTicket21, 2);
    server().on<proto::get_adventure_drop>([](devserver::Context&, const proto::get_adventure_drop::Request&) {
        proto::get_adventure_drop::Answer a;
        a.result = proto::result::kDone;
        a.gold = 300;
        // For a part the answer gives the new total, not the gain: 7 against 4 in the bag means
        // three new pieces, listed one by one as numbers 5, 6 and 7. The other item has no
        // component attributes and stays a single entry of 9 without a piece number.
        a.items = {{kPart, kPart, 7, std::vector<proto::component_attr>(7)}, {1100001, 1100001, 9, {}}};
        a.ticket = kTicket21;
        return a;
    });
    const int64_t gold = model().gold;
    std::optional<adventure_start> got;
    adventure().getAdventureDrops(2, "21-1", [&](const adventure_start& s) { got = s; });
    ASSERT_TRUE(runUntil([&] { return got.has_value(); }));
    ASSERT_EQ(got->code, 1);
    ASSERT_TRUE(got->reward);
    EXPECT_EQ(got->reward->gold, 300);
    EXPECT_EQ(model().gold, gold + 300);
    const std::vector<drop_entry> expected{
        {kPart, 1, 5}, {kPart, 1, 6}, {kPart, 1, 7}, {1100001, 9, std::nullopt}};
    EXPECT_EQ(got->reward->items, expected);
    EXPECT_EQ(items().getItemNumber(kTicket21), 1) << "one ticket named, one removed";

    // A first clear names no ticket: the count stays.
    server().on<proto::get_adventure_drop>(
        [](devserver::Context&, const proto::get_adventure_drop::Request&) {
            proto::get_adventure_drop::Answer a;
            a.result = proto::result::kDone;
            return a;
        });
    // Without the reset, runUntil would stop at once on the previous answer and the checks would
    // read old data.
    got.reset();
    adventure().getAdventureDrops(2, "21-1", [&](const adventure_start& s) { got = s; });
    ASSERT_TRUE(runUntil([&] { return got.has_value(); }));
    EXPECT_EQ(items().getItemNumber(kTicket21), 1);

    server().on<proto::get_adventure_drop>([](devserver::Context&, const proto::get_adventure_drop::Request&) {
        // An answer left at its defaults plays the refusal, which must come back as code 2 with no
        // reward.
        return proto::get_adventure_drop::Answer{};
    });
    got.reset();
    adventure().getAdventureDrops(2, "21-1", [&](const adventure_start& s) { got = s; });
    ASSERT_TRUE(runUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->code, 2) << "a refused sweep";
    EXPECT_FALSE(got->reward);
}

TEST_F(AdventureManager, AWonFightIsReportedForItsLevelAlsoWhenASweepRanMeanwhile) {
    enterDungeonsWith([](devserver::Player& p) {
        // Level 4 is the frontier, so it can be fought without spending a ticket. Level 2 lies
        // below it, so the sweep costs one of the three tickets.
        p.adventure.modes[21] = {4, 2};
        p.items[kTicket21] = {kTicket21, 3, {}};
    });
    fetchStatus(2);
    // The report carries canrob as true only if nobody in the squad falls, so the squad has to
    // outlast the wait and the sweep.
    model().basicmodel.science_point *= 50;  // no girl falls before the enemies do
    EXPECT_FALSE(begin(21, 4, false));
    ASSERT_TRUE(dungeonFighting());
    // The sweep runs while the fight for level 4 is still on the stage. If it overwrote curLevel,
    // the later report would name level 2.
    const std::optional<adventure_start> swept = begin(21, 2, true);
    ASSERT_TRUE(swept);
    EXPECT_EQ(swept->code, 1);
    EXPECT_EQ(adventure().curLevel, 4) << "the sweep leaves the fight's level";

    winDungeonFight();
    ASSERT_TRUE(runUntil([&] { return !server().requestsOf<proto::pass_adventure>().empty(); }, 10));
    const proto::pass_adventure::Request report = server().requestsOf<proto::pass_adventure>().back();
    EXPECT_EQ(report.mode, 21);
    EXPECT_EQ(report.level, 4);
    EXPECT_TRUE(report.canrob);
    ASSERT_TRUE(backOnTheStory());
    EXPECT_EQ(serverPlayer().adventure.modes[21].level, 5);
    // The win at level 4 without losses raises roblevel from 2 to 4, and the frontier moves from 4
    // to 5.
    EXPECT_EQ(serverPlayer().adventure.modes[21].roblevel, 4);
    EXPECT_EQ(items().getItemNumber(kTicket21), 2) << "the sweep's ticket; the first clear took none";
}

TEST_F(AdventureManager, AFallenGirlReportsNoCanrob) {
    enterDungeons();
    fetchStatus(2);
    begin(21, 1, false);
    // Slot 1 dies before the enemies do. The fight still counts as won and is reported, but with
    // canrob false, so roblevel stays 0.
    winDungeonFight({1});
    ASSERT_TRUE(runUntil([&] { return !server().requestsOf<proto::pass_adventure>().empty(); }, 10));
    EXPECT_FALSE(server().requestsOf<proto::pass_adventure>().back().canrob);
    ASSERT_TRUE(backOnTheStory());
    EXPECT_EQ(serverPlayer().adventure.modes[21].roblevel, 0);
}

// Every end of the report hands the stage back to the story; only a taken one credits.
TEST_F(AdventureManager, EveryEndOfTheReportReturnsTheStageToTheStory) {
    struct Case {
        const char* what;
        int64_t result;
        bool answered;
        bool credited;
    } cases[] = {
        {"taken", proto::result::kDone, true, true},
        {"refused with 2", 2, true, false},
        {"never answered", proto::result::kDone, false, false},
    };
    // Level 1 lies below the frontier of 3, so a start needs a ticket; each round puts one in the
    // bag first.
    enterDungeonsWith([](devserver::Player& p) { p.adventure.modes[21] = {3, 2}; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The handler stays registered after this statement, so it takes its own copy of the case.
        server().on<proto::pass_adventure>([this, c](devserver::Context&, const proto::pass_adventure::Request&) {
            // Unanswered: this answer and the four the resends replay are lost.
            if (!c.answered) server().dropNextAnswers(5);
            proto::pass_adventure::Answer a;
            a.result = c.result;
            // Gold and ticket are filled in for every case, the refused one too, so crediting
            // without a look at the result would show up below.
            a.gold = 777;
            a.ticket = kTicket21;
            return a;
        });
        items().putItem(data::kITEM_BOSS_TICKET, kTicket21, 1);
        // Read after the ticket is put in and before the fight, so the comparison does not depend
        // on what earlier rounds left behind.
        const int tickets = items().getItemNumber(kTicket21);
        const int64_t gold = model().gold;
        fetchStatus(2);
        begin(21, 1, false);
        winDungeonFight();
        // Longer than the default 40, because the unanswered case has to run through its resends
        // before the stage is handed back.
        ASSERT_TRUE(backOnTheStory(60));
        EXPECT_EQ(model().gold - gold, c.credited ? 777 : 0);
        EXPECT_EQ(items().getItemNumber(kTicket21), tickets - (c.credited ? 1 : 0));
        EXPECT_EQ(home()->stageKind(), data::FIGHTTYPE_NORMAL);
    }
    EXPECT_TRUE(game_.log().contains("pass_adventure of 21-1 went unanswered")) << game_.log().text();
}

TEST_F(AdventureManager, ALostFightSendsNothingAndItsPopUpLeadsBackToTheDungeon) {
    enterDungeonsWith([](devserver::Player& p) { p.adventure.modes[24] = {2, 0}; });
    fetchStatus(2);
    begin(24, 2, false);
    loseDungeonFight();
    ASSERT_TRUE(backOnTheStory());
    EXPECT_TRUE(server().requestsOf<proto::pass_adventure>().empty());
    const data::LevelRow* row = data::level_data().find("24-2");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(labelsShowing("副本挑战失败"), 1);
    EXPECT_EQ(labelsShowing(row->description.value_or("") + "关卡挑战失败"), 1);

    // Cleared so that the first entry afterwards is the request raised by tapping the pop-up's
    // back button.
    switches_.clear();
    ASSERT_TRUE(game_.tap("Pop_Gain/Panel_Back/button_back"));
    game_.stepFrames(2);
    ASSERT_FALSE(switches_.empty());
    const std::optional<SwitchShowLayerRequest> asked = switches_.front();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->layerName, "InstanceLayer");
    ASSERT_TRUE(asked->initparam);
    // Both numbers follow from the mode: 24 / 10 = 2 is the family's panel, and the last digit, 4,
    // is the dungeon within it.
    EXPECT_EQ(asked->initparam->panelID, 2);
    EXPECT_EQ(asked->initparam->instType, 4);
}

TEST_F(AdventureManager, AStartDuringAnArenaFightKeepsTheLevelAndShowsTheHomeScreen) {
    enterDungeons();
    fetchStatus(2);
    // Values that differ from the 21 and 1 asked for below, so an overwrite by the rejected start
    // would be seen.
    adventure().curMode = 22;
    adventure().curLevel = 7;
    ASSERT_TRUE(stage()->switchFight(data::FIGHTTYPE_ARENA));
    EXPECT_FALSE(begin(21, 1, false));
    EXPECT_EQ(adventure().curMode, 22);
    EXPECT_EQ(adventure().curLevel, 7);
    EXPECT_EQ(SwitchManageLayer::activeLayerName(), std::optional<std::string>("FightLayer"));
    EXPECT_GE(labelsShowing("正在进行PVP战斗~~~"), 1);
}

// Dungeon 32: every girl fights at the science point of the team's first member, whatever the
// account's power; elsewhere the account's power counts.
TEST_F(AdventureManager, TheEqualPowerEventFightsAtTheMonstersSciencePoint) {
    enterDungeonsWith([](devserver::Player& p) { p.adventure.modes[32] = {1, 0}; });
    fetchStatus(3);
    fetchStatus(2);
    // Runs one fight at level 1 of the given dungeon and returns hp and damage by slot. The
    // strength is read while the fight runs, because losing it kills the whole squad.
    auto squadIn = [&](int mode) {
        begin(mode, 1, false);
        EXPECT_TRUE(dungeonFighting());
        const auto strength = squadStrength();
        loseDungeonFight();
        EXPECT_TRUE(backOnTheStory());
        return strength;
    };
    const double weak = model().basicmodel.science_point;
    // Both weak readings must be taken before the science point is raised on the next line.
    const auto weak32 = squadIn(32), weak21 = squadIn(21);
    model().basicmodel.science_point = weak * 20;  // a strong account
    const auto strong32 = squadIn(32), strong21 = squadIn(21);
    // Two empty maps would compare equal, so the squad must have been found for the next check to
    // mean anything.
    ASSERT_FALSE(weak32.empty());
    EXPECT_EQ(weak32, strong32);
    EXPECT_NE(weak21, strong21);

    // The same squad built on the story stage at the first member's science point.
    const data::LevelRow* row = data::level_data().find("32-1");
    ASSERT_NE(row, nullptr);
    const MonsterList team = monster_manager::initBossList(row->boss_team);
    ASSERT_FALSE(team.entries.empty());
    std::optional<double> power;
    // Set by hand because no dungeon fight is started here; the stage is back on the story after
    // the last loss.
    adventure().curMode = 32;
    adventure().curLevel = 1;
    // The callback has to run before this call returns, since nothing steps the game before the
    // check. If it did not, power would stay empty and the comparison would fail.
    adventure().initCurrentPlayer([&](std::optional<double> p) { power = p; });
    EXPECT_EQ(power, static_cast<double>(team.entries.front().majorlist->science_point));
}

}  // namespace
}  // namespace dungeontest
