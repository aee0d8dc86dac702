#pragma once
// A client logged in against the in-process server with a player made from a
// fixture, with the shop screens put on the main scene stand-in, the switch
// requests they raise recorded, and helpers to tap widgets and to step until
// an answer has been applied.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/PlayerTest.h"
#include "controller/SwitchManageLayerEvents.h"
#include "controller/item_manager.h"
#include "controller/shop/shop_manager.h"
#include "engine/director/Director.h"
#include "engine/ui/Widget.h"

namespace shoptest {

class ShopTest : public playertest::PlayerTest {
public:
    void SetUp() override {
        PlayerTest::SetUp();
        listener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            SWITCH_SHOW_LAYER_EVENT, [this](engine::EventCustom* e) {
                if (const auto* r = e->getDataAs<SwitchShowLayerRequest>()) switches_.push_back(*r);
            });
    }

    // Logs in a player of `fixture` whose server state `edit` changed first, and loads it.
    template <class Edit>
    int64_t playerWith(const std::string& fixture, Edit edit) {
        const int64_t id = loginAs(fixture);
        edit(*server().player(id));
        EXPECT_TRUE(load(id));
        return id;
    }
    devserver::Player& serverPlayer(int64_t id) { return *server().player(id); }

    // A tap at the widget's centre through the dispatcher.
    void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        game_.tapAt(game_.worldCentre(*node));
    }
    static engine::Widget* widget(engine::Node* root, const std::string& name) {
        auto* w = dynamic_cast<engine::Widget*>(root);
        return w ? w->seekWidgetByName(name) : nullptr;
    }
    // The first node named `name` at any depth below `root`.
    static engine::Node* named(engine::Node* root, const std::string& name) {
        if (!root) return nullptr;
        for (engine::Node* child : root->getChildren()) {
            if (child->getName() == name) return child;
            if (engine::Node* found = named(child, name)) return found;
        }
        return nullptr;
    }
    size_t requests(const std::string& name) const { return net_->server().requestsNamed(name).size(); }
    bool settle(double seconds = 2) {
        game_.advance(seconds);
        return true;
    }

    std::vector<SwitchShowLayerRequest> switches_;
    engine::ListenerHandle listener_;
};

}  // namespace shoptest
