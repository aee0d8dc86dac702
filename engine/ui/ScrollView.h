#pragma once
// A clipping view onto a larger inner container that a drag moves. Children
// added through the scroll view go into the inner container (its lower left
// corner is the origin of their positions); lookups and paths step over it.
// The inner container is never smaller than the view.
//
// Offsets: the scroll offset is how far the content is scrolled right from its
// left edge and down from its top edge, from (0, 0) (top left showing) to
// getMaxScrollOffset() (inner size - view size). Percentages run from 0 at the
// top (left) to 100 at the bottom (right). A new or resized inner container
// keeps its offset, cut to the new range.
//
// Motion, all in virtual time (one frame = 1/60 s):
//   drag      the content follows the finger along the scroll direction; with bounce, past an
//             edge it follows at half speed, without bounce it stops at the edge.
//   inertia   on release, the finger's speed over its last 6 frames of moves (at most
//             3000 points/s, one frame when all came in one frame) carries on, multiplied by
//             0.94 each frame until below 5 points/s; past an edge it stops there, or with
//             bounce slows twice as fast and then bounces back.
//   bounce    back to the nearest edge in 0.3 s, easing out (cubic).
//   scrollTo  to an offset in the given seconds, linear or easing out (attenuated); jumpTo
//             at once. A new touch on the view stops any motion.
// A drag that begins on a widget inside takes the touch over from it (the widget hears
// Cancelled and clicks nothing) once the finger has moved more than 10 points along the
// scroll direction.
//
// Events carry the offset after the change: Scrolling on every change of the offset, then
// ScrollTo* when the content arrives at that edge (it was not there before), Bounce* when a
// bounce back ends at that edge, AutoScrollEnded when a scrollTo ends.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/NodeRef.h"
#include "engine/ui/Layout.h"

namespace engine {

class ScrollView : public Layout {
public:
    enum class Direction { None, Vertical, Horizontal, Both };
    enum class EventType {
        Scrolling,
        ScrollToTop,
        ScrollToBottom,
        ScrollToLeft,
        ScrollToRight,
        BounceTop,
        BounceBottom,
        BounceLeft,
        BounceRight,
        AutoScrollEnded
    };
    using EventCallback = std::function<void(ScrollView* sender, EventType type, Vec2 offset)>;

    // What a renderer needs to draw one scroll bar: its length and place as fractions of the track.
    struct ScrollBarState {
        bool visible = false;
        float length = 1;    // view / inner container
        float position = 0;  // 0 at the top (left) to 1 at the bottom (right)
    };

    static constexpr float kTakeOverDistance = 10;  // points along the scroll direction
    static constexpr float kBounceSeconds = 0.3f;

    static std::unique_ptr<ScrollView> create();
    ScrollView();
    const char* getWidgetType() const override { return "ScrollView"; }

    // ---- Children, in the inner container. Lookups answer for them also through a Node*; add
    // and remove through the scroll view's own type.
    template <class T>
    T* addChild(std::unique_ptr<T> child, int localZOrder = 0, int tag = kInvalidTag) {
        return ensureInner()->addChild(std::move(child), localZOrder, tag);
    }
    template <class T>
    T* addChild(std::unique_ptr<T> child, int localZOrder, const std::string& name) {
        return ensureInner()->addChild(std::move(child), localZOrder, name);
    }
    using Node::getChildByName;
    using Node::getChildByTag;
    Node* getChildByName(const std::string& name) const override;  // also through a Node*
    Node* getChildByTag(int tag) const override;
    std::vector<Node*> getChildren() const { return getContentParent()->getChildren(); }
    size_t getChildrenCount() const { return getContentParent()->getChildrenCount(); }
    void removeChild(Node* child, bool cleanup = true) { ensureInner()->removeChild(child, cleanup); }
    void removeChildByName(const std::string& name, bool cleanup = true) {
        ensureInner()->removeChildByName(name, cleanup);
    }
    void removeChildByTag(int tag, bool cleanup = true) { ensureInner()->removeChildByTag(tag, cleanup); }
    void removeAllChildren(bool cleanup = true) { ensureInner()->removeAllChildren(cleanup); }
    Node* getContentParent() override { return ensureInner(); }
    const Node* getContentParent() const override;

