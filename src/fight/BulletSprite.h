#pragma once
// BulletSprite: a projectile of a skill use, fired when a hit entry names a
// projectile of the caster's configuration. A model like the fighters: its
// position, flight and impact live here; its skeleton (an effect under
// EFFECT_SKEL_PATH) is a view it holds by reference, skipped when absent.
// FightManager owns it under the stage's effect slot number; each frame the
// loop's movement applies the displacement it chose in its previous flight
// step, then its own step (the projectiles phase) runs its timers and chooses
// the next one.
//
// Motions: "locktarget" homes on a fighter (straight at an aim point on the
// body, else along the lane), "lockposition" flies a fixed lane distance,
// "lockdirection" flies a line and finds fighters itself ("once": every one met
// at the first contact, then it ends; "cross": each once, flying on; "carry":
// as cross, carrying them along). An impact plays its hit entries frame / 30 s
// after it starts, on the projectile's own timers (a screen lock holds them),
// as hit orders of the caster's use; a successful action_on_complete (a bounce)
// sends it on, otherwise it ends. It also ends at maxdistance of lane flight
// and when its aim object is gone or dead.
//
// Geometry: pixels of the battle map; its contact box is `size` wide and high,
// standing on its 2D point; a fighter's body is its model width and height on
// its 2D point. Lane intervals meet by fightSpriteCrash.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/NodeRef.h"
#include "fight/FightBullet.h"
#include "fight/FightOrders.h"
#include "fight/FightSkillExecuter.h"
#include "fight/FighterId.h"
#include "fight/FighterTimers.h"
#include "fight/SkeletonClock.h"
#include "fight/skel/SkillConfig.h"
#include "view/Armature/RkSkeleton.h"

class FightCharacter;
class FightContext;

// What a projectile needs of the skill use that fired it (the skill executer's SkillUse).
class BulletUse : public FightSkillUse {
public:
    // A hit order to damage resolution by the skill's target kind.
    virtual void runSkill(int id, const HitOrder& order) = 0;
    virtual const std::shared_ptr<const SkillConfig>& sharedConfig() const = 0;
    // A key for a projectile that the stage gave no effect slot (a fight without views).
    virtual int nextOwnBulletKey() = 0;
};

class BulletSprite : public FightBullet {
public:
    // Makes a projectile of `config` for the use, places and aims it, adds it to the stage and the
    // fight, and starts it. `target`: the locked fighter of a homing projectile.
    static BulletSprite* fire(std::shared_ptr<BulletUse> use, const BulletConfig& config,
                              FightCharacter& caster, std::optional<FighterId> target);

    BulletSprite(FightContext& fight, std::shared_ptr<BulletUse> use, const BulletConfig& config,
                 FighterId caster, std::optional<FighterId> target);
    ~BulletSprite() override;
    BulletSprite(const BulletSprite&) = delete;
    BulletSprite& operator=(const BulletSprite&) = delete;

    // ---- FightBullet.
    engine::Vec2 getSpeed() const override { return speed_; }
    void move(double dx, double dy) override;
    void addDistance(double d) override { distance_ += d; }
    void step(double dt) override;
    void destroy() override;
    void pauseAni() override;
    void resumeAni() override;
    double getStandardPosition() const override;
    double getModelWidth() const override { return info_.width; }
    int getDirection() const override { return direction_; }

    // ---- Queries.
    std::pair<double, double> get2DPosition() const;
    std::pair<double, double> position() const { return {x_, y_}; }  // the node's
    int getRelativeDir(std::optional<FighterId> other) const;
    int index() const { return index_; }
    std::optional<FighterId> target() const { return target_; }
    double distance() const { return distance_; }
    bool isHeld() const { return yield_; }     // an impact plays
    bool isLocked() const { return lockon_; }  // a screen lock holds it
    bool isDestroyed() const { return destroyed_; }
    const BulletConfig& info() const { return info_; }
    RkSkeleton* view() const { return view_.get(); }

    // An action of its impact: its own bounce, else the caster's action of that name.
    bool skillexecute(const SkillAction& action);
    bool catapult_next_target(const SkillAction& action);

private:
    bool init(FightCharacter& caster);  // false (reported) when a homing aim object is missing
    bool aim();
    void run();
    void playAnimation(const std::string& name, bool loop);  // its clock and its drawn skeleton
    void stepHoming(double dt);
    void stepDistance(double dt);
    void stepLine(double dt);
    void executeWithDestroy(TargetSpec target);
    void hitEntry(const HitEntry& entry, const TargetSpec& target);
    void completeImpact();
    void initSkillMsg(const HitEntry& entry, std::optional<FighterId> target);
    void runEntries(std::optional<FighterId> target);  // every hit entry at once (cross, carry)
    FightCharacter* aimObject() const;
    bool touches(double px, double py, const FightCharacter& body, double bodyX) const;

    FightContext& fight_;
    std::shared_ptr<BulletUse> use_;
    std::shared_ptr<const SkillConfig> config_;  // holds info_
    const BulletConfig& info_;
    FighterId caster_;
    std::optional<FighterId> target_;
    int index_ = 0;
    bool stageKey_ = false;  // the stage gave the slot (and forgets it on unregisterEffect)
    engine::NodeRef<RkSkeleton> view_;

    double x_ = 0, y_ = 0;  // the node's position
    double casterScale_ = 1;
    int direction_ = 1;
    // The aim of a homing flight: offsets on the aim object, and whether the aim point is on its body.
    bool aimOnTarget_ = true;
    double aimX_ = 0, aimY_ = 0;
    bool crash_ = false;
    FightPool linePool_ = FightPool::enemies;
    engine::Vec2 speed_;
    double distance_ = 0;
    bool contact_ = false;                 // homing: contact found in the previous step
    std::vector<FighterId> lineContacts_;  // line: fighters found in the previous step
    TargetSpec impactTarget_;              // the impact's, while its hits all come before it ends
    bool yield_ = false;
    bool lockon_ = false;
    bool destroyed_ = false;
    FighterTimers timers_;
    SkeletonClock pose_;  // its effect skeleton's data: the root bone it stands on
};
