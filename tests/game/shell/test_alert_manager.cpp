// Alert flags by code, the order of the status list, the "updateRedDot" on the
// last clear, flags of another player cleared at login, and the two badges.
#include <gtest/gtest.h>

#include "ShellTest.h"
#include "controller/alert_manager.h"
#include "controller/item_manager.h"
#include "engine/action/ActionInterval.h"
#include "engine/codec/Value.h"
#include "engine/scene/Sprite.h"

namespace {

// Drives alert_manager through its singleton or a fresh instance and checks both its flags and the
// children that its static badge helpers attach to a node. The fixture listens for
// UPDATE_RED_DOT_EVENT before a test body starts, so redDots_ counts the raises from zero. Flag
// tests dispatch and undispatch codes, then read the members, the status list or is_main_alert.
// Badge tests put badges on a plain sprite of the running scene and look them up by the manager's
// own names. The pulse is checked on the virtual clock, where each steps call goes on from the
// frame the last one reached.
class AlertManagerTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        director()->getEventDispatcher()->addCustomEventListener(
            UPDATE_RED_DOT_EVENT, [this](engine::EventCustom*) { ++redDots_; });
    }
    alert_manager& alerts() { return alert_manager::getInstance(); }
    // Made on first use and then reused, so repeated calls in one test act on the same node; the
    // scene holds it and the fixture keeps a plain pointer.
    engine::Node* button() {
        if (!button_) button_ = scene_->addChild(engine::Sprite::create());
        return button_;
    }

    int redDots_ = 0;
    engine::Node* button_ = nullptr;
};

TEST_F(AlertManagerTest, EachCodeSetsItsOwnFlagAndCodesWithoutAFlagChangeNothing) {
    struct Case {
        int code;
        bool alert_manager::*flag;  // null: no flag
    };
    const Case cases[] = {
        {data::ALERT_LAB, &alert_manager::lab},
        {data::ALERT_ADVENTURE, &alert_manager::adventure},
        {data::ALERT_ARENA, &alert_manager::arena},
        {data::ALERT_MARKET, &alert_manager::market},
        {data::ALERT_FAVOR, &alert_manager::favor},
        {data::ALERT_HELP, nullptr},
        {data::ALERT_SIGN, &alert_manager::sign},
        {data::ALERT_MAIL, &alert_manager::mail},
        {data::ALERT_PHOTO, &alert_manager::photo},
        {data::ALERT_BAG, nullptr},
        {data::ALERT_TASK, &alert_manager::task},
        {data::ALERT_TWIST, nullptr},
        {data::ALERT_ASSIST_ADVENTURE, &alert_manager::lab_command},
        {0, nullptr},
        {14, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A new instance per row, as a flag left set by an earlier row would make is_main_alert
        // true for a code that has none.
        alert_manager fresh;
        fresh.dispatch_alert(c.code);
        EXPECT_EQ(fresh.is_main_alert(), c.flag != nullptr);
        if (c.flag) {
            EXPECT_TRUE(fresh.*c.flag);
        }
    }
}

TEST_F(AlertManagerTest, StatusListsTheSetFlagsInItsOrderWithTheCommandCentreAsTheLab) {
    // The task is dispatched first yet expected last, so the order has to come from the status
    // list and not from the calls. ALERT_BAG has no flag, so six codes give five entries.
    for (int code : {data::ALERT_TASK, data::ALERT_ASSIST_ADVENTURE, data::ALERT_ARENA, data::ALERT_LAB,
                     data::ALERT_SIGN, data::ALERT_BAG}) {
        alerts().dispatch_alert(code);
    }
    // lab and lab_command are separate flags that both report ALERT_LAB, and the list keeps the
    // duplicate.
    EXPECT_EQ(alerts().check_system_status(),
              (std::vector<int>{data::ALERT_LAB, data::ALERT_LAB, data::ALERT_ARENA, data::ALERT_SIGN,
                                data::ALERT_TASK}));
}

// The event marks the step from one set flag to none: with mail and favour set, clearing mail
// leaves the count at 0 and clearing favour brings it to 1.
TEST_F(AlertManagerTest, ClearingTheLastSetFlagRaisesUpdateRedDotAndNothingElseDoes) {
    alerts().dispatch_alert(data::ALERT_MAIL);
    alerts().dispatch_alert(data::ALERT_FAVOR);
    alerts().undispatch_alert(data::ALERT_MAIL);
    EXPECT_EQ(redDots_, 0);  // favour still set
    alerts().undispatch_alert(data::ALERT_BAG);
    EXPECT_EQ(redDots_, 0);  // no flag: ignored altogether
    alerts().undispatch_alert(data::ALERT_FAVOR);
    EXPECT_EQ(redDots_, 1);
    EXPECT_FALSE(alerts().is_main_alert());
}

TEST_F(AlertManagerTest, ALoginOfAnotherPlayerStartsFromClearFlagsAndTheSamePlayerKeepsThem) {
    alerts().beginLogin(100001);
    alerts().dispatch_alert(data::ALERT_SIGN);
    alerts().beginLogin(100001);  // a second login of the same player
    EXPECT_TRUE(alerts().sign);
    // Only a change of player id resets the flags: 100001 twice keeps sign, 100002 drops it.
    alerts().beginLogin(100002);
    EXPECT_FALSE(alerts().is_main_alert());
}

TEST_F(AlertManagerTest, ARedDotIsAddedOnceWhereFirstPutAndTakenAwayWhenThere) {
    // The first call fixes place and rotation. The second gives neither, so a dot still at (5, 6)
    // and 30 degrees shows that an existing one is not put back to defaults.
    alert_manager::add_redDot(button(), true, data::Point{5, 6}, 30.f);
    alert_manager::add_redDot(button(), true);  // stays where it is
    ASSERT_EQ(button()->getChildrenCount(), 1u);
    auto* dot = button()->getChildByName<engine::Sprite>(alert_manager::kRedDotName);
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->getTexturePath(), "reddot/reddot2.png");
    EXPECT_EQ(dot->getPosition(), engine::Vec2(5, 6));
    EXPECT_FLOAT_EQ(dot->getRotation(), 30.f);
    alert_manager::add_redDot(button(), false);
    alert_manager::add_redDot(button(), false);  // not there: nothing
    EXPECT_EQ(button()->getChildrenCount(), 0u);
    alert_manager::add_redDot(nullptr, true);
}

