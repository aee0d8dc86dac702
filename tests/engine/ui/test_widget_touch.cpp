/*
 * Checks which widget gets a touch and what it makes of it, under hiding, disabling, clipping,
 * transforms and removal. Buttons write what they receive into a TouchLog as B, M, E, C and click,
 * while catchBelow() records the touches that no widget has kept. Comparing the two strings tells
 * a touch that was swallowed from one that passed through. A touch is taken or refused when it
 * goes down, and the button that took it follows it to its end, so the order of the down, move and
 * up calls matters.
 */
#include <stdexcept>

#include "UiTest.h"
#include "engine/scene/ClippingNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

using namespace engine;

namespace {

class WidgetTouch : public UiTest {
protected:
    // A 120 x 60 button centred at (320, 568).
    Button* button(Node* parent, int z = 0) {
        auto b = Button::create("images/button_normal.png", "images/button_pressed.png",
                                "images/button_disabled.png");
        b->setPosition(320, 568);
        return parent->addChild(std::move(b), z);
    }
    // A full-screen listener below every widget that records the touches reaching it.
    void catchBelow() {
        TouchListener l;
        // Returning true claims the touch; one that a widget above has swallowed does not get
        // here, so below_ stays empty.
        l.onTouchBegan = [this](Touch*, Event*) {
            below_ += "B ";
            return true;
        };
        events()->addTouchListenerWithFixedPriority(l, 1);
    }
    std::string below_;
};

}  // namespace

TEST_F(WidgetTouch, BrightButtonActsWhenTheTouchEndsOnIt) {
    Button* b = button(scene_);
    TouchLog log;
    log.attach(b);
    down({320, 568});
    EXPECT_TRUE(b->isHighlighted());
    EXPECT_EQ(b->getState(), Button::State::Pressed);
    EXPECT_EQ(log.text, "B ") << "nothing acts before the touch ends";
    up({330, 570});
    EXPECT_EQ(log.text, "B E click ");
    EXPECT_FALSE(b->isHighlighted());
    EXPECT_EQ(b->getState(), Button::State::Normal);
}

TEST_F(WidgetTouch, ButtonThatIsNotBrightIgnoresATapAndKeepsItFromWhatIsBelow) {
    catchBelow();
    Button* b = button(scene_);
    TouchLog log;
    log.attach(b);
    // Not bright means dimmed yet still in the way: the button takes the touch without running its
    // callbacks. setEnabled(false) differs, since it lets the touch through.
    b->setBright(false);
    EXPECT_EQ(b->getState(), Button::State::Disabled);
    EXPECT_EQ(b->getShownImage().name, "images/button_disabled.png");
    tap({320, 568});
    EXPECT_EQ(log.text, "");
    EXPECT_EQ(below_, "") << "the dimmed button still takes the touch";
    EXPECT_FALSE(b->isHighlighted());

    b->setBright(true);
    tap({320, 568});
    EXPECT_EQ(log.text, "B E click ");
}

TEST_F(WidgetTouch, ADimmedButtonSetToActWhenDimmedActsAndItsClonesToo) {
    Button* b = button(scene_);
    b->setActsWhenDimmed(true);
    b->setBright(false);
    TouchLog log;
    log.attach(b);
    tap({320, 568});
    EXPECT_EQ(log.text, "B E click ");
    EXPECT_EQ(b->getState(), Button::State::Disabled) << "it still looks dimmed";

    auto clone = b->clone();
    EXPECT_TRUE(static_cast<Button*>(clone.get())->actsWhenDimmed());
}

