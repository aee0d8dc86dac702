/*
 * Counts a fighter's timers down once per run, moves the due ones aside and then fires them, so a
 * callback may set or stop timers without disturbing the countdown loop.
 */
#include "fight/FighterTimers.h"

#include <algorithm>

namespace {
constexpr size_t kRoom = 8;  // a swing's hits, its end and a wait
}

FighterTimers::FighterTimers() {
    timers_.reserve(kRoom);
    due_.reserve(kRoom);
}

uint64_t FighterTimers::after(int frames, std::function<void()> fn, uint64_t currentFrame) {
    const uint64_t key = nextKey_++;
    timers_.push_back(Timer{key, std::max(frames, 1), currentFrame, std::move(fn)});
    return key;
}

void FighterTimers::cancel(uint64_t key) {
    auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.key == key; });
    if (it != timers_.end()) timers_.erase(it);
}

void FighterTimers::stopAll() {
    timers_.clear();
    ++generation_;
}

void FighterTimers::run(uint64_t currentFrame) {
    if (timers_.empty()) return;
    due_.clear();
    for (auto it = timers_.begin(); it != timers_.end();) {
        // The frame test comes first so that a timer is not counted in the frame that set it: 2
        // frames set in frame 10 leave 1 in frame 11 and fire in frame 12.
        if (it->setFrame < currentFrame && --it->left <= 0) {
            due_.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    const uint64_t generation = generation_;
    for (size_t i = 0; i < due_.size(); ++i) {
        if (generation_ != generation) break;  // cancelled by one that fired before it
        due_[i].fn();
    }
    due_.clear();
}
