/*
 * Checks on which frames timers run, in what order, and how they end. Tests register callbacks on
 * the director's scheduler or on a node, drive the frame loop with steps or advance, and compare
 * what the callbacks wrote into captured locals. Expected frame numbers assume 60 frames per
 * second, so 0.1 s is 6 frames. Nothing fires at registration; callbacks run only while frames are
 * stepped.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "EngineTest.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

class Timers : public EngineTest {
protected:
    Scheduler* sched() { return director()->getScheduler(); }
    // Callbacks record this count as it stands during their frame. The first stepped frame must
    // read 1, so the absolute numbers expected below need a count of zero when a test begins.
    uint64_t frame() { return director()->getTotalFrames(); }
};

}  // namespace

TEST_F(Timers, RunInRegistrationOrderEveryFrame) {
    std::string order;
    sched()->scheduleEveryFrame([&](double) { order += 'a'; });
    // An interval of 0 means every frame, and such a timer shares one order with the other kinds,
    // including the one bound to a node.
    sched()->schedule([&](double) { order += 'b'; }, 0);
    Node* n = scene_->addChild(Node::create());
    n->schedule([&](double) { order += 'c'; }, 0);
    steps(2);
    EXPECT_EQ(order, "abcabc");
}

TEST_F(Timers, IntervalsFireOnExactFramesAndKeepTheirOvershoot) {
    std::vector<uint64_t> fast, slow;
    sched()->schedule([&](double) { fast.push_back(frame()); }, 0.1);
    sched()->schedule([&](double) { slow.push_back(frame()); }, 0.35);
    steps(60);
    EXPECT_EQ(fast, (std::vector<uint64_t>{6, 12, 18, 24, 30, 36, 42, 48, 54, 60}));
    // 0.35 s is 21 frames: the overshoot is kept, so no call slips later.
    EXPECT_EQ(slow, (std::vector<uint64_t>{21, 42}));
    // The first 60 steps used 1.0 s, so this brings the total to 3.5 s, which is 10 intervals of
    // 0.35 s. The tenth call falls on frame 10 * 21 = 210.
    director()->advance(3.5 - 1.0);
    EXPECT_EQ(slow.size(), 10u);
    EXPECT_EQ(slow.back(), 210u);
}

TEST_F(Timers, IntervalShorterThanAFrameKeepsItsCount) {
    int calls = 0;
    sched()->schedule(
        [&](double dt) {
            // 100 calls in 60 frames means that some frames call more than once. Each call gets
            // the interval as dt, not the frame time.
            ++calls;
            EXPECT_DOUBLE_EQ(dt, 0.01);
        },
        0.01);
    director()->advance(1.0);
    EXPECT_EQ(calls, 100);
}

TEST_F(Timers, OnceDelayTimesAndNextFrame) {
    std::vector<uint64_t> once, next;
    sched()->scheduleOnce([&](double) { once.push_back(frame()); }, 3.0);
    sched()->scheduleNextFrame([&](double) { next.push_back(frame()); });
    std::vector<uint64_t> delayed;
    // Three calls in all, the first when the 1.0 s delay ends and not an interval later: frames
    // 60, 90 and 120.
    sched()->schedule([&](double) { delayed.push_back(frame()); }, 0.5, nullptr, 3, 1.0);
    steps(300);
    EXPECT_EQ(once, (std::vector<uint64_t>{180}));
    EXPECT_EQ(next, (std::vector<uint64_t>{1}));
    EXPECT_EQ(delayed, (std::vector<uint64_t>{60, 90, 120}));
    EXPECT_EQ(sched()->getTimerCount(), 0u);
}

TEST_F(Timers, AddedDuringAFrameStartsCountingNextFrame) {
    std::vector<uint64_t> calls;
    sched()->scheduleOnce(
        [&](double) {
            // The outer timer fires on frame 1. Frame 1 does not count for timers added in it, so
            // the next-frame one runs on 2 and the 0.5 s one on 1 + 30 = 31.
            sched()->scheduleNextFrame([&](double) { calls.push_back(frame()); });
            sched()->scheduleOnce([&](double) { calls.push_back(frame()); }, 0.5);
        },
        0);
    steps(40);
    EXPECT_EQ(calls, (std::vector<uint64_t>{2, 31}));
}

TEST_F(Timers, CancelSelfOrAnotherFromInsideACallback) {
    std::string order;
    TimerHandle self, victim, third;
    // The handles are captured by reference because they are assigned only after the lambdas
    // exist. In frame 1 the first callback cancels itself and the victim, which leaves "st";
    // frames 2 and 3 add one "t" each.
    self = sched()->scheduleEveryFrame([&](double) {
        order += 's';
        self.cancel();
        victim.cancel();
    });
    victim = sched()->scheduleEveryFrame([&](double) { order += 'v'; });
    third = sched()->scheduleEveryFrame([&](double) { order += 't'; });
    steps(3);
    EXPECT_EQ(order, "sttt");  // nothing skipped, nothing ran after cancel
    EXPECT_FALSE(self.isScheduled());
    EXPECT_FALSE(victim.isScheduled());
    EXPECT_TRUE(third.isScheduled());
    self.cancel();  // a second cancel does nothing
}

// A timer that ended frees its place for a later one: the old handle names neither.
TEST_F(Timers, AHandleOfAnEndedTimerNeverReachesTheTimerThatTookItsPlace) {
    int later = 0;
    // One timer ends by firing and the other by being cancelled, so both ways of leaving a stale
    // handle are covered. Two new timers follow, enough to take both places.
    TimerHandle once = sched()->scheduleOnce([](double) {}, 0);
    TimerHandle cancelled = sched()->scheduleEveryFrame([](double) {});
    cancelled.cancel();
    steps(1);  // `once` fired and ended
    TimerHandle a = sched()->scheduleEveryFrame([&](double) { ++later; });
    TimerHandle b = sched()->scheduleEveryFrame([&](double) { ++later; });
    EXPECT_FALSE(once.isScheduled());
    EXPECT_FALSE(cancelled.isScheduled());
    once.cancel();
    cancelled.cancel();
    EXPECT_TRUE(a.isScheduled());
    EXPECT_TRUE(b.isScheduled());
    EXPECT_EQ(sched()->getTimerCount(), 2u);
    steps(1);
    EXPECT_EQ(later, 2);
}

TEST_F(Timers, CancelAnEarlierTimerWhileLaterOnesRun) {
    int first = 0, second = 0;
    TimerHandle a = sched()->scheduleEveryFrame([&](double) { ++first; });
    sched()->scheduleEveryFrame([&](double) {
        ++second;
        // The cancelled timer has already run in this frame, so it counts 1. Removing an earlier
        // entry must not make the running one miss a turn.
        a.cancel();
    });
    steps(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 3);
}

TEST_F(Timers, BoundTimerIsFrozenOffTheTreeAndGoneAtCleanup) {
    auto owned = Node::create();
    Node* n = owned.get();
    int calls = 0;
    TimerHandle h = n->schedule([&](double) { ++calls; }, 0.1);
    steps(12);
    EXPECT_EQ(calls, 0);  // not in the scene yet
    scene_->addChild(std::move(owned));
    steps(12);
    EXPECT_EQ(calls, 2);
    // The returned owner keeps the node alive, so the raw pointer stays usable. The 12 frames
    // spent detached add no time: the third call needs 6 more frames after the node is back.
    auto back = scene_->detachChild(n);  // out of the tree without cleanup: frozen
    steps(12);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(h.isScheduled());
    scene_->addChild(std::move(back));
    steps(6);
    EXPECT_EQ(calls, 3);
    n->removeFromParent();  // with cleanup
    EXPECT_FALSE(h.isScheduled());
}

TEST_F(Timers, ThrowingTimerIsReportedAndTheNextFrameRuns) {
    int calls = 0, other = 0;
    sched()->scheduleEveryFrame([&](double) {
        // Only the first call throws. The timer stays scheduled and reaches 3 calls, and the one
        // after it still runs in the frame of the throw.
        if (++calls == 1) throw std::runtime_error("timer failed");
    });
    sched()->scheduleEveryFrame([&](double) { ++other; });
    steps(3);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], "timer failed");
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(other, 3);
}

TEST_F(Timers, ScheduleUpdateCallsTheNodesUpdate) {
    struct Counter : Node {
        int frames = 0;
        double total = 0;
        void update(double dt) override {
            ++frames;
            total += dt;
        }
    };
    Counter* c = scene_->addChild(std::make_unique<Counter>());
    c->scheduleUpdate();
    c->scheduleUpdate();  // twice is once
    steps(60);
    EXPECT_EQ(c->frames, 60);
    // The total is a sum of 60 rounded frame times, so it is compared with a tolerance.
    EXPECT_NEAR(c->total, 1.0, 1e-9);
    c->unscheduleUpdate();
    steps(5);
    EXPECT_EQ(c->frames, 60);
}
