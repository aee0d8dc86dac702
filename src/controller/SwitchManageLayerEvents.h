#pragma once
// The custom events of the screen switcher (SwitchManageLayer) and what a
// screen may offer it.
//
//   dispatchSwitchShowLayer({"BagLayer", std::nullopt, std::nullopt});

#include <memory>
#include <optional>
#include <string>

// The roster's record (view/Layer/EquipLayerParam.h); the switcher hands it on unread.
struct EquipLayerParam;

// The record a switch hands to the new screen's create.
struct SwitchInitParam {
    std::optional<std::string> returnlayer = std::nullopt;
    std::optional<int> shoptype = std::nullopt;                       // "ShopLayer"
    std::optional<int> panelID = std::nullopt;                        // "InstanceLayer": the tab
    std::optional<int> instType = std::nullopt;                       // "InstanceLayer": the dungeon whose levels open
    std::shared_ptr<EquipLayerParam> equip = nullptr;  // "EquipLayer"; "ArenaLayer" from the roster
    bool operator==(const SwitchInitParam&) const = default;
};

// "switchShowLayer" {layerName, returnLayer, initparam}: the switcher reads the payload with
// EventCustom::getDataAs<SwitchShowLayerRequest>(). The initparam reaches the screen's create
// as a std::any holding the SwitchInitParam, or empty without one.
inline constexpr const char* SWITCH_SHOW_LAYER_EVENT = "switchShowLayer";
struct SwitchShowLayerRequest {
    std::string layerName;
    std::optional<std::string> returnLayer;
    std::optional<SwitchInitParam> initparam;
    bool operator==(const SwitchShowLayerRequest&) const = default;
};

// Raises "switchShowLayer" with the request.
void dispatchSwitchShowLayer(SwitchShowLayerRequest request);

// "reloadLayer": raised after a full login in place (no payload); the active
// screen reloads what it shows when it can (ReloadableLayer).
inline constexpr const char* RELOAD_LAYER_EVENT = "reloadLayer";

// "addreturnTitle": raised after a switch whose request named a return screen.
inline constexpr const char* ADD_RETURN_TITLE_EVENT = "addreturnTitle";
struct add_return_title_event {
    std::string layerName;
};

// A screen that reloads its content from the server after a full login in place.
class ReloadableLayer {
public:
    virtual ~ReloadableLayer() = default;
    virtual void reloadLayer() = 0;
};
