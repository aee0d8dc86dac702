/*
 * Turns hit orders into damage, healing and status triggers. attack() works on the order's
 * assigned target and aoeAttack() on a side or an area; both lead to resolve(), which picks
 * runAttack() with its random rolls or runXP() without them, and finishHit() applies the result. A
 * FightMessage carries the numbers: the skill fills it, triggers receive it by pointer, and the
 * formulas read it afterwards, so the order of these calls matters. Fighters can disappear during
 * a hit, so walks over several targets go by id.
 */
#include "fight/DamageResolver.h"

#include <algorithm>
#include <cmath>

#include "data/SkillTables.h"
#include "data/constants.h"
#include "engine/base/Error.h"
#include "engine/platform/Random.h"
#include "fight/FightBullet.h"
#include "fight/FightCharacter.h"
#include "fight/FightContext.h"
#include "fight/FightMessage.h"
#include "fight/FightSkillExecuter.h"
#include "fight/skill_manager.h"

using namespace data;

namespace {

// The fault thrown for an unknown id is caught in attack() or aoeAttack(), which report it and
// drop the order.
const SkillRow& skillRow(int id) {
    const SkillRow* row = skill_data().find(id);
    if (!row) throw FightDataFault("skill " + std::to_string(id) + " is not in skill_data");
    return *row;
}

// The node that delivers the hit: its lane position and width (a projectile's width is its box's).
struct RunNode {
    double lane = 0;
    double width = 0;
};
// A fighter is preferred to a projectile. When neither can be found any more, the area kinds that
// need the node hit nobody.
std::optional<RunNode> runNodeOf(FightContext& fight, const HitOrder& order) {
    if (order.run_node.fighter)
        if (const FightCharacter* f = fight.find(*order.run_node.fighter))
            return RunNode{f->getStandardPosition(), f->getModelWidth()};
    if (order.run_node.bullet)
        if (const FightBullet* b = fight.bullet(*order.run_node.bullet))
            return RunNode{b->getStandardPosition(), b->getModelWidth()};
    return std::nullopt;
}

// floor() of a sum that is whole on paper but a hair below in binary (1 - 0.3 - 0.2 - 0.1) stays whole.
double wholeDown(double x) {
    return std::floor(x + 1e-9);
}

void reportFault(const std::exception& e) {
    engine::reportError(e.what());
}

}  // namespace

void DamageResolver::attack(FightCharacter& attacker, const HitOrder& order) {
    // A fault stops only this order; targets already dealt with keep their hits.
    try {
        dispatchSingle(attacker, order);
    } catch (const std::exception& e) {
        reportFault(e);
    }
}

void DamageResolver::aoeAttack(FightCharacter& attacker, const HitOrder& order) {
    try {
        dispatchArea(attacker, order);
    } catch (const std::exception& e) {
        reportFault(e);
    }
}

void DamageResolver::dispatchSingle(FightCharacter& attacker, const HitOrder& order) {
    const SkillRow& row = skillRow(order.id);
    const int kind = row.exe_target.value_or(0);
    FightContext& fight = attacker.fight();
    const FighterId self = attacker.getId();
    auto hitOne = [&](FightCharacter* target) {
        if (target && target->getStatus() != STATUS_DIED) resolve(attacker, *target, row.skilltype, order);
    };
    // With a list, a skill on OWNERSELF hits the attacker once per member: three members, three
    // hits. Kinds other than OWNERSELF and TARGET do nothing here.
    if (const auto* list = targetList(order.assigned_target)) {
        for (FighterId member : *list) {
            // The attacker may fall to a reflected hit inside the walk: look it up again each time.
            FightCharacter* a = fight.find(self);
            if (!a) return;
            hitOne(kind == OWNERSELF ? a : kind == TARGET ? fight.resolve(member) : nullptr);
        }
        return;
    }
    const FighterId* one = singleTarget(order.assigned_target);
    if (one) {
        hitOne(kind == OWNERSELF ? &attacker : kind == TARGET ? fight.resolve(*one) : nullptr);
    } else if (kind == OWNERSELF) {
        hitOne(&attacker);
    }
}

