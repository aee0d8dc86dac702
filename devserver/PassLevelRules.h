#pragma once
// The rules of "pass_level", the kill report of one monster of the idle
// battle:
//  - the stage must be the one the player stands on (cur_stayin_mode and
//    cur_stayin_level), and the monster one of that stage's wave teams or its
//    boss team;
//  - no more kills of one player than its fight could make: the allowance
//    grows by killsPerSecond x topFightSpeed each second of the server's clock
//    (the speed-up doubles the fight's pace), up to what that pace makes in
//    lateReportSeconds, and each kill granted takes one. Kills the client
//    reports late (resent at once after a reconnect, or after a restart of the
//    server, which starts every allowance full) were made over the time that
//    passed, so they draw on what it earned; a faster stream is refused;
//  - the reward is rolled from the monster's drop model in drop_data (fixed
//    gold, diamonds and experience; each rated entry by its chance, one of the
//    weighted entries, nested models one level deep) with the rules' own
//    random stream, seeded by the settings, so a run reproduces;
//  - the answer carries the gold and diamonds gained, each item kind gained as
//    its absolute record, and the experience and grade after the gain.
// A refusal answers {result 0} and changes nothing. With `record` (the
// server's recording setting) the last kLogLimit decisions are kept for tests
// (log()); without it nothing of a report outlives its answer.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "proto/Messages.h"

namespace devserver {

class Context;
struct Player;
class Server;

struct PassLevelSettings {
    uint64_t seed = 1;               // the drop rolls' stream
    int killsPerSecond = 10;         // of one player, its fight at normal speed
    double topFightSpeed = 2;        // the fastest the client's fight runs: 1 + the speed-up's 1
    double lateReportSeconds = 150;  // the longest a kill waits in the client (a 93 s outage and more)
    bool record = true;              // keep log(); installPassLevelRules also asks the server's recording
};

// One decided report.
struct PassLevelRecord {
    int64_t playerid = 0;
    proto::pass_level::Request request;
    int64_t result = 0;
    std::string reason;  // of a refusal; empty when granted
    int64_t gold = 0, diamond = 0, exp = 0;
    std::vector<std::pair<int64_t, int64_t>> items;  // (item id, count gained)
    double time = 0;                                 // the server's clock
};

class PassLevelRules {
public:
    static constexpr size_t kLogLimit = 10000;

    explicit PassLevelRules(PassLevelSettings settings = {});

    proto::pass_level::Answer answer(Context& ctx, const proto::pass_level::Request& request);
    const std::deque<PassLevelRecord>& log() const { return log_; }
    const PassLevelSettings& settings() const { return settings_; }
    // Kills per second of the server's clock a player may report, and the most it may report at once.
    double killRate() const;
    double allowanceLimit() const;

private:
    struct Allowance {
        double kills = 0;  // may be granted now
        double at = 0;     // server clock of `kills`
    };
    proto::pass_level::Answer refuse(PassLevelRecord record, std::string reason);
    bool takeKill(int64_t playerid, double now);
    void keep(PassLevelRecord record);

    PassLevelSettings settings_;
    engine::Random random_;
    std::map<int64_t, Allowance> allowances_;  // by player
    std::deque<PassLevelRecord> log_;
};

// Answers "pass_level" on the server by these rules (replacing any handler of it); the rules,
// for a test to read their log.
std::shared_ptr<PassLevelRules> installPassLevelRules(Server& server, PassLevelSettings settings = {});

}  // namespace devserver
