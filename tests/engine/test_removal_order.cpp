// Removing nodes from the managers' books (actions, timers, listeners): the
// survivors keep their order, a removal during a callback takes effect at
// once, and many removals in a row (which reclaim slots) change nothing else.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/action/Actions.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

// Runs its callback on every step and never ends.
class Trace : public ActionImpl<Trace, ActionInterval> {
public:
    explicit Trace(std::function<void()> onStep) : onStep_(std::move(onStep)) {
        setDuration(kForeverSeconds);
    }
    void step(double) override { onStep_(); }

private:
    std::function<void()> onStep_;
};

// Sets a flag when the callback holding it is destroyed.
struct DeathFlag {
    explicit DeathFlag(bool& dead) : dead_(dead) {}
    ~DeathFlag() { dead_ = true; }
    bool& dead_;
};

class RemovalOrder : public EngineTest {
protected:
    Node* addNode(const std::string& name) {
        Node* n = scene_->addChild(Node::create());
        n->setName(name);
        return n;
    }
    // Nodes that only fill the managers' books, so that removing them reclaims slots.
    std::vector<Node*> addFillers(int count) {
        std::vector<Node*> out;
        for (int i = 0; i < count; ++i) out.push_back(addNode("filler"));
        return out;
    }
    // One frame's log.
    std::string frame() {
        log_.clear();
        steps(1);
        return log_;
    }
    void note(const std::string& s) { log_ += s + " "; }

    std::string log_;
};

}  // namespace

TEST_F(RemovalOrder, ActionsOfOtherNodesRunInTheirOrderAfterRemovals) {
    Node* a = addNode("a");
    Node* b = addNode("b");
    Node* c = addNode("c");
    Node* d = addNode("d");
    std::vector<Node*> fillers = addFillers(40);
    for (Node* f : fillers) f->runAction(std::make_unique<Trace>([] {}));
    Node* e = addNode("e");
    bool removeMidFrame = false;
    for (Node* n : {a, b, c, d, e}) {
        const std::string name = n->getName();
        n->runAction(std::make_unique<Trace>([this, name] { note(name + "1"); }));
        n->runAction(std::make_unique<Trace>([this, name] { note(name + "2"); }));
    }
    // b's third action takes out c (still to run) and a (already ran) and gives e one more.
    b->runAction(std::make_unique<Trace>([&] {
        if (!removeMidFrame) return;
        removeMidFrame = false;
        c->removeFromParent();
        a->removeFromParent();
        e->runAction(std::make_unique<Trace>([this] { note("e3"); }));
    }));
    EXPECT_EQ(frame(), "a1 a2 b1 b2 c1 c2 d1 d2 e1 e2 ");

    removeMidFrame = true;
    EXPECT_EQ(frame(), "a1 a2 b1 b2 d1 d2 e1 e2 ") << "c stops at once; e3 waits for the next frame";
    EXPECT_EQ(frame(), "b1 b2 d1 d2 e1 e2 e3 ");

    // Between frames: the fillers go (their slots are reclaimed), then one of d's actions.
    for (Node* f : fillers) f->removeFromParent();
    d->stopAllActions();
    d->runAction(std::make_unique<Trace>([this] { note("d3"); }));
    EXPECT_EQ(frame(), "b1 b2 e1 e2 e3 d3 ") << "a target whose actions all went starts again at the end";
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 7u);
}

