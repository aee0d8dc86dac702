#include "view/Layer/guide/UnlockSystemLayer.h"

#include "data/constants.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

std::unique_ptr<UnlockSystemLayer> UnlockSystemLayer::create() {
    auto layer = std::unique_ptr<UnlockSystemLayer>(new UnlockSystemLayer());
    layer->init();
    return layer;
}

bool UnlockSystemLayer::init() {
    setName("UnlockSystemLayer");
    const engine::Vec2 centre{data::SCREEN_WIDTH / 2.0f, data::SCREEN_HEIGHT / 2.0f};
    auto backdrop = engine::Button::create(kBackdrop, kBackdrop);
    backdrop->setName("backdrop");
    backdrop->setColor({0, 0, 0});
    backdrop->setOpacity(kBackdropOpacity);
    backdrop->setPosition(centre);
    backdrop->setSwallowTouches(true);
    backdrop->setTouchEnabled(true);
    addChild(std::move(backdrop));
    return true;
}

void UnlockSystemLayer::PlayAnimation(const std::string& name) {
    onExit_ = std::move(pending_);
    pending_ = nullptr;
    auto picture = engine::Sprite::create(picturePath(name));
    picture->setName(kPictureName);
    picture->setPosition({data::SCREEN_WIDTH / 2.0f, data::SCREEN_HEIGHT / 2.0f});
    addChild(std::move(picture), kAnimationZ);
    scheduleOnce([this](double) { cb_ExitLayer(); }, kSeconds);
}

void UnlockSystemLayer::cb_ExitLayer() {
    if (ended_) return;
    ended_ = true;
    if (auto callback = std::move(onExit_)) callback();
    removeFromParentAtFrameEnd();
}
