// The touch feedback overlay: one followed touch, rings, streaks, the trail and
// the sound, while the screens below receive every touch as before.
#include <gtest/gtest.h>

#include <cmath>

#include "ShellTest.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "view/Layer/TouchEffectLayer.h"

namespace {

class TouchEffectLayerTest : public ShellTest {
protected:
    // The base set-up comes first because the scene and director used below come from it. The
    // screen's pointer is taken from `addChild`, since ownership has moved to the scene by the
    // time its listener is added.
    void SetUp() override {
        ShellTest::SetUp();
        audio_manager::getInstance().init();
        // A screen below that claims and swallows its touches, as a button would.
        auto screen = engine::Layer::create();
        engine::TouchListener l;
        l.swallowTouches = true;
        l.onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            screenBegan_.push_back(t->getId());
            return true;
        };
        l.onTouchMoved = [this](engine::Touch* t, engine::Event*) { screenMoved_.push_back(t->getId()); };
        l.onTouchEnded = [this](engine::Touch* t, engine::Event*) { screenEnded_.push_back(t->getId()); };
        engine::Layer* below = scene_->addChild(std::move(screen), 0);
        director()->getEventDispatcher()->addTouchListener(std::move(l), below);
        overlay_ = scene_->addChild(TouchEffectLayer::create(), 10);
        ASSERT_NE(overlay_, nullptr);
    }

    engine::EventDispatcher* events() { return director()->getEventDispatcher(); }
    // The three helpers take the same coordinates that the tests later compare with the overlay's
    // positions; `win` turns them into what the dispatcher expects.
    void down(int id, float x, float y) { events()->dispatchTouchBegan(id, win(x, y)); }
    void move(int id, float x, float y) { events()->dispatchTouchMoved(id, win(x, y)); }
    void up(int id, float x, float y) { events()->dispatchTouchEnded(id, win(x, y)); }

    // Looks at direct children only and keeps their order. The gap test relies on this: the streak
    // under the finger comes first, then the fills.
    std::vector<engine::Node*> named(const char* name) {
        std::vector<engine::Node*> out;
        for (engine::Node* n : overlay_->getChildren()) {
            if (n->getName() == name) out.push_back(n);
        }
        return out;
    }
    std::vector<engine::Node*> streaks() { return named(TouchEffectLayer::kStreakName); }
    std::vector<engine::Node*> rings() { return named(TouchEffectLayer::kRingName); }
    size_t sounds() { return headlessAudio().callsOf("playEffect").size(); }
    // The emission rate is the trail's switch: 0 while idle, the file's own rate while a followed
    // finger moves.
    float rate() { return overlay_->getTouchTail()->getEmissionRate(); }

    TouchEffectLayer* overlay_ = nullptr;
    std::vector<int> screenBegan_, screenMoved_, screenEnded_;
};

// The overlay keeps the rate read from the file, 120, apart from the live rate, which it holds at
// 0 until a move needs the stored value back.
TEST_F(TouchEffectLayerTest, TrailTakesItsRateFromTheFileAndStartsIdle) {
    engine::ParticleSystem* tail = overlay_->getTouchTail();
    EXPECT_EQ(tail->getFile(), "effect/particle/touch_tail.plist");
    EXPECT_EQ(tail->getLocalZOrder(), 1);
    EXPECT_FLOAT_EQ(overlay_->getTailEmissionRate(), 120);
    EXPECT_FLOAT_EQ(rate(), 0);
}

