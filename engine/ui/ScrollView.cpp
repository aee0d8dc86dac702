/*
 * Scrolls an inner container behind a clipped view. The state is offset_, the distance from the
 * content's top left corner, with y growing downwards; setOffset turns it into the container's
 * position and fires the events. Touches on the view itself and touches passed up by child widgets
 * both end in handlePress, handleMove and handleRelease. After a release, motion_ says which kind
 * of movement update advances each frame: inertia, an automatic scroll or a bounce back. Event
 * handlers may start or stop a motion, so the step methods check motion_ again after setOffset.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/director/Director.h"

namespace engine {
namespace {

constexpr float kDragResistance = 0.5f;   // past an edge the content follows the finger at half speed
constexpr int kVelocityFrames = 6;        // moves of the last frames that make the release speed
constexpr float kMaxVelocity = 3000;      // points per second
constexpr float kInertiaDecay = 0.94f;    // per frame
constexpr float kOverscrollDecay = 0.5f;  // extra per frame while past an edge
constexpr float kStopVelocity = 5;        // points per second

// Finger space: inside the range offsets map 1:1, past an edge at kDragResistance.
float toFinger(float o, float max) {
    if (o < 0) return o / kDragResistance;
    if (o > max) return max + (o - max) / kDragResistance;
    return o;
}

// The inverse of toFinger: with the resistance at 0.5, offset -20 is finger position -40, and -40
// comes back as -20.
float fromFinger(float f, float max) {
    if (f < 0) return f * kDragResistance;
    if (f > max) return max + (f - max) * kDragResistance;
    return f;
}

// Fast at first, slow at the end: half of the time covers 0.875 of the way.
float easeOut(float t) {
    const float u = 1 - t;
    return 1 - u * u * u;
}

}  // namespace

std::unique_ptr<ScrollView> ScrollView::create() {
    return std::make_unique<ScrollView>();
}

ScrollView::ScrollView() {
    setClippingEnabled(true);
    setTouchEnabled(true);
    ensureInner();
}

// ---- Inner container

Layout* ScrollView::ensureInner() {
    Layout* in = inner_.get();
    // A container moved to another parent no longer counts, so the parent is checked as well as
    // the reference.
    if (in && in->getParent() == this) return in;
    if (in) logf("ScrollView \"%s\": inner container was taken out; a new one is made", getName().c_str());
    auto fresh = Layout::create();
    fresh->setName("");
    in = Node::addChild(std::move(fresh));
    // Set before applyInnerGeometry, which finds the container through inner_ and does nothing
    // without it.
    inner_ = NodeRef<Layout>(in);
    applyInnerGeometry();
    return in;
}

// Falls back to the view itself when the container is gone, so callers always get a node and
// compare it with this to tell the two cases apart.
const Node* ScrollView::getContentParent() const {
    const Layout* in = inner_.get();
    return in && in->getParent() == this ? in : static_cast<const Node*>(this);
}

Node* ScrollView::getChildByName(const std::string& name) const {
    const Node* content = getContentParent();
    // The base class lookup is named outright for the view itself, so the search cannot come back
    // into this method.
    return content == this ? Node::getChildByName(name) : content->getChildByName(name);
}

Node* ScrollView::getChildByTag(int tag) const {
    const Node* content = getContentParent();
    return content == this ? Node::getChildByTag(tag) : content->getChildByTag(tag);
}

void ScrollView::setInnerContainerSize(const Size& size) {
    // The wish is kept apart from the size in use. With 200 asked for in a view 300 high the
    // container is 300 high; if the view shrinks to 150 it becomes 200.
    requestedInnerSize_ = size;
    applyInnerGeometry();
}

Size ScrollView::getInnerContainerSize() const {
    const Node* in = getContentParent();
    return in == this ? getContentSize() : in->getContentSize();
}

Vec2 ScrollView::getInnerContainerPosition() const {
    const Node* in = getContentParent();
    return in == this ? Vec2() : in->getPosition();
}

void ScrollView::applyInnerGeometry() {
    Layout* in = inner_.get();
    if (!in || in->getParent() != this) return;
    const Size view = getContentSize();
    const Size inner(std::max(requestedInnerSize_.width, view.width),
                     std::max(requestedInnerSize_.height, view.height));
    in->setContentSize(inner);
    // Runs after the container has its new size, since the range depends on it: a view of 200
    // whose content shrinks from 1000 to 600 pulls offset 700 back to 400. While scrolling, the
    // offset is left alone even past an edge.
    setOffset(isScrolling() ? offset_ : clampOffset(offset_));
}

void ScrollView::onSizeChanged() {
    applyInnerGeometry();
}

// ---- Offsets

Vec2 ScrollView::getMaxScrollOffset() const {
    const Size view = getContentSize();
    const Size inner = getInnerContainerSize();
    // Content smaller than the view gives 0, not a negative range; clampOffset relies on this, as
    // std::clamp needs its lower bound not above the upper one.
    return {std::max(0.0f, inner.width - view.width), std::max(0.0f, inner.height - view.height)};
}

Vec2 ScrollView::clampOffset(Vec2 o) const {
    const Vec2 max = getMaxScrollOffset();
    return {std::clamp(o.x, 0.0f, max.x), std::clamp(o.y, 0.0f, max.y)};
}

float ScrollView::getScrolledPercentVertical() const {
    const float max = getMaxScrollOffset().y;
    // Offset 150 of at most 600 is 25 percent. Past an edge the result stays at 0 or 100, and an
    // axis that cannot scroll gives 0 instead of dividing by zero.
    return max > 0 ? std::clamp(offset_.y / max * 100, 0.0f, 100.0f) : 0;
}

float ScrollView::getScrolledPercentHorizontal() const {
    const float max = getMaxScrollOffset().x;
    return max > 0 ? std::clamp(offset_.x / max * 100, 0.0f, 100.0f) : 0;
}

ScrollView::Edges ScrollView::edgesAt(Vec2 o) const {
    const Vec2 max = getMaxScrollOffset();
    // Being past an edge counts as being at it, so moving from overscroll back to the edge is no
    // new arrival.
    return {o.y <= 0, o.y >= max.y, o.x <= 0, o.x >= max.x};
}

void ScrollView::setOffset(Vec2 next) {
    Layout* in = inner_.get();
    // Must be taken before offset_ changes, or no arrival at an edge could be seen.
    const Edges before = edgesAt(offset_);
    const bool moved = next != offset_;
    offset_ = next;
    if (in && in->getParent() == this) {
        const Size view = getContentSize();
        const Size inner = in->getContentSize();
        // The container's y grows upwards. In a view 200 high with content 500 high, offset 0
        // gives y = -300, which lines up the tops, and offset 300 gives y = 0, which lines up the
        // bottoms.
        in->setPosition(-offset_.x, offset_.y + view.height - inner.height);
    }
    // The container is placed above even when the offset is the same, because the sizes may have
    // changed; events need a real move.
    if (!moved) return;
    fire(EventType::Scrolling);
    // Arrivals only on axes that can scroll: a view no larger than its content sits at both edges.
    const Vec2 max = getMaxScrollOffset();
    // Read from offset_ again, not from next, because the Scrolling handler may have moved the
    // content.
    const Edges after = edgesAt(offset_);
    if (max.y > 0 && after.top && !before.top) fire(EventType::ScrollToTop);
    if (max.y > 0 && after.bottom && !before.bottom) fire(EventType::ScrollToBottom);
    if (max.x > 0 && after.left && !before.left) fire(EventType::ScrollToLeft);
    if (max.x > 0 && after.right && !before.right) fire(EventType::ScrollToRight);
}

void ScrollView::fire(EventType type) {
    if (!eventCallback_) return;
    EventCallback callback = eventCallback_;  // the callback may replace itself
    const Vec2 offset = offset_;
    guard([&] { callback(this, type, offset); });
}

void ScrollView::setDirection(Direction direction) {
    direction_ = direction;
}

// ---- Jumps and scrolls

void ScrollView::jumpToOffset(Vec2 offset) {
    // Otherwise a running motion would overwrite the jump in its next step. The stopped motion
    // fires no end event.
    stopMotion();
    setOffset(clampOffset(offset));
}

void ScrollView::jumpToTop() {
    jumpToOffset({offset_.x, 0});
}

void ScrollView::jumpToBottom() {
    jumpToOffset({offset_.x, getMaxScrollOffset().y});
}

void ScrollView::jumpToLeft() {
    jumpToOffset({0, offset_.y});
}

void ScrollView::jumpToRight() {
    jumpToOffset({getMaxScrollOffset().x, offset_.y});
}

void ScrollView::jumpToPercentVertical(float percent) {
    // The percentage is of the scroll range, not of the content's height: 25 percent of a range of
    // 600 is offset 150.
    jumpToOffset({offset_.x, std::clamp(percent, 0.0f, 100.0f) / 100 * getMaxScrollOffset().y});
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    jumpToOffset({std::clamp(percent, 0.0f, 100.0f) / 100 * getMaxScrollOffset().x, offset_.y});
}

void ScrollView::jumpToPercentBothDirection(Vec2 percent) {
    const Vec2 max = getMaxScrollOffset();
    jumpToOffset({std::clamp(percent.x, 0.0f, 100.0f) / 100 * max.x,
                  std::clamp(percent.y, 0.0f, 100.0f) / 100 * max.y});
}

void ScrollView::scrollToOffset(Vec2 offset, float seconds, bool attenuated) {
    startAutoScroll(clampOffset(offset), seconds, attenuated, Motion::Auto);
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
    scrollToOffset({offset_.x, 0}, seconds, attenuated);
}

void ScrollView::scrollToBottom(float seconds, bool attenuated) {
    scrollToOffset({offset_.x, getMaxScrollOffset().y}, seconds, attenuated);
}

void ScrollView::scrollToLeft(float seconds, bool attenuated) {
    scrollToOffset({0, offset_.y}, seconds, attenuated);
}

void ScrollView::scrollToRight(float seconds, bool attenuated) {
    scrollToOffset({getMaxScrollOffset().x, offset_.y}, seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    scrollToOffset({offset_.x, std::clamp(percent, 0.0f, 100.0f) / 100 * getMaxScrollOffset().y}, seconds,
                   attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    scrollToOffset({std::clamp(percent, 0.0f, 100.0f) / 100 * getMaxScrollOffset().x, offset_.y}, seconds,
                   attenuated);
}

void ScrollView::scrollToPercentBothDirection(Vec2 percent, float seconds, bool attenuated) {
    const Vec2 max = getMaxScrollOffset();
    scrollToOffset({std::clamp(percent.x, 0.0f, 100.0f) / 100 * max.x,
                    std::clamp(percent.y, 0.0f, 100.0f) / 100 * max.y},
                   seconds, attenuated);
}

// Takes the target as given, so callers clamp it first. Both automatic scrolls and bounces back
// run through here, and kind decides which events come at the end.
void ScrollView::startAutoScroll(Vec2 target, float seconds, bool attenuated, Motion kind) {
    stopMotion();
    // Written as a negation so that a NaN duration also ends at once. In this case the end event
    // and onAutoScrollEnded come before the call returns.
    if (!(seconds > 0) || target == offset_) {
        setOffset(target);
        if (kind == Motion::Auto) fire(EventType::AutoScrollEnded);
        onAutoScrollEnded();
        return;
    }
    motion_ = kind;
    // Kept for the whole motion: stepAuto interpolates from it and, after a bounce, reads from it
    // which edges had been passed.
    autoStart_ = offset_;
    autoTarget_ = target;
    autoSeconds_ = seconds;
    autoElapsed_ = 0;
    autoAttenuated_ = attenuated;
    scheduleUpdate();
}

void ScrollView::stopAutoScroll() {
    stopMotion();
}

void ScrollView::stopMotion() {
    // Without a motion nothing is touched, so repeated calls do no harm.
    if (motion_ == Motion::None) return;
    motion_ = Motion::None;
    velocity_ = {};
    unscheduleUpdate();
}

// ---- Frame steps

void ScrollView::update(double dt) {
    switch (motion_) {
        case Motion::Inertia:
            stepInertia(dt);
            break;
        case Motion::Auto:
        case Motion::BounceBack:
            stepAuto(dt);
            break;
        case Motion::None:
            // An update that comes while nothing moves takes itself off the schedule.
            unscheduleUpdate();
            break;
    }
}

void ScrollView::stepAuto(double dt) {
    autoElapsed_ += dt;
    const bool done = timeReached(autoElapsed_, autoSeconds_);
    const float t = done ? 1.0f : static_cast<float>(autoElapsed_ / autoSeconds_);
    const float k = autoAttenuated_ ? easeOut(t) : t;
    const Motion kind = motion_;
    // The last step uses the target itself, so no rounding error is left. Halfway through an eased
    // scroll from 0 to 100 the offset is 87.5.
    setOffset(done ? autoTarget_ : autoStart_ + (autoTarget_ - autoStart_) * k);
    if (!done || motion_ != kind) return;  // an event handler may have started something else
    // Stopped before the events go out, so that a handler can start a new motion without it being
    // ended here.
    stopMotion();
    if (kind == Motion::BounceBack) {
        const Edges e = edgesAt(offset_);
        const Vec2 max = getMaxScrollOffset();
        // The start offset tells which edge was passed: from y = -30 back to 0 fires BounceTop. A
        // bounce out of a corner fires one event for each axis.
        if (autoStart_.y < 0 && e.top) fire(EventType::BounceTop);
        if (autoStart_.y > max.y && e.bottom) fire(EventType::BounceBottom);
        if (autoStart_.x < 0 && e.left) fire(EventType::BounceLeft);
        if (autoStart_.x > max.x && e.right) fire(EventType::BounceRight);
    } else {
        fire(EventType::AutoScrollEnded);
    }
    onAutoScrollEnded();
}

void ScrollView::startInertia(Vec2 velocity) {
    // Must come before the new values are set, because stopMotion clears the velocity.
    stopMotion();
    motion_ = Motion::Inertia;
    velocity_ = velocity;
    scheduleUpdate();
}

void ScrollView::stepInertia(double dt) {
    Vec2 next = offset_ + velocity_ * static_cast<float>(dt);
    // The decay is per step and does not depend on dt: 1000 points per second become 940 after one
    // step and fall below 5 after 86.
    velocity_ = velocity_ * kInertiaDecay;
    const Vec2 inRange = clampOffset(next);
    if (next != inRange) {
        if (bounce_) {
            // Only the axis past its edge slows down more, together to 0.47 of its speed per step;
            // the other one glides on.
            if (next.x != inRange.x) velocity_.x *= kOverscrollDecay;
            if (next.y != inRange.y) velocity_.y *= kOverscrollDecay;
        } else {
            if (next.x != inRange.x) velocity_.x = 0;
            if (next.y != inRange.y) velocity_.y = 0;
            // Without bouncing the content stops dead at the edge on that axis and never shows a
            // gap.
            next = inRange;
        }
    }
    setOffset(next);
    if (motion_ != Motion::Inertia) return;  // an event handler took over
    // The glide goes on while either axis is still fast enough.
    if (std::fabs(velocity_.x) >= kStopVelocity || std::fabs(velocity_.y) >= kStopVelocity) return;
    stopMotion();
    if (isOverscrolled()) startAutoScroll(clampOffset(offset_), kBounceSeconds, true, Motion::BounceBack);
}

void ScrollView::cleanupEngine() {
    motion_ = Motion::None;
    velocity_ = {};
    dragging_ = intercepting_ = false;
    // Assigned directly after the motion is cleared, so that applyInnerGeometry normally finds
    // nothing to move and no scroll events are fired.
    offset_ = clampOffset(offset_);
    applyInnerGeometry();
}

// ---- Touches

Vec2 ScrollView::localPoint(Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

void ScrollView::handlePress(Touch* touch) {
    // A press catches moving content where it is, even past an edge; handleRelease then sends it
    // back.
    stopMotion();
    dragging_ = false;
    lastPoint_ = pressPoint_ = localPoint(touch);
    pressOffset_ = offset_;
    // The release speed must come from this gesture alone.
    moves_.clear();
}

void ScrollView::handleMove(Touch* touch) {
    // Measured in the view's space, not the container's, so the point does not shift as the
    // content moves under the finger.
    const Vec2 p = localPoint(touch);
    const Vec2 finger = p - lastPoint_;
    lastPoint_ = p;
    dragging_ = true;
    // Content follows the finger: a finger moving up scrolls down, moving left scrolls right.
    const Vec2 max = getMaxScrollOffset();
    Vec2 next = offset_;
    if (scrollsX())
        next.x = bounce_ ? fromFinger(toFinger(offset_.x, max.x) - finger.x, max.x)
                         : std::clamp(offset_.x - finger.x, 0.0f, max.x);
    if (scrollsY())
        next.y = bounce_ ? fromFinger(toFinger(offset_.y, max.y) + finger.y, max.y)
                         : std::clamp(offset_.y + finger.y, 0.0f, max.y);
    const Vec2 delta = next - offset_;
    moves_.push_back({Director::getInstance()->getTotalFrames(), delta});
    setOffset(next);
}

Vec2 ScrollView::releaseVelocity() const {
    if (moves_.empty()) return {};
    const uint64_t now = Director::getInstance()->getTotalFrames();
    Vec2 sum;
    uint64_t first = now;
    for (const Move& m : moves_) {
        // At frame 100 a move from frame 95 counts and one from 94 does not. Adding to m.frame
        // avoids the unsigned wrap that subtracting from a small now would cause.
        if (m.frame + kVelocityFrames <= now) continue;
        sum += m.delta;
        first = std::min(first, m.frame);
    }
    // Both end frames count, so the time is never zero: moves in frames 98 to 100 span three
    // frames. If every move is too old the sum is zero, so a finger held still before lifting
    // starts no glide.
    const double seconds = static_cast<double>(now - first + 1) * kFrameSeconds;
    Vec2 v = sum / static_cast<float>(seconds);
    v.x = std::clamp(v.x, -kMaxVelocity, kMaxVelocity);
    v.y = std::clamp(v.y, -kMaxVelocity, kMaxVelocity);
    return v;
}

void ScrollView::handleRelease() {
    const bool wasDragging = dragging_;
    dragging_ = false;
    // Checked before the drag, because a mere tap can have stopped a bounce halfway and the
    // content must still go back.
    if (isOverscrolled()) {
        startAutoScroll(clampOffset(offset_), kBounceSeconds, true, Motion::BounceBack);
        return;
    }
    if (!wasDragging || !inertia_) return;
    const Vec2 v = releaseVelocity();
    if (std::fabs(v.x) >= kStopVelocity || std::fabs(v.y) >= kStopVelocity) startInertia(v);
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event)) return false;
    handlePress(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    // Read before the base class handles the event, which may change the touch state; the two
    // methods below do the same.
    const bool mine = isTouchInProgress();
    Widget::onTouchMoved(touch, event);
    if (mine && direction_ != Direction::None) handleMove(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    const bool mine = isTouchInProgress();
    Widget::onTouchEnded(touch, event);
    if (mine) handleRelease();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    const bool mine = isTouchInProgress();
    Widget::onTouchCancelled(touch, event);
    // A cancelled touch is treated like a release, so content left past an edge still returns.
    if (mine) handleRelease();
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // A view that cannot scroll hands its children's touches on to the base class.
    if (!isTouchEnabled() || direction_ == Direction::None) {
        Widget::interceptTouchEvent(type, sender, touch);
        return;
    }
    switch (type) {
        case TouchEventType::Began:
            intercepting_ = true;
            handlePress(touch);
            break;
        case TouchEventType::Moved: {
            if (!intercepting_) break;
            if (!dragging_) {
                const Vec2 moved = localPoint(touch) - pressPoint_;
                // Only movement along a scrolling axis counts: in a vertical view a move of 50
                // across and 3 down counts as 3, so the child keeps the touch.
                const float along =
                    std::max(scrollsX() ? std::fabs(moved.x) : 0.0f, scrollsY() ? std::fabs(moved.y) : 0.0f);
                if (along <= kTakeOverDistance) break;
                // Happens once per gesture, since handleMove sets dragging_ and later moves skip
                // this test.
                sender->cancelTouchByParent();
            }
            handleMove(touch);
            break;
        }
        case TouchEventType::Ended:
        case TouchEventType::Cancelled:
            if (!intercepting_) break;
            // Cleared first, so a second end or cancel for the same gesture releases nothing.
            intercepting_ = false;
            handleRelease();
            break;
    }
}

// ---- Scroll bars

ScrollView::ScrollBarState ScrollView::getVerticalScrollBar() const {
    ScrollBarState s;
    const Size inner = getInnerContainerSize();
    // The share of the content in view: 200 of 800 points gives a bar of length 0.25.
    if (inner.height > 0) s.length = std::min(1.0f, getContentSize().height / inner.height);
    s.position = getScrolledPercentVertical() / 100;
    s.visible =
        scrollBar_ && scrollsY() && getMaxScrollOffset().y > 0 && (!scrollBarAutoHide_ || isScrolling());
    return s;
}

ScrollView::ScrollBarState ScrollView::getHorizontalScrollBar() const {
    ScrollBarState s;
    const Size inner = getInnerContainerSize();
    if (inner.width > 0) s.length = std::min(1.0f, getContentSize().width / inner.width);
    s.position = getScrolledPercentHorizontal() / 100;
    s.visible =
        scrollBar_ && scrollsX() && getMaxScrollOffset().x > 0 && (!scrollBarAutoHide_ || isScrolling());
    return s;
}

// ---- Cloning

std::unique_ptr<Widget> ScrollView::createCloneInstance() const {
    return ScrollView::create();
}

void ScrollView::copySpecialProperties(const Widget& model) {
    Layout::copySpecialProperties(model);
    auto* m = dynamic_cast<const ScrollView*>(&model);
    if (!m) return;
    direction_ = m->direction_;
    bounce_ = m->bounce_;
    inertia_ = m->inertia_;
    scrollBar_ = m->scrollBar_;
    scrollBarAutoHide_ = m->scrollBarAutoHide_;
    requestedInnerSize_ = m->requestedInnerSize_;
    // Clamped by the model's range, not the clone's. Only fields are set here; the container gets
    // its size and place when applyInnerGeometry next runs.
    offset_ = m->clampOffset(m->offset_);  // a clone stands still
}

}  // namespace engine
