#pragma once
// FightManager: the one battle controller. It owns the fighters (held by
// FighterId), the two pools, the corpses, the projectiles and the pickups on
// the map; runs the fight's one loop in the written order of docs/fight.md
// with its frame counter; steps the fight state machine and hands each end of
// a fight state to the battle stage; places squads at their start positions;
// keeps the living counts, the boss flag and the changes of the squad held
// back until a wave is won; and holds the halo and target registries and the
// fight camera. The Parts reach it as FightManager::getInstance(), which
// forwards to the current Game.
//
// Everything runs on the engine's one thread. While anything is in the fight
// the manager keeps one engine timer that calls update once a frame.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/NodeRef.h"
#include "engine/scheduler/Scheduler.h"
#include "fight/BehaviorTree.h"
#include "fight/FightBullet.h"
#include "fight/FightCharacter.h"
#include "fight/FightContext.h"
#include "fight/FightHooks.h"
#include "fight/FightOrders.h"
#include "fight/FightPickup.h"
#include "fight/FightTurns.h"
#include "fight/HaloRegistry.h"
#include "fight/TargetRegistry.h"
#include "fight/fight_camera.h"

namespace engine {
class Random;
}
class FightPlayerModel;
class FightStage;

class FightManager : public FightContext {
public:
    FightManager(engine::Random& random, engine::Random& cosmetic, FightHooks hooks = {});
    ~FightManager() override;
    FightManager(const FightManager&) = delete;
    FightManager& operator=(const FightManager&) = delete;

    // The current Game's battle controller.
    static FightManager& getInstance();

    // ---- Wiring.
    void setStage(FightStage* stage) { stage_ = stage; }  // the battle stage, while it lives
    void setPlayerModel(const FightPlayerModel* player) { player_ = player; }
    void setHooks(FightHooks hooks);  // for fighters made from now on
    BehaviorTrees& behaviorTrees() { return trees_; }
    void setFightSpeedup(double speedup) { speedup_ = speedup; }  // global_fight_speedup: 0 or 1

    // ---- Fighters. The manager owns a fighter from adopt on; bind its skeleton after.
    FighterId adopt(std::unique_ptr<FightCharacter> fighter);
    template <class T, class... Args>
    T& create(Args&&... args) {
        auto fighter = std::make_unique<T>(static_cast<FightContext&>(*this), std::forward<Args>(args)...);
        T& ref = *fighter;
        adopt(std::move(fighter));
        return ref;
    }
    FightCharacter* find(FighterId id) const override;
    FightCharacter* resolve(FighterId id) const override;
    const std::vector<FighterId>& poolMembers(FightPool pool) const override;
    const std::vector<FighterId>& joinOrder() const { return joinOrder_; }

    // ---- Registries.
    const std::map<int, FighterId>& players() const { return players_; }  // formation slot -> fighter
    const std::map<int, FighterId>& enemies() const { return enemies_; }  // number (never reused) -> fighter
    const std::vector<FighterId>& corpses() const { return corpses_; }
    void addPlayer(FighterId fighter, int slot);
    void addEnemy(FighterId fighter);
    // A projectile under the stage's effect slot number (or its own key when none is given).
    void addBullets(std::unique_ptr<FightBullet> bullet, int key) override;
    void destroyBullet(int key) override;  // forgotten now, destroyed at the frame's end
    FightBullet* bullet(int key) const override;
    size_t bulletCount() const { return bullets_.size(); }
    uint64_t bulletsAdded() const { return bulletsAdded_; }  // over the manager's life
    int addGold(FightPickup* pickup);  // its stable key
    void removeGold(int key);
    size_t goldCount() const { return golds_.size(); }
    void playerdie(FighterId fighter) override;
    void enemydie(FighterId fighter) override;
    void playerleave(FighterId fighter) override;
    void setSearchDistance(double d) { search_distance_ = d; }
    double searchDistance() const { return search_distance_; }
    void registerFightBoss() { boss_fight_ = true; }
    void unregisterFightBoss() { boss_fight_ = false; }
    bool isFightingBoss() const { return boss_fight_; }
    void initPlayerPos();
    void initEnemyPos();
    void enemiesAppear();
    std::optional<FighterId> getForestPlayer() const override;
    std::optional<FighterId> getLatestPlayer() const;
    void playerResetOnFightboss();
    void resetPlayers();
    void updatePlayers();
    void changePlayerComponent();
    bool replaceCurPlayers();
    void registerPlayerUpdate();
    void registerPlayerChangeComponent();
    void registerPlayerReplace();
    void releaseAllCharacter();

