#pragma once
// The skill executer: plays one skill use of one fighter, a normal attack or
// an XP, from the fighter's skill-animation configuration (fight/skel/SkillConfig.h).
//
// SkillExecuter is the one executer of a fight (FightHooks::executer): it
// keeps the configurations, read once, and starts a SkillUse for every
// useSkill of a fighter's behaviour. A SkillUse lives as long as anything
// still holds it: its fighter's timers and listeners, its projectiles and the
// hit orders in flight.
//
// Time: a use runs on the fight's model clock. A state's animation starts at
// once (the skeleton, when there is one, is told to play it) and completes
// totalframe / 30 s later, divided by the attack speed factor for a normal
// attack; its hits fire frame / 30 s after the start (frame / (30 x factor)
// for the normal attack), on the fighter's timers, against the fighter's
// target of that moment. So a fight plays the same with or without views, and
// a state whose animation the skeleton lacks still ends. A stun, a hit
// animation or death (stopAllActions) cancels what is pending; those paths
// restart the behaviour themselves.
//
// The end of a use: the fighter's finishfightListener when set, else its
// behaviour resumes. Every use ends once: also when every XP alternative
// fails, when an action list ends a state without starting another one, or
// when the configuration was refused.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fight/BulletSprite.h"
#include "fight/FightOrders.h"
#include "fight/FightSkillExecuter.h"
#include "fight/FighterId.h"
#include "fight/skel/SkillConfig.h"

class FightCharacter;
class FightContext;
class SkillExecuter;

class SkillUse : public BulletUse, public std::enable_shared_from_this<SkillUse> {
public:
    SkillUse(FightContext& fight, SkillExecuter& executer, FighterId caster, std::string kind,
             std::shared_ptr<const SkillConfig> config);

    // ---- FightSkillUse.
    FightSkillMessage& msg() override { return *msg_; }
    // The attack plays once more from its start (at most once a use; only while the use plays
    // and its caster is alive and in the fight).
    void doubleAttack() override;
    void doskill(const std::string& state) override;

    // Starts the use: "attack" the normal attack, "xp" the XP's alternatives.
    void start();
    // A hit order to damage resolution by the skill's target kind (1 and 5 single, else area).
    void runSkill(int id, const HitOrder& order) override;

    const std::shared_ptr<FightSkillMessage>& sharedMsg() const { return msg_; }
    const SkillConfig& config() const { return *config_; }
    const std::shared_ptr<const SkillConfig>& sharedConfig() const override { return config_; }
    int nextOwnBulletKey() override;
    SkillExecuter& executer() { return executer_; }
    FighterId caster() const { return caster_; }
    bool hasEnded() const { return ended_; }
    // The attack speed factor of the caster now: attackspeed (above 3 taken as 3) x (1 + extra_attackspeed)
    // x (1 + the fight's speed-up); at 0 or below the attack plays at kMinAttackSpeed.
    static double attackSpeed(const FightCharacter& caster, double speedup);
    static constexpr double kMinAttackSpeed = 0.1;

private:
    void attack();
    void xp();
    void playAttack(bool restart);
    void doReleased(const SkillState& state);
    void doContinued(const SkillState& state);
    void startContacts(FightCharacter& caster, const SkillState& state);
    void completeReleased(const SkillState& state);
    void endHeld(const SkillState& state);
    void heldLoopCheck(const SkillState& state);
    // Runs an action list until an action fails; true when all succeeded.
    bool runActions(const std::vector<SkillAction>& actions);
    void initskillmsg(const HitEntry& entry, TargetSpec target);
    void runShoot(const BulletConfig& bullet);
    void endUse();
    void endUseNextFrame();  // an end decided inside the starting leaf
    FightCharacter* casterNow() const;
    // A timer of the caster that keeps this use alive until it fires or is cancelled; `fn` holds
    // the use by a plain pointer, so setting it allocates nothing.
    template <class F>
    void later(FightCharacter& caster, double seconds, F fn);

    FightContext& fight_;
    SkillExecuter& executer_;
    FighterId caster_;
    std::string kind_;
    std::shared_ptr<const SkillConfig> config_;
    std::shared_ptr<FightSkillMessage> msg_;
    bool ended_ = false;
    int statesStarted_ = 0;  // states begun in this use (an action list that begins none ends the use)
};

class SkillExecuter : public FightSkillExecuter {
public:
    void useSkill(FightCharacter& fighter, const std::string& kind) override;

    SkillConfigs& configs() { return configs_; }
    // A key for a projectile that the stage gave no effect slot (a fight without views).
    int nextOwnBulletKey() { return nextBulletKey_++; }

private:
    SkillConfigs configs_;
    int nextBulletKey_ = 2000000;
};
