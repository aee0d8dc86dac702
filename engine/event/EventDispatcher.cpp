/*
 * Keeps listeners in one list of heap-allocated entries, with an index by id and a linked list per
 * owner node, and runs each event over them. The add functions fill an entry and pass it to add(),
 * which files it in all three places; release() takes it out of the index and the node list but
 * leaves its slot for a later sweep. The dispatch functions check the switches and hand a closure
 * to deliver(), which runs it or queues it. Entries stay allocated until the outermost delivery
 * ends, so listener code may change registrations while raw entry pointers are in use.
 */
#include "engine/event/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Compact.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

// A default-built handle has no dispatcher and answers false. The dispatcher is held as a plain
// pointer, so it must outlive any handle that is still asked.
bool ListenerHandle::isRegistered() const {
    return dispatcher_ && dispatcher_->isRegistered(*this);
}

void ListenerHandle::remove() const {
    if (dispatcher_) dispatcher_->removeListener(*this);
}

// ---- Registration

ListenerHandle EventDispatcher::add(std::unique_ptr<Entry> e) {
    // The node's list and its listenerDispatcher_ can serve one dispatcher only, so a node already
    // held elsewhere is refused before anything is linked. The refused entry dies here with its
    // callbacks, and the caller gets a handle that tests false.
    Node* owner = e->owner;
    if (owner && owner->listenerDispatcher_ && owner->listenerDispatcher_ != this) {
        logf("EventDispatcher: node \"%s\" has its listeners in another dispatcher",
             owner->getName().c_str());
        return {};
    }
    // Ids start at 1 and are not handed out again, even after reset(), so a default handle (id 0)
    // or one to a removed listener matches nothing.
    e->id = nextId_++;
    if (owner) {
        ++owner->listenerCount_;
        // Linked at the head, so the node's list runs newest first. That is harmless because
        // delivery order comes from entries_, not from this list.
        e->ownerNext = owner->listeners_;
        if (owner->listeners_) owner->listeners_->ownerPrev = e.get();
        owner->listeners_ = e.get();
        owner->listenerDispatcher_ = this;
    }
    ListenerHandle handle(this, e->id);
    // The index and the node list keep raw pointers: entries_ may reallocate as it grows, but the
    // entries it owns do not move.
    byId_[e->id] = e.get();
    entries_.push_back(std::move(e));
    return handle;
}

ListenerHandle EventDispatcher::addCustomEventListener(const std::string& name, CustomEventCallback callback,
                                                       Node* owner) {
    if (name.empty() || !callback) {
        logf("EventDispatcher::addCustomEventListener: %s",
             name.empty() ? "empty event name" : "empty callback");
        return {};
    }
    auto e = std::make_unique<Entry>();
    e->kind = Kind::Custom;
    e->name = name;
    e->custom = std::move(callback);
    e->owner = owner;
    return add(std::move(e));
}

ListenerHandle EventDispatcher::addSceneGraph(std::unique_ptr<Entry> e, Node* node, const char* caller) {
    if (!node) {
        logf("EventDispatcher::%s: null node", caller);
        return {};
    }
    e->owner = node;
    e->sceneGraph = true;
    return add(std::move(e));
}

// Unlike addSceneGraph, a null owner is accepted here and gives a free listener that no node
// pauses or removes.
ListenerHandle EventDispatcher::addFixed(std::unique_ptr<Entry> e, int priority, Node* owner,
                                         const char* caller) {
    if (priority == 0) {
        logf("EventDispatcher::%s: priority 0 is reserved for the scene graph", caller);
        return {};
    }
    e->owner = owner;
    e->priority = priority;
    return add(std::move(e));
}

ListenerHandle EventDispatcher::addTouchListener(TouchListener listener, Node* node) {
    auto e = std::make_unique<Entry>();
    e->kind = Kind::Touch;
    e->touch = std::move(listener);
    return addSceneGraph(std::move(e), node, "addTouchListener");
}

