// The server's rules of the assist girls over real sockets: building and
// raising girls from chips, feeding, and the job board (renewals, paid
// refreshes, sending a team, collecting, finishing at once), and the board
// kept in the players' file.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "RawClient.h"
#include "ServerTest.h"
#include "devserver/AssistRules.h"
#include "proto/Results.h"

using devserver::AssistJob;
using devserver::Player;
using devserver_test::RawClient;

namespace {

// This instant plus the test clock's 10 seconds is 22:13:30, between the renewals at 18:00 and
// midnight. The next timed renewal is therefore 6390 seconds ahead, so a test may move the clock
// by half an hour without having its board redrawn.
constexpr int64_t kUnixOffset = 1700000000;  // 2023-11-14 22:13:20 UTC
constexpr int64_t kWindFamily = 3040101;     // developed: owned, star 2 (row 3040112), grade 6
constexpr int64_t kWindChip = 3140101;
constexpr int64_t kFireFamily = 3040102;  // not owned; lowest row 3040122
constexpr int64_t kFireChip = 3140102;
constexpr int64_t kBusyFamily = 3040303;  // developed: on a job
constexpr int64_t kExpBook = 3200101;     // 100 experience each

// The defaults describe a free slot: status 0, no end time and no girls. Status 1 is a team at
// work and status 2 a finished job that waits to be collected. The first argument is the slot
// number, counted from 1, and the second the task.
AssistJob job(int64_t order, int64_t task, int64_t status = 0, int64_t end = 0,
              std::vector<int64_t> girls = {}) {
    return AssistJob{order, task, status, end, std::move(girls)};
}

// Each test starts logged in as the developed player. It then sets up a case by writing straight
// into player(), sends a real request through call(), and compares both the answer and the
// player's state afterwards. Since the tests edit the same player the server works on, a refusal
// is proven by what did not change as much as by its result code.
class AssistHandlers : public devserver_test::ServerTest {
protected:
    AssistHandlers() : ServerTest(kUnixOffset) { now = 10; }

