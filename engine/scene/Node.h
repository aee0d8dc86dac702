#pragma once
// The scene-graph node. A parent owns its children (unique_ptr); everyone else
// keeps a Node* within a frame or a NodeRef across frames. Timed actions,
// timers and event listeners bound to a node stop when it is cleaned up
// (removed with cleanup) or destroyed.
//
// Tree edits are safe at any time: while the engine is inside a frame or an
// event delivery, a removed node leaves the tree at once but is destroyed only
// when that traversal has finished.
//
// Costs: removing a child costs the same among ten siblings or ten thousand
// (its slot is emptied and the list closed up later); adding one appends it
// (put in drawing order when the children are next read); walking the
// children allocates nothing.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/BlendFunc.h"
#include "engine/base/BlockPool.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/ShaderProgram.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

class Action;
class EventDispatcher;
class Scene;
namespace detail {
struct ActionElement;
struct ListenerEntry;
}  // namespace detail

inline constexpr int kInvalidTag = -1;

// A node's children in drawing order, for reading them where nothing changes the
// tree meanwhile (drawing, a lookup). It allocates nothing and is valid until the
// children change; Node::forEachChild walks them safely while they do.
class ChildList {
public:
    class iterator {
    public:
        using value_type = Node*;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        Node* operator*() const { return p_->get(); }
        iterator& operator++() {
            ++p_;
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++p_;
            return old;
        }
        bool operator==(const iterator&) const = default;

    private:
        friend class ChildList;
        explicit iterator(const std::unique_ptr<Node>* p) : p_(p) {}
        const std::unique_ptr<Node>* p_ = nullptr;
    };

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Node* operator[](size_t i) const { return first_[i].get(); }
    iterator begin() const { return iterator(first_); }
    iterator end() const { return iterator(first_ + size_); }

private:
    friend class Node;
    ChildList(const std::unique_ptr<Node>* first, size_t size) : first_(first), size_(size) {}
    const std::unique_ptr<Node>* first_;
    size_t size_;
};

class Node {
public:
    static std::unique_ptr<Node> create();
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    // Nodes of every kind live in the engine's block pool (engine/base/BlockPool.h).
    static void* operator new(size_t size) { return detail::takeBlock(size); }
    static void operator delete(void* p, size_t size) noexcept { detail::giveBlock(p, size); }

    // ---- Hooks for subclasses. The engine calls them; they are optional, and an override
    // need not call the base (doing so is harmless). The engine's own bookkeeping on entering
    // and leaving (the node's running state, which lets its actions, timers and listeners run,
    // a widget's touch listener, ...) runs on its own path around them, whatever they do.
    virtual bool init() { return true; }
    virtual void onEnter() {}                     // the node joined a running scene
    virtual void onEnterTransitionDidFinish() {}  // after onEnter, once no transition is running
    virtual void onExitTransitionDidStart() {}    // its scene is being replaced by a transition
    virtual void onExit() {}                      // the node left the running scene
    virtual void cleanup() {}          // removed with cleanup: its actions, timers and listeners are gone
    virtual void update(double dt) {}  // each frame after scheduleUpdate(); dt in seconds

    // ---- Children. addChild takes ownership and returns the child with its own type.
    template <class T>
    T* addChild(std::unique_ptr<T> child, int localZOrder = 0, int tag = kInvalidTag) {
        T* raw = child.get();
        return addChildImpl(std::unique_ptr<Node>(std::move(child)), localZOrder, tag, nullptr) ? raw
                                                                                                : nullptr;
    }
    template <class T>
    T* addChild(std::unique_ptr<T> child, int localZOrder, const std::string& name) {
        T* raw = child.get();
        return addChildImpl(std::unique_ptr<Node>(std::move(child)), localZOrder, kInvalidTag, &name)
                   ? raw
                   : nullptr;
    }

    // Direct children only; a miss returns nullptr. Virtual so that a container whose
    // children live in an inner node (a scroll view) answers for them.
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    template <class T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    template <class T>
    T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    // Any depth below this node, depth first in drawing order; a miss returns nullptr.
    Node* findChildByName(const std::string& name) const;
    Node* findChildByTag(int tag) const;
    template <class T>
    T* findChildByName(const std::string& name) const {
        return dynamic_cast<T*>(findChildByName(name));
    }

    // A snapshot in drawing order (local z, then order of arrival).
    std::vector<Node*> getChildren() const;
    // The children in drawing order without a copy (see ChildList).
    ChildList children() const;
    // Calls f(child) for each child in drawing order as they stood when the walk began,
    // skipping those that left this node meanwhile; f may change the tree. A node removed
    // during the walk is destroyed when it ends at the earliest. Allocates nothing once warm.
    template <class F>
    void forEachChild(F&& f) const;
    size_t getChildrenCount() const { return children_.size() - childHoles_; }
    Node* getParent() const { return parent_; }
    Scene* getScene() const;  // the root scene above (or this), or nullptr when not under a scene

