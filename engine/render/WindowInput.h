#pragma once
// Turns a window's mouse and keyboard into the engine's input, through the
// same event dispatcher the test driver uses:
//   - the left mouse button is one finger: down, moves while held, up (a
//     window that loses focus mid-press cancels the touch);
//   - Escape, and Backspace while no text box is being edited, are the back
//     key (pressed and released with the key);
//   - typed text goes to the edit box or text field being edited; Backspace
//     deletes its last character, Return ends an edit box's editing (a text
//     field takes it as a line break, which detaches it).

#include "engine/base/Geometry.h"

union SDL_Event;

namespace engine {

class Node;
class Widget;

class WindowInput {
public:
    static constexpr int kMouseTouchId = 0;

    // Takes one event of the window (pixels, y down, as the director's view maps them).
    // Answers whether the event was input it handled.
    bool handle(const SDL_Event& event);
    bool isTouching() const { return touching_; }

    // The edit box or text field below `root` that is being edited, or nullptr.
    static Widget* findEditedInput(Node* root);

private:
    void typeText(const char* utf8);
    bool handleKey(const SDL_Event& event, bool pressed);

    bool touching_ = false;
    Vec2 lastPoint_;                // window pixels of the finger
    bool backspaceIsBack_ = false;  // the Backspace held down was taken as the back key
};

}  // namespace engine
