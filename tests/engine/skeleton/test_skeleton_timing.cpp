// Pinned frames of the skeleton runtime's events: starts, completions, ends,
// keyed events, queues, cross-fades, pauses and unknown animations.

#include <gtest/gtest.h>

#include "SkeletonTest.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"

using namespace engine;
using Events = std::vector<std::string>;

namespace {

struct PinnedRow {
    const char* what;
    double timeScale;
    bool loop;
    Events expected;  // attack (30 frames, "hit" at 16) set between frames 10 and 11; frames 11..135
};

}  // namespace

TEST_F(SkeletonTest, EventsFireOnPinnedFramesAtEveryTimeScale) {
    const PinnedRow rows[] = {
        {"once at 1", 1, false, {"11:START:attack", "42:EVENT:attack:hit", "70:COMPLETE:attack"}},
        {"once at 2", 2, false, {"11:START:attack", "26:EVENT:attack:hit", "40:COMPLETE:attack"}},
        {"once at 0.5", 0.5, false, {"11:START:attack", "74:EVENT:attack:hit", "130:COMPLETE:attack"}},
        {"looping at 1",
         1,
         true,
         {"11:START:attack", "42:EVENT:attack:hit", "70:COMPLETE:attack", "102:EVENT:attack:hit",
          "130:COMPLETE:attack"}},
        {"looping at 2",
         2,
         true,
         {"11:START:attack", "26:EVENT:attack:hit", "40:COMPLETE:attack", "56:EVENT:attack:hit",
          "70:COMPLETE:attack", "86:EVENT:attack:hit", "100:COMPLETE:attack", "116:EVENT:attack:hit",
          "130:COMPLETE:attack"}},
    };
    for (const PinnedRow& row : rows) {
        SCOPED_TRACE(row.what);
        director()->reset();
        SetUp();
        SkeletonNode* n = hero();
        record(n);
        n->setTimeScale(row.timeScale);
        steps(10);
        n->setAnimation(0, "attack", row.loop);
        steps(125);
        n->setAnimation(0, "win", false);  // at 135: END of attack with START of win on 136
        steps(1);
        Events expected = row.expected;
        expected.insert(expected.end(), {"136:END:attack", "136:START:win"});
        EXPECT_EQ(takeEvents(), expected);
    }
}

TEST_F(SkeletonTest, WhereverItIsSetInFrameNItStartsOnNPlusOne) {
    SkeletonNode* n = hero();
    record(n);
    steps(10);
    // Frame 11: set from a timed action (before the animation phase) and from a timer (after it).
    n->runAction(CallFunc::create([n] { n->setAnimation(0, "win", false); }));
    SkeletonNode* other = hero();
    record(other);
    other->scheduleOnce([other](double) { other->setAnimation(0, "win", false); }, 0);
    steps(1);
    EXPECT_TRUE(takeEvents().empty());
    steps(30);  // win is 15 frames: 0.5 s
    EXPECT_EQ(takeEvents(), (Events{"12:START:win", "12:START:win", "41:COMPLETE:win", "41:COMPLETE:win"}));

    // From a listener on frame 41's delivery: starts on 42.
    n->setListener(SkeletonEventType::Complete, [n](const SkeletonEvent& e) {
        if (e.animation == "attack") n->setAnimation(0, "win", false);
    });
    n->setAnimation(0, "attack", false);
    steps(61);
    EXPECT_EQ(takeEvents(), (Events{"42:END:win", "42:START:attack", "73:EVENT:attack:hit", "102:END:attack",
                                    "102:START:win"}));
}

TEST_F(SkeletonTest, ReplacingAndClearingEndTheStartedEntryOnTheNextFrame) {
    SkeletonNode* n = hero();
    record(n);
    n->setAnimation(0, "attack", true);
    steps(20);
    n->setAnimation(0, "win", false);  // replaced before it ever started: raises nothing
    n->setAnimation(0, "idle", true);
    EXPECT_EQ(n->getCurrentAnimationName(0), "idle");
    steps(1);
    n->clearTrack(0);
    EXPECT_EQ(n->getCurrentAnimationName(0), "");
    steps(1);
    steps(5);
    EXPECT_EQ(takeEvents(), (Events{"1:START:attack", "21:END:attack", "21:START:idle", "22:END:idle"}));
}

