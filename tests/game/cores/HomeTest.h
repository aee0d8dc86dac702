#pragma once
// The client logged in as a guest of one of the server's fixture players,
// its login load run, and the screen switcher on the main scene stand-in
// with the home screen shown (and the battle stage behind it), so the core
// list, the formation overlay and the class overlay are played by taps.

#include <functional>
#include <string>

#include "../model/PlayerTest.h"
#include "controller/SwitchManageLayer.h"
#include "controller/audio_manager.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "view/Layer/FightLayer.h"

namespace coretest {

class HomeTest : public playertest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        audio_manager::getInstance().init();  // effects on
    }

    // Loads the fixture's player, lets `edit` change the model, then opens the home screen.
    void enterHome(const std::string& fixture = "developed", const std::function<void()>& edit = {}) {
        id_ = loginAndLoad(fixture);
        if (edit) edit();
        game_.scene()->addChild(SwitchManageLayer::create("FightLayer"));
        game_.advance(0.5);  // the first switch and its slide
        server().clearRecords();
        ASSERT_NE(home(), nullptr);
    }

    FightLayer* home() const { return FightLayer::getInstance(); }
    devserver::Player& serverPlayer() { return *server().player(id_); }
    size_t sent(const std::string& name) { return server().requestsNamed(name).size(); }

    // A tap at the node's centre through the touch dispatcher.
    void tapNode(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        game_.tapAt(game_.worldCentre(*node));
    }
    static std::string textOf(engine::Node* parent, const std::string& name) {
        auto* text = parent ? parent->getChildByName<engine::Text>(name) : nullptr;
        return text ? text->getString() : "(none)";
    }
    // Lets the answers come (a few receive ticks).
    void settle(double seconds = 0.5) { game_.advance(seconds); }

    int effectsPlayed(const std::string& sound) const {
        auto& audio = static_cast<engine::HeadlessAudioEngine&>(engine::audio());
        int n = 0;
        for (const auto& call : audio.callsOf("playEffect")) n += call.path.find(sound) != std::string::npos;
        return n;
    }

    int64_t id_ = 0;
};

}  // namespace coretest
