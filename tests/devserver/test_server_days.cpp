// The server's daily counts, the job board's hours, the machines' weekdays and
// the arena's dates, all in the server's zone: a server eight hours east of
// UTC, whose day turns at 16:00 UTC.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ServerTest.h"
#include "data/constants.h"
#include "devserver/AssistRules.h"
#include "proto/Results.h"

namespace {

namespace r = proto::result;

// Moves a simulated clock across 16:00 UTC and checks that the rules follow the server's local
// day, not the UTC one. The fixture configures the zone and enters a player with the stock the
// cases need. The clock `now` counts seconds from this midnight, and a test sets it with at()
// before it sends requests through call<>. Some tests also write to player() or call the rule
// functions directly to reach an exact moment or state.
constexpr int64_t kMidnightUtc = 1700006400;  // Wednesday 2023-11-15 00:00 UTC
constexpr int64_t kHour = 3600;
constexpr int kEast8 = 8 * 3600;
constexpr int64_t kCake = 6700101;  // a gift any girl takes
constexpr int64_t kUnweighted = 6;  // a task a renewal never draws

class ServerDays : public devserver_test::SavedServerTest {
protected:
    // 15:59 UTC plus eight hours is 23:59, one minute before the local day turns.
    ServerDays() : SavedServerTest("rk-server-days", static_cast<double>(kMidnightUtc)) {
        at(15 * kHour + 59 * 60);  // 23:59 there
    }

