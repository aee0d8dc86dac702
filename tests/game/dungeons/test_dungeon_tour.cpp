// The scripted dungeon tour (scripts/players/dungeon_tour.txt) as rkgame
// against rkdevserver in their own processes, over real sockets: from the hub
// to the dungeons, a training level won and swept, a try bought and an
// adventure level lost; then the server's SQLite file holds the tries, the
// frontiers and the rewards, and neither log tells of a fault.

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "devserver/AdventureRules.h"
#include "devserver/PlayerDatabase.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

using rktest::countOf;

TEST(DungeonTour, WinSweepBuyAndLoseFromTheHubAndTheServerKeepsIt) {
    // The training dungeon open on the server's day: the k-th on the k-th weekday, all at weekends.
    const int weekday = devserver::AdventureRules(0).weekdayOf(static_cast<int64_t>(std::time(nullptr)));
    const int k = weekday >= 1 && weekday <= 5 ? weekday : 2;
    std::string script = rktest::readFile(std::string(RK_SOURCE_DIR) + "/scripts/players/dungeon_tour.txt");
    const std::string tuesday = "tap panel_left/adven_2/button";
    ASSERT_NE(script.find(tuesday), std::string::npos);
    script.replace(script.rfind(tuesday), tuesday.size(), "tap panel_left/adven_" + std::to_string(k) + "/button");
    rktest::TempDir dir("rk-dungeon-tour");
    const std::string path = dir.write("dungeon_tour.txt", script);

    rktest::ProgramRun run("dungeon_tour");
    std::string error;
    const std::string rate = rktest::kSanitizedBuild ? "1" : "10";
    ASSERT_TRUE(run.startServer(error, {"--clock-rate", rate})) << error;
    auto [code, game] = run.play(path, "900", {"--realtime", "--rate", rate});
    const std::string server = run.serverLog();
    EXPECT_EQ(code, 0) << game;
    EXPECT_NE(game.find("script: done"), std::string::npos) << game;
    const int mode = 10 + k;
    EXPECT_NE(game.find("try to begin adventure fight of " + std::to_string(mode) + "-2"), std::string::npos);
    EXPECT_NE(game.find("try to begin adventure fight of 21-20"), std::string::npos);
    for (const char* request :
         {"request pass_adventure", "request get_adventure_drop", "request add_train_time"})
        EXPECT_EQ(countOf(server, request), 1) << request;
    EXPECT_EQ(rktest::faultLines(game), "");
    EXPECT_EQ(rktest::faultLines(server), "");

    devserver::PlayerDatabase db(run.databasePath());
    const std::vector<devserver::Player> players = db.loadAll();
    ASSERT_EQ(players.size(), 1u);
    const devserver::Player& p = players.front();
    const devserver::AdventureState& s = p.adventure;
    EXPECT_EQ(s.modes.at(mode).level, 3) << "the won frontier moved on";
    EXPECT_EQ(s.trainUsed, 2) << "the fight and the sweep";
    EXPECT_EQ(s.trainBought, 1);
    EXPECT_EQ(s.modes.at(21).level, 20) << "a lost fight is not reported";
    EXPECT_GT(p.gold, 1234567) << "the fight's and the sweep's gold";
}

}  // namespace
