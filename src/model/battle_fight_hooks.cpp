/*
 * Counts and forwards squad replaces to the battle, and copies a slot's fighter stats out of its
 * model; an unfilled slot or an id that finds no fighter gives nullopt.
 */
#include "model/battle_fight_hooks.h"

#include "fight/FightManager.h"

void battle_fight_hooks::registerPlayerReplace() {
    ++replaceCalls_;
    fight_.registerPlayerReplace();
}

std::optional<squad_fighter_stats> battle_fight_hooks::playerFighter(int slot) const {
    auto it = fight_.players().find(slot);
    if (it == fight_.players().end()) return std::nullopt;
    const FightCharacter* f = fight_.find(it->second);
    if (!f) return std::nullopt;
    const model_manager& m = f->model();
    return squad_fighter_stats{m.hpFactor, m.damageFactor, m.attackspeed, m.xpcd};
}
