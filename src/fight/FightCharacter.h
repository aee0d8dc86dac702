#pragma once
// FightCharacter: the base of every fighter on the battle stage (the girls
// PlayerCharacter, the monsters MonsterCharacter). A fighter is a model: its
// position, speed, hit points, cool-down and timers live here and the fight
// runs without any view. Its skeleton, hit-point bar and buff row are views
// held by NodeRef; every view call is skipped when the view is gone.
//
// Owned by FightManager (adopt); everything that outlives a call holds its
// FighterId. Its frame update runs in the fighters' phase of the fight's loop
// (docs/fight.md): its timers, then updateStatus, the subclass's state step,
// updateBehavior and, on the player side, the XP button.
//
// Distances are pixels of the battle map, speeds pixels a second along x
// (positive to the right), directions 1 (facing right) or -1. Times are
// seconds unless a name says frames.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/NodeRef.h"
#include "fight/BehaviorTree.h"
#include "fight/FightConstants.h"
#include "fight/FightContext.h"
#include "fight/FightMessage.h"
#include "fight/FightOrders.h"
#include "fight/FightSkillExecuter.h"
#include "fight/FighterId.h"
#include "fight/FighterTimers.h"
#include "fight/RkfightLogic.h"
#include "fight/SkeletonClock.h"
#include "fight/StatusPool.h"
#include "fight/model_manager.h"
#include "view/Armature/RkSkeleton.h"

class FightContext;
class FightHpBar;
class FightXPButton;

// A push or a rush in progress: a speed held for a number of frames.
struct FightMotion {
    double speed = 0;  // pixels a second
    int frame = 0;     // frames left
};

// A distance limit of a leaf: a number, or the fighter's range.
struct FightLimit {
    double number = 0;
    bool useRange = false;
};

// The two assist girls of a formation entry (assist-girl ids; none when a slot is empty).
struct AssistPair {
    std::optional<int> first_assist;
    std::optional<int> second_assist;
    bool operator==(const AssistPair&) const = default;
};

class FightCharacter : public RkfightLogic::Host, public StatusPool::Host {
public:
    // Handlers by animation name, run when an animation of that name starts or completes.
    struct AniListener {
        std::map<std::string, std::function<void()>> start;
        std::map<std::string, std::function<void()>> complete;
    };
    // A held skill state: polled every update until proc answers true, then callback.
    struct SkillListener {
        std::function<bool(double dt)> proc;
        std::function<void()> callback;
    };
    // A skill that hits each fighter the caster passes (cross) or touches while dashing (crash).
    struct Contact {
        std::string crashtype;  // crash: "once", or anything else for carrying
        std::shared_ptr<FightSkillMessage> msg;
        std::function<void(FighterId touched)> proc;
    };
    struct HitNumber {
        double posx = 0, posy = 0;
        double number = 0;  // negative for damage, positive for healing
        bool cri = false, miss = false, strike = false;
    };
    // A lock's target resolved to fighters: one, or a list (isList) of those still present.
    struct ResolvedTarget {
        FightCharacter* fighter = nullptr;
        std::vector<FightCharacter*> list;
        bool isList = false;
        explicit operator bool() const { return fighter || isList; }
    };

    // `charactertype` is "player" or "enemy".
    FightCharacter(FightContext& fight, model_manager model, std::string charactertype);
    ~FightCharacter() override;
    FightCharacter(const FightCharacter&) = delete;
    FightCharacter& operator=(const FightCharacter&) = delete;

    // ---- Identity.
    FighterId getId() const { return id_; }
    const FighterIndex& index() const { return index_; }
    std::string indexText() const;
    const std::string& charactertype() const { return charactertype_; }
    bool isPlayerType() const { return playerType_; }
    FightContext& fight() const { return fight_; }
    model_manager& model() { return model_; }
    const model_manager& model() const { return model_; }
    RkfightLogic& logic() { return *logic_; }
    StatusPool& statuspool() { return *statuspool_; }
    const StatusPool& statuspool() const { return *statuspool_; }
    void setBossTag() { boss_ = true; }
    bool isBoss() const { return boss_; }
    bool checkInstance() const { return instance_; }
    // Set by FightManager (adopt, addPlayer, addEnemy).
    void setId(FighterId id) { id_ = id; }
    void setIndex(FighterIndex index) { index_ = index; }

