#pragma once
// Instant actions: they act once, in the frame their turn comes.

#include <functional>

#include "engine/action/Action.h"

namespace engine {

class Show : public ActionImpl<Show, ActionInstant> {
public:
    static std::unique_ptr<Show> create() { return std::make_unique<Show>(); }
    void update(double t) override;
    std::unique_ptr<Action> reverse() const override;
};

class Hide : public ActionImpl<Hide, ActionInstant> {
public:
    static std::unique_ptr<Hide> create() { return std::make_unique<Hide>(); }
    void update(double t) override;
    std::unique_ptr<Action> reverse() const override;
};

class Place : public ActionImpl<Place, ActionInstant> {
public:
    explicit Place(Vec2 position) : position_(position) {}
    static std::unique_ptr<Place> create(Vec2 position) { return std::make_unique<Place>(position); }
    void update(double t) override;

private:
    Vec2 position_;
};

// Calls a function. A throw is reported through engine::guard and stops the
// action (and a sequence holding it); the frame goes on.
class CallFunc : public ActionImpl<CallFunc, ActionInstant> {
public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    static std::unique_ptr<CallFunc> create(std::function<void()> fn) {
        return std::make_unique<CallFunc>(std::move(fn));
    }
    void update(double t) override;
    std::unique_ptr<Action> reverse() const override { return clone(); }

private:
    std::function<void()> fn_;
};

// Removes the target (with cleanup) at the end of the frame in which it runs.
class RemoveSelf : public ActionImpl<RemoveSelf, ActionInstant> {
public:
    static std::unique_ptr<RemoveSelf> create() { return std::make_unique<RemoveSelf>(); }
    void update(double t) override;
};

}  // namespace engine
