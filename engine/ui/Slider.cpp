/*
 * Turns touches on a bar or its ball into a whole percent, and works out the ball's place and the
 * progress width from that percent. Both touch handlers let Widget treat the touch first, then
 * pass the finger's world point to slideTo, which raises PercentChanged. No ball position is
 * stored, so a resized slider needs no extra step to place it.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Error.h"

namespace engine {

std::unique_ptr<Slider> Slider::create(const std::string& bar, const std::string& ball, ImageSource source) {
    auto slider = std::make_unique<Slider>();
    if (!bar.empty()) slider->loadBarTexture(bar, source);
    if (!ball.empty()) slider->loadSlidBallTextures(ball, "", "", source);
    return slider;
}

Slider::Slider() {
    ignoreContentAdaptWithSize(true);
    setTouchEnabled(true);
}

void Slider::loadBarTexture(const std::string& name, ImageSource source) {
    bar_ = UiImage::load(name, source);
    updateContentSizeFromContent();
}

void Slider::loadProgressBarTexture(const std::string& name, ImageSource source) {
    progress_ = UiImage::load(name, source);
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled, ImageSource source) {
    ballNormal_ = UiImage::load(normal, source);
    ballPressed_ = UiImage::load(pressed, source);
    ballDisabled_ = UiImage::load(disabled, source);
}

void Slider::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    // A size set earlier is kept. Without one, the bar picture's size is taken before adapting is
    // switched off.
    if (enabled && getCustomSize() == Size()) setContentSize(bar_.size);
    ignoreContentAdaptWithSize(!enabled);
}

void Slider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, 100);
}

Vec2 Slider::getBallPosition() const {
    const Size s = getContentSize();
    // A 200 x 20 slider at 25 per cent has its ball centred at (50, 10).
    return {s.width * static_cast<float>(percent_) / 100, s.height / 2};
}

float Slider::getProgressWidth() const {
    return getContentSize().width * static_cast<float>(percent_) / 100;
}

bool Slider::hitTestWidget(Vec2 worldPoint) const {
    if (hitTest(worldPoint)) return true;
    // The ball can stick out of the bar: 40 wide at 0 per cent, it spans x from -20 to 20, and
    // this second test makes the left half touchable. The normal picture's size counts in every
    // state.
    const Size ball = ballNormal_.size;
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Vec2 centre = getBallPosition();
    return Rect(centre.x - ball.width / 2, centre.y - ball.height / 2, ball.width, ball.height)
        .containsPoint(local);
}

void Slider::slideTo(Vec2 worldPoint) {
    const float width = getContentSize().width;
    // A slider without width would divide by zero below.
    if (width <= 0) return;
    const float x = convertToNodeSpace(worldPoint).x;
    // On a width of 200, x = 51.4 gives 25.7 and so 26; x = 230 gives 115, cut to 100.
    const int percent = std::clamp(static_cast<int>(std::lround(x / width * 100)), 0, 100);
    if (percent == percent_) return;
    percent_ = percent;
    if (!eventCallback_) return;
    // The copy keeps the running callable alive if the listener replaces itself through
    // addEventListener.
    EventCallback callback = eventCallback_;
    guard([&] { callback(this, EventType::PercentChanged); });
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event)) return false;
    if (isTouchInProgress()) slideTo(touch->getLocation());
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
    // Asked before and again after the base call, so a touch that the base call ends no longer
    // moves the ball.
    const bool mine = isTouchInProgress();
    Widget::onTouchMoved(touch, event);
    if (mine && isTouchInProgress()) slideTo(touch->getLocation());
}

std::unique_ptr<Widget> Slider::createCloneInstance() const {
    return Slider::create();
}

void Slider::copySpecialProperties(const Widget& model) {
    // The listener is not copied, so a clone starts without one.
    auto* m = dynamic_cast<const Slider*>(&model);
    if (!m) return;
    bar_ = m->bar_;
    progress_ = m->progress_;
    ballNormal_ = m->ballNormal_;
    ballPressed_ = m->ballPressed_;
    ballDisabled_ = m->ballDisabled_;
    scale9_ = m->scale9_;
    capInsets_ = m->capInsets_;
    percent_ = m->percent_;
}

}  // namespace engine
