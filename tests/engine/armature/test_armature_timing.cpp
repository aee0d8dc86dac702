// The armature runtime at pinned frames: the pose under the timing rule and
// the time scale, loops, completion, where a play starts, unknown animations,
// stopping and pausing.

#include <gtest/gtest.h>

#include "ArmatureTest.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using Completions = std::vector<std::string>;

namespace {

float bodyY(const ArmatureNode* n) {
    return n->getBone("body")->getPositionY();
}
int glow(const ArmatureNode* n) {
    return n->getBone("glow")->getOpacity();
}

}  // namespace

TEST_F(ArmatureTest, ThePoseFollowsTheKeysAtPinnedFrames) {
    // "hop" played between frames 10 and 11: k frames later its time is k / 60 s x the time scale.
    // The body rises 20 -> 50 over its first 0.5 s and falls back by 1 s; the glow is stepped at 0
    // until its key at 1/3 s (frame 20 at time scale 1) and then shows at 255.
    struct Row {
        const char* what;
        double timeScale;
        int frames;
        float y;
        int glow;
        int loops;
    };
    const Row rows[] = {
        {"as played: the first frame at once", 1, 0, 20, 0, 0},
        {"a quarter second: half way up", 1, 15, 35, 0, 0},
        {"the frame before the glow's key", 1, 19, 39, 0, 0},
        {"the glow's key", 1, 20, 40, 255, 0},
        {"the top", 1, 30, 50, 255, 0},
        {"the frame before the loop ends", 1, 59, 21, 255, 0},
        {"the loop's end: the first frame again", 1, 60, 20, 0, 1},
        {"the glow's key in the second loop", 1, 80, 40, 255, 1},
        {"twice as fast", 2, 15, 50, 255, 0},
        {"twice as fast, a loop", 2, 30, 20, 0, 1},
        {"half as fast", 0.5, 30, 35, 0, 0},
        {"held by time scale 0", 0, 30, 20, 0, 0},
        {"held by a negative time scale", -1, 30, 20, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        director()->reset();
        SetUp();
        ArmatureNode* n = armature();
        n->setTimeScale(row.timeScale);
        steps(10);
        ASSERT_TRUE(n->play("hop"));
        steps(row.frames);
        EXPECT_NEAR(bodyY(n), row.y, 1e-3);
        EXPECT_EQ(glow(n), row.glow);
        EXPECT_EQ(n->getCompletedLoops(), row.loops);
        EXPECT_TRUE(n->isPlaying());
    }
}

TEST_F(ArmatureTest, PlayedAnywhereInFrameNItAdvancesFromFrameNPlusOne) {
    ArmatureNode* early = armature();
    ArmatureNode* late = armature();
    steps(10);
    // Frame 11: one from a timed action (before the animation phase), one from a timer (after it).
    early->runAction(CallFunc::create([early] { early->play("hop"); }));
    late->scheduleOnce([late](double) { late->play("hop"); }, 0);
    steps(1);
    EXPECT_EQ(early->getAnimationTime(), 0);
    EXPECT_EQ(late->getAnimationTime(), 0);
    steps(1);
    EXPECT_NEAR(early->getAnimationTime(), 1.0 / 60, 1e-9);
    EXPECT_NEAR(late->getAnimationTime(), 1.0 / 60, 1e-9);
}

TEST_F(ArmatureTest, AnAnimationPlayedOnceCompletesOnItsLastFrameAndHoldsItsPose) {
    // "open": 5 frames at 10 fps, 0.5 s: played between frames 10 and 11 it completes on frame 40.
    ArmatureNode* n = armature();
    record(n);
    steps(10);
    n->play("open");
    steps(15);
    EXPECT_NEAR(n->getBone("lid")->getRotation(), -45, 1e-3);
    steps(2);  // frame 27: 0.283 s, before the display key at 0.3 s
    EXPECT_EQ(n->getBoneDisplayIndex("body"), 0);
    steps(1);
    EXPECT_EQ(n->getBoneDisplayIndex("body"), 1);
    EXPECT_EQ(n->getBoneDisplay("body")->getSpriteFrameName(), "chest_open.png");
    steps(11);  // frame 39
    EXPECT_TRUE(n->isPlaying());
    EXPECT_TRUE(takeCompletions().empty());
    steps(1);
    EXPECT_EQ(takeCompletions(), Completions{"40:open"});
    EXPECT_FALSE(n->isPlaying());
    steps(30);
    EXPECT_TRUE(takeCompletions().empty()) << "once";
    EXPECT_NEAR(n->getBone("lid")->getRotation(), -90, 1e-3) << "it holds its last pose";

    // What the callback plays first advances on the next frame; a play resets the transforms
    // to the setup (the lid), and leaves the shown display to the keys (hop keys none).
    n->setCompletionCallback([n](const std::string&) { n->play("hop"); });
    n->play("open");
    steps(30);  // completes on frame 100 and plays hop there
    EXPECT_EQ(n->getCurrentAnimation(), "hop");
    EXPECT_EQ(n->getAnimationTime(), 0);
    EXPECT_EQ(n->getBone("lid")->getRotation(), 0);
    EXPECT_EQ(n->getBoneDisplayIndex("body"), 1);
    steps(1);
    EXPECT_NEAR(n->getAnimationTime(), 1.0 / 60, 1e-9);

    // Told to loop, it never completes.
    record(n);
    n->play("open", true);
    steps(61);
    EXPECT_TRUE(takeCompletions().empty());
    EXPECT_EQ(n->getCompletedLoops(), 2);
    EXPECT_TRUE(n->isPlaying());
}

TEST_F(ArmatureTest, AnUnknownAnimationCompletesOnTheFrameItWouldStart) {
    ArmatureNode* n = armature();
    LogCapture log;
    ArmatureNode* none = scene_->addChild(ArmatureNode::create("absent.UiJson", "chest"));
    record(n);
    record(none);
    steps(10);
    n->play("hop");
    steps(5);
    const float y = bodyY(n);
    EXPECT_FALSE(n->play("fly"));
    EXPECT_FALSE(none->play("hop"));
    EXPECT_TRUE(log.contains("no animation \"fly\"")) << log.text();
    EXPECT_TRUE(n->isPlaying());
    steps(1);
    EXPECT_EQ(takeCompletions(), (Completions{"16:fly", "16:hop"}));
    EXPECT_FALSE(n->isPlaying());
    EXPECT_FALSE(none->isPlaying());
    EXPECT_EQ(bodyY(n), y) << "the pose stays";
}

TEST_F(ArmatureTest, StoppedPausedOrOutOfTheSceneItHolds) {
    ArmatureNode* stopped = armature();
    ArmatureNode* paused = armature();
    auto outside = ArmatureNode::create("fx.UiJson", "chest");
    record(stopped);
    for (ArmatureNode* n : {stopped, paused, outside.get()}) n->play("open");
    steps(15);
    stopped->stop();
    paused->pause();
    steps(30);
    EXPECT_FALSE(stopped->isPlaying());
    EXPECT_TRUE(takeCompletions().empty()) << "a stop completes nothing";
    EXPECT_NEAR(stopped->getBone("lid")->getRotation(), -45, 1e-3);
    EXPECT_NEAR(paused->getBone("lid")->getRotation(), -45, 1e-3);
    EXPECT_EQ(outside->getBone("lid")->getRotation(), 0);
    paused->resume();
    steps(15);
    EXPECT_NEAR(paused->getBone("lid")->getRotation(), -90, 1e-3);
    EXPECT_FALSE(paused->isPlaying());
}
