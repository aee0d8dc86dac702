/*
 * Builds a dimmed, touch-blocking layer with a close button, shared by three thin subclasses that
 * differ in name and in whether they take a close callback. A tap on the button only removes the
 * layer; the callback runs from onExit(), so leaving the scene by another route triggers it too.
 */
#include "view/Layer/HubOverlays.h"

#include <utility>

#include "data/constants.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"

HubOverlay::HubOverlay(const char* name, std::function<void()> onClose) : onClose_(std::move(onClose)) {
    setName(name);
    auto backdrop = engine::LayerColor::create({15, 15, 15, 150}, static_cast<float>(data::SCREEN_WIDTH),
                                               static_cast<float>(data::SCREEN_HEIGHT));
    addChild(std::move(backdrop), -1);
    engine::TouchListener swallow;
    swallow.swallowTouches = true;
    // Returning true claims the touch, and with swallowing on it goes no further to what lies
    // beneath.
    swallow.onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addTouchListener(std::move(swallow), this);

    auto close = engine::Button::create();
    close->setName(kCloseName);
    close->ignoreContentAdaptWithSize(false);
    close->setContentSize({120, 80});
    close->setPosition(560, 1000);
    close->setTitleText("关闭");
    close->addClickEventListener([this](engine::Widget* sender) {
        // Removal waits for the end of the frame, so the button is disabled at once to keep a
        // second tap from asking for it again.
        sender->setTouchEnabled(false);
        removeFromParentAtFrameEnd();
    });
    addChild(std::move(close));
}

void HubOverlay::onExit() {
    // The callback is taken out before it is called, so it runs at most once even if onExit() is
    // reached again from inside it; an empty one is skipped.
    if (auto closed = std::exchange(onClose_, nullptr)) closed();
}

std::unique_ptr<SignLayer> SignLayer::create(std::function<void()> onClose) {
    return std::make_unique<SignLayer>(std::move(onClose));
}

std::unique_ptr<ShareLayer> ShareLayer::create() {
    return std::make_unique<ShareLayer>();
}

std::unique_ptr<ActivityLayer> ActivityLayer::create(std::function<void()> onClose) {
    return std::make_unique<ActivityLayer>(std::move(onClose));
}
