/*
 * Draws feedback for one followed touch: a ring and a sound where it lands, then streaks and a
 * particle tail while it moves. The tail is a single emitter that lives as long as the layer and
 * is switched by its emission rate, while streaks and rings are short-lived nodes that remove
 * themselves. The update timer ends a touch that has gone quiet, through the same release() as a
 * normal end.
 */
#include "view/Layer/TouchEffectLayer.h"

#include <cmath>
#include <numbers>

#include "controller/audio_manager.h"
#include "data/audio_constants.h"
#include "engine/action/Actions.h"
#include "engine/base/Time.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

std::unique_ptr<TouchEffectLayer> TouchEffectLayer::create() {
    return engine::createNode<TouchEffectLayer>();
}

bool TouchEffectLayer::init() {
    auto tail = engine::ParticleSystem::create(kTailFile);
    // The file's own rate is saved before it is set to 0, because onTouchMoved restores it from
    // here.
    tailEmissionRate_ = tail->getEmissionRate();
    tail->setEmissionRate(0);
    touchTail_ = addChild(std::move(tail), kTailZOrder);

    engine::TouchListener listener;
    listener.swallowTouches = false;
    listener.onTouchBegan = [this](engine::Touch* t, engine::Event*) { return onTouchBegan(t); };
    listener.onTouchMoved = [this](engine::Touch* t, engine::Event*) { onTouchMoved(t); };
    listener.onTouchEnded = [this](engine::Touch* t, engine::Event*) { onTouchEnded(t); };
    listener.onTouchCancelled = [this](engine::Touch* t, engine::Event*) { onTouchEnded(t); };
    engine::Director::getInstance()->getEventDispatcher()->addTouchListener(std::move(listener), this);

    scheduleUpdate();  // the idle watch
    return true;
}

// The time also runs on with no touch down; release() then only sets the idle state again.
void TouchEffectLayer::update(double dt) {
    idle_ += dt;
    if (idle_ > kIdleLimit + engine::kTimeEpsilon) release();
}

bool TouchEffectLayer::onTouchBegan(engine::Touch* touch) {
    // A second finger is refused while one is followed, so it gets no ring, sound or trail.
    if (touching_) return false;
    touching_ = true;
    followedId_ = touch->getId();
    idle_ = 0;
    const engine::Vec2 at = convertToNodeSpace(touch->getLocation());
    touchTail_->setPosition(at);
    // The streak is turned towards the previous touch position, so this must come before
    // lastTouchPos_ is overwritten.
    addStreak(at, lastTouchPos_ - at);
    lastTouchPos_ = at;
    addRing(at);
    audio_manager::getInstance().playeffectMusic(data::SWITCH_EFFECT);
    return true;
}

void TouchEffectLayer::onTouchMoved(engine::Touch* touch) {
    // A touch let go by the idle watch stays claimed with the dispatcher; its later moves are not followed.
    if (!touching_ || touch->getId() != followedId_) return;
    idle_ = 0;
    const engine::Vec2 at = convertToNodeSpace(touch->getLocation());
    touchTail_->setPosition(at);
    // Emission starts with the first move, not with the landing, so a plain tap leaves no
    // particles.
    touchTail_->setEmissionRate(tailEmissionRate_);

    const engine::Vec2 gap = at - lastTouchPos_;
    addStreak(at, gap);
    const float length = gap.length();
    // Fills the gap of a fast move: over 50 points, extra streaks stand at 16, 32 and 48 from the
    // old position. The test also keeps a zero length out of the division.
    if (length > kStreakSpacing) {
        const engine::Vec2 dir = gap * (1.0f / length);
        for (float d = kStreakSpacing; d < length; d += kStreakSpacing)
            addStreak(lastTouchPos_ + dir * d, dir);
    }
    lastTouchPos_ = at;
}

void TouchEffectLayer::onTouchEnded(engine::Touch* touch) {
    // The end of a finger already let go must not release the one followed since.
    if (!touching_ || touch->getId() != followedId_) return;
    release();
}

void TouchEffectLayer::release() {
    touchTail_->setEmissionRate(0);
    touching_ = false;
    followedId_ = -1;
}

void TouchEffectLayer::addStreak(engine::Vec2 at, engine::Vec2 direction) {
    auto streak = engine::Sprite::create(kStreakFile);
    streak->setName(kStreakName);
    streak->setPosition(at);
    streak->setScale(kStreakScaleLength, kStreakScaleWidth);
    streak->setOpacity(kStreakOpacity);
    // Node rotation turns clockwise; the direction's angle is counter-clockwise from +x.
    const float degrees = static_cast<float>(std::atan2(direction.y, direction.x) * 180.0 / std::numbers::pi);
    streak->setRotation(-degrees);
    addChild(std::move(streak))
        ->runAction(
            engine::Sequence::create(engine::FadeOut::create(kStreakFadeTime), engine::RemoveSelf::create()));
}

// The two lower circles grow to 1.5 while fading; the top one only fades. The parent node waits
// the same 0.7 s and then removes itself together with them.
void TouchEffectLayer::addRing(engine::Vec2 at) {
    auto ring = engine::Node::create();
    ring->setName(kRingName);
    ring->setPosition(at);
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* circle = ring->addChild(engine::Sprite::create(kRingFiles[i]), i);
        if (i < 2) {
            circle->runAction(engine::Spawn::create(engine::FadeOut::create(kRingTime),
                                                    engine::ScaleTo::create(kRingTime, kRingScale)));
        } else {
            circle->runAction(engine::FadeOut::create(kRingTime));
        }
    }
    addChild(std::move(ring))
        ->runAction(
            engine::Sequence::create(engine::DelayTime::create(kRingTime), engine::RemoveSelf::create()));
}
