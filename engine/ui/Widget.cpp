/*
 * Turns the dispatcher's touches into highlight changes, touch events and clicks, and keeps the
 * listener, the size and clones in step with the widget's state. A touch runs from onTouchBegan
 * through moves to onTouchEnded or onTouchCancelled, and finishTouch closes it. Unless propagation
 * is off, the widget parent hears each phase first and may take the touch over, so touching_,
 * ignoringTouch_ and cancelledByParent_ are read after that call. Parents and callbacks can
 * destroy the widget, which is why a NodeRef is tested before members are used again.
 */
#include "engine/ui/Widget.h"

#include "engine/base/Error.h"
#include "engine/director/Director.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/NodeRef.h"
#include "engine/ui/WidgetLookup.h"

namespace engine {

std::unique_ptr<Widget> Widget::create() {
    return std::make_unique<Widget>();
}

Widget::Widget() {
    setAnchorPoint({0.5f, 0.5f});
}

Widget::~Widget() = default;

// ---- Input states

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    // A touch in progress ends here without a Cancelled event. With no touch finishTouch returns
    // at once, and the call below removes the listener.
    if (!enabled) finishTouch();
    updateListener();
}

void Widget::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    onBrightOrEnabledChanged();
}

bool Widget::isEnabledInTree() const {
    // Plain nodes are passed over but the walk goes on above them, so a disabled panel also blocks
    // a button nested under ordinary nodes.
    for (const Node* n = this; n; n = n->getParent()) {
        if (auto* w = dynamic_cast<const Widget*>(n); w && !w->enabled_) return false;
    }
    return true;
}

void Widget::setBright(bool bright) {
    if (bright == bright_) return;
    bright_ = bright;
    onBrightOrEnabledChanged();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    onHighlightChanged();
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    updateListener();
}

// ---- Listener

void Widget::updateListener() {
    const bool registered = listener_.isRegistered();
    if (!touchEnabled_) {
        if (registered) listener_.remove();
        listener_ = {};
        return;
    }
    if (registered && listenerSwallows_ == swallowTouches_) return;
    if (registered) {
        if (touching_) return;  // the claim lives in this listener; swap it after the touch
        listener_.remove();
    }
    if (isRunning()) registerListener();  // else when the widget enters the scene
}

void Widget::registerListener() {
    // The listener belongs to this node and is removed with it, so it may hold `this`.
    TouchListener l;
    l.swallowTouches = swallowTouches_;
    l.onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    l.onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    l.onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    l.onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    listener_ = Director::getInstance()->getEventDispatcher()->addTouchListener(std::move(l), this);
    // Remembers the value the listener was built with, so that updateListener can tell when
    // swallowTouches_ has changed since.
    listenerSwallows_ = swallowTouches_;
}

void Widget::enterEngine() {
    updateListener();  // cleanup drops listeners; a widget added again gets its own back
}

void Widget::exitEngine() {
    finishTouch();
}

// ---- Hit testing

bool Widget::hitTestWidget(Vec2 worldPoint) const {
    return hitTest(worldPoint);
}

bool Widget::isClippingParentContainsPoint(Vec2 worldPoint) const {
    for (const Node* n = getParent(); n; n = n->getParent()) {
        auto* w = dynamic_cast<const Widget*>(n);
        if (w && w->isClippingEnabled() && !w->hitTest(worldPoint)) return false;
        auto* clip = dynamic_cast<const ClippingNode*>(n);
        if (clip && !clip->isPointVisible(worldPoint)) return false;
    }
    return true;
}

bool Widget::canTakeTouchAt(Vec2 worldPoint) const {
    return touchEnabled_ && isActive() && isVisibleInTree() && isEnabledInTree() &&
           hitTestWidget(worldPoint) && isClippingParentContainsPoint(worldPoint);
}

