// An hour of idle play of rkgame against rkdevserver over real sockets: a new
// guest logs in by the scripted player and the squad fights by itself. Both
// clocks run kRate times the wall clock, so the hour takes two minutes. The
// server's request log must show the kills the client reported and the
// bosses that moved it on, and neither log a fault.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "support/ProgramRun.h"

namespace {

// Game seconds a wall second. Every time-out of the session (the heartbeat watch's 12 s, resends)
// shrinks by it in wall time: at 30 a process stalled 0.4 s by a loaded machine already misses
// heartbeats.
const std::string kRate = "30";

// A sanitizer build plays far short of the 1,800 frames a wall second the rate needs: its game
// clock falls behind the server's, which the run does not model.
constexpr bool kSanitized = rktest::kSanitizedBuild;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The sessions of the requests named `name` the server read; a resent request counts once.
std::set<long> requestSessions(const std::string& serverLog, const std::string& name) {
    std::set<long> sessions;
    const std::regex pattern("request " + name + " session ([0-9]+)$");
    for (const std::string& line : linesOf(serverLog)) {
        std::smatch m;
        if (std::regex_search(line, m, pattern)) sessions.insert(std::stol(m[1]));
    }
    return sessions;
}

// Lines that tell of a fault: a refusal, a failure, a lost connection or session, a time-out.
std::vector<std::string> faultLines(const std::string& log) {
    static const char* const kFaults[] = {"refused",
                                          "failed",
                                          "fault",
                                          "error",
                                          "lost",
                                          "used up",
                                          "no answer",
                                          "no heartbeat",
                                          "closed the connection",
                                          "not sent",
                                          "reconnect attempt",
                                          "AddressSanitizer",
                                          "runtime error"};
    std::vector<std::string> found;
    for (const std::string& line : linesOf(log)) {
        // Start-up without an update key (no update server in a test run) is no fault of play.
        if (line.rfind("update: ", 0) == 0) continue;
        for (const char* fault : kFaults)
            if (line.find(fault) != std::string::npos) {
                found.push_back(line);
                break;
            }
    }
    return found;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

TEST(IdleHour, AnHourOfIdlePlayShowsTheClientsKillsAndStagesInTheServersLog) {
    if (kSanitized)
        GTEST_SKIP() << "a sanitizer build cannot keep a clock " << kRate << " times the wall clock";
    rktest::ProgramRun run;
    std::string error;
    ASSERT_TRUE(run.startServer(error, {"--clock-rate", kRate})) << error;
    auto [code, game] = run.play("guest_start.txt", "3600", {"--realtime", "--rate", kRate});
    const std::string server = run.serverLog();
    ASSERT_EQ(code, 0) << game;
    ASSERT_NE(game.find("script: done"), std::string::npos) << game;
    EXPECT_EQ(faultLines(game), std::vector<std::string>{}) << joined(faultLines(game));
    EXPECT_EQ(faultLines(server), std::vector<std::string>{}) << joined(faultLines(server));

    // The client's kills: "kill_report: kill N reported" with N counting up from 1.
    int kills = 0;
    std::vector<std::string> stages;  // "SmallFightLayer: stage K": each stage the squad fought on
    const std::regex killLine("^kill_report: kill ([0-9]+) reported");
    const std::regex stageLine("^SmallFightLayer: stage ([0-9]+-[0-9]+) ");
    for (const std::string& line : linesOf(game)) {
        std::smatch m;
        if (std::regex_search(line, m, killLine)) {
            const int n = std::stoi(m[1]);
            EXPECT_EQ(n, kills + 1) << line;
            kills = n;
        } else if (std::regex_search(line, m, stageLine)) {
            stages.push_back(m[1]);
        }
    }
    // A squad that fights for an hour kills many monsters and passes some stages.
    ASSERT_GT(kills, 100) << game;
    ASSERT_GE(stages.size(), 2u) << game;
    for (size_t i = 0; i < stages.size(); ++i)
        EXPECT_EQ(stages[i], "1-" + std::to_string(i + 1)) << "the stages follow one another";

    // Every kill reached the server once; only the last may still have been on its way at the stop.
    const size_t served = requestSessions(server, "pass_level").size();
    EXPECT_LE(served, static_cast<size_t>(kills));
    EXPECT_GE(served + 1, static_cast<size_t>(kills)) << "client " << kills << ", server " << served;
    // Every boss report the server took moved the client on a stage; the last may still be settling.
    const size_t bosses = requestSessions(server, "pass_boss_level").size();
    EXPECT_GE(bosses, stages.size() - 1);
    EXPECT_LE(bosses, stages.size()) << "client stages " << stages.size() << ", server bosses " << bosses;
}

}  // namespace
