/*
 * Plays an announcement that is set up completely in the constructor: each node is built, handed
 * to the layer with addChild and then given its actions. No node triggers the next; the delays
 * inside the separate sequences decide what appears when, so changing one time means checking the
 * others. The confirm button carries the one listener, which ends in close(), where the layer
 * fades and removes itself.
 */
#include "view/Layer/UnlockFigureLayer.h"

#include "data/constants.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kCentreX = data::SCREEN_WIDTH / 2.0f;
constexpr float kCentreY = data::SCREEN_HEIGHT / 2.0f;
constexpr float kWordsY = 300;
constexpr float kConfirmY = 180;
constexpr engine::Color4B kWordColour{255, 222, 173, 255};

// 1 s pause, up by 10 % over 1 s, back over 1 s, for ever (from `scale`, to `grown`).
std::unique_ptr<engine::Action> pulse(float scale, float grown) {
    // Both callers put this last, after a grow-in that has left the node at `scale`; an action
    // behind an endless one would not get its turn.
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(1), engine::ScaleTo::create(1, grown), engine::ScaleTo::create(1, scale)));
}

// Slides `node` from beyond the left edge to x at `y` after `delay`.
void slideIn(engine::Node* node, float x, float y, double delay) {
    // Set at once rather than after the delay, so that the node waits out of view.
    node->setPosition(-float(data::SCREEN_WIDTH), y);
    node->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::EaseSineOut::create(engine::MoveTo::create(UnlockFigureLayer::kSlideSeconds, {x, y}))));
}

}  // namespace

std::unique_ptr<UnlockFigureLayer> UnlockFigureLayer::create() {
    return std::make_unique<UnlockFigureLayer>();
}

UnlockFigureLayer::UnlockFigureLayer() {
    setName("UnlockFigureLayer");
    // close() fades the layer itself; without cascading, the children would stay opaque until
    // removal.
    setCascadeOpacityEnabled(true);

    // The light grows in, turns and pulses; the figure comes 1 s later and pulses on the same rhythm.
    auto light = engine::Sprite::create(kLight);
    light->setPosition(kCentreX, kCentreY);
    light->setScale(0);
    light->setOpacity(0);
    engine::Sprite* lightShown = addChild(std::move(light), 0, "figure_light");
    // Growth runs to 0.5 s, the turn to 1.0 s and the pause to 1.5 s. The figure waits 1 s and
    // grows for 0.5 s, so both pulses begin at 1.5 s; keep the two totals equal.
    lightShown->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(0.5, 1.8f), engine::FadeIn::create(0.5)),
        engine::EaseSineOut::create(engine::RotateBy::create(0.5, 270)), engine::DelayTime::create(0.5),
        pulse(1.8f, 1.98f)));
    auto figure = engine::Sprite::create(kFigure);
    figure->setPosition(kCentreX, kCentreY);
    figure->setScale(0);
    figure->setOpacity(0);
    engine::Sprite* figureShown = addChild(std::move(figure), 1, "figure");
    figureShown->runAction(engine::Sequence::create(
        engine::DelayTime::create(1),
        engine::Spawn::create(engine::ScaleTo::create(0.5, 0.7f), engine::FadeIn::create(0.5)),
        pulse(0.7f, 0.77f)));

    // The grey backdrop takes every touch that falls on it.
    auto backdrop = engine::Button::create(kBackdrop, kBackdrop, kBackdrop, engine::ImageSource::File);
    // Otherwise the button would take its picture's size instead of the screen size set next.
    backdrop->ignoreContentAdaptWithSize(false);
    backdrop->setContentSize({float(data::SCREEN_WIDTH), float(data::SCREEN_HEIGHT)});
    backdrop->setPosition(kCentreX, kCentreY);
    backdrop->setOpacity(120);
    addChild(std::move(backdrop), -1, "backdrop");

    auto words = engine::Sprite::create(kWordBox);
    auto text = engine::Label::createWithTTF(std::string("哇塞，你获得了一个新的") + kKind + "！",
                                             "fonts/new1.ttf", 32, {560, 60}, engine::TextHAlignment::Center,
                                             engine::TextVAlignment::Center);
    text->setTextColor(kWordColour);
    text->setName("words_text");
    text->setPosition(words->getContentSize().width / 2, words->getContentSize().height / 2);
    words->addChild(std::move(text));
    slideIn(addChild(std::move(words), 2, "words"), kCentreX, kWordsY, kWordsAfter);

    auto confirm = engine::Button::create(kConfirmNormal, kConfirmPressed, "", engine::ImageSource::File);
    confirm->setTitleText("确 定");
    confirm->setTitleFontSize(28);
    confirm->addClickEventListener([this](engine::Widget*) { close(); });
    confirm_ = addChild(std::move(confirm), 3, "button_confirm");
    // The words arrive at 1.6 + 0.2 = 1.8 s, just as the button starts to move.
    slideIn(confirm_, kCentreX, kConfirmY, kConfirmAfter);
}

void UnlockFigureLayer::close() {
    // Disabled first, so a second tap during the fade cannot start another fade and removal.
    confirm_->setEnabled(false);
    runAction(engine::Sequence::create(engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()));
}