    void SetUp() override {
        ServerTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the login would go on against a server that may not have started.
        if (HasFatalFailure()) return;
        enterAs("developed");
    }
    // The server's time in whole seconds. It follows `now`, so it has to be called again after a
    // test moves the clock.
    int64_t unixNow() const { return kUnixOffset + static_cast<int64_t>(now); }
    // A board of one free job of `task` in slot 1, renewed now (no timed renewal before the next one).
    void boardOf(int64_t task) {
        player().assist_jobs = {job(1, task)};
        // Without this stamp the board could count as older than the last renewal time, and the
        // next list would replace the chosen task by a drawn one.
        player().assist_jobs_renewed = unixNow();
    }
};

// ------------------------------------------------------------------ girls

TEST_F(AssistHandlers, CompoundTakesTheLowestRowsChipsAndRefusesShortOwnedOrWrongRows) {
    // Result 1 is done, 2 is too few chips and 0 any other refusal. The order matters: the
    // successful case stands last because it makes the fire girl owned, after which the fire cases
    // above it would be refused for another reason.
    struct Case {
        const char* what;
        int64_t family, row, chips, result;
    } cases[] = {
        {"one chip short", kFireFamily, 3040122, 39, 2},
        {"not the lowest row", kFireFamily, 3040123, 500, 0},
        {"owned already", kWindFamily, 3040112, 500, 0},
        {"exactly enough", kFireFamily, 3040122, 40, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int64_t chip = c.family == kFireFamily ? kFireChip : kWindChip;
        // The stack is written anew for every case, so no case depends on the chips left by the
        // one before.
        player().items[chip] = {chip, c.chips, {}};
        const auto a = call<proto::compound_helpgirl>({c.family, c.row});
        EXPECT_EQ(a.result, c.result);
        // A refused request must leave the chips as they were, also in the two cases where 500
        // chips would have been plenty.
        if (c.result != 1) {
            EXPECT_EQ(held(chip), c.chips);
            continue;
        }
        ASSERT_TRUE(a.helpgirl);
        EXPECT_EQ(a.helpgirl->id, 3040122);
        EXPECT_EQ(a.helpgirl->attr, "fire");
        EXPECT_EQ(a.helpgirl->grade, 1);
        EXPECT_EQ(a.count, 40);
        EXPECT_EQ(held(chip), 0);
        // The player's girls are keyed by family, while the girl's own id is the row of her
        // current star.
        EXPECT_TRUE(player().helpgirls.count(kFireFamily));
    }
}

TEST_F(AssistHandlers, StarUpPaysTheNextRowAndAnswersThreeOnTheTopStarWhateverTheChips) {
    // The step from row 3040112 to 3040113 costs 70 chips: 69 are refused by one, and 75 leave 5.
    player().items[kWindChip] = {kWindChip, 69, {}};
    EXPECT_EQ(call<proto::update_helpgirl>({kWindFamily}).result, 2);
    player().items[kWindChip].itemcount = 75;
    const auto a = call<proto::update_helpgirl>({kWindFamily});
    EXPECT_EQ(a.result, 1);
    EXPECT_EQ(a.id, 3040113);
    EXPECT_EQ(a.count, 70);
    EXPECT_EQ(held(kWindChip), 5);
    // Sets the girl on her top star directly. With 9999 chips at hand, the answer 3 can't be a
    // shortage, which would be 2.
    player().helpgirls[kWindFamily].id = 3040116;
    player().items[kWindChip].itemcount = 9999;
    EXPECT_EQ(call<proto::update_helpgirl>({kWindFamily}).result, 3);
    EXPECT_EQ(call<proto::update_helpgirl>({kFireFamily}).result, 0);  // not owned
}

TEST_F(AssistHandlers, FeedingAddsTheItemsExperienceAndRaisesLevelsByTheTable) {
    // The reference points into the player the server changes, so the grade read through it below
    // is the stored one and not just the answer's copy. Seven books give 700 experience: 600 pay
    // for level 2 and the remaining 100 are kept at level 3.
    devserver::HelpGirl& girl = player().helpgirls[3040201];  // grade 2, exp 0; level 2 needs 600
    player().items[kExpBook] = {kExpBook, 10, {}};
    auto a = call<proto::feed_assist>({3040201, {{kExpBook, 7}}});
    ASSERT_EQ(a.result, 1);
    ASSERT_TRUE(a.helpgirl);
    EXPECT_EQ(a.helpgirl->grade, 3);
    EXPECT_EQ(a.helpgirl->exp, 100);
    EXPECT_EQ(girl.grade, 3);
    EXPECT_EQ(held(kExpBook), 3);

    EXPECT_EQ(call<proto::feed_assist>({3040201, {{kExpBook, 4}}}).result, 2);      // short
    EXPECT_EQ(call<proto::feed_assist>({3040201, {{kWindChip, 1}}}).result, 0);     // no experience item
    EXPECT_EQ(call<proto::feed_assist>({kFireFamily, {{kExpBook, 1}}}).result, 0);  // not owned
    // Entries of the same item are added up before the check. Each entry alone asks for 2 of the 3
    // books and would pass, but together they ask for 4.
    EXPECT_EQ(call<proto::feed_assist>({3040201, {{kExpBook, 2}, {kExpBook, 2}}}).result,
              2);  // 4 of 3 in all
    EXPECT_EQ(held(kExpBook), 3);
}

TEST_F(AssistHandlers, TheTopLevelKeepsAtMostTheLastNeedAndTakesNoMoreFeeding) {
    // A girl outside any player, at level 99, so the rule can be called directly without a
    // request. The 59995 experience added are far more than one level can hold, which shows that
    // the surplus is cut off at the need of level 99 instead of piling up at level 100.
    devserver::HelpGirl girl{1, 1, "wind", 0, 0, 99};
    devserver::assist::addAssistExp(girl, 10000 + 5 * 9999);
    EXPECT_EQ(girl.grade, 100);
    EXPECT_EQ(girl.exp, data::HelpGirl_level_data().find(99)->exp);
    player().helpgirls[kWindFamily].grade = 100;
    player().items[kExpBook] = {kExpBook, 1, {}};
    // At the top level the feed is refused as a whole, so the book isn't used up for nothing.
    EXPECT_EQ(call<proto::feed_assist>({kWindFamily, {{kExpBook, 1}}}).result, 0);
    EXPECT_EQ(held(kExpBook), 1);
}

// ------------------------------------------------------------------ the board

TEST_F(AssistHandlers, TheFirstListMakesABoardOfFreeJobsDrawnFromWeightedTasks) {
    // The tasks are drawn, so the test can't name them. It checks what holds for every draw: slots
    // numbered from 1 in order, all free, and each task a table row with a weight above 0.
    const auto a = call<proto::get_assist_adventure_list>();
    ASSERT_EQ(a.adventurelist.size(), static_cast<size_t>(devserver::assist::kBoardSlots));
    for (size_t i = 0; i < a.adventurelist.size(); ++i) {
        const proto::assist_job& job = a.adventurelist[i];
        EXPECT_EQ(job.order, static_cast<int64_t>(i + 1));
        EXPECT_EQ(job.status, 0);
        const data::AdventureTaskRow* task = data::adventure_task_data().find(static_cast<int>(job.id));
        ASSERT_NE(task, nullptr);
        EXPECT_GT(task->weight.value_or(0), 0);
    }
    EXPECT_EQ(a.refreshtime, devserver::assist::nextRenewal(unixNow(), 0));
    // A second request within the same renewal period must not draw again, so the whole board is
    // compared, not only its size.
    EXPECT_EQ(call<proto::get_assist_adventure_list>().adventurelist, a.adventurelist);  // kept
}

TEST_F(AssistHandlers, RenewalTimesAreNoonSixAndMidnightUtc) {
    const int64_t day = 1700006400;  // 2023-11-15 00:00 UTC
    // A renewal time belongs to the period it opens: at exactly 12:00 the last renewal is 12:00
    // itself and the next is 18:00. At 23:00 the last is 18:00 and the next falls on the following
    // midnight, day + 86400.
    struct Case {
        int64_t at, last, next;
    } cases[] = {
        {day, day, day + 12 * 3600},
        {day + 11 * 3600, day, day + 12 * 3600},
        {day + 12 * 3600, day + 12 * 3600, day + 18 * 3600},
        {day + 23 * 3600, day + 18 * 3600, day + 86400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at - day);
        EXPECT_EQ(devserver::assist::lastRenewal(c.at, 0), c.last);
        EXPECT_EQ(devserver::assist::nextRenewal(c.at, 0), c.next);
    }
}

TEST_F(AssistHandlers, ATimedRenewalRedrawsFreeSlotsAndKeepsAJobAtWork) {
    // Slot 1 ends 100000 seconds ahead, so it is still at work when the renewal comes. Slots 2 and
    // 3 are free and may be redrawn.
    player().assist_jobs = {job(1, 13, 1, unixNow() + 100000, {kWindFamily}), job(2, 6), job(3, 7)};
    player().assist_jobs_renewed = unixNow() - 86400;  // before the last renewal time
    const auto a = call<proto::get_assist_adventure_list>();
    ASSERT_EQ(a.adventurelist.size(), 3u);
    EXPECT_EQ(a.adventurelist[0].id, 13);
    EXPECT_EQ(a.adventurelist[0].status, 1);
    EXPECT_EQ(a.adventurelist[0].worktbl, std::vector<int64_t>{kWindFamily});
    // Tasks 6 and 7 have weight 0: a draw never gives them back.
    EXPECT_NE(a.adventurelist[1].id, 6);
    EXPECT_NE(a.adventurelist[2].id, 7);
}

TEST_F(AssistHandlers, PaidRefreshesCostByTheTableTenADayAndNeedTheDiamonds) {
    call<proto::get_assist_adventure_list>();
    player().diamond = 1000;
    // The price rises by 30 after every second refresh, and the ten add up to 900. The 100
    // diamonds left over from 1000 show that the eleventh request is refused with 3 for the daily
    // limit and not with 2 for want of diamonds.
    const int64_t prices[] = {30, 30, 60, 60, 90, 90, 120, 120, 150, 150};
    for (int n = 0; n < 10; ++n) {
        SCOPED_TRACE(n);
        // The answer counts the refreshes already used today, not those left, so it is 0 before
        // the first one.
        EXPECT_EQ(call<proto::get_assist_adventure_refresh_time>().time, n);
        const auto a = call<proto::refresh_assist_adventure_list>();
        ASSERT_EQ(a.result, 1);
        EXPECT_EQ(a.diamond, prices[n]);
        EXPECT_EQ(a.adventurelist.size(), static_cast<size_t>(devserver::assist::kBoardSlots));
    }
    EXPECT_EQ(player().diamond, 1000 - 900);
    EXPECT_EQ(call<proto::refresh_assist_adventure_list>().result, 3);
    // The count falls back to 0 and with it the price to 30, which 29 diamonds miss by one.
    now += 86400;  // a new day
    player().diamond = 29;
    EXPECT_EQ(call<proto::get_assist_adventure_refresh_time>().time, 0);
    EXPECT_EQ(call<proto::refresh_assist_adventure_list>().result, 2);
    EXPECT_EQ(player().diamond, 29);
}

TEST_F(AssistHandlers, AStartIsRefusedForBusyTwiceUnownedLowOrUnfittingTeams) {
    // Task 1: any, any, wind only; task 13 (level 10): its second slot wind only.
    player().helpgirls[3040302] = {3040302, 3040322, "fire", 0, 0, 20};
    player().helpgirls[3040203] = {3040203, 3040232, "water", 0, 0, 20};
    // Result 2 means the team can't take the job, 3 that a girl's level is too low, and 0 that the
    // request itself doesn't fit the board or names nobody.
    struct Case {
        const char* what;
        int64_t task;
        std::vector<int64_t> team;
        int64_t result;
    } cases[] = {
        {"on a job", 1, {kBusyFamily}, 2},
        {"twice", 1, {kWindFamily, kWindFamily}, 2},
        {"not owned", 1, {kFireFamily}, 2},
        {"below the level", 13, {3040202}, 3},
        {"no wind girl for the wind slot", 1, {3040202, 3040302, 3040203}, 2},
        {"nobody", 1, {}, 0},
        {"another task than the slot's", 2, {kWindFamily}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh board that offers the task it asks for, except the last: there
        // the slot offers task 1 while the request names task 2.
        boardOf(c.task == 2 ? 1 : c.task);
        EXPECT_EQ(call<proto::start_assist_adventure>({1, c.task, c.team}).result, c.result);
        EXPECT_EQ(player().assist_jobs[0].status, 0);
    }
}

TEST_F(AssistHandlers, ATeamWorksForTheTasksHoursAndIsPaidWhenCollected) {
    boardOf(1);                                                   // half an hour; slot 3 wind only
    devserver::HelpGirl& wind = player().helpgirls[kWindFamily];  // grade 6
    const int64_t expBefore = wind.exp;
    const auto start = call<proto::start_assist_adventure>({1, 1, {3040202, kWindFamily}});
    ASSERT_EQ(start.result, 1);
    EXPECT_EQ(start.time, 1800);
    EXPECT_EQ(wind.status, 1);
    EXPECT_EQ(call<proto::get_assist_adventure_awards>({1}).result, 0);  // still at work

    // Moves the clock to exactly the end time, which already counts as finished. It stays before
    // midnight, so no renewal comes in between.
    now += 1800;
    const auto list = call<proto::get_assist_adventure_list>();
    ASSERT_EQ(list.adventurelist.size(), 1u);
    EXPECT_EQ(list.adventurelist[0].status, 2);
    const int64_t goldBefore = player().gold;
    const auto a = call<proto::get_assist_adventure_awards>({1});
    ASSERT_EQ(a.result, 1);
    ASSERT_EQ(a.helpgirls.size(), 2u);
    EXPECT_EQ(a.helpgirls[0].helpgirltype, 3040202);
    EXPECT_EQ(a.helpgirls[1].helpgirltype, kWindFamily);
    EXPECT_EQ(wind.status, 0);
    EXPECT_EQ(wind.exp, expBefore + 1143 / 2 + 1);  // level 6 gains 1143 an hour: 571.5 rounds to 572
    EXPECT_EQ(player().gold - goldBefore, a.gold.value_or(0));
    EXPECT_EQ(player().assist_jobs[0].status, 0);  // the slot offers a new task
    // The first collection emptied the slot, so the same job can't be paid twice.
    EXPECT_EQ(call<proto::get_assist_adventure_awards>({1}).result, 0);
}

TEST_F(AssistHandlers, FinishingAtOnceCostsADiamondPerStartedSixMinutes) {
    // The cost is the remaining time divided by 360 seconds, rounded up: 1801 seconds start a
    // sixth block and cost 6, 1800 fill five exactly and cost 5.
    EXPECT_EQ(devserver::assist::quickFinishCost(1801), 6);
    EXPECT_EQ(devserver::assist::quickFinishCost(1800), 5);
    EXPECT_EQ(devserver::assist::quickFinishCost(0), 0);
    boardOf(1);
    ASSERT_EQ(call<proto::start_assist_adventure>({1, 1, {kWindFamily}}).result, 1);
    // One second more than the task's own half hour, which makes the price 6. With 5 diamonds the
    // finish is refused and the girl stays at work, and 6 pay it exactly.
    player().assist_jobs[0].end_time = unixNow() + 1801;
    player().diamond = 5;
    EXPECT_EQ(call<proto::quick_get_assist_adventure_awards>({1}).result, 2);
    EXPECT_EQ(player().helpgirls[kWindFamily].status, 1);
    player().diamond = 6;
    const auto a = call<proto::quick_get_assist_adventure_awards>({1});
    ASSERT_EQ(a.result, 1);
    EXPECT_EQ(a.diamond, 6);
    EXPECT_EQ(player().diamond, 0);
    EXPECT_EQ(player().helpgirls[kWindFamily].status, 0);
    EXPECT_EQ(call<proto::quick_get_assist_adventure_awards>({1}).result, 0);  // the slot is free now
}

TEST_F(AssistHandlers, TheBoardAndTheRefreshCountLiveInThePlayersFile) {
    player().assist_jobs = {job(1, 13, 1, 1700001234, {kWindFamily, 3040202}), job(2, 4)};
    player().assist_jobs_renewed = 1700000000;
    // The day as a count of days since 1970: 1700000000 / 86400 is 19675 in whole numbers.
    player().assist_refresh_day = 19675;
    player().assist_refresh_used = 4;
    const Player back = devserver::playerFromJson(devserver::playerToJson(player()));
    ASSERT_EQ(back.assist_jobs.size(), 2u);
    EXPECT_EQ(back.assist_jobs[0].end_time, 1700001234);
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the comma inside the braces.
    EXPECT_EQ(back.assist_jobs[0].helpgirls, (std::vector<int64_t>{kWindFamily, 3040202}));
    EXPECT_EQ(back.assist_jobs[1].id, 4);
    EXPECT_EQ(back.assist_jobs_renewed, 1700000000);
    EXPECT_EQ(back.assist_refresh_used, 4);
    EXPECT_EQ(back.assist_refresh_day, 19675);
}

}  // namespace
