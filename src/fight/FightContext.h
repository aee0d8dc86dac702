#pragma once
// What a fighter, its status pool and the camera may ask of the battle they are
// in. FightManager implements it; the parts that include FightCharacter.h see
// the manager only through this, so the two never include each other.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fight/FightStatusManager.h"
#include "fight/FighterId.h"

namespace engine {
class Random;
class SkeletonData;
}
class BehaviorTree;
class FightBullet;
class FightCharacter;
class FightPlayerModel;
class FightStage;
struct FightHooks;
struct HitOrder;

class FightContext {
public:
    virtual ~FightContext() = default;

    // ---- Fighters.
    // The fighter while it is in the fight (not released), whether in a pool or not; else nullptr.
    virtual FightCharacter* find(FighterId id) const = 0;
    // The fighter while it is still in its pool (a dead enemy has left for the corpses).
    virtual FightCharacter* resolve(FighterId id) const = 0;
    // The members of a pool in key order (formation slot, or enemy number).
    virtual const std::vector<FighterId>& poolMembers(FightPool pool) const = 0;
    // The front living player (largest 2D x, the first in slot order on a tie).
    virtual std::optional<FighterId> getForestPlayer() const = 0;

    // ---- Registries (target links, deaths, halos).
    virtual void registerTarget(FighterId target, FighterId source) = 0;
    virtual void unregisterTarget(FighterId source) = 0;
    virtual void die(FighterId id) = 0;  // every link to it told, its own link and halos gone
    virtual void playerdie(FighterId id) = 0;
    virtual void enemydie(FighterId id) = 0;
    virtual void playerleave(FighterId id) = 0;
    virtual void registerHalo(const std::string& key, int statusId, FighterId source, int statusTarget,
                              HaloArea area) = 0;
    // A fighter died or came back to life: who a side's halos hold may change.
    virtual void livingChanged() = 0;
    // Ends one halo of the source under the key (the newest with that status, when given).
    virtual void unregisterHalo(const std::string& key, FighterId source, std::optional<int> statusId) = 0;

    // ---- Hits: a hit scope is open while the order is resolved (target kinds 1 and 5 / the others).
    virtual void attack(FighterId attacker, const HitOrder& order) = 0;
    virtual void aoeAttack(FighterId attacker, const HitOrder& order) = 0;

    // ---- Projectiles, by the stage's effect slot number.
    virtual void addBullets(std::unique_ptr<FightBullet> bullet, int key) = 0;
    virtual void destroyBullet(int key) = 0;  // forgotten now, destroyed at the frame's end
    virtual FightBullet* bullet(int key) const = 0;

    // ---- The loop.
    virtual uint64_t frame() const = 0;
    virtual void scheduleUpdate(FighterId id) = 0;  // the fighter joins the fighters' phase
    virtual void unscheduleUpdate(FighterId id) = 0;
    // The fighter was released: nothing may reach it any more; it is destroyed at the frame's end.
    virtual void fighterReleased(FighterId id) = 0;
    // Resumes the fighter's behaviour now, or right after the acting fighter or the hit.
    virtual void requestResume(FighterId id) = 0;

    // ---- Services.
    virtual engine::Random& random() = 0;    // decides play
    virtual engine::Random& cosmetic() = 0;  // looks only
    virtual FightStage* stage() const = 0;
    virtual const FightPlayerModel* playerModel() const = 0;
    virtual double fightSpeedup() const = 0;  // 0, or 1 while the speed-up runs
    virtual const FightHooks& hooks() const = 0;
    virtual const BehaviorTree& behaviorTree(const std::string& cfg) = 0;
    // A skeleton data file through the search paths, read once per fight; nullptr (logged once)
    // when it is missing or refused.
    virtual std::shared_ptr<const engine::SkeletonData> skeletonData(const std::string& file) = 0;
};