// A press draws a ring and a streak and plays the sound, but only a move starts the trail, so the
// rate stays 0 from press to release.
TEST_F(TouchEffectLayerTest, QuickTapGivesOneRingOneStreakOneSoundAndNoTrail) {
    down(1, 100, 200);
    EXPECT_FLOAT_EQ(rate(), 0);
    up(1, 100, 200);
    EXPECT_FLOAT_EQ(rate(), 0);
    EXPECT_FALSE(overlay_->isTouching());
    EXPECT_EQ(overlay_->getTouchTail()->getPosition(), engine::Vec2(100, 200));
    EXPECT_EQ(overlay_->getLastTouchPos(), engine::Vec2(100, 200));

    ASSERT_EQ(rings().size(), 1u);
    ASSERT_EQ(streaks().size(), 1u);
    auto played = headlessAudio().callsOf("playEffect");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].path, "sound/zhuangbei.wav");
    EXPECT_FLOAT_EQ(played[0].gain, 0.5f);
    EXPECT_EQ(screenBegan_, std::vector<int>{1});
    EXPECT_EQ(screenEnded_, std::vector<int>{1});

    // The streak lies along the line back to the previous touch's end, (0, 0) at first.
    auto* streak = dynamic_cast<engine::Sprite*>(streaks()[0]);
    ASSERT_NE(streak, nullptr);
    EXPECT_EQ(streak->getTexturePath(), "effect/particle/fire.png");
    EXPECT_EQ(streak->getPosition(), engine::Vec2(100, 200));
    EXPECT_FLOAT_EQ(streak->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(streak->getScaleY(), 0.75f);
    EXPECT_EQ(streak->getOpacity(), 200);
    // From (100, 200) back to (0, 0) is (-100, -200), an angle of about -116.6 degrees. The
    // sprite's rotation has the opposite sign, so about 116.6 is expected.
    const float back = static_cast<float>(std::atan2(-200.0, -100.0) * 180 / M_PI);
    EXPECT_NEAR(streak->getRotation(), -back, 1e-3);

    engine::Node* ring = rings()[0];
    auto circles = childrenOf<engine::Sprite>(ring);
    ASSERT_EQ(circles.size(), 3u);
    EXPECT_EQ(circles[0]->getTexturePath(), "effect/touchEffect/touchCircle3.png");
    EXPECT_EQ(circles[1]->getTexturePath(), "effect/touchEffect/touchCircle2.png");
    EXPECT_EQ(circles[2]->getTexturePath(), "effect/touchEffect/touchCircle1.png");

    // 15 frames are 0.25 s, half of the streak's 0.5 s fade, so its opacity falls from 200 to 100.
    steps(15);
    EXPECT_NEAR(streak->getOpacity(), 100, 1);
    steps(15);  // 0.5 s: the streak is gone
    EXPECT_TRUE(streaks().empty());
    // The ring lives 42 frames. After 30 of them the two outer pictures have grown to about 1.357,
    // while the third keeps its size and has faded to about 73.
    EXPECT_NEAR(circles[0]->getScale(), 1 + 0.5 * 30 / 42, 1e-3);
    EXPECT_NEAR(circles[1]->getScale(), 1 + 0.5 * 30 / 42, 1e-3);
    EXPECT_FLOAT_EQ(circles[2]->getScale(), 1);
    EXPECT_NEAR(circles[2]->getOpacity(), 255 * 12 / 42, 1);
    // This makes 41 frames, the last at which the ring must still exist.
    steps(11);
    EXPECT_EQ(rings().size(), 1u);
    steps(1);  // 0.7 s: the ring is gone
    EXPECT_TRUE(rings().empty());
}

// Fills are set every 16 points from the previous position towards the new one and stop short of
// it, because the finger's own streak lies there. A move of 32 points thus gets one fill, at 16,
// and a move of 50 gets three, at 16, 32 and 48.
TEST_F(TouchEffectLayerTest, MovesAddAStreakAndFillLongGaps) {
    struct Row {
        engine::Vec2 to;
        // Expected fill positions in the order they are added, starting nearest the previous
        // touch. For (130, 140) the direction is (0.6, 0.8), so the first is (100 + 9.6, 100 +
        // 12.8).
        std::vector<engine::Vec2> fills;
    };
    const Row rows[] = {
        {{110, 100}, {}},
        {{116, 100}, {}},  // exactly the spacing: no gap to fill
        {{132, 100}, {{116, 100}}},
        {{150, 100}, {{116, 100}, {132, 100}, {148, 100}}},
        {{130, 140}, {{109.6f, 112.8f}, {119.2f, 125.6f}, {128.8f, 138.4f}}},  // 50 points up and right
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.to.x << "," << row.to.y);
        down(1, 100, 100);
        // Half a second clears the streak of the press, yet stays below the one second after which
        // a still finger is let go.
        steps(30);  // earlier streaks have faded
        ASSERT_TRUE(streaks().empty());
        move(1, row.to.x, row.to.y);
        EXPECT_FLOAT_EQ(rate(), 120);
        EXPECT_EQ(overlay_->getTouchTail()->getPosition(), row.to);

        auto added = streaks();
        ASSERT_EQ(added.size(), 1 + row.fills.size());
        // All streaks of one move, fills included, share the angle of the whole step from the
        // press to the new position.
        const engine::Vec2 d = row.to - engine::Vec2(100, 100);
        const float along = -static_cast<float>(std::atan2(d.y, d.x) * 180 / M_PI);
        EXPECT_EQ(added[0]->getPosition(), row.to);
        for (size_t i = 0; i < added.size(); ++i) EXPECT_NEAR(added[i]->getRotation(), along, 1e-3) << i;
        for (size_t i = 0; i < row.fills.size(); ++i) {
            EXPECT_NEAR(added[i + 1]->getPositionX(), row.fills[i].x, 1e-3) << i;
            EXPECT_NEAR(added[i + 1]->getPositionY(), row.fills[i].y, 1e-3) << i;
        }
        EXPECT_EQ(overlay_->getLastTouchPos(), row.to);
        up(1, row.to.x, row.to.y);
        EXPECT_FLOAT_EQ(rate(), 0);
        steps(30);
    }
    EXPECT_EQ(screenMoved_.size(), std::size(rows));
}