ListenerHandle EventDispatcher::addTouchListenerWithFixedPriority(TouchListener listener, int priority,
                                                                  Node* owner) {
    auto e = std::make_unique<Entry>();
    e->kind = Kind::Touch;
    e->touch = std::move(listener);
    return addFixed(std::move(e), priority, owner, "addTouchListenerWithFixedPriority");
}

ListenerHandle EventDispatcher::addKeyboardListener(KeyboardListener listener, Node* node) {
    auto e = std::make_unique<Entry>();
    e->kind = Kind::Keyboard;
    e->keyboard = std::move(listener);
    return addSceneGraph(std::move(e), node, "addKeyboardListener");
}

ListenerHandle EventDispatcher::addKeyboardListenerWithFixedPriority(KeyboardListener listener, int priority,
                                                                     Node* owner) {
    auto e = std::make_unique<Entry>();
    e->kind = Kind::Keyboard;
    e->keyboard = std::move(listener);
    return addFixed(std::move(e), priority, owner, "addKeyboardListenerWithFixedPriority");
}

// Removing B from C, B, A joins C to A; removing the head C makes B the head. When the last one
// goes, listenerDispatcher_ is cleared, so the node may then bind to another dispatcher.
void EventDispatcher::unlinkFromOwner(Entry& e) {
    Node* owner = e.owner;
    if (!owner) return;
    --owner->listenerCount_;
    if (e.ownerPrev) {
        e.ownerPrev->ownerNext = e.ownerNext;
    } else {
        owner->listeners_ = e.ownerNext;
    }
    if (e.ownerNext) e.ownerNext->ownerPrev = e.ownerPrev;
    if (!owner->listeners_) owner->listenerDispatcher_ = nullptr;
    e.owner = nullptr;
    e.ownerPrev = e.ownerNext = nullptr;
}

EventDispatcher::DeadCallbacks EventDispatcher::release(Entry& e) {
    // Makes a second release a no-op, so the node's count and removedCount_ change once per
    // listener.
    if (e.removed) return {};
    e.removed = true;
    unlinkFromOwner(e);
    byId_.erase(e.id);
    ++removedCount_;
    needsCompact_ = true;
    // During a delivery the listener may be the one running: its callbacks go at compaction.
    if (delivering_ > 0) return {};
    return {std::move(e.custom), std::move(e.touch), std::move(e.keyboard)};
}

// An id no longer in the index is ignored, so removing twice does nothing.
void EventDispatcher::removeListener(const ListenerHandle& handle) {
    auto it = byId_.find(handle.id_);
    if (it == byId_.end()) return;
    // Held until the function returns, after the sweep: destroying a callback may run captured
    // destructors that call this dispatcher again, and by then its lists are consistent.
    DeadCallbacks freed = release(*it->second);
    compactIfSparse();
}

bool EventDispatcher::isRegistered(const ListenerHandle& handle) const {
    return byId_.count(handle.id_) != 0;
}

void EventDispatcher::removeListenersForNode(Node* node) {
    // A node without listeners has a null dispatcher and leaves here too, so cleaning up such
    // nodes costs no search.
    if (!node || node->listenerDispatcher_ != this) return;
    // Each listener's callbacks die once it is off the books; the list is read afresh after
    // them, so a destructor that removes more of this node's listeners is harmless.
    while (Entry* e = node->listeners_) release(*e);
    compactIfSparse();
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    std::vector<DeadCallbacks> freed;  // destroyed last: a destructor may call back
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.removed && e.kind == Kind::Custom && e.name == name) freed.push_back(release(e));
    }
    compactIfSparse();
}

void EventDispatcher::removeAllListeners() {
    std::vector<DeadCallbacks> freed;  // destroyed last: a destructor may call back
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i]->removed) freed.push_back(release(*entries_[i]));
    }
    compactIfSparse();
}

// Counts the index, not entries_, which may still hold removed slots.
size_t EventDispatcher::getListenerCount() const {
    return byId_.size();
}

