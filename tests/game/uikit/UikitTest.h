#pragma once
// Fixture for the shared UI kit: the game on the headless scene (GameScene) with the
// kit's atlas loaded and the log captured. Taps go through the real touch dispatcher.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/Widget.h"
#include "support/GameScene.h"

namespace uikittest {

inline constexpr const char* kAtlas = "public1.plist";

// What a pop-up leaves behind: nodes below the scene, listeners, timers and actions.
struct Footprint {
    size_t nodes = 0, listeners = 0, timers = 0, actions = 0;
    bool operator==(const Footprint&) const = default;
};

inline void PrintTo(const Footprint& f, std::ostream* os) {
    *os << "{nodes " << f.nodes << ", listeners " << f.listeners << ", timers " << f.timers << ", actions "
        << f.actions << "}";
}

class UikitTest : public rktest::GameScene {
protected:
    UikitTest() : GameScene("rk-uikit") {}

    void SetUp() override {
        GameScene::SetUp();
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kAtlas));
    }

    // A tap at a design point, or at the world centre of a node, through the dispatcher.
    static void tapAt(engine::Vec2 point) {
        auto* events = director()->getEventDispatcher();
        events->dispatchTouchBegan(0, director()->convertToUI(point));
        events->dispatchTouchEnded(0, director()->convertToUI(point));
    }
    static engine::Vec2 centreOf(const engine::Node& node) {
        const engine::Size s = node.getContentSize();
        return node.convertToWorldSpace({s.width / 2, s.height / 2});
    }
    static void tap(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tapAt(centreOf(*node));
    }

    // The first node of that name at any depth below `root` (the scene by default).
    template <class T = engine::Node>
    T* find(const std::string& name, engine::Node* root = nullptr) const {
        engine::Node* from = root ? root : scene_;
        return dynamic_cast<T*>(from->findChildByName(name));
    }
    // Every node of that name below `root`, depth first in drawing order.
    static void collect(engine::Node* root, const std::string& name, std::vector<engine::Node*>& out) {
        for (engine::Node* child : root->getChildren()) {
            if (child->getName() == name) out.push_back(child);
            collect(child, name, out);
        }
    }
    std::vector<engine::Node*> findAll(const std::string& name, engine::Node* root = nullptr) const {
        std::vector<engine::Node*> out;
        collect(root ? root : scene_, name, out);
        return out;
    }

    static size_t countNodes(const engine::Node* node) {
        size_t n = 1;
        for (engine::Node* child : node->getChildren()) n += countNodes(child);
        return n;
    }
    Footprint footprint() const {
        return {countNodes(scene_), director()->getEventDispatcher()->getListenerCount(),
                director()->getScheduler()->getTimerCount(),
                director()->getActionManager()->getNumberOfRunningActions()};
    }

    engine::LogCapture log_;
};

}  // namespace uikittest