    // What the state machine counts (read-only).
    int livingPlayers() const { return living_players_; }
    int livingEnemies() const { return living_enemies_; }
    bool playersDead() const { return players_dead_; }
    bool enemiesDead() const { return enemies_dead_; }
    // The tutorial's turn-based view of the fight, and the share of health left to the
    // first living enemy (none without one).
    FightTurns& turns() { return turns_; }
    std::optional<double> enemyHpShare() const;
    bool bossDead() const { return boss_dead_; }
    bool updatePending() const { return update_pending_; }
    bool componentPending() const { return component_pending_; }
    bool replacePending() const { return replace_pending_; }

    // ---- The loop and the state machine.
    void mainloop();
    void unloop();
    bool isLooping() const { return looping_; }
    // One frame of the whole fight (the engine timer calls it); dt is the fixed step.
    void update(double dt = kFightStep);
    void collectgarbage();
    void updatePosition(double dt);
    void updateFightStatus();
    void updateHalo() { halos_.updateHalo(); }
    void setFightStatus(int status) { FightStatus_ = status; }
    int getFightStatus() const { return FightStatus_; }
    uint64_t frame() const override { return frame_; }
    // A timer of the fight itself (the stage's covers and locks): fires in the frame's first phase.
    uint64_t after(double seconds, std::function<void()> fn);
    void cancelAfter(uint64_t key);
    // Folds the frame, the fight state and every fighter's id, status, hit points, position and speed.
    uint64_t stateHash() const;

    // ---- The screen lock of a skill animation, the fight's half of it (the stage draws it): every
    // fighter but the caster stops updating, and every projectile present holds its place, its
    // flight and its pending hits. A second lock adds what has come since; the unlock wakes every
    // fighter but its caster and every projectile a lock held (those fired during it never stopped).
    void lockFighters(FighterId caster);
    void unlockFighters(FighterId caster);

    // ---- Hits. A hit scope holds back other fighters' resumes until it ends.
    class HitScope {
    public:
        explicit HitScope(FightManager& fight);
        ~HitScope();
        HitScope(const HitScope&) = delete;
        HitScope& operator=(const HitScope&) = delete;

    private:
        FightManager& fight_;
    };
    void attack(FighterId attacker, const HitOrder& order) override;     // target kinds 1 and 5
    void aoeAttack(FighterId attacker, const HitOrder& order) override;  // every other kind

    // ---- Halos and targets.
    void registerHalo(const std::string& key, int statusId, FighterId source, int statusTarget,
                      HaloArea area) override;
    void unregisterHalo(const std::string& key, FighterId source, std::optional<int> statusId) override;
    void clearHalo(FighterId fighter) { halos_.clearHalo(fighter); }
    void livingChanged() override { halos_.membershipChanged(); }
    void registerTarget(FighterId target, FighterId source) override {
        targets_.registerTarget(target, source);
    }
    void unregisterTarget(FighterId source) override { targets_.unregisterTarget(source); }
    void clearTarget(FighterId target) { targets_.clearTarget(target); }
    void die(FighterId fighter) override;
    HaloRegistry& halos() { return halos_; }
    TargetRegistry& targets() { return targets_; }
    fight_camera& camera() { return camera_; }