// Also usable from a listener: the running delivery then finds its remaining targets removed and
// the queue empty. Ids and draw stamps keep counting.
void EventDispatcher::reset() {
    removeAllListeners();
    queue_.clear();
    touches_.clear();
    enabled_ = inputEnabled_ = true;
}

void EventDispatcher::compactIfSparse() {
    // Sweeps only when more than half the slots are removed: with 10 slots, 5 removed stay and a
    // sixth triggers it. This spreads the cost of the pass over many removals. During a delivery
    // it must not run, since target lists point into the entries.
    if (delivering_ > 0 || removedCount_ * 2 <= entries_.size()) return;
    // Outside a delivery removed slots hold no callback any more.
    std::erase_if(entries_, [](const auto& e) { return e->removed; });
    removedCount_ = 0;
}

void EventDispatcher::compact() {
    // Slots are moved out first and destroyed last: a callback's captures may call back.
    std::vector<std::unique_ptr<Entry>> dead;
    dead.reserve(removedCount_);
    // After this the live entries and the counters are settled, and only then does dead go out of
    // scope and destroy the callbacks.
    extractIf(
        entries_, [](const auto& e) { return e->removed; }, dead);
    removedCount_ = 0;
    needsCompact_ = false;
}

// ---- Delivery

bool EventDispatcher::live(const Entry& e) const {
    // Tested again before each call, since an earlier listener of the same event may have removed
    // this one or paused its node. Free listeners need only be registered.
    return !e.removed && (!e.owner || e.owner->isActive());
}

bool EventDispatcher::inputAllowed() const {
    return enabled_ && inputEnabled_ && !Director::getInstance()->isInTransition();
}

// Runs the delivery now if none is running, otherwise appends it to the queue. The outermost call
// drains that queue, so if a listener raises X then Y, and X raises Z, the order is X, Y, Z.
void EventDispatcher::deliver(std::function<void()> delivery) {
    if (delivering_ > 0) {
        queue_.push_back(std::move(delivery));
        return;
    }
    TraversalLock lock;
    ++delivering_;
    delivery();
    while (!queue_.empty()) {
        // Taken off the queue before it runs, so a listener that calls reset() and clears the
        // queue does not destroy the closure being executed.
        auto next = std::move(queue_.front());
        queue_.pop_front();
        next();
    }
    --delivering_;
    // Runs once delivering_ is back to 0, so an event raised by a dying callback is delivered at
    // once instead of waiting in the queue for some later delivery.
    if (needsCompact_) compact();
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, std::any data) {
    if (!enabled_) return;
    // Name and payload are captured by value because a queued delivery runs after the caller's
    // arguments are gone.
    deliver([this, name, data = std::move(data)] { deliverCustom(name, data); });
}

void EventDispatcher::deliverCustom(const std::string& name, const std::any& data) {
    // Checked again because the event may have waited in the queue while a listener switched the
    // dispatcher off.
    if (!enabled_) return;
    // A fixed list of targets: a listener added by a callback would grow entries_ under the loop,
    // and must not hear this event anyway.
    std::vector<Entry*> targets;
    for (auto& e : entries_) {
        if (e->kind == Kind::Custom && !e->removed && e->name == name) targets.push_back(e.get());
    }
    EventCustom event(name, data);
    for (Entry* e : targets) {
        if (!enabled_ || event.isStopped()) break;
        if (!live(*e)) continue;
        event.setCurrentTarget(e->owner);
        guard([&] { e->custom(&event); });
    }
}

