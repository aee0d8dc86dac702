#include "engine/scheduler/Scheduler.h"

#include <algorithm>

#include "engine/base/Compact.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Node.h"

namespace engine {

bool TimerHandle::isScheduled() const {
    return scheduler_ && scheduler_->isScheduled(*this);
}

void TimerHandle::cancel() const {
    if (scheduler_) scheduler_->cancel(*this);
}

TimerHandle Scheduler::scheduleEveryFrame(TimerCallback callback, Node* owner) {
    return add(std::move(callback), owner, 0, 0, kForever);
}

TimerHandle Scheduler::schedule(TimerCallback callback, double interval, Node* owner, int times,
                                double delay) {
    if (interval < 0 || delay < 0) {
        logf("Scheduler::schedule: negative interval %.6f or delay %.6f, using 0", interval, delay);
        interval = std::max(interval, 0.0);
        delay = std::max(delay, 0.0);
    }
    if (times == 0) {
        logf("Scheduler::schedule: times 0 schedules nothing");
        return {};
    }
    return add(std::move(callback), owner, interval, delay > 0 ? delay : interval, times);
}

TimerHandle Scheduler::scheduleOnce(TimerCallback callback, double delay, Node* owner) {
    if (delay < 0) {
        logf("Scheduler::scheduleOnce: negative delay %.6f, using 0", delay);
        delay = 0;
    }
    return add(std::move(callback), owner, delay, delay, 1);
}

TimerHandle Scheduler::scheduleNextFrame(TimerCallback callback, Node* owner) {
    return add(std::move(callback), owner, 0, 0, 1);
}

TimerHandle Scheduler::add(TimerCallback callback, Node* owner, double interval, double firstDelay,
                           int times) {
    if (!callback) {
        logLine("Scheduler: empty callback not scheduled");
        return {};
    }
    if (owner && owner->timerScheduler_ && owner->timerScheduler_ != this) {
        logf("Scheduler: node \"%s\" has its timers in another scheduler", owner->getName().c_str());
        return {};
    }
    // A reused entry keeps what its last timer left: every field is set here.
    Entry* e = takeEntry();
    e->callback = std::move(callback);
    e->owner = owner;
    e->ownerPrev = e->ownerNext = nullptr;
    e->interval = interval;
    e->firstDelay = firstDelay;
    e->elapsed = 0;
    e->remaining = times;
    e->fired = false;
    e->cancelled = false;
    e->addedFrame = currentFrame_;
    if (owner) {
        e->ownerNext = owner->timers_;
        if (owner->timers_) owner->timers_->ownerPrev = e;
        owner->timers_ = e;
        owner->timerScheduler_ = this;
    }
    if (freeSlots_.empty()) {
        e->slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        e->slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    slots_[e->slot].entry = e;
    ++pending_;
    TimerHandle handle(this, e->slot, slots_[e->slot].generation);
    entries_.push_back(e);
    return handle;
}

Scheduler::Entry* Scheduler::takeEntry() {
    if (spare_.empty()) {
        // Each chunk as large as all before it together: few chunks, and room grows with the peak.
        const size_t size = std::max<size_t>(64, entries_.size());
        chunks_.push_back(std::make_unique<Entry[]>(size));
        Entry* chunk = chunks_.back().get();
        spare_.reserve(spare_.size() + size);
        for (size_t i = size; i > 0; --i) spare_.push_back(chunk + i - 1);
    }
    Entry* e = spare_.back();
    spare_.pop_back();
    return e;
}

[[gnu::always_inline]] inline void Scheduler::unlinkFromOwner(Entry& e) {
    Node* owner = e.owner;
    if (!owner) return;
    if (e.ownerPrev) {
        e.ownerPrev->ownerNext = e.ownerNext;
    } else {
        owner->timers_ = e.ownerNext;
    }
    if (e.ownerNext) e.ownerNext->ownerPrev = e.ownerPrev;
    if (!owner->timers_) owner->timerScheduler_ = nullptr;
    e.owner = nullptr;
    e.ownerPrev = e.ownerNext = nullptr;
}

[[gnu::always_inline]] inline void Scheduler::retireBooks(Entry& e) {
    e.cancelled = true;
    unlinkFromOwner(e);
    Slot& slot = slots_[e.slot];
    slot.entry = nullptr;
    ++slot.generation;
    freeSlots_.push_back(e.slot);
    --pending_;
    ++cancelled_;
    needsCompact_ = true;
}

TimerCallback Scheduler::retire(Entry& e) {
    retireBooks(e);
    // During the phase the callback may be running (a self-cancel): it goes at compaction.
    return updating_ == 0 ? std::move(e.callback) : TimerCallback();
}

Scheduler::Entry* Scheduler::pending(const TimerHandle& handle) const {
    if (handle.slot_ >= slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.slot_];
    return slot.generation == handle.generation_ ? slot.entry : nullptr;
}

void Scheduler::cancel(const TimerHandle& handle) {
    Entry* e = pending(handle);
    if (!e) return;
    TimerCallback freed = retire(*e);
    compactIfSparse();
}

bool Scheduler::isScheduled(const TimerHandle& handle) const {
    return pending(handle) != nullptr;
}

void Scheduler::cancelAllForNode(Node* owner) {
    if (!owner || owner->timerScheduler_ != this) return;
    // Each callback dies once its timer is off the books; the list is read afresh after it,
    // so a destructor that cancels more of this node's timers is harmless.
    while (Entry* e = owner->timers_) {
        retireBooks(*e);
        if (updating_ == 0 && e->callback) TimerCallback dead = std::move(e->callback);
    }
    compactIfSparse();
}

void Scheduler::cancelAll() {
    std::vector<TimerCallback> freed;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.cancelled) continue;
        if (TimerCallback f = retire(e)) freed.push_back(std::move(f));
    }
    compactIfSparse();
}

