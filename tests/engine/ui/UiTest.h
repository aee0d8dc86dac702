#pragma once
// Fixture for widget tests: the engine fixture with the UI fixtures as the
// resource root, and fingers that go through the real touch dispatcher.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../EngineTest.h"
#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Widget.h"

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(RK_FIXTURES_DIR "/ui/");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/atlas.json");
    }

    static engine::EventDispatcher* events() { return director()->getEventDispatcher(); }

    // Fingers in design points.
    static void down(engine::Vec2 p, int id = 1) { events()->dispatchTouchBegan(id, win(p.x, p.y)); }
    static void move(engine::Vec2 p, int id = 1) { events()->dispatchTouchMoved(id, win(p.x, p.y)); }
    static void up(engine::Vec2 p, int id = 1) { events()->dispatchTouchEnded(id, win(p.x, p.y)); }
    static void tap(engine::Vec2 p, int id = 1) {
        down(p, id);
        up(p, id);
    }
    // A straight drag in `steps` moves, one frame apart.
    static void drag(engine::Vec2 from, engine::Vec2 to, int steps = 4) {
        down(from);
        for (int i = 1; i <= steps; ++i) {
            steps_(1);
            move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        up(to);
    }
    static engine::Vec2 centreOf(const engine::Node* n) {
        const engine::Size s = n->getContentSize();
        return n->convertToWorldSpace({s.width / 2, s.height / 2});
    }

    template <class T>
    T* add(std::unique_ptr<T> node, int z = 0) {
        return scene_->addChild(std::move(node), z);
    }

private:
    static void steps_(int n) { director()->stepFrames(n); }
};

// Records the phases a widget's touch callback hears and its clicks: "B", "M", "E", "C", "click".
struct TouchLog {
    std::string text;
    void attach(engine::Widget* w, const std::string& prefix = "") {
        w->addTouchEventListener([this, prefix](engine::Widget*, engine::TouchEventType t) {
            static const char* names[] = {"B", "M", "E", "C"};
            text += prefix + names[static_cast<int>(t)] + " ";
        });
        w->addClickEventListener([this, prefix](engine::Widget*) { text += prefix + "click "; });
    }
};
