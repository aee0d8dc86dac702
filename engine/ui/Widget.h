#pragma once
// The base of every UI widget: a node that takes touches through the core
// event dispatcher, with three separate input states, lookups by name, tag and
// path, and cloning.
//
// Input states:
//   touch-enabled  the widget has a touch listener; off, its touches pass to what lies below.
//   enabled        off, neither the widget nor any widget below it takes a touch (they pass
//                  through); a button also shows its disabled look.
//   bright         the look, normal or dimmed. A Button that is not bright still takes a touch
//                  that hits it but ignores it: no callback runs, and with swallowing the touch
//                  reaches nothing below, so a second tap on a dimmed button does nothing.
// A widget takes a touch that begins on it when it is touch-enabled, enabled with every
// widget above it, visible with every node above it, running and not paused, and the point
// lies inside its content rectangle (in world space, anchor and transforms applied) and
// inside every clipping widget and clipping node above it. Priority is the dispatcher's scene-graph order:
// the widget drawn on top is asked first. Swallowing is on by default: a taken touch reaches
// no listener after this one. One touch at a time: a second finger is not taken.
//
// The touch callback hears Began when the widget takes a touch, Moved for each move, and
// at the end Ended when the touch ends on the widget, else Cancelled (it ended outside, the
// system cancelled it, or a scrolling parent took it over). The click callback runs after
// Ended. While the finger is on the widget it is highlighted (the pressed look). Callbacks
// run under engine::guard; a widget that leaves the scene hears nothing more.
//
// A widget moves its touches on to the nearest widget above it (interceptTouchEvent), so a
// scroll view can take over a drag that began on one of its items.
//
// onEnter and onExit are the subclass's own: the widget's listener comes back on entering and
// a touch in progress ends on leaving whether or not an override calls the base.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/event/EventListener.h"
#include "engine/scene/Node.h"

namespace engine {

enum class TouchEventType { Began, Moved, Ended, Cancelled };

class Widget : public Node {
public:
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Widget* sender)>;

    static std::unique_ptr<Widget> create();
    Widget();
    ~Widget() override;

    // The type's name as layout files spell it ("Widget", "Button", ...).
    virtual const char* getWidgetType() const { return "Widget"; }

    // ---- Input states.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isEnabledInTree() const;  // this widget and every widget above it enabled
    virtual void setBright(bool bright);
    bool isBright() const { return bright_; }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    // Changing swallowing during a touch takes effect when that touch is over.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    void setPropagateTouchEvents(bool propagate) { propagateTouchEvents_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouchEvents_; }

    // ---- Callbacks (one of each; an empty function removes it).
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    // Design points of the current or last touch.
    Vec2 getTouchBeganPosition() const { return touchBeganPosition_; }
    Vec2 getTouchMovePosition() const { return touchMovePosition_; }
    Vec2 getTouchEndPosition() const { return touchEndPosition_; }

    // The text the widget shows, as a tree dump would print it: a Text's string, a Button's
    // title, what an input shows (its placeholder, or its text with a password masked).
    virtual std::optional<std::string> getShownText() const { return std::nullopt; }

    // ---- Hit testing (world points).
    virtual bool hitTestWidget(Vec2 worldPoint) const;  // the content rectangle, by default
    bool isClippingParentContainsPoint(Vec2 worldPoint) const;
    // Every condition above for taking a touch that begins at this point.
    bool canTakeTouchAt(Vec2 worldPoint) const;
    virtual bool isClippingEnabled() const { return false; }

    // ---- Size. With content adapting (images, texts), the content size follows the picture
    // or the text and a size that is set is kept aside; otherwise the set size holds.
    void setContentSize(const Size& size) override;
    void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    const Size& getCustomSize() const { return customSize_; }

    // ---- Children and lookups. Widget children live under getContentParent() (for a
    // scroll view its inner container, which lookups and paths step over).
    virtual Node* getContentParent() { return this; }
    virtual const Node* getContentParent() const { return this; }
    Widget* getWidgetParent() const;  // the nearest widget above, or nullptr
    // The first widget of that name or tag at any depth, this one included (depth first in
    // drawing order). A miss is logged and gives nullptr.
    Widget* seekWidgetByName(const std::string& name) const;
    Widget* seekWidgetByTag(int tag) const;
    // Names of direct children joined by '/', "a/b/c"; a miss logs the path and the missing part.
    Widget* findByPath(const std::string& path) const;

    // ---- Copying. A clone has every state of this widget and of its widget children (not
    // running, at no parent); callbacks and non-widget child nodes are not copied.
    std::unique_ptr<Widget> clone() const;

    // ---- For scroll views and the touch machinery of subclasses.
    // Called by a widget below with each phase of a touch it took.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // A parent takes the current touch over: it ends as Cancelled and clicks nothing.
    void cancelTouchByParent();
    bool isTouchInProgress() const { return touching_; }

protected:
    // The widget's bookkeeping on entering and leaving; kinds with more of their own (a
    // keyboard to close) override these and call the Widget versions.
    void enterEngine() override;
    void exitEngine() override;

    virtual std::unique_ptr<Widget> createCloneInstance() const;
    virtual void copySpecialProperties(const Widget& model) {}
    virtual void copyClonedWidgetChildren(const Widget& model);
    void copyProperties(const Widget& model);

    // The touch phases, as the dispatcher delivers them. onTouchBegan decides on the claim.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // Whether a taken touch is acted on (a Button answers its bright state).
    virtual bool acceptsTouch() const { return true; }
    // A touch ended on the widget: runs after the Ended event, before the click callback.
    virtual void onTapped() {}
    // Look hooks.
    virtual void onHighlightChanged() {}
    virtual void onBrightOrEnabledChanged() {}
    // The size the content adapts to (picture or text); 0 x 0 by default.
    virtual Size getAutoRenderSize() const { return {}; }
    // Applies the adapting rule again after the picture or text changed.
    void updateContentSizeFromContent();
    virtual void onSizeChanged() {}

    void fireTouchEvent(TouchEventType type);
    void propagateToParent(TouchEventType type, Touch* touch);

private:
    void updateListener();
    void registerListener();
    void finishTouch();

    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool swallowTouches_ = true;
    bool propagateTouchEvents_ = true;
    bool ignoreSize_ = false;
    Size customSize_;

    ListenerHandle listener_;
    bool listenerSwallows_ = true;  // as registered
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;

    bool touching_ = false;  // a touch is in progress
    int touchId_ = 0;
    bool ignoringTouch_ = false;  // taken but not acted on (a dimmed button)
    bool cancelledByParent_ = false;
    Vec2 touchBeganPosition_, touchMovePosition_, touchEndPosition_;
};

}  // namespace engine