// An action given to a node that already runs some joins that node's turn, behind its own,
// however many arrived since for later nodes, and whether it came between frames or during one.
TEST_F(RemovalOrder, ActionsGivenToEarlierNodesRunInTheirNodesTurn) {
    Node* a = addNode("a");
    Node* b = addNode("b");
    Node* c = addNode("c");
    for (Node* n : {a, b, c}) {
        const std::string name = n->getName();
        n->runAction(std::make_unique<Trace>([this, name] { note(name + "1"); }));
    }
    std::vector<Node*> fillers = addFillers(40);
    for (Node* f : fillers) f->runAction(std::make_unique<Trace>([] {}));
    EXPECT_EQ(frame(), "a1 b1 c1 ");

    // Between frames, in reverse order of the nodes.
    c->runAction(std::make_unique<Trace>([this] { note("c2"); }));
    Action* a2 = a->runAction(std::make_unique<Trace>([this] { note("a2"); }));
    EXPECT_EQ(frame(), "a1 a2 b1 c1 c2 ");

    // During a frame: b's second action gives a and b one more each and stops a2, which moved
    // into its place when the late ones were put in order.
    bool giveMidFrame = true;
    b->runAction(std::make_unique<Trace>([&] {
        if (!giveMidFrame) return;
        giveMidFrame = false;
        b->runAction(std::make_unique<Trace>([this] { note("b3"); }));
        a->runAction(std::make_unique<Trace>([this] { note("a3"); }));
        director()->getActionManager()->removeAction(a2);
    }));
    EXPECT_EQ(frame(), "a1 a2 b1 c1 c2 ") << "the new ones wait; a2 had already run";
    EXPECT_EQ(frame(), "a1 a3 b1 b3 c1 c2 ");

    // The fillers go (their holes are swept) while a late one waits to be put in order.
    c->runAction(std::make_unique<Trace>([this] { note("c3"); }));
    a->runAction(std::make_unique<Trace>([this] { note("a4"); }));
    for (Node* f : fillers) f->removeFromParent();
    EXPECT_EQ(frame(), "a1 a3 a4 b1 b3 c1 c2 c3 ");
    a->stopAllActions();
    EXPECT_EQ(frame(), "b1 b3 c1 c2 c3 ");
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 6u);
}

TEST_F(RemovalOrder, TimersOfOtherNodesFireInTheirOrderAfterRemovals) {
    Node* a = addNode("a");
    Node* b = addNode("b");
    Node* c = addNode("c");
    std::vector<Node*> fillers = addFillers(40);
    for (Node* f : fillers) f->schedule([](double) {}, 0);
    Node* d = addNode("d");
    auto* sched = director()->getScheduler();
    bool removeMidFrame = false;
    for (Node* n : {a, b, c, d}) {
        const std::string name = n->getName();
        n->schedule([this, name](double) { note(name); }, 0);
        sched->scheduleEveryFrame([this, name](double) { note("free-" + name); });
    }
    // A timer of b, registered after every other, takes out a (already fired) and c (fired too,
    // but its free twin has not) and schedules one for d; the new timer waits a frame.
    b->schedule(
        [&](double) {
            if (!removeMidFrame) return;
            removeMidFrame = false;
            a->removeFromParent();
            c->removeFromParent();
            d->scheduleOnce([this](double) { note("d-once"); }, 0);
        },
        0);
    EXPECT_EQ(frame(), "a free-a b free-b c free-c d free-d ");
    removeMidFrame = true;
    EXPECT_EQ(frame(), "a free-a b free-b c free-c d free-d ");
    EXPECT_EQ(frame(), "free-a b free-b free-c d free-d d-once ");

    for (Node* f : fillers) f->removeFromParent();
    d->unscheduleAllCallbacks();
    d->schedule([this](double) { note("d-again"); }, 0);
    EXPECT_EQ(frame(), "free-a b free-b free-c free-d d-again ");
}

TEST_F(RemovalOrder, TimerRemovedByAnEarlierTimerOfTheSameFrameNeverFires) {
    Node* late = addNode("late");
    Node* killer = addNode("killer");
    // Registered first, so it runs before the timer it removes.
    director()->getScheduler()->scheduleEveryFrame([&, done = false](double) mutable {
        if (done) return;
        done = true;
        note("kill");
        late->removeFromParent();
    });
    killer->schedule([this](double) { note("killer"); }, 0);
    late->schedule([this](double) { note("late"); }, 0);
    EXPECT_EQ(frame(), "kill killer ");
    EXPECT_EQ(frame(), "killer ");
}

