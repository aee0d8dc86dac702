#pragma once
// The server's rules of the labs, on Player::lab and the lab tables:
//   - one room upgrade at a time, for the gold and materials of lab_levelup_data
//     (the server's own table: what the client says it pays is not read), lasting
//     the row's time; a room other than the command centre may not rise above the
//     command centre's level; an upgrade that is due ends on the next lab request;
//   - the gold room stores speed gold a minute (lab_gold_data of its level) up to
//     its limit, counted in whole minutes, at the old rate until an upgrade of the
//     room ends;
//   - the compound room makes chip + 1 from a chip and its circuit diagram for the
//     chip's compound_price, in compound_time x (1 - speed_up of the room's level)
//     seconds, fixed when the synthesis starts;
//   - a quick finish costs one diamond per started 360 s of an upgrade, one per
//     started 240 s of a synthesis.
// Every function takes the server's Unix time; each first settles what that time
// has done (settle). Results are proto::result codes of the message named.

#include <cstdint>
#include <optional>
#include <vector>

#include "devserver/Player.h"
#include "proto/Messages.h"

namespace devserver::labs {

inline constexpr int64_t kUpgradeSecondsPerDiamond = 360;
inline constexpr int64_t kCompoundSecondsPerDiamond = 240;
inline constexpr int64_t kStatusFree = 0;     // no upgrade runs
inline constexpr int64_t kStatusLevelup = 1;  // an upgrade counts down
inline constexpr int64_t kCompoundIdle = 1;
inline constexpr int64_t kCompoundRunning = 2;
inline constexpr int64_t kCompoundFinished = 3;

// Diamonds for `seconds` left: one per started `perDiamond` seconds, 0 for none left.
constexpr int64_t quickCost(int64_t seconds, int64_t perDiamond) {
    return seconds <= 0 ? 0 : (seconds + perDiamond - 1) / perDiamond;
}

// Ends a due upgrade (the store first counted up to its end at the old level), counts
// the gold room's store up to `now`.
void settle(Player& player, int64_t now);

// The lab state of an answer: {status, levelup_lab, remain_time, rooms}.
struct StateFields {
    int64_t status = kStatusFree;
    std::optional<int64_t> levelup_lab;
    int64_t remain_time = 0;
    std::vector<proto::lab_room> rooms;
};
StateFields stateOf(const Player& player, int64_t now);

// start_lab_levelup: gold and materials taken, the upgrade's seconds in `seconds`. The
// request's reading of the cost must be the table's (else 0), so that the client's purse
// never drifts from the server's.
int64_t startUpgrade(Player& player, const proto::start_lab_levelup::Request& req, int64_t now,
                     int64_t& seconds);
// check_lab_levelup_complete: 1 the room's upgrade is over, 2 it still runs, 3 none of it ran.
int64_t checkUpgrade(Player& player, int64_t labtype, int64_t now);
// quick_complete_lab_levelup: the diamonds taken in `spent`.
int64_t quickComplete(Player& player, int64_t labtype, int64_t now, int64_t& spent);

// The gold room's store now; nullopt while the room is locked.
std::optional<int64_t> storedGold(Player& player, int64_t now);
// harvest_gold_lab: the store moves to the purse, `gold` the amount (0 from an empty store).
int64_t harvestGold(Player& player, int64_t now, int64_t& gold);

// The synthesis as get_compound_lab_info shows it.
proto::compound_info compoundInfo(const Player& player, int64_t now);
// start_crystal_compound: one chip, one diagram and the price taken, the price in `cost`.
int64_t startCompound(Player& player, int64_t crystal, int64_t scroll, int64_t now, int64_t& cost);
// harvest_crystal_compound: the made chip credited (its record), or the time left.
int64_t harvestCompound(Player& player, int64_t now, std::optional<proto::server_item>& crystal,
                        int64_t& remain);
// quick_harvest_crystal_compound: the diamonds taken and the made chip credited.
int64_t quickHarvestCompound(Player& player, int64_t now, int64_t& spent,
                             std::optional<proto::server_item>& crystal);

}  // namespace devserver::labs
