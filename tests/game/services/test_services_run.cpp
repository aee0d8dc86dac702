// The player services played by rkgame against rkdevserver in their own
// processes (scripts/players/services.txt): the opening mail claimed, the daily
// quick-idle task claimed, a sign-in, the events panel's server-opening reward,
// a rename, one code redeemed twice and the share overlay; the server's players
// file then holds what the client was shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "devserver/PlayerDatabase.h"
#include "devserver/ServiceRules.h"
#include "support/ProgramRun.h"

namespace {

using rktest::countOf;

TEST(ServicesRun, ANewPlayerUsesEachServiceAndTheServerKeepsIt) {
    if (rktest::kSanitizedBuild)
        GTEST_SKIP() << "a sanitizer build cannot keep a clock ten times the wall clock";
    rktest::ProgramRun run;
    std::string error;
    ASSERT_TRUE(run.startServer(error, {"--clock-rate", "10"})) << error;
    auto [code, game] = run.play("services.txt", "400", {"--realtime", "--rate", "10"});
    const std::string server = run.serverLog();
    EXPECT_EQ(code, 0) << game;
    EXPECT_NE(game.find("script: done"), std::string::npos) << game;
    for (const char* request : {"request read_mail", "request get_task_reward", "request get_sign_awards",
                                "request get_activity_drop", "request set_nickname"})
        EXPECT_EQ(countOf(server, request), 1) << request;
    EXPECT_EQ(countOf(server, "request use_certificate_code"), 2);
    EXPECT_GE(countOf(server, "request get_tasks"), 3);
    EXPECT_GE(countOf(server, "request get_gameshare_times"), 1);
    EXPECT_EQ(rktest::faultLines(game), "");
    EXPECT_EQ(rktest::faultLines(server), "");

    devserver::PlayerDatabase db(run.databasePath());
    const std::vector<devserver::Player> players = db.loadAll();
    ASSERT_EQ(players.size(), 1u);
    const devserver::Player& p = players.front();
    EXPECT_EQ(p.services.sign_hours.size(), 1u);
    EXPECT_EQ(p.services.daily_claimed, std::set<int64_t>{8100002});  // the quick idle's task
    EXPECT_EQ(p.services.activity_claimed, std::set<int64_t>{4});     // the server opening's reward
    EXPECT_EQ(p.nickname, "Tester01");
    // The code taken once: its gift is the one mail left (the opening gift was claimed and deleted).
    EXPECT_EQ(p.services.codes_used, std::vector<std::string>{"RKWELCOME01"});
    ASSERT_EQ(p.services.mails.size(), 1u);
    EXPECT_EQ(p.services.mails.front().template_id, devserver::services::kCodeGiftTemplate);
}

}  // namespace
