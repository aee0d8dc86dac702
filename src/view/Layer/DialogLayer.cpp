/*
 * Builds a message box from engine nodes and drives its short life. create stores the callbacks,
 * lets build make the shade, panel, frame, title, message view and button, and then open starts
 * the entrance. A tap on the button or the shade goes through act, which sets closing_ and starts
 * the exit before it runs the callback. open and close both measure the slide from panelHome_, so
 * build has to set it first.
 */
#include "view/Layer/DialogLayer.h"

#include "data/constants.h"
#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr engine::Color4B kPanelColour{10, 23, 34, 255};
const engine::Rect kFrameInsets{200, 60, 160, 40};
const engine::Rect kButtonInsets{40, 0, 2, 2};
constexpr float kPanelMargin = 20;  // the panel is this much smaller than the frame
constexpr float kMessageMargin = 40;
constexpr float kViewMargin = 130;  // the message view is this much lower than the frame
constexpr float kButtonHeight = 88;
constexpr float kButtonScale = 0.9f;
constexpr float kButtonLift = 55;  // the button's centre above the frame's lower edge
constexpr float kButtonLabelHeight = 0.6f;

// Takes the ready node out of content when there is one, and font, size and wrap then have no
// effect on it. Otherwise it makes a label, with wrap as the width of its text area.
std::unique_ptr<engine::Node> makeText(DialogContent content, const char* font, float size, float wrap) {
    if (content.node) return std::move(content.node);
    auto label = engine::Label::createWithTTF(content.text, font, size, {wrap, 0});
    return label;
}

}  // namespace

std::unique_ptr<DialogLayer> DialogLayer::create(DialogContent title, DialogContent message, float width,
                                                 float height, std::function<void()> confirm,
                                                 std::function<void()> cancel, bool tapBesideCancels) {
    auto box = std::make_unique<DialogLayer>();
    box->onConfirm_ = std::move(confirm);
    box->onCancel_ = std::move(cancel);
    box->tapBesideCancels_ = tapBesideCancels;
    box->build(std::move(title), std::move(message), width, height);
    box->open();
    return box;
}

