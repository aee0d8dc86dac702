#pragma once
// Listener descriptions handed to the EventDispatcher, and the handle that
// removes a registered listener.

#include <cstdint>
#include <functional>

#include "engine/event/Event.h"
#include "engine/event/Touch.h"

namespace engine {

class EventDispatcher;

// One touch at a time. onTouchBegan answers whether the listener claims the
// touch; only a claimed touch brings its moves, end or cancel. With
// swallowTouches a claimed touch reaches no listener after this one.
struct TouchListener {
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    bool swallowTouches = false;
};

struct KeyboardListener {
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

using CustomEventCallback = std::function<void(EventCustom*)>;

// Removes its listener on request. Copying shares the listener; dropping the
// handle keeps the listener registered.
class ListenerHandle {
public:
    ListenerHandle() = default;
    bool isRegistered() const;
    void remove() const;
    uint64_t id() const { return id_; }
    explicit operator bool() const { return isRegistered(); }

private:
    friend class EventDispatcher;
    ListenerHandle(EventDispatcher* d, uint64_t id) : dispatcher_(d), id_(id) {}
    EventDispatcher* dispatcher_ = nullptr;
    uint64_t id_ = 0;
};

}  // namespace engine
