// The window's mouse and keys reach the game as the driver's touches and keys do.
#include <SDL.h>

#include "../EngineTest.h"
#include "engine/render/Window.h"
#include "engine/render/WindowInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextField.h"

namespace {

using engine::Vec2;

// Feeds hand-made SDL events to the window's input handler and checks what a button, a keyboard
// listener, an edit box and a text field report. The builders zero an event and fill the few
// fields that the tests need. Most tests pass events straight to the handler, which carries its
// press state from one call to the next, so events must come in the order a real window gives
// them. The last test goes the long way: it queues events with SDL and lets a window's own loop
// deliver them.
SDL_Event mouse(Uint32 type, Vec2 window, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, and motion and button events keep their coordinates at different
    // members, so the type decides which pair to fill. The casts drop any fraction of a pixel.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<Sint32>(window.x);
        e.motion.y = static_cast<Sint32>(window.y);
    } else {
        e.button.button = button;
        e.button.x = static_cast<Sint32>(window.x);
        e.button.y = static_cast<Sint32>(window.y);
    }
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event typed(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array, so the copy is bounded and always terminated. A
    // text too long for it would be cut by bytes, perhaps inside a UTF-8 character.
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    return e;
}

class WindowInputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto b = engine::Button::create();
        b->ignoreContentAdaptWithSize(false);
        b->setContentSize({200, 80});
        b->setPosition(320, 568);
        button_ = scene_->addChild(std::move(b));
        button_->addTouchEventListener([this](engine::Widget*, engine::TouchEventType t) {
            // Indexed by the event's number, so the letters must stay in the enum's order. A click
            // adds "!" after them: press and release on the button read "BE!".
            const char* names[] = {"B", "M", "E", "C"};
            touches_ += names[static_cast<int>(t)];
        });
        button_->addClickEventListener([this](engine::Widget*) { touches_ += "!"; });
        engine::KeyboardListener keys;
        // Presses log "v" and releases "^", so one full stroke of the back key reads "v^". Other
        // keys leave no mark.
        keys.onKeyPressed = [this](engine::KeyCode k, engine::Event*) {
            if (k == engine::KeyCode::Back) keys_ += "v";
        };
        keys.onKeyReleased = [this](engine::KeyCode k, engine::Event*) {
            if (k == engine::KeyCode::Back) keys_ += "^";
        };
        director()->getEventDispatcher()->addKeyboardListenerWithFixedPriority(keys, 1);
    }

    engine::EditBox* addEditBox() {
        auto box = engine::EditBox::create({300, 50});
        box->setPosition(320, 300);
        return scene_->addChild(std::move(box));
    }

    engine::WindowInput input_;
    // The scene owns the button; this is a plain pointer for the tests to reach it.
    engine::Button* button_ = nullptr;
    std::string touches_, keys_;
};

TEST_F(WindowInputTest, TheLeftButtonIsOneFinger) {
    struct Row {
        const char* name;
        std::vector<SDL_Event> events;
        const char* heard;
    } rows[] = {
        {"a click",
         {mouse(SDL_MOUSEBUTTONDOWN, win(320, 568)), mouse(SDL_MOUSEBUTTONUP, win(320, 568))},
         "BE!"},
        {"a drag on the button",
         {mouse(SDL_MOUSEBUTTONDOWN, win(300, 568)), mouse(SDL_MOUSEMOTION, win(310, 570)),
          mouse(SDL_MOUSEBUTTONUP, win(310, 570))},
         "BME!"},
        {"released off the button",
         {mouse(SDL_MOUSEBUTTONDOWN, win(320, 568)), mouse(SDL_MOUSEMOTION, win(320, 900)),
          mouse(SDL_MOUSEBUTTONUP, win(320, 900))},
         "BMC"},
        {"moves without a press",
         {mouse(SDL_MOUSEMOTION, win(320, 568)), mouse(SDL_MOUSEBUTTONUP, win(320, 568))},
         ""},
        {"the right button",
         {mouse(SDL_MOUSEBUTTONDOWN, win(320, 568), SDL_BUTTON_RIGHT),
          mouse(SDL_MOUSEBUTTONUP, win(320, 568), SDL_BUTTON_RIGHT)},
         ""},
        {"focus lost mid-press",
         {mouse(SDL_MOUSEBUTTONDOWN, win(320, 568)),
          [] {
              // Built by a lambda called on the spot. Losing focus cancels the touch, so the
              // button-up that follows finds no finger to lift: "BC", with no "E" and no click.
              SDL_Event e{};
              e.type = SDL_WINDOWEVENT;
              e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
              return e;
          }(),
          mouse(SDL_MOUSEBUTTONUP, win(320, 568))},
         "BC"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        touches_.clear();
        for (const SDL_Event& e : r.events) input_.handle(e);
        EXPECT_EQ(touches_, r.heard);
        // The rows share one handler, so a touch left open here would leak into the next row.
        EXPECT_FALSE(input_.isTouching());
    }
}

TEST_F(WindowInputTest, EscapeAndBackspaceAreTheBackKey) {
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_BACKSPACE}) {
        SCOPED_TRACE(SDL_GetKeyName(k));
        keys_.clear();
        // If the repeat counted as a press, this would read "vv^".
        input_.handle(key(SDL_KEYDOWN, k));
        input_.handle(key(SDL_KEYDOWN, k, true));  // held: no second press
        input_.handle(key(SDL_KEYUP, k));
        EXPECT_EQ(keys_, "v^");
    }
    keys_.clear();
    input_.handle(key(SDL_KEYDOWN, SDLK_a));
    EXPECT_EQ(keys_, "");
}

