/*
 * Checks actions with visible or reported results beyond plain node movement: sprite animation,
 * value tweens, grid effects, and a custom action with its own `step`. As the loop runs 60 frames
 * per second, the tests stop on chosen frames and compare the shown frame name, the reported value
 * or the effect's progress with numbers worked out by hand. Some read the running action through a
 * raw pointer taken before ownership was handed over, which holds only until the action ends.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

namespace {

class MoreActions : public EngineTest {
protected:
    // The frames carry a name and a size but no texture, since the tests tell them apart by name
    // alone.
    std::vector<SpriteFrame> frames(int n) {
        std::vector<SpriteFrame> out;
        for (int i = 0; i < n; ++i) {
            SpriteFrame f;
            f.name = "f" + std::to_string(i);
            f.originalSize = {10, 10};
            out.push_back(f);
        }
        return out;
    }
};

}  // namespace

TEST_F(MoreActions, AnimateShowsEachFrameForItsDelay) {
    auto* s = scene_->addChild(Sprite::create());
    // Three frames of 0.1 s, played twice, last 0.6 s or 36 steps.
    auto anim = Animation::create(frames(3), 0.1, 2);
    EXPECT_DOUBLE_EQ(anim->getDuration(), 0.6);
    s->runAction(Animate::create(anim));
    std::vector<std::string> seen;
    for (int f = 1; f <= 36; ++f) {
        steps(1);
        // Samples fall on steps 5, 11, 17 and so on, one before each change, so rounding at the
        // boundary can't affect them.
        if (f % 6 == 5) seen.push_back(s->getSpriteFrameName());  // inside each 0.1 s unit
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"f0", "f1", "f2", "f0", "f1", "f2"}));
    EXPECT_EQ(s->getSpriteFrameName(), "f2");  // the last frame stays
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
}

TEST_F(MoreActions, AnimateCanRestoreTheOriginalFrame) {
    SpriteFrame idle;
    idle.name = "idle";
    SpriteFrameCache::getInstance()->addSpriteFrame(idle);
    auto* s = scene_->addChild(Sprite::createWithSpriteFrameName("idle"));
    auto anim = Animation::create(frames(2), 0.1);
    anim->setRestoreOriginalFrame(true);
    s->runAction(Animate::create(anim));
    // Step 7 lies in the second 0.1 s unit; step 12 ends the animation and brings the idle frame
    // back.
    steps(7);
    EXPECT_EQ(s->getSpriteFrameName(), "f1");
    steps(5);
    EXPECT_EQ(s->getSpriteFrameName(), "idle");
}

TEST_F(MoreActions, TweenReportsValuesWithItsKey) {
    Node* n = scene_->addChild(Node::create());
    std::vector<float> values;
    n->runAction(ActionTween::create(0.5, "x", 1, 0.5f, [&](float v, const std::string& key) {
        EXPECT_EQ(key, "x");
        values.push_back(v);
    }));
    steps(40);
    // One value arrives per frame for 30 frames, and none in the 10 after the end. Index 14 is
    // frame 15, halfway from 1 to 0.5, hence 0.75.
    ASSERT_EQ(values.size(), 30u);
    EXPECT_NEAR(values[14], 0.75f, 1e-6);
    EXPECT_EQ(values.back(), 0.5f);
}

TEST_F(MoreActions, GridEffectsForwardAndReversed) {
    Node* n = scene_->addChild(Node::create());
    auto tiles = TurnOffTiles::create(1.0, {4, 3}, 7);
    TurnOffTiles* t = tiles.get();
    n->runAction(std::move(tiles));
    steps(30);
    // Half the time turns off half of the 4 × 3 = 12 tiles.
    EXPECT_EQ(t->getTilesOff(), 6);
    int on = 0;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r) on += t->isTileOn(c, r);
    EXPECT_EQ(on, 6);
    steps(30);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);

    auto split = SplitRows::create(0.5, 6);
    auto back = split->reverse();
    auto* rev = static_cast<ReverseTime*>(back.get());
    n->runAction(std::move(back));
    steps(15);
    auto* inner = static_cast<SplitRows*>(rev->getInner());
    EXPECT_NEAR(inner->getProgress(), 0.5, 1e-9);
    // Neighbouring rows slide in opposite directions.
    EXPECT_NEAR(inner->getRowOffset(0), 320, 1e-3);
    EXPECT_NEAR(inner->getRowOffset(1), -320, 1e-3);
    // Step 29 is the last at which `inner` may be read; reversed progress there is 1 − 29/30 =
    // 1/30.
    steps(14);
    EXPECT_NEAR(inner->getProgress(), 1.0 / 30, 1e-9);  // reversed: the rows are joining again
    steps(1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);  // ended (and freed) on frame 30
}

namespace {

// A timed action with a step() of its own: it counts its steps, then steps as usual.
class CountedDelay : public ActionImpl<CountedDelay, ActionInterval> {
public:
    // The counter is held by reference, so the clones count into the same integer, which must
    // outlive them.
    CountedDelay(double seconds, int& steps) : steps_(steps) { setDuration(seconds); }
    void step(double dt) override {
        ++steps_;
        Action::step(dt);
    }

private:
    int& steps_;
};

}  // namespace

// Composites step plain leaves directly; one that overrides step() keeps it there, and in its clones.
TEST_F(MoreActions, AnOwnStepRunsInsideCompositesAndClones) {
    int counted = 0;
    CountedDelay model(0.1, counted);
    auto* n = scene_->addChild(Node::create());
    n->runAction(Sequence::create(model.clone(), MoveBy::create(0.1, {60, 0})));
    n->runAction(Repeat::create(EaseIn::create(model.clone(), 2), 2));
    steps(6);
    // The sequence's delay ends on frame 6, where the repeat's second pass also takes its first step.
    EXPECT_EQ(counted, 6 + 7);
    // The sequence is now in its move, so only the repeat's second pass adds steps: six more, from
    // 7 to 13.
    steps(6);
    EXPECT_EQ(counted, 6 + 13);
    EXPECT_EQ(n->getPosition(), Vec2(60, 0));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}