TEST_F(RemovalOrder, ListenersOfOtherNodesHearInTheirOrderAfterRemovals) {
    auto* events = director()->getEventDispatcher();
    Node* a = addNode("a");
    Node* b = addNode("b");
    Node* c = addNode("c");
    std::vector<Node*> fillers = addFillers(40);
    for (Node* f : fillers)
        events->addCustomEventListener(
            "ping", [](EventCustom*) {}, f);
    bool removeNow = false;
    auto listen = [&](Node* n, const std::string& name) {
        events->addCustomEventListener(
            "ping", [this, name](EventCustom*) { note(name); }, n);
    };
    listen(a, "a");
    listen(nullptr, "free-a");
    listen(b, "b");
    // Heard right after b: removes a (which has heard) and c (which has not).
    events->addCustomEventListener(
        "ping",
        [&](EventCustom*) {
            if (!removeNow) return;
            removeNow = false;
            a->removeFromParent();
            c->removeFromParent();
        },
        b);
    listen(nullptr, "free-b");
    listen(c, "c");
    listen(nullptr, "free-c");
    auto ping = [&] {
        log_.clear();
        events->dispatchCustomEvent("ping");
        return log_;
    };
    EXPECT_EQ(ping(), "a free-a b free-b c free-c ");
    removeNow = true;
    EXPECT_EQ(ping(), "a free-a b free-b free-c ");
    EXPECT_EQ(ping(), "free-a b free-b free-c ");
    for (Node* f : fillers) f->removeFromParent();
    listen(nullptr, "late");
    EXPECT_EQ(ping(), "free-a b free-b free-c late ");
    EXPECT_EQ(events->getListenerCount(), 6u);
}

// A removed node's callbacks (and what they hold) are destroyed at once, except by the
// manager whose callback is running: that one destroys them when its pass is over.
TEST_F(RemovalOrder, RemovedCallbacksAreFreedAtOnceUnlessTheirKindIsRunning) {
    bool actionGone = false, timerGone = false, listenerGone = false;
    auto* events = director()->getEventDispatcher();
    auto arm = [&](Node* n) {
        actionGone = timerGone = listenerGone = false;
        n->runAction(std::make_unique<Trace>([flag = std::make_shared<DeathFlag>(actionGone)] {}));
        n->schedule([flag = std::make_shared<DeathFlag>(timerGone)](double) {}, 0);
        events->addCustomEventListener(
            "x", [flag = std::make_shared<DeathFlag>(listenerGone)](EventCustom*) {}, n);
    };
    Node* outside = addNode("outside");
    arm(outside);
    steps(1);
    outside->removeFromParent();
    EXPECT_TRUE(actionGone && timerGone && listenerGone);

    Node* byTimer = addNode("byTimer");
    arm(byTimer);
    std::string seen;
    director()->getScheduler()->scheduleOnce(
        [&](double) {
            byTimer->removeFromParent();
            seen = std::string(actionGone ? "A" : "a") + (timerGone ? "T" : "t") + (listenerGone ? "L" : "l");
        },
        0);
    steps(1);
    EXPECT_EQ(seen, "AtL");
    EXPECT_TRUE(timerGone);

    Node* byListener = addNode("byListener");
    arm(byListener);
    events->addCustomEventListener("remove", [&](EventCustom*) {
        byListener->removeFromParent();
        seen = std::string(actionGone ? "A" : "a") + (timerGone ? "T" : "t") + (listenerGone ? "L" : "l");
    });
    events->dispatchCustomEvent("remove");
    EXPECT_EQ(seen, "ATl");
    EXPECT_TRUE(listenerGone);
}

// A node's timers, actions and listeners sit in one manager of each kind at a time; the
// node's destruction clears them from that manager, whichever it is.
TEST_F(RemovalOrder, ANodeBoundToAnotherSchedulerLeavesItWhenDestroyed) {
    Scheduler other;
    auto node = Node::create();
    int calls = 0;
    other.scheduleEveryFrame([&](double) { ++calls; }, node.get());
    EXPECT_FALSE(director()->getScheduler()->scheduleEveryFrame([&](double) { ++calls; }, node.get()))
        << "a second scheduler is refused";
    node.reset();
    EXPECT_EQ(other.getTimerCount(), 0u);
    other.update(kFrameSeconds);
    EXPECT_EQ(calls, 0);
}
