#pragma once
// The screen switcher's class-level fields, readable by every part of the game
// while a switcher runs: the active screen's registry name, the shared
// background, and each registry screen's node while it exists (layerObject).
// Owned by the Game; the switcher (SwitchManageLayer) is the only writer, and
// clears it all when it leaves the scene. Nodes are held by reference, so a
// screen destroyed meanwhile is simply absent. The switcher reads the registry
// (the screens' table, which the Game hands over) through it, so that a test
// can put a table of its own in place.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controller/SwitchManageLayerInfo.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeRef.h"

class SwitchManageState {
public:
    struct Background {
        engine::NodeRef<engine::Node> obj;  // the background layer
        std::string res;                    // the picture it shows
    };

    static SwitchManageState& getInstance();  // the Game's
    static SwitchManageState* current();      // the Game's, or null without a Game (teardown)

    SwitchManageState() = default;  // no registry: every name misses
    explicit SwitchManageState(const std::vector<LayerInfo>& registry) : registry_(&registry) {}

    // The registry name of the screen shown; set at the end of each switch.
    std::optional<std::string> activeLayerName;
    std::optional<Background> bgLayer;

    // The entry of `name` in the table in use (the registry, or a test's table); null when none.
    const LayerInfo* find(std::string_view name) const;
    // Another table in place of the registry (tests); null: the registry again.
    void useTable(const std::vector<LayerInfo>* table) { table_ = table; }

    engine::Node* layerObject(std::string_view name) const;  // null when none or gone
    void setLayerObject(std::string_view name, engine::Node* node);
    void forgetLayerObject(std::string_view name);
    // Everything above forgotten (the switcher left the scene).
    void clear();

private:
    const std::vector<LayerInfo>* registry_ = nullptr;
    const std::vector<LayerInfo>* table_ = nullptr;
    std::map<std::string, engine::NodeRef<engine::Node>, std::less<>> layerObjects_;
};
