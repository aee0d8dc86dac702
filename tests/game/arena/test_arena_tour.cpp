// The scripted arena tour (scripts/players/arena_tour.txt) as rkgame against
// rkdevserver in their own processes, both clocks at ten times the wall
// clock: a defence team stored through the editor and the roster, the day's
// five challenges fought on the battle stage with it and every report taken,
// five more fights bought, the rank list; no fault line in either log, and the
// server's players file holds the purchase.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "devserver/PlayerDatabase.h"
#include "support/ProgramRun.h"

namespace {

std::string faultLines(const std::string& log) {
    std::istringstream in(log);
    std::string line, faults;
    while (std::getline(in, line))
        for (const char* word : {"error", "fault", "fail", "exception", "abort", "crash"})
            if (line.find(word) != std::string::npos) {
                faults += line + "\n";
                break;
            }
    return faults;
}

using rktest::countOf;

TEST(ArenaTour, ADefenceTeamTheDaysFightsAPurchaseAndTheRankListWithoutAFault) {
    // The sanitizers' own cost under a loaded machine misses heartbeats even at twice the wall
    // clock; the challenge preview's lifetime is held under them by ArenaScreenTest instead.
    if (rktest::kSanitizedBuild)
        GTEST_SKIP() << "a sanitizer build cannot keep a clock ten times the wall clock";
    const std::string rate = "10";
    rktest::ProgramRun run("developed");
    std::string error;
    ASSERT_TRUE(run.startServer(error, {"--clock-rate", rate})) << error;
    auto [code, game] = run.play("arena_tour.txt", "600", {"--realtime", "--rate", rate});
    const std::string server = run.serverLog();
    EXPECT_EQ(code, 0) << game;
    EXPECT_NE(game.find("script: done"), std::string::npos) << game;
    EXPECT_EQ(countOf(server, "request set_arena_battle_array"), 1);
    EXPECT_EQ(countOf(server, "request start_fight_with_player"), 5);
    EXPECT_EQ(countOf(server, "request fight_with_player_result"), 5);
    EXPECT_EQ(countOf(server, "request arena_buy_times"), 1);
    EXPECT_EQ(countOf(server, "request get_rank_data"), 1);
    // Each fought with the stored team against the opponent's, so each report is taken.
    EXPECT_EQ(countOf(server, "arena report of player"), 5);
    EXPECT_EQ(countOf(server, " taken: "), 5) << server;
    EXPECT_EQ(faultLines(game), "");
    EXPECT_EQ(faultLines(server), "");

    devserver::PlayerDatabase db(run.databasePath());
    const std::vector<devserver::Player> players = db.loadAll();
    const auto she = std::find_if(players.begin(), players.end(), [](const devserver::Player& p) {
        return !p.arena.battlearray.empty() && p.arena.bought > 0;
    });
    ASSERT_NE(she, players.end());
    EXPECT_EQ(she->arena.bought, 1);
    EXPECT_EQ(she->arena.fights, 0);  // the purchase gives the day's fights again
}

}  // namespace
