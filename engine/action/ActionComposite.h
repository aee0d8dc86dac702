#pragma once
// Actions built from other actions: sequences, spawns, repeats, delays.
// Durations: a Sequence lasts the sum of its actions, a Spawn the longest one,
// Repeat(n) n times its action. Time left over when one part ends carries into
// the next, so a chain of parts ends exactly at the sum of their durations.

#include "engine/action/Action.h"

namespace engine {

namespace detail {
// The inner actions of a sequence or a spawn, owned, in order: up to four in place, more in one
// block of the pool, so that a composite and its list come in one piece. Null actions are
// skipped (logged with the composite's name).
class InnerActions {
public:
    InnerActions() = default;
    InnerActions(const InnerActions&) = delete;
    InnerActions& operator=(const InnerActions&) = delete;
    ~InnerActions();

    template <class... Ts>
    void take(const char* who, std::unique_ptr<Ts>... actions) {
        reserve(sizeof...(Ts));
        (add(who, std::move(actions)), ...);
    }
    void take(const char* who, ActionList actions);
    void cloneFrom(const InnerActions& other);  // fresh copies of other's actions

    size_t size() const { return size_; }
    Action& operator[](size_t i) const { return *items_[i]; }
    Action* const* begin() const { return items_; }
    Action* const* end() const { return items_ + size_; }

private:
    static constexpr uint32_t kInPlace = 4;
    void reserve(size_t n);  // before the first add
    void add(const char* who, std::unique_ptr<Action> action) {
        if (action) {
            items_[size_++] = action.release();
        } else {
            skipNull(who);
        }
    }
    static void skipNull(const char* who);

    Action** items_ = inPlace_;
    uint32_t size_ = 0;
    uint32_t capacity_ = kInPlace;
    Action* inPlace_[kInPlace];
};
}  // namespace detail

class DelayTime : public ActionImpl<DelayTime, ActionInterval> {
public:
    explicit DelayTime(double seconds) { setDuration(seconds); }
    static std::unique_ptr<DelayTime> create(double seconds) { return std::make_unique<DelayTime>(seconds); }
    std::unique_ptr<Action> reverse() const override { return clone(); }
};

// Runs its actions one after another. An instant action runs in the frame its turn comes.
class Sequence : public ActionInterval {
public:
    template <class... Ts>
    static std::unique_ptr<Sequence> create(std::unique_ptr<Ts>... actions) {
        std::unique_ptr<Sequence> s(new Sequence);
        s->actions_.take("Sequence", std::move(actions)...);
        s->sumDurations();
        return s;
    }
    static std::unique_ptr<Sequence> createWithList(ActionList actions);  // null entries are skipped (logged)

    explicit Sequence(ActionList actions);
    Sequence(const Sequence& other);
    std::unique_ptr<Action> clone() const override { return std::make_unique<Sequence>(*this); }
    std::unique_ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    void stop() override;

private:
    Sequence() = default;
    void sumDurations();
    detail::InnerActions actions_;
    double currentStart_ = 0;  // elapsed time at which the current action began
    uint32_t index_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions at the same time; ends when the longest one ends.
class Spawn : public ActionInterval {
public:
    template <class... Ts>
    static std::unique_ptr<Spawn> create(std::unique_ptr<Ts>... actions) {
        std::unique_ptr<Spawn> s(new Spawn);
        s->actions_.take("Spawn", std::move(actions)...);
        s->takeLongest();
        return s;
    }
    static std::unique_ptr<Spawn> createWithList(ActionList actions);

    explicit Spawn(ActionList actions);
    Spawn(const Spawn& other);
    std::unique_ptr<Action> clone() const override { return std::make_unique<Spawn>(*this); }
    std::unique_ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    void stop() override;

private:
    Spawn() = default;
    void takeLongest();
    detail::InnerActions actions_;
};

// Plays its action `times` times; "To" actions re-read their start at each pass.
class Repeat : public ActionInterval {
public:
    static std::unique_ptr<Repeat> create(std::unique_ptr<Action> action, unsigned times);

    Repeat(std::unique_ptr<Action> action, unsigned times);
    Repeat(const Repeat& other);
    std::unique_ptr<Action> clone() const override { return std::make_unique<Repeat>(*this); }
    std::unique_ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    void stop() override;
    unsigned getTimesDone() const { return passes_; }

private:
    std::unique_ptr<Action> inner_;
    unsigned times_ = 1;
    unsigned passes_ = 0;
};

// Plays its action again and again; never ends by itself. An action without
// duration runs once a frame.
class RepeatForever : public ActionInterval {
public:
    static std::unique_ptr<RepeatForever> create(std::unique_ptr<Action> action);

    explicit RepeatForever(std::unique_ptr<Action> action);
    RepeatForever(const RepeatForever& other);
    std::unique_ptr<Action> clone() const override { return std::make_unique<RepeatForever>(*this); }
    std::unique_ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    void stop() override;

private:
    std::unique_ptr<Action> inner_;
    double passStart_ = 0;
};

// Plays a leaf action backwards in time (update(1 - t)).
class ReverseTime : public ActionInterval {
public:
    static std::unique_ptr<ReverseTime> create(std::unique_ptr<Action> action);

    explicit ReverseTime(std::unique_ptr<Action> action);
    ReverseTime(const ReverseTime& other);
    std::unique_ptr<Action> clone() const override { return std::make_unique<ReverseTime>(*this); }
    std::unique_ptr<Action> reverse() const override { return inner_->clone(); }
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;
    Action* getInner() const { return inner_.get(); }

private:
    std::unique_ptr<Action> inner_;
};

}  // namespace engine
