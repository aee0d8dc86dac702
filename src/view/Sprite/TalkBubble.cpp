/*
 * Measures a wrapped label first, then builds a stretchable frame around that size and centres the
 * label in it.
 */
#include "view/Sprite/TalkBubble.h"

#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"

namespace talk_bubble {

std::unique_ptr<engine::Scale9Sprite> make(const std::string& text, float wrap, std::optional<float> height) {
    auto label =
        engine::Label::createWithTTF(text, kFont, kFontSize, {wrap, 0}, engine::TextHAlignment::Center);
    label->setTextColor({0, 0, 0, 255});
    // The frame depends on this size: a text 100 x 20 gives a bubble of 140 x 57 and puts the
    // label at (70, 20.5).
    const engine::Size shown = label->getTextSize();
    auto bubble = engine::Scale9Sprite::create(kFrame, kInsets);
    const engine::Size size{shown.width + kPadWidth, height ? *height : shown.height + kPadHeight};
    bubble->setPreferredSize(size);
    bubble->setAnchorPoint({0.5f, 0.5f});
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(size.width / 2, size.height / 2 - kTextDrop);
    bubble->addChild(std::move(label));
    return bubble;
}

}  // namespace talk_bubble
