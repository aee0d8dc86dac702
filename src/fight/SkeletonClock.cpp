/*
 * Keeps the time of one playing animation and reads the root bone's position from its keys. play
 * sets the state back to the beginning, the step template passes time to advance, and advance
 * counts completions. That count serves twice: step turns its growth into complete events, and
 * rootPosition uses it to find the time inside the current loop.
 */
#include "fight/SkeletonClock.h"

#include <algorithm>

#include "engine/base/Time.h"

namespace {

// Bounds the work of one step. Loops beyond it are not lost: time_ is never wrapped, so later
// steps count them.
constexpr int kMaxLoopsPerStep = 64;

// Needs at least one key, in ascending frame order. Holds the first key before its frame and the
// last one after it; between keys it is linear: with x 0 at frame 10 and x 50 at frame 20, frame
// 15 gives 25.
engine::Vec2 sampleTranslate(const std::vector<engine::SkeletonData::TranslateKey>& keys, double frame) {
    if (frame <= keys.front().frame) return {keys.front().x, keys.front().y};
    for (size_t i = 1; i < keys.size(); ++i) {
        const auto& a = keys[i - 1];
        const auto& b = keys[i];
        if (frame < b.frame) {
            const double span = b.frame - a.frame;
            const float u = span > 0 ? static_cast<float>((frame - a.frame) / span) : 1.0f;
            return {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u};
        }
    }
    return {keys.back().x, keys.back().y};
}

}  // namespace

void SkeletonClock::setData(std::shared_ptr<const engine::SkeletonData> data) {
    data_ = std::move(data);
    setupRoot_ = {};
    if (data_ && !data_->getBones().empty()) setupRoot_ = {data_->getBones()[0].x, data_->getBones()[0].y};
    stop();  // as a node built anew: nothing plays
}

double SkeletonClock::duration(const std::string& animation) const {
    if (!data_) return 0;
    const engine::SkeletonData::Animation* a = data_->findAnimation(animation);
    return a ? a->duration : 0;
}

void SkeletonClock::play(const std::string& animation, bool loop, uint64_t frame) {
    name_ = animation;
    bornFrame_ = frame;
    loop_ = loop;
    playing_ = true;
    started_ = complete_ = false;
    time_ = 0;
    completions_ = 0;
    // This pointer and rootLine_ point into data_, so they are valid only as long as that data is
    // held; setData drops them through stop.
    animation_ = data_ ? data_->findAnimation(animation) : nullptr;
    rootLine_ = nullptr;
    if (animation_)
        for (const auto& line : animation_->bones)
            if (line.bone == 0 && !line.keys.empty()) rootLine_ = &line;
}

void SkeletonClock::stop() {
    name_.clear();
    playing_ = started_ = complete_ = false;
    animation_ = nullptr;
    rootLine_ = nullptr;
    time_ = 0;
    completions_ = 0;
}

int SkeletonClock::advance(double dt) {
    int happened = 0;
    if (!started_) {
        started_ = true;
        happened |= 1;
    }
    const double d = animation_ ? animation_->duration : 0;
    if (!loop_) {
        if (complete_) return happened;
        time_ += dt * scale_;
        if (!engine::timeReached(time_, d)) return happened;
        complete_ = true;
        completions_ = 1;
        // Cut back to the length, so the root rests exactly at the animation's end.
        time_ = d;
        return happened | 2;
    }
    time_ += dt * scale_;
    if (d <= 0) {  // a loop of nothing completes once and holds
        if (completions_ == 0) {
            completions_ = 1;
            happened |= 2;
        }
        return happened;
    }
    // Loop ends are multiples of the length, so no rounding error adds up. With a length of 0.5, a
    // step from 0.4 to 1.6 passes 0.5, 1.0 and 1.5 and counts three completions.
    for (int loops = 0; loops < kMaxLoopsPerStep && engine::timeReached(time_, (completions_ + 1) * d); ++loops) {
        ++completions_;
        happened |= 2;
    }
    return happened;
}

engine::Vec2 SkeletonClock::rootPosition() const {
    if (!rootLine_ || !started_) return setupRoot_;
    const double d = animation_->duration;
    double local = loop_ ? time_ - completions_ * d : time_;
    // In the example of three loops of 0.5 at time 1.6 this is 0.1. The clamp matters when count
    // and time disagree, as after a step that hit the loop limit.
    local = std::clamp(local, 0.0, d);
    const engine::Vec2 offset =
        sampleTranslate(rootLine_->keys, local * engine::SkeletonData::kFramesPerSecond);
    return {setupRoot_.x + offset.x, setupRoot_.y + offset.y};
}
