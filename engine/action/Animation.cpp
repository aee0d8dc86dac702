/*
 * Builds frame animations and plays them on a sprite by turning progress into a frame index. An
 * Animation holds the frames, the delay and the loop count; an Animate shares it and adds the
 * state of one run. Starting looks up the sprite and notes its frame name, updates swap frames
 * only when the index changes, and stopping can put the noted frame back.
 */
#include "engine/action/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

std::shared_ptr<Animation> Animation::create(std::vector<SpriteFrame> frames, double delayPerUnit,
                                             unsigned loops) {
    return std::make_shared<Animation>(std::move(frames), delayPerUnit, loops);
}

// Names the cache does not find are skipped, so the animation may have fewer frames than names, or
// none.
std::shared_ptr<Animation> Animation::createWithFrameNames(const std::vector<std::string>& names,
                                                           double delayPerUnit, unsigned loops) {
    std::vector<SpriteFrame> frames;
    for (const auto& n : names) {
        if (const SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(n))
            frames.push_back(*f);
    }
    return create(std::move(frames), delayPerUnit, loops);
}

Animation::Animation(std::vector<SpriteFrame> frames, double delayPerUnit, unsigned loops)
    : frames_(std::move(frames)), delay_(delayPerUnit < 0 ? 0 : delayPerUnit), loops_(loops) {}

Animate::Animate(std::shared_ptr<Animation> animation) : animation_(std::move(animation)) {
    setDuration(animation_ ? animation_->getDuration() : 0);
}

// Refusing null here matters because reverse() and update() read animation_ unchecked.
std::unique_ptr<Animate> Animate::create(std::shared_ptr<Animation> animation) {
    if (!animation) {
        logLine("Animate: null animation");
        return nullptr;
    }
    return std::make_unique<Animate>(std::move(animation));
}

std::unique_ptr<Action> Animate::reverse() const {
    std::vector<SpriteFrame> frames(animation_->getFrames().rbegin(), animation_->getFrames().rend());
    auto reversed =
        Animation::create(std::move(frames), animation_->getDelayPerUnit(), animation_->getLoops());
    reversed->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(std::move(reversed));
}

void Animate::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // No index equals -1, so the first update of each run sets its frame even when that is frame
    // 0.
    current_ = -1;
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_) {
        logf("Animate: target \"%s\" is not a Sprite", target->getName().c_str());
        return;
    }
    originalFrame_ = sprite_->getSpriteFrameName();
}

void Animate::update(double t) {
    const auto& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) return;
    const size_t n = frames.size();
    // A loop count of 0 plays once.
    const size_t units = n * std::max(1u, animation_->getLoops());
    // Unit k shows from k unit-lengths of play on, by the timing rule; eases bend t, not the rule.
    const double d = getDuration();
    // With 3 frames, 2 loops and a duration of 3, a unit lasts 0.5: t = 0.5 is 1.5 of play, unit
    // 3, frame 0 of the second loop. A zero duration goes straight to the last unit.
    size_t unit =
        d > 0 ? static_cast<size_t>(stepsReached(t * d, d / static_cast<double>(units))) : units - 1;
    // At t = 1 all 6 units have passed; the cap keeps unit 5, so the last frame stays instead of
    // wrapping to frame 0.
    unit = std::min(unit, units - 1);
    int index = static_cast<int>(unit % n);
    if (index != current_) {
        current_ = index;
        sprite_->setSpriteFrame(frames[index]);
    }
}

// A sprite whose frame had no name at the start keeps the last frame shown, as there is nothing to
// look up.
void Animate::stop() {
    if (sprite_ && animation_->getRestoreOriginalFrame() && !originalFrame_.empty()) {
        sprite_->setSpriteFrame(originalFrame_);
    }
}

}  // namespace engine
