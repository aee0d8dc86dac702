// The top currency bar: what it shows of the player model, its handles while it
// exists and after it leaves, its buttons and its slides.
#include <gtest/gtest.h>

#include "PopTest.h"
#include "controller/global_func.h"
#include "data/GradeExpTable.h"
#include "data/constants.h"
#include "engine/scene/Label.h"
#include "model/playermodel.h"

namespace {

using uikittest::PopTest;

class TopcostLayerTest : public PopTest {
protected:
    // One test loads the constants with initConstants(true). They are global, so they are put back
    // here for whichever test runs next.
    void TearDown() override {
        data::initConstants(false);
        PopTest::TearDown();
    }
    TopcostLayer* showBar() { return scene_->addChild(TopcostLayer::create(), 3, "TopcostLayer"); }
    playermodel& model() { return playermodel::getInstance(); }
    // The notices are found by type, as labels that are direct children of the scene. Labels
    // deeper in the tree, such as those inside the bar, are not collected.
    std::vector<std::string> risingTexts() const {
        std::vector<std::string> out;
        for (engine::Node* n : scene_->getChildren()) {
            if (auto* l = dynamic_cast<engine::Label*>(n)) out.push_back(l->getString());
        }
        return out;
    }
};

TEST_F(TopcostLayerTest, TheBarShowsTheModelInShortFormsWithTheExperienceBarCappedAtFull) {
    model().gold = 12345;
    model().diamond = 99;
    model().grade = 20;
    model().class_ = data::CLASS_BEGINNER;  // advances at grade 20
    // The percentage stops at 100, while the label below still shows the true amount against the
    // need.
    model().exp = 1e9;                      // more than the grade needs
    model().nickname = "灵械师";
    showBar();
    ASSERT_TRUE(global_gold_label);
    // From ten thousand up the amount is shown in units of 万 with the rest cut to two decimals:
    // 12345 / 10000 = 1.2345 gives 1.23. Smaller amounts such as 99 stay as they are.
    EXPECT_EQ(global_gold_label->getString(), "1.23万");
    EXPECT_EQ(global_diamond_label->getString(), "99");
    EXPECT_EQ(global_exp_bar->getPercent(), 100);
    const double need = data::grade_exp_data().tryFind(20)->exp;
    EXPECT_EQ(global_exp_label->getString(), global_trans_number(1e9) + "/" + global_trans_number(need));
    EXPECT_EQ(global_grade_label->getString(), "20");
    EXPECT_TRUE(global_update_image->isVisible());
    EXPECT_EQ(global_update_image->getImage().name, "zhucheng3/class_not.png");
    EXPECT_EQ(global_name_label->getString(), "灵械师");
    EXPECT_FALSE(find("title")->isVisible());
}

TEST_F(TopcostLayerTest, HalfTheNeedFillsHalfTheBarAndNoMarkBeforeTheAdvancementGrade) {
    model().grade = 10;
    const double need = data::grade_exp_data().tryFind(10)->exp;
    // The need is read from the table rather than written out, so the expected 50 percent holds
    // when the table changes.
    model().exp = need / 2;
    showBar();
    EXPECT_FLOAT_EQ(global_exp_bar->getPercent(), 50);
    EXPECT_FALSE(global_update_image->isVisible());
}

TEST_F(TopcostLayerTest, HandlesLiveFromTheBarsCreationUntilItLeavesTheScene) {
    TopcostLayer* bar = showBar();
    // The handles are globals that test false once they are cleared, which lets a single
    // expression cover all seven.
    EXPECT_TRUE(global_gold_label && global_diamond_label && global_exp_label && global_exp_bar &&
                global_grade_label && global_update_image && global_name_label);
    // This clears six of the seven handles while the bar itself stays in the scene; the name
    // label's handle is dropped only when the bar is removed.
    TopcostLayer::deletLabels();
    EXPECT_FALSE(global_gold_label || global_diamond_label || global_exp_label || global_exp_bar ||
                 global_grade_label || global_update_image);
    EXPECT_TRUE(global_name_label);  // until the bar leaves
    bar->removeFromParent();
    EXPECT_FALSE(global_name_label);

    // A change of gold while no bar exists changes the model only; the next bar shows it.
    model().gold = 5000;
    TopcostLayer* next = showBar();
    EXPECT_EQ(global_gold_label->getString(), "5000");
    // deletLabels is not called this time: leaving the scene has to clear all seven handles by
    // itself.
    next->removeFromParent();
    EXPECT_FALSE(global_gold_label || global_diamond_label || global_exp_label || global_exp_bar ||
                 global_grade_label || global_update_image || global_name_label);
}

TEST_F(TopcostLayerTest, TheGoldButtonNamesTheStageThatOpensTheExchangeByTheTablesChapters) {
    data::initConstants(true);  // the exchange opens after stage 64
    ASSERT_EQ(data::unlockGates().UNLOCK_MIDAS, 64);
    // Level 10 is below the gate of 64, so the tap must produce a notice and no request to switch
    // layers.
    model().level = 10;
    showBar();
    tap(find("addgold"));
    EXPECT_TRUE(switches_.empty());
    const std::vector<std::string> texts = risingTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "通关第7-4关后开启点金系统！");  // chapters of ten stages: 64 is 7-4

