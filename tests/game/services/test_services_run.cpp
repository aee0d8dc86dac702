// The player services played by rkgame against rkdevserver in their own
// processes (scripts/players/services.txt): a mail, a task reward, a sign-in
// and an event reward claimed, a code redeemed twice, a rename and the share
// overlay; the server's players file then holds what the client was shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "devserver/PlayerDatabase.h"
#include "support/ProgramRun.h"

namespace {

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(ServicesRun, ANewPlayerClaimsRedeemsRenamesAndSharesAndTheServerKeepsIt) {
    if (rktest::kSanitizedBuild)
        GTEST_SKIP() << "a sanitizer build cannot keep a clock ten times the wall clock";
    rktest::ProgramRun run;
    std::string error;
    ASSERT_TRUE(run.startServer(error, {"--clock-rate", "10"})) << error;
    auto [code, game] = run.play("services.txt", "400", {"--realtime", "--rate", "10"});
    const std::string server = run.serverLog();
    EXPECT_EQ(code, 0) << game;
    EXPECT_NE(game.find("script: done"), std::string::npos) << game;
    for (const char* request :
         {"request read_mail", "request get_task_reward", "request get_sign_awards",
          "request get_activity_drop", "request set_nickname", "request get_gameshare_times"})
        EXPECT_EQ(count(server, request), 1) << request;
    EXPECT_EQ(count(server, "request use_certificate_code"), 2);
    EXPECT_EQ(rktest::faultLines(game), "");
    EXPECT_EQ(rktest::faultLines(server), "");

    devserver::PlayerDatabase db(run.databasePath());
    const std::vector<devserver::Player> players = db.loadAll();
    ASSERT_EQ(players.size(), 1u);
    const devserver::Player& p = players.front();
    EXPECT_EQ(p.nickname, "脚本玩家");
    ASSERT_EQ(p.services.mails.size(), 1u);  // the opening gift claimed, the code's gift waiting
    EXPECT_EQ(p.services.codes_used, std::vector<std::string>{"RKWELCOME01"});
    EXPECT_EQ(p.services.sign_hours.size(), 1u);
    EXPECT_TRUE(p.services.activity_claimed.count(4));
    EXPECT_TRUE(p.services.daily_claimed.count(8100002));
}

}  // namespace
