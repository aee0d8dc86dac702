// The scripted favour tour (scripts/players/favour_tour.txt) as rkgame against
// rkdevserver in their own processes, in real time: a gift that reaches favour
// level 2, the event it opens read to its end, a story talk replayed in the
// album, and the hub girl's bubble.
#include <gtest/gtest.h>

#include <string>

#include "support/ProgramRun.h"

namespace {

using rktest::countOf;

TEST(FavourTour, AGiftALevelTwoEventReadAnAlbumTalkAndTheHubGirlsBubbleWithoutAFault) {
    rktest::ProgramRun run("favour_tour");
    std::string error;
    ASSERT_TRUE(run.startServer(error)) << error;
    auto [code, game] = run.play("favour_tour.txt", "150", {"--realtime"});
    const std::string server = run.serverLog();
    EXPECT_EQ(code, 0) << game;
    EXPECT_NE(game.find("script: done"), std::string::npos) << game;
    for (const char* request : {"request give_favor_gift", "request read_favor_event"})
        EXPECT_EQ(countOf(server, request), 1) << request;
    EXPECT_GE(countOf(server, "request get_favor_event"), 2) << "on opening and after the gift";
    EXPECT_EQ(rktest::faultLines(game), "");
    EXPECT_EQ(rktest::faultLines(server), "");
}

}  // namespace