    // ---- Views.
    // Takes the skeleton the stage made and builds the bar, badge and buff row.
    void bindSkeleton(RkSkeleton* skeleton);
    RkSkeleton* skeleton() const { return skeleton_.get(); }
    FightHpBar* hpBar() const;
    std::optional<int> skeletonindex;  // key in the stage's character list

    // ---- Animations. The fighter's own clock plays them from its skeleton data (the unit's
    // skeleton file) and tells the drawn skeleton, when there is one, to play the same; the
    // animation handlers (aniListener) hear the clock, never the drawn node.
    void playAnimation(const std::string& name, bool loop);
    void playIdleAnimation();  // "idle", looping; an idle already playing goes on
    // A skill state: the drawn skeleton queues it behind what it shows (with its cross-fade),
    // the clock starts it at once.
    void queueAnimation(const std::string& name, bool loop);
    void setAnimationSpeed(double scale);  // the time scale of both
    // While locked nothing else plays (the win pose).
    void lockAnimation();
    void unlockAnimation();
    const SkeletonClock& animationClock() const { return pose_; }
    // Reads the unit's skeleton data again (a look change); nothing plays until told.
    void reloadSkeletonData();

    // ---- Positions and geometry (lane positions: 2D x carried onto the base line).
    void setPosition(double x, double y, std::optional<int> z = std::nullopt);
    double getPosition() const { return getStandardPosition(); }
    double getStandardPosition() const;
    std::pair<double, double> get2DPosition() const;
    std::pair<double, double> getRectPosition() const { return {getStandardPosition(), getModelWidth()}; }
    CrashRect getCrashRect() const;
    double getModelWidth() const { return model_.model_weight * model_.model_scale * STANDARD_SCALE; }
    double getModelHeight() const { return model_.model_height * model_.model_scale * STANDARD_SCALE; }
    double getForwardBound() const;
    void move(double dx, double dy);
    double positionX() const { return x_; }
    double positionY() const { return y_; }
    int zOrder() const { return z_; }

    // ---- Status, distance, attack count, attributes.
    int getStatus() const { return status_; }
    void setStatus(int status);
    double getDistance() const { return distance_; }
    void addDistance(double d) { distance_ += d; }
    int getAttackcount() const { return attackcount_; }
    void addAttackcount() { ++attackcount_; }
    std::optional<double> getAttribute(std::string_view name) const { return model_.getAttribute(name); }
    void setAttribute(std::string_view name, double value) { model_.setAttribute(name, value); }
    // "curhp": current + amount within 0 and hp; "hp": maximum + amount, current kept at its share;
    // any other: the model's attribute + amount.
    void addAttribute(std::string_view name, double amount);

    // ---- Direction.
    int getDirection() const { return direction_; }
    void switchDirection(int d);
    int getRelativeDir(std::optional<FighterId> other) const;

    // ---- Speed and movement (applied by the loop's movement each frame).
    void setSpeed(double v) { speed_ = v; }
    double getSpeed() const;  // 0 while paused or confined
    void keepMoving();
    void stopMoving();
    // Stops every motion (walking, rushes, pushes, walks to a target) and frees moving; the
    // behaviour is left alone.
    void clearMotion();
    void lockMove();
    void unlockMove() { lockmove_ = false; }
    bool isMoveLocked() const { return lockmove_; }
    bool isRunning() const { return running_; }
    void setRushForward(FightMotion rush);
    const std::optional<FightMotion>& rushingForward() const { return rushingForward_; }
    const std::optional<FightMotion>& fightForce() const { return fightforce_; }
    void setTurnbackLimit(bool limit) { turnbackLimit_ = limit; }
    bool isTurnbackLimited() const { return turnbackLimit_; }
    // A push of `distance` pixels over `time` seconds towards `direction`; 0 s only locks and frees.
    void playForce(double distance, int direction, double time, bool shutdown);

