/*
 * Each instant action does its work in a single update that ignores the time fraction, and Show
 * and Hide are each other's reverse.
 */
#include "engine/action/ActionInstant.h"

namespace engine {

void Show::update(double) {
    target_->setVisible(true);
}
std::unique_ptr<Action> Show::reverse() const {
    return Hide::create();
}

void Hide::update(double) {
    target_->setVisible(false);
}
std::unique_ptr<Action> Hide::reverse() const {
    return Show::create();
}

void Place::update(double) {
    target_->setPosition(position_);
}

void CallFunc::update(double) {
    // An empty function is skipped, as calling it would throw.
    if (fn_) fn_();
}

void RemoveSelf::update(double) {
    target_->removeFromParentAtFrameEnd();
}

}  // namespace engine
