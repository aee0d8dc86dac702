/*
 * Runs the seconds on a code button's label: a one-second timer on the owner node drives tick
 * until stop restores the label and the button, while askForCode starts or stops the countdown by
 * the code of the backend's answer.
 */
#include "view/Layer/CodeCountdown.h"

#include <string>

#include "controller/account/account_manager.h"

void CodeCountdown::attach(engine::Node* owner, engine::Button* button, engine::Text* label) {
    owner_ = owner;
    button_ = button;
    label_ = label;
    if (button) button->loadTextureDisabled(CODE_BUTTON_DIMMED, engine::ImageSource::Frame);
}

void CodeCountdown::start() {
    // The old timer goes first, so a restart counts from 60 again with a single timer running.
    timer_.cancel();
    engine::Node* owner = owner_.get();
    if (!owner) return;
    count_ = kSeconds;
    if (engine::Button* button = button_.get()) button->setBright(false);
    timer_ = owner->schedule([this](double) { tick(); }, 1.0);
}

void CodeCountdown::tick() {
    --count_;
    if (count_ <= 0) {
        stop();
        return;
    }
    if (engine::Text* label = label_.get()) label->setString(std::to_string(count_) + "s");
}

void CodeCountdown::stop() {
    timer_.cancel();
    timer_ = {};
    count_ = 0;
    if (engine::Text* label = label_.get()) label->setString(CODE_BUTTON_TEXT);
    if (engine::Button* button = button_.get()) button->setBright(true);
}

void askForCode(engine::Node* owner, AccountField& phone, CodeCountdown& countdown, engine::Button* button,
                int kind) {
    if (button) button->setBright(false);
    engine::NodeRef<engine::Node> self(owner);
    // Only owner is checked before phone and countdown are used by reference, so both have to live
    // as long as owner does.
    account_manager::getInstance().getVerifyCode(phone.text(), kind, [self, &phone, &countdown](int code) {
        if (!self) return;
        if (code == 1) {
            countdown.start();
            return;
        }
        countdown.stop();
        if (code == 2 || code == 3) phone.shake();
    });
}
