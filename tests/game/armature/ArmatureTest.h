#pragma once
// Fixture for the skeleton wrapper: a clean director with a running scene, the
// test fixtures as the resource root, and a built wrapper of the fixture girl
// ("skeleton/girl.json": idle 30 frames, run 20, attack 30, hit 10, win 15).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Error.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "view/Armature/RkSkeleton.h"

class ArmatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        director()->reset();
        engine::FileUtils::getInstance()->reset();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(RK_FIXTURES_DIR);
        auto scene = engine::Scene::create("TestScene");
        scene_ = scene.get();
        director()->runWithScene(std::move(scene));
        engine::setErrorHandler([this](const std::string& text, const std::string&) {
            errors_.push_back(text);
            return text;
        });
    }
    void TearDown() override {
        EXPECT_TRUE(errors_.empty()) << errors_.front();
        engine::setErrorHandler(nullptr);
        director()->reset();
        engine::FileUtils::getInstance()->reset();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void steps(int n) { director()->stepFrames(n); }

    // A girl wrapper in the scene, built (refreshSkeleton) unless asked not to.
    RkSkeleton* girl(bool build = true) {
        RkSkeleton* s = scene_->addChild(RkSkeleton::create("skeleton/girl.json", "skeleton/girl.atlas"));
        if (build) s->refreshSkeleton();
        return s;
    }
    static float bodyX(RkSkeleton* s) { return s->skeletonAnimation()->getBonePosition("body")->x; }
    static float bodyY(RkSkeleton* s) { return s->skeletonAnimation()->getBonePosition("body")->y; }

    engine::Scene* scene_ = nullptr;
    std::vector<std::string> errors_;
};
