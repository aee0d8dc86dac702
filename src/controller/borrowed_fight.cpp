/*
 * Passes a fight request to the registered stage, or logs and refuses without one.
 */
#include "controller/borrowed_fight.h"

#include "engine/base/Log.h"

bool borrowed_fight::switchFight(int kind) {
    if (!stage_) {
        engine::logf("borrowed_fight: no battle stage takes a fight of kind %d", kind);
        return false;
    }
    return stage_->switchFight(kind);
}