    devserver::ServerConfig config() const override {
        devserver::ServerConfig c = SavedServerTest::config();
        c.timeZone = "+08:00";
        return c;
    }
    void SetUp() override {
        SavedServerTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so this one has to
        // stop by itself before it uses the server.
        if (HasFatalFailure()) return;
        enterAs("developed", [](devserver::Player& p) {
            p.diamond = 1000;
            p.souls[1].contract = true;
            p.items[kCake] = {kCake, 5, {}};
            // With no gifts on record, the one cake given later makes the count exactly 1.
            p.giftsGiven.clear();
            p.component_count = 0;
        });
    }
    // The clock at `secondsAfterMidnightUtc` past the UTC midnight above.
    void at(int64_t secondsAfterMidnightUtc) { now = static_cast<double>(secondsAfterMidnightUtc); }
    int64_t unixNow() const { return kMidnightUtc + static_cast<int64_t>(now); }
};

// Every case is used once at 23:59 and must read 1. The clock then moves two minutes, and the same
// counts are only read and must be 0.
TEST_F(ServerDays, EveryDailyCountStartsAgainAtTheServersMidnight) {
    struct Case {
        const char* what;
        std::function<void()> use;
        std::function<int64_t()> used;
    };
    const Case cases[] = {
        {"the job board's paid refreshes",
         [&] {
             call<proto::get_assist_adventure_list>();
             ASSERT_EQ(call<proto::refresh_assist_adventure_list>().result, r::kDone);
         },
         [&] { return call<proto::get_assist_adventure_refresh_time>().time; }},
        {"the quick idle passes", [&] { ASSERT_EQ(call<proto::quick_pass_level>().result, r::kDone); },
         [&] { return call<proto::get_quick_pass_used_time>().times; }},
        {"the normal machine's free uses",
         [&] { ASSERT_EQ(call<proto::add_twistegg_items>({1}).result, r::kDone); },
         [&] { return call<proto::get_free_twist_time>().freetime; }},
        {"a girl's gifts",
         [&] {
             ASSERT_EQ(call<proto::give_favor_gift>({1, {{kCake, 1}}}).result, r::kDone);
         },
         [&] {
             // A girl without an entry counts as zero. The typed 0 matches the type of `limit`, as
             // a lambda's returns must agree.
             for (const proto::gift_limit_entry& e : call<proto::get_favor_gift_limit>().gift_limit)
                 if (e.soulid == 1) return e.limit;
             return int64_t{0};
         }},
        {"the arena's fights",
         [&] {
             ASSERT_EQ(call<proto::set_arena_battle_array>({{{1, 1, {}, {}}, {2, 2, {}, {}}}}).result,
                       r::kDone);
             // The fight goes to an opponent the server has just offered, after the player's own
             // line-up is set.
             const auto offered = call<proto::get_enemy_arena_data>().arena_data;
             ASSERT_FALSE(offered.empty());
             ASSERT_EQ(call<proto::start_fight_with_player>({offered.front().playerid}).result, r::kDone);
         },
         [&] { return call<proto::get_arena_daily_times>().single; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An ASSERT inside a case leaves only its lambda; the count below is still checked.
        c.use();
        EXPECT_EQ(c.used(), 1) << "23:59 there";
    }
    at(16 * kHour + 60);  // 00:01 of Thursday there, still Wednesday in UTC
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.used(), 0) << "a new day there";
    }
}

TEST_F(ServerDays, TheJobBoardRenewsAtNoonSixAndMidnightThere) {
    struct Case {
        // A renewal moment belongs to the period it opens: at 4 h, noon there, the last renewal is
        // 4 h itself and the next is 10 h, six in the evening. From midnight at 16 h the next is
        // 28 h, the following noon.
        int64_t at, last, next;  // seconds past the UTC midnight
    } cases[] = {
        {0, -8 * kHour, 4 * kHour},                   // 08:00 there: since midnight there, until noon
        {4 * kHour, 4 * kHour, 10 * kHour},           // noon there
        {15 * kHour + 3599, 10 * kHour, 16 * kHour},  // 23:59:59 there
        {16 * kHour, 16 * kHour, 28 * kHour},         // midnight there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        EXPECT_EQ(devserver::assist::lastRenewal(kMidnightUtc + c.at, kEast8), kMidnightUtc + c.last);
        EXPECT_EQ(devserver::assist::nextRenewal(kMidnightUtc + c.at, kEast8), kMidnightUtc + c.next);
    }

    at(3 * kHour + 59 * 60);  // 11:59 there
    // The planted job is one that a renewal cannot draw, so its presence proves the old list and
    // its absence a new one.
    player().assist_jobs = {{1, kUnweighted, 0, 0, {}}};
    // Stamped as renewed at 11:59, so the first request finds the list current and leaves it
    // alone.
    player().assist_jobs_renewed = unixNow();
    auto list = call<proto::get_assist_adventure_list>();
    ASSERT_EQ(list.adventurelist.size(), 1u);
    EXPECT_EQ(list.adventurelist[0].id, kUnweighted);
    EXPECT_EQ(list.refreshtime, kMidnightUtc + 4 * kHour);
    at(4 * kHour + 60);  // 12:01 there
    list = call<proto::get_assist_adventure_list>();
    ASSERT_EQ(list.adventurelist.size(), 1u);
    EXPECT_NE(list.adventurelist[0].id, kUnweighted) << "renewed at noon there";
    EXPECT_EQ(list.refreshtime, kMidnightUtc + 10 * kHour);
}

TEST_F(ServerDays, TheElementMachinesOpenOnTheWeekdayThere) {
    auto open = [&] {
        std::vector<bool> out;
        for (const auto& s : call<proto::get_twist_status>().twiststatus) out.push_back(s.status);
        return out;
    };
    // Wind .. dark open Monday .. Friday.
    EXPECT_EQ(open(), (std::vector<bool>{false, false, true, false, false})) << "Wednesday there";
    EXPECT_EQ(call<proto::add_twistegg_items>({5}).result, r::add_twistegg_items::kClosed);
    // It is 00:01 on Thursday there but still Wednesday in UTC, so a weekday taken from UTC would
    // leave the third machine open.
    at(16 * kHour + 60);
    EXPECT_EQ(open(), (std::vector<bool>{false, false, false, true, false})) << "Thursday there";
    EXPECT_EQ(call<proto::add_twistegg_items>({4}).result, r::add_twistegg_items::kClosed);
}

TEST_F(ServerDays, TheArenasLastFightIsDatedInTheServersZone) {
    call<proto::get_arena_daily_times>();  // joins the ladder
    // 15:30:05 UTC reads 23:30:05 there, still the 15th; half an hour later the date becomes the
    // 16th.
    player().arena.last_fight = kMidnightUtc + 15 * kHour + 30 * 60 + 5;
    // A missing time becomes an empty text and fails the comparison.
    EXPECT_EQ(call<proto::get_arena_daily_times>().single_last_fight_time.value_or(""),
              "2023-11-15 23:30:05");
    player().arena.last_fight = kMidnightUtc + 16 * kHour;
    EXPECT_EQ(call<proto::get_arena_daily_times>().single_last_fight_time.value_or(""),
              "2023-11-16 00:00:00");
}

}  // namespace