    // ---- FightContext.
    void scheduleUpdate(FighterId id) override;
    void unscheduleUpdate(FighterId id) override;
    void fighterReleased(FighterId id) override;
    void requestResume(FighterId id) override;
    engine::Random& random() override { return random_; }
    engine::Random& cosmetic() override { return cosmetic_; }
    FightStage* stage() const override { return stage_; }
    const FightPlayerModel* playerModel() const override { return player_; }
    double fightSpeedup() const override { return speedup_; }
    const FightHooks& hooks() const override { return hooks_; }
    const BehaviorTree& behaviorTree(const std::string& cfg) override { return trees_.get(cfg); }
    std::shared_ptr<const engine::SkeletonData> skeletonData(const std::string& file) override;

private:
    friend class HitScope;
    struct Slot {
        std::unique_ptr<FightCharacter> fighter;
        uint32_t generation = 1;
        bool inPool = false;         // in players_ or enemies_ under its index
        bool resumePending = false;  // in pendingResumes_
    };
    struct FightTimer {
        uint64_t key = 0;
        uint64_t due = 0;
        std::function<void()> fn;
    };
    // A scope in which resumes wait: the loop's phases (acting = none) or one fighter acting.
    class ResumeScope {
    public:
        ResumeScope(FightManager& fight, std::optional<FighterId> acting);
        ~ResumeScope();
        ResumeScope(const ResumeScope&) = delete;
        ResumeScope& operator=(const ResumeScope&) = delete;

    private:
        FightManager& fight_;
        std::optional<FighterId> previous_;
        bool defers_;
    };

    void ensureTicking();
    void runFightTimers();
    void flushResumes();
    void destroyReleased();
    void rebuildPool(FightPool pool);
    void placePool(FightPool pool);
    void removeFromPool(FighterId id);
    void setInPool(FighterId id, bool in);
    void releaseAndRemove(FighterId id, bool unregisterIfAlive);
    void endWaveEnemies();
    void dropWinnersLinks(int newStatus);
    int countLivingPlayers() const;
    void settlePending(bool& rebuild);

    // State machine steps.
    void stepSearching();
    void stepPrefighting();
    void stepFighting();
    void stepEndfight();
    void stepSuccess();
    void stepFail();
    void stepPassLevel();
    void stepNext();
    void stepRefresh();

    engine::Random& random_;
    engine::Random& cosmetic_;
    FightHooks hooks_;
    FightStage* stage_ = nullptr;
    const FightPlayerModel* player_ = nullptr;
    BehaviorTrees trees_;
    std::map<std::string, std::shared_ptr<const engine::SkeletonData>, std::less<>> skeletons_;
    double speedup_ = 0;

    std::vector<Slot> slots_;  // slot 0 is never used
    std::vector<uint32_t> freeSlots_;
    std::vector<FighterId> released_;  // destroyed at the frame's end
    FightTurns turns_;
    std::vector<FighterId> joinOrder_;
    std::map<int, FighterId> players_;
    std::map<int, FighterId> enemies_;
    std::vector<FighterId> playerIds_, enemyIds_;  // the pools in key order
    std::vector<FighterId> corpses_;
    int nextEnemy_ = 1;
    std::map<int, std::unique_ptr<FightBullet>> bullets_;
    std::vector<std::unique_ptr<FightBullet>> deadBullets_;
    std::vector<int> lockedBullets_;  // held by the screen lock, in key order
    std::map<int, engine::NodeRef<FightPickup>> golds_;
    int nextGold_ = 1;
    int nextBulletKey_ = 1000000;  // keys of projectiles added without a slot number
    uint64_t bulletsAdded_ = 0;

    int FightStatus_ = 0;  // FIGHTSTATUS_SEARCHING
    int living_players_ = 0;
    int living_enemies_ = 0;
    bool players_dead_ = false;
    bool enemies_dead_ = false;
    bool boss_dead_ = false;
    bool boss_fight_ = false;
    bool update_pending_ = false;
    bool component_pending_ = false;
    bool replace_pending_ = false;
    double search_distance_ = 200;  // INIT_SEARCH_DISTANCE

    bool looping_ = false;
    bool inUpdate_ = false;
    uint64_t frame_ = 0;
    engine::TimerHandle tick_;
    std::vector<FightTimer> timers_;
    uint64_t nextTimerKey_ = 1;

    // Resumes waiting for the acting fighter or the hit to end.
    int deferDepth_ = 0;
    int hitDepth_ = 0;
    std::optional<FighterId> acting_;
    std::vector<FighterId> pendingResumes_;
    bool flushing_ = false;

    // Scratch of the loop's walks, kept so that a steady frame allocates nothing.
    std::vector<FighterId> walk_;
    std::vector<int> bulletKeys_;
    std::vector<FightTimer> dueTimers_;

    HaloRegistry halos_;
    TargetRegistry targets_;
    fight_camera camera_;
};
