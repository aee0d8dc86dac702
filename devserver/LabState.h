#pragma once
// The server's state of one player's labs: the four rooms, the one upgrade
// that may run, the gold room's store and the compound room's synthesis.
// Plain data kept in Player::lab; LabRules.h changes it. Times are Unix
// seconds of the server's clock.
//
// Fixture key "lab" (every key optional, absent keys keep the values below):
//   {"rooms": [{"status": 1, "level": 3}, ...],   // in room-type order 1..4
//    "levelup_lab": 2, "levelup_end": 1700003600, "finished_lab": 0,
//    "gold_stored": 1200, "gold_since": 1700000000,
//    "compound": {"status": 2, "crystal": 1200101, "scroll": 1210101,
//                 "product": 1200102, "end": 1700001800}}

#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace devserver {

inline constexpr int kLabRooms = 4;  // room types 1..4

struct LabRoomState {
    int64_t status = 1;  // 0 locked, otherwise unlocked
    int64_t level = 1;   // 1..10

    bool operator==(const LabRoomState&) const = default;
};

struct LabState {
    std::array<LabRoomState, kLabRooms> rooms;  // room type t at rooms[t - 1]
    int64_t levelup_lab = 0;                    // the room being upgraded; 0 none
    int64_t levelup_end = 0;                    // when that upgrade ends
    int64_t finished_lab = 0;                   // the room whose upgrade ended last, until another one starts
    int64_t gold_stored = 0;                    // the gold room's store, counted up to gold_since
    int64_t gold_since = 0;       // 0: counting has not begun (it begins at the player's creation)
    int64_t compound_status = 1;  // 1 idle, 2 synthesising (finished once compound_end has passed)
    int64_t compound_crystal = 0;
    int64_t compound_scroll = 0;
    int64_t compound_product = 0;
    int64_t compound_end = 0;

    LabRoomState* room(int64_t labtype);  // nullptr outside 1..4
    const LabRoomState* room(int64_t labtype) const;

    bool operator==(const LabState&) const = default;
};

// Reads the fixture object at `path` over `lab`; throws std::invalid_argument (with the
// key's path) on a value of the wrong kind.
void readLabState(const nlohmann::json& j, LabState& lab, const std::string& path);
nlohmann::json labStateJson(const LabState& lab);

}  // namespace devserver