TEST_F(WidgetTouch, WhereTheTouchGoesDecidesTheClick) {
    struct Row {
        const char* name;
        std::vector<Vec2> path;  // began, moves..., ended
        const char* expected;
    };
    const Vec2 in{320, 568}, in2{370, 590}, out{320, 700};
    // A move is reported even when it lands outside, as in "B M C"; where the finger is at the end
    // decides between "E click" and "C". A touch that begins outside is not the button's, so
    // moving in later brings no event.
    const Row rows[] = {
        {"ends where it began", {in, in}, "B E click "},
        {"moves inside", {in, in2, in2}, "B M E click "},
        {"moves out and ends outside", {in, out, out}, "B M C "},
        {"ends outside without a move", {in, out}, "B C "},
        {"moves out and comes back", {in, out, in, in}, "B M M E click "},
        {"begins outside and moves in", {out, in, in}, ""},
    };
    Button* b = button(scene_);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TouchLog log;
        log.attach(b);
        down(row.path.front());
        for (size_t i = 1; i + 1 < row.path.size(); ++i) {
            move(row.path[i]);
            // The highlight follows the finger while the touch lasts: off when it slides out, on
            // again when it returns.
            EXPECT_EQ(b->isHighlighted(), b->hitTest(row.path[i]) && b->isTouchInProgress());
        }
        up(row.path.back());
        EXPECT_EQ(log.text, row.expected);
        EXPECT_FALSE(b->isHighlighted());
    }
}

TEST_F(WidgetTouch, CancelledTouchDoesNotClick) {
    Button* b = button(scene_);
    TouchLog log;
    log.attach(b);
    down({320, 568});
    // The point lies on the button, yet a cancel gives C and no click.
    events()->dispatchTouchCancelled(1, win(320, 568));
    EXPECT_EQ(log.text, "B C ");
}

TEST_F(WidgetTouch, DisabledAndNotTouchEnabledDifferForWidgetsBelow) {
    catchBelow();
    auto panel = Layout::create();
    panel->setContentSize({640, 1136});
    Layout* p = add(std::move(panel));
    Button* b = button(p);
    TouchLog log;
    log.attach(b);

    // A panel that takes no touches itself leaves its button working.
    p->setTouchEnabled(false);
    tap({320, 568});
    EXPECT_EQ(log.text, "B E click ");
    EXPECT_EQ(below_, "");

    // A disabled panel disables the button below it: the touch passes through to what is below.
    log.text.clear();
    p->setEnabled(false);
    tap({320, 568});
    EXPECT_EQ(log.text, "");
    EXPECT_EQ(below_, "B ");
    // isEnabled() tells the button's own flag, while isEnabledInTree() also counts the panel above
    // it.
    EXPECT_FALSE(b->isEnabledInTree());
    EXPECT_TRUE(b->isEnabled());

    // The button itself disabled: no touch, disabled look; not touch-enabled: no touch, normal look.
    p->setEnabled(true);
    b->setEnabled(false);
    below_.clear();
    tap({320, 568});
    EXPECT_EQ(log.text, "");
    EXPECT_EQ(below_, "B ");
    EXPECT_EQ(b->getState(), Button::State::Disabled);

    b->setEnabled(true);
    // Touch-enabled is a switch apart from enabled: it stops touches but leaves the look at
    // Normal.
    b->setTouchEnabled(false);
    below_.clear();
    tap({320, 568});
    EXPECT_EQ(log.text, "");
    EXPECT_EQ(below_, "B ");
    EXPECT_EQ(b->getState(), Button::State::Normal);

    b->setTouchEnabled(true);
    tap({320, 568});
    EXPECT_EQ(log.text, "B E click ");
}

TEST_F(WidgetTouch, UpperWidgetSwallowsUnlessToldNotTo) {
    Button* lower = button(scene_, 1);
    Button* upper = button(scene_, 2);
    TouchLog log;
    log.attach(lower, "lower:");
    log.attach(upper, "upper:");
    tap({320, 568});
    EXPECT_EQ(log.text, "upper:B upper:E upper:click ");

    log.text.clear();
    // Without swallowing, the touch goes on to the lower button as well, and each phase reaches
    // both, upper first, before the next phase begins.
    upper->setSwallowTouches(false);
    tap({320, 568});
    EXPECT_EQ(log.text, "upper:B lower:B upper:E upper:click lower:E lower:click ");

    // Drawing order, not order of arrival, decides: raise the lower one above.
    log.text.clear();
    upper->setSwallowTouches(true);
    lower->setLocalZOrder(3);
    tap({320, 568});
    EXPECT_EQ(log.text, "lower:B lower:E lower:click ");
}

