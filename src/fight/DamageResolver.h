#pragma once
// DamageResolver: every hit of the battle, from a HitOrder to its targets.
// FightManager::attack and aoeAttack open the hit (other fighters' resumes
// wait until it ends) and hand the order here:
//  - attack: target kinds 1 (the attacker) and 5 (the assigned target or
//    targets); aoeAttack: every other kind, the member set taken once, at the
//    hit, from the skill's area;
//  - each target is resolved by the skill's skilltype: 1 a normal attack
//    (runAttack: blind test, one roll for strike, dodge or critical, defence,
//    attack and defence factors, flat part, life steal, element bonus), 2 an
//    XP hit (runXP: the skill's statuses make the damage; no rolls, no defence
//    fraction, no element); any other skilltype deals nothing.
// Each resolution makes a fresh hit record, lets skill_manager apply the
// skill's instant statuses and buffs, raises the hit's events on both
// fighters, sends the damage order, then the heals and the reflected damage,
// and last the kill event or the skill use's one extra attack.
//
// A fault in the data (a row without exe_target, a status without an instant
// form) stops the hit where it is and is reported through the engine's error
// handler; the fight goes on.

#include "fight/FightDamageResolver.h"

class FightCharacter;
class FightMessage;
struct HitOrder;

class DamageResolver : public FightDamageResolver {
public:
    void attack(FightCharacter& attacker, const HitOrder& order) override;
    void aoeAttack(FightCharacter& attacker, const HitOrder& order) override;

    // One hit of skill `skillId` on one target.
    void runAttack(FightCharacter& attacker, FightCharacter& target, int skillId, const HitOrder& order);
    void runXP(FightCharacter& attacker, FightCharacter& target, int skillId, const HitOrder& order);

private:
    void dispatchSingle(FightCharacter& attacker, const HitOrder& order);
    void dispatchArea(FightCharacter& attacker, const HitOrder& order);
    void resolve(FightCharacter& attacker, FightCharacter& target, int skilltype, const HitOrder& order);
    void playOn(FightCharacter& attacker, FightCharacter& target, const HitOrder& order);
    // The damage order, the heals, the reflected damage, then the kill event or the extra attack.
    void finishHit(FightCharacter& attacker, FightCharacter& target, const HitOrder& order, FightMessage& msg,
                   bool normal);
};