// ---- Touch phases

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (touching_) return false;
    const Vec2 p = touch->getLocation();
    if (!canTakeTouchAt(p)) return false;
    touching_ = true;
    touchId_ = touch->getId();
    touchBeganPosition_ = touchMovePosition_ = touchEndPosition_ = p;
    cancelledByParent_ = false;
    // Settled once for the moves of this touch: a widget dimmed halfway still hears them, but
    // onTouchEnded asks acceptsTouch again before it counts a tap.
    ignoringTouch_ = !acceptsTouch();
    NodeRef<Widget> self(this);
    propagateToParent(TouchEventType::Began, touch);
    // Returning true keeps the claim even when this widget will not act, so the parent still hears
    // the later phases and a drag can start on a dimmed button.
    if (!self || ignoringTouch_ || cancelledByParent_) return true;
    setHighlighted(true);
    fireTouchEvent(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (!touching_ || touch->getId() != touchId_) return;
    touchMovePosition_ = touch->getLocation();
    NodeRef<Widget> self(this);
    propagateToParent(TouchEventType::Moved, touch);
    if (!self || !touching_ || ignoringTouch_ || cancelledByParent_) return;
    // Sliding off the widget drops the pressed look and sliding back restores it, all within one
    // touch.
    setHighlighted(hitTestWidget(touchMovePosition_) && isClippingParentContainsPoint(touchMovePosition_));
    fireTouchEvent(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    if (!touching_ || touch->getId() != touchId_) return;
    const Vec2 p = touch->getLocation();
    touchEndPosition_ = p;
    NodeRef<Widget> self(this);
    propagateToParent(TouchEventType::Ended, touch);
    if (!self || !touching_) return;
    // Must be read before finishTouch, which clears ignoringTouch_; read afterwards, a touch on a
    // dimmed button would look like one to act on.
    const bool acting = !ignoringTouch_ && !cancelledByParent_;
    // Ends on the widget: it can still act and the end point still hits it.
    const bool onWidget = acting && isActive() && isVisibleInTree() && isEnabledInTree() && acceptsTouch() &&
                          hitTestWidget(p) && isClippingParentContainsPoint(p);
    // The touch is closed before the callbacks run, so they see isTouchInProgress() as false and a
    // swallowing change they make is applied at once.
    finishTouch();
    if (!acting) return;
    if (!onWidget) {
        fireTouchEvent(TouchEventType::Cancelled);
        return;
    }
    fireTouchEvent(TouchEventType::Ended);
    if (self && isRunning()) onTapped();
    if (self && isRunning() && clickCallback_) {
        ClickCallback click = clickCallback_;  // the callback may replace itself
        guard([&] { click(this); });
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    if (!touching_ || touch->getId() != touchId_) return;
    touchEndPosition_ = touch->getLocation();
    NodeRef<Widget> self(this);
    propagateToParent(TouchEventType::Cancelled, touch);
    if (!self || !touching_) return;
    const bool acting = !ignoringTouch_ && !cancelledByParent_;
    finishTouch();
    if (acting) fireTouchEvent(TouchEventType::Cancelled);
}

void Widget::cancelTouchByParent() {
    if (!touching_ || cancelledByParent_) return;
    // touching_ stays true, so the claim lasts until the touch ends and the parent keeps receiving
    // its phases. This flag silences the widget's own events from here on, which makes the
    // Cancelled below its last one for this touch.
    cancelledByParent_ = true;
    setHighlighted(false);
    if (!ignoringTouch_) fireTouchEvent(TouchEventType::Cancelled);
}

void Widget::finishTouch() {
    if (!touching_) return;
    // Cleared before updateListener is called, because that method puts off a listener swap while
    // touching_ is set.
    touching_ = false;
    ignoringTouch_ = false;
    setHighlighted(false);
    updateListener();  // a swallowing change made during the touch
}

void Widget::fireTouchEvent(TouchEventType type) {
    if (!touchCallback_ || !isRunning()) return;
    TouchCallback callback = touchCallback_;  // the callback may replace itself
    guard([&] { callback(this, type); });
}

void Widget::propagateToParent(TouchEventType type, Touch* touch) {
    if (!propagateTouchEvents_) return;
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, this, touch);
}

// By default the event just climbs on, with the sender still the widget that took the touch. Only
// the sender's propagateTouchEvents_ counts; the setting of the widgets passed on the way is not
// looked at.
void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

// ---- Size

void Widget::setContentSize(const Size& size) {
    customSize_ = size;
    // With adapting on, a 64 x 64 picture and a set size of 100 x 40, the content stays 64 x 64;
    // turning adapting off later brings 100 x 40 back from customSize_.
    Node::setContentSize(ignoreSize_ ? getAutoRenderSize() : size);
    onSizeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    ignoreSize_ = ignore;
    Node::setContentSize(ignore ? getAutoRenderSize() : customSize_);
    onSizeChanged();
}

void Widget::updateContentSizeFromContent() {
    if (!ignoreSize_) return;
    Node::setContentSize(getAutoRenderSize());
    onSizeChanged();
}

// ---- Children and lookups

Widget* Widget::getWidgetParent() const {
    for (Node* n = getParent(); n; n = n->getParent()) {
        if (auto* w = dynamic_cast<Widget*>(n)) return w;
    }
    return nullptr;
}

Widget* Widget::seekWidgetByName(const std::string& name) const {
    return engine::seekWidgetByName(this, name);
}

Widget* Widget::seekWidgetByTag(int tag) const {
    return engine::seekWidgetByTag(this, tag);
}

Widget* Widget::findByPath(const std::string& path) const {
    return findWidgetByPath(this, path);
}

// ---- Cloning

std::unique_ptr<Widget> Widget::createCloneInstance() const {
    return Widget::create();
}

std::unique_ptr<Widget> Widget::clone() const {
    // A subclass supplies its own kind here, so that copySpecialProperties has an object able to
    // hold the extra state.
    std::unique_ptr<Widget> copy = createCloneInstance();
    copy->copyProperties(*this);
    copy->copyClonedWidgetChildren(*this);
    return copy;
}

void Widget::copyProperties(const Widget& model) {
    setName(model.getName());
    setTag(model.getTag());
    setLocalZOrder(model.getLocalZOrder());
    setPosition(model.getPosition());
    setAnchorPoint(model.getAnchorPoint());
    setIgnoreAnchorPointForPosition(model.isIgnoreAnchorPointForPosition());
    setScale(model.getScaleX(), model.getScaleY());
    setRotation(model.getRotation());
    setVisible(model.isVisible());
    setOpacity(model.getOpacity());
    setColor(model.getColor());
    setCascadeOpacityEnabled(model.isCascadeOpacityEnabled());
    setCascadeColorEnabled(model.isCascadeColorEnabled());

    // Written directly instead of through the setters, so that the look hook runs once, below,
    // after copySpecialProperties has done its part.
    enabled_ = model.enabled_;
    bright_ = model.bright_;
    swallowTouches_ = model.swallowTouches_;
    propagateTouchEvents_ = model.propagateTouchEvents_;
    ignoreSize_ = model.ignoreSize_;
    customSize_ = model.customSize_;
    copySpecialProperties(model);
    // Node's version leaves customSize_ alone. It comes after copySpecialProperties so that the
    // model's size wins over one set while the content was copied.
    Node::setContentSize(model.getContentSize());
    onSizeChanged();
    onBrightOrEnabledChanged();
    setTouchEnabled(model.touchEnabled_);
}

void Widget::copyClonedWidgetChildren(const Widget& model) {
    // Both sides go through getContentParent, so the copies land in the clone's own container,
    // which createCloneInstance must already have provided.
    for (Node* child : model.getContentParent()->getChildren()) {
        if (auto* w = dynamic_cast<Widget*>(child))
            getContentParent()->addChild(w->clone(), w->getLocalZOrder());
    }
}

}  // namespace engine