    // Removal. With cleanup the node's actions, timers and listeners stop (also its children's).
    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    // Takes a child out without cleanup and hands its ownership back (to add it elsewhere).
    std::unique_ptr<Node> detachChild(Node* child);
    // Removes the node (with cleanup) at the end of the current or next frame.
    void removeFromParentAtFrameEnd();

    // ---- Identity.
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    uint32_t getNodeId() const { return id_; }
    uint32_t getNodeGeneration() const { return generation_; }

    // ---- Drawing order among siblings: lower z first; equal z keep their order of arrival.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }

    // ---- Geometry. Rotation in degrees, positive turns clockwise; a negative scale mirrors.
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = Vec2(x, y); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }  // fractions of the content size
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const {
        return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    }
    // When set, the position places the node's lower left corner (layers, scenes).
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }  // the x scale (x and y may differ)
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    virtual void setContentSize(const Size& size) { contentSize_ = size; }
    const Size& getContentSize() const { return contentSize_; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;  // up to the root of the tree
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;  // relative to the anchor point
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;
    Rect getBoundingBox() const;  // the content rectangle in the parent's space
    // Whether a world point lies inside the node's content rectangle (edges included).
    bool hitTest(Vec2 worldPoint) const;

    // ---- Look. Opacity 0..255. With cascading (on by default) children show their opacity
    // times this node's; colour cascading is off by default.
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    bool isVisibleInTree() const;  // this node and every ancestor visible
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Color3B& c) { color_ = c; }
    const Color3B& getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // ---- Shader program and blend function, kept for a renderer. Without a program of its
    // own the node draws with the standard one (ShaderProgram::standard()).
    void setProgram(std::shared_ptr<const ShaderProgram> program) { program_ = std::move(program); }
    const ShaderProgram* getProgram() const {
        return program_ ? program_.get() : ShaderProgram::standard().get();
    }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    // ---- Timed actions (owned by the director's action manager, keyed by this node).
    Action* runAction(std::unique_ptr<Action> action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- Timers bound to this node: frozen while it is paused or out of the scene, gone at cleanup.
    void scheduleUpdate();  // calls update(dt) every frame
    void unscheduleUpdate();
    bool isScheduledUpdate() const { return updateTimer_.isScheduled(); }
    TimerHandle schedule(TimerCallback callback, double interval);  // interval 0: every frame
    TimerHandle scheduleOnce(TimerCallback callback, double delay);
    void unschedule(const TimerHandle& handle);
    void unscheduleAllCallbacks();

    // ---- Pausing stops this node's actions, timers and listeners (not its children's).
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    bool isRunning() const { return running_; }
    // Actions, timers and listeners of this node are live: running and not paused.
    bool isActive() const { return running_ && !paused_; }

    // Used by the director: enters/exits this subtree. Not for game code.
    void enterTree();
    void enterTransitionDidFinishTree();
    void exitTransitionDidStartTree();
    void exitTree();
    void cleanupTree();

protected:
    bool addChildImpl(std::unique_ptr<Node> child, int localZOrder, int tag, const std::string* name);

private:
    // The engine's bookkeeping for node kinds of the engine itself (widgets): run by
    // enterTree before onEnter, by exitTree after onExit and by cleanupTree before cleanup,
    // so no override of those hooks can skip it. Game code uses the hooks above.
    virtual void enterEngine() {}
    virtual void exitEngine() {}
    virtual void cleanupEngine() {}

    friend class ActionManager;
    friend class Scheduler;
    friend class EventDispatcher;

    // forEachChild that before each child hands far() the child kWalkAhead places further on
    // and near() the next one, both still unvisited, so that a walk can start loading what it
    // will read of them (near: what is found through what far loaded).
    static constexpr size_t kWalkAhead = 3;
    struct NoLookAhead {
        void operator()(const Node*) const {}
    };
    template <class F, class Far, class Near = NoLookAhead>
    void walkChildren(F&& f, Far&& far, Near&& near = {}) const;
    void destroyChildren();
    void cleanupSubtree();                         // cleanupTree without its batch
    std::unique_ptr<Node> takeChild(Node* child);  // out of children_, no hooks
    void sortChildren();
    // Puts the children in drawing order before they are read: drops emptied slots and
    // sorts what arrived out of order.
    void tidyChildren() const {
        if (childHoles_ != 0 || childrenUnsorted_) tidyChildrenNow();
    }
    void tidyChildrenNow() const;
    void closeChildHoles() const;            // drops the emptied slots of removed children
    void numberChildren(size_t from) const;  // each child's indexInParent_ from `from` on
    // Actions, timers, listeners of this node only.
    void releaseEngineState() {
        if (actionElement_ || timerScheduler_ || listenerDispatcher_) releaseEngineStateNow();
        updateTimer_ = {};
    }
    void releaseEngineStateNow();

    // The members are laid out by who reads them, a cache line (64 bytes; nodes come 64-byte
    // aligned from the block pool) each: the first holds what every walk reads (the tree, the
    // running state, the drawing order), the second the engine's bookkeeping (read when the node
    // is cleaned up or destroyed), the third the geometry and look (read by drawing), the last
    // the rest. Node fills the four lines exactly (checked in Node.cpp).

    // ---- The tree and the walks.
    Node* parent_ = nullptr;
    // Drawing order. A removed child leaves an empty slot, closed up when the slots are read
    // as a list or outnumber the children; the last slot always holds a child. A child of
    // lower z than the last is appended too, and the list is sorted when next read.
    mutable std::vector<std::unique_ptr<Node>> children_;
    // The head of this node's actions in the director's action manager.
    detail::ActionElement* actionElement_ = nullptr;
    mutable uint32_t childHoles_ = 0;     // empty slots in children_
    mutable uint32_t indexInParent_ = 0;  // this node's slot in parent_->children_
    int localZOrder_ = 0;
    bool running_ = false;
    bool paused_ = false;
    mutable bool childrenUnsorted_ = false;  // a child arrived below the last one's z
    bool visible_ = true;

    // ---- Engine bookkeeping: what the director's managers hold for this node, and their index
    // of it (the heads of its timers' and listeners' lists), so that removing a node costs what
    // it holds and destruction skips managers that hold nothing for it.
    Scheduler* timerScheduler_ = nullptr;  // the one holding timers_, while it holds any
    EventDispatcher* listenerDispatcher_ = nullptr;
    TimerHandle updateTimer_;
    detail::TimerEntry* timers_ = nullptr;
    detail::ListenerEntry* listeners_ = nullptr;
    uint32_t id_ = 0;
    uint32_t generation_ = 0;
    int actionCount_ = 0;
    int listenerCount_ = 0;

    // ---- Geometry and look.
    Vec2 position_;
    Vec2 anchor_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    Size contentSize_;
    int tag_ = kInvalidTag;
    BlendFunc blendFunc_;
    bool ignoreAnchor_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = false;
    // Drawing order stamped by the event dispatcher for touch priority.
    uint64_t drawStamp_ = 0;

    // ---- The rest.
    std::shared_ptr<const ShaderProgram> program_;
    std::string name_;
    uint64_t arrival_ = 0;  // order of arrival among siblings
    uint64_t drawOrder_ = 0;
};

