/*
 * Reads the timer's percentage once at the start, then sets a value between it and the target on
 * each update.
 */
#include "engine/action/ActionProgress.h"

#include "engine/base/Log.h"
#include "engine/scene/ProgressTimer.h"

namespace engine {

void ProgressTo::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    timer_ = dynamic_cast<ProgressTimer*>(target);
    if (!timer_) {
        logf("ProgressTo: target \"%s\" is not a ProgressTimer", target->getName().c_str());
        return;
    }
    from_ = timer_->getPercentage();
}

void ProgressTo::update(double t) {
    // The end sets to_ itself, avoiding rounding; from 20 to 80, t = 0.5 gives 50.
    if (timer_) timer_->setPercentage(t >= 1 ? to_ : static_cast<float>(from_ + (to_ - from_) * t));
}

}  // namespace engine
