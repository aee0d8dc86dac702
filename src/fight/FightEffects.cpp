/*
 * Fills the status manager and buff icon factories of a hooks struct; it must run before fighters
 * are adopted, because each one's status manager is made at that moment.
 */
#include "fight/FightEffects.h"

#include "fight/FightBuff.h"
#include "fight/FightHooks.h"
#include "fight/status_manager.h"

void installFightEffects(FightHooks& hooks) {
    hooks.statusManager = [](FightContext& fight, FighterId holder, StatusPool& pool) {
        return std::make_unique<status_manager>(fight, holder, pool);
    };
    hooks.buffIcon = [](FightContext& fight, FighterId holder, int buffId, int serial, int layers,
                        FighterId source) -> std::unique_ptr<FightBuffIcon> {
        return FightBuff::create(fight, holder, buffId, serial, layers, source);
    };
}
