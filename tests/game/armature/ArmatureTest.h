#pragma once
// Fixture for the skeleton wrapper: a clean director with a running scene (no view),
// the test fixtures as the resource root, and a built wrapper of the fixture girl
// ("skeleton/girl.json": idle 30 frames, run 20, attack 30, hit 10, win 15).

#include "support/HeadlessScene.h"
#include "view/Armature/RkSkeleton.h"

class ArmatureTest : public rktest::HeadlessScene {
protected:
    void SetUp() override {
        resetEngine();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(RK_FIXTURES_DIR);
        startScene("TestScene");
    }
    void TearDown() override {
        EXPECT_TRUE(errors_.empty()) << errors_.front();
        HeadlessScene::TearDown();
    }

    // A girl wrapper in the scene, built (refreshSkeleton) unless asked not to.
    RkSkeleton* girl(bool build = true) {
        RkSkeleton* s = scene_->addChild(RkSkeleton::create("skeleton/girl.json", "skeleton/girl.atlas"));
        if (build) s->refreshSkeleton();
        return s;
    }
    static float bodyX(RkSkeleton* s) { return s->skeletonAnimation()->getBonePosition("body")->x; }
    static float bodyY(RkSkeleton* s) { return s->skeletonAnimation()->getBonePosition("body")->y; }
};
