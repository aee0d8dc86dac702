#pragma once
// A formation being edited, as the formation overlay, the roster screen and the
// assist chooser share it: entries by position 1..3; a missing position is
// empty. The roster's show types and parameter record are EquipLayerParam.h.

#include "view/Layer/EquipLayerParam.h"

using battle_infos = formation_list;
