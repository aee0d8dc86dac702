#pragma once
// The wait after an SMS code was asked for: the code button stays dimmed for
// 60 s while its label counts down. The label keeps its text during the
// first second, reads "59s" at 1 s ... "1s" at 59 s, and at 60 s the
// countdown stops by itself: "获取验证码" and the button bright again. A
// countdown runs on a 1 s timer of its owner node, so it ends with the owner.

#include "engine/scene/NodeRef.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "view/Layer/AccountFields.h"

inline constexpr const char* CODE_BUTTON_TEXT = "获取验证码";
inline constexpr const char* CODE_BUTTON_DIMMED = "public/public/UI_public_button_5.png";

class CodeCountdown {
public:
    static constexpr int kSeconds = 60;

    CodeCountdown() = default;
    ~CodeCountdown() { timer_.cancel(); }
    CodeCountdown(const CodeCountdown&) = delete;
    CodeCountdown& operator=(const CodeCountdown&) = delete;

    // The button and its label; the button's dimmed look becomes CODE_BUTTON_DIMMED.
    void attach(engine::Node* owner, engine::Button* button, engine::Text* label);
    void start();  // dims the button; restarts a running countdown
    void stop();   // the label reads CODE_BUTTON_TEXT and the button is bright
    bool isRunning() const { return timer_.isScheduled(); }
    int remaining() const { return count_; }

private:
    void tick();

    engine::NodeRef<engine::Node> owner_;
    engine::NodeRef<engine::Button> button_;
    engine::NodeRef<engine::Text> label_;
    engine::TimerHandle timer_;
    int count_ = 0;
};

// A code button's request: dims `button` and asks the account backend for a code of `kind`
// (VERIFY_*) to the phone box's number. Code 1 starts the countdown; any other code lights the
// button up again with CODE_BUTTON_TEXT, and codes 2 and 3 shake the phone field. An answer
// that comes after `owner` is gone does nothing.
void askForCode(engine::Node* owner, AccountField& phone, CodeCountdown& countdown, engine::Button* button,
                int kind);
