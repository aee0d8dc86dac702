/*
 * An ease runs its inner action at a bent pace: step turns elapsed time into a fraction, passes it
 * through the subclass's ease curve and advances the inner action to that share of the common
 * duration. The factories refuse a null inner action, since the base constructor reads its
 * duration. Reversing an ease reverses the inner action and wraps it in the partner curve, or
 * yields null if the inner action has no reverse.
 */
#include "engine/action/ActionEase.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/base/Time.h"

namespace engine {
namespace {

// Keeps the ends exact whatever the floating point does in between.
double pinEnds(double t, double v) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return v;
}

// t^rate; the common square as one rounded product (pow may be off by one unit in the last place).
double power(double t, float rate) {
    return rate == 2 ? t * t : std::pow(t, rate);
}

template <class E, class... Args>
std::unique_ptr<E> makeEase(const char* name, std::unique_ptr<Action> inner, Args... args) {
    if (!inner) {
        logf("%s: null inner action", name);
        return nullptr;
    }
    return std::make_unique<E>(std::move(inner), args...);
}

}  // namespace

ActionEase::ActionEase(std::unique_ptr<Action> inner) : inner_(std::move(inner)) {
    setLead(inner_.get());
    setDuration(inner_->getDuration());
}

ActionEase::ActionEase(const ActionEase& other) : ActionInterval(other), inner_(other.inner_->clone()) {
    // Points the lead at the clone, since the inner action of other belongs to other.
    setLead(inner_.get());
}

void ActionEase::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

// For EaseIn with rate 2 over 4 seconds, elapsed_ at 2 gives t = 0.5 and a curve value of 0.25, so
// the inner action is advanced to second 1.
void ActionEase::step(double dt) {
    elapsed_ += dt;
    const double d = getDuration();
    const bool end = timeReached(elapsed_, d);
    // A duration of zero must not be divided by; it counts as finished.
    const double t = end ? 1.0 : (d > 0 ? elapsed_ / d : 1.0);
    // The curves in use only go forwards, so the inner action is simply run up to f(t) of its time.
    if (!inner_->isDone()) {
        if (end) {
            // The small excess puts the inner action past its end, so rounding can't leave it just
            // short of done when the ease finishes.
            advanceInner(*inner_, d + kTimeEpsilon);
        } else {
            advanceInner(*inner_, ease(t) * d);
        }
    }
    if (end) markDone();
}

void ActionEase::stop() {
    inner_->stop();
}

std::unique_ptr<EaseIn> EaseIn::create(std::unique_ptr<Action> inner, float rate) {
    return makeEase<EaseIn>("EaseIn", std::move(inner), rate);
}
std::unique_ptr<Action> EaseIn::reverse() const {
    auto r = inner_->reverse();
    // The rate is handed over unchanged, so reversing twice gives back the same curve.
    return r ? EaseOut::create(std::move(r), rate_) : nullptr;
}
double EaseIn::ease(double t) const {
    return pinEnds(t, power(t, rate_));
}

std::unique_ptr<EaseOut> EaseOut::create(std::unique_ptr<Action> inner, float rate) {
    return makeEase<EaseOut>("EaseOut", std::move(inner), rate);
}
std::unique_ptr<Action> EaseOut::reverse() const {
    auto r = inner_->reverse();
    return r ? EaseIn::create(std::move(r), rate_) : nullptr;
}
double EaseOut::ease(double t) const {
    return pinEnds(t, rate_ == 2 ? std::sqrt(t) : std::pow(t, 1.0 / rate_));
}

std::unique_ptr<EaseInOut> EaseInOut::create(std::unique_ptr<Action> inner, float rate) {
    return makeEase<EaseInOut>("EaseInOut", std::move(inner), rate);
}
std::unique_ptr<Action> EaseInOut::reverse() const {
    auto r = inner_->reverse();
    // The curve is its own mirror image, so it needs no partner: with rate 2 it gives 0.125 at t =
    // 0.25 and 0.875 at t = 0.75.
    return r ? EaseInOut::create(std::move(r), rate_) : nullptr;
}
double EaseInOut::ease(double t) const {
    double u = t * 2;
    double v = u < 1 ? 0.5 * power(u, rate_) : 1.0 - 0.5 * power(2 - u, rate_);
    return pinEnds(t, v);
}

std::unique_ptr<EaseSineIn> EaseSineIn::create(std::unique_ptr<Action> inner) {
    return makeEase<EaseSineIn>("EaseSineIn", std::move(inner));
}
std::unique_ptr<Action> EaseSineIn::reverse() const {
    auto r = inner_->reverse();
    // Sine out is the exact time mirror of sine in: 1 - f(1 - t) turns 1 - cos into sin.
    return r ? EaseSineOut::create(std::move(r)) : nullptr;
}
double EaseSineIn::ease(double t) const {
    // The cosine of a rounded pi / 2 is not exactly zero, so the pin is what makes the last value
    // exactly 1.
    return pinEnds(t, 1.0 - std::cos(t * std::numbers::pi / 2));
}

std::unique_ptr<EaseSineOut> EaseSineOut::create(std::unique_ptr<Action> inner) {
    return makeEase<EaseSineOut>("EaseSineOut", std::move(inner));
}
std::unique_ptr<Action> EaseSineOut::reverse() const {
    auto r = inner_->reverse();
    return r ? EaseSineIn::create(std::move(r)) : nullptr;
}
double EaseSineOut::ease(double t) const {
    return pinEnds(t, std::sin(t * std::numbers::pi / 2));
}

}  // namespace engine
