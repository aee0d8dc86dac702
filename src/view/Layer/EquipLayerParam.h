#pragma once
// The roster screen's parameter record: the initparam by which the formation
// overlay, the arena defence editor and the hub open "EquipLayer" to choose a
// girl for one position, and by which the roster hands an edited arena team
// back to "ArenaLayer". It rides in SwitchInitParam::equip.
//
//   auto param = std::make_shared<EquipLayerParam>();
//   param->showtype = SHOW_TYPE_FIGHT;
//   param->soulid = 3;        // the position's fighter, 0 for none
//   param->pos = 2;
//   param->battleinfos = list;  // shared: the roster writes the choice into it
//   param->callback = [...] { redraw position 2; };
//   dispatchSwitchShowLayer({"EquipLayer", std::nullopt, SwitchInitParam{.equip = param}});

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "model/playermodel.h"

// Show types of the roster screen, and the screen each returns to.
inline constexpr int SHOW_TYPE_NORMAL = 0;  // browse; no return screen
inline constexpr int SHOW_TYPE_FIGHT = 1;   // a formation position; back to "FightLayer"
inline constexpr int SHOW_TYPE_ARENA = 2;   // an arena defence position; back to "ArenaLayer"
inline constexpr int SHOW_TYPE_LAB = 3;     // back to "LabLayer" (nothing opens it so)
inline constexpr int SHOW_TYPE_MAIN = 4;    // the hub's show girl; back to "MainLayer"

// Formation entries by position 1..3.
using formation_list = std::map<int, formation_entry>;

struct EquipLayerParam {
    int showtype = SHOW_TYPE_NORMAL;
    int soulid = 0;                               // the girl previewed first; 0: none
    std::optional<int> pos;                       // the position being edited
    std::shared_ptr<formation_list> battleinfos;  // the list being edited; the choice is written here
    // Show type 4: runs just before the roster switches back by its own buttons; otherwise (and
    // in show type 4 when the roster is left another way) when the roster leaves the scene.
    std::function<void()> callback;
    std::shared_ptr<formation_list> arenaInfos;  // to "ArenaLayer": the edited defence team
};

// The girl the roster remembers for the whole run (not per screen): the last one tapped while
// browsing, or the first one listed. The Game keeps it.
struct EquipLayerMemory {
    static EquipLayerMemory& getInstance();  // the Game's
    int soulid = 0;
    int listpos = 0;  // 1-based place in the list
};
