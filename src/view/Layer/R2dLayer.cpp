/*
 * Controls one model, addressed by name, in the shared layered-model runtime. drawPlayer loads and
 * places it, and movePlayer then shifts that same model, so drawing comes first. Both finish by
 * choosing a touch setup and a speech bubble point that match the model's place.
 */
#include "view/Layer/R2dLayer.h"

#include <string>

#include "controller/helper.h"
#include "controller/r2dmanager_ext.h"
#include "data/constants.h"
#include "engine/layered/LayeredModelRuntime.h"
#include "engine/layered/LayeredModelView.h"
#include "engine/scene/NodeRef.h"
#include "view/Sprite/DialogSprite.h"

std::unique_ptr<R2dLayer> R2dLayer::create() {
    return std::make_unique<R2dLayer>();
}

R2dLayer::R2dLayer() {
    auto view = engine::LayeredModelView::create();
    view->setCenter(kViewCentre);
    // addChild takes ownership; view_ is a plain pointer to the child, used by setCenter.
    view_ = addChild(std::move(view));
}

void R2dLayer::addPlayer() {
    drawPlayer();
}

void R2dLayer::drawPlayer() {
    engine::LayeredModelRuntime& runtime = engine::layeredModels();
    runtime.loadModel(kModelName, data::MODEL_PLAYER_MODEL_DIR, data::MODEL_PLAYER_MODEL);
    runtime.setModelPosition(kModelName, kHomePosition);
    runtime.setModelScale(kModelName, kScale);
    for (int slot = 0; slot < 4; ++slot) {
        runtime.setModelTexture(kModelName, slot, kTextureFiles[slot]);
    }
    speakAt(kHomeBubble);
    runtime.setModelPosition(kModelName, kHomePosition);
    runtime.setModelScale(kModelName, kScale);
    runtime.setModelMirrored(kModelName, true);
    runtime.setSpeechTexturesEnabled(kModelName, true);
    setRig2dTouchEnable(&runtime, true);
}

void R2dLayer::movePlayer(int state) {
    if (state != 0 && state != 1) return;
    const bool moved = state == 1;
    const engine::Vec2 to = moved ? kMovedPosition : kHomePosition;
    r2dmanager_ext::MoveTo(kModelName, kSlideSeconds, to.x, to.y);
    // The touch setup follows the place: "move" when aside, true when home.
    if (moved) {
        setRig2dTouchEnable(&engine::layeredModels(), "move");
    } else {
        setRig2dTouchEnable(&engine::layeredModels(), true);
    }
    // Set at once, not after the slide, so a line spoken during the half second already appears at
    // the destination's bubble point.
    speakAt(moved ? kMovedBubble : kHomeBubble);
}

void R2dLayer::setCenter(float x, float y) {
    view_->setCenter({x, y});
}

// The model's lines show in bubbles on this layer at `point`; none once the layer is gone.
void R2dLayer::speakAt(engine::Vec2 point) {
    // The runtime holds the callback and may outlast this layer, hence a NodeRef instead of
    // `this`. `point` is captured by value, so a new place needs another speakAt call.
    engine::NodeRef<R2dLayer> self = this;
    engine::layeredModels().setSpeechCallback(kModelName, [self, point](const std::string& text, int extra) {
        if (R2dLayer* layer = self.get()) DialogSprite::addBox(layer, text, point.x, point.y, extra, nullptr);
    });
}

void R2dLayer::onEnter() {
    r2dmanager_ext::schedule();
}

void R2dLayer::onExit() {
    r2dmanager_ext::unschedule();
}
