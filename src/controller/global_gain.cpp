/*
 * Credits the bundle first, then shows the gains which that credit returned.
 */
#include "controller/global_gain.h"

#include "controller/ManagerFeedback.h"

void global_gain(const reward_bundle& bundle) {
    managerFeedback().showReward(global_get(bundle));
}