    // The gate is inclusive: having reached exactly 64 is enough to open the exchange.
    model().level = 64;
    // The expected request names BagLayer both as its second field and in its parameters, so the
    // bar's running layer and the switch manager's active layer are both set before the tap.
    TopcostLayer::setrunningLayer("BagLayer");
    SwitchManageState::getInstance().activeLayerName = "BagLayer";
    tap(find("addgold"));
    ASSERT_EQ(switches_.size(), 1u);
    EXPECT_EQ(switches_[0],
              (SwitchShowLayerRequest{"HandOfMidasLayer", "BagLayer", SwitchInitParam{"BagLayer", {}, {}}}));
    tap(find("adddiamond"));
    // switches_ keeps growing through the test, so the second tap's request is at index 1.
    ASSERT_EQ(switches_.size(), 2u);
    EXPECT_EQ(switches_[1].layerName, "RechargeLayer");
}

TEST_F(TopcostLayerTest, TheClassButtonOpensTheAdvancementOverlay) {
    showBar();
    tap(find("button_add_lv"));
    engine::Node* overlay = scene_->getChildByName("ClassupdateLayer");
    ASSERT_NE(overlay, nullptr);
    // The overlay hangs directly on the scene at order 5, above the bar, which showBar adds at 3.
    EXPECT_EQ(overlay->getLocalZOrder(), 5);
}

TEST_F(TopcostLayerTest, ThePanelSlidesInAndOutByCallAndByEvent) {
    TopcostLayer* bar = showBar();
    engine::Widget* panel = bar->getPanel();
    // The panel rests 100 units above its shown place: y = 1162 hidden, 1062 shown.
    EXPECT_EQ(panel->getPosition(), engine::Vec2(0, 1162));
    TopcostLayer::showTopcostLayer();
    // A slide takes 12 steps. After 11 the panel must be strictly between the two ends, which
    // proves that it moves gradually and does not jump.
    steps(11);
    EXPECT_LT(panel->getPositionY(), 1162);
    EXPECT_GT(panel->getPositionY(), 1062);
    steps(1);
    EXPECT_EQ(panel->getPosition(), engine::Vec2(0, 1062));

    auto* events = director()->getEventDispatcher();
    // The event's bool gives the direction: false slides the panel out, true slides it in.
    events->dispatchCustomEvent("swithTopcost", false);
    steps(12);
    EXPECT_EQ(panel->getPositionY(), 1162);
    events->dispatchCustomEvent("swithTopcost", true);
    steps(12);
    EXPECT_EQ(panel->getPositionY(), 1062);
    events->dispatchCustomEvent("addreturnTitle", std::string("BagLayer"));  // heard, changes nothing
    steps(12);
    EXPECT_EQ(panel->getPositionY(), 1062);

    // The panel pointer belongs to the removed bar and must not be read from here on. The event
    // and the static call both have to cope with there being no bar.
    bar->removeFromParent();
    events->dispatchCustomEvent("swithTopcost", false);  // no bar: nothing moves, nothing breaks
    TopcostLayer::hideTopcostLayer();
    steps(12);
}

}  // namespace
