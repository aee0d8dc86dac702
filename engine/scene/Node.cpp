/*
 * Runs the scene tree: nodes are owned by their parent, enter and leave the running state as whole
 * subtrees, and work out placement, opacity and colour from their ancestors when asked. Each node
 * takes a numbered slot in a registry, through which a NodeRef finds it or learns that it is gone.
 * Removal unlinks the child, runs its exit and cleanup hooks, then hands it to disposeNode, which
 * holds it back while a TraversalLock is active. The registry, lock depth, waiting nodes and walk
 * scratch are shared process-wide without a mutex, so the tree belongs to one thread.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/NodeRef.h"
#include "engine/scene/Scene.h"

namespace engine {

static_assert(sizeof(Node) <= 256, "Node outgrew its four cache lines (see its members)");

namespace {

// Slot table behind NodeRef: index = node id, slot 0 unused.
struct Slot {
    // Null while the slot is free.
    Node* node = nullptr;
    // Raised each time the slot's node is destroyed, which makes older references to the slot
    // miss.
    uint32_t generation = 0;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};
    std::vector<uint32_t> freeSlots;
};

Registry* theRegistry = nullptr;  // outlives every node, also at exit

[[gnu::noinline]] Registry& makeRegistry() {
    theRegistry = new Registry;
    return *theRegistry;
}

Registry& registry() {
    return theRegistry ? *theRegistry : makeRegistry();
}

// Starts loading cache lines of a node that a walk reaches a few steps later.
void prefetchLine(const Node* node, int line) {
    __builtin_prefetch(reinterpret_cast<const char*>(node) + 64 * line);
}

// Number of TraversalLocks now alive, plus one while the outermost is destroying the waiting
// nodes.
int& lockDepth() {
    static int depth = 0;
    return depth;
}

// Nodes removed under a lock, owned here until the outermost lock ends. Allocated with new and not
// freed, so it is still usable during static destruction.
std::vector<std::unique_ptr<Node>>& graveyard() {
    static auto* g = new std::vector<std::unique_ptr<Node>>;
    return *g;
}

// Where the graveyard's nodes are destroyed: the two swap, so both keep their room.
std::vector<std::unique_ptr<Node>>& dying() {
    static auto* d = new std::vector<std::unique_ptr<Node>>;
    return *d;
}

// One counter for the whole tree, starting at 1; siblings only compare their stamps, so gaps
// between them don't matter.
uint64_t nextArrival() {
    static uint64_t n = 0;
    return ++n;
}

}  // namespace

std::vector<Node*>& detail::childWalk() {
    static auto* walk = new std::vector<Node*>;
    return *walk;
}

void logInitFailure(const char* typeName) {
    logf("createNode: init of %s failed", typeName);
}

void disposeNode(std::unique_ptr<Node> node) {
    if (TraversalLock::active()) {
        graveyard().push_back(std::move(node));
    } else {
        node.reset();
    }
}

// Both numbers must match. If slot 5 was handed out at generation 0 and its node destroyed, the
// slot is at generation 1, so a reference (5, 0) gives nullptr even after another node has moved
// into slot 5.
Node* detail::lookupNode(uint32_t id, uint32_t generation) {
    Registry& r = registry();
    if (id == 0 || id >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[id];
    return s.generation == generation ? s.node : nullptr;
}

TraversalLock::TraversalLock() {
    ++lockDepth();
}

TraversalLock::~TraversalLock() {
    // An inner lock only counts down; the waiting nodes may still be in use by the outer walk.
    if (--lockDepth() > 0) return;
    // Destroying may run destructors that remove more nodes; keep going until calm.
    ++lockDepth();
    // The raised depth sends nodes removed by destructors to the graveyard, and keeps locks taken
    // in those destructors from starting this loop again. The swap matters too: such a push then
    // can't touch the vector being cleared. Each round handles what the previous one added.
    while (!graveyard().empty()) {
        dying().swap(graveyard());
        dying().clear();
    }
    --lockDepth();
}

bool TraversalLock::active() {
    return lockDepth() > 0;
}

std::unique_ptr<Node> Node::create() {
    return std::make_unique<Node>();
}

Node::Node() {
    Registry& r = registry();
    if (!r.freeSlots.empty()) {
        // The slot freed last is reused first, which keeps the table as small as the peak number
        // of live nodes.
        id_ = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        id_ = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back({});
    }
    r.slots[id_].node = this;
    generation_ = r.slots[id_].generation;
}

Node::~Node() {
    // Tidying also closes holes, so the loop in destroyChildren starts on a list without empty
    // slots.
    tidyChildren();  // children go in drawing order
    destroyChildren();
    if (actionElement_ || timerScheduler_ || listenerDispatcher_) releaseEngineStateNow();
    // The slot is released last, so a NodeRef to this node still resolves while its children are
    // being destroyed. Raising the generation before the slot is offered for reuse cuts off the
    // old references.
    Registry& r = registry();
    r.slots[id_].node = nullptr;
    ++r.slots[id_].generation;
    r.freeSlots.push_back(id_);
}

void Node::destroyChildren() {
    // The size is read afresh: a child's destructor may change this node's children.
    for (size_t i = 0; i < children_.size(); ++i) {
        // What a destructor reads: the walk's line, the bookkeeping, the rest, a subclass's first line.
        if (i + kWalkAhead < children_.size()) {
            const Node* next = children_[i + kWalkAhead].get();
            prefetchLine(next, 0);
            prefetchLine(next, 1);
            prefetchLine(next, 3);
            prefetchLine(next, 4);
        }
        children_[i].reset();
    }
    children_.clear();
}

// Each pointer is set only while that manager holds something for this node, so a plain node
// leaves without a call to any of them.
void Node::releaseEngineStateNow() {
    // An element may outlive its last action until the action phase ends: it goes too.
    if (actionElement_) actionElement_->manager->removeAllActionsFromTarget(this);
    if (timerScheduler_) timerScheduler_->cancelAllForNode(this);
    if (listenerDispatcher_) listenerDispatcher_->removeListenersForNode(this);
}

// ---- Children

bool Node::addChildImpl(std::unique_ptr<Node> child, int localZOrder, int tag, const std::string* name) {
    if (!child) {
        logf("Node::addChild: null child (parent \"%s\")", name_.c_str());
        return false;
    }
    Node* raw = child.get();
    raw->parent_ = this;
    raw->localZOrder_ = localZOrder;
    // A fresh stamp on every add: a node that is detached and added again goes behind its siblings
    // of equal z.
    raw->arrival_ = nextArrival();
    // Without an explicit tag the child keeps the one it already has; the same goes for the name.
    if (tag != kInvalidTag) raw->tag_ = tag;
    if (name) raw->name_ = *name;
    // Appended; one below the last child's z is put in place when the children are next read.
    if (!children_.empty() && children_.back()->localZOrder_ > localZOrder) childrenUnsorted_ = true;
    // The slot number counts empty slots too, as takeChild uses it to index children_ directly.
    raw->indexInParent_ = static_cast<uint32_t>(children_.size());
    children_.push_back(std::move(child));
    if (running_) {
        TraversalLock lock;  // a hook that removes the child must not free it under us
        raw->enterTree();
        // onEnter may have removed the child or moved it elsewhere, so its parent and state are
        // checked again before the second hook.
        if (raw->parent_ == this && raw->running_) raw->enterTransitionDidFinishTree();
    }
    return true;
}

Node* Node::getChildByTag(int tag) const {
    if (tag == kInvalidTag) {
        logLine("Node::getChildByTag: invalid tag");
        return nullptr;
    }
    // With duplicate tags the first child in drawing order wins.
    for (Node* c : children()) {
        if (c->tag_ == tag) return c;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    if (name.empty()) {
        logLine("Node::getChildByName: empty name");
        return nullptr;
    }
    for (Node* c : children()) {
        if (c->name_ == name) return c;
    }
    return nullptr;
}

Node* Node::findChildByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    // A child's whole subtree is searched before its next sibling, so a deep match under the first
    // child beats a direct match on the second.
    for (Node* c : children()) {
        if (c->name_ == name) return c;
        if (Node* deeper = c->findChildByName(name)) return deeper;
    }
    return nullptr;
}

Node* Node::findChildByTag(int tag) const {
    if (tag == kInvalidTag) return nullptr;
    for (Node* c : children()) {
        if (c->tag_ == tag) return c;
        if (Node* deeper = c->findChildByTag(tag)) return deeper;
    }
    return nullptr;
}

std::vector<Node*> Node::getChildren() const {
    const ChildList list = children();
    return std::vector<Node*>(list.begin(), list.end());
}

ChildList Node::children() const {
    tidyChildren();
    return ChildList(children_.data(), children_.size());
}

void Node::tidyChildrenNow() const {
    // Holes go first because the sort below dereferences every entry. Children of z 0, 5, 2 come
    // out as 0, 2, 5 and are then renumbered, since takeChild relies on their slot numbers.
    closeChildHoles();
    if (!childrenUnsorted_) return;
    childrenUnsorted_ = false;
    // Equal z keep their order of arrival, which is also the order in the list.
    std::stable_sort(children_.begin(), children_.end(),
                     [](const auto& a, const auto& b) { return a->localZOrder_ < b->localZOrder_; });
    numberChildren(0);
}

void Node::closeChildHoles() const {
    if (childHoles_ == 0) return;
    std::erase(children_, nullptr);
    childHoles_ = 0;
    numberChildren(0);
}

void Node::numberChildren(size_t from) const {
    for (size_t i = from; i < children_.size(); ++i) children_[i]->indexInParent_ = static_cast<uint32_t>(i);
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // Gives nullptr when the topmost ancestor is not a Scene, as in a detached subtree.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    localZOrder_ = z;
    // Sorted at once rather than on the next read, because the lazy sort relies on list order
    // among equal z, and a changed z can break that.
    if (parent_) parent_->sortChildren();
}

void Node::sortChildren() {
    closeChildHoles();
    childrenUnsorted_ = false;
    // Compares arrival as well. Take A and B, both z 0, A added first: raising A to 1 gives B, A;
    // setting it back to 0 must give A, B, which a stable sort by z alone would miss.
    std::stable_sort(children_.begin(), children_.end(), [](const auto& a, const auto& b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->arrival_ < b->arrival_;
    });
    numberChildren(0);
}

std::unique_ptr<Node> Node::takeChild(Node* child) {
    if (!child || child->parent_ != this) return nullptr;
    // Found by its stored slot number, without a search; the moved-from slot is left null.
    std::unique_ptr<Node> owned = std::move(children_[child->indexInParent_]);
    if (child->indexInParent_ + 1 == children_.size()) {
        children_.pop_back();
        // Keeps the last slot filled, which addChildImpl relies on when it reads back()'s z. With
        // slot 2 of 4 already empty, taking slot 3 drops both and leaves two.
        while (!children_.empty() && !children_.back()) {
            children_.pop_back();
            --childHoles_;
        }
    } else {
        ++childHoles_;
        // Closes up once holes outnumber children: with 5 slots the third hole does it (6 > 5).
        // The cost is thereby spread over many removals.
        if (childHoles_ * 2 > children_.size()) closeChildHoles();
    }
    owned->parent_ = nullptr;
    return owned;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    // Unlinked before the hooks run, so in onExit and cleanup the node's getParent() is already
    // nullptr.
    std::unique_ptr<Node> owned = takeChild(child);
    if (!owned) {
        logf("Node::removeChild: not a child of \"%s\"", name_.c_str());
        return;
    }
    {
        TraversalLock lock;  // hooks may edit the tree around the leaving node
        if (owned->running_) owned->exitTree();
        if (cleanup) owned->cleanupTree();
    }
    // Outside a traversal the node is destroyed here, and the caller's pointer to it dangles from
    // then on.
    disposeNode(std::move(owned));
}

void Node::removeFromParent(bool cleanup) {
    // This node may be destroyed before the call returns, so callers must not touch its members
    // afterwards.
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* c = getChildByTag(tag);
    if (!c) {
        logf("Node::removeChildByTag: no child with tag %d", tag);
        return;
    }
    removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    Node* c = getChildByName(name);
    if (!c) {
        logf("Node::removeChildByName: no child named \"%s\"", name.c_str());
        return;
    }
    removeChild(c, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Works on the children present at the start; those added by a hook meanwhile stay.
    forEachChild([&](Node* c) { removeChild(c, cleanup); });
}

std::unique_ptr<Node> Node::detachChild(Node* child) {
    std::unique_ptr<Node> owned = takeChild(child);
    if (!owned) {
        logf("Node::detachChild: not a child of \"%s\"", name_.c_str());
        return nullptr;
    }
    // Leaves the running state but skips cleanup: actions and timers remain bound, and isActive()
    // is false until the node enters a running tree again. The caller owns the result, and
    // dropping it destroys the node.
    if (owned->running_) {
        TraversalLock lock;
        owned->exitTree();
    }
    return owned;
}

void Node::removeFromParentAtFrameEnd() {
    Director::getInstance()->removeAtFrameEnd(this);
}

// ---- Life cycle

void Node::enterTree() {
    // Set before the hooks, so a child added in onEnter enters at once through addChildImpl. The
    // loop below then finds it running and does not enter it twice.
    running_ = true;
    guard([&] { enterEngine(); });
    guard([&] { onEnter(); });
    forEachChild([&](Node* c) {
        // Once a hook took this node out of the tree again, the rest stay out.
        if (running_ && !c->running_) c->enterTree();
    });
}

void Node::enterTransitionDidFinishTree() {
    guard([&] { onEnterTransitionDidFinish(); });
    forEachChild([](Node* c) {
        if (c->running_) c->enterTransitionDidFinishTree();
    });
}

void Node::exitTransitionDidStartTree() {
    guard([&] { onExitTransitionDidStart(); });
    forEachChild([](Node* c) { c->exitTransitionDidStartTree(); });
}

void Node::exitTree() {
    // The node still counts as running in its own onExit and while its children leave. A child
    // added in onExit therefore enters first and is then taken out by the walk below.
    guard([&] { onExit(); });
    guard([&] { exitEngine(); });
    walkChildren(
        [](Node* c) {
            if (c->running_) c->exitTree();
        },
        [](const Node* next) { prefetchLine(next, 0); });
    running_ = false;
}

void Node::cleanupTree() {
    // The director's timers and actions of the whole subtree are tidied in one pass at the end.
    Scheduler::Batch timerBatch(Director::getInstance()->getScheduler());
    ActionManager::Batch actionBatch(Director::getInstance()->getActionManager());
    cleanupSubtree();
}

void Node::cleanupSubtree() {
    // Engine state goes before the hooks, so cleanup() finds this node's own timers, actions and
    // listeners already released. Parents are cleaned before their children.
    releaseEngineState();
    guard([&] { cleanupEngine(); });
    guard([&] { cleanup(); });
    walkChildren([](Node* c) { c->cleanupSubtree(); },
                 [](const Node* next) {
                     prefetchLine(next, 0);
                     prefetchLine(next, 1);  // its timers' and listeners' heads
                 },
                 [](const Node* next) {
                     if (next->timers_) __builtin_prefetch(next->timers_);  // the line cancelling reads
                 });
}

// ---- Geometry

AffineTransform Node::getNodeToParentTransform() const {
    // Negated because positive degrees turn clockwise while the y axis points up: at 90 degrees
    // the x axis (1, 0) maps to (0, -1).
    const double radians = -rotation_ * std::numbers::pi / 180.0;
    const float cs = static_cast<float>(std::cos(radians));
    const float sn = static_cast<float>(std::sin(radians));
    AffineTransform t;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    const Vec2 ap = getAnchorPointInPoints();
    Vec2 pos = position_;
    // Moves the pivot, not the corner: the unscaled, unrotated node has its lower left corner at
    // the position, and scaling still spreads from the anchor.
    if (ignoreAnchor_) pos += ap;
    // Chosen so that the anchor lands on pos. A 100 x 50 node with a centred anchor at (200, 100)
    // and scale 2 has ap (50, 25), so tx = 200 - 100 = 100 and ty = 100 - 50 = 50.
    t.tx = pos.x - (t.a * ap.x + t.c * ap.y);
    t.ty = pos.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor's transform is applied after what has been gathered so far. Nothing is cached,
    // so the cost grows with the node's depth.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    // Covers this node's own content rectangle; children reaching beyond it are not counted.
    return getNodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

bool Node::hitTest(Vec2 worldPoint) const {
    // The point is taken into the node's own space, so a rotated node is tested by its true shape,
    // not its bounding box. Visibility plays no part.
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(local);
}

// ---- Look

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

uint8_t Node::getDisplayedOpacity() const {
    // The parent's flag decides, not this node's, and the climb ends at the first parent that does
    // not cascade.
    if (!parent_ || !parent_->cascadeOpacity_) return opacity_;
    // Rounds down at each level: 128 under a displayed 128 gives 16384 / 255 = 64.
    return static_cast<uint8_t>(opacity_ * parent_->getDisplayedOpacity() / 255);
}

Color3B Node::getDisplayedColor() const {
    if (!parent_ || !parent_->cascadeColor_) return color_;
    // Same scheme per channel: 200 under 100 gives 20000 / 255 = 78.
    Color3B p = parent_->getDisplayedColor();
    return {static_cast<uint8_t>(color_.r * p.r / 255), static_cast<uint8_t>(color_.g * p.g / 255),
            static_cast<uint8_t>(color_.b * p.b / 255)};
}

// ---- Actions

Action* Node::runAction(std::unique_ptr<Action> action) {
    return Director::getInstance()->getActionManager()->addAction(std::move(action), this);
}

void Node::stopAction(Action* action) {
    Director::getInstance()->getActionManager()->removeActionFromTarget(action, this);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActions() {
    // Asks the manager recorded in the element, so a node without actions costs one test.
    if (actionElement_) actionElement_->manager->removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// ---- Timers

void Node::scheduleUpdate() {
    // A second call keeps the running timer, so update() is not called twice a frame.
    if (updateTimer_.isScheduled()) return;
    updateTimer_ =
        Director::getInstance()->getScheduler()->scheduleEveryFrame([this](double dt) { update(dt); }, this);
}

void Node::unscheduleUpdate() {
    updateTimer_.cancel();
    updateTimer_ = {};
}

TimerHandle Node::schedule(TimerCallback callback, double interval) {
    return Director::getInstance()->getScheduler()->schedule(std::move(callback), interval, this);
}

TimerHandle Node::scheduleOnce(TimerCallback callback, double delay) {
    return Director::getInstance()->getScheduler()->scheduleOnce(std::move(callback), delay, this);
}

void Node::unschedule(const TimerHandle& handle) {
    // The handle alone picks the timer; this node is not consulted.
    handle.cancel();
}

void Node::unscheduleAllCallbacks() {
    // The timer from scheduleUpdate is bound to this node too and goes with the rest.
    if (timerScheduler_) timerScheduler_->cancelAllForNode(this);
}

}  // namespace engine
