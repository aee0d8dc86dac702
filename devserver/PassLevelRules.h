#pragma once
// The rules of "pass_level", the kill report of one monster of the idle
// battle:
//  - the stage must be the one the player stands on (cur_stayin_mode and
//    cur_stayin_level), and the monster one of that stage's wave teams or its
//    boss team;
//  - at most killsPerSecond kills of one player within any second of the
//    server's clock;
//  - the reward is rolled from the monster's drop model in drop_data (fixed
//    gold, diamonds and experience; each rated entry by its chance, one of the
//    weighted entries, nested models one level deep) with the rules' own
//    random stream, seeded by the settings, so a run reproduces;
//  - the answer carries the gold and diamonds gained, each item kind gained as
//    its absolute record, and the experience and grade after the gain.
// A refusal answers {result 0} and changes nothing. Every decision is logged
// for tests (log()).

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
    uint64_t seed = 1;        // the drop rolls' stream
    int killsPerSecond = 10;  // of one player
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
    explicit PassLevelRules(PassLevelSettings settings = {});

    proto::pass_level::Answer answer(Context& ctx, const proto::pass_level::Request& request);
    const std::vector<PassLevelRecord>& log() const { return log_; }
    const PassLevelSettings& settings() const { return settings_; }

private:
    proto::pass_level::Answer refuse(PassLevelRecord record, std::string reason);

    PassLevelSettings settings_;
    engine::Random random_;
    std::map<int64_t, std::deque<double>> recentKills_;  // by player: times of granted kills
    std::vector<PassLevelRecord> log_;
};

// Answers "pass_level" on the server by these rules (replacing any handler of it); the rules,
// for a test to read their log.
std::shared_ptr<PassLevelRules> installPassLevelRules(Server& server, PassLevelSettings settings = {});

}  // namespace devserver
