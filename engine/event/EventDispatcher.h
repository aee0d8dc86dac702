#pragma once
// Delivers custom events, touches and keys to listeners.
//
// Order: custom listeners of one name in the order they were added. Touch and
// key listeners: fixed priorities below 0 (lowest first), then listeners with
// scene-graph priority (the node drawn on top first), then fixed priorities
// above 0. Listeners bound to a node hear nothing while that node is paused or
// out of the running scene, and are removed when it is cleaned up or
// destroyed. While a scene transition runs, touches and keys are dropped.
//
// An event raised inside a listener is queued and delivered after the current
// delivery, in the order raised; nothing is delivered re-entrantly. Adding or
// removing listeners during a delivery is safe: a listener added meanwhile
// hears the next event, one removed meanwhile hears nothing more.
//
// Switches: setEnabled(false) drops every event (custom, touch, key) until it
// is switched on again; setInputEnabled(false) drops touches and keys only.
// Every listener call runs under engine::guard; a touch-began that throws
// does not claim.
//
// Costs: removing a node's listeners costs what that node holds. A removed
// listener's callbacks are destroyed at once outside a delivery and when the
// delivery ends inside one; its slot is reclaimed after the delivery, or
// sooner when reclaimed slots would outnumber the registered listeners. A
// node's listeners live in one dispatcher at a time (the director's); binding
// a listener to a node that another dispatcher holds is refused and logged.

#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/event/EventListener.h"

namespace engine {

class Node;

namespace detail {
// One listener. A bound listener is also linked into its owner node's list, so that the
// owner's listeners are found without a search.
struct ListenerEntry {
    enum class Kind { Custom, Touch, Keyboard };
    uint64_t id = 0;
    Kind kind = Kind::Custom;
    std::string name;  // custom events
    CustomEventCallback custom;
    TouchListener touch;
    KeyboardListener keyboard;
    Node* owner = nullptr;
    ListenerEntry* ownerPrev = nullptr;
    ListenerEntry* ownerNext = nullptr;
    bool sceneGraph = false;  // else fixed priority
    int priority = 0;
    bool removed = false;
    std::vector<int> claimed;  // touch ids this listener claimed
};
}  // namespace detail

class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // ---- Registration. `owner` binds a listener's life (and pauses) to a node.
    ListenerHandle addCustomEventListener(const std::string& name, CustomEventCallback callback,
                                          Node* owner = nullptr);
    ListenerHandle addTouchListener(TouchListener listener, Node* node);  // scene-graph priority of `node`
    ListenerHandle addTouchListenerWithFixedPriority(TouchListener listener, int priority,
                                                     Node* owner = nullptr);
    ListenerHandle addKeyboardListener(KeyboardListener listener, Node* node);
    ListenerHandle addKeyboardListenerWithFixedPriority(KeyboardListener listener, int priority,
                                                        Node* owner = nullptr);

    void removeListener(const ListenerHandle& handle);
    bool isRegistered(const ListenerHandle& handle) const;
    void removeListenersForNode(Node* node);
    void removeCustomEventListeners(const std::string& name);
    void removeAllListeners();
    size_t getListenerCount() const;

    // ---- Switches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setInputEnabled(bool enabled) { inputEnabled_ = enabled; }  // touches and keys only
    bool isInputEnabled() const { return inputEnabled_; }

    // ---- Raising events.
    void dispatchCustomEvent(const std::string& name, std::any data = {});
    // Touch points are window coordinates; the view converts them to design points.
    // dispatchTouchBegan answers whether some listener claimed the touch.
    bool dispatchTouchBegan(int id, Vec2 windowPoint);
    void dispatchTouchMoved(int id, Vec2 windowPoint);
    void dispatchTouchEnded(int id, Vec2 windowPoint);
    void dispatchTouchCancelled(int id, Vec2 windowPoint);
    void dispatchKeyPressed(KeyCode key);
    void dispatchKeyReleased(KeyCode key);
    // Every touch in progress hears a cancel at the listeners that claimed it and is
    // forgotten; later events of those fingers reach nobody. Call it before turning
    // input off, so that no widget stays pressed: the cancels are heard even when input
    // goes off in the same delivery (they are delivered after it, input or not).
    void cancelTouches();

    // Clears listeners, queued events, touches in progress and both switches (tests, director reset).
    void reset();

private:
    using Entry = detail::ListenerEntry;
    using Kind = Entry::Kind;

    // A removed listener's callbacks, destroyed by the caller once the books are straight.
    struct DeadCallbacks {
        CustomEventCallback custom;
        TouchListener touch;
        KeyboardListener keyboard;
    };

    ListenerHandle add(std::unique_ptr<Entry> e);
    // Touch and keyboard entries: ranked by the node's place in the scene graph, or by a fixed priority (not
    // 0).
    ListenerHandle addSceneGraph(std::unique_ptr<Entry> e, Node* node, const char* caller);
    ListenerHandle addFixed(std::unique_ptr<Entry> e, int priority, Node* owner, const char* caller);
    bool live(const Entry& e) const;
    bool inputAllowed() const;
    std::vector<Entry*> orderedInputListeners(Kind kind);
    static void stampDrawOrder(Node* node, uint64_t stamp, uint64_t& counter);  // later = drawn on top
    void deliver(std::function<void()> delivery);  // queues when a delivery is running
    void deliverCustom(const std::string& name, const std::any& data);
    bool deliverTouchBegan(int id);
    void deliverTouchPhase(int id, EventTouch::Phase phase);
    void deliverKey(KeyCode key, bool pressed);
    // Takes the listener out of the indexes; outside a delivery hands back its callbacks for
    // the caller to destroy once the books are straight.
    DeadCallbacks release(Entry& e);
    void unlinkFromOwner(Entry& e);
    void forgetTouch(int id);
    void compactIfSparse();  // outside a delivery, when removed slots outnumber the registered
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;  // order of registration, removed slots included
    std::unordered_map<uint64_t, Entry*> byId_;
    size_t removedCount_ = 0;       // removed slots still in entries_
    std::map<int, Touch> touches_;  // touches in progress by id
    std::deque<std::function<void()>> queue_;
    uint64_t nextId_ = 1;
    uint64_t drawStamp_ = 0;
    int delivering_ = 0;
    bool needsCompact_ = false;
    bool enabled_ = true;
    bool inputEnabled_ = true;
};

}  // namespace engine
