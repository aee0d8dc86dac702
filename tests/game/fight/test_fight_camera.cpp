// The fight camera: following speeds, focus glides and zoom, stopping, the
// background's parallax and wrap, and the world moving back by the shift.
#include "game/fight/FightTest.h"

namespace {

using fighttest::EnemySpec;
using fighttest::unit;

class FightCameraTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        map_ = scene_->addChild(engine::Node::create());
        for (int k = 0; k < 2; ++k)
            for (int i = 0; i < 3; ++i) {
                engine::Node* tile = map_->addChild(engine::Node::create(), -(i + 1));
                tile->setContentSize(engine::Size(100, 50));
                tile->setPosition(-100 + k * 100.0f, 0);
                tiles_[k][i] = tile;
            }
        fight().camera().init(map_, tiles_);
        const FighterId id = stage().addPlayer(unit(1000, 10), 1);  // range 100, 35 px wide
        girl_ = fight().find(id);
        girl_->setStatus(data::STATUS_WAITING);
        girl_->setSpeed(120);  // 2 px a frame
    }
    // Puts the girl's forward bound at fb (facing right: x + (35 + 100) / 2).
    void forwardBoundAt(double fb) { girl_->setPosition(fb - 67.5, 130); }

    engine::Node* map_ = nullptr;
    fight_camera::Tiles tiles_{};
    FightCharacter* girl_ = nullptr;
};

// From a shift of 1 px a frame, with her walking 2 px a frame:
TEST_F(FightCameraTest, ItMatchesTheWalkPullsTowardTheCentreOrStandsStill) {
    fight_camera& camera = fight().camera();
    const double dt = kFightStep;
    for (auto [fb, expected] : std::vector<std::pair<double, double>>{
             {400, 1 + (2 - 1) * 0.2},
             {350, 0},
             {460, 1 + (2 - 1) * 0.2 + (460 - 320) * dt * 0.2},
             {300, 1 + (2 - 1) * 0.2 + (300 - 320) * dt * 0.2},
         }) {
        SCOPED_TRACE(fb);
        forwardBoundAt(fb);
        camera.reset();
        // Bring the shift to 1 px: glide of one step then the following frame.
        forwardBoundAt(320 + 12);
        camera.focus(girl_->getId());
        camera.unfocus(girl_->getId());
        camera.update(dt);  // the glide's shift of 1
        ASSERT_DOUBLE_EQ(camera.speedX(), 1);
        for (int i = 0; i < 11; ++i) camera.update(dt);
        forwardBoundAt(fb);
        camera.update(dt);  // the glide's end marker: following starts in this frame
        EXPECT_NEAR(camera.speedX(), expected, 1e-12);
    }
}

TEST_F(FightCameraTest, AFocusGlidesTwelveFramesAndZooms) {
    fight_camera& camera = fight().camera();
    forwardBoundAt(500);
    camera.focus(girl_->getId());
    ASSERT_TRUE(camera.focusQueue());
    EXPECT_EQ(*camera.focusQueue(), std::deque<double>(12, 15));
    EXPECT_DOUBLE_EQ(camera.zoom(), 1.2);
    camera.unfocus(girl_->getId());
    forwardBoundAt(320);
    camera.focus(girl_->getId());
    EXPECT_EQ(*camera.focusQueue(), std::deque<double>(12, 0));
    EXPECT_DOUBLE_EQ(camera.zoom(), 1.2);
    EXPECT_EQ(camera.focused(), girl_->getId());
    frames(12);  // the map eases to the zoom in 0.2 s
    EXPECT_FLOAT_EQ(map_->getScale(), 1.2f);
}

TEST_F(FightCameraTest, AStoppedCameraStaysStoppedUntilReset) {
    fight().mainloop();
    fight_camera& camera = fight().camera();
    forwardBoundAt(200);
    frames(1);
    EXPECT_FALSE(camera.isRunning());  // nothing scrolls while the squad walks in
    forwardBoundAt(330);
    frames(1);
    EXPECT_TRUE(camera.isRunning());
    camera.stop();
    forwardBoundAt(1000);
    frames(5);
    EXPECT_FALSE(camera.isRunning());
    EXPECT_EQ(camera.speedX(), 0);
    camera.reset();
    frames(1);
    EXPECT_TRUE(camera.isRunning());
}

TEST_F(FightCameraTest, WithNobodyToFollowTheCameraStandsStill) {
    fight_camera& camera = fight().camera();
    forwardBoundAt(600);
    camera.work();
    camera.update(kFightStep);
    ASSERT_GT(camera.speedX(), 0);
    DamageOrder order;
    order.damage = 1e9;
    girl_->beHitted(order);
    const float x = tiles_[0][0]->getPositionX();
    camera.update(kFightStep);
    EXPECT_EQ(camera.speedX(), 0);
    EXPECT_EQ(tiles_[0][0]->getPositionX(), x);
}

TEST_F(FightCameraTest, TilesScrollWithParallaxAndWrapAround) {
    fight_camera& camera = fight().camera();
    forwardBoundAt(600);
    camera.focus(girl_->getId());  // shifts of floor(280 / 12) = 23
    camera.update(kFightStep);
    EXPECT_FLOAT_EQ(tiles_[0][0]->getPositionX(), 100 - 23);  // was fully off the left: jumped on
    EXPECT_FLOAT_EQ(tiles_[1][0]->getPositionX(), 0 - 23);
    EXPECT_FLOAT_EQ(tiles_[1][1]->getPositionX(), 0 - 23 * 0.75f);
    EXPECT_FLOAT_EQ(tiles_[1][2]->getPositionX(), 0 - 23 * 0.5f);
}

TEST_F(FightCameraTest, TheWorldMovesBackByTheShiftOfTheFrameBefore) {
    fight().mainloop();
    const FighterId foe = stage().addEnemy(EnemySpec{unit(1000, 10), 900});
    fight().find(foe)->setStatus(data::STATUS_WAITING);
    forwardBoundAt(800);
    fight().camera().focus(girl_->getId());  // 12 shifts of 40
    fight().camera().work();
    frames(1);
    const double before = fight().find(foe)->positionX();
    frames(1);
    EXPECT_NEAR(fight().find(foe)->positionX(), before - 40, 1e-9);
    EXPECT_EQ(stage().getCameraspeed(), 40);  // the stage forwards the camera
}

}  // namespace
