#pragma once
// The client in the main scene against the in-process server, logged in as a
// fresh guest whose items a test gives first, with the bag's test rows in the
// tables (support/BagTables.h) on both sides; helpers to open a screen of the
// registry, tap nodes and read the pop-ups and notices on the running scene.

#include <functional>
#include <string>
#include <vector>

#include "../scene/SceneFlowTest.h"
#include "controller/SwitchManageLayerEvents.h"
#include "controller/global_func.h"
#include "controller/item_manager.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "model/playermodel.h"
#include "support/BagTables.h"
#include "view/Layer/PopLayer.h"

namespace bagtest {

class BagTest : public scenetest::SceneFlowTest {
protected:
    void SetUp() override {
        for (const char* file : {"data/item_data.json", "data/drop_data.json"})
            game_.writeWritableFile(std::string("res/") + file, *rktest::bag::tableWithBagRows(file));
        SceneFlowTest::SetUp();
    }

    // Logs a fresh guest in after `edit` changed the server's player, and runs into the main scene.
    void enter(const std::function<void(devserver::Player&)>& edit = {}) {
        id_ = loginGuestWith([&](devserver::Player& p) {
            p.guide_step = "1_0_0";  // no first-start reveal
            if (edit) edit(p);
        });
        enterMainScene(id_);
        game_.advance(1.5);  // the offline check is answered
    }
    devserver::Player& serverPlayer() { return *server().player(id_); }
    playermodel& model() { return playermodel::getInstance(); }
    item_manager& items() { return item_manager::getInstance(); }

    // Switches to the registry screen `name` and waits until it has slid in.
    void open(const std::string& name) {
        dispatchSwitchShowLayer({name, std::nullopt, std::nullopt});
        game_.advance(0.8);
    }
    void tapNode(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        game_.tapAt(game_.worldCentre(*node));
    }
    // Steps until `done` holds (10 s at most).
    bool until(const std::function<bool()>& done) { return runUntil(done, 10); }
    size_t sent(const std::string& name) { return server().requestsNamed(name).size(); }

    // Pop-ups among the children of `parent` (the running scene when null), in drawing order.
    std::vector<PopLayer*> pops(engine::Node* parent = nullptr) const {
        if (!parent) parent = engine::Director::getInstance()->getRunningScene();
        std::vector<PopLayer*> out;
        for (engine::Node* n : parent->getChildren())
            if (auto* p = dynamic_cast<PopLayer*>(n); p && !p->isClosing()) out.push_back(p);
        return out;
    }
    static engine::Node* inPop(PopLayer* pop, const std::string& name) {
        return pop && pop->Pop ? pop->Pop->findChildByName(name) : nullptr;
    }
    static std::string textIn(PopLayer* pop, const std::string& name) {
        auto* t = dynamic_cast<engine::Text*>(inPop(pop, name));
        return t ? t->getString() : "";
    }
    // The lines of the boxed notice shown now, joined by '|'; "" when none.
    std::string notice() const {
        engine::Node* box =
            engine::Director::getInstance()->getRunningScene()->getChildByName(BLOCKWORD_NAME);
        if (!box) return "";
        std::string lines;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (auto* l = dynamic_cast<engine::Label*>(n))
                lines += (lines.empty() ? "" : "|") + l->getString();
            if (auto* t = dynamic_cast<engine::Text*>(n))
                lines += (lines.empty() ? "" : "|") + t->getString();
            for (engine::Node* c : n->getChildren()) walk(c);
        };
        walk(box);
        return lines;
    }

    int64_t id_ = 0;
};

}  // namespace bagtest
