/*
 * Declares actions that change a node's position, scale, angle, opacity, colour or visibility over
 * a set duration. Constructors and create() only store parameters, as no node is known yet;
 * startWithTarget() is the first to see one, so it must run before update(t), where t is the
 * progress and 1 means the end. The private and protected fields split accordingly into parameters
 * given at construction and state belonging to one run. Actions whose parameters describe a change
 * can build their opposite in reverse(), while those with an absolute target lack the information
 * for it. ActionManager starts an action when it is added and calls stop() when it finishes or is
 * removed.
 */
#pragma once
// Leaf timed actions on a node's geometry and look. "To" actions start from
// the node's value when they start and land exactly on the target at the end;
// "By" actions add to whatever else moves the node at the same time.

#include "engine/action/Action.h"

namespace engine {

// Has no reverse() of its own: the target point alone does not tell where the node came from.
class MoveTo : public ActionImpl<MoveTo, ActionInterval> {
public:
    MoveTo(double duration, Vec2 to) : to_(to) { setDuration(duration); }
    static std::unique_ptr<MoveTo> create(double duration, Vec2 to) {
        return std::make_unique<MoveTo>(duration, to);
    }
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    // from_ belongs to the current run, so one instance cannot serve two nodes at once.
    Vec2 to_, from_;
};

class MoveBy : public ActionImpl<MoveBy, ActionInterval> {
public:
    MoveBy(double duration, Vec2 delta) : delta_(delta) { setDuration(duration); }
    static std::unique_ptr<MoveBy> create(double duration, Vec2 delta) {
        return std::make_unique<MoveBy>(duration, delta);
    }
    // Builds a new, unstarted action of the same duration with both components negated: a delta of
    // (30, -10) becomes (-30, 10). Nothing of the current run is carried over, so it can be called
    // before or after this action has played.
    std::unique_ptr<Action> reverse() const override { return create(getDuration(), -delta_); }
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    // Only delta_ is a parameter; start_ and previous_ are run state and play no part in
    // reverse().
    Vec2 delta_, start_, previous_;
};

class ScaleTo : public ActionImpl<ScaleTo, ActionInterval> {
public:
    ScaleTo(double duration, float sx, float sy) : toX_(sx), toY_(sy) { setDuration(duration); }
    static std::unique_ptr<ScaleTo> create(double duration, float s) {
        return std::make_unique<ScaleTo>(duration, s, s);
    }
    static std::unique_ptr<ScaleTo> create(double duration, float sx, float sy) {
        return std::make_unique<ScaleTo>(duration, sx, sy);
    }
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    // The from values of 1 are placeholders until a start supplies the node's own scale.
    float toX_, toY_, fromX_ = 1, fromY_ = 1;
};

// Multiplies the scale: ScaleBy(2) doubles it.
class ScaleBy : public ActionImpl<ScaleBy, ActionInterval> {
public:
    ScaleBy(double duration, float sx, float sy) : byX_(sx), byY_(sy) { setDuration(duration); }
    static std::unique_ptr<ScaleBy> create(double duration, float s) {
        return std::make_unique<ScaleBy>(duration, s, s);
    }
    static std::unique_ptr<ScaleBy> create(double duration, float sx, float sy) {
        return std::make_unique<ScaleBy>(duration, sx, sy);
    }
    std::unique_ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    // byX_ and byY_ are factors, not target scales, so 1 leaves an axis unchanged and 0 collapses
    // it.
    float byX_, byY_, fromX_ = 1, fromY_ = 1;
};

// Turns straight from the current angle to the target angle (no wrapping at 360).
class RotateTo : public ActionImpl<RotateTo, ActionInterval> {
public:
    RotateTo(double duration, float degrees) : to_(degrees) { setDuration(duration); }
    static std::unique_ptr<RotateTo> create(double duration, float degrees) {
        return std::make_unique<RotateTo>(duration, degrees);
    }
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    // Angles are in degrees and compared as plain numbers: from 350 to 10 the node turns back
    // through 340 degrees, not forward through 20.
    float to_, from_ = 0;
};

class RotateBy : public ActionImpl<RotateBy, ActionInterval> {
public:
    RotateBy(double duration, float degrees) : by_(degrees) { setDuration(duration); }
    static std::unique_ptr<RotateBy> create(double duration, float degrees) {
        return std::make_unique<RotateBy>(duration, degrees);
    }
    // Negating the angle is enough, since turns add up: 90 is undone by -90, and 720 by two full
    // turns back.
    std::unique_ptr<Action> reverse() const override { return create(getDuration(), -by_); }
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    float by_, previous_ = 0;
};

class FadeTo : public ActionImpl<FadeTo, ActionInterval> {
public:
    // Opacity is a uint8_t, so a larger integer wraps before it gets here: 256 arrives as 0, fully
    // transparent.
    FadeTo(double duration, uint8_t opacity) : to_(opacity) { setDuration(duration); }
    static std::unique_ptr<FadeTo> create(double duration, uint8_t opacity) {
        return std::make_unique<FadeTo>(duration, opacity);
    }
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    uint8_t to_;
    uint8_t from_ = 255;
};

// From the current opacity to 255.
class FadeIn : public FadeTo {
public:
    explicit FadeIn(double duration) : FadeTo(duration, 255) {}
    static std::unique_ptr<FadeIn> create(double duration) { return std::make_unique<FadeIn>(duration); }
    // FadeIn inherits from FadeTo rather than from ActionImpl directly, so it makes its own copy
    // here; that keeps the type, and with it the reverse() below.
    std::unique_ptr<Action> clone() const override { return std::make_unique<FadeIn>(*this); }
    // An inline body here could not use FadeOut, which is declared further down.
    std::unique_ptr<Action> reverse() const override;
};

// From the current opacity to 0.
class FadeOut : public FadeTo {
public:
    explicit FadeOut(double duration) : FadeTo(duration, 0) {}
    static std::unique_ptr<FadeOut> create(double duration) { return std::make_unique<FadeOut>(duration); }
    std::unique_ptr<Action> clone() const override { return std::make_unique<FadeOut>(*this); }
    // The opposite always ends at 255, whatever the opacity was before the fade: a node faded out
    // from 100 comes back at 255, not at 100.
    std::unique_ptr<Action> reverse() const override { return FadeIn::create(getDuration()); }
};

class TintTo : public ActionImpl<TintTo, ActionInterval> {
public:
    TintTo(double duration, Color3B to) : to_(to) { setDuration(duration); }
    static std::unique_ptr<TintTo> create(double duration, uint8_t r, uint8_t g, uint8_t b) {
        return std::make_unique<TintTo>(duration, Color3B(r, g, b));
    }
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    Color3B to_, from_;
};

// Toggles visibility `times` times over the duration; restores it at the end.
class Blink : public ActionImpl<Blink, ActionInterval> {
public:
    // Zero or negative counts become 1, so times_ can be used as a divisor or multiplier of the
    // progress.
    Blink(double duration, int times) : times_(times < 1 ? 1 : times) { setDuration(duration); }
    static std::unique_ptr<Blink> create(double duration, int times) {
        return std::make_unique<Blink>(duration, times);
    }
    // Blinking has no direction, so a copy with the same count and duration is its own opposite.
    std::unique_ptr<Action> reverse() const override { return clone(); }
    void startWithTarget(Node* target) override;
    void update(double t) override;
    // ActionManager calls this both when the blink finishes and when it is removed midway,
    // possibly during a hidden phase.
    void stop() override;

private:
    int times_;
    bool originalVisible_ = true;
};

// The same struct serves both Bezier actions, and the action decides how the points are read. For
// a node at (100, 50) that should end at (200, 50), BezierBy takes endPosition (100, 0) and
// BezierTo takes (200, 50).
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Cubic Bezier from the start position; the points are relative to it.
class BezierBy : public ActionImpl<BezierBy, ActionInterval> {
public:
    BezierBy(double duration, BezierConfig config) : config_(config) { setDuration(duration); }
    static std::unique_ptr<BezierBy> create(double duration, const BezierConfig& c) {
        return std::make_unique<BezierBy>(duration, c);
    }
    std::unique_ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    BezierConfig config_;
    Vec2 start_, previous_;
};

// Cubic Bezier to absolute points.
class BezierTo : public BezierBy {
public:
    // The base receives the absolute points too, though BezierBy reads config_ as relative; the
    // two readings agree only for a start at the origin.
    BezierTo(double duration, BezierConfig config) : BezierBy(duration, config), absolute_(config) {}
    static std::unique_ptr<BezierTo> create(double duration, const BezierConfig& c) {
        return std::make_unique<BezierTo>(duration, c);
    }
    std::unique_ptr<Action> clone() const override { return std::make_unique<BezierTo>(*this); }
    // Skips BezierBy::reverse(), which works on relative points, and goes straight to the version
    // in Action.
    std::unique_ptr<Action> reverse() const override { return Action::reverse(); }
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    // The points as the caller gave them, kept apart from config_ so that they survive whatever a
    // run does to the base's copy.
    BezierConfig absolute_;
};

// `jumps` arcs of `height` while moving by `delta`.
class JumpBy : public ActionImpl<JumpBy, ActionInterval> {
public:
    // At least one jump is made: a count of 0 or -3 is stored as 1.
    JumpBy(double duration, Vec2 delta, float height, int jumps)
        : delta_(delta), height_(height), jumps_(jumps < 1 ? 1 : jumps) {
        setDuration(duration);
    }
    static std::unique_ptr<JumpBy> create(double duration, Vec2 delta, float height, int jumps) {
        return std::make_unique<JumpBy>(duration, delta, height, jumps);
    }
    // Only the travel is negated. Height and count stay as they are, so the way back still arcs to
    // the same side.
    std::unique_ptr<Action> reverse() const override {
        return create(getDuration(), -delta_, height_, jumps_);
    }
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    Vec2 delta_;
    float height_;
    int jumps_;
    Vec2 start_, previous_;
};

class JumpTo : public JumpBy {
public:
    // The delta depends on where the node stands at the start, so the base gets a zero delta for
    // now.
    JumpTo(double duration, Vec2 to, float height, int jumps)
        : JumpBy(duration, {}, height, jumps), to_(to) {}
    static std::unique_ptr<JumpTo> create(double duration, Vec2 to, float height, int jumps) {
        return std::make_unique<JumpTo>(duration, to, height, jumps);
    }
    std::unique_ptr<Action> clone() const override { return std::make_unique<JumpTo>(*this); }
    // The inherited JumpBy::reverse() would negate delta_, which is still zero before a start, and
    // yield jumps on the spot; hence the direct call to Action's version.
    std::unique_ptr<Action> reverse() const override { return Action::reverse(); }
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    Vec2 to_;
};

}  // namespace engine
