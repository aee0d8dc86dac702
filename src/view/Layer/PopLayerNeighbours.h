#pragma once
// Stand-ins for what the pop-up kit and the top bar use of screens and
// services built elsewhere. Each is a hook with a harmless default; the named
// owner sets it (or its calls replace these) when it lands:
//   activeLayerName        SwitchManageLayer::activeLayerName (the screen switcher)
//   setSwitchLabType       LabLayer::setSwitchLabType (the lab screen)
//   createShareLayer       ShareLayer::create (the share sheet)
//   createClassupdateLayer ClassupdateLayer::create (set by SwitchManageLayer::create)
// The switch request below is the payload of the custom event "switchShowLayer"
// as the kit sends it; the screen switcher reads it with
// EventCustom::getDataAs<SwitchShowLayerRequest>().

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Node.h"


// The record a switch hands to the new screen's create.
struct EquipLayerParam;  // view/Layer/EquipLayerParam.h

struct SwitchInitParam {
    std::optional<std::string> returnlayer;
    std::optional<int> shoptype;                     // "ShopLayer"
    std::optional<int> panelID;                      // "InstanceLayer": the tab
    std::optional<int> instType;                     // "InstanceLayer": the dungeon whose levels open
    std::shared_ptr<EquipLayerParam> equip = nullptr;        // "EquipLayer"; "ArenaLayer" from the roster
    bool operator==(const SwitchInitParam&) const = default;
};

struct SwitchShowLayerRequest {
    std::string layerName;
    std::optional<std::string> returnLayer;
    std::optional<SwitchInitParam> initparam;
    bool operator==(const SwitchShowLayerRequest&) const = default;
};

inline constexpr const char* SWITCH_SHOW_LAYER_EVENT = "switchShowLayer";

// Raises "switchShowLayer" with the request.
void dispatchSwitchShowLayer(SwitchShowLayerRequest request);

struct PopLayerNeighbours {
    // The registry name of the full screen shown now; empty before the first switch.
    static std::function<std::string()> activeLayerName;
    // Tells the lab screen which room ("CommandLayer", "SmeltLayer", "CompoundLabLayer")
    // to open next. Default: nothing.
    static std::function<void(const std::string& room)> setSwitchLabType;
    // The share sheet; default: none (nothing is added).
    static std::function<std::unique_ptr<engine::Node>()> createShareLayer;
    // The class-advancement overlay; default: none (nothing is added).
    static std::function<std::unique_ptr<engine::Node>()> createClassupdateLayer;

    // Back to the defaults (tests).
    static void reset();
};