// The pulse: opacity 100 after 0.8 s (frame 48), back at 255 on frame 96, a 2 s cycle.
TEST_F(AlertManagerTest, AShinePulsesUntilStoppedAndStoppingEndsEveryActionOfTheNode) {
    // Ten seconds are 600 frames, so this move is still running when the shine is stopped on frame
    // 168, and its absence afterwards is due to the stop.
    button()->runAction(engine::MoveBy::create(10, {100, 0}));
    alert_manager::add_shine(button(), true);
    alert_manager::add_shine(button(), true);  // already shining: nothing more
    EXPECT_TRUE(alert_manager::isShining(button()));
    ASSERT_NE(button()->getChildByName(alert_manager::kShineName), nullptr);
    EXPECT_EQ(button()->getChildByName(alert_manager::kShineName)->getPosition(), engine::Vec2(11, 76));
    EXPECT_EQ(button()->getChildrenCount(), 1u);
    steps(48);
    EXPECT_EQ(button()->getOpacity(), 100);
    steps(48);
    EXPECT_EQ(button()->getOpacity(), 255);
    steps(20);
    EXPECT_EQ(button()->getOpacity(), 255);  // resting until frame 120
    // 48 + 48 + 20 + 52 = 168, which is 48 frames into the second cycle of 120.
    steps(52);
    EXPECT_EQ(button()->getOpacity(), 100);  // the next cycle's low on frame 168

    alert_manager::add_shine(button(), false);
    EXPECT_FALSE(alert_manager::isShining(button()));
    // The opacity was 100 just before, so stopping also restores it and does not leave the node
    // dim.
    EXPECT_EQ(button()->getOpacity(), 255);
    EXPECT_EQ(button()->getNumberOfRunningActions(), 0u);  // the move is gone too
    EXPECT_EQ(button()->getChildrenCount(), 0u);
}

TEST_F(AlertManagerTest, AHubBadgeFollowsTheKindOfItsCode) {
    struct Case {
        int code;
        bool dot;
        bool shine;
    };
    const Case cases[] = {{data::ALERT_LAB, true, false},   {data::ALERT_FAVOR, true, false},
                          {data::ALERT_SIGN, false, true},  {data::ALERT_TASK, false, true},
                          {data::ALERT_HELP, false, false}, {data::ALERT_ASSIST_ADVENTURE, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        engine::Node* node = scene_->addChild(engine::Sprite::create());
        alert_manager::add_alert(c.code, node, true);
        // The repeated call must not stack a second badge, hence at most one child below.
        alert_manager::add_alert(c.code, node, true);
        auto* dot = node->getChildByName(alert_manager::kRedDotName);
        EXPECT_EQ(dot != nullptr, c.dot);
        if (dot) {
            EXPECT_EQ(dot->getPosition(), engine::Vec2(20, 90));
        }
        EXPECT_EQ(alert_manager::isShining(node), c.shine);
        EXPECT_LE(node->getChildrenCount(), 1u);
        // Runs for rows without a badge too, where taking away must simply do nothing.
        alert_manager::add_alert(c.code, node, false);
        EXPECT_EQ(node->getChildrenCount(), 0u);
    }
    alert_manager::add_alert(data::ALERT_LAB, nullptr, true);
}

}  // namespace
