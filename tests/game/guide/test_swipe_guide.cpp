// The first-run swipe tutorial: the talks it waits for, the swipes that count (200 sideways,
// 100 upwards, ending in their areas), the hand-over to the tap layer, the tap and its report,
// and the spotlight mask's rectangle.
#include <gtest/gtest.h>

#include <filesystem>

#include "../model/PlayerTest.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "view/Layer/ModelTalkLayer.h"
#include "view/Layer/guide/SwipeGuide.h"

namespace {

// The tests drive the guide layers by touch on a running client: openFirst() brings the first
// layer up and past its talk, swipe() sends one gesture, and first() then tells which layer stands
// on the scene.
class SwipeGuide : public playertest::PlayerTest {
protected:
    // The areas are measured on the drawn pictures.
    void SetUp() override {
        // Both steps come before PlayerTest::SetUp(): the skip returns from here so the base
        // set-up never starts, and artRoot has to be in place by the time the base set-up runs.
        const std::string art = std::string(RK_BINARY_DIR) + "/art";
        if (!std::filesystem::exists(art + "/res/guide/guide1/guide1.png"))
            GTEST_SKIP() << "no drawn pictures";
        game_.options().artRoot = art;
        PlayerTest::SetUp();
    }
    // Looks at the scene's direct children only and returns the first match in child order. Null
    // means that no such layer stands there, which the tests use as proof that a layer has gone.
    template <class T>
    T* first() {
        for (engine::Node* n : game_.scene()->getChildren())
            if (auto* t = dynamic_cast<T*>(n)) return t;
        return nullptr;
    }
    // Says the lines of the model talk that `layer` holds until it ends.
    void endTalk(engine::Node* layer) {
        // Plays only the first talk found. Returning straight after it also ends the walk over the
        // children, a list that the end of the talk may have changed.
        for (engine::Node* n : layer->getChildren()) {
            auto* talk = dynamic_cast<ModelTalkLayer*>(n);
            if (!talk) continue;
            // The talk counts as over once its callback is cleared or it has left its parent. The
            // limit of 50 rounds keeps a talk that never ends from hanging the test.
            for (int i = 0; i < 50 && talk->finishCallBack && talk->getParent(); ++i) {
                game_.advance(1.1);
                talk->Say();
            }
            game_.stepFrames(1);
            return;
        }
        ADD_FAILURE() << "no model talk";
    }
    // The move goes to the end point in one step, so the distance is simply `to` minus `from`. The
    // two frames afterwards let the layers take each other's place before the test looks.
    void swipe(engine::Vec2 from, engine::Vec2 to) {
        game_.touchDown(from);
        game_.touchMove(to);
        game_.touchUp(to);
        game_.stepFrames(2);
    }
    // Waits just past the talk's delay, since the layer has no talk to play before that. Returns
    // null if no layer came up, so callers assert on it.
    GuideLayer* openFirst() {
        GuideLayer::open();
        game_.advance(GuideLayer::kTalkDelay + 0.05);
        GuideLayer* layer = first<GuideLayer>();
        if (layer) endTalk(layer);
        return layer;
    }
};

TEST_F(SwipeGuide, TouchesBeforeTheFirstTalkEndsReachNothingBelow) {
    int clicks = 0;
    auto button = engine::Button::create();
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize({100, 100});
    button->setPosition({320, 568});
    button->addTouchEventListener([&clicks](engine::Widget*, engine::TouchEventType t) {
        if (t == engine::TouchEventType::Ended) ++clicks;
    });
    // At z order -1 the button lies under the guide, and both touches fall on its position. No
    // time passes after open(), so the talk's delay is still running when they arrive.
    game_.scene()->addChild(std::move(button), -1);
    GuideLayer::open();
    game_.touchDown({320, 568});
    game_.touchUp({320, 568});
    game_.stepFrames(1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(SwipeGuide, ASidewaysSwipeCountsFrom200PointsEndingInItsArea) {
    struct Case {
        const char* what;
        float dx;
        bool inside;
        bool counts;
    };
    // dx is the end minus the start, so -200 travels left. The last case is longer than needed and
    // fails only by where it ends.
    const Case cases[] = {{"199 to the right", 199, true, false},
                          {"200 to the right", 200, true, true},
                          {"200 to the left", -200, true, true},
                          {"long, ending outside", 300, false, false}};
    for (const Case& c : cases) {
        GuideLayer* layer = openFirst();
        ASSERT_NE(layer, nullptr) << c.what;
        const engine::Rect area = layer->swipeArea();
        ASSERT_GT(area.size.width, 0);
        // The end is chosen first and the start is worked back from it: an end at x 300 with dx
        // 200 starts at 100. The outside end is 20 points above the area but keeps its middle x,
        // so only the height is wrong.
        const engine::Vec2 end = c.inside ? engine::Vec2{area.getMidX(), area.getMidY()}
                                          : engine::Vec2{area.getMidX(), area.getMaxY() + 20};
        swipe({end.x - c.dx, end.y}, end);
        EXPECT_EQ(first<Guide3Layer>() != nullptr, c.counts) << c.what;
        EXPECT_EQ(first<GuideLayer>() == nullptr, c.counts) << c.what << ": the first layer goes";
        // A case that doesn't count leaves the first layer standing, and one that counts leaves
        // the tap layer. Either would be found by first() in the next case.
        for (engine::Node* n : game_.scene()->getChildren())
            if (dynamic_cast<GuideLayer*>(n) || dynamic_cast<Guide3Layer*>(n)) n->removeFromParent();
        game_.stepFrames(1);
    }
}

TEST_F(SwipeGuide, TheTapLayerWaitsForItsTalkThenTakesOneTapInItsAreaAndEnds) {
    GuideLayer* layer = openFirst();
    ASSERT_NE(layer, nullptr);
    const engine::Rect area = layer->swipeArea();
    swipe({area.getMidX() - 250, area.getMidY()}, {area.getMidX(), area.getMidY()});
    // The same swipe again, after the hand-over. The tap layer must still be waiting for its talk
    // afterwards, as the null clip below shows.
    swipe({area.getMidX() - 250, area.getMidY()}, {area.getMidX(), area.getMidY()});
    Guide3Layer* tapLayer = first<Guide3Layer>();
    ASSERT_NE(tapLayer, nullptr);
    EXPECT_EQ(tapLayer->getTag(), GuideLayer::kGuide3Tag);
    EXPECT_EQ(tapLayer->getLocalZOrder(), GuideLayer::kGuide3Z);
    EXPECT_EQ(tapLayer->clip(), nullptr) << "the mask waits for talk 2";

    endTalk(tapLayer);
    ASSERT_NE(tapLayer->clip(), nullptr);
    const engine::Rect tap = tapLayer->tapArea();
    ASSERT_GT(tap.size.width, 0);
    game_.touchDown({tap.getMaxX() + 30, tap.getMaxY() + 30});
    game_.touchUp({tap.getMaxX() + 30, tap.getMaxY() + 30});
    game_.stepFrames(2);
    EXPECT_FALSE(tapLayer->tapped()) << "a tap outside its area does nothing";

    game_.touchDown(tap.center());
    game_.touchUp(tap.center());
    // Both are read before a frame runs, while the layer is still held by the scene. After the
    // frames only first() is asked, because tapLayer may no longer point to a living node.
    EXPECT_TRUE(tapLayer->tapped());
    EXPECT_FALSE(tapLayer->isVisible());
    game_.stepFrames(3);
    EXPECT_EQ(first<Guide3Layer>(), nullptr) << "the layer goes on the next frame";
}

TEST_F(SwipeGuide, TheUpwardSwipesPicturesLieInsideTheScreen) {
    Guide2Layer::open();
    Guide2Layer* layer = first<Guide2Layer>();
    ASSERT_NE(layer, nullptr) << "opened on the running scene";
    const float width = engine::Director::getInstance()->getWinSize().width;
    int pictures = 0;
    for (engine::Node* n : layer->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(n);
        if (!sprite) continue;
        ++pictures;
        const engine::Rect box = sprite->getBoundingBox();
        EXPECT_GE(box.getMinX(), 0) << sprite->getTag();
        EXPECT_LE(box.getMaxX(), width) << sprite->getTag();
    }
    EXPECT_EQ(pictures, 3) << "the picture, the finger and the title";
}

TEST_F(SwipeGuide, AnUpwardSwipeOf100EndingOnTheShadeHandsOverBesideTheLayer) {
    Guide2Layer* layer = game_.scene()->addChild(Guide2Layer::create());
    game_.stepFrames(1);
    const engine::Rect shade = layer->shadeRect();
    ASSERT_GT(shade.size.height, 0);
    const engine::Vec2 end = shade.center();
    // Both swipes end at the centre of the shade, so the one point of length is all that separates
    // them.
    swipe({end.x, end.y - 99}, end);
    EXPECT_EQ(first<Guide3Layer>(), nullptr) << "99 points do nothing";
    swipe({end.x, end.y - 100}, end);
    Guide3Layer* next = first<Guide3Layer>();
    ASSERT_NE(next, nullptr) << "the next layer stands on the node that holds this one";
    EXPECT_EQ(next->getTag(), Guide2Layer::kGuide3Tag);
    swipe({end.x, end.y - 100}, end);
    int tapLayers = 0;
    for (engine::Node* n : game_.scene()->getChildren())
        tapLayers += dynamic_cast<Guide3Layer*>(n) != nullptr;
    EXPECT_EQ(tapLayers, 1) << "the emptied layer hands over once";
}

TEST_F(SwipeGuide, TheMasksHoleIsItsStretchedPictureAroundItsPlace) {
    auto clip = ClipSprite::create();
    auto plain = engine::Sprite::create(ClipSprite::kStencilPicture);
    const engine::Rect hole = clip->getStencilRect();
    EXPECT_NEAR(hole.getMidX(), ClipSprite::kStencilAt.x, 0.01);
    EXPECT_NEAR(hole.getMidY(), ClipSprite::kStencilAt.y, 0.01);
    // Only the width is stretched, by 1 / 0.63: a picture 63 points wide would give a hole 100
    // wide at its own height.
    EXPECT_NEAR(hole.size.width, plain->getContentSize().width / 0.63f, 0.05);
    EXPECT_NEAR(hole.size.height, plain->getContentSize().height, 0.01);
    EXPECT_TRUE(clip->isInverted());
}

}  // namespace
