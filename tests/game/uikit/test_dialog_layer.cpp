// The message box: its geometry, the scrolling rule, the shade that blocks and
// (with the flag) cancels, and one action per box.
#include <gtest/gtest.h>

#include "UikitTest.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "view/Layer/DialogLayer.h"

namespace {

using uikittest::UikitTest;

// Drives the message box through real frames and taps: a box goes onto the scene, its opening runs
// for twelve frames, and the tests then read its layout or tap it and count which callbacks ran.
// The scene owns each box, so the raw pointers handed back die when a close finishes; tests that
// look at a box after that hold a NodeRef instead. The two counters live in the fixture and
// outlast the box, so they can still be read once it is gone.
class DialogLayerTest : public UikitTest {
protected:
    DialogLayer* show(std::unique_ptr<DialogLayer> box) { return scene_->addChild(std::move(box), 10001); }
    // Without `withCancel` the cancel function stays empty, which lets a test tell a box that
    // merely closes from one that also calls back.
    DialogLayer* showCounting(float w, float h, bool beside, bool withCancel = true) {
        std::function<void()> cancel;
        if (withCancel) cancel = [this] { ++cancels_; };
        return show(DialogLayer::create(
            "标题", "内容", w, h, [this] { ++confirms_; }, cancel, beside));
    }
    int confirms_ = 0;
    int cancels_ = 0;
};

TEST_F(DialogLayerTest, AOneLineMessageHangsFromTheTopOfAStillViewAndTheBoxIsLaidOutAroundTheScreenCentre) {
    DialogLayer* box = showCounting(500, 250, false);
    engine::LayerColor* panel = box->getPanel();
    // The panel is 20 smaller than the requested 500 by 250 each way, while the frame keeps the
    // full size and so sticks out 10 on every side.
    EXPECT_EQ(panel->getContentSize(), engine::Size(480, 230));
    EXPECT_EQ(panel->getColor(), engine::Color3B(10, 23, 34));
    // The position is only final after the opening slide; read earlier, y would still be above
    // 453.
    steps(12);
    EXPECT_EQ(panel->getPosition(), engine::Vec2(80, 453));  // centred on (320, 568)

    auto* frame = find<engine::Scale9Sprite>(DialogLayer::kFrameName, panel);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getContentSize(), engine::Size(500, 250));
    EXPECT_EQ(frame->getPosition(), engine::Vec2(240, 115));
    EXPECT_EQ(frame->getCapInsets(), engine::Rect(200, 60, 160, 40));

    auto* title = static_cast<engine::Label*>(box->getTitle());
    EXPECT_EQ(title->getFontSize(), 30);
    EXPECT_EQ(title->getFontFile(), "fonts/new1.ttf");
    EXPECT_FLOAT_EQ(title->getPositionY() + title->getContentSize().height / 2, 230);  // at the panel's top

    engine::ScrollView* view = box->getScrollView();
    // The view takes the box height less 130: 250 gives 120 here, and a 300 high box gives 170.
    EXPECT_EQ(view->getContentSize(), engine::Size(500, 120));
    EXPECT_EQ(view->getInnerContainerSize(), engine::Size(500, 120));
    EXPECT_FALSE(view->isBounceEnabled());
    EXPECT_FALSE(view->isInertiaScrollEnabled());
    EXPECT_EQ(view->getMaxScrollOffset(), engine::Vec2(0, 0));
    auto* message = static_cast<engine::Label*>(box->getMessage());
    EXPECT_EQ(message->getFontSize(), 25);
    EXPECT_EQ(message->getDimensions().width, 460);
    // Top centre of the inner container: x is half of 500, and with the anchor at the top edge the
    // text hangs down from y 120.
    EXPECT_EQ(message->getPosition(), engine::Vec2(250, 120));
    EXPECT_EQ(message->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));

    engine::Button* sure = box->getConfirmButton();
    EXPECT_FLOAT_EQ(sure->getContentSize().width, 460);
    EXPECT_EQ(sure->getContentSize().height, 88);
    EXPECT_FLOAT_EQ(sure->getScale(), 0.9f);
    EXPECT_EQ(sure->getPosition(), engine::Vec2(240, 45));  // 55 above the frame's lower edge (-10)
    auto* caption = sure->getChildByName<engine::Label>("label");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "确定");
    EXPECT_FLOAT_EQ(caption->getPositionY(), 88 * 0.6f);
}