    // ---- Targets and teams.
    ResolvedTarget getTarget() const;
    const TargetSpec& target() const { return target_; }
    std::optional<FighterId> lastTarget() const { return lastTarget_; }
    void lockTarget(TargetSpec target);
    FightPool opposingPool() const;  // the other side; swapped while charmed
    FightPool ownPool() const;
    std::optional<FightPool> lockedPool() const { return locktargetpool_; }
    std::optional<double> lockedDistance() const { return lockdistance_; }
    std::vector<FightCharacter*> getAllOponent() const;
    std::vector<FightCharacter*> getAllTeammate() const;
    std::vector<FightCharacter*> getAreaOponent(double center, double left, double right) const;
    std::vector<FightCharacter*> getAreaTeammate(double center, double left, double right) const;
    // The same into a list the caller keeps (a bounce makes none).
    void getAreaOponent(double center, double left, double right, std::vector<FightCharacter*>& out) const;
    void getAreaTeammate(double center, double left, double right, std::vector<FightCharacter*>& out) const;
    // A bounce's next target among the candidates by its condition: "nearest" to the lane position
    // or "normal" (at random) among those other than the current target, "next" the first not hit
    // in the use yet, "random" any; none for another condition.
    static FightCharacter* bounceTarget(const std::vector<FightCharacter*>& candidates,
                                        std::optional<FighterId> current, double lane, const std::string& condition,
                                        const FightSkillMessage& msg, engine::Random& random);
    std::optional<double> getNearestOponentPos() const;

    // ---- Effects and lifecycle.
    void playEffect(const std::string& name, const std::string& ani, double offsetX, double offsetY,
                    double offsetZ, std::optional<int> direction = std::nullopt);
    void runFight() { logic_->runFight(); }
    void finishFight();
    void shutDown(const std::string& animation = "idle");
    void reset();
    void release();
    void pauseUpdate() { pause_ = true; }
    void resumeUpdate() { pause_ = false; }
    bool isPaused() const { return pause_; }
    // Joins the fighters' phase of the loop / leaves it (the per-frame callback).
    void scheduleUpdate();
    void unscheduleUpdate();

    // ---- Hooks of the subclasses.
    // Joining a pool: the first status by side, the passive skills, the loop, the cool-down.
    virtual void joinFight();
    virtual void initNormalAniListener() {}  // the handlers of its own animations (joining)
    virtual void updateFightStatus(double dt) {}
    virtual bool updateSkillButton() { return false; }
    // Death: false when it was already dead.
    virtual bool dieAction(std::optional<FighterId> source);
    // Squad changes applied between waves (the girl fighter). leaveFight and resetOnSoulChange
    // count her dead (when alive) and take her out of every registry; the others do nothing here.
    virtual void leaveFight();
    virtual void resetOnSoulChange();
    virtual void resetOnClothesChange(const std::string& element) {}
    virtual void resetOnDressChange(int dress) {}
    virtual void onPlayerAssistChangeListener(const AssistPair& assists) {}
    virtual void onPlayerUpdateListener() {}
    virtual void updateComponentAttr(const SoulComponents& parts) {}
    virtual void onPlayerFightBoss() {}

    // ---- Hit points (returns the change applied).
    double addCurHp(double amount, bool ignoreImmortal = false);
    // One hit; true exactly when this hit killed the fighter.
    bool beHitted(const DamageOrder& order);
    double hitShield(double damage);  // what the shield does not take
    void getRecovery(const RecoveryOrder& order);
    void pushBackHitnumber(const HitNumber& entry);
    void popHitnumber();
    const std::vector<HitNumber>& queuedHitnumbers() const { return hitnumberpool_; }

    // ---- XP cool-down (seconds; ready within the engine's epsilon of 0).
    void joinCD();
    double getCD() const { return cd_; }
    void setCD(double seconds) { cd_ = seconds; }
    void updateCD(double rate);
    bool isCDReady() const;

    // ---- Checks.
    bool canCharacterFight() const override;  // not stunned, petrified or confined
    bool canBeHit() const;                    // not invincible or confined
    bool canBeLocked() const;                 // alive and hittable

    // ---- Control-state hooks (the held statuses call them).
    void setVertigo();
    void removeVertigo();
    void setStone();
    void removeStone();
    void setConfine();
    void removeConfine();
    void setAddict();
    void removeAddict();
    void setSilence() {}
    void removeSilence() {}
    void setImmortal() {}
    void removeImmortal();
    // The target registry tells the fighter that a fighter it had locked died or left.
    void onTargetDieListener(FighterId index);