TEST_F(WindowInputTest, TypingGoesToTheBoxBeingEdited) {
    engine::EditBox* box = addEditBox();
    std::vector<engine::EditBox::EventType> events;
    box->addEventListener([&](engine::EditBox*, engine::EditBox::EventType t) { events.push_back(t); });
    input_.handle(typed("abc"));
    EXPECT_EQ(box->getText(), "");  // nobody edits yet: typing goes nowhere

    // A press and release on the box starts the editing, just as a tap would.
    input_.handle(mouse(SDL_MOUSEBUTTONDOWN, win(320, 300)));
    input_.handle(mouse(SDL_MOUSEBUTTONUP, win(320, 300)));
    ASSERT_TRUE(box->isEditing());
    input_.handle(typed("用户"));
    input_.handle(typed("a1"));
    // Backspace edits the box, held or not, and is no back key meanwhile.
    input_.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    // Two key-downs remove two characters: "用户a1" becomes "用户a", then "用户". The repeat counts
    // here, unlike for the back key.
    input_.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE, true));
    input_.handle(key(SDL_KEYUP, SDLK_BACKSPACE));
    EXPECT_EQ(box->getText(), "用户");
    EXPECT_EQ(keys_, "");
    input_.handle(key(SDL_KEYDOWN, SDLK_RETURN));
    EXPECT_FALSE(box->isEditing());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), engine::EditBox::EventType::Return);
    // Editing over, Backspace is the back key again.
    input_.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    input_.handle(key(SDL_KEYUP, SDLK_BACKSPACE));
    EXPECT_EQ(keys_, "v^");
    EXPECT_EQ(box->getText(), "用户");
}

TEST_F(WindowInputTest, TextFieldsTakeTypingToo) {
    auto f = engine::TextField::create("name", "", 20);
    engine::TextField* field = scene_->addChild(std::move(f));
    // Attached directly, without a click, so the typing below has a receiver.
    field->attachWithIME();
    input_.handle(typed("hi"));
    input_.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    EXPECT_EQ(field->getString(), "h");
    input_.handle(key(SDL_KEYDOWN, SDLK_RETURN));  // a line break detaches it
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_EQ(field->getString(), "h");
}

TEST(WindowScale, FitsTheDesktop) {
    // The scale lets the window fill at most 0.9 of the desktop and never exceeds 1. For 1920 x
    // 1080 the height is the tighter side: 972 / 1136, about 0.86. For 3840 x 2400 it would be
    // 2160 / 1136, about 1.9, so it is held at 1. An empty desktop size also gives 1.
    struct Row {
        engine::Size usable;
        float scale;
    } rows[] = {
        {{1920, 1080}, 1080 * 0.9f / 1136}, {{3840, 2400}, 1}, {{800, 600}, 600 * 0.9f / 1136}, {{0, 0}, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.usable.width);
        EXPECT_FLOAT_EQ(engine::Window::fitScale({640, 1136}, r.usable), r.scale);
    }
}

// A real window on SDL's dummy video driver: its view maps window points to design points.
class DummyWindow : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // SDL reads this hint when its video part starts, so it has to be set before a window is
        // opened. The dummy driver needs no display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    }
};

TEST_F(DummyWindow, EventsOfTheWindowReachTheScene) {
    engine::WindowOptions options;
    // Half of the 640 x 1136 design gives the 320 x 568 window expected below.
    options.scale = 0.5f;
    std::string error;
    auto window = engine::Window::open(options, error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(window->getSize(), engine::Size(320, 568));

    auto b = engine::Button::create();
    b->ignoreContentAdaptWithSize(false);
    b->setContentSize({200, 80});
    b->setPosition(320, 568);
    int clicks = 0;
    scene_->addChild(std::move(b))->addClickEventListener([&](engine::Widget*) { ++clicks; });

    // Design (320, 568) is window pixel (160, 284) at half scale. The close ends the loop before a frame.
    for (SDL_Event e : {mouse(SDL_MOUSEBUTTONDOWN, {160, 284}), mouse(SDL_MOUSEBUTTONUP, {160, 284})}) {
        // SDL copies the event into its queue, so the loop variable may go away. Press, release
        // and quit are handled in the order they were pushed.
        SDL_PushEvent(&e);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window->runRealTime(-1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(director()->getView()->getFrameSize(), engine::Size(320, 568));
    // No frame has run, so the click came from event handling alone.
    EXPECT_EQ(director()->getTotalFrames(), 0u);
    window->present();  // draws into the window's own renderer
}

}  // namespace
