/*
 * Base behaviour for actions: starting one rewinds its elapsed time and done flag, while update
 * and stop do nothing unless overridden.
 */
#include "engine/action/Action.h"

#include <algorithm>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/base/Time.h"

namespace engine {

std::unique_ptr<Action> Action::reverse() const {
    logf("Action::reverse: %s has no reverse", typeid(*this).name());
    return nullptr;
}

void Action::startWithTarget(Node* target) {
    target_ = target;
    elapsed_ = 0;
    done_ = false;
}

void Action::step(double dt) {
    plainStep(dt);
}

void Action::update(double) {}

void Action::stop() {}

// Negative and NaN durations both land here, since each fails setDuration's >= 0 test.
void Action::refuseDuration(double seconds) {
    logf("Action: invalid duration %f, using 0", seconds);
    duration_ = 0;
}

}  // namespace engine
