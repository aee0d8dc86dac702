#pragma once
// ChestLayer: the speed-up chest that shows over whatever screen is open for
// 14 s. The main scene adds one (z 9999) each time its chest timer fires. A
// tap puts a one-minute speed-up token (GlobalFightSpeedup) on the battle
// stage; untapped, the chest goes by itself.
//
// The chest is the armature "ChestAni" of StageRes/ChestAni/ChestAni.UiJson,
// looping its animation; the invisible tap target follows its bone "Layer6"
// every frame.

#include <memory>

#include "engine/armature/ArmatureNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NodeRef.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {
class Button;
class Random;
}

class ChestLayer final : public engine::Layer {
public:
    static constexpr const char* kChestName = "chest";  // the tap target
    static constexpr const char* kAnimationName = "ChestAni";
    static constexpr const char* kAnimationFile = "StageRes/ChestAni/ChestAni.UiJson";
    static constexpr const char* kAnimationPlayed = "Animation1";
    static constexpr const char* kBone = "Layer6";
    static constexpr const char* kTargetFrame = "public/hunyin_role.png";
    static constexpr float kTargetSize = 120;  // the tap target's size, whatever its picture
    static constexpr double kLifeSeconds = 14;
    static constexpr float kTokenX = 65, kTokenY = 100;
    static constexpr const char* kNotice = "战斗加速1分钟!!!";

    static std::unique_ptr<ChestLayer> create();
    // The Game's stream of the chest's intervals (the main scene's timer), apart from the fight's.
    static engine::Random& intervalRandom();

    engine::Button* chest() const { return chest_.get(); }
    engine::ArmatureNode* chestani() const { return chestani_.get(); }
    double timeCount() const { return timeCount_; }

private:
    void update(double dt);
    void placeTarget();
    void onTap();

    double timeCount_ = 0;
    engine::NodeRef<engine::Button> chest_;
    engine::NodeRef<engine::ArmatureNode> chestani_;
    engine::TimerHandle scheduleid_;
};
