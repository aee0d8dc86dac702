// The navigation bar: its buttons ask for their screens, the highlight follows
// the end of each switch, the hub dot follows the alert flags, and the right
// panel hides and shows.
#include <gtest/gtest.h>

#include "SwitcherTest.h"
#include "controller/alert_manager.h"
#include "controller/item_manager.h"
#include "engine/codec/Value.h"
#include "model/playermodel.h"

namespace {

// Drives the navigation bar inside a running switcher: a tap or an event goes in, frames are
// stepped by hand, and the bar's pictures, child marks and panel position are read back. Both
// helpers go through bar(), so build() has to run before either is used. The alert flags and the
// part counts live in the singletons alert_manager and playermodel; what a test sets there before
// build() is what the new bar starts from, and later changes show after the matching event.
class ListButtonLayerTest : public SwitcherTest {
protected:
    engine::Button* button(const char* name) { return bar()->button(name); }
    std::string picture(const char* name) { return button(name)->getNormalImage().name; }
};

TEST_F(ListButtonLayerTest, APressedButtonSwitchesAndItsHighlightComesAtTheEndOfTheSwitch) {
    build();
    EXPECT_EQ(picture("button_fight"), "ListButtonLayer/new/battle_on.png");
    EXPECT_EQ(picture("button_bag"), "ListButtonLayer/new/item.png");

    tap(button("button_bag"));
    EXPECT_TRUE(switcher_->isSwitching());
    // One frame short of the switch's end the old button must still be lit, so a highlight that
    // moved on the tap itself would fail here.
    steps(kInPlaceFrames - 1);
    EXPECT_EQ(bar()->activeButtonName(), "button_fight");
    steps(1);
    EXPECT_EQ(active(), "BagLayer");
    EXPECT_EQ(bar()->activeButtonName(), "button_bag");
    EXPECT_EQ(picture("button_bag"), "ListButtonLayer/new/item_on.png");
    // The unlit picture of button_fight is battle1.png, which does not follow the "name, name_on"
    // pattern of the bag's item.png and item_on.png.
    EXPECT_EQ(picture("button_fight"), "ListButtonLayer/new/battle1.png");
    steps(kPurgeFrames);

    tap(button("button_task"));  // the assist girls, not the tasks
    steps(kPurgeFrames);
    EXPECT_EQ(active(), "HelpfigureLayer");
    EXPECT_EQ(picture("button_task"), "ListButtonLayer/new/mission_on.png");
}

TEST_F(ListButtonLayerTest, TheHighlightedButtonDoesNothing) {
    build();
    tap(button("button_fight"));
    EXPECT_FALSE(switcher_->isSwitching());
    EXPECT_TRUE(events()->isInputEnabled());
}

TEST_F(ListButtonLayerTest, WhileAScreenWithoutABarButtonIsActiveEveryButtonCanBePressed) {
    build();
    switchTo("MallLayer");
    // The mall has no button in the bar, so the active name is empty rather than left on the
    // previous screen's button.
    EXPECT_FALSE(bar()->activeButtonName());
    // Walks the bar's own table, so an entry added there is checked as well; showing the normal
    // picture proves that no listed button kept its highlight.
    for (const auto& entry : ListButtonLayer::layerButtonNames) {
        engine::Button* b = bar()->button(entry.button);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isEnabled());
        EXPECT_EQ(b->getNormalImage().name, entry.normal);
    }
    tap(button("button_fight"));
    steps(kPurgeFrames);
    EXPECT_EQ(active(), "FightLayer");
}

TEST_F(ListButtonLayerTest, TheHubDotFollowsTheFlagsOnUpdateRedDot) {
    alert_manager& alerts = alert_manager::getInstance();
    // Raised before build(), so the first dot has to come from the flag's state while the bar is
    // made, with no later event to draw it.
    alerts.dispatch_alert(data::ALERT_ARENA);
    build();
    // Looks the dot up afresh at each use, because it comes and goes during the test and a stored
    // pointer would outlive it.
    auto hubDot = [&] { return button("button_main")->getChildByName(ListButtonLayer::kHubDotName); };
    ASSERT_NE(hubDot(), nullptr);
    EXPECT_EQ(hubDot()->getPosition(), engine::Vec2(20, 60));

    alerts.undispatch_alert(data::ALERT_ARENA);  // the last flag: "updateRedDot"
    EXPECT_EQ(hubDot(), nullptr);

    alerts.dispatch_alert(data::ALERT_TASK);
    events()->dispatchCustomEvent(UPDATE_RED_DOT_EVENT, engine::Record{{"updateBag", true}});  // the bag only
    EXPECT_EQ(hubDot(), nullptr);
    events()->dispatchCustomEvent(UPDATE_RED_DOT_EVENT);
    EXPECT_NE(hubDot(), nullptr);
    // A second event with the flag still up must not stack another dot, hence the child count of
    // 1.
    events()->dispatchCustomEvent(UPDATE_RED_DOT_EVENT);
    EXPECT_EQ(button("button_main")->getChildrenCount(), 1u);
}

TEST_F(ListButtonLayerTest, TheBagCarriesTheFullMarkWhileThePartsHeldReachTheCapacity) {
    playermodel& model = playermodel::getInstance();
    model.component_limit = 200;
    model.component_count = 200;
    build();
    auto fullMark = [&] { return button("button_bag")->getChildByName(ListButtonLayer::kFullMarkName); };
    ASSERT_NE(fullMark(), nullptr);  // computed when the bar is built
    EXPECT_EQ(fullMark()->getPosition(), engine::Vec2(135, 60));

    struct Case {
        int held;
        bool full;
    };
    // With a capacity of 200 the mark is absent at 199 and present at 200 and 201, so the rule is
    // held >= limit. The closing 0 takes the mark away again, which the check after the loop
    // builds on.
    for (const Case c : {Case{199, false}, Case{200, true}, Case{201, true}, Case{0, false}}) {
        SCOPED_TRACE(c.held);
        model.component_count = c.held;
        events()->dispatchCustomEvent(UPDATE_RED_DOT_EVENT);  // the hub dot only
        events()->dispatchCustomEvent(UPDATE_RED_DOT_EVENT, engine::Record{{"updateBag", true}});
        EXPECT_EQ(fullMark() != nullptr, c.full);
    }
    model.component_count = 200;
    events()->dispatchCustomEvent(UPDATE_RED_DOT_EVENT);
    EXPECT_EQ(fullMark(), nullptr);  // waits for its own event
}

TEST_F(ListButtonLayerTest, HideAndShowMoveTheRightPanelDownOutOfTheWayAndBack) {
    build();
    // Lets one slide's length pass first, so the hide starts from a panel at rest.
    steps(kSlideFrames);
    engine::Node* panel = element("ListButton", "listButtonPanel/panel_right");
    ListButtonLayer::hideLayer();
    steps(kSlideFrames);
    EXPECT_EQ(panel->getPosition(), engine::Vec2(0, -100));
    ListButtonLayer::showLayer();
    steps(kSlideFrames);
    EXPECT_EQ(panel->getPosition(), engine::Vec2(0, 0));
}

}  // namespace