void logInitFailure(const char* typeName);

// Builds a node the way screens are built: construct, then init(args...).
// Gives nullptr (logged) when init answers false.
template <class T, class... Args>
std::unique_ptr<T> createNode(Args&&... args) {
    auto node = std::make_unique<T>();
    if (!node->init(std::forward<Args>(args)...)) {
        logInitFailure(typeid(T).name());
        return nullptr;
    }
    return node;
}

// Destroys a node now, or when the outermost TraversalLock ends.
void disposeNode(std::unique_ptr<Node> node);

// Holds the tree stable while the engine walks it: nodes removed meanwhile are
// destroyed when the outermost lock ends. Director frames and event deliveries take one.
class TraversalLock {
public:
    TraversalLock();
    ~TraversalLock();
    TraversalLock(const TraversalLock&) = delete;
    TraversalLock& operator=(const TraversalLock&) = delete;
    static bool active();
};

namespace detail {
std::vector<Node*>& childWalk();  // scratch shared by nested walks: each uses its own stretch at the end
}

template <class F>
void Node::forEachChild(F&& f) const {
    walkChildren(f, NoLookAhead{});
}

template <class F, class Far, class Near>
void Node::walkChildren(F&& f, Far&& far, Near&& near) const {
    if (children_.empty()) return;
    tidyChildren();
    TraversalLock lock;  // a child removed by f stays readable until the walk is over
    std::vector<Node*>& walk = detail::childWalk();
    const size_t from = walk.size();
    for (const auto& c : children_) walk.push_back(c.get());
    const size_t to = walk.size();
    struct Trim {
        std::vector<Node*>& walk;
        size_t from;
        ~Trim() { walk.resize(from); }
    } trim{walk, from};
    for (size_t i = from; i < to; ++i) {
        if (i + kWalkAhead < to) far(walk[i + kWalkAhead]);
        if (i + 1 < to) near(walk[i + 1]);
        Node* c = walk[i];  // read by index: a nested walk may move the scratch
        if (c->parent_ == this) f(c);
    }
}

}  // namespace engine