// Builds the calling order for one touch or key event from the scene as it is now. Draw positions
// are recomputed each time, so moved or re-ordered nodes need no notification.
std::vector<EventDispatcher::Entry*> EventDispatcher::orderedInputListeners(Kind kind) {
    ++drawStamp_;
    uint64_t counter = 0;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (scene) stampDrawOrder(scene, drawStamp_, counter);
    std::vector<Entry*> negative, graph, positive;
    for (auto& e : entries_) {
        if (e->kind != kind || !live(*e)) continue;
        if (e->sceneGraph) {
            // Only nodes reached from the running scene carry the new stamp; others keep an older
            // one and are left out. The owner is not null here: addSceneGraph refuses null, and
            // live() has already excluded removed entries, whose owner is cleared.
            if (e->owner->drawStamp_ == drawStamp_) graph.push_back(e.get());
        } else {
            (e->priority < 0 ? negative : positive).push_back(e.get());
        }
    }
    auto byPriority = [](const Entry* a, const Entry* b) { return a->priority < b->priority; };
    // -5 comes before -1, and equal priorities keep their order of registration because the sort
    // is stable.
    std::stable_sort(negative.begin(), negative.end(), byPriority);
    std::stable_sort(positive.begin(), positive.end(), byPriority);
    // Topmost node first; listeners of one node in the order they were added.
    std::stable_sort(graph.begin(), graph.end(), [](const Entry* a, const Entry* b) {
        return a->owner->drawOrder_ > b->owner->drawOrder_;
    });
    std::vector<Entry*> out;
    out.reserve(negative.size() + graph.size() + positive.size());
    out.insert(out.end(), negative.begin(), negative.end());
    out.insert(out.end(), graph.begin(), graph.end());
    out.insert(out.end(), positive.begin(), positive.end());
    return out;
}

// Numbers the tree in drawing order. A parent with children at z -1 and z 0 gives the first child
// 1, itself 2 and the second child 3, so input visits them as 3, 2, 1. This relies on children()
// being sorted by z.
void EventDispatcher::stampDrawOrder(Node* node, uint64_t stamp, uint64_t& counter) {
    // Children below z 0 are drawn before their parent, the others after it.
    const ChildList children = node->children();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        stampDrawOrder(children[i], stamp, counter);
    }
    node->drawStamp_ = stamp;
    node->drawOrder_ = ++counter;
    for (; i < children.size(); ++i) stampDrawOrder(children[i], stamp, counter);
}

// The touch is recorded before input is checked, so a finger that lands while input is off is
// still tracked, but nobody has claimed it and its later phases reach no listener.
bool EventDispatcher::dispatchTouchBegan(int id, Vec2 windowPoint) {
    forgetTouch(id);  // a began without an end before it starts afresh
    Touch& touch = touches_[id];
    touch = Touch(id);
    touch.begin(windowPoint);
    if (!inputAllowed()) return false;
    if (delivering_ > 0) {  // raised by a listener: delivered later, the claim is not known yet
        deliver([this, id] { deliverTouchBegan(id); });
        return false;
    }
    bool claimed = false;
    // Capturing the local by reference works only because nothing is being delivered at this
    // point, so deliver() runs the closure before it returns. The queued case above captures the
    // id alone.
    deliver([this, id, &claimed] { claimed = deliverTouchBegan(id); });
    return claimed;
}

bool EventDispatcher::deliverTouchBegan(int id) {
    if (!inputAllowed()) return false;
    auto it = touches_.find(id);
    if (it == touches_.end()) return false;
    // Map elements keep their address when other touches are added or removed, so this pointer
    // holds across listener calls.
    Touch* touch = &it->second;
    EventTouch event(EventTouch::Phase::Began);
    bool anyClaimed = false;
    for (Entry* e : orderedInputListeners(Kind::Touch)) {
        if (!inputAllowed() || event.isStopped()) break;
        if (!live(*e) || !e->touch.onTouchBegan) continue;
        event.setCurrentTarget(e->owner);
        bool claims = false;
        guard([&] { claims = e->touch.onTouchBegan(touch, &event); });
        if (!claims) continue;
        anyClaimed = true;
        // Recorded after the call, so a listener that both claims and stops the event still gets
        // the later phases. Without swallowing, several listeners can claim the same touch.
        e->claimed.push_back(id);
        if (e->touch.swallowTouches) break;
    }
    return anyClaimed;
}

void EventDispatcher::dispatchTouchMoved(int id, Vec2 windowPoint) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;  // never began, or began while input was off
    // The position is updated even while input is off, so the next move that is heard has a delta
    // from the finger's last reported place, not from an old one.
    it->second.moveTo(windowPoint);
    if (!inputAllowed()) return;
    deliver([this, id] { deliverTouchPhase(id, EventTouch::Phase::Moved); });
}

