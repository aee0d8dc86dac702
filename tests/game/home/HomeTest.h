#pragma once
// The client in the main scene against the in-process server, for the home
// screen and the hub: a guest logged in (the server's player edited first),
// the switcher on the home screen, and helpers that change screens as a
// player does and read what the screens show.

#include <functional>
#include <string>
#include <vector>

#include "../scene/SceneFlowTest.h"
#include "controller/SwitchManageLayer.h"
#include "controller/global_func.h"
#include "devserver/Context.h"
#include "devserver/Player.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "model/playermodel.h"
#include "view/Layer/MainLayer.h"

namespace hometest {

class HomeTest : public scenetest::SceneFlowTest {
protected:
    static constexpr int kSwitchFrames = 30;  // a switch in place (0.3 s) and its slide-in (0.2 s)
    using Edit = std::function<void(devserver::Player&)>;

    // Logs a guest in (the server's player edited first) and runs into the main scene, past its
    // first start (no reveals: the tutorial step is not the new player's).
    void enterGame(const Edit& edit = {}) {
        const int64_t id = loginGuestWith([&](devserver::Player& p) {
            p.guide_step = "1_1_1";
            if (edit) edit(p);
        });
        enterMainScene(id);
        game_.stepFrames(1);
    }
    // Asks for a screen as the game does and runs the switch to its end.
    void switchTo(const std::string& name) {
        dispatchSwitchShowLayer({name, std::nullopt, std::nullopt});
        game_.stepFrames(kSwitchFrames);
    }
    MainLayer* openHub() {
        switchTo("MainLayer");
        return MainLayer::getInstance();
    }
    static std::string active() { return SwitchManageLayer::activeLayerName().value_or("(none)"); }

    // Counts "switchShowLayer" requests while it lives.
    struct SwitchRequests {
        SwitchRequests() {
            handle = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                SWITCH_SHOW_LAYER_EVENT, [this](engine::EventCustom* e) {
                    if (const auto* r = e->getDataAs<SwitchShowLayerRequest>()) seen.push_back(*r);
                });
        }
        ~SwitchRequests() { handle.remove(); }
        SwitchRequests(const SwitchRequests&) = delete;
        SwitchRequests& operator=(const SwitchRequests&) = delete;
        std::vector<SwitchShowLayerRequest> seen;
        engine::ListenerHandle handle;
    };

    // The boxed notice's lines now shown; empty without one.
    std::string blockWord() const {
        engine::Node* box = game_.find(BLOCKWORD_NAME);
        if (!box) return "";
        std::string text;
        collectTexts(box, text);
        return text;
    }
    static void collectTexts(const engine::Node* node, std::string& out) {
        if (auto* label = dynamic_cast<const engine::Label*>(node)) out += label->getString();
        if (auto* t = dynamic_cast<const engine::Text*>(node)) out += t->getString();
        for (engine::Node* child : node->getChildren()) collectTexts(child, out);
    }
    bool tapButton(const std::string& path) { return game_.tap(path); }
    playermodel& model() { return playermodel::getInstance(); }
};

}  // namespace hometest