    // ---- Inner container.
    Layout* getInnerContainer() { return ensureInner(); }
    void setInnerContainerSize(const Size& size);
    Size getInnerContainerSize() const;
    Vec2 getInnerContainerPosition() const;

    // ---- Behaviour.
    virtual void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertia_; }

    // ---- Where the content is.
    Vec2 getScrollOffset() const { return offset_; }
    Vec2 getMaxScrollOffset() const;
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;

    // ---- Moving it. Percentages are cut to 0..100.
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(Vec2 percent);
    void jumpToOffset(Vec2 offset);  // cut to the range
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated);
    void scrollToRight(float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void scrollToPercentBothDirection(Vec2 percent, float seconds, bool attenuated);
    void scrollToOffset(Vec2 offset, float seconds, bool attenuated);
    void stopAutoScroll();  // stops a scrollTo, inertia or a bounce where the content is
    bool isAutoScrolling() const { return motion_ != Motion::None; }
    bool isDragging() const { return dragging_; }
    bool isScrolling() const { return dragging_ || motion_ != Motion::None; }

    // ---- Scroll bars: shown while the view scrolls (always when auto-hide is off) on an axis
    // of the direction whose content is larger than the view.
    void setScrollBarEnabled(bool enabled) { scrollBar_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    void setScrollBarAutoHideEnabled(bool enabled) { scrollBarAutoHide_ = enabled; }
    bool isScrollBarAutoHideEnabled() const { return scrollBarAutoHide_; }
    ScrollBarState getVerticalScrollBar() const;
    ScrollBarState getHorizontalScrollBar() const;

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    void update(double dt) override;

protected:
    void cleanupEngine() override;  // its frame timer is gone: the content stops, inside its range
    enum class Motion { None, Inertia, Auto, BounceBack };

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onSizeChanged() override;
    std::unique_ptr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget& model) override;

    // Drag handling, for pages that settle differently.
    void handlePress(Touch* touch);
    void handleMove(Touch* touch);
    virtual void handleRelease();
    virtual void onAutoScrollEnded() {}
    Vec2 getPressOffset() const { return pressOffset_; }
    Vec2 clampOffset(Vec2 offset) const;
    bool isOverscrolled() const { return clampOffset(offset_) != offset_; }
    void setOffset(Vec2 offset);  // moves the content and raises the events
    void startAutoScroll(Vec2 target, float seconds, bool attenuated, Motion kind);

private:
    Layout* ensureInner();
    bool scrollsX() const { return direction_ == Direction::Horizontal || direction_ == Direction::Both; }
    bool scrollsY() const { return direction_ == Direction::Vertical || direction_ == Direction::Both; }
    void applyInnerGeometry();
    Vec2 localPoint(Touch* touch) const;
    Vec2 releaseVelocity() const;
    void startInertia(Vec2 velocity);
    void stepInertia(double dt);
    void stepAuto(double dt);
    void stopMotion();
    void fire(EventType type);
    struct Edges {
        bool top, bottom, left, right;
    };
    Edges edgesAt(Vec2 offset) const;

    NodeRef<Layout> inner_;
    Size requestedInnerSize_;
    Direction direction_ = Direction::Vertical;
    bool bounce_ = false;
    bool inertia_ = true;
    bool scrollBar_ = true;
    bool scrollBarAutoHide_ = true;
    Vec2 offset_;
    EventCallback eventCallback_;

    // Drag.
    bool dragging_ = false;
    bool intercepting_ = false;
    Vec2 lastPoint_;  // the finger in this view's space
    Vec2 pressPoint_;
    Vec2 pressOffset_;
    struct Move {
        uint64_t frame;
        Vec2 delta;  // offset change
    };
    std::vector<Move> moves_;

    // Motion.
    Motion motion_ = Motion::None;
    Vec2 velocity_;  // offset points per second
    Vec2 autoStart_, autoTarget_;
    double autoSeconds_ = 0, autoElapsed_ = 0;
    bool autoAttenuated_ = false;
};

}  // namespace engine
