/*
 * Gives the hooks a fresh executer and a fresh resolver, replacing whatever they held.
 */
#include "fight/FightSkills.h"

#include "fight/DamageResolver.h"
#include "fight/FightHooks.h"
#include "fight/SkillExecuter.h"

void installFightSkills(FightHooks& hooks) {
    hooks.executer = std::make_shared<SkillExecuter>();
    hooks.damage = std::make_shared<DamageResolver>();
}
