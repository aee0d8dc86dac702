#pragma once
// The parts built on the fight's core, handed to FightManager when it is made.
// Each may be missing: statuses then do nothing, buffs are not kept, useSkill
// fails, and hits reach nobody.

#include <functional>
#include <memory>

#include "fight/FighterId.h"

class FightBuffIcon;
class FightContext;
class FightDamageResolver;
class FightKillReport;
class FightSkillExecuter;
class FightStatusManager;
class StatusPool;

struct FightHooks {
    // The status manager of a fighter, made with its pool.
    std::function<std::unique_ptr<FightStatusManager>(FightContext& fight, FighterId holder,
                                                      StatusPool& pool)>
        statusManager;
    // A buff icon holding its first layers of that source; `serial` is its key in the buff row.
    std::function<std::unique_ptr<FightBuffIcon>(FightContext& fight, FighterId holder, int buffId,
                                                 int serial, int layers, FighterId source)>
        buffIcon;
    // The executer new fighters start with (each fighter may be given another).
    std::shared_ptr<FightSkillExecuter> executer;
    std::shared_ptr<FightDamageResolver> damage;
    // The kill reports of the monsters ("pass_level").
    std::shared_ptr<FightKillReport> killReport;
};
