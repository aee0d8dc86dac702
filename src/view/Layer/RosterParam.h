#pragma once
// The roster parameter record: how a screen opens the roster (the equipment
// screen, "EquipLayer") to choose a girl for one position, carried in the
// switch request's initparam (SwitchInitParam::roster).

#include <functional>
#include <vector>

#include "model/playermodel.h"

// Who opens the roster, and so what it offers.
inline constexpr int ROSTER_SHOW_FORMATION = 1;  // the formation overlay
inline constexpr int ROSTER_SHOW_ARENA = 2;      // the arena defence editor
inline constexpr int ROSTER_SHOW_HUB = 4;        // the hub's girl: the first entry holds her, or none

struct RosterParam {
    int showtype = 0;
    int soulid = 0;  // the girl the roster shows first; 0 none
    int pos = 0;     // the position being chosen for
    std::vector<formation_entry> battleinfos;
    // Runs when the player goes back, with the entries as the roster leaves them.
    std::function<void(const std::vector<formation_entry>& battleinfos)> callback;
};
