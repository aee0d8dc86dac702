#pragma once
// The custom events of the screen switcher (SwitchManageLayer) and what a
// screen may offer it.
//
//   auto* events = engine::Director::getInstance()->getEventDispatcher();
//   events->dispatchCustomEvent(SWITCH_SHOW_LAYER_EVENT, switch_show_layer_event{"BagLayer"});

#include <any>
#include <optional>
#include <string>
#include <utility>

// "switchShowLayer": show the full screen `layerName` (a registry name).
inline constexpr const char* SWITCH_SHOW_LAYER_EVENT = "switchShowLayer";
struct switch_show_layer_event {
    explicit switch_show_layer_event(std::string name, std::optional<std::string> returnTo = std::nullopt,
                                     std::any param = {})
        : layerName(std::move(name)), returnLayer(std::move(returnTo)), initparam(std::move(param)) {}

    std::string layerName;
    std::optional<std::string> returnLayer;  // only raises "addreturnTitle" after the switch
    std::any initparam;                      // handed unread to the screen's create
};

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
