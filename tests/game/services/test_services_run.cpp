// The player services played by rkgame against rkdevserver in their own
// processes (scripts/players/services.txt): the opening mail claimed, the task
// tabs and a sign-in; the server's players file then holds what the client was
// shown.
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

TEST(ServicesRun, ANewPlayerClaimsTheMailAndSignsInAndTheServerKeepsIt) {
    if (rktest::kSanitizedBuild)
        GTEST_SKIP() << "a sanitizer build cannot keep a clock ten times the wall clock";
    rktest::ProgramRun run;
    std::string error;
    ASSERT_TRUE(run.startServer(error, {"--clock-rate", "10"})) << error;
    auto [code, game] = run.play("services.txt", "400", {"--realtime", "--rate", "10"});
    const std::string server = run.serverLog();
    EXPECT_EQ(code, 0) << game;
    EXPECT_NE(game.find("script: done"), std::string::npos) << game;
    for (const char* request : {"request read_mail", "request get_sign_awards"})
        EXPECT_EQ(count(server, request), 1) << request;
    EXPECT_GE(count(server, "request get_tasks"), 3);
    EXPECT_EQ(rktest::faultLines(game), "");
    EXPECT_EQ(rktest::faultLines(server), "");

    devserver::PlayerDatabase db(run.databasePath());
    const std::vector<devserver::Player> players = db.loadAll();
    ASSERT_EQ(players.size(), 1u);
    const devserver::Player& p = players.front();
    EXPECT_TRUE(p.services.mails.empty());  // the opening gift claimed and deleted
    EXPECT_EQ(p.services.sign_hours.size(), 1u);
}

}  // namespace
