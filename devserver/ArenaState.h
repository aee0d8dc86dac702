#pragma once
// The server's state of one player in the arena, kept in Player::arena and
// saved with the player: her place on the ladder, the defence team she
// stored (assists as families, as she chose them), the fights and purchases
// of the day, the end of her last fight (the cool-down runs from it) and the
// opponents she was offered last. Plain data; ArenaRules.h changes it.
//
// Fixture key "arena" (every key optional):
//   {"rank": 12, "battlearray": [{"pos": 1, "fight_girl": 3, "first_assist": 3040101}],
//    "day": 19675, "fights": 2, "bought": 0, "last_fight": 1700000000,
//    "offered": [100007, 100009], "batch": 3}

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "proto/Messages.h"

namespace devserver {

struct ArenaState {
    int64_t rank = 0;                                 // ladder position, 1 best; 0: not on the ladder
    std::vector<proto::formation_entry> battlearray;  // the defence team by slot; assists are families
    int64_t day = -1;                                 // the day the counts below count (-1: none yet)
    int64_t fights = 0;                               // fights started that day since the last purchase
    int64_t bought = 0;                               // purchases that day
    int64_t last_fight = 0;                           // Unix seconds the last fight ended; 0 none or cleared
    std::vector<int64_t> offered;                     // the opponents of the last batch, by player id
    int64_t batch = 0;                                // batches offered so far
    bool operator==(const ArenaState&) const = default;
};

// Reads the fixture object at `path` over `arena`; throws std::invalid_argument (with the key's
// path) or nlohmann::json::exception on a value of the wrong kind.
void readArenaState(const nlohmann::json& j, ArenaState& arena, const std::string& path);
nlohmann::json arenaStateJson(const ArenaState& arena);

}  // namespace devserver
