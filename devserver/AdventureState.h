#pragma once
// The server's state of one player's dungeons, kept in Player::adventure and
// saved with the player, so that tries, frontiers and sweepable bounds survive
// a restart of the server. Plain data; AdventureRules.h changes it. The
// training counters belong to one day of the server's time zone
// (ServerConfig::timeZone); a day of -1 counts nothing yet.
//
// Fixture key "adventure" (every key optional):
//   {"modes": [{"mode": 21, "level": 8, "roblevel": 4}],
//    "train_day": 19675, "train_used": 3, "train_bought": 1}

#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace devserver {

// One dungeon (a mode): its frontier and its highest sweepable level.
struct AdventureProgress {
    int64_t level = 1;     // the next level to clear; those below it are cleared
    int64_t roblevel = 0;  // levels up to this one may be swept; 0 none
    bool operator==(const AdventureProgress&) const = default;
};

struct AdventureState {
    std::map<int64_t, AdventureProgress> modes;  // by mode; a mode not listed has never been cleared
    int64_t trainDay = -1;                       // the day the two counters count
    int64_t trainUsed = 0;                       // training tries used that day (fights won and sweeps)
    int64_t trainBought = 0;                     // training tries bought that day
    bool operator==(const AdventureState&) const = default;
};

// Reads the fixture object at `path` over `state`; throws std::invalid_argument (with the key's
// path) or nlohmann::json::exception on a value of the wrong kind.
void readAdventureState(const nlohmann::json& j, AdventureState& state, const std::string& path);
nlohmann::json adventureStateJson(const AdventureState& state);

}  // namespace devserver
