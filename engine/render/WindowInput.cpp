/*
 * Translates SDL events into touches, back key presses and text edits. handle() sorts them by
 * type: mouse and focus events drive the single touch, while keys and typed text look for the
 * input being edited. That input is searched for afresh in the running scene each time, so no
 * widget pointer is kept that could go stale. Two flags pair each start with its end: an end is
 * dispatched only for a touch or Backspace press that was sent.
 */
#include "engine/render/WindowInput.h"

#include <SDL.h>

#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextField.h"

namespace engine {
namespace {

EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

Node* inputRoot() {
    Scene* scene = Director::getInstance()->getRunningScene();
    // During a transition the keyboard belongs to the incoming scene. Without a running scene the
    // cast yields null and null is returned, which findEditedInput() accepts.
    if (auto* t = dynamic_cast<TransitionScene*>(scene)) return t->getInScene();
    return scene;
}

}  // namespace

// Depth first, and the first match wins. An invisible node hides its whole subtree from the
// search, even an input in it that is still being edited.
Widget* WindowInput::findEditedInput(Node* root) {
    if (!root || !root->isVisible()) return nullptr;
    if (auto* box = dynamic_cast<EditBox*>(root); box && box->isEditing()) return box;
    if (auto* field = dynamic_cast<TextField*>(root); field && field->isAttachedWithIME()) return field;
    for (Node* child : root->getChildren()) {
        if (Widget* found = findEditedInput(child)) return found;
    }
    return nullptr;
}

void WindowInput::typeText(const char* utf8) {
    Widget* input = findEditedInput(inputRoot());
    // With nothing being edited both casts give null and the text is dropped.
    if (auto* box = dynamic_cast<EditBox*>(input)) box->insertText(utf8);
    if (auto* field = dynamic_cast<TextField*>(input)) field->insertText(utf8);
}

bool WindowInput::handleKey(const SDL_Event& event, bool pressed) {
    const SDL_Keycode key = event.key.keysym.sym;
    const bool repeat = event.key.repeat != 0;
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
        // Key repeats are swallowed, so holding the key gives one press and one release.
        if (repeat) return true;
        if (pressed)
            dispatcher()->dispatchKeyPressed(KeyCode::Back);
        else
            dispatcher()->dispatchKeyReleased(KeyCode::Back);
        return true;
    }
    if (key == SDLK_BACKSPACE) {
        if (!pressed) {
            // The release is sent only if the press was. A Backspace that deleted text therefore
            // ends without a stray back release.
            if (backspaceIsBack_) dispatcher()->dispatchKeyReleased(KeyCode::Back);
            backspaceIsBack_ = false;
            return true;
        }
        Widget* input = findEditedInput(inputRoot());
        if (auto* box = dynamic_cast<EditBox*>(input)) {
            box->deleteBackward();
        } else if (auto* field = dynamic_cast<TextField*>(input)) {
            field->deleteBackward();
        } else if (!repeat && !backspaceIsBack_) {
            backspaceIsBack_ = true;
            dispatcher()->dispatchKeyPressed(KeyCode::Back);
        }
        return true;
    }
    if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && pressed) {
        Widget* input = findEditedInput(inputRoot());
        if (auto* box = dynamic_cast<EditBox*>(input)) box->pressReturn();
        if (auto* field = dynamic_cast<TextField*>(input)) field->insertText("\n");
        // Return counts as handled only when an input took it.
        return input != nullptr;
    }
    return false;
}

bool WindowInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Other buttons, and a second press during a touch, are ignored, so one touch id is
            // enough.
            if (event.button.button != SDL_BUTTON_LEFT || touching_) return false;
            touching_ = true;
            lastPoint_ = Vec2(event.button.x, event.button.y);
            dispatcher()->dispatchTouchBegan(kMouseTouchId, lastPoint_);
            return true;
        case SDL_MOUSEMOTION:
            if (!touching_) return false;
            lastPoint_ = Vec2(event.motion.x, event.motion.y);
            dispatcher()->dispatchTouchMoved(kMouseTouchId, lastPoint_);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !touching_) return false;
            // Cleared before the dispatch, so handlers already see the touch as over.
            touching_ = false;
            lastPoint_ = Vec2(event.button.x, event.button.y);
            dispatcher()->dispatchTouchEnded(kMouseTouchId, lastPoint_);
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST || !touching_) return false;
            touching_ = false;
            // A focus event carries no position, so the touch is cancelled at its last known
            // point.
            dispatcher()->dispatchTouchCancelled(kMouseTouchId, lastPoint_);
            return true;
        case SDL_KEYDOWN:
            return handleKey(event, true);
        case SDL_KEYUP:
            return handleKey(event, false);
        case SDL_TEXTINPUT:
            typeText(event.text.text);
            return true;
        default:
            return false;
    }
}

}  // namespace engine