void EventDispatcher::dispatchTouchEnded(int id, Vec2 windowPoint) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    it->second.moveTo(windowPoint);
    // With input off the touch is dropped without telling its claimants.
    if (!inputAllowed()) {
        forgetTouch(id);
        return;
    }
    // The touch is forgotten inside the closure, after its listeners have heard the end; a queued
    // end needs both the touch and its claims until then.
    deliver([this, id] {
        deliverTouchPhase(id, EventTouch::Phase::Ended);
        forgetTouch(id);
    });
}

void EventDispatcher::dispatchTouchCancelled(int id, Vec2 windowPoint) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    it->second.moveTo(windowPoint);
    if (!inputAllowed()) {
        forgetTouch(id);
        return;
    }
    deliver([this, id] {
        deliverTouchPhase(id, EventTouch::Phase::Cancelled);
        forgetTouch(id);
    });
}

void EventDispatcher::cancelTouches() {
    deliver([this] {
        // Ids are copied first because forgetTouch erases from touches_ while the loop runs.
        std::vector<int> ids;
        for (const auto& entry : touches_) ids.push_back(entry.first);
        const bool input = inputEnabled_;
        // Overrides the input switch only. With the dispatcher disabled or a transition running,
        // the cancels are not heard, but the touches are still forgotten.
        inputEnabled_ = true;
        for (int id : ids) {
            deliverTouchPhase(id, EventTouch::Phase::Cancelled);
            forgetTouch(id);
        }
        inputEnabled_ = input;
    });
}

void EventDispatcher::forgetTouch(int id) {
    // Claims are cleared along with the touch, because drivers may use the same id for the next
    // finger and an old claim would bring that finger's moves to the wrong listener.
    for (auto& e : entries_) std::erase(e->claimed, id);
    touches_.erase(id);
}

void EventDispatcher::deliverTouchPhase(int id, EventTouch::Phase phase) {
    if (!inputAllowed()) return;
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    Touch* touch = &it->second;
    EventTouch event(phase);
    for (Entry* e : orderedInputListeners(Kind::Touch)) {
        if (!inputAllowed() || event.isStopped()) break;
        if (!live(*e) || std::find(e->claimed.begin(), e->claimed.end(), id) == e->claimed.end()) continue;
        // A reference is enough: even if the callback removes its own listener, release() leaves
        // the functions in place until the delivery is over.
        const auto& fn = phase == EventTouch::Phase::Moved   ? e->touch.onTouchMoved
                         : phase == EventTouch::Phase::Ended ? e->touch.onTouchEnded
                                                             : e->touch.onTouchCancelled;
        event.setCurrentTarget(e->owner);
        if (fn) guard([&] { fn(touch, &event); });
        // Ends the walk even if this claimant has no function for the phase.
        if (e->touch.swallowTouches) break;
    }
}

void EventDispatcher::dispatchKeyPressed(KeyCode key) {
    if (!inputAllowed()) return;
    deliver([this, key] { deliverKey(key, true); });
}

void EventDispatcher::dispatchKeyReleased(KeyCode key) {
    if (!inputAllowed()) return;
    deliver([this, key] { deliverKey(key, false); });
}

// Keys have no claims or swallowing: each live listener in turn hears the key until one stops the
// event. A release is not tied to whoever heard the press.
void EventDispatcher::deliverKey(KeyCode key, bool pressed) {
    if (!inputAllowed()) return;
    EventKeyboard event(key, pressed);
    for (Entry* e : orderedInputListeners(Kind::Keyboard)) {
        if (!inputAllowed() || event.isStopped()) break;
        if (!live(*e)) continue;
        const auto& fn = pressed ? e->keyboard.onKeyPressed : e->keyboard.onKeyReleased;
        event.setCurrentTarget(e->owner);
        if (fn) guard([&] { fn(key, &event); });
    }
}

}  // namespace engine