void DialogLayer::build(DialogContent title, DialogContent message, float width, float height) {
    // The fades in open and close run on this layer alone; cascading here and on the panel carries
    // the opacity down to the parts inside.
    setCascadeOpacityEnabled(true);
    auto* frames = engine::SpriteFrameCache::getInstance();
    if (!frames->isSpriteFramesWithFileLoaded(kSheet)) frames->addSpriteFramesWithFile(kSheet);
    const engine::Vec2 centre(data::SCREEN_WIDTH / 2.0f, data::SCREEN_HEIGHT / 2.0f);

    auto shade = engine::Button::create(kShadeFrame, kShadeFrame, kShadeFrame, engine::ImageSource::Frame);
    shade->setScale9Enabled(true);  // the size holds even when the picture is missing
    shade->setContentSize({static_cast<float>(data::SCREEN_WIDTH), static_cast<float>(data::SCREEN_HEIGHT)});
    shade->setPosition(centre);
    shade->addClickEventListener([this](engine::Widget*) {
        if (tapBesideCancels_) act(shade_, onCancel_);
    });
    shade_ = addChild(std::move(shade), 0, kShadeName);

    const engine::Size panelSize(width - kPanelMargin, height - kPanelMargin);
    auto panel = engine::LayerColor::create(kPanelColour, panelSize.width, panelSize.height);
    panel->setCascadeOpacityEnabled(true);
    // The panel is placed by its lower left corner, so half its size is taken off the screen
    // centre.
    panelHome_ = {centre.x - panelSize.width / 2, centre.y - panelSize.height / 2};
    panel->setPosition(panelHome_);
    panel_ = addChild(std::move(panel), 1, kPanelName);
    const engine::Vec2 panelCentre(panelSize.width / 2, panelSize.height / 2);

    auto frame = engine::Scale9Sprite::createWithSpriteFrameName(kFrameFrame, kFrameInsets);
    // The frame is larger than the panel that holds it and shares its centre: at 500 x 250 the
    // panel is 480 x 230, and the frame reaches 10 points past it on each side.
    frame->setPreferredSize({width, height});
    frame->setPosition(panelCentre);
    panel_->addChild(std::move(frame), 0, kFrameName);

    auto titleNode = makeText(std::move(title), kTitleFont, kTitleSize, 0);
    titleNode->setAnchorPoint({0.5f, 0.5f});
    // With a centred anchor, half the title's height below the panel's top edge puts the title
    // flush with that edge, whatever its height.
    titleNode->setPosition(panelCentre.x, panelSize.height - titleNode->getContentSize().height / 2);
    title_ = panel_->addChild(std::move(titleNode), 2, kTitleName);

    const float viewHeight = height - kViewMargin;
    auto scroll = engine::ScrollView::create();
    scroll->setDirection(engine::ScrollView::Direction::Vertical);
    scroll->setContentSize({width, viewHeight});
    scroll->setPosition(panelCentre.x - width / 2, panelCentre.y - viewHeight / 2);
    scroll_ = panel_->addChild(std::move(scroll), 1, kScrollName);
    // The text wraps 40 points short of the view's width, so at 460 in a box 500 wide.
    auto messageNode = makeText(std::move(message), kMessageFont, kMessageSize, width - kMessageMargin);
    messageNode->setAnchorPoint({0.5f, 1.0f});
    message_ = scroll_->addChild(std::move(messageNode), 0, kMessageName);
    layOutMessage(width, viewHeight);

    auto button =
        engine::Button::create(kButtonNormal, kButtonPressed, kButtonDisabled, engine::ImageSource::Frame);
    button->setScale9Enabled(true);
    button->setCapInsets(kButtonInsets);
    // The width keeps the ratio 552 to 600 to the frame: a box 500 wide gives 460, which the scale
    // of 0.9 below shows as 414 points.
    const engine::Size buttonSize(width * 552 / 600, kButtonHeight);
    button->setContentSize(buttonSize);
    button->setScale(kButtonScale);
    // In panel coordinates this is negative, as the frame reaches below the panel: for a height of
    // 250 it is 115 - 125 = -10, which puts the button's centre at 45.
    const float frameBottom = panelCentre.y - height / 2;
    button->setPosition(panelCentre.x, frameBottom + kButtonLift);
    auto caption = engine::Label::createWithTTF(kConfirmText, kButtonFont, kButtonFontSize);
    caption->setAnchorPoint({0.5f, 0.5f});
    caption->setPosition(buttonSize.width / 2, buttonSize.height * kButtonLabelHeight);
    button->addChild(std::move(caption), 1, "label");
    button->addClickEventListener([this](engine::Widget*) { act(confirm_, onConfirm_); });
    confirm_ = panel_->addChild(std::move(button), 3, kConfirmName);
}

// A message lower than the view hangs from its top and stays still; a higher
// one makes the scrolled area its own height and scrolls with inertia and bounce.
void DialogLayer::layOutMessage(float width, float viewHeight) {
    const float messageHeight = message_->getContentSize().height;
    const bool scrolls = messageHeight > viewHeight;
    const float innerHeight = scrolls ? messageHeight : viewHeight;
    scroll_->setInnerContainerSize({width, innerHeight});
    scroll_->setInertiaScrollEnabled(scrolls);
    scroll_->setBounceEnabled(scrolls);
    // The message's anchor is its top edge, so the height of the scrolled area is where the text
    // begins.
    message_->setPosition(width / 2, innerHeight);
    scroll_->jumpToTop();
}

void DialogLayer::open() {
    setOpacity(0);
    runAction(engine::FadeTo::create(kFadeSeconds, 255));
    // The slide runs on the panel and not on the layer, so the shade stays in place while it
    // fades.
    panel_->setPosition(panelHome_.x, panelHome_.y + kSlide);
    panel_->runAction(engine::MoveTo::create(kFadeSeconds, panelHome_));
}

void DialogLayer::act(engine::Button* control, const std::function<void()>& callback) {
    if (closing_) return;
    control->setBright(false);  // a second tap during the close does nothing
    closing_ = true;
    close();  // first, so that a callback that throws still leaves the box closing
    // An empty callback is allowed: the box then just closes.
    if (callback) callback();
}

void DialogLayer::close() {
    // A tap can come while the box is still opening; without these stops the opening fade and
    // slide would run against the closing ones.
    stopAllActions();
    panel_->stopAllActions();
    panel_->runAction(engine::MoveTo::create(kFadeSeconds, {panelHome_.x, panelHome_.y + kSlide}));
    runAction(
        engine::Sequence::create(engine::FadeTo::create(kFadeSeconds, 0), engine::RemoveSelf::create()));
}
