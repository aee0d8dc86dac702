#include "view/Layer/R2dLayer.h"

#include <string>

#include "controller/r2dmanager_ext.h"
#include "data/constants.h"
#include "engine/layered/LayeredModelRuntime.h"

std::unique_ptr<R2dLayer> R2dLayer::create() {
    return std::make_unique<R2dLayer>();
}

bool R2dLayer::addPlayer() {
    engine::LayeredModelRuntime& runtime = engine::layeredModels();
    const std::string file = std::string(data::MODEL_PLAYER_MODEL_DIR) + data::MODEL_PLAYER_MODEL;
    if (!runtime.loadModel(kModelName, file)) return false;
    runtime.setModelPosition(kModelName, state_ == 1 ? kHiddenPosition : kShownPosition);
    return true;
}

bool R2dLayer::hasPlayer() const {
    return engine::layeredModels().hasModel(kModelName);
}

void R2dLayer::movePlayer(int state) {
    state_ = state == 1 ? 1 : 0;
    if (!hasPlayer()) return;
    const engine::Vec2 to = state_ == 1 ? kHiddenPosition : kShownPosition;
    r2dmanager_ext::MoveTo(kModelName, kMoveSeconds, to.x, to.y);
}

void R2dLayer::onEnter() {
    r2dmanager_ext::schedule();
}

void R2dLayer::onExit() {
    r2dmanager_ext::reset();  // its moves go with the model
    engine::layeredModels().releaseModel(kModelName);
}
