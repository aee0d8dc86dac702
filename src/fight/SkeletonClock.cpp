#include "fight/SkeletonClock.h"

#include <algorithm>

#include "engine/base/Time.h"

namespace {

constexpr int kMaxLoopsPerStep = 64;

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
    started_ = complete_ = rootFresh_ = false;
    time_ = scaledFrom_ = 0;
    scaledSteps_ = 0;
    completions_ = 0;
    animation_ = data_ ? data_->findAnimation(animation) : nullptr;
    rootLine_ = nullptr;
    if (animation_)
        for (const auto& line : animation_->bones)
            if (line.bone == 0 && !line.keys.empty()) rootLine_ = &line;
}

void SkeletonClock::stop() {
    name_.clear();
    playing_ = started_ = complete_ = rootFresh_ = false;
    animation_ = nullptr;
    rootLine_ = nullptr;
    time_ = scaledFrom_ = 0;
    scaledSteps_ = 0;
    completions_ = 0;
}

void SkeletonClock::setTimeScale(double scale) {
    scale = scale > 0 ? scale : 0;
    if (scale == scale_) return;
    scaledFrom_ = time_;
    scaledSteps_ = 0;
    scale_ = scale;
}

void SkeletonClock::countFrame() {
    ++scaledSteps_;
    time_ = scaledFrom_ + double(scaledSteps_) * (engine::kFrameSeconds * scale_);
}

int SkeletonClock::advance() {
    rootFresh_ = false;  // the time moves
    int happened = 0;
    if (!started_) {
        started_ = true;
        happened |= 1;
    }
    const double d = animation_ ? animation_->duration : 0;
    if (!loop_) {
        if (complete_) return happened;
        countFrame();
        if (!engine::timeReached(time_, d)) return happened;
        complete_ = true;
        completions_ = 1;
        time_ = d;
        return happened | 2;
    }
    countFrame();
    if (d <= 0) {  // a loop of nothing completes once and holds
        if (completions_ == 0) {
            completions_ = 1;
            happened |= 2;
        }
        return happened;
    }
    for (int loops = 0; loops < kMaxLoopsPerStep && engine::timeReached(time_, (completions_ + 1) * d); ++loops) {
        ++completions_;
        happened |= 2;
    }
    return happened;
}

engine::Vec2 SkeletonClock::sampledRoot() const {
    const double d = animation_->duration;
    double local = loop_ ? time_ - completions_ * d : time_;
    local = std::clamp(local, 0.0, d);
    const engine::Vec2 offset =
        engine::sampleTranslate(rootLine_->keys, local * engine::SkeletonData::kFramesPerSecond);
    return {setupRoot_.x + offset.x, setupRoot_.y + offset.y};
}