    // ---- Statuses and buffs, passed to the status pool.
    void registerStatus(int statusId, FighterId source) { statuspool_->registerStatus(statusId, source); }
    void unregisterStatus(int statusId, FighterId source) { statuspool_->unregisterStatus(statusId, source); }
    void triggerStatus(TriggerEvent event, std::optional<FighterId> other, TriggerPayload payload = {}) {
        statuspool_->triggerStatus(event, other, payload);
    }
    void addBuff(int buffId, FighterId source) { statuspool_->addBuff(buffId, source); }
    void removeBuff(int buffId) { statuspool_->removeBuff(buffId); }
    void cleanBuff() { statuspool_->cleanBuff(); }
    void cleanDebuff() { statuspool_->cleanDebuff(); }
    int getBuffCount(int buffId) const { return statuspool_->getBuffCount(buffId); }
    void registerBuff(int buffId, FighterId source) { statuspool_->registerBuff(buffId, source); }
    void unregisterBuff(int buffId, int layers, FighterId source) {
        statuspool_->unregisterBuff(buffId, layers, source);
    }

    // ---- The buff row (icons in display order) and shared buff effects.
    FighterId poolOwner() const override { return id_; }
    void pushBackBuff(int serial, std::unique_ptr<engine::Node> view) override;
    void popBuff(int serial);
    // The place (1-based tag) and x of an icon in the row; nullopt when not there.
    std::optional<std::pair<int, double>> buffRowPlace(int serial) const;
    std::string addBuffEffect(const std::string& effect, const std::string& ani, double offsetX,
                              double offsetY, double offsetZ);
    void removeBuffEffect(const std::string& key);
    int buffEffectCount(const std::string& key) const;

    // ---- Frame update.
    void update(double dt);  // dt is the fight's step
    void updateStatus(double dt);
    void updateBehavior(double dt);
    bool doBehavior(const BehaviorLeaf& leaf) override;
    bool check_basic_xp_distance() const;
    bool skillexecute(FightSkillUse& executer, const SkillAction& action);

    // ---- Leaves (behaviour trees call them through doBehavior).
    bool lock_target_pool(const std::string& which);
    bool lock_target_by_condition(LockCondition condition);
    bool lock_target_in_area(FightLimit area, LockCondition condition);
    bool lock_distance_by_targetpool();
    bool lock_distance(double distance);
    bool check_target_distance(FightLimit limit, CompareOp op) const;
    bool check_targetpool_hp_percent(double share, CompareOp op) const;
    bool check_character_hp_percent(double share, CompareOp op) const;
    bool check_targetpool_in_area(double center, double left, double right, double count, CompareOp op) const;
    bool can_xp_usable() const;
    bool useSkill(const std::string& kind);
    bool move_forward();
    bool move_to_target(FightLimit limit, CompareOp op);
    bool wait(double seconds);
    bool change_to_invincible();
    bool remove_invincible();

    // ---- Skill primitives (configurations call them through skillexecute).
    bool skill_useSkill(FightSkillUse& executer, const SkillAction& action);
    bool skill_rush_forward(const SkillAction& action);
    bool skill_rush_to_target(const SkillAction& action);
    bool skill_rush_to_target_cycled(const SkillAction& action);
    bool skill_catapult_next_target(FightSkillUse& executer, const SkillAction& action);
    bool skill_check_target_distance(const SkillAction& action) const;

    // ---- Timers standing for the skeleton's timed actions (hit frames, waits).
    uint64_t after(double seconds, std::function<void()> fn);
    uint64_t afterFrames(int frames, std::function<void()> fn);
    void cancelTimer(uint64_t key) { timers_.cancel(key); }
    // Every timer of the fighter and every action of its skeleton stop.
    void stopAllActions();
    size_t timerCount() const { return timers_.size(); }

    // ---- What the skill executer reads and writes.
    std::shared_ptr<FightSkillExecuter> executer;
    AniListener aniListener;
    std::map<std::string, SkillListener> skillListener;
    std::function<void()> finishfightListener;  // when set, an ending skill calls it instead of resuming
    std::optional<Contact> crossing;
    std::optional<Contact> crashing;
    void setPlaying(bool playing) { playing_ = playing; }
    bool isPlaying() const { return playing_; }
    bool isRushingToTarget() const { return rushTotarget_; }
    void setRushingToTarget(bool on) { rushTotarget_ = on; }
    bool isBehittedFlashing() const { return behittedFrames_ > 0; }
    int behittedFrames() const { return behittedFrames_; }