TEST_F(DialogLayerTest, AMessageHigherThanTheViewScrollsWithBounceAndStartsAtItsTop) {
    std::string longText;
    for (int i = 0; i < 12; ++i) longText += "网络连接失败，请检查网络设置后重试。";
    DialogLayer* box = show(DialogLayer::create("提示", longText, 500, 250));
    engine::ScrollView* view = box->getScrollView();
    const float messageHeight = box->getMessage()->getContentSize().height;
    // Guards the test itself: a text that fitted into 120 would not exercise the scrolling case.
    ASSERT_GT(messageHeight, 120);
    EXPECT_EQ(view->getInnerContainerSize().height, messageHeight);
    EXPECT_TRUE(view->isBounceEnabled());
    EXPECT_TRUE(view->isInertiaScrollEnabled());
    EXPECT_EQ(view->getScrollOffset(), engine::Vec2(0, 0));
    // The inner container is as high as the message, so a top anchor at that height puts the first
    // line at its upper edge.
    EXPECT_EQ(box->getMessage()->getPositionY(), messageHeight);
}

TEST_F(DialogLayerTest, OpensAndClosesWithAFadeAndATenPointSlide) {
    DialogLayer* box = showCounting(500, 250, false);
    EXPECT_EQ(box->getOpacity(), 0);
    EXPECT_EQ(box->getPanel()->getPositionY(), 463);
    steps(12);
    EXPECT_EQ(box->getOpacity(), 255);
    EXPECT_EQ(box->getPanel()->getPositionY(), 453);

    engine::NodeRef<DialogLayer> ref(box);
    tap(box->getConfirmButton());
    steps(11);
    // Eleven frames in, the box must still exist, or the opacity read below would go through a
    // dangling pointer.
    ASSERT_TRUE(ref);
    EXPECT_GT(box->getOpacity(), 0);
    steps(1);
    EXPECT_FALSE(ref);  // removed on the 12th frame of the close
}

TEST_F(DialogLayerTest, TheShadeBlocksWhatLiesBelowAndCancelsOnlyWithTheFlag) {
    int belowTaps = 0;
    auto below = engine::Button::create();
    below->setScale9Enabled(true);
    below->setContentSize({100, 100});
    below->setPosition(50, 50);
    below->addClickEventListener([&](engine::Widget*) { ++belowTaps; });
    scene_->addChild(std::move(below));

    struct Case {
        const char* name;
        bool beside;
        bool withCancel;
        bool closes;
        int cancels;
    };
    for (const Case c :
         {Case{"no flag", false, true, false, 0}, Case{"flag, no cancel", true, false, true, 0},
          Case{"flag and cancel", true, true, true, 1}}) {
        SCOPED_TRACE(c.name);
        cancels_ = confirms_ = 0;
        // A weak reference, because two of the three cases remove the box before the checks.
        engine::NodeRef<DialogLayer> box(showCounting(500, 250, c.beside, c.withCancel));
        steps(12);
        tapAt({50, 50});  // beside the box, over the button below
        // The second tap lands during the close in the flag cases: the shade must still cover the
        // button, and the cancel count must stay at 1.
        tapAt({50, 50});
        steps(12);
        EXPECT_EQ(belowTaps, 0);
        EXPECT_EQ(static_cast<bool>(box), !c.closes);
        EXPECT_EQ(cancels_, c.cancels);
        EXPECT_EQ(confirms_, 0);
        // The box without the flag is still open; left there, it would lie under the next case's
        // box.
        if (box) box->removeFromParent();
    }
}

TEST_F(DialogLayerTest, ConfirmRunsOnceAndNothingActsWhileTheBoxCloses) {
    DialogLayer* box = showCounting(500, 250, true);
    steps(12);
    engine::Button* sure = box->getConfirmButton();
    tap(sure);
    EXPECT_FALSE(sure->isBright());
    EXPECT_TRUE(box->isClosing());
    // Three frames are well inside the twelve of the close, so `sure` is still alive for the
    // second tap.
    steps(3);
    tap(sure);        // dimmed: ignored
    tapAt({50, 50});  // the shade would cancel, but the box is closing
    // Runs past the end of the close, so a callback fired late would be counted too.
    steps(12);
    EXPECT_EQ(confirms_, 1);
    EXPECT_EQ(cancels_, 0);
}

TEST_F(DialogLayerTest, ANodeGivenForTitleOrMessageIsShownUnchanged) {
    auto titleNode = engine::Label::createWithTTF("自定义", "fonts/W5.ttf", 40);
    // Taken before the move, which leaves the unique_ptr empty; the checks below compare identity,
    // not just looks.
    engine::Label* titleRaw = titleNode.get();
    auto messageNode = engine::Node::create();
    messageNode->setContentSize({300, 400});
    engine::Node* messageRaw = messageNode.get();
    DialogLayer* box = show(DialogLayer::create(std::move(titleNode), std::move(messageNode), 600, 300));
    EXPECT_EQ(box->getTitle(), titleRaw);
    EXPECT_EQ(titleRaw->getFontSize(), 40);
    EXPECT_EQ(box->getMessage(), messageRaw);
    EXPECT_EQ(box->getScrollView()->getInnerContainerSize().height, 400);  // higher than 170: scrolls
}

}  // namespace
