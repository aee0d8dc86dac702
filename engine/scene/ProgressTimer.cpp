/*
 * Turns a percentage into the geometry of a partly shown sprite: a rectangle for bars, a signed
 * angle for radial timers. The setters clamp their input, so both calculations work on bounded
 * values without checking again. Neither consults the timer's type; the caller picks the one that
 * fits.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>

namespace engine {

std::unique_ptr<ProgressTimer> ProgressTimer::create(std::unique_ptr<Sprite> sprite) {
    auto timer = std::make_unique<ProgressTimer>();
    timer->setSprite(std::move(sprite));
    return timer;
}

ProgressTimer::ProgressTimer() {
    setAnchorPoint({0.5f, 0.5f});
}

void ProgressTimer::setSprite(std::unique_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    // The size is copied here, so later resizing of the sprite does not reach the timer.
    setContentSize(sprite_ ? sprite_->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percent) {
    percentage_ = std::clamp(percent, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(Vec2 m) {
    midpoint_ = {std::clamp(m.x, 0.0f, 1.0f), std::clamp(m.y, 0.0f, 1.0f)};
}

void ProgressTimer::setBarChangeRate(Vec2 rate) {
    barChangeRate_ = {std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f)};
}

Rect ProgressTimer::getBarRect() const {
    const Size s = getContentSize();
    const float alpha = percentage_ / 100.0f;
    // At 25 percent, width 200 and rate 1 give w = 50; midpoint 0.5 then puts x at 75, leaving
    // equal gaps.
    const float w = s.width * (1 - barChangeRate_.x * (1 - alpha));
    const float h = s.height * (1 - barChangeRate_.y * (1 - alpha));
    return {midpoint_.x * (s.width - w), midpoint_.y * (s.height - h), w, h};
}

float ProgressTimer::getRadialSweep() const {
    return (reverse_ ? -3.6f : 3.6f) * percentage_;
}

}  // namespace engine