// One finger is followed at a time, by its id. The second finger's press, move and release must
// leave the count, the sound and the last position as they were.
TEST_F(TouchEffectLayerTest, SecondFingerIsIgnoredButTheScreenStillGetsIt) {
    down(1, 100, 100);
    down(2, 300, 300);
    move(2, 400, 400);
    up(2, 400, 400);
    EXPECT_EQ(rings().size(), 1u);
    EXPECT_EQ(streaks().size(), 1u);
    EXPECT_EQ(sounds(), 1u);
    EXPECT_TRUE(overlay_->isTouching());  // the first finger is still followed
    EXPECT_EQ(overlay_->getLastTouchPos(), engine::Vec2(100, 100));
    EXPECT_EQ(screenBegan_, (std::vector<int>{1, 2}));
    EXPECT_EQ(screenMoved_, std::vector<int>{2});
    EXPECT_EQ(screenEnded_, std::vector<int>{2});

    // The release of finger 2 did not end the following of finger 1. The step is 10 points, under
    // the spacing, so it adds exactly one streak.
    move(1, 110, 100);
    EXPECT_EQ(streaks().size(), 2u);
}

TEST_F(TouchEffectLayerTest, FingerStillForOverASecondIsLetGo) {
    down(1, 100, 100);
    move(1, 105, 100);
    ASSERT_FLOAT_EQ(rate(), 120);
    steps(60);  // exactly 1 s without movement: still followed
    EXPECT_TRUE(overlay_->isTouching());
    EXPECT_FLOAT_EQ(rate(), 120);
    // The limit must be passed, not just reached: frame 60 is exactly one second and frame 61 lets
    // go.
    steps(1);
    EXPECT_FALSE(overlay_->isTouching());
    EXPECT_FLOAT_EQ(rate(), 0);

    // A new finger is followed although the first is still down; the first no longer draws.
    down(2, 300, 300);
    EXPECT_TRUE(overlay_->isTouching());
    EXPECT_EQ(rings().size(), 1u);  // the first ring has gone; this is the new one
    EXPECT_EQ(sounds(), 2u);
    const size_t before = streaks().size();
    // Finger 1 is still down but no longer the followed id, so its move draws nothing and does not
    // start the trail.
    move(1, 150, 100);
    EXPECT_EQ(streaks().size(), before);
    EXPECT_FLOAT_EQ(rate(), 0);
    // Lifting the finger that was let go must not end the following of finger 2.
    up(1, 150, 100);
    EXPECT_TRUE(overlay_->isTouching());
    move(2, 310, 300);
    EXPECT_EQ(streaks().size(), before + 1);
    EXPECT_EQ(screenMoved_, (std::vector<int>{1, 1, 2}));
}

// The move first raises the rate to 120, so the 0 afterwards shows that the cancel itself stopped
// the trail.
TEST_F(TouchEffectLayerTest, CancelledTouchIsLetGoLikeAnEnd) {
    down(1, 100, 100);
    move(1, 140, 100);
    events()->dispatchTouchCancelled(1, win(140, 100));
    EXPECT_FALSE(overlay_->isTouching());
    EXPECT_FLOAT_EQ(rate(), 0);
}

TEST_F(TouchEffectLayerTest, SilentWithEffectsOffAndBlindWhileInputIsOff) {
    // The setting silences the sound only; the ring and the streak are still drawn.
    audio_manager::getInstance().open_effect = false;
    down(1, 100, 100);
    up(1, 100, 100);
    EXPECT_EQ(rings().size(), 1u);
    EXPECT_EQ(streaks().size(), 1u);
    EXPECT_EQ(sounds(), 0u);

    // 42 frames are the ring's full 0.7 s, so whatever is found below could only come from the
    // touch made while input is off.
    steps(42);
    audio_manager::getInstance().open_effect = true;
    events()->setEnabled(false);  // the screen switcher during a switch
    down(2, 200, 200);
    up(2, 200, 200);
    EXPECT_TRUE(rings().empty());
    EXPECT_TRUE(streaks().empty());
    EXPECT_EQ(sounds(), 0u);
    EXPECT_FALSE(overlay_->isTouching());
}

TEST_F(TouchEffectLayerTest, IdleWatchStopsWhenTheOverlayLeaves) {
    down(1, 100, 100);
    move(1, 120, 100);
    // `kept` now owns the overlay, which keeps the raw pointer `overlay_` valid while it is
    // outside the scene.
    auto kept = scene_->detachChild(overlay_);
    steps(120);
    EXPECT_TRUE(overlay_->isTouching());  // no frames counted while out of the scene
    EXPECT_FLOAT_EQ(rate(), 120);
    scene_->addChild(std::move(kept), 10);
    // The watch resumes with the overlay's return. The 120 frames outside did not count, so it
    // takes another 61 to pass the one second limit.
    steps(61);
    EXPECT_FALSE(overlay_->isTouching());
}

}  // namespace
