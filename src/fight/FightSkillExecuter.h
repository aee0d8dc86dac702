#pragma once
// The seam of the skill executer: one skill use of one fighter (a normal attack
// or an XP) played from the fighter's skill-animation configuration. The
// behaviour leaf useSkill starts a use; the use times its hits with the
// fighter's timers (FightCharacter::after, cancelled by stopAllActions), hands
// HitOrders to FightManager::attack / aoeAttack, and at its end either calls
// the fighter's finishfightListener or resumes its behaviour
// (logic().updateFight).
//
// The fighters' skill primitives (skill_rush_forward, ...) are called through
// FightCharacter::skillexecute with a SkillAction; a configuration loader maps
// method names with skillPrimitiveFor and refuses an unknown one.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fight/FightMessage.h"

class FightCharacter;

// One skill use, shared by its hit orders and projectiles.
class FightSkillUse {
public:
    virtual ~FightSkillUse() = default;
    virtual FightSkillMessage& msg() = 0;
    // The attack plays once more (damage resolution asks, at most once per use).
    virtual void doubleAttack() = 0;
    // Plays another state of the configuration within this use (skill_useSkill).
    virtual void doskill(const std::string& state) = 0;
};

class FightSkillExecuter {
public:
    virtual ~FightSkillExecuter() = default;
    // Starts a use of kind "attack" or "xp" for the fighter.
    virtual void useSkill(FightCharacter& fighter, const std::string& kind) = 0;
};

enum class SkillPrimitive : int {
    useSkill,
    rush_forward,
    rush_to_target,
    rush_to_target_cycled,
    catapult_next_target,
    check_target_distance,
    change_to_invincible,
    remove_invincible,
};
// The primitive of a configuration's method name; nullopt for a name the fighters lack.
std::optional<SkillPrimitive> skillPrimitiveFor(std::string_view method);

// One step of an action list with its parameter. Which fields a primitive reads:
//   useSkill: state;  rush_forward: distance with frame or time;  rush_to_target: posx (or
//   posxIsRange) and frame;  rush_to_target_cycled: speed;  catapult_next_target: area,
//   condition, maxcatapult;  check_target_distance: limit (or limitIsRange).
struct SkillAction {
    SkillPrimitive method = SkillPrimitive::useSkill;
    std::string state;
    double distance = 0;
    std::optional<double> frame;  // configuration frames (30 a second)
    std::optional<double> time;   // seconds
    double posx = 0;
    bool posxIsRange = false;
    double speed = 0;
    double area = 0;
    std::string condition;
    int maxcatapult = 0;
    double limit = 0;
    bool limitIsRange = false;
    std::string op;  // passed through; no primitive reads it
};
