/*
 * Drives actions through the real frame loop and checks what they leave on their nodes. The loop
 * runs 60 frames per second, so a duration turns into an exact frame number, such as 0.5 s into
 * frame 30, and many checks sit on the frame before and the frame itself. A test puts nodes under
 * `scene_`, hands each its actions as owned pointers, steps the director, then reads node
 * properties, callback records or the number of running actions. The later tests change the set of
 * actions while it is being stepped or removed, and count what was called.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "EngineTest.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

class Actions : public EngineTest {
protected:
    // The scene takes ownership, so the returned pointer is good only until the node is removed;
    // tests that look at a node after that hold a `NodeRef`.
    Node* addNode() { return scene_->addChild(Node::create()); }
};

// Steps until `done` holds; returns the frame on which it first held (0: never within `limit`).
int frameWhen(const std::function<bool()>& done, int limit = 1000) {
    // The condition is tested only after a step, so one that already holds on entry still gives 1,
    // and 0 is left to mean that the limit ran out.
    for (int f = 1; f <= limit; ++f) {
        Director::getInstance()->step();
        if (done()) return f;
    }
    return 0;
}

}  // namespace

TEST_F(Actions, MoveEndsOnItsExactFrameAndLandsOnTarget) {
    Node* n = addNode();
    n->runAction(MoveTo::create(0.5, {100, 50}));
    // 29 frames make about 0.483 s, just short of the 0.5 s the move takes.
    steps(29);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    EXPECT_LT(n->getPositionX(), 100.0f);
    steps(1);  // frame 30
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    // The comparison is exact, so the final step has to land on the target itself, with no
    // rounding left over from interpolation.
    EXPECT_EQ(n->getPosition(), Vec2(100, 50));
}

TEST_F(Actions, DurationsEndOnTheFirstFrameThatReachesThem) {
    // A row's frame is its seconds times 60, rounded up and at least 1: 0.26 s is 15.6 frames and
    // ends on 16, while 0.0 s still needs one step. The rows that are whole numbers of frames
    // catch rounding in the summed time: if 180 steps added up to slightly less than 3.0 s, the
    // delay would end on 181.
    struct Row {
        double seconds;
        int frame;
    } rows[] = {{0.0, 1},   {1.0 / 60, 1}, {0.1, 6},   {0.25, 15},
                {0.26, 16}, {0.5, 30},     {3.0, 180}, {16.0 / 60, 16}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.seconds);
        Node* n = addNode();
        n->runAction(DelayTime::create(r.seconds));
        EXPECT_EQ(frameWhen([&] { return n->getNumberOfRunningActions() == 0; }), r.frame);
        n->removeFromParent();
    }
}

TEST_F(Actions, SequenceOfDelaysEndsExactlyAtTheSumAndInstantsRunOnTheirTurn) {
    Node* n = addNode();
    std::vector<uint64_t> calls;
    auto mark = [&] { calls.push_back(director()->getTotalFrames()); };
    auto seq = Sequence::create(CallFunc::create(mark), DelayTime::create(0.2), CallFunc::create(mark),
                                DelayTime::create(0.15), DelayTime::create(0.15), CallFunc::create(mark));
    EXPECT_DOUBLE_EQ(seq->getDuration(), 0.5);
    n->runAction(std::move(seq));
    steps(40);
    // An instant takes no frame of its own. The first mark runs on the first step, the second on
    // frame 12 where the 0.2 s delay ends, and the third after two delays of 9 frames each, 12 + 9
    // + 9 = 30. These are the director's total frames, so nothing may be stepped before the action
    // is started.
    EXPECT_EQ(calls, (std::vector<uint64_t>{1, 12, 30}));
}

TEST_F(Actions, CompositeDurationsAddAndMax) {
    auto seq = Sequence::create(DelayTime::create(0.2), MoveBy::create(0.3, {1, 1}));
    auto spawn = Spawn::create(DelayTime::create(0.2), FadeOut::create(0.7));
    // One pass lasts 0.1 + 0.15 = 0.25 s, and four of them 1.0 s.
    auto rep = Repeat::create(Sequence::create(DelayTime::create(0.1), DelayTime::create(0.15)), 4);
    EXPECT_DOUBLE_EQ(seq->getDuration(), 0.5);
    EXPECT_DOUBLE_EQ(spawn->getDuration(), 0.7);
    EXPECT_DOUBLE_EQ(rep->getDuration(), 1.0);
    Node* n = addNode();
    n->runAction(std::move(spawn));
    // The spawn lasts as long as its longest part: 0.7 s is 42 frames, though the delay beside it
    // is over after 12.
    EXPECT_EQ(frameWhen([&] { return n->getNumberOfRunningActions() == 0; }), 42);
    EXPECT_EQ(n->getOpacity(), 0);
}

TEST_F(Actions, RepeatOfSequenceReplaysExactlyNTimes) {
    Node* n = addNode();
    std::vector<uint64_t> calls;
    n->runAction(Repeat::create(
        Sequence::create(CallFunc::create([&] { calls.push_back(director()->getTotalFrames()); }),
                         DelayTime::create(0.1)),
        3));
    steps(100);
    // Each new pass begins on the frame that ends the one before, so the callback runs on frames
    // 1, 6 and 12. The third pass ends on frame 18 without another call.
    EXPECT_EQ(calls, (std::vector<uint64_t>{1, 6, 12}));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, RepeatForeverKeepsItsPaceWithoutDrift) {
    Node* n = addNode();
    int ticks = 0;
    n->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.35), CallFunc::create([&] { ++ticks; }))));
    // A pass is 21 frames, so 35 s has room for exactly 100. Losing one frame per pass would leave
    // only 95 ticks, and a small shortfall in the summed time would push the last tick, due at the
    // very end, out of the count.
    director()->advance(35.0);  // 100 passes of 0.35 s
    EXPECT_EQ(ticks, 100);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

TEST_F(Actions, ToActionsRereadTheirStartOnEachPass) {
    Node* ring = addNode();
    ring->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.2, 1.12f), FadeOut::create(0.2))));
    steps(12);
    EXPECT_FLOAT_EQ(ring->getScale(), 1.12f);
    // A pass is 24 frames, so this stops on frame 36, where the second pass has just finished its
    // scaling.
    steps(24);
    EXPECT_FLOAT_EQ(ring->getScale(), 1.12f);  // an absolute target: once reached it stays
}

TEST_F(Actions, RemoveSelfLeavesAtTheEndOfItsFrame) {
    Node* n = addNode();
    // The reference does not keep the node alive; it turns false once the node is destroyed, which
    // the raw pointer could not show.
    NodeRef<Node> ref(n);
    bool seenDuringFrame = false;
    n->runAction(Sequence::create(DelayTime::create(0.5), RemoveSelf::create()));
    // A timer of the same frame runs after the action phase and still finds the node in the tree.
    director()->getScheduler()->schedule(
        [&](double) {
            // `ref` is tested first because the timer keeps its interval of 0 and may be called
            // again once the node is gone.
            if (director()->getTotalFrames() == 30) seenDuringFrame = ref && ref->getParent() == scene_;
        },
        0);
    steps(29);
    EXPECT_TRUE(ref);
    steps(1);
    EXPECT_TRUE(seenDuringFrame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(Actions, EasesStartAndEndOnTheInnerValues) {
    using Make = std::function<std::unique_ptr<Action>(std::unique_ptr<Action>)>;
    // The eases take different arguments, so each row wraps its own `create` in one common
    // signature.
    struct Row {
        const char* name;
        Make make;
    } rows[] = {
        {"EaseIn", [](auto a) { return EaseIn::create(std::move(a), 2.5f); }},
        {"EaseOut", [](auto a) { return EaseOut::create(std::move(a), 2.5f); }},
        {"EaseInOut", [](auto a) { return EaseInOut::create(std::move(a), 3.0f); }},
        {"EaseSineIn", [](auto a) { return EaseSineIn::create(std::move(a)); }},
        {"EaseSineOut", [](auto a) { return EaseSineOut::create(std::move(a)); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Node* n = addNode();
        n->setPosition(10, 10);
        n->runAction(r.make(MoveTo::create(0.5, {73.3f, -20.1f})));
        steps(15);
        Vec2 mid = n->getPosition();
        // Halfway, the node must have left the start without having arrived, which rules out an
        // ease that jumps to either end.
        EXPECT_NE(mid, Vec2(10, 10));
        EXPECT_NE(mid, Vec2(73.3f, -20.1f));
        steps(15);
        // An exact match needs a curve that ends on the inner action's final value; ending merely
        // close to it could miss these coordinates.
        EXPECT_EQ(n->getPosition(), Vec2(73.3f, -20.1f));
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(Actions, EaseCurvesHaveTheirShape) {
    auto in = EaseIn::create(DelayTime::create(1), 2);
    auto out = EaseOut::create(DelayTime::create(1), 2);
    auto inOut = EaseInOut::create(DelayTime::create(1), 2);
    // `ease` is called directly, with nothing started. At rate 2 the expected values follow t² for
    // the first curve (0.5 gives 0.25) and the square root of t for the second (0.25 gives 0.5).
    // The third joins two halves at the middle: 0.25 gives 0.5 × 0.5² = 0.125, and 0.75 mirrors it
    // as 1 − 0.125 = 0.875.
    EXPECT_DOUBLE_EQ(in->ease(0.5), 0.25);
    EXPECT_DOUBLE_EQ(out->ease(0.25), 0.5);
    EXPECT_DOUBLE_EQ(inOut->ease(0.25), 0.125);
    EXPECT_DOUBLE_EQ(inOut->ease(0.75), 0.875);
    EXPECT_DOUBLE_EQ(EaseSineIn::create(DelayTime::create(1))->ease(1), 1.0);
}

TEST_F(Actions, StopByTagStopAllAndCounts) {
    Node* n = addNode();
    Action* a = n->runAction(MoveBy::create(1, {60, 0}));
    a->setTag(7);
    n->runAction(RotateBy::create(1, 90))->setTag(8);
    n->runAction(FadeTo::create(1, 0));
    EXPECT_EQ(n->getNumberOfRunningActions(), 3u);
    EXPECT_EQ(n->getActionByTag(7), a);
    steps(30);
    // After 30 of 60 frames the move has covered 30 of its 60 units. Stopping it keeps that
    // position and neither finishes nor undoes the move, while the rotation runs on to 90.
    n->stopActionByTag(7);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
    EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
    steps(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 30);  // stopped halfway
    EXPECT_FLOAT_EQ(n->getRotation(), 90);
    n->runAction(MoveBy::create(1, {60, 0}));
    // This move is stopped before its first step, so x has to stay at 30.
    n->stopAllActions();
    steps(30);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(n->getPositionX(), 30);
    Action* ended = n->runAction(DelayTime::create(0.1));
    steps(6);
    n->stopAction(ended);  // already gone: nothing happens
    n->stopAction(nullptr);
}

TEST_F(Actions, PauseFreezesActionsAndTimersOfThatNodeOnly) {
    Node* parent = addNode();
    Node* child = parent->addChild(Node::create());
    int timerCalls = 0;
    // Both moves cover one unit per frame, so each x tells how many frames that node's actions
    // have run.
    parent->runAction(MoveBy::create(1, {60, 0}));
    child->runAction(MoveBy::create(1, {60, 0}));
    parent->schedule([&](double) { ++timerCalls; }, 0);
    steps(10);
    parent->pause();
    steps(20);
    EXPECT_FLOAT_EQ(parent->getPositionX(), 10);
    EXPECT_FLOAT_EQ(child->getPositionX(), 30);
    EXPECT_EQ(timerCalls, 10);
    parent->resume();
    // The 10 frames before the pause and these 50 make up the full 60 for both the move and the
    // timer. The 20 paused frames are not made up on resume.
    steps(50);
    EXPECT_FLOAT_EQ(parent->getPositionX(), 60);
    EXPECT_EQ(timerCalls, 60);
    EXPECT_EQ(parent->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, ActionsWaitUntilTheirNodeEntersTheScene) {
    auto owned = Node::create();
    Node* n = owned.get();
    // The action is accepted outside the scene but its clock stands still: the 10 frames below
    // don't count, and the move needs its full 30 after `addChild`.
    n->runAction(MoveTo::create(0.5, {50, 0}));
    steps(10);
    EXPECT_FLOAT_EQ(n->getPositionX(), 0);
    scene_->addChild(std::move(owned));
    steps(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 50);
}

TEST_F(Actions, ThrowingCallFuncStopsItsSequenceAndTheFrameGoesOn) {
    Node* n = addNode();
    Node* other = addNode();
    bool after = false;
    n->runAction(Sequence::create(CallFunc::create([] { throw std::runtime_error("broken callback"); }),
                                  CallFunc::create([&] { after = true; })));
    other->runAction(MoveTo::create(0.5, {10, 0}));
    steps(30);
    // The exception is caught inside the frame and reported once. The broken sequence is dropped
    // as a whole, so its second callback never runs, while the other node's move is still stepped.
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], "broken callback");
    EXPECT_FALSE(after);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(other->getPositionX(), 10);
}

TEST_F(Actions, CallbackMayStopOrDestroyItsOwnTarget) {
    Node* n = addNode();
    NodeRef<Node> ref(n);
    bool after = false;
    // The callback stops the very sequence that is calling it, so the sequence must survive until
    // the call returns and then not go on to its next part.
    n->runAction(Sequence::create(CallFunc::create([n] { n->stopAllActions(); }),
                                  CallFunc::create([&] { after = true; })));
    Node* m = addNode();
    // Here the callback destroys the node that owns the running action. It happens on frame 6,
    // which leaves `n` as the scene's only child.
    m->runAction(Sequence::create(DelayTime::create(0.1), CallFunc::create([m] { m->removeFromParent(); })));
    steps(10);
    EXPECT_FALSE(after);
    EXPECT_TRUE(ref);
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
}

TEST_F(Actions, ActionsDieWithTheirNode) {
    Node* n = addNode();
    n->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 1u);
    n->removeFromParent();
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
    // This node never enters the scene, yet destroying it must also drop its waiting action. The
    // steps at the end would run into an entry left behind for a dead node.
    auto loose = Node::create();
    loose->runAction(DelayTime::create(1));
    loose.reset();
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
    steps(2);
}

TEST_F(Actions, LeafActionsReachTheirTargets) {
    Node* n = addNode();
    n->setPosition(10, 20);
    n->setScale(2);
    n->setOpacity(0);
    // `ScaleBy` multiplies the scale found at the start, 2 × 1.5 = 3, whereas the "To" actions end
    // on the values given here.
    n->runAction(Spawn::create(JumpTo::create(0.5, {100, 20}, 40, 2), ScaleBy::create(0.5, 1.5f),
                               FadeIn::create(0.5), TintTo::create(0.5, 10, 20, 30),
                               RotateTo::create(0.5, -45)));
    steps(15);  // halfway: the first jump has landed, the second not begun
    EXPECT_NEAR(n->getPositionY(), 20, 1e-3);
    steps(15);
    EXPECT_EQ(n->getPosition(), Vec2(100, 20));
    EXPECT_FLOAT_EQ(n->getScale(), 3);
    EXPECT_EQ(n->getOpacity(), 255);
    EXPECT_EQ(n->getColor(), Color3B(10, 20, 30));
    EXPECT_FLOAT_EQ(n->getRotation(), -45);

    Node* b = addNode();
    // The curve runs from (0, 0) with the first two points as controls. Halfway the weights are
    // 1/8, 3/8, 3/8 and 1/8, so x = 37.5 + 12.5 = 50 and y = 37.5 + 37.5 = 75.
    b->runAction(BezierTo::create(0.5, {{0, 100}, {100, 100}, {100, 0}}));
    steps(15);
    EXPECT_NEAR(b->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(b->getPositionY(), 75, 1e-3);
    steps(15);
    EXPECT_EQ(b->getPosition(), Vec2(100, 0));
}

TEST_F(Actions, ByActionsAddUpAndReverse) {
    Node* n = addNode();
    n->runAction(MoveBy::create(0.5, {30, 0}));
    n->runAction(MoveBy::create(0.5, {0, 40}));
    auto there = MoveBy::create(0.5, {10, 10});
    // The reverse has to be made while `there` still holds its action, before the move into the
    // sequence.
    auto back = there->reverse();
    n->runAction(Sequence::create(std::move(there), std::move(back)));
    // Three actions move the node at once, so each has to add its own share instead of writing a
    // position worked out from its start, or the last one stepped would erase the others. The trip
    // there and back cancels out and leaves (30, 40).
    steps(60);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-4);
    EXPECT_NEAR(n->getPositionY(), 40, 1e-4);
}

TEST_F(Actions, ShowHidePlaceAndBlinkRestore) {
    Node* n = addNode();
    n->runAction(
        Sequence::create(Hide::create(), DelayTime::create(0.1), Place::create({5, 6}), Show::create()));
    steps(1);
    EXPECT_FALSE(n->isVisible());
    // The delay ends on frame 6, and `Place` and `Show` both run in that same frame.
    steps(5);
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->getPosition(), Vec2(5, 6));
    n->runAction(Blink::create(1, 5));
    bool hidden = false;
    // The blink lasts 60 frames; the first 59 only have to hide the node at some point, and the
    // last must leave it visible.
    for (int i = 0; i < 59; ++i) {
        steps(1);
        hidden |= !n->isVisible();
    }
    steps(1);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(n->isVisible());
}

TEST_F(Actions, ReusedActionIsRefusedAndCloneRunsElsewhere) {
    Node* a = addNode();
    Node* b = addNode();
    Node* c = addNode();
    // One started by hand (as a composite starts its parts) and one that already ended.
    auto started = MoveTo::create(0.5, {20, 0});
    started->startWithTarget(a);
    auto ended = MoveTo::create(0.5, {40, 0});
    ended->startWithTarget(a);
    ended->step(0.5);
    ASSERT_TRUE(ended->isDone());
    // The clone is taken from an action already started, yet it carries none of that state, so it
    // is accepted where its source is refused. It has to be made before `started` is moved away.
    auto copy = started->clone();
    LogCapture log;
    EXPECT_EQ(b->runAction(std::move(started)), nullptr);
    EXPECT_EQ(b->runAction(std::move(ended)), nullptr);
    EXPECT_TRUE(log.contains("already used"));
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    ASSERT_NE(c->runAction(std::move(copy)), nullptr) << "a clone starts fresh";
    steps(30);
    EXPECT_EQ(b->getPosition(), Vec2(0, 0));
    EXPECT_EQ(c->getPosition(), Vec2(20, 0));
}

namespace {

// An action that runs a callback when it is stopped.
class OnStop : public ActionImpl<OnStop, ActionInterval> {
public:
    // Ten seconds is longer than the tests here run, so `stop()` comes from a removal and not from
    // the action reaching its end.
    explicit OnStop(std::function<void()> fn) : fn_(std::move(fn)) { setDuration(10); }
    void stop() override { fn_(); }

private:
    std::function<void()> fn_;
};

}  // namespace

TEST_F(Actions, LongSequencesAndSpawnsKeepTheirOrderAndSkipNulls) {
    for (int count : {1, 4, 5, 9}) {
        SCOPED_TRACE(count);
        std::vector<int> calls;
        ActionList parts;
        ActionList moves;
        for (int i = 0; i < count; ++i) {
            parts.push_back(CallFunc::create([&calls, i] { calls.push_back(i); }));
            parts.push_back(DelayTime::create(0.1));
            moves.push_back(MoveBy::create(0.1 * (i + 1), {1, 0}));
            // The null becomes the third entry, between two moves, whenever `count` is above 1.
            if (i == 1) moves.push_back(nullptr);
        }
        // This null lands between the first callback and its delay.
        parts.insert(parts.begin() + 1, nullptr);
        auto seq = Sequence::createWithList(std::move(parts));
        auto spawn = Spawn::createWithList(std::move(moves));
        EXPECT_NEAR(seq->getDuration(), 0.1 * count, 1e-9);
        EXPECT_NEAR(spawn->getDuration(), 0.1 * count, 1e-9);
        Node* n = addNode();
        n->runAction(seq->clone());
        n->runAction(std::move(seq));
        n->runAction(std::move(spawn));
        // Each delay takes 6 frames, and the longest move ends together with the last one. The
        // extra frame leaves room for rounding in the summed durations.
        steps(6 * count + 1);
        std::vector<int> expected;
        // Actions of one node are stepped in the order they were added, so with two parts the
        // record reads 0, 0, 1, 1.
        for (int i = 0; i < count; ++i) expected.insert(expected.end(), {i, i});
        EXPECT_EQ(calls, expected);                   // the clone and the original, frame by frame
        EXPECT_NEAR(n->getPositionX(), count, 1e-4);  // every move ran, the null one skipped
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        n->removeFromParent();
    }
}

// A stop() may stop or add actions of its own target while that target's actions are being
// removed, in a frame or outside one: each action stops once, and nothing of the target is left.
TEST_F(Actions, StopCallbacksMayRemoveAndAddActionsOfTheirTarget) {
    for (bool inFrame : {false, true}) {
        SCOPED_TRACE(inFrame);
        Node* n = addNode();
        int firstStops = 0, taggedStops = 0, addedStops = 0;
        // This `stop()` runs in the middle of `stopAllActions`. It stops the tagged action, which
        // was due to be stopped anyway and must not be stopped twice, and adds a new one, which
        // must be removed as well instead of outliving the call.
        n->runAction(std::make_unique<OnStop>([&, n] {
            ++firstStops;
            n->stopActionByTag(2);
            n->runAction(std::make_unique<OnStop>([&] { ++addedStops; }));
        }));
        n->runAction(std::make_unique<OnStop>([&] { ++taggedStops; }))->setTag(2);
        n->runAction(RotateBy::create(1, 90));
        Node* other = addNode();
        other->runAction(MoveBy::create(1, {60, 0}));
        if (inFrame) {
            // The callback runs in the action phase, so the actions of `n` are removed while the
            // manager is still stepping actions.
            other->runAction(CallFunc::create([n] { n->stopAllActions(); }));
            steps(1);
        } else {
            n->stopAllActions();
        }
        EXPECT_EQ(firstStops, 1);
        EXPECT_EQ(taggedStops, 1);
        EXPECT_EQ(addedStops, 1);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        // Only the move on `other` remains.
        EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 1u);
        steps(60);
        EXPECT_EQ(other->getPosition(), Vec2(60, 0));
        n->removeFromParent();
        other->removeFromParent();
    }
}

// Tearing down a subtree, or removing targets inside a batch, leaves the other targets' actions
// running in their order, the ones added meanwhile too.
TEST_F(Actions, BatchedRemovalsKeepTheOtherTargetsInOrder) {
    std::vector<int> order;
    auto ticker = [&order](int id) {
        // The repeated callback has no length, so it must run once per frame and not loop
        // endlessly within one; `order` then lists the actions in the sequence they were stepped.
        return RepeatForever::create(CallFunc::create([&order, id] { order.push_back(id); }));
    };
    Node* doomed = addNode();
    std::vector<Node*> nodes;
    for (int i = 0; i < 12; ++i) {
        // Nodes 1, 4, 7 and 10 go under `doomed`; the rest sit directly in the scene.
        Node* n = i % 3 == 1 ? doomed->addChild(Node::create()) : addNode();
        n->runAction(ticker(i));
        nodes.push_back(n);
    }
    nodes[0]->runAction(ticker(100));  // an earlier target's later action keeps its target's turn
    steps(1);
    ActionManager* manager = director()->getActionManager();
    {
        ActionManager::Batch batch(manager);
        manager->removeAllActionsFromTarget(nodes[3]);
        manager->removeAllActionsFromTarget(nodes[9]);
        nodes[2]->runAction(ticker(200));
        // The count is right even before the batch closes: 13 actions, less the two removed, plus
        // the one added.
        EXPECT_EQ(manager->getNumberOfRunningActions(), 12u);
    }
    doomed->removeFromParent();
    // The four actions under `doomed` go with it, 12 − 4 = 8.
    EXPECT_EQ(manager->getNumberOfRunningActions(), 8u);
    order.clear();
    steps(2);
    // Targets keep the order in which they got their first action, and each runs all its actions
    // in its turn. So 100 follows 0 and 200 follows 2, although both were added after 11.
    const std::vector<int> frame = {0, 100, 2, 200, 5, 6, 8, 11};
    std::vector<int> expected = frame;
    expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(order, expected);
}
