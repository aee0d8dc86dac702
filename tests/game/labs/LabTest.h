#pragma once
// The labs against the in-process server: a loaded "developed" player, the lab
// state on the server set per test, and the hub or a room screen opened on the
// running scene.

#include <memory>
#include <string>

#include "../model/PlayerTest.h"
#include "controller/lab/lab_manager.h"
#include "devserver/LabState.h"
#include "view/Layer/PopLayer.h"
#include "view/Layer/lab/LabLayer.h"

namespace labtest {

class LabTest : public playertest::PlayerTest {
public:
    void SetUp() override {
        PlayerTest::SetUp();
        id_ = loginAndLoad("developed");
        devserver::Player& p = serverPlayer();
        p.lab = {};
        for (auto& room : p.lab.rooms) room = {1, 1};
        p.lab.gold_since = server().unixTime();
    }
    devserver::Player& serverPlayer() { return *server().player(id_); }
    devserver::LabState& lab() { return serverPlayer().lab; }
    lab_manager& labs() { return lab_manager::getInstance(); }

    // Opens the hub on the running scene and waits for its rooms.
    LabLayer* openHub() {
        LabLayer* hub = game_.scene()->addChild(LabLayer::create(), 0, "LabLayer");
        EXPECT_TRUE(runUntil([&] { return hub->roomButton(1)->isVisible(); }));
        game_.stepFrames(30);  // the red-dot answers
        return hub;
    }
    // The lab state as the server holds it, fetched into the client.
    void fetchLabInfo() {
        bool done = false;
        labs().getLabInfo([&](const lab_state_record&) { done = true; });
        EXPECT_TRUE(runUntil([&] { return done; }));
    }

    size_t asked(const std::string& name) { return server().requestsNamed(name).size(); }
    bool noticeShows(const std::string& text) { return textsShowing(text) >= 1; }

    // The pop-up layer among the children of `parent`, or null.
    static PopLayer* popIn(engine::Node* parent) {
        if (!parent) return nullptr;
        for (engine::Node* child : parent->getChildren()) {
            if (auto* pop = dynamic_cast<PopLayer*>(child)) return pop;
        }
        return nullptr;
    }
    // Taps the named widget inside `root`.
    void tapIn(engine::Node* root, const std::string& name) {
        engine::Node* node = root ? root->findChildByName(name) : nullptr;
        ASSERT_NE(node, nullptr) << name;
        game_.tapAt(game_.worldCentre(*node));
        game_.stepFrames(2);
    }

protected:
    int64_t id_ = 0;
};

}  // namespace labtest
