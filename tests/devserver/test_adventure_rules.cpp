// The local server's dungeon rules over real sockets, checked against the
// player as the server saved it in its file: tries and their prices, tickets,
// frontiers and sweepable bounds, once-only event levels, rewards from the
// server's own drop tables, days that turn in the server's time zone, and
// reports the server refuses without changing anything.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "RawClient.h"
#include "ServerTest.h"
#include "data/DiamondUpdateTable.h"
#include "data/StageTables.h"
#include "data/constants.h"
#include "devserver/AdventureRules.h"
#include "proto/Results.h"

using devserver::AdventureRules;
using devserver::Player;
using devserver::Server;
using devserver_test::RawClient;

namespace {

// This is day 19679 since the epoch plus twelve hours. Starting at noon, half a day from midnight
// on either side, lets the zone cases below pick a date by adding or taking away hours.
constexpr int64_t kSaturdayNoon = 1700308800;  // 2023-11-18 12:00 UTC
constexpr int64_t kDay = 86400;
constexpr int64_t kMondayNoon = kSaturdayNoon + 2 * kDay;
constexpr int64_t kTicket21 = 6800301;  // the ticket of every level of dungeon 21

// Fixture for the tests that go through sockets. The usual path is enter(), which edits a player
// inside the running server and logs in, then status(), pass(), win() or sweep() as client calls,
// then saved() or held() to see what remained. The server's clock is chosen by the offset given
// when it starts, so a test that needs another day has to start a server again.
class DungeonRules : public devserver_test::SavedServerTest {
protected:
    DungeonRules() : SavedServerTest("rk-dungeons", static_cast<double>(kSaturdayNoon)) {}

