// One timing rule for everything that waits (engine/base/Time.h): actions,
// timers and transitions started between frames end on the same frame for
// the same duration, including durations that are not whole frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/action/Actions.h"
#include "engine/director/TransitionFade.h"
#include "engine/director/TransitionFadeTR.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

struct Row {
    double seconds;
    int frame;      // the frame on which it ends
    int halfFrame;  // the frame on which half of it has passed
};

// 0.11 s is 6.6 frames and 2.999 s is 179.94: both end on the next whole frame.
const Row kRows[] = {{0.1, 6, 3},      {0.11, 7, 4},   {0.25, 15, 8},    {0.35, 21, 11},
                     {0.5, 30, 15},    {1.0, 60, 30},  {1.3, 78, 39},    {2.5, 150, 75},
                     {2.999, 180, 90}, {3.0, 180, 90}, {7.25, 435, 218}, {10.0, 600, 300}};

class TimingRule : public EngineTest {
protected:
    int frame() const { return static_cast<int>(director()->getTotalFrames()) - start_; }
    void SetUp() override {
        EngineTest::SetUp();
        steps(1);  // the test scene is installed
        start_ = static_cast<int>(director()->getTotalFrames());
    }
    int start_ = 0;
};

}  // namespace

TEST_F(TimingRule, ActionsAndTimersEndOnTheFrameTheirDurationIsReached) {
    const size_t n = std::size(kRows);
    std::vector<int> delayEnded(n), moveEnded(n), sequenceEnded(n), onceFired(n), intervalFired(n);
    for (size_t i = 0; i < n; ++i) {
        const double d = kRows[i].seconds;
        Node* node = scene_->addChild(Node::create());
        node->runAction(
            Sequence::create(DelayTime::create(d), CallFunc::create([&, i] { delayEnded[i] = frame(); })));
        node->runAction(MoveTo::create(d, {100, 0}));
        node->runAction(Sequence::create(DelayTime::create(d / 2), DelayTime::create(d / 2),
                                         CallFunc::create([&, i] { sequenceEnded[i] = frame(); })));
        node->scheduleOnce([&, i](double) { onceFired[i] = frame(); }, d);
        node->schedule(
            [&, i](double) {
                if (!intervalFired[i]) intervalFired[i] = frame();
            },
            d);
        node->schedule(
            [&, i, node](double) {
                if (!moveEnded[i] && node->getNumberOfRunningActions() < 3) moveEnded[i] = frame();
            },
            0);
    }
    steps(601);
    for (size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(testing::Message() << kRows[i].seconds << " s");
        const int f = kRows[i].frame;
        EXPECT_EQ(delayEnded[i], f) << "delay";
        EXPECT_EQ(sequenceEnded[i], f) << "two halves in a sequence";
        EXPECT_EQ(moveEnded[i], f) << "move (seen by a timer of the same frame)";
        EXPECT_EQ(onceFired[i], f) << "one-shot timer";
        EXPECT_EQ(intervalFired[i], f) << "first call of an interval timer";
    }
}

TEST_F(TimingRule, TransitionsShowTheNewSceneAtHalfTimeAndHandOverAtTheEnd) {
    for (const Row& r : kRows) {
        for (bool tiles : {false, true}) {
            SCOPED_TRACE(testing::Message() << r.seconds << (tiles ? " s tiles" : " s fade"));
            auto next = Scene::create("next");
            Scene* nextRaw = next.get();
            TransitionFade* fade = nullptr;
            TransitionFadeTR* tr = nullptr;
            if (tiles) {
                auto t = TransitionFadeTR::create(r.seconds, std::move(next));
                tr = t.get();
                director()->replaceScene(std::move(t));
            } else {
                auto t = TransitionFade::create(r.seconds, std::move(next));
                fade = t.get();
                director()->replaceScene(std::move(t));
            }
            int half = 0, handedOver = 0;
            for (int f = 1; f <= r.frame + 1 && !handedOver; ++f) {
                steps(1);
                if (director()->getRunningScene() == nextRaw) {
                    handedOver = f;
                    break;
                }
                // The first diagonal of tiles (c + r = 0 of 32) is gone once 1/32 of the time passed.
                const bool shown = fade ? fade->isShowingInScene() : tr->getTileOpacity(0, 0) == 0;
                if (!half && shown) half = f;
            }
            EXPECT_EQ(handedOver, r.frame);
            if (fade) {
                EXPECT_EQ(half, r.halfFrame) << "the new scene shows at half time";
            }
        }
    }
}

TEST_F(TimingRule, AnimationFramesAndTilesChangeOnTheirExactFrames) {
    // 4 sprite frames of 0.35 s (21 frames) each; 8 tiles over 0.5 s, one every 3.75 frames.
    std::vector<SpriteFrame> frames(4);
    for (int i = 0; i < 4; ++i) frames[i].name = "f" + std::to_string(i);
    auto* sprite = scene_->addChild(Sprite::create());
    sprite->runAction(Animate::create(Animation::create(frames, 0.35)));
    auto tiles = TurnOffTiles::create(0.5, {4, 2}, 7);
    TurnOffTiles* t = tiles.get();
    // Held by a longer sequence, so it outlives its own end and can still be read.
    scene_->addChild(Node::create())->runAction(Sequence::create(std::move(tiles), DelayTime::create(1.0)));
    std::vector<int> frameChanges, tileCounts;
    std::string last = sprite->getSpriteFrameName();
    int off = 0;
    for (int f = 1; f <= 84; ++f) {
        steps(1);
        if (sprite->getSpriteFrameName() != last) {
            last = sprite->getSpriteFrameName();
            frameChanges.push_back(f);
        }
        if (f <= 30 && t->getTilesOff() != off) {
            off = t->getTilesOff();
            tileCounts.push_back(f);
        }
    }
    EXPECT_EQ(frameChanges, (std::vector<int>{1, 21, 42, 63}));
    // Tile k goes off at k * 3.75 frames: 3.75, 7.5, 11.25, 15, ... 30.
    EXPECT_EQ(tileCounts, (std::vector<int>{4, 8, 12, 15, 19, 23, 27, 30}));
}