void DamageResolver::dispatchArea(FightCharacter& attacker, const HitOrder& order) {
    const SkillRow& row = skillRow(order.id);
    if (!row.exe_target) throw FightDataFault(missingExeTargetMessage(order.id));
    const double L = row.effective_left_offset, R = row.effective_right_offset;
    FightContext& fight = attacker.fight();
    auto aroundTarget = [&]() -> std::optional<double> {
        const FightCharacter::ResolvedTarget t = attacker.getTarget();
        if (!t.fighter) return std::nullopt;  // no single current target that still exists
        return t.fighter->getStandardPosition();
    };
    std::vector<FightCharacter*> members;
    const double self = attacker.getStandardPosition();
    switch (*row.exe_target) {
        case ALLTEAMMATE:
            members = attacker.getAllTeammate();
            break;
        case TEAMMATE_IN_AREA_OF_SELF:
            members = attacker.getAreaTeammate(self, L, R);
            break;
        case TEAMMATE_IN_AREA_OF_TARGET:
            if (auto c = aroundTarget()) members = attacker.getAreaTeammate(*c, L, R);
            break;
        case ALLOPONENT:
            members = attacker.getAllOponent();
            break;
        case OPONENT_IN_AREA_OF_SELF:
            members = attacker.getAreaOponent(self, L, R);
            break;
        case OPONENT_IN_AREA_OF_TARGET:
            if (auto c = aroundTarget()) members = attacker.getAreaOponent(*c, L, R);
            break;
        case TEAMMATE_IN_AREA:
        case OPONENT_IN_AREA:
            if (auto node = runNodeOf(fight, order)) {
                // The area is widened by half the node's width on both sides: offsets -100 and 150
                // with a node 40 wide become -120 and 170.
                const double l = L - node->width / 2, r = R + node->width / 2;
                members = *row.exe_target == TEAMMATE_IN_AREA ? attacker.getAreaTeammate(node->lane, l, r)
                                                              : attacker.getAreaOponent(node->lane, l, r);
            }
            break;
        default:
            break;
    }
    // The pointers are good only until the first hit is resolved, so the walk keeps ids instead.
    std::vector<FighterId> ids;
    for (FightCharacter* f : members) ids.push_back(f->getId());
    const FighterId attackerId = attacker.getId();
    for (FighterId id : ids) {
        FightCharacter* a = fight.find(attackerId);
        FightCharacter* t = fight.find(id);
        // Without its attacker the walk ends, while a missing target is merely passed over.
        if (!a) return;
        if (t) resolve(*a, *t, row.skilltype, order);
    }
}

void DamageResolver::resolve(FightCharacter& attacker, FightCharacter& target, int skilltype,
                             const HitOrder& order) {
    // Any other skill type has no effect.
    if (skilltype == 1) {
        runAttack(attacker, target, order.id, order);
    } else if (skilltype == 2) {
        runXP(attacker, target, order.id, order);
    }
}

void DamageResolver::playOn(FightCharacter& attacker, FightCharacter& target, const HitOrder& order) {
    if (order.effect)
        for (const HitEffectEntry& e : *order.effect)
            target.playEffect(e.name, e.ani, e.offsetX, e.offsetY, e.offsetZ, e.direction);
    // Effects bring their own direction in the order; a push follows the attacker's facing at this
    // moment.
    if (order.force)
        for (const HitForceEntry& f : *order.force)
            target.playForce(f.distance, attacker.getDirection(), f.time, f.shutdown);
}

void DamageResolver::runAttack(FightCharacter& A, FightCharacter& T, int skillId, const HitOrder& H) {
    FightContext& fight = A.fight();
    const model_manager& a = A.model();
    const model_manager& t = T.model();
    FightMessage M = FightMessage::create();
    M.damage = a.damage;
    // The skill runs on the base damage before any trigger, so statuses see its result in M.
    skill_manager(A, T).runSkill(skillId, M);
    const FighterId aId = A.getId(), tId = T.getId();
    // These three fire before the blind roll, so they also happen for an attack that then misses.
    A.triggerStatus(TriggerEvent::onAttack, tId, &M);
    T.triggerStatus(TriggerEvent::onHitted, aId, &M);
    A.triggerStatus(TriggerEvent::onOffence, tId, &M);

    const HitEffect& fx = M.effect;
    const double r1 = fight.random().nextDouble();
    // A blind sum of 0.3 makes every roll up to 0.3 a miss. It returns before playOn() and the
    // second roll, so a miss shows no effect and pushes nobody.
    if (a.blind + fx.blind >= r1) {
        M.info.isBlind = true;
        DamageOrder blind;
        blind.info = M.info;
        T.beHitted(blind);  // 0 damage: nothing happens
        return;
    }
    playOn(A, T, H);

    // Ratings count in thousandths: a strike of 100 adds 0.1 to the chance.
    const double s = a.strike * 0.001 + a.exe_strike + fx.exe_strike;
    const double g = t.dodge * 0.001 + t.exe_dodge + fx.exe_dodge;
    const double k = a.critical * 0.001 + a.exe_critical + fx.exe_critical;
    // One roll serves all three, so at most one happens, in this order. With chances 0.1, 0.2 and
    // 0.3, a roll of 0.25 is a dodge, 0.5 a critical and 0.7 a plain hit.
    const double r2 = fight.random().nextDouble();
    bool strike = false, dodge = false, critical = false;
    if (r2 <= s) {
        strike = true;
        A.triggerStatus(TriggerEvent::onStrike, tId, &M);
    } else if (r2 <= s + g) {
        dodge = true;
        T.triggerStatus(TriggerEvent::onDodge, aId, &M);
    } else if (r2 <= s + g + k) {
        critical = true;
        A.triggerStatus(TriggerEvent::onCritical, tId, &M);
    }
    // A critical ignores defence altogether; otherwise a defence of 400 takes off 0.2. fx refers
    // into M, so what the triggers above changed there counts from here on, though no longer in
    // the roll.
    const double d = critical ? 0 : t.defence * 0.0005 + t.exe_defence + fx.exe_defence;
    double damage = M.damage * (1 - d);
    if (critical) damage *= 1 + a.cri_damage_add + fx.cri_damage_add;
    // Held at zero, so a large dodge reduction cannot turn damage negative.
    if (dodge) damage *= std::max(0.0, 1 - (t.dodge_damage_add + fx.dodge_damage_add));
    if (strike) damage *= 1 + a.strike_damage_add + fx.strike_damage_add;

    double f =
        1 + a.extra_attack + fx.extra_attack + t.extra_injure + fx.extra_injure + a.ex_attack_point * 0.0002;
    // Attack bonuses can only raise damage: a sum below 1 is lifted to 1. The defence factor q is
    // its counterpart and stays between 0 and 1.
    if (!(f > 1)) f = 1;
    const double q = std::clamp(
        1 - t.extra_defence - fx.extra_defence - a.extra_weak - fx.extra_weak - t.ex_defence_point * 0.0002,
        0.0, 1.0);
    damage = damage * f * q;
    // The constants come after the factors, so they are not scaled by them.
    damage = wholeDown(damage + a.extra_attack_const + fx.extra_attack_const - t.extra_defence_const -
                       fx.extra_defence_const);
    M.damage = damage;
    // Uses the damage before the major addition below, which therefore does not raise the healing:
    // damage 100 at a hematophagy of 0.2 with a heal of 10 gives 30.
    M.heal = wholeDown((M.heal + M.damage * (a.hematophagy + fx.hematophagy)) * (1 + fx.extra_heal));
    M.info.isCri = critical;
    M.info.isMiss = dodge;
    M.info.isStrike = strike;
    M.source = aId;
    const auto [bonus, against] = global_CalculateMajorAddition(a, t);
    // A bonus of 0.2 against 0.1 turns 101 into 111.1, floored to 111.
    M.damage = wholeDown(M.damage * (1 + bonus - against));

    finishHit(A, T, H, M, true);
}

