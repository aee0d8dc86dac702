#pragma once
// SkeletonClock: what the fight reads of a skeleton, for a fighter or a
// projectile: the animation it plays, how long that lasts and where its root
// bone stands. All of it comes from the skeleton data (the file through the
// search paths, shared by the engine's cache) on the fight's own clock, never
// from the drawn node, which is told to play the same animations; so a fight
// without views plays as the same fight on the stage.
//
// Timing follows the runtime node (docs/engine.md, "Tracks and events"): an
// animation set in one frame starts in the next step, which already counts; a
// non-looping one completes on the first step at which its time reaches its
// length under the engine's timing rule, a looping one at every loop's end.
// An animation the data lacks (or any animation without data) lasts 0: it
// starts and completes in one step. Time runs at the clock's time scale; the
// owner steps the clock only while it is not paused.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/skeleton/SkeletonData.h"

class SkeletonClock {
public:
    enum class Event : uint8_t { start, complete };

    // The data the clock plays (nothing plays until told); none: every animation lasts 0 and the
    // root stands at the origin.
    void setData(std::shared_ptr<const engine::SkeletonData> data);
    const engine::SkeletonData* data() const { return data_.get(); }
    double duration(const std::string& animation) const;  // seconds; 0 when the data lacks it

    // Replaces what plays, in fight frame `frame`; it starts in the step of a later frame.
    void play(const std::string& animation, bool loop, uint64_t frame);
    void stop();  // nothing plays: the root goes back to its setup position
    void setTimeScale(double scale) { scale_ = scale > 0 ? scale : 0; }
    double timeScale() const { return scale_; }

    const std::string& animation() const { return name_; }  // "" when none
    bool isStarted() const { return started_; }
    bool isComplete() const { return complete_; }  // a non-looping animation played through
    double time() const { return time_; }          // seconds of animation time since it started

    // The step of fight frame `frame`: `dt` seconds (times the time scale). `onEvent(Event, const
    // std::string& name)` hears the start and completions of this step in order, after the clock
    // has moved; what it plays starts in a later frame.
    template <class OnEvent>
    void step(double dt, uint64_t frame, OnEvent&& onEvent);

    // The root bone in skeleton units: its setup position plus what the playing animation keys.
    engine::Vec2 rootPosition() const;

private:
    // Advances the playing animation; returns what happened (bits: 1 started, 2 completed).
    int advance(double dt);

    std::shared_ptr<const engine::SkeletonData> data_;
    const engine::SkeletonData::Animation* animation_ = nullptr;  // nullptr: none or unknown
    const engine::SkeletonData::BoneTimeline* rootLine_ = nullptr;
    engine::Vec2 setupRoot_;
    std::string name_;
    std::string eventName_;  // the name an event reports (a handler may play another)
    bool playing_ = false;
    bool loop_ = false;
    bool started_ = false;
    bool complete_ = false;
    double time_ = 0;
    int completions_ = 0;
    uint64_t bornFrame_ = 0;
    double scale_ = 1;
};

template <class OnEvent>
void SkeletonClock::step(double dt, uint64_t frame, OnEvent&& onEvent) {
    if (!playing_ || (!started_ && frame <= bornFrame_)) return;
    const int completed = completions_;
    const int happened = advance(dt);
    if (happened == 0) return;
    eventName_ = name_;
    const int newCompletions = completions_ - completed;
    if (happened & 1) onEvent(Event::start, eventName_);
    for (int i = 0; i < newCompletions; ++i) onEvent(Event::complete, eventName_);
}
