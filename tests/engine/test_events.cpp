/*
 * Sends touches, keys and custom events through the event dispatcher and checks who hears them and
 * in what order. Listeners append to a string or raise a counter, which is then compared with the
 * exact result expected. Touches are sent in window coordinates and read by listeners in design
 * coordinates; win() and tap() do the conversion for the tests that think in design units.
 * Returning true from onTouchBegan claims a touch, and its later phases go to those who claimed
 * it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "EngineTest.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

class Events : public EngineTest {
protected:
    EventDispatcher* events() { return director()->getEventDispatcher(); }

    // A 100 x 100 node at the centre of the screen that logs its touch phases.
    Node* touchNode(const char* id, int z, bool claim, bool swallow) {
        Node* n = scene_->addChild(Node::create(), z);
        n->setContentSize({100, 100});
        n->setAnchorPoint({0.5f, 0.5f});
        // With the centre anchor the node covers x 270 to 370 and y 518 to 618, so a tap at (320,
        // 568) hits and one at (10, 10) misses.
        n->setPosition(320, 568);
        TouchListener l;
        l.swallowTouches = swallow;
        l.onTouchBegan = [this, n, id, claim](Touch* t, Event*) {
            // Logged before the hit test, so the log shows each listener that was asked, whether
            // or not it claims.
            log_ += std::string("B") + id;
            return claim && n->hitTest(t->getLocation());
        };
        l.onTouchMoved = [this, id](Touch*, Event*) { log_ += std::string("M") + id; };
        l.onTouchEnded = [this, id](Touch*, Event*) { log_ += std::string("E") + id; };
        l.onTouchCancelled = [this, id](Touch*, Event*) { log_ += std::string("C") + id; };
        // The listener is bound to n, so it leaves with the node. That keeps the raw n captured
        // above from being used after the node is gone.
        events()->addTouchListener(l, n);
        return n;
    }

    // Takes a design position and sends a began and an ended at the same spot, so a claimed tap
    // logs B and E and an unclaimed one just B.
    void tap(Vec2 design, int id = 1) {
        events()->dispatchTouchBegan(id, win(design.x, design.y));
        events()->dispatchTouchEnded(id, win(design.x, design.y));
    }

    std::string log_;
};

}  // namespace

TEST_F(Events, CustomEventsReachListenersInOrderWithPayload) {
    std::string got;
    events()->addCustomEventListener("switchShowLayer", [&](EventCustom* e) {
        // getDataAs gives null when the payload is of another type, so the result is tested before
        // use. The second listener below relies on the same thing: asked for an int, it gets null
        // for a string.
        const auto* name = e->getDataAs<std::string>();
        got += "1:" + (name ? *name : std::string("?"));
    });
    events()->addCustomEventListener(
        "switchShowLayer", [&](EventCustom* e) { got += e->getDataAs<int>() ? "2:int" : "2:not-int"; });
    events()->addCustomEventListener("other", [&](EventCustom*) { got += "x"; });
    events()->dispatchCustomEvent("switchShowLayer", std::string("BagLayer"));
    EXPECT_EQ(got, "1:BagLayer2:not-int");
}

TEST_F(Events, EventRaisedInsideAListenerIsDeliveredAfterTheCurrentOne) {
    std::string order;
    events()->addCustomEventListener("a", [&](EventCustom*) {
        order += "a1(";
        // b and c are queued, not delivered here, so the closing bracket and a2 come first. The d
        // raised by b joins the queue behind c, which gives "bcd" and not "bdc".
        events()->dispatchCustomEvent("b");
        events()->dispatchCustomEvent("c");
        order += ")";
    });
    events()->addCustomEventListener("a", [&](EventCustom*) { order += "a2"; });
    events()->addCustomEventListener("b", [&](EventCustom*) {
        order += "b";
        events()->dispatchCustomEvent("d");
    });
    events()->addCustomEventListener("c", [&](EventCustom*) { order += "c"; });
    events()->addCustomEventListener("d", [&](EventCustom*) { order += "d"; });
    events()->dispatchCustomEvent("a");
    EXPECT_EQ(order, "a1()a2bcd");
}

TEST_F(Events, ListenersAddedOrRemovedDuringDeliveryAreSafe) {
    std::string order;
    // Declared ahead of the first listener, which captures it by reference, and filled in once the
    // second listener is registered.
    ListenerHandle second;
    events()->addCustomEventListener("e", [&](EventCustom*) {
        order += "1";
        second.remove();
        events()->addCustomEventListener("e", [&](EventCustom*) { order += "new"; });
    });
    second = events()->addCustomEventListener("e", [&](EventCustom*) { order += "2"; });
    events()->dispatchCustomEvent("e");
    EXPECT_EQ(order, "1");
    EXPECT_FALSE(second.isRegistered());
    // The first listener runs again, removes an already removed handle without effect and adds
    // another "new". The one added last time is heard now and the latest one waits, so this round
    // appends "1new" with a single "new".
    events()->dispatchCustomEvent("e");
    EXPECT_EQ(order, "11new");
}

TEST_F(Events, WholeDispatcherOffDropsEverythingInputOffOnlyInput) {
    int custom = 0, touches = 0, keys = 0;
    events()->addCustomEventListener("alert_system", [&](EventCustom*) { ++custom; });
    TouchListener tl;
    // The comma counts the touch and then returns true, so the touch is claimed.
    tl.onTouchBegan = [&](Touch*, Event*) { return ++touches, true; };
    events()->addTouchListenerWithFixedPriority(tl, -1);
    KeyboardListener kl;
    kl.onKeyReleased = [&](KeyCode, Event*) { ++keys; };
    events()->addKeyboardListener(kl, scene_);

    events()->setEnabled(false);
    events()->dispatchCustomEvent("alert_system");
    tap({1, 1});
    events()->dispatchKeyReleased(KeyCode::Back);
    events()->setEnabled(true);
    // Checked after the dispatcher is on again, so an event that had been kept for later would
    // show up here.
    EXPECT_EQ(custom + touches + keys, 0);  // lost, not queued

    events()->setInputEnabled(false);
    events()->dispatchCustomEvent("alert_system");
    tap({1, 1});
    events()->dispatchKeyReleased(KeyCode::Back);
    EXPECT_EQ(custom, 1);
    EXPECT_EQ(touches + keys, 0);
    events()->setInputEnabled(true);
    tap({1, 1});
    events()->dispatchKeyReleased(KeyCode::Back);
    // Exactly one each: the tap and the key sent while input was off are not made up for.
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(keys, 1);
}

TEST_F(Events, ListenerSwitchingTheDispatcherOffStopsQueuedEvents) {
    int late = 0;
    events()->addCustomEventListener("switch", [&](EventCustom*) {
        // Queued behind "switch" while the dispatcher is still on. The next line turns it off
        // before the turn of "late" comes, and turning it on again later does not bring the event
        // back.
        events()->dispatchCustomEvent("late");
        events()->setEnabled(false);
    });
    events()->addCustomEventListener("late", [&](EventCustom*) { ++late; });
    events()->dispatchCustomEvent("switch");
    events()->setEnabled(true);
    EXPECT_EQ(late, 0);
}

TEST_F(Events, TopmostNodeHearsFirstAndSwallowStopsTheRest) {
    touchNode("low", 1, true, false);
    touchNode("high", 2, true, true);
    tap({320, 568});
    // The higher z is asked first, claims and swallows, so "low" hears neither the began nor the
    // end.
    EXPECT_EQ(log_, "BhighEhigh");
    log_.clear();
    tap({10, 10});  // outside both: neither claims, both hear the began
    EXPECT_EQ(log_, "BhighBlow");
}

TEST_F(Events, ClaimWithoutSwallowLetsTheTouchPassOn) {
    touchNode("low", 1, true, false);
    touchNode("high", 2, true, false);
    events()->dispatchTouchBegan(1, win(320, 568));
    events()->dispatchTouchMoved(1, win(321, 568));
    events()->dispatchTouchCancelled(1, win(321, 568));
    // Both hold a claim, and each later phase reaches them in the same order as the began, topmost
    // first.
    EXPECT_EQ(log_, "BhighBlowMhighMlowChighClow");
}

TEST_F(Events, OnlyAClaimedTouchBringsItsMovesAndEnd) {
    touchNode("n", 1, false, false);
    // The tap is inside the node, but the listener declines it, so no end follows.
    tap({320, 568});
    EXPECT_EQ(log_, "Bn");
}

TEST_F(Events, FixedPrioritiesAroundTheSceneGraph) {
    touchNode("graph", 1, false, false);
    // Added out of order on purpose: the numbers sort the listeners, not their arrival. Negative
    // ones hear before the scene graph, positive ones after it, lowest first on each side.
    for (int p : {5, -3, 1, -7}) {
        TouchListener l;
        l.onTouchBegan = [this, p](Touch*, Event*) { return log_ += "[" + std::to_string(p) + "]", false; };
        events()->addTouchListenerWithFixedPriority(l, p);
    }
    tap({320, 568});
    EXPECT_EQ(log_, "[-7][-3]Bgraph[1][5]");
}

TEST_F(Events, ChildOfAParentIsDrawnAboveItUnlessItsZIsNegative) {
    Node* parent = touchNode("parent", 1, false, false);
    for (auto [name, z] : {std::pair{"front", 0}, {"back", -1}}) {
        Node* child = parent->addChild(Node::create(), z);
        TouchListener l;
        l.onTouchBegan = [this, n = std::string(name)](Touch*, Event*) { return log_ += n, false; };
        events()->addTouchListener(l, child);
    }
    // The position does not matter, as these listeners log without a hit test and claim nothing.
    // Each one is asked, which lays the whole order open.
    tap({0, 0});
    EXPECT_EQ(log_, "frontBparentback");
}

TEST_F(Events, ListenerMovesATouchBeforeItPassesOn) {
    // A blocker with a hole: touches that begin in the hole are re-aimed at its centre and let through.
    Rect hole(300, 500, 40, 40);
    Node* blocker = scene_->addChild(Node::create(), 10);
    TouchListener block;
    block.swallowTouches = true;
    block.onTouchBegan = [&](Touch* t, Event*) {
        // Outside the hole the blocker claims, and with swallowTouches on nothing below hears the
        // touch.
        if (!hole.containsPoint(t->getLocation())) return true;
        // setLocationInView takes view coordinates while the hole is in design coordinates, hence
        // convertToUI. Declining after the move lets the same touch go on to the button, which
        // reads the new place.
        t->setLocationInView(director()->convertToUI(hole.center()));
        return false;
    };
    events()->addTouchListener(block, blocker);
    Vec2 seen;
    int seenId = -1;
    Node* button = scene_->addChild(Node::create(), 1);
    TouchListener press;
    press.onTouchBegan = [&](Touch* t, Event*) {
        seen = t->getLocation();
        seenId = t->getId();
        return true;
    };
    events()->addTouchListener(press, button);

    // The touch begins at (302, 538), inside the hole that spans 300 to 340 and 500 to 540. The
    // button must see the centre (320, 520) and the same id. The call returns true because the
    // button claims.
    EXPECT_TRUE(events()->dispatchTouchBegan(9, win(302, 538)));  // near the hole's edge
    EXPECT_EQ(seenId, 9);
    EXPECT_NEAR(seen.x, 320, 1e-3);
    EXPECT_NEAR(seen.y, 520, 1e-3);
    // Reset so that an id left from the first touch cannot pass for a second hearing.
    seenId = -1;
    EXPECT_TRUE(events()->dispatchTouchBegan(10, win(100, 100)));  // claimed and swallowed by the blocker
    EXPECT_EQ(seenId, -1);
}

TEST_F(Events, BoundListenersFollowTheirNode) {
    Node* n = touchNode("n", 1, true, false);
    int custom = 0;
    events()->addCustomEventListener(
        "ping", [&](EventCustom*) { ++custom; }, n);
    // Pausing the node silences both of its listeners, touch and custom; resuming brings them back
    // without registering them again.
    n->pause();
    tap({320, 568});
    events()->dispatchCustomEvent("ping");
    EXPECT_EQ(log_, "");
    EXPECT_EQ(custom, 0);
    n->resume();
    events()->dispatchCustomEvent("ping");
    EXPECT_EQ(custom, 1);
    size_t before = events()->getListenerCount();
    n->removeFromParent();
    // Two go with the node: the touch listener from touchNode and the "ping" one.
    EXPECT_EQ(events()->getListenerCount(), before - 2);
    tap({320, 568});
    EXPECT_EQ(log_, "");
}

TEST_F(Events, ListenerThatThrowsIsReportedAndDoesNotClaim) {
    TouchListener bad;
    bad.swallowTouches = true;
    bad.onTouchBegan = [](Touch*, Event*) -> bool { throw std::runtime_error("bad touch"); };
    // Priority -1 puts the throwing listener ahead of the node. It would swallow if it claimed, so
    // "BnEn" shows that a throw counts as declining and that delivery goes on.
    events()->addTouchListenerWithFixedPriority(bad, -1);
    touchNode("n", 1, true, false);
    tap({320, 568});
    EXPECT_EQ(log_, "BnEn");
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], "bad touch");
}

TEST_F(Events, TouchesAreConvertedThroughTheView) {
    director()->getView()->setFrameSize(1080, 2400);  // taller screen: letterbox above and below
    Vec2 got;
    TouchListener l;
    l.onTouchBegan = [&](Touch* t, Event*) { return got = t->getLocation(), true; };
    events()->addTouchListenerWithFixedPriority(l, 1);
    // The width decides: 1080 / 640 = 1.6875, less than 2400 / 1136. The picture is 1917 high, so
    // the bar above it is 241.5.
    const float scale = 1080.0f / 640;
    const float top = (2400 - 1136 * scale) / 2;
    events()->dispatchTouchBegan(1, {0, top});  // top left corner of the design area
    EXPECT_NEAR(got.x, 0, 1e-3);
    // Window y grows downwards and design y upwards, so the top edge of the picture is 1136 and
    // not 0.
    EXPECT_NEAR(got.y, 1136, 1e-3);
    events()->dispatchTouchBegan(2, {540, 1200});  // screen centre
    EXPECT_NEAR(got.x, 320, 1e-3);
    EXPECT_NEAR(got.y, 568, 1e-3);
}

TEST_F(Events, BackKeyReachesKeyListeners) {
    std::string keys;
    KeyboardListener l;
    // Each handler accepts one particular code and writes "?" for another, so "pr" shows that both
    // the phase and the key arrive unchanged.
    l.onKeyPressed = [&](KeyCode k, Event*) { keys += k == KeyCode::Back ? "p" : "?"; };
    l.onKeyReleased = [&](KeyCode k, Event*) { keys += k == KeyCode::Backspace ? "r" : "?"; };
    events()->addKeyboardListener(l, scene_);
    events()->dispatchKeyPressed(KeyCode::Back);
    events()->dispatchKeyReleased(KeyCode::Backspace);
    EXPECT_EQ(keys, "pr");
}
