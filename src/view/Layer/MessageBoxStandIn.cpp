/*
 * Builds a modal box as a tree of nodes and hands it to the caller, who must add it to a scene.
 * The shade is the root and catches touches, and the box with its texts and button sits inside it.
 * Both possible controls go through actOnce and share one flag, so a single box runs either
 * confirm or cancel, and at most once.
 */
#include "view/Layer/MessageBoxStandIn.h"

#include <memory>

#include "data/constants.h"
#include "engine/scene/NodeRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kFont = "fonts/new1.ttf";
constexpr float kTitleSize = 30;
constexpr float kTextSize = 25;

// Runs `action` and removes the box, unless a control of the box acted already.
std::function<void(engine::Widget*)> actOnce(engine::NodeRef<engine::Node> box, std::function<void()> action,
                                             std::shared_ptr<bool> done) {
    // The flag is shared by pointer because the listeners outlive createMessageBox and must see
    // each other's change.
    return [box, action = std::move(action), done](engine::Widget*) {
        if (*done) return;
        *done = true;
        // Removal waits for the end of the frame because this closure belongs to a control inside
        // the box. Removing it at once could destroy the closure, and `action` with it, while it
        // is still running.
        if (engine::Node* node = box.get()) node->removeFromParentAtFrameEnd();
        if (action) action();
    };
}

}  // namespace

std::unique_ptr<engine::Node> createMessageBox(const std::string& title, const std::string& message, float width,
                                               float height, std::function<void()> confirm,
                                               std::function<void()> cancel, bool tapBesideCancels) {
    const float w = static_cast<float>(data::SCREEN_WIDTH);
    const float h = static_cast<float>(data::SCREEN_HEIGHT);
    auto shade = engine::Layout::create();
    shade->setName(MESSAGE_BOX_NAME);
    shade->setContentSize({w, h});
    shade->setTouchEnabled(true);
    shade->setSwallowTouches(true);
    engine::NodeRef<engine::Node> self(shade.get());
    auto acted = std::make_shared<bool>(false);
    // Without this listener the shade still blocks what lies below, but a tap on it does nothing
    // and `cancel` is dropped.
    if (tapBesideCancels) shade->addClickEventListener(actOnce(self, std::move(cancel), acted));

    auto box = engine::Layout::create();
    box->setName("box");
    box->setContentSize({width, height});
    box->setPosition((w - width) / 2, (h - height) / 2);
    box->setTouchEnabled(true);  // a tap on the box is not a tap beside it

    auto titleText = engine::Text::create(title, kFont, kTitleSize);
    titleText->setName("title");
    titleText->setPosition(width / 2, height - 30);
    box->addChild(std::move(titleText));

    auto text = engine::Text::create(message, kFont, kTextSize);
    text->setName("text");
    // Height 0 leaves the text free to grow downwards in lines, while the width keeps 20 of margin
    // on each side.
    text->setTextAreaSize({width - 40, 0});
    text->setPosition(width / 2, height / 2);
    box->addChild(std::move(text));

    auto button = engine::Button::create();
    button->setName("button_confirm");
    button->setTitleText("确定");
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize({160, 60});
    button->setPosition(width / 2, 55);
    button->addClickEventListener(actOnce(self, std::move(confirm), acted));
    box->addChild(std::move(button));

    shade->addChild(std::move(box));
    return shade;
}
