#pragma once
// The seam of damage resolution: FightManager::attack and aoeAttack open a hit
// (resumes of other fighters wait until it ends) and hand the order here.

#include "fight/FightOrders.h"

class FightCharacter;

class FightDamageResolver {
public:
    virtual ~FightDamageResolver() = default;
    virtual void attack(FightCharacter& attacker, const HitOrder& order) = 0;     // target kinds 1 and 5
    virtual void aoeAttack(FightCharacter& attacker, const HitOrder& order) = 0;  // every other kind
};
