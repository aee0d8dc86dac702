/*
 * These actions change one node property as a function of the time fraction t, after
 * startWithTarget has recorded what they need from the node. The "To" kinds blend from the
 * recorded value to a fixed goal, and the moving ones set that goal outright at t >= 1 so rounding
 * can't miss it. The relative position moves and RotateBy instead work from what changed since
 * their last update, so they combine with other movers of the same node. Starting again records
 * afresh, which lets a repeat continue from where the node is.
 */
#include "engine/action/ActionInterval.h"

#include <cmath>

namespace engine {
namespace {

float lerp(float a, float b, double t) {
    return static_cast<float>(a + (b - a) * t);
}

uint8_t lerpByte(uint8_t a, uint8_t b, double t) {
    // Rounds to nearest, where a bare cast would cut off: from 0 to 255 at t = 0.5 gives 128, not
    // 127.
    return static_cast<uint8_t>(std::lround(a + (static_cast<int>(b) - a) * t));
}

float bezier(float a, float b, float c, float d, double t) {
    double u = 1 - t;
    return static_cast<float>(u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d);
}

// Each hop is a parabola, 4f(1 - f), that peaks at 1 halfway. With 2 jumps, t = 0.25 is the top of
// the first hop; at t = 1 the fraction wraps to 0, leaving just delta.
Vec2 jumpOffset(Vec2 delta, float height, int jumps, double t) {
    double frac = std::fmod(t * jumps, 1.0);
    double y = height * 4 * frac * (1 - frac) + delta.y * t;
    return {static_cast<float>(delta.x * t), static_cast<float>(y)};
}

}  // namespace

void MoveTo::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    from_ = target->getPosition();
}

void MoveTo::update(double t) {
    target_->setPosition(t >= 1 ? to_ : Vec2(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t)));
}

void MoveBy::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(double t) {
    // Whatever else moved the node since the last update moves the start along.
    start_ += target_->getPosition() - previous_;
    Vec2 p = start_ + Vec2(static_cast<float>(delta_.x * t), static_cast<float>(delta_.y * t));
    target_->setPosition(p);
    // Must be the position just set, or the next update would take this action's own movement for
    // someone else's.
    previous_ = p;
}

void ScaleTo::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}

void ScaleTo::update(double t) {
    if (t >= 1) {
        target_->setScale(toX_, toY_);
    } else {
        target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
    }
}

std::unique_ptr<Action> ScaleBy::reverse() const {
    // A factor of 0 has no inverse, so its reverse factor is 0 as well and no division by zero
    // takes place.
    return create(getDuration(), byX_ == 0 ? 0 : 1 / byX_, byY_ == 0 ? 0 : 1 / byY_);
}

void ScaleBy::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}

void ScaleBy::update(double t) {
    // Factors apply to the recorded scale: from 2 by a factor of 3 passes 4 at t = 0.5 and ends at
    // 6. Scale changes made by others meanwhile are overwritten.
    target_->setScale(lerp(fromX_, fromX_ * byX_, t), lerp(fromY_, fromY_ * byY_, t));
}

void RotateTo::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    from_ = target->getRotation();
}

void RotateTo::update(double t) {
    // Blends the plain numbers with no search for the shorter way round: 350 to 10 turns back
    // through 340 degrees.
    target_->setRotation(t >= 1 ? to_ : lerp(from_, to_, t));
}

void RotateBy::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    previous_ = 0;
}

void RotateBy::update(double t) {
    float now = static_cast<float>(by_ * t);
    // Adds only the turn since the last update, so other rotations survive. For 90 degrees, going
    // from t = 0.25 to 0.5 adds 22.5.
    target_->setRotation(target_->getRotation() + now - previous_);
    previous_ = now;
}

void FadeTo::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(double t) {
    target_->setOpacity(t >= 1 ? to_ : lerpByte(from_, to_, t));
}

std::unique_ptr<Action> FadeIn::reverse() const {
    return FadeOut::create(getDuration());
}

void TintTo::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(double t) {
    target_->setColor(
        {lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
}

void Blink::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(double t) {
    double slice = 1.0 / times_;
    double m = std::fmod(t, slice);
    // Each slice is hidden in its first half and visible in its second. With times_ = 2 a slice is
    // 0.5, so t = 0.1 hides the node and t = 0.3 shows it.
    target_->setVisible(t >= 1 ? originalVisible_ : m > slice / 2);
}

void Blink::stop() {
    // Restores the visibility even when stopped in a hidden phase; target_ is null-checked here
    // before use.
    if (target_) target_->setVisible(originalVisible_);
}

// The same curve walked from its end: control points swap and are measured from the old end. On
// one axis, points 10 and 30 with end 40 become -10 and -30 with end -40.
std::unique_ptr<Action> BezierBy::reverse() const {
    BezierConfig r;
    r.controlPoint1 = config_.controlPoint2 - config_.endPosition;
    r.controlPoint2 = config_.controlPoint1 - config_.endPosition;
    r.endPosition = -config_.endPosition;
    return create(getDuration(), r);
}

void BezierBy::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void BezierBy::update(double t) {
    const BezierConfig& c = config_;
    Vec2 offset(bezier(0, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
                bezier(0, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t));
    start_ += target_->getPosition() - previous_;
    Vec2 p = start_ + offset;
    target_->setPosition(p);
    previous_ = p;
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // The base start must come first, since it fills start_. Offsets are rebuilt from absolute_ at
    // each start: a goal of 50 from a start of 10 becomes 40.
    config_.controlPoint1 = absolute_.controlPoint1 - start_;
    config_.controlPoint2 = absolute_.controlPoint2 - start_;
    config_.endPosition = absolute_.endPosition - start_;
}

void BezierTo::update(double t) {
    if (t >= 1) {
        // Lands on the goal even if other movers shifted start_ along the way.
        target_->setPosition(absolute_.endPosition);
        previous_ = absolute_.endPosition;
        return;
    }
    BezierBy::update(t);
}

void JumpBy::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(double t) {
    start_ += target_->getPosition() - previous_;
    Vec2 p = start_ + jumpOffset(delta_, height_, jumps_, t);
    target_->setPosition(p);
    previous_ = p;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Worked out anew at each start, so a second pass from the goal itself hops in place.
    delta_ = to_ - start_;
}

void JumpTo::update(double t) {
    if (t >= 1) {
        target_->setPosition(to_);
        previous_ = to_;
        return;
    }
    JumpBy::update(t);
}

}  // namespace engine
