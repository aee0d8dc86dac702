#pragma once
// The custom events of the screen switcher (SwitchManageLayer) and what a
// screen may offer it.
//
//   dispatchSwitchShowLayer({"BagLayer", std::nullopt, std::nullopt});

#include <functional>
#include <string>
#include <string_view>

#include "view/Layer/PopLayerNeighbours.h"

// "switchShowLayer" {layerName, returnLayer, initparam}: the payload is the
// kit's SwitchShowLayerRequest (dispatchSwitchShowLayer raises it). The
// initparam reaches the screen's create as a std::any holding the
// SwitchInitParam, or empty without one.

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

// What a screen uses of the switcher without including it (the switcher's registry includes
// the screens). The switcher sets both when it is built; each does nothing without a switcher.
struct SwitchManageHooks {
    // SwitchManageLayer::switchAniUIElemen: slides a screen's registered elements in or out.
    inline static std::function<void(std::string_view name, bool show)> switchAniUIElemen;
    // The background layer behind every screen (bgLayer.obj); null without one.
    inline static std::function<engine::Node*()> bgLayer;
};