// Unlike runAttack(), it starts from the message's own damage rather than the attacker's, rolls
// nothing, adds no major addition and triggers only the attacker's statuses.
void DamageResolver::runXP(FightCharacter& A, FightCharacter& T, int skillId, const HitOrder& H) {
    playOn(A, T, H);
    const model_manager& a = A.model();
    const model_manager& t = T.model();
    FightMessage M = FightMessage::create();
    skill_manager(A, T).runSkill(skillId, M);
    const FighterId tId = T.getId();
    A.triggerStatus(TriggerEvent::onXP, tId, &M);
    A.triggerStatus(TriggerEvent::onOffence, tId, &M);
    const HitEffect& fx = M.effect;
    double f =
        1 + a.extra_attack + fx.extra_attack + t.extra_injure + fx.extra_injure + a.ex_attack_point * 0.0002;
    if (!(f > 1)) f = 1;
    const double q = std::clamp(
        1 - t.extra_defence - fx.extra_defence - a.extra_weak - fx.extra_weak - t.ex_defence_point * 0.0002,
        0.0, 1.0);
    // Left unrounded, because finishHit() floors the damage it deals but works out this kind's
    // healing from the exact value.
    M.damage = M.damage * f * q + a.extra_attack_const + fx.extra_attack_const - t.extra_defence_const -
               fx.extra_defence_const;
    M.source = A.getId();
    finishHit(A, T, H, M, false);
}

// Applies a finished message: damage to the target, the target's recovery, the attacker's healing,
// then the reflected damage. `normal` tells that runAttack() has already rounded the damage and
// worked out the healing.
void DamageResolver::finishHit(FightCharacter& A, FightCharacter& T, const HitOrder& H, FightMessage& M,
                               bool normal) {
    DamageOrder hit;
    hit.damage = normal ? M.damage : wholeDown(M.damage);
    hit.info = M.info;
    hit.behitted = H.behitted;
    hit.source = A.getId();
    hit.immortallimit = M.effect.immortal_limit;
    // Taken before the recoveries and the recoil, and it alone decides the branch below.
    const bool killed = T.beHitted(hit);
    T.getRecovery(RecoveryOrder{wholeDown(M.re_heal)});
    if (!normal) M.heal = (M.heal + M.damage * M.effect.hematophagy) * (1 + M.effect.extra_heal);
    A.getRecovery(RecoveryOrder{wholeDown(M.heal)});
    DamageOrder recoil;
    recoil.damage = wholeDown(M.re_damage);
    A.beHitted(recoil);  // reflected: no source, no style
    // A kill returns here, so it never leads to the extra attack.
    if (killed) {
        A.triggerStatus(TriggerEvent::onKill, T.getId());
        return;
    }
    // One extra attack per use, asked by a status of this hit, for a normal attack's use only.
    if (normal && M.doubleattack && H.executer) {
        FightSkillMessage& use = H.executer->msg();
        if (use.skilltype == "attack" && !use.doubleattack) H.executer->doubleAttack();
    }
}