TEST_F(WidgetTouch, HiddenWidgetOrHiddenParentTakesNoTouch) {
    catchBelow();
    auto panel = Layout::create();
    Layout* p = add(std::move(panel));
    Button* b = button(p);
    TouchLog log;
    log.attach(b);

    b->setVisible(false);
    tap({320, 568});
    b->setVisible(true);
    p->setVisible(false);
    tap({320, 568});
    EXPECT_EQ(log.text, "");
    // One B for each of the two taps: a button hidden by itself or by its parent leaves nothing in
    // the way.
    EXPECT_EQ(below_, "B B ");

    p->setVisible(true);
    tap({320, 568});
    EXPECT_EQ(log.text, "B E click ");
}

TEST_F(WidgetTouch, HitTestFollowsAnchorScaleRotationAndParents) {
    auto holder = Node::create();
    holder->setPosition(100, 100);
    Node* h = add(std::move(holder));
    auto b = Button::create("images/button_normal.png");  // 120 x 60
    b->setAnchorPoint({0, 0});
    b->setPosition(50, 50);
    b->setScale(2);  // covers (150, 150) .. (390, 270) in the world
    Button* button = h->addChild(std::move(b));
    struct Row {
        Vec2 point;
        bool hits;
    };
    // Each point lies one unit inside or outside an edge: 100 + 50 = 150 on the left and at the
    // bottom, 150 + 2 x 120 = 390 on the right and 150 + 2 x 60 = 270 at the top.
    const Row rows[] = {{{151, 151}, true},  {{389, 269}, true},  {{149, 200}, false},
                        {{391, 200}, false}, {{200, 271}, false}, {{200, 149}, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.point.x << ", " << row.point.y);
        int clicks = 0;
        // Set anew for each row because it refers to that row's own counter.
        button->addClickEventListener([&](Widget*) { ++clicks; });
        tap(row.point);
        EXPECT_EQ(clicks, row.hits ? 1 : 0);
    }

    // Turned by 90 degrees (clockwise) about its lower left corner: it now spans downwards.
    button->setRotation(90);
    // The width of 240 now runs down and the height of 120 runs right, so the button covers x 150
    // to 270 and y -90 to 150. The point (160, 160) was inside before the turn.
    EXPECT_TRUE(button->canTakeTouchAt({160, 140}));
    EXPECT_FALSE(button->canTakeTouchAt({160, 160}));
}

TEST_F(WidgetTouch, ClippingPanelKeepsTouchesOutsideItFromItsChildren) {
    catchBelow();
    auto panel = Layout::create();
    panel->setPosition(200, 500);
    panel->setContentSize({120, 100});  // (200, 500) .. (320, 600)
    panel->setClippingEnabled(true);
    Layout* p = add(std::move(panel));
    auto b = Button::create("images/button_normal.png");
    // In the scene the centre is (320, 550), so the button covers x 260 to 380 while the panel
    // ends at 320.
    b->setPosition(120, 50);  // centred on the panel's right edge: half of it sticks out
    Button* button = p->addChild(std::move(b));
    TouchLog log;
    log.attach(button);

    tap({340, 550});  // on the button, outside the panel
    EXPECT_EQ(log.text, "");
    EXPECT_EQ(below_, "B ");
    tap({300, 550});  // on the button, inside the panel
    EXPECT_EQ(log.text, "B E click ");

    p->setClippingEnabled(false);
    log.text.clear();
    tap({340, 550});
    EXPECT_EQ(log.text, "B E click ");
}

TEST_F(WidgetTouch, ClippingNodeAboveKeepsTouchesOutsideItsStencil) {
    catchBelow();
    auto stencil = Node::create();
    stencil->setContentSize({100, 600});  // (0, 0) .. (100, 600) in the clipping node: x 270 .. 370
    auto clip = ClippingNode::create(std::move(stencil));
    clip->setPosition(270, 0);
    Button* b = button(add(std::move(clip)));
    // Replaces the position set by button(), which suits a parent at the origin; here 270 + 50 =
    // 320 puts the centre in the middle of the stencil.
    b->setPosition(50, 568);  // 120 wide: x 260 .. 380 on screen
    TouchLog log;
    log.attach(b);
    tap({265, 568});
    EXPECT_EQ(log.text, "");
    EXPECT_EQ(below_, "B ");
    tap({300, 568});
    EXPECT_EQ(log.text, "B E click ");
}