    // ---- The XP button of a girl of the squad (set by the girl fighter).
    std::unique_ptr<FightXPButton> ftup;

    // RkfightLogic::Host
    void doWait(double seconds) override { wait(seconds); }
    void holdForFrame() override;
    void afterPass() override;
    void requestResume() override;
    std::string describe() const override;

protected:
    // The candidates of the locked pool: lockable, without the fighter itself while charmed.
    std::vector<FightCharacter*> lockedPoolCandidates() const;
    std::vector<FightCharacter*> lockablesOf(FightPool pool) const;
    // The same, walked in the pool's order without a list (the leaves run every pass).
    template <class Fn>
    void forEachLockable(FightPool pool, Fn&& fn) const;
    template <class Fn>
    void forEachCandidate(Fn&& fn) const;
    double rangeOr(FightLimit limit) const { return limit.useRange ? model_.range : limit.number; }
    double hpShare() const;
    void onAnimationEvent(SkeletonClock::Event type, const std::string& animation);

private:
    void lockChosen(const std::vector<FightCharacter*>& candidates, LockCondition condition);
    void areaOf(FightPool pool, double center, double left, double right, std::vector<FightCharacter*>& out) const;
    double stopPointFor(FightCharacter& target, double offset) const;
    void layoutBuffRow(size_t from);
    void updateContacts();
    void subTick();

    FightContext& fight_;
    FighterId id_;
    FighterIndex index_;
    std::string charactertype_;
    bool playerType_ = false;
    model_manager model_;
    std::unique_ptr<StatusPool> statuspool_;
    std::unique_ptr<RkfightLogic> logic_;
    FighterTimers timers_;
    SkeletonClock pose_;
    bool animationLocked_ = false;

    // Views.
    engine::NodeRef<RkSkeleton> skeleton_;
    engine::NodeRef<engine::Node> hpbarHolder_;
    engine::NodeRef<engine::Node> hpBar_;
    engine::NodeRef<engine::Node> buffpanel_;
    int buffRowDir_ = 1;
    struct BuffRowEntry {
        int serial = 0;
        engine::NodeRef<engine::Node> view;
    };
    std::vector<BuffRowEntry> buffRow_;
    struct BuffEffect {
        int count = 0;
        engine::NodeRef<engine::Node> node;
    };
    std::map<std::string, BuffEffect> buff_effect_tbl_;

    // Model state.
    double x_ = 0, y_ = kLaneBaseY;
    int z_ = 0;
    int status_ = 5;  // STATUS_WAITING
    bool pause_ = false;
    int direction_ = 1;
    double speed_ = 0;
    bool turnbackLimit_ = false;
    bool playing_ = false;
    double distance_ = 0;
    bool lockmove_ = false;
    bool running_ = false;
    TargetSpec target_;
    std::optional<FighterId> lastTarget_;
    std::optional<FightPool> locktargetpool_;
    std::optional<double> lockdistance_;
    int attackcount_ = 0;
    double cd_ = 0;
    std::optional<FightMotion> fightforce_;
    int behittedFrames_ = 0;
    bool movingForward_ = false;
    std::optional<FightLimit> movingTotarget_;
    std::optional<FightLimit> movingAwaytarget_;
    std::optional<FightMotion> rushingForward_;
    bool rushTotarget_ = false;
    int timerFrames_ = 60;  // to the next one-second tick
    bool boss_ = false;
    bool instance_ = true;
    std::vector<HitNumber> hitnumberpool_;
    // Scratch of the target leaves, kept so that a pass allocates nothing.
    std::vector<FightCharacter*> candidates_;
    std::vector<std::pair<double, size_t>> sortScratch_;
};

template <class Fn>
void FightCharacter::forEachLockable(FightPool pool, Fn&& fn) const {
    for (FighterId id : fight_.poolMembers(pool))
        if (FightCharacter* f = fight_.resolve(id); f && f->canBeLocked()) fn(f);
}

template <class Fn>
void FightCharacter::forEachCandidate(Fn&& fn) const {
    if (!locktargetpool_) return;
    const bool charmed = statuspool_->flag(StatusFlag::addict);
    forEachLockable(*locktargetpool_, [&](FightCharacter* f) {
        if (!(charmed && f == this)) fn(f);
    });
}
