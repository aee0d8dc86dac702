// The packaged armature files: every one loads, every effect the screens play
// has its armature, animation and bones with the lengths its caller relies on,
// and the chest's tap target rides its bone frame by frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "PackagedResTest.h"
#include "controller/grade_manager.h"
#include "controller/recharge/recharge_manager.h"
#include "engine/armature/ArmatureCache.h"
#include "engine/armature/ArmatureNode.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "network/net_waitinglayer.h"
#include "view/Layer/ChestLayer.h"
#include "view/Layer/FightLayer.h"

namespace fs = std::filesystem;
using engine::ArmatureCache;
using engine::ArmatureData;

namespace {

using SampleArmatures = PackagedResTest;

TEST_F(SampleArmatures, EveryArmatureFileLoads) {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(RK_RES_DIR)) {
        if (entry.path().extension() != ".UiJson") continue;
        std::ifstream in(entry.path());
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (!doc.is_object() || !doc.contains("armatures")) continue;  // a layout
        const std::string rel = fs::relative(entry.path(), RK_RES_DIR).string();
        engine::LogCapture log;
        EXPECT_TRUE(ArmatureCache::getInstance()->getArmatureData(rel)) << rel << ": " << log.text();
        ++files;
    }
    EXPECT_GE(files, 7);
}

TEST_F(SampleArmatures, EveryEffectHasWhatItsCallerPlays) {
    struct Row {
        std::string file, armature, animation;
        bool loops;                        // played with the file's choice
        std::set<std::string> bones;       // that the caller looks up
        double atLeast = 0, atMost = 1e9;  // seconds of one pass
    };
    const Row rows[] = {
        {WAITING_SPINNER_FILE, WAITING_SPINNER_NAME, WAITING_SPINNER_ANIMATION, true, {}},
        {ChestLayer::kAnimationFile,
         ChestLayer::kAnimationName,
         ChestLayer::kAnimationPlayed,
         true,
         {ChestLayer::kBone}},
        // The effect's layer goes after 2.5 s: the effect is over by then.
        {LEVELUP_ARMATURE_FILE, LEVELUP_ARMATURE_NAME, LEVELUP_ARMATURE_ANIMATION, false, {}, 0, 2.5},
        {"effect/gain_awards/gain_awards_shine.UiJson", "gain_awards_shine", "Animation1", true, {"Layer4"}},
        {FightLayer::kClockFile, FightLayer::kClockName, FightLayer::kClockAnimation, true, {}},
        {RECHARGE_SPINNER_FILE, RECHARGE_SPINNER_NAME, RECHARGE_SPINNER_ANIMATION, true, {}},
        // The announcement lasts 2.875 s from the start of its animation.
        {"effect/unlocksystem/unlocksystem.UiJson",
         "unlocksystem",
         "Animation1",
         false,
         {"systemname"},
         2.875},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file + " " + row.armature);
        auto data = ArmatureCache::getInstance()->getArmatureData(row.file);
        ASSERT_TRUE(data);
        const ArmatureData::Armature* armature = data->findArmature(row.armature);
        ASSERT_TRUE(armature);
        const ArmatureData::Animation* animation = armature->findAnimation(row.animation);
        ASSERT_TRUE(animation);
        EXPECT_EQ(animation->loop, row.loops);
        EXPECT_GE(animation->duration + 1e-9, row.atLeast);
        EXPECT_LE(animation->duration, row.atMost + 1e-9);
        for (const std::string& bone : row.bones) EXPECT_GE(armature->findBone(bone), 0) << bone;
    }
}

TEST_F(SampleArmatures, TheChestsTapTargetRidesItsBoneEveryFrame) {
    auto scene = engine::Scene::create("TestScene");
    engine::Scene* running = scene.get();
    engine::Director::getInstance()->runWithScene(std::move(scene));
    ChestLayer* layer = running->addChild(ChestLayer::create());
    engine::ArmatureNode* chest = layer->chestani();
    ASSERT_TRUE(chest && chest->hasArmature());
    EXPECT_EQ(chest->getName(), ChestLayer::kAnimationName);
    EXPECT_EQ(chest->getCurrentAnimation(), ChestLayer::kAnimationPlayed);
    const engine::Vec2 at = chest->getPosition();
    EXPECT_EQ(chest->getPositionY(), 368);
    EXPECT_GE(at.x, 270);
    EXPECT_LT(at.x, 370);
    // The chest's bone hops from 0 to 24 over its first 14 frames at 30 a second (28 of ours).
    const struct {
        int frames;
        float y;
    } rows[] = {{0, 0}, {14, 12}, {28, 24}, {44, 0}};
    int stepped = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.frames);
        engine::Director::getInstance()->stepFrames(row.frames - stepped);
        stepped = row.frames;
        const engine::Vec2 bone = *chest->getBonePosition(ChestLayer::kBone);
        EXPECT_NEAR(bone.y, row.y, 1e-3);
        EXPECT_NEAR(layer->chest()->getPositionX(), at.x + bone.x, 1e-3);
        EXPECT_NEAR(layer->chest()->getPositionY(), at.y + bone.y, 1e-3);
    }
}

}  // namespace
