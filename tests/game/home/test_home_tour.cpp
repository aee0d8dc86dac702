// The scripted tour of the home screen (scripts/players/home_tour.txt) as
// rkgame against rkdevserver in their own processes, in real time: login, the
// main scene, a difficulty switch, a chapter unlocked, a quick idle, the hub
// and back, every tap through the real dispatcher.
#include <gtest/gtest.h>

#include <string>

#include "support/ProgramRun.h"

namespace {

using rktest::faultLines;

using rktest::countOf;

TEST(HomeTour, LoginDifficultyChapterQuickIdleHubAndBackWithoutAFault) {
    rktest::ProgramRun run("home_tour");
    std::string error;
    ASSERT_TRUE(run.startServer(error)) << error;
    auto [code, game] = run.play("home_tour.txt", "90", {"--realtime"});
    const std::string server = run.serverLog();
    EXPECT_EQ(code, 0) << game;
    EXPECT_NE(game.find("script: done"), std::string::npos) << game;
    EXPECT_NE(game.find("MainScene: entered"), std::string::npos);
    EXPECT_NE(game.find("SmallFightLayer: stage 2-10 (1-10)"), std::string::npos) << "the switch to normal";
    EXPECT_NE(game.find("SmallFightLayer: stage 2-11 (2-1)"), std::string::npos) << "chapter two opened";
    for (const char* request : {"request select_curmode", "request unlock_next_chapter",
                                "request get_quick_pass_used_time", "request quick_pass_level"}) {
        EXPECT_EQ(countOf(server, request), 1) << request;
    }
    EXPECT_EQ(rktest::faultLines(game), "");
    EXPECT_EQ(rktest::faultLines(server), "");
}

}  // namespace
