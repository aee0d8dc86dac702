#pragma once
// FightMessage: the records that carry a hit through the statuses before its
// damage is applied.
//  - FightMessage (create): the hit record of one hit on one target; the
//    resolution that makes it owns it, handlers it is passed to may change it
//    but keep no reference.
//  - FightSkillMessage (newSkillmsg): the record of one skill use, shared by
//    every hit order, projectile and contact move of that use (bounces made,
//    fighters already hit, whether the extra attack has started).
//  - FinalHitRecord: what a killing hit hands the "onDying" triggers.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fight/FighterId.h"

// How a hit number is drawn: blinded (no damage), critical, dodged, strike.
struct HitInfo {
    bool isBlind = false;
    bool isCri = false;
    bool isMiss = false;
    bool isStrike = false;
};

// Per-hit modifiers that statuses add on top of the fighters' attributes.
struct HitEffect {
    double blind = 0;
    double exe_strike = 0, exe_dodge = 0, exe_critical = 0, exe_defence = 0;
    double cri_damage_add = 0, dodge_damage_add = 0, strike_damage_add = 0;
    double extra_attack = 0, extra_injure = 0, extra_defence = 0, extra_weak = 0;
    double extra_attack_const = 0, extra_defence_const = 0;
    double hematophagy = 0, extra_heal = 0;
    bool immortal_limit = false;
};

// Fighters as a sorted list with room made when the use begins: a hit or a bounce that adds one
// allocates nothing until a use has hit more fighters than that.
class FighterSet {
public:
    FighterSet() { ids_.reserve(8); }
    void insert(FighterId id) {
        auto it = std::lower_bound(ids_.begin(), ids_.end(), id);
        if (it == ids_.end() || *it != id) ids_.insert(it, id);
    }
    size_t count(FighterId id) const { return std::binary_search(ids_.begin(), ids_.end(), id) ? 1 : 0; }
    size_t size() const { return ids_.size(); }

private:
    std::vector<FighterId> ids_;
};

struct FightSkillMessage {
    std::string skilltype;      // "attack" for a normal attack, "xp" for an XP and the states it chains
    int catapult = 0;           // bounces made in this use, by the caster and all its projectiles
    FighterSet hitted;          // fighters already hit by contact, line projectiles and bounces
    bool doubleattack = false;  // this use has started its extra attack
};

class FightMessage {
public:
    static FightMessage create() { return FightMessage(); }
    static std::shared_ptr<FightSkillMessage> newSkillmsg(std::string kind) {
        auto msg = std::make_shared<FightSkillMessage>();
        msg->skilltype = std::move(kind);
        return msg;
    }

    double damage = 0;                // to the target
    double heal = 0;                  // for the attacker
    double re_damage = 0;             // back to the attacker
    double re_heal = 0;               // for the target
    std::optional<FighterId> source;  // the attacker
    HitInfo info;
    bool doubleattack = false;  // a status asked for a second normal attack
    HitEffect effect;
};

struct FinalHitRecord {
    double damage = 0;  // what is left after the shield; handlers may change it
    bool finalhit = true;
};
