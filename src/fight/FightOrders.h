#pragma once
// The orders that carry one hit from a skill use (or a projectile) through
// damage resolution to its targets:
//  - HitOrder: what a skill use or projectile hands FightManager::attack or
//    aoeAttack for one hit entry;
//  - DamageOrder: what a target's beHitted receives (true back when it killed);
//  - RecoveryOrder: what getRecovery receives.

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "fight/FightMessage.h"
#include "fight/FighterId.h"

class FightSkillUse;

// A locked target: none, one fighter, or a list of fighters.
using TargetSpec = std::variant<std::monostate, FighterId, std::vector<FighterId>>;

inline bool isNoTarget(const TargetSpec& t) {
    return std::holds_alternative<std::monostate>(t);
}
inline const FighterId* singleTarget(const TargetSpec& t) {
    return std::get_if<FighterId>(&t);
}
inline const std::vector<FighterId>* targetList(const TargetSpec& t) {
    return std::get_if<std::vector<FighterId>>(&t);
}

// The node that delivers a hit: a fighter, or a projectile by its key in FightManager's bullets.
struct HitRunNode {
    std::optional<FighterId> fighter;
    std::optional<int> bullet;
};

struct HitEffectEntry {
    std::string name;  // effect skeleton under EFFECT_SKEL_PATH
    std::string ani;
    double offsetX = 0, offsetY = 0, offsetZ = 0;  // model widths and heights; z among the fighter's children
    int direction = 1;
};

struct HitForceEntry {
    double distance = 0;  // pixels
    double time = 0;      // seconds
    bool shutdown = false;
};

struct HitOrder {
    int id = 0;  // skill_data row of the hit
    HitRunNode run_node;
    TargetSpec assigned_target;
    std::shared_ptr<FightSkillUse> executer;  // the skill use: its record and its extra attack
    std::optional<std::vector<HitEffectEntry>> effect;
    std::optional<std::vector<HitForceEntry>> force;
    std::optional<std::string> behitted;  // hit animation; none: the short hit flash
};

struct DamageOrder {
    double damage = 0;  // whole hit points; 0 or less: the order does nothing
    HitInfo info;
    std::optional<std::string> behitted;
    std::optional<FighterId> source;  // the attacker; none for reflected damage
    bool immortallimit = false;       // the hit ignores immortality
};

struct RecoveryOrder {
    double heal = 0;  // whole hit points; 0 or less: nothing
};
