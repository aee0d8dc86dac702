#pragma once
// A fighter's own timers: the fight's stand-in for the timed actions of its
// skeleton (hit frames, waits, the end of a push). They count the fighter's
// updates, so they stop while it is paused, and stopAll (a stun, a hit
// animation, death) cancels every one. A timer of n frames set in frame N
// fires in the fighter's update of frame N + n (n = 0: the next update).

#include <cstdint>
#include <functional>
#include <vector>

class FighterTimers {
public:
    FighterTimers();  // with room for a few timers: a fighter's first waits allocate nothing
    // Returns a key for cancel.
    uint64_t after(int frames, std::function<void()> fn, uint64_t currentFrame);
    void cancel(uint64_t key);
    void stopAll();
    // One update of the fighter in frame `currentFrame`: counts down, then fires the due
    // timers in the order they were set. A timer set by a firing one waits for a later update.
    void run(uint64_t currentFrame);
    size_t size() const { return timers_.size(); }

private:
    struct Timer {
        uint64_t key = 0;
        int left = 0;
        uint64_t setFrame = 0;
        std::function<void()> fn;
    };
    std::vector<Timer> timers_;
    std::vector<Timer> due_;  // those firing in the run in progress (kept: a run allocates nothing)
    uint64_t nextKey_ = 1;
    uint64_t generation_ = 0;  // stopAll during run drops what is left of that run
};