TEST_F(SkeletonTest, QueuedEntriesFollowTheirPredecessor) {
    struct Row {
        const char* what;
        const char* first;
        bool loop;
        int queueAtFrame;
        Events expected;
    };
    const Row rows[] = {
        {"after a looping entry: the end of the loop in progress",
         "idle",
         true,
         10,
         {"1:START:idle", "60:COMPLETE:idle", "60:END:idle", "60:START:win", "90:COMPLETE:win"}},
        {"after a looping entry in its second loop",
         "idle",
         true,
         70,
         {"1:START:idle", "60:COMPLETE:idle", "120:COMPLETE:idle", "120:END:idle", "120:START:win",
          "150:COMPLETE:win"}},
        {"after a non-looping entry: at its completion",
         "attack",
         false,
         10,
         {"1:START:attack", "32:EVENT:attack:hit", "60:COMPLETE:attack", "60:END:attack", "60:START:win",
          "90:COMPLETE:win"}},
        {"behind an entry that has completed: the next frame",
         "attack",
         false,
         80,
         {"1:START:attack", "32:EVENT:attack:hit", "60:COMPLETE:attack", "81:END:attack", "81:START:win",
          "110:COMPLETE:win"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        director()->reset();
        SetUp();
        SkeletonNode* n = hero();
        record(n);
        n->setAnimation(0, row.first, row.loop);
        steps(row.queueAtFrame);
        n->addAnimation(0, "win", false);
        EXPECT_EQ(n->getQueuedCount(0), 1u);
        steps(160 - row.queueAtFrame);
        EXPECT_EQ(takeEvents(), row.expected);
        EXPECT_EQ(n->getCurrentAnimationName(0), "win");
        EXPECT_EQ(n->getQueuedCount(0), 0u);
    }
}

TEST_F(SkeletonTest, SeveralHandOversInOneFrameCarryTheTimeLeftOver) {
    // tick is 1 frame (1/30 s); at time scale 5 a frame holds 2.5 of them.
    SkeletonNode* n = hero();
    record(n);
    n->setTimeScale(5);
    n->setAnimation(0, "tick", false);
    n->addAnimation(0, "tick", false);
    n->addAnimation(0, "tick", false);
    n->addAnimation(0, "win", false);  // 15 frames: 6 engine frames at time scale 5
    steps(1);
    EXPECT_EQ(takeEvents(), (Events{"1:START:tick", "1:COMPLETE:tick", "1:END:tick", "1:START:tick",
                                    "1:COMPLETE:tick", "1:END:tick", "1:START:tick"}));
    auto state = n->getTrackState(0);
    ASSERT_TRUE(state);
    EXPECT_NEAR(state->time, 0.5 / 30, 1e-9);
    steps(7);
    // The third tick ends in frame 2, and win starts there with 1/15 s already played: it has
    // 0.5 s - 1/15 s left, which 1/12 s a frame covers on frame 8 (not 9, as without the carry).
    EXPECT_EQ(takeEvents(), (Events{"2:COMPLETE:tick", "2:END:tick", "2:START:win", "8:COMPLETE:win"}));
}

TEST_F(SkeletonTest, AMixSetAfterQueueingApplies) {
    SkeletonNode* n = hero();
    n->setAnimation(0, "idle", true);
    steps(5);
    n->addAnimation(0, "attack", false);
    n->setMix("idle", "attack", 0.2);  // after the queueing
    n->setMix("attack", "idle", 0.5);  // the other direction is another pair
    steps(55);                         // attack starts on 60
    auto s = n->getTrackState(0);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->animation, "attack");
    EXPECT_EQ(s->mixingFrom, "idle");
    EXPECT_DOUBLE_EQ(s->mixDuration, 0.2);
    steps(6);
    EXPECT_NEAR(n->getTrackState(0)->getMixAlpha(), 0.5, 1e-6);
    steps(6);
    EXPECT_DOUBLE_EQ(n->getTrackState(0)->getMixAlpha(), 1.0);

    // A set passes between names too; a pair without a mix fades nothing.
    n->setAnimation(0, "idle", true);
    steps(1);
    EXPECT_EQ(n->getTrackState(0)->mixingFrom, "attack");
    EXPECT_DOUBLE_EQ(n->getTrackState(0)->mixDuration, 0.5);
    n->setAnimation(0, "win", false);
    steps(1);
    EXPECT_EQ(n->getTrackState(0)->mixingFrom, "");
    EXPECT_DOUBLE_EQ(n->getTrackState(0)->mixDuration, 0);
}

TEST_F(SkeletonTest, APausedOrDetachedNodeHoldsAndGoesOnWhereItStood) {
    SkeletonNode* n = hero();
    record(n);
    n->setAnimation(0, "attack", false);
    steps(20);
    n->pause();
    const double held = n->getTrackState(0)->time;
    const Vec2 root = n->getRootPosition();
    steps(100);
    EXPECT_EQ(n->getTrackState(0)->time, held);
    EXPECT_EQ(n->getRootPosition(), root);
    EXPECT_EQ(takeEvents(), (Events{"1:START:attack"}));
    n->resume();
    steps(40);  // 20 frames left of 60
    EXPECT_EQ(takeEvents(), (Events{"132:EVENT:attack:hit", "160:COMPLETE:attack"}));

    // Out of the running scene it holds the same way.
    n->setAnimation(0, "attack", false);
    steps(10);
    std::unique_ptr<Node> owned = scene_->detachChild(n);
    steps(50);
    scene_->addChild(std::move(owned));
    steps(50);
    EXPECT_EQ(takeEvents(),
              (Events{"161:END:attack", "161:START:attack", "242:EVENT:attack:hit", "270:COMPLETE:attack"}));
}

TEST_F(SkeletonTest, AnUnknownAnimationLogsAndCompletesAtOnce) {
    LogCapture log;
    SkeletonNode* n = hero();
    record(n);
    steps(10);
    EXPECT_FALSE(n->setAnimation(0, "dance", true));
    EXPECT_TRUE(log.contains("\"dance\""));
    n->addAnimation(0, "win", false);
    steps(40);
    EXPECT_EQ(takeEvents(), (Events{"11:START:dance", "11:COMPLETE:dance", "11:END:dance", "11:START:win",
                                    "40:COMPLETE:win"}));

    // A node whose file is missing: everything completes, nobody waits.
    SkeletonNode* ghost = scene_->addChild(SkeletonNode::create("ghost.json", "ghost.atlas"));
    EXPECT_FALSE(ghost->hasData());
    record(ghost);
    ghost->setAnimation(0, "idle", true);
    steps(3);
    EXPECT_EQ(takeEvents(), (Events{"51:START:idle", "51:COMPLETE:idle"}));
    EXPECT_EQ(ghost->getRootPosition(), Vec2());
}

TEST_F(SkeletonTest, ListenersAreOnePerTypeAndGuarded) {
    SkeletonNode* n = hero();
    std::vector<std::string> seen;
    n->setListener(SkeletonEventType::Complete, [&](const SkeletonEvent&) { seen.push_back("first"); });
    n->setListener(SkeletonEventType::Complete, [&](const SkeletonEvent& e) {
        seen.push_back("second:" + e.animation + ":" + std::to_string(e.loopCount));
    });
    n->setListener(SkeletonEventType::Start,
                   [](const SkeletonEvent&) { throw std::runtime_error("bad start"); });
    n->setAnimation(0, "win", false);
    steps(30);
    EXPECT_EQ(seen, (std::vector<std::string>{"second:win:1"}));
    ASSERT_EQ(errors_.size(), 1u);  // the throwing START went to the error handler; COMPLETE still came
    EXPECT_EQ(errors_[0], "bad start");

    // A listener that takes its node out of the scene stops the rest of that frame's delivery.
    n->removeListener(SkeletonEventType::Start);
    n->setListener(SkeletonEventType::Complete, [&](const SkeletonEvent&) {
        seen.push_back("remove");
        n->removeFromParent();
    });
    n->setListener(SkeletonEventType::End, [&](const SkeletonEvent&) { seen.push_back("end"); });
    n->setAnimation(0, "tick", false);
    n->addAnimation(0, "win", false);
    seen.clear();
    steps(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"end", "remove"}));
}