TEST_F(WidgetTouch, ClickThatClosesItsPopUpIsSafe) {
    auto popup = Layout::create();
    popup->setContentSize({640, 1136});
    Layout* p = add(std::move(popup), 999);
    Button* b = button(p);
    // Turns false once the panel is destroyed, which a plain pointer could not show; p and b are
    // not used after the first tap.
    NodeRef<Layout> ref(p);
    int clicks = 0;
    b->addClickEventListener([&](Widget* sender) {
        ++clicks;
        // Removes the button's parent while the button is still delivering this click, so the
        // nodes have to live until the delivery has finished.
        sender->getParent()->removeFromParent();
    });
    tap({320, 568});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ref) << "destroyed once the delivery was over";
    tap({320, 568});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTouch, ThrowingCallbackIsReportedAndTheButtonStaysUsable) {
    Button* b = button(scene_);
    int clicks = 0;
    b->addClickEventListener([&](Widget*) {
        if (++clicks == 1) throw std::runtime_error("boom");
    });
    tap({320, 568});
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], "boom");
    // A throw out of the callback must still close the touch, or the button would refuse the next
    // one.
    EXPECT_FALSE(b->isTouchInProgress());
    tap({320, 568});
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTouch, WidgetAddedAgainAfterCleanupTakesTouchesAgain) {
    Button* b = button(scene_);
    std::unique_ptr<Node> taken = scene_->detachChild(b);
    taken->cleanupTree();  // as a removal with cleanup does
    // Ownership moves from taken into a unique_ptr of the real type, so addChild hands back a
    // Button pointer. The cast holds because b was made as a Button.
    Button* again = scene_->addChild(std::unique_ptr<Button>(static_cast<Button*>(taken.release())));
    int clicks = 0;
    again->addClickEventListener([&](Widget*) { ++clicks; });
    tap({320, 568});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTouch, SecondFingerIsNotTaken) {
    Button* b = button(scene_);
    TouchLog log;
    log.attach(b);
    down({320, 568}, 1);
    down({330, 568}, 2);
    // The second finger lifts on the button too, but its touch was not taken, so it brings no
    // click and leaves the first touch running.
    up({330, 568}, 2);
    up({320, 568}, 1);
    EXPECT_EQ(log.text, "B E click ");
}

// The widget's own bookkeeping does not depend on an override calling the base.
TEST_F(WidgetTouch, SubclassWhoseHooksForgetTheBaseStillTakesAndEndsTouches) {
    // Overrides both hooks without calling Button's and notes each call, so the test can tell that
    // the hooks did run.
    struct Forgetful : Button {
        void onEnter() override { hooks += "enter "; }
        void onExit() override { hooks += "exit "; }
        std::string hooks;
    };
    auto made = std::make_unique<Forgetful>();
    made->loadTextures("images/button_normal.png", "images/button_pressed.png", "images/button_disabled.png");
    made->setPosition(320, 568);
    Forgetful* b = scene_->addChild(std::move(made));
    TouchLog log;
    log.attach(b);
    tap({320, 568});
    EXPECT_EQ(log.text, "B E click ") << "the listener came with the scene, not with Widget::onEnter";

    down({320, 568});
    // The touch is still open when the button leaves, and the button is back in the scene before
    // the finger lifts.
    std::unique_ptr<Node> away = scene_->detachChild(b);
    EXPECT_FALSE(b->isTouchInProgress()) << "leaving ends the touch in progress, silently";
    EXPECT_FALSE(b->isHighlighted());
    scene_->addChild(std::move(away));
    up({320, 568});  // the old touch's end reaches nobody
    log.text.clear();
    tap({320, 568});
    EXPECT_EQ(log.text, "B E click ") << "a touch left over would refuse this one";
    EXPECT_EQ(b->hooks, "enter exit enter ");
}
