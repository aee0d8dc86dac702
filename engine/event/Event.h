#pragma once
// Events handed to listeners. A listener may stop an event from reaching the
// listeners after it.

#include <any>
#include <string>

namespace engine {

class Node;

class Event {
public:
    enum class Type { Touch, Keyboard, Custom };

    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;

    Type getType() const { return type_; }
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node the current listener is bound to, or nullptr for a free listener.
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }

private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

class EventCustom : public Event {
public:
    EventCustom(std::string name, std::any data)
        : Event(Type::Custom), name_(std::move(name)), data_(std::move(data)) {}

    const std::string& getEventName() const { return name_; }
    const std::any& getData() const { return data_; }
    // The payload as T, or nullptr when it holds something else (or nothing).
    template <class T>
    const T* getDataAs() const {
        return std::any_cast<T>(&data_);
    }

private:
    std::string name_;
    std::any data_;
};

class EventTouch : public Event {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };
    explicit EventTouch(Phase phase) : Event(Type::Touch), phase_(phase) {}
    Phase getPhase() const { return phase_; }

private:
    Phase phase_;
};

enum class KeyCode { Unknown, Back, Backspace, Escape, Enter, Menu, Space };

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode key, bool pressed) : Event(Type::Keyboard), key_(key), pressed_(pressed) {}
    KeyCode getKeyCode() const { return key_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode key_;
    bool pressed_;
};

}  // namespace engine
