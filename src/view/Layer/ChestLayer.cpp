/*
 * Shows the chest and ends it in one of two ways, by time in update() or by a tap in onTap().
 * create() builds the animation and a separate transparent button, and a timer that runs every
 * frame moves the button onto the animated bone. Both endings stop that timer and leave the
 * removal to the end of the frame, so the layer is still whole while its own callback runs.
 */
#include "view/Layer/ChestLayer.h"

#include "controller/audio_manager.h"
#include "controller/global_func.h"
#include "data/audio_constants.h"
#include "data/constants.h"
#include "engine/base/Time.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "view/Layer/SmallFightLayer.h"
#include "view/Sprite/GlobalFightSpeedup.h"

namespace {

constexpr float kChestLowX = 270, kChestSpread = 100, kChestY = 368;
constexpr int kTokenZ = 1;

}  // namespace

std::unique_ptr<ChestLayer> ChestLayer::create() {
    auto layer = std::make_unique<ChestLayer>();
    auto ani = engine::ArmatureNode::create(kAnimationFile, kAnimationName);
    ani->play(kAnimationPlayed);
    // The x lies between 270 and 370; a draw of 0.5 gives 320.
    ani->setPosition(kChestLowX + static_cast<float>(engine::Random::cosmetic().nextDouble()) * kChestSpread,
                     kChestY);
    layer->chestani_ = layer->addChild(std::move(ani));

    auto chest = engine::Button::create(kTargetFrame, kTargetFrame, kTargetFrame, engine::ImageSource::Frame);
    chest->setName(kChestName);
    chest->ignoreContentAdaptWithSize(false);  // tappable whatever the picture
    chest->setContentSize({kTargetSize, kTargetSize});
    chest->setOpacity(0);
    ChestLayer* self = layer.get();
    chest->addTouchEventListener([self](engine::Widget* sender, engine::TouchEventType type) {
        // The bright flag doubles as a once-only latch: onTap() clears it, so a second tap before
        // the removal makes no second token.
        if (type == engine::TouchEventType::Ended && sender->isBright()) self->onTap();
    });
    layer->chest_ = layer->addChild(std::move(chest), 1);
    // Placed once here, so the target is on the bone before the first tick.
    layer->placeTarget();
    layer->scheduleid_ = layer->schedule([self](double dt) { self->update(dt); }, 0);
    return layer;
}

void ChestLayer::update(double dt) {
    timeCount_ += dt;
    // Its 14 s end on the frame the engine's timing rule says (frame 840), whatever the sum's rounding.
    if (engine::timeReached(timeCount_, kLifeSeconds)) {
        unschedule(scheduleid_);
        removeFromParentAtFrameEnd();
        return;
    }
    placeTarget();
}

void ChestLayer::placeTarget() {
    // The bone's translation within the armature plus the armature's position.
    engine::Button* chest = chest_.get();
    engine::ArmatureNode* ani = chestani_.get();
    if (!chest || !ani) return;
    // With the armature at (300, 368) and the bone at (10, 20) the target stands at (310, 388). An
    // unknown bone counts as (0, 0), which leaves the target on the armature's own position.
    chest->setPosition(ani->getPosition() + ani->getBonePosition(kBone).value_or(engine::Vec2()));
}

void ChestLayer::onTap() {
    if (engine::Button* chest = chest_.get()) chest->setBright(false);
    unschedule(scheduleid_);
    removeFromParentAtFrameEnd();
    audio_manager::getInstance().playeffectMusic(data::BUTTON_EFFECT);
    if (SmallFightLayer* stage = SmallFightLayer::getInstance()) {
        // The token is a child of the stage, not of this layer, which is about to go and would
        // take it along.
        auto token = GlobalFightSpeedup::create();
        token->setPosition(kTokenX, kTokenY);
        stage->addChild(std::move(token), kTokenZ);
    }
    global_ShowBlockWords(kNotice, BlockWordsOptions().withColor(data::RISE_WORDS_SUCCESS));
}
