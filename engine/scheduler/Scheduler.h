#pragma once
// Timers of the frame loop. Each timer is free or bound to a node; a bound
// timer is frozen while its node is paused or out of the running scene and is
// removed when the node is cleaned up or destroyed. Timers run in the order
// they were registered; one registered during a frame first counts time on the
// next frame. Every callback runs under engine::guard: a throw is reported and
// that call stops; the timer itself stays scheduled.
//
// Timing follows engine/base/Time.h: a timer fires on the first frame at which
// its accumulated time + kTimeEpsilon reaches its interval, and keeps the
// overshoot for the next interval, so it never drifts.
//
// Costs: cancelling a node's timers costs what that node holds. A cancelled
// timer's callback is destroyed at once outside the timer phase and when the
// phase ends inside it; its slot is reclaimed once a frame, or sooner when the
// reclaimed slots would outnumber the pending timers (in a batch: once, when it
// ends). A node's timers live in
// one scheduler at a time (the director's); binding a timer to a node whose
// timers another scheduler holds is refused and logged.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/BatchScope.h"

namespace engine {

class Node;
class Scheduler;

// dt: seconds since the timer last fired (the interval for interval timers,
// one frame for per-frame timers).
using TimerCallback = std::function<void(double dt)>;

namespace detail {
// One timer. A bound timer is also linked into its owner node's list, so that the owner's
// timers are found without a search. What cancelling reads fills the first cache line.
struct alignas(64) TimerEntry {
    Node* owner = nullptr;
    TimerEntry* ownerPrev = nullptr;
    TimerEntry* ownerNext = nullptr;
    TimerCallback callback;
    uint32_t slot = 0;  // in the scheduler's table of pending timers
    bool cancelled = false;
    bool fired = false;  // fired at least once
    double interval = 0;
    double firstDelay = 0;
    double elapsed = 0;
    int remaining = -1;       // calls left; -1: no end
    uint64_t addedFrame = 0;  // does not tick in this frame
};
}  // namespace detail

// Cancels its timer on request; copying shares the same timer. Holding or
// dropping a handle does not keep the timer alive or cancel it.
class TimerHandle {
public:
    TimerHandle() = default;
    bool isScheduled() const;  // still pending (not cancelled, not finished)
    void cancel() const;       // safe to call any number of times, also from inside a callback
    uint64_t id() const { return (uint64_t{generation_} << 32) | slot_; }  // unique while pending
    explicit operator bool() const { return isScheduled(); }

private:
    friend class Scheduler;
    TimerHandle(Scheduler* s, uint32_t slot, uint32_t generation)
        : scheduler_(s), slot_(slot), generation_(generation) {}
    Scheduler* scheduler_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;  // of the slot when the timer took it
};

class Scheduler {
public:
    static constexpr int kForever = -1;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Every frame, dt one frame.
    TimerHandle scheduleEveryFrame(TimerCallback callback, Node* owner = nullptr);
    // Every `interval` seconds (0: every frame). The first call comes after `delay`
    // when it is above 0, else after one interval; `times` calls in all (kForever: no end).
    TimerHandle schedule(TimerCallback callback, double interval, Node* owner = nullptr, int times = kForever,
                         double delay = 0);
    // Once, `delay` seconds from the next frame on (0: on the next frame).
    TimerHandle scheduleOnce(TimerCallback callback, double delay, Node* owner = nullptr);
    TimerHandle scheduleNextFrame(TimerCallback callback, Node* owner = nullptr);

    void cancel(const TimerHandle& handle);
    bool isScheduled(const TimerHandle& handle) const;
    void cancelAllForNode(Node* owner);
    void cancelAll();
    // Between beginBatch() and the matching endBatch() (they nest) cancelled slots are
    // reclaimed in one pass when the outermost batch ends, as when a subtree is cleaned up.
    void beginBatch() { ++batching_; }
    void endBatch() {
        if (--batching_ == 0) compactIfSparse();
    }
    using Batch = BatchScope<Scheduler>;  // holds a batch for its scope

    size_t getTimerCount() const;  // pending timers

    // Called by the director: beginFrame at the start of each frame, update in its
    // timer phase. Timers added after beginFrame(n) first tick in frame n + 1.
    void beginFrame(uint64_t frame) { currentFrame_ = frame; }
    void update(double dt);

private:
    using Entry = detail::TimerEntry;

    TimerHandle add(TimerCallback callback, Node* owner, double interval, double firstDelay, int times);
    void runEntry(Entry& e, double dt);
    // Takes the timer out of the indexes; outside the timer phase hands back its callback
    // for the caller to destroy once the books are straight.
    TimerCallback retire(Entry& e);
    void retireBooks(Entry& e);  // the indexes only; the callback stays in the entry
    void unlinkFromOwner(Entry& e);
    Entry* pending(const TimerHandle& handle) const;  // the handle's timer while it is pending
    // Outside the timer phase and a batch, when cancelled slots outnumber the pending.
    void compactIfSparse() {
        if (updating_ == 0 && batching_ == 0 && cancelled_ * 2 > entries_.size()) compactNow();
    }
    void compactNow();
    void compact();
    Entry* takeEntry();
    void recycle(std::vector<Entry*>& dead);  // emptied entries go back for reuse

    // Entries live in chunks that never move and are freed with the scheduler: a timer costs no
    // heap block of its own, and neither does its cancellation.
    std::vector<std::unique_ptr<Entry[]>> chunks_;
    std::vector<Entry*> entries_;  // registration order, cancelled slots included
    std::vector<Entry*> spare_;    // empty entries, reused by new timers
    // Pending timers by slot, the handles' way in. A slot freed and taken by a later timer gets a
    // new generation, so an old handle never names the later timer.
    struct Slot {
        Entry* entry = nullptr;
        uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    size_t pending_ = 0;
    size_t cancelled_ = 0;  // cancelled slots still in entries_
    uint64_t currentFrame_ = 0;
    int updating_ = 0;
    int batching_ = 0;
    bool needsCompact_ = false;
};

}  // namespace engine
