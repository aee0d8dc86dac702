// Each pop-up, the message box, the picker and the top bar opened and closed a
// hundred times leave the scene's nodes, listeners, timers and actions as they were.
#include <gtest/gtest.h>

#include <functional>

#include "PopTest.h"
#include "model/playermodel.h"
#include "view/Layer/DialogLayer.h"
#include "view/Sprite/ItemsPanel.h"

namespace {

using uikittest::Footprint;
using uikittest::PopTest;

// PopTest supplies the scene, the taps and footprint(), the count of what the scene holds that the
// test compares before and after.
class UikitLeakTest : public PopTest {
protected:
    void SetUp() override {
        PopTest::SetUp();
        // Most item cases refer to 1100001, so the player owns 12 of it. The entry is added after
        // the base setup has run.
        inventory_entry gems;
        gems.itemid = 1100001;
        gems.itemtype = data::kITEM_GEM;
        gems.number = 12;
        playermodel::getInstance().items[1100001] = gems;
    }
    // Each call makes a new record, so the fields one case fills in never reach another case or
    // another round. Both callbacks are set but do nothing.
    static PopParamsPtr record() {
        auto p = std::make_shared<PopParams>();
        p->surecallback = [] {};
        p->cancelcallback = [] {};
        return p;
    }
};

// One row of the table: open must return the node it added, because the round follows that node to
// see when it is gone and hands it to close.
struct LeakCase {
    const char* name;
    std::function<engine::Node*(engine::Scene*)> open;  // adds the thing to the scene
    std::function<void(engine::Node*)> close;           // a tap or a call that closes it
};

TEST_F(UikitLeakTest, OpeningAndClosingAHundredTimesLeavesNothingBehind) {
    // Builds a close function that taps a named child. The search starts at the opened node, so a
    // button of the same name elsewhere in the scene is not hit.
    auto tapNamed = [this](const char* name) {
        return [this, name](engine::Node* n) { tap(n->findChildByName(name)); };
    };
    auto tapBeside = [this](engine::Node*) { tapAt({20, 20}); };  // on the backdrop, beside the box
    auto closeNow = [](engine::Node* n) { static_cast<PopLayer*>(n)->closeNow(); };
    const LeakCase cases[] = {
        {"Gain by its button",
         [](engine::Scene* s) {
             auto p = record();
             p->gold = 100;
             p->items = {{1100001, 3, std::nullopt}};
             p->backcallback = [] {};
             return s->addChild(PopLayer::Gain(p), 999);
         },
         tapNamed("button_sure")},
        {"Gain pass, by itself",
         [](engine::Scene* s) {
             // The close function of this case does nothing: the pop-up has to remove itself
             // within the 400 steps that a round waits.
             auto p = record();
             p->poptype = "pass";
             return s->addChild(PopLayer::Gain(p), 999);
         },
         [](engine::Node*) {}},
        {"Item with both sliders",
         [](engine::Scene* s) {
             auto p = record();
             p->itemid = 1100001;
             p->button = {{"使用", [](engine::Widget*, engine::TouchEventType) {}}};
             p->SliderCallback = [](engine::Widget*, engine::TouchEventType) {};
             p->ShopSliderCallback = [](engine::Widget*, engine::TouchEventType) {};
             p->slidecost = PopCostIcon{"public/UI_battleEnd_gold.png", 10};
             p->limitNum = 20;
             return s->addChild(PopLayer::Item(p), 999);
         },
         tapNamed("item_button_1")},
        {"Go_Buy_Gold by its button",
         [](engine::Scene* s) { return s->addChild(PopLayer::Go_Buy_Gold(), 999); }, tapNamed("button_sure")},
        {"Go_Gain_Layer by a way",
         [](engine::Scene* s) {
             auto p = record();
             p->item = 1100001;
             return s->addChild(PopLayer::Go_Gain_Layer(p), 999);
         },
         tapNamed("button")},
        {"Refresh_Market confirmed",
         [](engine::Scene* s) {
             auto p = record();
             // Three of five refreshes are left and the 50 owned cover the cost of 20, so this is
             // a refresh the player can pay for.
             p->markettype = 1, p->remaintimes = 3, p->totaltimes = 5, p->cost = 20.0, p->own = 50;
             p->costtype = "diamond";
             return s->addChild(PopLayer::Refresh_Market(p), 999);
         },
         tapNamed("button_sure")},
        {"Quick_Fight by its backdrop",
         [](engine::Scene* s) {
             auto p = record();
             p->remaintimes = 3, p->totaltimes = 5;
             return s->addChild(PopLayer::Quick_Fight(p), 20);
         },
         tapBeside},
        {"Show_roleinfo",
         [](engine::Scene* s) { return s->addChild(PopLayer::Show_roleinfo(record()), 999); },
         tapNamed("button_sure")},
        {"Show_arenaInfo",
         [](engine::Scene* s) {
             auto p = record();
             // labels must hold a value before desTable can be reached through it.
             p->labels = PopLabels{};
             p->labels->desTable = PopInfoTable{{"a", "b"}, {"1", "2"}, {}};
             return s->addChild(PopLayer::Show_arenaInfo(p), 999);
         },
         tapBeside},
        {"Component_upgrade closed by its function",
         [](engine::Scene* s) {
             auto p = record();
             p->materials = {{1100001, 5, 1}, {1100002, 1, 1}};
             p->attrLabels = {{"攻击", "1", "2"}};
             // This replaces the empty callback from record() with one that receives the closing
             // function. The tap only runs the callback; calling close() is what ends the pop-up.
             p->surecallback = [](std::function<void()> close) { close(); };
             return s->addChild(PopLayer::Component_upgrade(p), 999);
         },
         tapNamed("button_sure")},
        {"PurchaseResult",
         [](engine::Scene* s) {
             return s->addChild(PopLayer::PurchaseResult({"月卡", 300, 30, 29}), 10004);
         },
         closeNow},
        {"DialogLayer",
         [](engine::Scene* s) {
             return s->addChild(DialogLayer::create("提示", "内容", 500, 250, [] {}), 10001);
         },
         [this](engine::Node* n) { tap(static_cast<DialogLayer*>(n)->getConfirmButton()); }},
        {"ItemsPanel while it feeds",
         [](engine::Scene* s) {
             // With 23 entries the panel is meant to be still filling when exit is called after
             // the round's first three steps, so work left half done must be dropped too.
             std::vector<ItemsPanelEntry> entries(23, ItemsPanelEntry{1100001, std::nullopt});
             return s->addChild(
                 ItemsPanel::create(data::kITEM_GEM, entries, {}, {}, data::ITEMPANEL_TYPE_COMPOUND), 10);
         },
         [](engine::Node* n) { static_cast<ItemsPanel*>(n)->exit(); }},
        {"TopcostLayer",
         [](engine::Scene* s) {
             // Called while there is no bar yet, before the bar is created; a request to show must
             // leave nothing behind in that case either.
             TopcostLayer::showTopcostLayer();
             return s->addChild(TopcostLayer::create(), 3);
         },
         [](engine::Node* n) {
             TopcostLayer::deletLabels();
             n->removeFromParent();
         }},
    };
    // Every case goes through the same round, and the trace puts its name into any failure.
    for (const LeakCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto round = [&] {
            // The reference turns false once the node is destroyed, so it can be tested after
            // closing, where a plain pointer would dangle.
            engine::NodeRef<engine::Node> node(c.open(scene_));
            steps(3);
            // A pop-up may already have gone during the first three steps, so close is called only
            // on a node that still exists.
            if (node) c.close(node.get());
            // The wait ends as soon as the node is gone; 400 steps are only the upper limit,
            // enough for closing animations.
            for (int i = 0; i < 400 && node; ++i) steps(1);
            EXPECT_FALSE(node) << "still open";
            // Two more steps let work put off to the end of a frame finish before anything is
            // counted.
            steps(2);
        };
        round();  // the first round may load files and frames once
        // The baseline is taken after the first round, so what is loaded once and kept does not
        // count as a leak.
        const Footprint before = footprint();
        for (int i = 0; i < 100; ++i) round();
        // Comparing once after 100 rounds is enough: a single listener or timer left per round
        // would show up as a difference of 100.
        EXPECT_EQ(footprint(), before);
    }
}

}  // namespace
