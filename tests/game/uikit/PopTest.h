#pragma once
// Pop-up fixture: the kit's stand-ins reset, the screen switches a pop-up asks
// for recorded, the lab room it presets readable, and shortcuts to a pop-up's texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UikitTest.h"
#include "controller/SwitchManageLayerEvents.h"
#include "engine/ui/Text.h"
#include "view/Layer/PopLayer.h"
#include "view/Layer/PopLayerNeighbours.h"
#include "view/Layer/TopcostLayer.h"
#include "view/Layer/lab/LabHubLink.h"

namespace uikittest {

class PopTest : public UikitTest {
protected:
    void SetUp() override {
        UikitTest::SetUp();
        PopLayerNeighbours::reset();
        LabHubLink::clearPresetRoom();
        TopcostLayer::runninglayer.clear();
        director()->getEventDispatcher()->addCustomEventListener(
            SWITCH_SHOW_LAYER_EVENT, [this](engine::EventCustom* e) {
                if (const auto* r = e->getDataAs<SwitchShowLayerRequest>()) switches_.push_back(*r);
            });
    }
    void TearDown() override {
        PopLayerNeighbours::reset();
        LabHubLink::clearPresetRoom();
        TopcostLayer::runninglayer.clear();
        UikitTest::TearDown();
    }

    PopLayer* show(std::unique_ptr<PopLayer> pop, int z = 999) { return scene_->addChild(std::move(pop), z); }
    // The text a widget of the pop-up shows ("" when it has none of that name).
    std::string textOf(PopLayer* pop, const std::string& name) const {
        auto* w = pop && pop->Pop ? dynamic_cast<engine::Text*>(pop->Pop->findChildByName(name)) : nullptr;
        return w ? w->getString() : std::string();
    }
    bool shown(PopLayer* pop, const std::string& name) const {
        engine::Node* n = pop->Pop->findChildByName(name);
        return n && n->isVisible();
    }
    std::vector<PopLayer*> popsOnScene() const {
        std::vector<PopLayer*> out;
        for (engine::Node* n : scene_->getChildren()) {
            if (auto* p = dynamic_cast<PopLayer*>(n)) out.push_back(p);
        }
        return out;
    }

    // The lab room a pop-up asked the lab hub to open ("" when none).
    static std::string presetRoom() { return LabHubLink::presetRoom(); }

    std::vector<SwitchShowLayerRequest> switches_;
};

}  // namespace uikittest
