#pragma once
// Eases reshape the time of an inner action: at time fraction t of the ease,
// the inner action is at fraction f(t). Every ease has f(0) = 0 and f(1) = 1,
// so the inner action lands on its end value on the ease's last frame.

#include "engine/action/Action.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    void stop() override;
    Action* getInnerAction() const { return inner_.get(); }
    // The easing curve: maps 0..1 to 0..1 with the ends fixed.
    virtual double ease(double t) const = 0;

protected:
    explicit ActionEase(std::unique_ptr<Action> inner);
    ActionEase(const ActionEase& other);
    std::unique_ptr<Action> inner_;
};

// t^rate
class EaseIn : public ActionEase {
public:
    EaseIn(std::unique_ptr<Action> inner, float rate) : ActionEase(std::move(inner)), rate_(rate) {}
    static std::unique_ptr<EaseIn> create(std::unique_ptr<Action> inner, float rate);
    std::unique_ptr<Action> clone() const override { return std::make_unique<EaseIn>(*this); }
    std::unique_ptr<Action> reverse() const override;
    double ease(double t) const override;

private:
    float rate_;
};

// t^(1/rate)
class EaseOut : public ActionEase {
public:
    EaseOut(std::unique_ptr<Action> inner, float rate) : ActionEase(std::move(inner)), rate_(rate) {}
    static std::unique_ptr<EaseOut> create(std::unique_ptr<Action> inner, float rate);
    std::unique_ptr<Action> clone() const override { return std::make_unique<EaseOut>(*this); }
    std::unique_ptr<Action> reverse() const override;
    double ease(double t) const override;

private:
    float rate_;
};

// First half (2t)^rate / 2, second half mirrored.
class EaseInOut : public ActionEase {
public:
    EaseInOut(std::unique_ptr<Action> inner, float rate) : ActionEase(std::move(inner)), rate_(rate) {}
    static std::unique_ptr<EaseInOut> create(std::unique_ptr<Action> inner, float rate);
    std::unique_ptr<Action> clone() const override { return std::make_unique<EaseInOut>(*this); }
    std::unique_ptr<Action> reverse() const override;
    double ease(double t) const override;

private:
    float rate_;
};

// 1 - cos(t * pi / 2)
class EaseSineIn : public ActionEase {
public:
    explicit EaseSineIn(std::unique_ptr<Action> inner) : ActionEase(std::move(inner)) {}
    static std::unique_ptr<EaseSineIn> create(std::unique_ptr<Action> inner);
    std::unique_ptr<Action> clone() const override { return std::make_unique<EaseSineIn>(*this); }
    std::unique_ptr<Action> reverse() const override;
    double ease(double t) const override;
};

// sin(t * pi / 2)
class EaseSineOut : public ActionEase {
public:
    explicit EaseSineOut(std::unique_ptr<Action> inner) : ActionEase(std::move(inner)) {}
    static std::unique_ptr<EaseSineOut> create(std::unique_ptr<Action> inner);
    std::unique_ptr<Action> clone() const override { return std::make_unique<EaseSineOut>(*this); }
    std::unique_ptr<Action> reverse() const override;
    double ease(double t) const override;
};

}  // namespace engine
