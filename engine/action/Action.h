#pragma once
// Timed actions. An action runs on one target node, owned by the director's
// ActionManager from runAction() until it ends, is stopped, or its node is
// cleaned up or destroyed. Time follows engine/base/Time.h: each frame adds
// one frame's dt; an action ends on the first frame at which its elapsed time
// + kTimeEpsilon reaches its duration, and its last update sees t = 1 exactly.
//
// Leaf actions implement update(t) with t in [0, 1]; composites (sequences,
// repeats, eases) drive their inner actions through step(dt).

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/base/BlockPool.h"
#include "engine/base/Time.h"
#include "engine/scene/Node.h"

namespace engine {

// Storage from the engine's block pool: sequences and spawns come and go with the actions.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(detail::takeBlock(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { detail::giveBlock(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

using ActionList = std::vector<std::unique_ptr<class Action>, PoolAllocator<std::unique_ptr<class Action>>>;

class Action {
public:
    virtual ~Action() = default;
    // Actions live in the engine's block pool (engine/base/BlockPool.h).
    static void* operator new(size_t size) { return detail::takeBlock(size); }
    static void operator delete(void* p, size_t size) noexcept { detail::giveBlock(p, size); }

    // A fresh copy that can run on another node (state not copied).
    virtual std::unique_ptr<Action> clone() const = 0;
    // The action played backwards, or nullptr (logged) when it has no reverse.
    virtual std::unique_ptr<Action> reverse() const;

    virtual void startWithTarget(Node* target);
    virtual void step(double dt);   // advances by dt seconds
    virtual void update(double t);  // leaf actions: progress 0..1
    virtual void stop();            // ends the action; called once when it ends or is stopped

    bool isDone() const { return done_; }
    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    double getDuration() const { return duration_; }  // seconds; infinity for endless actions
    double getElapsed() const { return elapsed_; }
    bool isStopRequested() const { return stopRequested_; }

protected:
    Action() = default;
    Action(const Action& other)
        : duration_(other.duration_), tag_(other.tag_), plainStep_(other.plainStep_) {}
    Action& operator=(const Action&) = delete;
    void setDuration(double seconds) {
        if (seconds >= 0) {
            duration_ = seconds;
        } else {
            refuseDuration(seconds);
        }
    }
    void markDone() { done_ = true; }
    // The inner action this one steps next, read ahead by the manager; composites keep it current.
    void setLead(Action* inner) { lead_ = inner; }
    // Runs `inner` up to `localTime` seconds of its own time; false when this action was stopped meanwhile.
    bool advanceInner(Action& inner, double localTime) {
        const double dt = localTime - inner.elapsed_;
        inner.stepDirect(dt > 0 ? dt : 0.0);
        return !stopRequested_;
    }
    // step(dt); an action that keeps the plain step below runs it here, without a virtual hop.
    void stepDirect(double dt) {
        if (plainStep_) {
            plainStep(dt);
        } else {
            step(dt);
        }
    }
    void plainStep(double dt) {
        elapsed_ += dt;
        const bool end = timeReached(elapsed_, duration_);
        update(end ? 1.0 : std::clamp(elapsed_ / duration_, 0.0, 1.0));
        if (end) done_ = true;
    }

    // 56 bytes in all, so that a leaf action with two floats of its own fits a 64-byte block.
    Node* target_ = nullptr;
    double elapsed_ = 0;

private:
    friend class ActionManager;
    void refuseDuration(double seconds);  // logs, and uses 0
    double duration_ = 0;
    Action* lead_ = nullptr;
    Action* nextInTarget_ = nullptr;  // the target's next action, in the order they were added
    int tag_ = kInvalidTag;
    uint32_t stepSlot_ : 29 = 0;  // the manager's index of this action in its step list

protected:
    bool plainStep_ : 1 = false;  // step() is Action::step (set by ActionImpl)

private:
    bool done_ : 1 = false;
    bool stopRequested_ : 1 = false;  // set by the manager so composites stop mid-step
};

inline constexpr double kForeverSeconds = std::numeric_limits<double>::infinity();

// Actions with a duration (moves, fades, delays, composites).
class ActionInterval : public Action {
protected:
    using Action::Action;
};

// Actions that act at once: they run in the first step they get.
class ActionInstant : public Action {
protected:
    using Action::Action;
};

// Gives a concrete action its clone() through its copy constructor, and lets the
// manager and composites step it directly when Derived keeps the plain step(). A class
// that overrides step() below a concrete action derives from ActionImpl itself.
template <class Derived, class Base>
class ActionImpl : public Base {
public:
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    ActionImpl() { this->plainStep_ = std::is_same_v<decltype(&Derived::step), void (Action::*)(double)>; }
    ActionImpl(const ActionImpl&) = default;
};

}  // namespace engine