    // The offset is stored before start(), the same order restart() keeps. The caller drops the
    // running server first.
    void startAt(int64_t unixOffset) {
        unixOffset_ = static_cast<double>(unixOffset);
        start();
    }
    // A "developed" player able to play every dungeon, logged in on a new connection.
    void enter(const std::function<void(Player&)>& edit = {}) {
        // The player is changed directly in the server's memory before the login, so the session
        // begins with the edited state.
        id = server->addPlayer("developed");
        Player& p = *server->player(id);
        p.grade = devserver::kTrainingGrade;
        p.diamond = 1000;
        // Two tickets are enough for one paid replay and one sweep, after which the count is 0.
        p.items[kTicket21] = {kTicket21, 2, {}};
        // The edit runs after the defaults, so a test can override them, for instance a balance of
        // 160 instead of 1000 or a ticket taken away.
        if (edit) edit(p);
        login(client, id);
    }
    // The server goes and a new one starts on the same file with its clock at `unixOffset`.
    void restart(int64_t unixOffset = kSaturdayNoon) {
        unixOffset_ = static_cast<double>(unixOffset);
        restartServer();
        login(client, id);
    }
    nlohmann::json saved() const { return SavedServerTest::saved(id); }
    proto::get_adventure_status::Answer status(int family) { return call<proto::get_adventure_status>({family}); }
    // Sends the report alone, without starting a fight. Tests of replayed or foreign reports need
    // this; the others go through win().
    proto::pass_adventure::Answer pass(int mode, int level, bool canrob = true) {
        return call<proto::pass_adventure>({mode, level, canrob});
    }
    proto::get_adventure_drop::Answer sweep(int mode, int level) {
        // The family is the mode's tens digit, so mode 21 asks under family 2. A sweep needs no
        // status call before it.
        return call<proto::get_adventure_drop>({mode / 10, data::stageKey(mode, level)});
    }
    // Status first (it starts the family's fight), then the report.
    proto::pass_adventure::Answer win(int mode, int level, bool canrob = true) {
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. For a mode such as 27 this still passes, since family 2 exists, and the
        // refusal comes from the report.
        EXPECT_EQ(status(mode / 10).result, proto::result::kDone);
        return pass(mode, level, canrob);
    }
    // The result refers into the answer passed in. With a temporary, as in entry(status(2),
    // 21).level, it is valid only until the end of that full expression; copy the entry to keep it
    // longer.
    const proto::adventure_mode& entry(const proto::get_adventure_status::Answer& a, int mode) {
        // Static, so that the reference returned after a failure still points at a live, empty
        // entry.
        static const proto::adventure_mode none;
        // Places count from 1 while the list is indexed from 0, hence the k - 1 below.
        const size_t k = static_cast<size_t>(data::dungeonPlace(mode));
        if (!a.mode || a.mode->size() < k) {
            ADD_FAILURE() << "no entry of mode " << mode;
            return none;
        }
        return (*a.mode)[k - 1];
    }
};

// ------------------------------------------------------------------ opening and days

TEST(DungeonDays, TrainingDungeonsOpenOnTheirWeekdayAndAtWeekendsInTheServersZone) {
    // This test calls the rules directly, with no server or socket, so zone and time are plain
    // arguments.
    Player p;
    p.grade = devserver::kTrainingGrade;
    p.levelmode[data::Difficulty::Easy] = {2, 2, 1, 0};  // stage 1 cleared
    struct Case {
        const char* what;
        int64_t zone;
        int64_t now;
        // The zone cases sit half an hour from midnight. Monday noon plus 11:30 is 23:30 UTC,
        // which at +01:00 is Tuesday 00:30, so dungeon 2 is open. Monday noon minus 11:30 is 00:30
        // UTC, which at -01:00 is Sunday 23:30, so all five are.
        int openTraining;  // the training dungeon open that day, 0 for all (a weekend)
    } cases[] = {
        {"Saturday noon, UTC", 0, kSaturdayNoon, 0},
        {"Monday noon, UTC", 0, kMondayNoon, 1},
        {"Monday 23:30 UTC is Tuesday at +01:00", 3600, kMondayNoon + 11 * 3600 + 1800, 2},
        {"Monday 00:30 UTC is still Sunday at -01:00", -3600, kMondayNoon - 11 * 3600 - 1800, 0},
        {"Friday noon", 0, kMondayNoon + 4 * kDay, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AdventureRules rules(static_cast<double>(c.zone));
        for (int k = 1; k <= 5; ++k) {
            const bool open = c.openTraining == 0 || c.openTraining == k;
            EXPECT_EQ(rules.dungeonStatus(p, data::dungeonMode(1, k), c.now),
                      open ? devserver::kDungeonOpen : devserver::kDungeonClosedToday)
                << "training " << k;
        }
    }
    const AdventureRules utc;
    Player fresh;
    fresh.grade = devserver::kTrainingGrade - 1;
    fresh.levelmode[data::Difficulty::Easy] = {1, 1, 1, 0};
    // Saturday opens every training dungeon to a player who qualifies, so this refusal cannot come
    // from the weekday.
    EXPECT_EQ(utc.dungeonStatus(fresh, 11, kSaturdayNoon), devserver::kDungeonLocked) << "below grade 60";
    EXPECT_EQ(utc.dungeonStatus(fresh, 21, kSaturdayNoon), devserver::kDungeonLocked) << "stage 1 not cleared";
    EXPECT_EQ(utc.dungeonStatus(p, 21, kSaturdayNoon), devserver::kDungeonOpen);
    EXPECT_EQ(utc.dungeonStatus(fresh, 32, kSaturdayNoon), devserver::kDungeonOpen) << "events are always open";
}

// The clock stands at Saturday, which is why the training family can be expected open throughout
// along with the other two.
TEST_F(DungeonRules, TheStatusListsAFamilysDungeonsInModeOrder) {
    enter([](Player& p) { p.adventure.modes[23] = {4, 2}; });
    for (int family : {1, 2, 3}) {
        SCOPED_TRACE(family);
        const auto a = status(family);
        ASSERT_EQ(a.result, proto::result::kDone);
        ASSERT_TRUE(a.mode);
        ASSERT_EQ(a.mode->size(), static_cast<size_t>(data::dungeonCount(family)));
        for (int k = 1; k <= data::dungeonCount(family); ++k) {
            const proto::adventure_mode& m = (*a.mode)[k - 1];
            EXPECT_EQ(m.status, devserver::kDungeonOpen);
            // Only the event family carries its mode as an id. In families 1 and 2 an entry is
            // known by its position alone, so the order of the list matters.
            EXPECT_EQ(m.id, family == 3 ? std::optional<int64_t>(data::dungeonMode(3, k)) : std::nullopt);
        }
    }
    EXPECT_EQ(entry(status(2), 23).level, 4);
    EXPECT_EQ(entry(status(2), 23).roblevel, 2);
    const auto none = status(4);
    EXPECT_EQ(none.result, proto::result::kOther);
    EXPECT_FALSE(none.mode);
}

// ------------------------------------------------------------------ tries

TEST_F(DungeonRules, BoughtTriesCostTheTablesPricesAndCountUntilTheDayTurns) {
    // Exactly the sum of the five prices, 20 + 20 + 30 + 40 + 50, so the balance ends at 0.
    enter([](Player& p) { p.diamond = 160; });
    int64_t spent = 0;
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const auto a = call<proto::add_train_time>({});
        ASSERT_EQ(a.result, proto::result::kDone);
        EXPECT_EQ(a.diamond, *data::diamondCost(data::DiamondCostKind::DungeonTry, n));
        spent += a.diamond;
    }
    EXPECT_EQ(spent, 20 + 20 + 30 + 40 + 50);
    // The balance is already 0 here, yet the answer names the purchase limit: that limit takes
    // precedence over the lack of diamonds. The next day the same empty balance gives
    // kDiamondsShort.
    EXPECT_EQ(call<proto::add_train_time>({}).result, proto::result::add_train_time::kAllBought);
    EXPECT_EQ(saved()["basic"]["diamond"], 0);

    restart();
    EXPECT_EQ(status(1).buy_time, 5) << "kept across a restart";
    restart(kSaturdayNoon + kDay);
    EXPECT_EQ(status(1).buy_time, 0) << "a new day";
    EXPECT_EQ(call<proto::add_train_time>({}).result, proto::result::add_train_time::kDiamondsShort);
}

TEST_F(DungeonRules, AWonTrainingFightAndASweepEachUseATry) {
    // Frontier 3 and sweepable up to 2, so level 3 can be fought and levels 1 and 2 swept.
    enter([](Player& p) { p.adventure.modes[11] = {3, 2}; });
    ASSERT_EQ(win(11, 3).result, proto::result::kDone);
    const auto swept = sweep(11, 2);
    ASSERT_EQ(swept.result, proto::result::kDone);
    EXPECT_EQ(swept.traintime, 2);
    EXPECT_EQ(swept.buy_time, 0);
    // The win and the first sweep used two tries; these three bring the count to the five free
    // ones.
    for (int n = 3; n <= 5; ++n) ASSERT_EQ(sweep(11, 1).result, proto::result::kDone) << n;
    EXPECT_EQ(sweep(11, 1).result, proto::result::kOther) << "the sixth try";
    ASSERT_EQ(call<proto::add_train_time>({}).result, proto::result::kDone);
    const auto bought = sweep(11, 1);
    EXPECT_EQ(bought.result, proto::result::kDone) << "a bought try";
    // Used tries keep counting past the free five: a bought try raises the allowance to 6 and does
    // not lower the count.
    EXPECT_EQ(bought.traintime, 6);
    EXPECT_EQ(bought.buy_time, 1);
    const nlohmann::json adventure = saved()["adventure"];
    EXPECT_EQ(adventure["train_used"], 6);
    EXPECT_EQ(adventure["train_bought"], 1);
}

// ------------------------------------------------------------------ frontiers, bounds and tickets

TEST_F(DungeonRules, TheFrontierMovesOnAndCanrobAloneMakesALevelSweepable) {
    enter();
    // Reported with canrob false, the win moves the frontier from 1 to 2 but leaves the sweepable
    // bound at 0, so the sweep below is refused although the level is cleared.
    const auto first = win(21, 1, false);
    ASSERT_EQ(first.result, proto::result::kDone);
    EXPECT_FALSE(first.ticket) << "a first clear is free";
    EXPECT_EQ(held(kTicket21), 2);
    EXPECT_EQ(entry(status(2), 21).level, 2);
    EXPECT_EQ(entry(status(2), 21).roblevel, 0) << "a girl fell";
    EXPECT_EQ(sweep(21, 1).result, proto::result::kOther);

    const auto again = win(21, 1, true);
    ASSERT_EQ(again.result, proto::result::kDone);
    EXPECT_EQ(again.ticket, kTicket21) << "a cleared level costs a ticket";
    EXPECT_EQ(held(kTicket21), 1);
    // A copy, because the status answer is gone after this statement and two fields are read from
    // it.
    const proto::adventure_mode after = entry(status(2), 21);
    EXPECT_EQ(after.level, 2) << "a cleared level leaves the frontier";
    EXPECT_EQ(after.roblevel, 1);

    const auto swept = sweep(21, 1);
    ASSERT_EQ(swept.result, proto::result::kDone);
    EXPECT_EQ(swept.ticket, kTicket21);
    EXPECT_EQ(held(kTicket21), 0);
    EXPECT_EQ(saved()["adventure"]["modes"][0], (nlohmann::json{{"mode", 21}, {"level", 2}, {"roblevel", 1}}));
}

TEST_F(DungeonRules, RewardsComeFromTheStagesDropRow) {
    enter();
    // 31-1's drop row: its gold and one gacha ticket at rate 1.
    const data::LevelRow* stage = data::level_data().find(data::stageKey(31, 1));
    ASSERT_NE(stage, nullptr);
    const data::DropRow* row = data::drop_data().find(stage->equip_drop);
    ASSERT_NE(row, nullptr);
    const data::DropRow& drop = *row;
    // The exact comparisons below hold only for a row with a single drop at rate 1, so the test
    // stops here if the table changes.
    ASSERT_EQ(drop.rated.size(), 1u);
    ASSERT_EQ(drop.rated[0].rate, 1);
    const int64_t before = held(drop.rated[0].id);
    const auto a = win(31, 1);
    ASSERT_EQ(a.result, proto::result::kDone);
    EXPECT_EQ(a.gold, drop.gold);
    ASSERT_EQ(a.items.size(), 1u);
    EXPECT_EQ(a.items[0].itemid, drop.rated[0].id);
    // The answer carries the total held after the reward, not the amount gained, which is why the
    // earlier count is added.
    EXPECT_EQ(a.items[0].itemcount, before + drop.rated[0].num);
    EXPECT_EQ(held(drop.rated[0].id), before + drop.rated[0].num);
}

// ------------------------------------------------------------------ refusals

TEST_F(DungeonRules, RefusedReportsAndSweepsChangeNothingSaved) {
    // Each dungeon is prepared so that the cases fail for distinct reasons. Dungeon 22 has level 1
    // cleared and sweepable but no ticket; dungeon 11 has the same level open but all five tries
    // used.
    enter([](Player& p) {
        p.adventure.modes[21] = {5, 3};
        p.adventure.modes[31] = {3, 0};
        p.adventure.modes[22] = {4, 2};
        p.adventure.modes[11] = {3, 2};
        // Whole days since the epoch, 19679. It dates the five used tries to the server's current
        // day, so they count against today's allowance.
        p.adventure.trainDay = kSaturdayNoon / kDay;
        p.adventure.trainUsed = 5;
        p.items.erase(6800302);  // no ticket of dungeon 22
    });
    // Moves the frontier of 21 from 5 to 6 and, with canrob false, keeps the bound at 3. Level 7
    // is then beyond the frontier, and level 4 is cleared but not sweepable.
    ASSERT_EQ(win(21, 5, false).result, proto::result::kDone) << "the frontier, to have a report to replay";
    // The order of the cases matters: the report for mode 31 must come before the later win(31,
    // 2), whose status call starts a fight of family 3.
    struct Case {
        const char* what;
        std::function<int64_t()> send;
    } cases[] = {
        {"a replayed report", [&] { return pass(21, 5).result; }},
        {"a report of a family never started", [&] { return pass(31, 3).result; }},
        {"a level beyond the frontier", [&] { return win(21, 7).result; }},
        {"a level past the dungeon's last", [&] { return win(21, 21).result; }},
        {"level 0", [&] { return win(21, 0).result; }},
        {"no training try left", [&] { return win(11, 1).result; }},
        {"no ticket for a cleared level", [&] { return win(22, 1).result; }},
        {"an event level below the frontier", [&] { return win(31, 2).result; }},
        {"no such dungeon", [&] { return win(27, 1).result; }},
        {"a sweep beyond the bound", [&] { return sweep(21, 4).result; }},
        {"a sweep of the frontier", [&] { return sweep(22, 4).result; }},
        {"a sweep without a ticket", [&] { return sweep(22, 1).result; }},
        {"a sweep without a try", [&] { return sweep(11, 1).result; }},
        {"a sweep of an event level", [&] { return sweep(31, 1).result; }},
        {"a sweep under another family",
         [&] { return call<proto::get_adventure_drop>({1, "21-1"}).result; }},
        {"a stage key that does not read",
         [&] { return call<proto::get_adventure_drop>({2, "21-1x"}).result; }},
        {"a stage key of huge numbers",
         [&] { return call<proto::get_adventure_drop>({2, "21-99999999999999999999"}).result; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, so a difference is charged to the case that made it. The
        // status call inside win() falls within the comparison too, and must leave the file alone.
        const nlohmann::json before = saved();
        EXPECT_EQ(c.send(), proto::result::kOther);
        const nlohmann::json after = saved();
        EXPECT_TRUE(before == after) << nlohmann::json::diff(before, after).dump();
    }
}

TEST_F(DungeonRules, AFightStartedOnOneSessionIsNotReportedOnAnother) {
    enter();
    ASSERT_EQ(status(2).result, proto::result::kDone);
    login(client, id);  // a new connection and a new client session
    const nlohmann::json before = saved();
    EXPECT_EQ(pass(21, 1).result, proto::result::kOther);
    EXPECT_TRUE(before == saved());
    // The same report is taken once this session has started its own fight, so the refusal above
    // was due to the session.
    EXPECT_EQ(win(21, 1).result, proto::result::kDone);
}

TEST_F(DungeonRules, ClosedAndLockedDungeonsTakeNothing) {
    server.reset();
    startAt(kMondayNoon);
    // Level 1 of Tuesday's dungeon is cleared and sweepable, leaving the weekday as the reason for
    // both refusals.
    enter([](Player& p) { p.adventure.modes[12] = {2, 1}; });
    EXPECT_EQ(entry(status(1), 12).status, devserver::kDungeonClosedToday);
    EXPECT_EQ(win(12, 1).result, proto::result::kOther);
    EXPECT_EQ(sweep(12, 1).result, proto::result::kOther);
    EXPECT_EQ(win(11, 1).result, proto::result::kDone) << "Monday's dungeon";

    // The live player is changed while logged in, so the lock has to follow her present grade and
    // stages. Dungeon 11 is open on Mondays and was just won, so its refusal now comes from the
    // lock.
    server->player(id)->grade = 1;
    for (auto& [difficulty, e] : server->player(id)->levelmode) e.level = 1;  // nothing passed
    client->pump(now);
    for (int mode : {11, 21}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(entry(status(mode / 10), mode).status, devserver::kDungeonLocked);
        EXPECT_EQ(win(mode, 1).result, proto::result::kOther);
    }
}

}  // namespace
