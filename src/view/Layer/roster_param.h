#pragma once
// The record by which a screen opens the roster screen (EquipLayer) to choose
// the girl of one position of a formation it edits: the initparam of the
// switch to "EquipLayer" (SwitchInitParam::roster). The roster writes the
// choice into `battleinfos` itself, the caller's own map, and runs `callback`
// when it exits.

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "model/playermodel.h"

// Show types of the roster screen.
inline constexpr int SHOW_TYPE_NORMAL = 0;  // browse
inline constexpr int SHOW_TYPE_FIGHT = 1;   // a position of the story squad (the formation overlay)
inline constexpr int SHOW_TYPE_ARENA = 2;   // a position of the arena defence team
inline constexpr int SHOW_TYPE_LAB = 3;
inline constexpr int SHOW_TYPE_MAIN = 4;  // the hub's show girl

// A formation being edited: entries by position 1..3; a missing position is empty.
using battle_infos = std::map<int, formation_entry>;

struct roster_param {
    int showtype = SHOW_TYPE_NORMAL;
    std::optional<int> soulid;  // the girl to preview first
    std::optional<int> pos;     // the position being edited
    std::shared_ptr<battle_infos> battleinfos;
    std::function<void()> callback;  // run once when the roster exits
};