size_t Scheduler::getTimerCount() const {
    return pending_;
}

void Scheduler::update(double dt) {
    TraversalLock lock;  // nodes removed by a callback die after this pass
    ++updating_;
    // Index loop: timers added by a callback land at the end and are skipped by their frame stamp.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.cancelled || e.addedFrame == currentFrame_) continue;
        if (e.owner && !e.owner->isActive()) continue;
        runEntry(e, dt);
    }
    --updating_;
    if (updating_ == 0 && needsCompact_) compact();
}

void Scheduler::compactNow() {
    // Outside the phase cancelled slots hold no callback any more: they go back in one pass,
    // without reading them when none is pending (a scene torn down whole).
    if (pending_ == 0) {
        if (spare_.size() < entries_.size()) spare_.swap(entries_);  // the fewer are copied
        spare_.insert(spare_.end(), entries_.begin(), entries_.end());
        entries_.clear();
        cancelled_ = 0;
        return;
    }
    size_t kept = 0;
    for (Entry* e : entries_) {
        if (e->cancelled) {
            spare_.push_back(e);
        } else {
            entries_[kept++] = e;
        }
    }
    entries_.resize(kept);
    cancelled_ = 0;
}

void Scheduler::recycle(std::vector<Entry*>& dead) {
    for (Entry* e : dead) {
        e->callback = nullptr;  // destroys a callback still held; the books are already straight
        spare_.push_back(e);
    }
}

void Scheduler::runEntry(Entry& e, double dt) {
    e.elapsed += dt;
    // An interval shorter than a frame may fire more than once per frame; the count stays exact.
    while (!e.cancelled) {
        double due = e.fired ? e.interval : e.firstDelay;
        if (!timeReached(e.elapsed, due)) break;
        double step = (due <= 0) ? dt : due;
        e.elapsed = (due <= 0) ? 0 : e.elapsed - due;
        e.fired = true;
        if (e.remaining > 0 && --e.remaining == 0) retire(e);
        // Entries are never freed during update, so the callback outlives a self-cancel.
        guard([&] { e.callback(step); });
        if (due <= 0) break;  // per-frame timers fire once a frame
    }
}

void Scheduler::compact() {
    // Slots are moved out first and destroyed last: a callback's captures may call back.
    std::vector<Entry*> dead;
    dead.reserve(cancelled_);
    extractIf(
        entries_, [](const Entry* e) { return e->cancelled; }, dead);
    cancelled_ = 0;
    needsCompact_ = false;
    recycle(dead);
}

}  // namespace engine
