#pragma once
// The screen registry layerInfoTable: the fixed table, keyed by screen name,
// from which the screen switcher builds and places every full screen of the
// main scene (28 entries; the entry's fields are in controller/
// SwitchManageLayerInfo.h). It lives with the screens, whose creates it
// names; the Game hands it to the switcher's state (SwitchManageState). A new
// full screen adds its row here.

#include <string_view>
#include <vector>

#include "controller/SwitchManageLayerInfo.h"

// Every entry, in the table's order.
const std::vector<LayerInfo>& layerInfoTable();
// The entry of `name`; nullptr when the registry has none.
const LayerInfo* findLayerInfo(std::string_view name);
