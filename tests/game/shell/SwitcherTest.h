#pragma once
// Fixture for the screen switcher, its registry and the navigation bar: the
// shell's fixture with music on and a switcher on the running scene, and
// helpers that ask for screens as the game does (the custom event, raised
// between frames) and tap through the real touch dispatcher.

#include <any>
#include <optional>
#include <string>

#include "ShellTest.h"
#include "controller/SwitchManageLayer.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "view/Layer/ListButtonLayer.h"
#include "view/Layer/FightLayer.h"
#include "view/Layer/LayerInfoTable.h"
#include "view/Layer/MainLayer.h"
#include "view/Layer/TopcostLayer.h"

class SwitcherTest : public ShellTest {
protected:
    static constexpr int kInPlaceFrames = 18;  // a switch's 0.3 s
    static constexpr int kPurgeFrames = 24;    // and its purge 0.1 s later
    static constexpr int kSlideFrames = 12;    // 0.2 s

    void SetUp() override {
        ShellTest::SetUp();
        audio_manager::getInstance().init();  // music and effects on (nothing stored)
    }

    const engine::LogCapture& log() const { return log_; }
    engine::EventDispatcher* events() { return director()->getEventDispatcher(); }

    SwitchManageLayer* build(const std::string& first = "FightLayer") {
        switcher_ = scene_->addChild(SwitchManageLayer::create(first));
        return switcher_;
    }
    void request(const std::string& name, std::optional<std::string> returnLayer = std::nullopt,
                 std::optional<SwitchInitParam> initparam = std::nullopt) {
        dispatchSwitchShowLayer({name, std::move(returnLayer), std::move(initparam)});
    }
    static SwitchInitParam param(const std::string& returnlayer) {
        SwitchInitParam p;
        p.returnlayer = returnlayer;
        return p;
    }
    static std::string returnOf(const std::any& initparam) {
        const auto* p = std::any_cast<SwitchInitParam>(&initparam);
        return p && p->returnlayer ? *p->returnlayer : "(none)";
    }
    // Asks for `name` and runs the switch to its end (the purge included).
    void switchTo(const std::string& name) {
        request(name);
        steps(kPurgeFrames);
    }
    static engine::Node* screen(const std::string& name) { return SwitchManageLayer::layerObject(name); }
    static std::string active() { return SwitchManageLayer::activeLayerName().value_or("(none)"); }

    // The direct child path below a registry screen's node: "panel_back/panel_right".
    static engine::Node* element(const std::string& screenName, const std::string& path) {
        engine::Node* node = screen(screenName);
        size_t start = 0;
        while (node && start <= path.size()) {
            size_t slash = path.find('/', start);
            if (slash == std::string::npos) slash = path.size();
            node = node->getChildByName(path.substr(start, slash - start));
            start = slash + 1;
        }
        return node;
    }

    ListButtonLayer* bar() { return dynamic_cast<ListButtonLayer*>(screen("ListButton")); }
    // A tap at the centre of `node` through the dispatcher.
    void tap(engine::Node* node, int id = 7) {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        const engine::Vec2 centre = node->convertToWorldSpace({size.width / 2, size.height / 2});
        events()->dispatchTouchBegan(id, director()->convertToUI(centre));
        events()->dispatchTouchEnded(id, director()->convertToUI(centre));
    }

    engine::LogCapture log_;
    SwitchManageLayer* switcher_ = nullptr;
};
