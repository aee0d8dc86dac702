#pragma once
// An entry of the screen registry layerInfoTable: how the screen switcher
// (SwitchManageLayer) builds and places one full screen of the main scene. The
// table itself lives with the screens (view/Layer/LayerInfoTable.h) and the
// Game hands it to the switcher's state. Three entries are the frame around
// the screens, which the switcher builds itself: "ListButton" (the navigation
// bar), "SmallFightLayer" (the battle stage) and "TopcostLayer" (the top
// currency bar); the bar entries carry the hook the switcher tells of each
// switch, so that it never needs their classes.
//
// The slide elements of an entry wait at initPos while the screen is hidden
// and rest at finalPos while it is shown, in design points of the element's
// parent (the screen's layout root, or its panel). Built once; never changes.
// The screens' nodes while they exist (layerObject) are the switcher's run-time
// state (SwitchManageState), not part of this table.

#include <any>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

struct LayerSlide {
    std::string_view name;
    engine::Vec2 initPos;
    engine::Vec2 finalPos;
};

// Builds a screen; `initparam` is the switch request's record, handed on unread.
using LayerCreate = std::unique_ptr<engine::Node> (*)(const std::any& initparam);
// A frame entry hears of a switch: `frame` is its node (null while it has none), `screen` a
// registry name. The bottom bar hears (previous, false) and (next, true) once the next screen is
// in place; the top bar hears (next, true) when the next screen shows it and ("", false) just
// before it is removed.
using LayerScreenShown = void (*)(engine::Node* frame, std::string_view screen, bool shown);
// A screen that lives inside another: readies the host to show it and names the host, whose
// entry a switch to this one opens instead.
using LayerOpenIn = std::string_view (*)();

struct LayerInfo {
    std::string_view name;
    bool showSmallFightLayer = false;                     // the battle stage shows (else it fights on hidden)
    bool showTopcostLayer = false;                        // the top currency bar shows (else it is removed)
    std::optional<std::string_view> uiLayerName;          // top layout element, a direct child of the screen
    std::optional<std::string_view> uiPanelName;          // a child of it that holds the slide elements
    int zOrder = 0;                                       // among the switcher's children
    std::optional<std::vector<LayerSlide>> aniUIElement;  // absent: nothing slides
    std::optional<std::string_view> bgm;                  // absent: music and effects go on
    std::optional<std::string_view> bg;                   // absent: UIBG
    LayerCreate createLayer = nullptr;                    // null: the entry has no screen
    LayerScreenShown screenShown = nullptr;               // frame entries; null: nothing
    LayerOpenIn openIn = nullptr;                         // null: the screen is its own
};

// Names of the frame entries and the home screen.
inline constexpr std::string_view kListButtonLayerName = "ListButton";
inline constexpr std::string_view kSmallFightLayerName = "SmallFightLayer";
inline constexpr std::string_view kTopcostLayerName = "TopcostLayer";
inline constexpr std::string_view kFightLayerName = "FightLayer";
inline constexpr std::string_view kMainLayerName = "MainLayer";
