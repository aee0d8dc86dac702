/*
 * Runs one fighter of the battle on plain numbers (place, hit points, targets, timers), which a
 * skeleton, if bound, mirrors on screen. Each frame update steps the animation clock, the due
 * timers, the statuses and contacts, and then the behaviour, stopping as soon as a callback has
 * released the fighter. The behaviour runner asks for leaves through doBehavior; a leaf that takes
 * time leaves a marker or a timer, and its end calls the runner's updateFight. Skills act through
 * skillexecute and damage arrives through beHitted, and both work on the same motion fields as the
 * leaves, so a walk, a rush and a push have to lock or clear one another.
 */
#include "fight/FightCharacter.h"

#include <algorithm>
#include <cmath>

#include "data/SkillTables.h"
#include "data/constants.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInstant.h"
#include "engine/base/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "fight/FightContext.h"
#include "fight/FightHooks.h"
#include "fight/FightHpBar.h"
#include "fight/FightPlayerModel.h"
#include "fight/FightStage.h"

using data::STATUS_DIED;
using data::STATUS_PREFIGHTING;
using data::STATUS_SEARCHING;

namespace {

constexpr int kHitFlashFrames = 12;   // 0.2 s
constexpr int kTickFrames = 60;       // the one-second tick
constexpr double kBuffIconStep = 32;  // icon width 27 and a gap of 5
constexpr double kRoundingSlack = 1e-9;
constexpr size_t kSideRoom = 64;  // fighters of one side the target leaves have room for

// The cool-down in whole seconds after the reduction: xpcd 10 with cd_minus 0.25 gives 7.5, so 7.
double floorCd(const model_manager& m) {
    return std::floor(m.xpcd * (1 - m.cd_minus));
}

bool crossesMe(const CrashRect& a, const FightCharacter& other) {
    return fightSpriteCrash(a, other.getCrashRect());
}

}  // namespace

// A charactertype other than "player" makes an enemy, which starts out facing left. The cool-down
// starts full, so isCDReady holds back the first XP skill until it has run down.
FightCharacter::FightCharacter(FightContext& fight, model_manager model, std::string charactertype)
    : fight_(fight), charactertype_(std::move(charactertype)), model_(std::move(model)) {
    playerType_ = charactertype_ == "player";
    direction_ = playerType_ ? 1 : -1;
    statuspool_ = std::make_unique<StatusPool>(fight_, *this);
    logic_ = std::make_unique<RkfightLogic>(*this, &fight_.behaviorTree(model_.cfg));
    executer = fight_.hooks().executer;
    cd_ = floorCd(model_);
    reloadSkeletonData();
    candidates_.reserve(kSideRoom);  // a lock among a whole side allocates nothing
    sortScratch_.reserve(kSideRoom);
}

FightCharacter::~FightCharacter() = default;

std::string FightCharacter::indexText() const {
    return index_.valid() ? index_.text() : "fighter#" + std::to_string(id_.slot);
}

std::string FightCharacter::describe() const {
    return indexText();
}

// The cast holds because bindSkeleton stores nothing here but the bar made by the stage. It is
// null for a headless fighter, so callers test it.
FightHpBar* FightCharacter::hpBar() const {
    return static_cast<FightHpBar*>(hpBar_.get());
}

// ============================================================ views

void FightCharacter::bindSkeleton(RkSkeleton* skeleton) {
    // Without a skeleton nothing below is built, and the fighter runs on its numbers alone. The
    // other methods test each view before they use it.
    skeleton_ = skeleton;
    if (!skeleton) return;
    const double top = getModelHeight() + HPBAR_HEIGHT;
    auto holder = engine::Node::create();
    holder->setPosition(0, float(top));
    engine::Node* bar = skeleton->addChild(std::move(holder));
    hpbarHolder_ = bar;
    auto box = engine::Sprite::createWithSpriteFrameName(HPBAR_BOX_BG);
    // The skeleton itself is mirrored for a fighter facing left, so the box is mirrored once more
    // to come out the right way round.
    box->setScaleX(float(direction_));
    const float boxWidth = box->getContentSize().width;
    bar->addChild(std::move(box));
    if (FightStage* stage = fight_.stage()) {
        if (auto hp =
                stage->createHpBar(model_.hp, model_.hp, playerType_ ? HPBAR_BAR_PLAYER : HPBAR_BAR_ENEMY,
                                   HPBAR_BAR_SUB, -direction_)) {
            hp->setName("hpbar");
            hpBar_ = bar->addChild(std::move(hp), 1);
        }
    }
    if (model_.major) {
        auto badge = engine::Sprite::createWithSpriteFrameName(attrBadgeFrame(*model_.major));
        badge->setName("clothes");
        badge->setAnchorPoint(direction_ > 0 ? engine::Vec2(1, 0.5f) : engine::Vec2(0, 0.5f));
        // Puts the badge at the left end of the box on screen for both sides. With a box 100 wide
        // a player's badge ends at -50; an enemy's begins at +50, which its mirrored skeleton
        // draws on the left too.
        badge->setPosition(-direction_ * boxWidth / 2, 0);
        auto it = data::ATTR_STR.find(*model_.major);
        auto label =
            engine::Label::createWithTTF(it == data::ATTR_STR.end() ? "" : it->second, "fonts/new.ttf", 36);
        label->setName("attr");
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
        label->setVisible(false);
        badge->addChild(std::move(label));
        bar->addChild(std::move(badge), 5);
    }
    skeleton->setScale(float(STANDARD_SCALE * direction_ * model_.model_scale),
                       float(STANDARD_SCALE * model_.model_scale));
    auto row = engine::ScrollView::create();
    row->setDirection(engine::ScrollView::Direction::Horizontal);
    row->setAnchorPoint(engine::Vec2(0.5f, 0));
    row->setContentSize(engine::Size(100, 30));
    row->setInnerContainerSize(engine::Size(100, 30));
    row->setPosition(0, float(top + 10));
    row->setScaleX(float(direction_));
    buffpanel_ = skeleton->addChild(std::move(row));
    // Keeps the facing at binding time, which layoutBuffRow uses for the icons even after the
    // fighter has turned.
    buffRowDir_ = direction_;
}

// ============================================================ animations

void FightCharacter::reloadSkeletonData() {
    // The pose gets its data with or without a skeleton, because animation events and the root
    // position are read from it. A model without a skelmodel hands it null.
    std::shared_ptr<const engine::SkeletonData> data;
    if (!model_.skelmodel.empty())
        data = fight_.skeletonData(std::string(data::ROLE_SKEL_PATH) + model_.skelmodel + ".json");
    pose_.setData(std::move(data));
}

void FightCharacter::playAnimation(const std::string& name, bool loop) {
    // While locked, a request to play is dropped and not kept for later. Otherwise the pose and
    // the skeleton start together: the pose gives the events the fight acts on, the skeleton only
    // the picture.
    if (animationLocked_) return;
    pose_.play(name, loop, fight_.frame());
    if (RkSkeleton* s = skeleton()) s->play(name, loop);
}

void FightCharacter::playIdleAnimation() {
    if (animationLocked_) return;
    // A pose already in idle is left alone, so repeated waits don't start its loop over.
    if (pose_.animation() != "idle") pose_.play("idle", true, fight_.frame());
    if (RkSkeleton* s = skeleton()) s->playIdle();
}

void FightCharacter::queueAnimation(const std::string& name, bool loop) {
    if (animationLocked_) return;
    pose_.play(name, loop, fight_.frame());
    if (RkSkeleton* s = skeleton()) s->addAnimation(name, loop);
}

void FightCharacter::setAnimationSpeed(double scale) {
    pose_.setTimeScale(scale);
    if (RkSkeleton* s = skeleton()) s->setTimeScale(scale);
}

void FightCharacter::lockAnimation() {
    // Holds back play, idle and queue requests until unlockAnimation. The animation speed can
    // still be changed meanwhile.
    animationLocked_ = true;
    if (RkSkeleton* s = skeleton()) s->lock();
}

void FightCharacter::unlockAnimation() {
    animationLocked_ = false;
    if (RkSkeleton* s = skeleton()) s->unlock();
}

void FightCharacter::onAnimationEvent(SkeletonClock::Event type, const std::string& animation) {
    // Events other than start are looked up among the complete handlers, by animation name. A name
    // without a handler is ignored.
    auto& handlers = type == SkeletonClock::Event::start ? aniListener.start : aniListener.complete;
    auto it = handlers.find(animation);
    if (it == handlers.end() || !it->second) return;
    auto handler = it->second;  // it may replace itself
    handler();
}

// ============================================================ geometry

void FightCharacter::setPosition(double x, double y, std::optional<int> z) {
    // The numbers are set first and the skeleton follows them. Without z the drawing order stays
    // as it was.
    x_ = x;
    y_ = y;
    if (z) z_ = *z;
    if (RkSkeleton* s = skeleton()) {
        s->setPosition(float(x), float(y));
        if (z) s->setLocalZOrder(*z);
    }
}

void FightCharacter::move(double dx, double dy) {
    x_ += dx;
    y_ += dy;
    if (RkSkeleton* s = skeleton()) s->setPosition(float(x_), float(y_));
}

// Adds the root bone's offset, scaled like the skeleton and mirrored with the facing. With a
// combined scale of 0.5 and a root x of 20, a fighter at x 300 stands at 310 facing right and at
// 290 facing left.
std::pair<double, double> FightCharacter::get2DPosition() const {
    const engine::Vec2 root = pose_.rootPosition();  // from the data, never the drawn node
    const double k = STANDARD_SCALE * model_.model_scale;
    return {x_ + root.x * k * direction_, y_ + root.y * k};
}

// Takes the height above kLaneBaseY off x, so that fighters standing at different heights compare
// along one lane: at x 400 and 30 above the base the lane position is 370. It uses y_ and not the
// root's y, so an animation that lifts the root doesn't shift the lane.
double FightCharacter::getStandardPosition() const {
    return get2DPosition().first - (y_ - kLaneBaseY);
}

CrashRect FightCharacter::getCrashRect() const {
    const double lane = getStandardPosition();
    const double half = getModelWidth() / 2;
    return CrashRect{lane - half, lane + half};
}

// Half the body and half the range ahead of the fighter: width 80 and range 200 reach 140 pixels
// forward. This works on the 2D x, not on the lane position.
double FightCharacter::getForwardBound() const {
    return get2DPosition().first + (getModelWidth() + model_.range) * direction_ / 2;
}

// ============================================================ attributes and direction

void FightCharacter::setStatus(int status) {
    const bool wasDead = status_ == STATUS_DIED;
    status_ = status;
    // Reported only when the fighter passes between dead and living, not on other changes of
    // status.
    if (wasDead != (status == STATUS_DIED)) fight_.livingChanged();  // who a side's halos hold
}

void FightCharacter::addAttribute(std::string_view name, double amount) {
    if (name == "curhp") {
        model_.curhp = std::clamp(model_.curhp + amount, 0.0, std::max(0.0, model_.hp));
    } else if (name == "hp") {
        // The share has to be read before the maximum changes. At 50 of 100, adding 20 gives a
        // maximum of 120 and floor(120 x 0.5) = 60 current points, so the bar keeps its proportion
        // apart from the rounding.
        const double share = hpShare();
        model_.hp += amount;
        model_.curhp = std::floor(model_.hp * share);
        if (FightHpBar* bar = hpBar()) {
            bar->setTotalHp(model_.hp);
            bar->setCurHp(model_.curhp);
        }
    } else {
        model_.addAttribute(name, amount);
    }
}

double FightCharacter::hpShare() const {
    return model_.hp > 0 ? model_.curhp / model_.hp : 0;  // no share of nothing
}

void FightCharacter::switchDirection(int d) {
    if (d == direction_) return;
    direction_ = d;
    if (RkSkeleton* s = skeleton())
        s->setScale(float(d * STANDARD_SCALE * model_.model_scale),
                    float(STANDARD_SCALE * model_.model_scale));
}

int FightCharacter::getRelativeDir(std::optional<FighterId> other) const {
    // With no other fighter given, with one that no longer resolves, or with both on the same
    // spot, the answer is the fighter's own facing.
    FightCharacter* f = other ? fight_.resolve(*other) : nullptr;
    if (!f) return direction_;
    const double mine = getStandardPosition(), theirs = f->getStandardPosition();
    if (mine == theirs) return direction_;
    return mine < theirs ? 1 : -1;
}

// ============================================================ movement

double FightCharacter::getSpeed() const {
    // Only the answer is 0: speed_ keeps its value, so a paused fighter moves on with it once the
    // pause is over.
    if (pause_ || statuspool_->flag(StatusFlag::confine)) return 0;
    return speed_;
}

void FightCharacter::keepMoving() {
    if (lockmove_) return;
    // Set anew on each call, so a change of facing or of the fight's speed-up takes effect in
    // mid-walk: movingspeed 100 facing left with a speed-up of 0.5 gives -150. The run animation
    // starts only with the first call, or it would restart each time.
    speed_ = model_.movingspeed * direction_ * (1 + fight_.fightSpeedup());
    if (running_) return;
    running_ = true;
    distance_ = 0;
    setAnimationSpeed(1);
    playAnimation("run", true);
}

void FightCharacter::stopMoving() {
    // Leaves speed_ alone unless the fighter is walking, so a rush speed set after the walk has
    // stopped survives the lockMove that follows it.
    if (!running_) return;
    running_ = false;
    distance_ = 0;
    speed_ = 0;
}

void FightCharacter::clearMotion() {
    // Clears walk, rush and push together with the move lock. Timers, the target and the behaviour
    // runner are not touched, unlike in shutDown.
    running_ = false;
    distance_ = 0;
    speed_ = 0;
    lockmove_ = false;
    movingAwaytarget_.reset();
    movingTotarget_.reset();
    movingForward_ = false;
    rushingForward_.reset();
    rushTotarget_ = false;
    fightforce_.reset();
}

void FightCharacter::lockMove() {
    // From here keepMoving does nothing until unlockMove, so the behaviour can't overwrite the
    // speed of a rush or a push.
    lockmove_ = true;
    stopMoving();
}

void FightCharacter::setRushForward(FightMotion rush) {
    // The speed isn't applied here: updateBehavior copies it on each update and counts the frames
    // down. A rush of 10 frames sets its speed in 10 updates, and the 11th stops the fighter and
    // frees the walk.
    rushingForward_ = rush;
    lockMove();
}

void FightCharacter::playForce(double distance, int direction, double time, bool shutdown) {
    FightMotion force;
    force.frame = wholeFrames(time);
    // A push over 0 s moves nothing: it only locks the walk for this frame.
    force.speed = force.frame > 0 ? std::floor(distance / time) * direction : 0;
    // Stored before shutDown, which doesn't clear it. shutDown does clear a running rush; without
    // it a rush under way wins, and updateStatus throws the push away. The speed is floored before
    // the direction is applied, so 100 pixels over 0.3 s is 333 a second either way.
    fightforce_ = force;
    if (shutdown) shutDown();
    lockMove();
}

// ============================================================ targets and teams

FightCharacter::ResolvedTarget FightCharacter::getTarget() const {
    // Ids are resolved at each call, so a target that has gone simply drops out. isList stays true
    // for a list whose members no longer resolve, while an empty list reads as no target.
    ResolvedTarget out;
    if (const FighterId* id = singleTarget(target_)) {
        out.fighter = fight_.resolve(*id);
    } else if (const auto* list = targetList(target_)) {
        if (list->empty()) return out;
        out.isList = true;
        for (FighterId member : *list)
            if (FightCharacter* f = fight_.resolve(member)) out.list.push_back(f);
    }
    return out;
}

void FightCharacter::lockTarget(TargetSpec target) {
    target_ = std::move(target);
    if (const FighterId* id = singleTarget(target_)) {
        const FighterId t = *id;
        lastTarget_ = t;
        fight_.registerTarget(t, id_);
        if (FightCharacter* other = fight_.resolve(t)) {
            const double mine = getStandardPosition(), theirs = other->getStandardPosition();
            // On equal lane positions a player turns right and an enemy left, so two fighters on
            // the same spot face each other.
            const bool right = playerType_ ? mine <= theirs : mine < theirs;
            switchDirection(right ? 1 : -1);
        }
    } else if (const auto* list = targetList(target_)) {
        lastTarget_.reset();
        // Copied so that the loop holds even if registering a member leads to a change of target_.
        // Locking a list doesn't turn the fighter, and it clears lastTarget_.
        const std::vector<FighterId> members = *list;
        for (FighterId member : members) fight_.registerTarget(member, id_);
    }
}

FightPool FightCharacter::opposingPool() const {
    // The addict flag swaps the sides here, and ownPool is the opposite of this answer, so
    // searches through either of them turn round together. An addicted enemy gets the enemies as
    // its opponents.
    const FightPool other = playerType_ ? FightPool::enemies : FightPool::players;
    return statuspool_->flag(StatusFlag::addict) ? otherPool(other) : other;
}

FightPool FightCharacter::ownPool() const {
    return otherPool(opposingPool());
}

std::vector<FightCharacter*> FightCharacter::lockablesOf(FightPool pool) const {
    std::vector<FightCharacter*> out;
    for (FighterId id : fight_.poolMembers(pool))
        if (FightCharacter* f = fight_.resolve(id); f && f->canBeLocked()) out.push_back(f);
    return out;
}

std::vector<FightCharacter*> FightCharacter::lockedPoolCandidates() const {
    std::vector<FightCharacter*> out;
    forEachCandidate([&](FightCharacter* f) { out.push_back(f); });
    return out;
}

std::vector<FightCharacter*> FightCharacter::getAllOponent() const {
    return lockablesOf(opposingPool());
}

std::vector<FightCharacter*> FightCharacter::getAllTeammate() const {
    return lockablesOf(ownPool());
}

void FightCharacter::areaOf(FightPool pool, double center, double left, double right,
                            std::vector<FightCharacter*>& out) const {
    // left and right are offsets seen in the facing direction, so they swap and change sign when
    // facing left. With center 500, left -50 and right 200 the area is 450 to 700 facing right and
    // 300 to 550 facing left.
    const CrashRect area =
        direction_ == 1 ? CrashRect{center + left, center + right} : CrashRect{center - right, center - left};
    // Emptied first, so a caller can pass the same vector again and reuse its room.
    out.clear();
    forEachLockable(pool, [&](FightCharacter* f) {
        if (crossesMe(area, *f)) out.push_back(f);
    });
}

std::vector<FightCharacter*> FightCharacter::getAreaOponent(double center, double left, double right) const {
    std::vector<FightCharacter*> out;
    areaOf(opposingPool(), center, left, right, out);
    return out;
}

std::vector<FightCharacter*> FightCharacter::getAreaTeammate(double center, double left, double right) const {
    std::vector<FightCharacter*> out;
    areaOf(ownPool(), center, left, right, out);
    return out;
}

void FightCharacter::getAreaOponent(double center, double left, double right,
                                    std::vector<FightCharacter*>& out) const {
    areaOf(opposingPool(), center, left, right, out);
}

void FightCharacter::getAreaTeammate(double center, double left, double right,
                                     std::vector<FightCharacter*>& out) const {
    areaOf(ownPool(), center, left, right, out);
}

FightCharacter* FightCharacter::bounceTarget(const std::vector<FightCharacter*>& candidates,
                                             std::optional<FighterId> current, double lane,
                                             const std::string& condition, const FightSkillMessage& msg,
                                             engine::Random& random) {
    // Chooses where a bounce goes next; the caller does the locking. An unknown condition gives
    // nullptr.
    auto isOther = [&](const FightCharacter* f) { return !current || f->getId() != *current; };
    FightCharacter* chosen = nullptr;
    if (condition == "nearest") {
        // Skips the current target. The strict comparison leaves a tie with the candidate listed
        // first.
        for (FightCharacter* f : candidates)
            if (isOther(f) && (!chosen || std::abs(f->getStandardPosition() - lane) <
                                              std::abs(chosen->getStandardPosition() - lane)))
                chosen = f;
    } else if (condition == "next") {
        // Goes by the record of fighters already hit and not by the current target, and gives
        // nullptr once all candidates are in it.
        for (FightCharacter* f : candidates)
            if (!msg.hitted.count(f->getId())) return f;
    } else if (condition == "random") {
        // May pick the current target again, unlike "normal" below.
        if (!candidates.empty()) chosen = candidates[size_t(random.nextInt(0, int64_t(candidates.size()) - 1))];
    } else if (condition == "normal") {
        const auto others = std::count_if(candidates.begin(), candidates.end(), isOther);
        if (others == 0) return nullptr;
        // k counts down over the other fighters only, as isOther is tested first: with three
        // others and k = 1 the second of them is returned.
        int64_t k = random.nextInt(0, int64_t(others) - 1);
        for (FightCharacter* f : candidates)
            if (isOther(f) && k-- == 0) return f;
    }
    return chosen;
}

std::optional<double> FightCharacter::getNearestOponentPos() const {
    // Goes by the fighter's own side and not by opposingPool, so addict makes no difference. Only
    // the dead are skipped: an opponent that can't be locked at the moment still counts.
    const FightPool pool = playerType_ ? FightPool::enemies : FightPool::players;
    const double mine = getStandardPosition();
    std::optional<double> best;
    for (FighterId id : fight_.poolMembers(pool)) {
        FightCharacter* f = fight_.resolve(id);
        if (!f || f->getStatus() == STATUS_DIED) continue;
        const double pos = f->getStandardPosition();
        if (!best || std::abs(pos - mine) < std::abs(*best - mine)) best = pos;
    }
    return best;
}

// ============================================================ effects and lifecycle

void FightCharacter::playEffect(const std::string& name, const std::string& ani, double offsetX,
                                double offsetY, double offsetZ, std::optional<int> direction) {
    RkSkeleton* s = skeleton();
    if (!s) return;
    auto effect = RkSkeleton::create(std::string(data::EFFECT_SKEL_PATH) + name + ".json",
                                     std::string(data::EFFECT_SKEL_PATH) + name + ".atlas");
    effect->refreshSkeleton();
    const int d = direction.value_or(direction_);
    // The offsets are shares of the model's size: offsetX 0.5 on a model 80 wide is 40 pixels.
    effect->setPosition(float(getModelWidth() * offsetX), float(getModelHeight() * offsetY));
    effect->setScale(float(STANDARD_SCALE * d), float(STANDARD_SCALE));
    RkSkeleton* node = s->addChild(std::move(effect), int(offsetZ));
    // The listener can run after the effect has gone with its parent, so it holds a reference that
    // turns null and not the bare pointer. Removal goes through an action, so that the node isn't
    // destroyed inside its own event.
    engine::NodeRef<RkSkeleton> ref(node);
    node->registerListener(SKEL_ANIMATION_COMPLETE, [ref](const RkSkeletonEvent&) {
        if (RkSkeleton* e = ref.get())
            e->runAction(
                engine::Sequence::create(engine::DelayTime::create(0.1), engine::RemoveSelf::create()));
    });
    node->play(ani, false);
}

void FightCharacter::stopAllActions() {
    // This also cancels pending waits of the behaviour, which would otherwise have carried it on.
    // Callers that want the fighter to act again therefore reset the runner or start it
    // afterwards.
    timers_.stopAll();
    if (RkSkeleton* s = skeleton()) s->stopAllActions();
}

void FightCharacter::finishFight() {
    // Ends the behaviour and forgets target and motion, but leaves hit points, status and
    // cool-down to the caller. Timers go first, so none can carry the behaviour on after its end.
    stopAllActions();
    logic_->finishFight();
    behittedFrames_ = 0;
    distance_ = 0;
    running_ = false;
    lockmove_ = false;
    speed_ = 0;
    target_ = std::monostate{};
    locktargetpool_.reset();
    movingAwaytarget_.reset();
    movingTotarget_.reset();
    movingForward_ = false;
    rushingForward_.reset();
    rushTotarget_ = false;
    attackcount_ = 0;
}

void FightCharacter::shutDown(const std::string& animation) {
    // Breaks off whatever the fighter does and starts the behaviour over. Old timers have to go
    // before the runner is reset, or a wait from the broken-off pass would still report its end.
    // target_ and fightforce_ are left as they are.
    stopAllActions();
    playing_ = false;
    playAnimation(animation, false);
    running_ = false;
    speed_ = 0;
    movingAwaytarget_.reset();
    movingTotarget_.reset();
    movingForward_ = false;
    rushingForward_.reset();
    rushTotarget_ = false;
    locktargetpool_.reset();
    logic_->reset();
}

void FightCharacter::reset() {
    // Brings the fighter back to full hit points and a full cool-down. The status is set last, and
    // for one that was dead this also reports the change to living.
    model_.curhp = model_.hp;
    if (FightHpBar* bar = hpBar()) {
        bar->setTotalHp(model_.hp);
        bar->setCurHp(model_.hp);
    }
    if (pause_) {
        if (RkSkeleton* s = skeleton()) s->resumeAni();
        pause_ = false;
    }
    if (RkSkeleton* s = skeleton()) s->setVisible(true);
    if (engine::Node* holder = hpbarHolder_.get()) holder->setVisible(true);
    if (engine::Node* row = buffpanel_.get()) row->setVisible(true);
    behittedFrames_ = 0;
    distance_ = 0;
    movingAwaytarget_.reset();
    movingTotarget_.reset();
    movingForward_ = false;
    rushingForward_.reset();
    running_ = false;
    lockmove_ = false;
    playing_ = false;
    cd_ = floorCd(model_);
    statuspool_->clearTriggerCD();
    setStatus(STATUS_SEARCHING);
}

void FightCharacter::release() {
    // Makes a second release harmless.
    if (!instance_) return;
    unscheduleUpdate();
    logic_->finishFight();
    timers_.stopAll();
    statuspool_->releaseAll();  // its buff icons leave while it can still be found, disarming their layers
    if (FightStage* stage = fight_.stage(); stage && skeletonindex)
        stage->unregisterCharacter(*skeletonindex);
    if (RkSkeleton* s = skeleton()) {
        if (pause_) s->resumeAni();
        s->removeFromParent();
    }
    skeleton_.reset();
    // update looks at this after each of its steps, so a release from inside a callback ends the
    // frame's work there.
    instance_ = false;
    if (ftup) {
        ftup->release();
        ftup.reset();
    }
    aniListener = {};
    skillListener.clear();
    finishfightListener = nullptr;
    crossing.reset();
    crashing.reset();
    fight_.fighterReleased(id_);  // the manager drops what its registries still hold of it
}

void FightCharacter::scheduleUpdate() {
    fight_.scheduleUpdate(id_);
}

void FightCharacter::unscheduleUpdate() {
    fight_.unscheduleUpdate(id_);
}

// ============================================================ hooks of the subclasses

void FightCharacter::joinFight() {
    // Players start out searching, enemies in the status before fighting. The skills of the
    // passive skill's row are registered before updates are scheduled, and a missing row registers
    // none.
    setStatus(playerType_ ? STATUS_SEARCHING : STATUS_PREFIGHTING);
    initNormalAniListener();
    if (model_.passiveskill && *model_.passiveskill > 0)
        if (const data::TotalSkillRow* passive = data::total_skill_data().find(*model_.passiveskill))
            for (int skill : passive->skills) statuspool_->registerPassiveskill(skill);
    scheduleUpdate();
    cd_ = floorCd(model_);
}

bool FightCharacter::dieAction(std::optional<FighterId> source) {
    if (status_ == STATUS_DIED) return false;
    // Set before anything is triggered: a status raised by onDied that leads back here finds the
    // fighter dead and returns false, so the death is counted once. True is returned only by the
    // call that kills.
    setStatus(STATUS_DIED);
    statuspool_->triggerStatus(TriggerEvent::onDied, source, {});
    fight_.die(id_);
    finishFight();
    if (playerType_) {
        fight_.playerdie(id_);
        if (ftup) ftup->unshcedule();
    } else {
        fight_.enemydie(id_);
    }
    setAnimationSpeed(1);  // whatever the attack speed, the death plays as drawn
    // Comes after finishFight, which stops all running actions.
    playAnimation("die", false);
    if (engine::Node* holder = hpbarHolder_.get()) holder->setVisible(false);
    if (engine::Node* row = buffpanel_.get()) row->setVisible(false);
    return true;
}

void FightCharacter::leaveFight() {
    // Leaving counts as a death for the fight's records, but raises no onDied trigger and plays no
    // death animation. A fighter already dead is only taken out.
    if (status_ != STATUS_DIED) {
        setStatus(STATUS_DIED);
        fight_.die(id_);
        fight_.playerdie(id_);
        if (ftup) ftup->unshcedule();
    }
    fight_.playerleave(id_);
}

void FightCharacter::resetOnSoulChange() {
    // Books the death as leaveFight does, but the fighter stays and goes to idle.
    if (status_ != STATUS_DIED) {
        setStatus(STATUS_DIED);
        fight_.die(id_);
        fight_.playerdie(id_);
        if (ftup) ftup->unshcedule();
    }
    playIdleAnimation();
}

// ============================================================ hit points

double FightCharacter::addCurHp(double amount, bool ignoreImmortal) {
    // Returns the change really made, which the callers hand to the bar: a heal of 50 at 80 of 100
    // returns 20.
    const double cur = model_.curhp;
    double change = amount;
    if (amount > 0) {
        if (statuspool_->flag(StatusFlag::heallimit)) {
            change = 0;
        } else if (cur + amount > model_.hp) {
            change = model_.hp - cur;
        }
    } else if (statuspool_->flag(StatusFlag::immortal) && !ignoreImmortal) {
        // At 30 points a loss of 50 becomes 29 and leaves 1. A call with ignoreImmortal skips this
        // and can take the fighter to 0.
        if (cur + amount < 1) change = 1 - cur;  // keeps 1 hit point
    } else if (cur + amount < 0) {
        change = -cur;
    }
    model_.curhp += change;
    return change;
}

double FightCharacter::hitShield(double damage) {
    ShieldRecord& shield = statuspool_->shield();
    // total is kept as the sum of what the entries hold, so it is reduced here and the same amount
    // is then taken from the entries.
    if (!(shield.total > 0)) return damage;
    const double absorbed = std::min(damage, shield.total);
    shield.total -= absorbed;
    damage -= absorbed;
    double left = absorbed;
    std::vector<int> emptied;
    // The last entries pay first. With entries of 100 and 50 and a damage of 70, the 50 is used
    // up, the 100 falls to 80 and no damage gets through.
    for (auto it = shield.entries.rbegin(); it != shield.entries.rend() && left > 0; ++it) {
        // Emptied buffs are only noted here, because removing one takes its entry out of the list
        // that the loop is walking.
        const double take = std::min(it->value, left);
        it->value -= take;
        left -= take;
        if (it->value <= 0 && it->id) emptied.push_back(*it->id);
    }
    for (int buff : emptied) removeBuff(buff);  // their SHIELD statuses take the entries off
    return damage;
}

bool FightCharacter::beHitted(const DamageOrder& order) {
    // Written as a negated comparison so that a damage that is not a number is refused too. The
    // result is true only when this hit killed the fighter.
    if (!(order.damage > 0)) return false;
    if (!canBeHit()) return false;
    // An order that names an animation breaks off what the fighter is doing; one without it only
    // lights the hit flash.
    if (order.behitted) {
        shutDown(*order.behitted);
    } else {
        behittedFrames_ = kHitFlashFrames;
    }
    FinalHitRecord record;
    record.damage = hitShield(order.damage);
    // Runs before the points are taken and gets the record by pointer, so a status that changes
    // the damage there changes what is subtracted below.
    if (model_.curhp - record.damage <= 0)
        statuspool_->triggerStatus(TriggerEvent::onDying, order.source, &record);
    const double change = addCurHp(-record.damage, order.immortallimit);
    if (skeleton()) {
        HitNumber n;
        n.posx = x_;
        n.posy = y_ + getModelHeight() + HITWORD_HEIGHT;
        // Shows the order's damage from before the shield: 70 absorbed in full still shows -70,
        // while the bar moves by 0.
        n.number = std::floor(-order.damage);
        n.cri = order.info.isCri;
        n.miss = order.info.isMiss;
        n.strike = order.info.isStrike;
        pushBackHitnumber(n);
        if (FightHpBar* bar = hpBar()) bar->runBar(change);
    }
    if (model_.curhp <= 0) return dieAction(order.source);
    return false;
}

void FightCharacter::getRecovery(const RecoveryOrder& order) {
    if (!(order.heal > 0) || status_ == STATUS_DIED) return;
    // An extra_heal of -0.3 leaves 0.7 of the heal, and -1 or less leaves none, so a heal can't
    // turn into a loss.
    const double factor = model_.extra_heal > -1 ? 1 + model_.extra_heal : 0;
    const double change = addCurHp(std::floor(order.heal * factor));
    if (skeleton()) {
        HitNumber n;
        n.posx = x_;
        n.posy = y_ + getModelHeight() + HITWORD_HEIGHT;
        // The points really gained, unlike the number of a hit: at full health it is 0.
        n.number = std::floor(change);
        pushBackHitnumber(n);
        if (FightHpBar* bar = hpBar()) bar->runBar(change);
    }
}

void FightCharacter::pushBackHitnumber(const HitNumber& entry) {
    hitnumberpool_.push_back(entry);
}

void FightCharacter::popHitnumber() {
    if (hitnumberpool_.empty()) return;
    // The queue is taken over and emptied before anything is shown, and it is dropped when there
    // is no skeleton or stage, so it can't pile up.
    const auto queued = std::move(hitnumberpool_);
    hitnumberpool_.clear();
    RkSkeleton* s = skeleton();
    FightStage* stage = fight_.stage();
    if (!s || !stage) return;
    const double n = double(queued.size());
    for (size_t i = 0; i < queued.size(); ++i) {
        const HitNumber& h = queued[i];
        // Three numbers land at +80, 0 and -80 from their fighter, and a single one at 0.
        const double x = h.posx + ((n + 1) / 2 - double(i + 1)) * 80;  // fanned 80 px apart, the first right
        stage->hitNumber(s->getParent(), x, h.posy, h.number, h.cri, h.miss, h.strike);
    }
}

// ============================================================ cool-down and checks

void FightCharacter::joinCD() {
    cd_ = floorCd(model_);
    if (playerType_ && ftup) ftup->updataExskill(cd_);
}

void FightCharacter::updateCD(double rate) {
    // Takes a share off what is left: 10 s at a rate of 0.3 becomes 7. A rate above 1 stops at 0.
    if (cd_ > 0) cd_ = std::max(0.0, cd_ * (1 - rate));
}

bool FightCharacter::isCDReady() const {
    // Taking dt off frame after frame rarely ends on exactly 0, so a remainder within the time
    // tolerance counts as ready.
    return cd_ <= engine::kTimeEpsilon;
}

bool FightCharacter::canCharacterFight() const {
    // Silence is not among these: it is tested in can_xp_usable and holds back only the XP skill.
    return !(statuspool_->flag(StatusFlag::vertigo) || statuspool_->flag(StatusFlag::stone) ||
             statuspool_->flag(StatusFlag::confine));
}

bool FightCharacter::canBeHit() const {
    // Guards damage in beHitted and, through canBeLocked, the choice of targets. A stunned or
    // petrified fighter can still be hit.
    return !(statuspool_->flag(StatusFlag::invincible) || statuspool_->flag(StatusFlag::confine));
}

bool FightCharacter::canBeLocked() const {
    return status_ != STATUS_DIED && canBeHit();
}

// ============================================================ control states

void FightCharacter::setVertigo() {
    // shutDown plays an animation of its own, so the looping stun has to come after it. The speed
    // goes back to 1 so that a changed attack speed doesn't carry over into the stun.
    shutDown();
    setAnimationSpeed(1);
    playAnimation("stun", true);
}

void FightCharacter::removeVertigo() {
    // Tells the runner, which shutDown had reset, that the fighter may act again. The other
    // control states do the same under their own event names.
    logic_->updateFight("removeVertigo");
}

void FightCharacter::setStone() {
    setVertigo();
    if (RkSkeleton* s = skeleton()) s->setColor(engine::Color3B{100, 100, 100});
}

void FightCharacter::removeStone() {
    if (RkSkeleton* s = skeleton()) s->setColor(engine::Color3B{255, 255, 255});
    logic_->updateFight("removeStone");
}

void FightCharacter::setConfine() {
    shutDown();
    if (RkSkeleton* s = skeleton()) s->setAniVisible(false);
}

void FightCharacter::removeConfine() {
    if (RkSkeleton* s = skeleton()) s->setAniVisible(true);
    logic_->updateFight("removeConfine");
}

void FightCharacter::setAddict() {
    // The sides have just changed for this fighter, so waits and the current pass, chosen by the
    // old sides, are dropped and the behaviour starts over. removeAddict does the same on the way
    // back.
    stopAllActions();
    logic_->reset();
}

void FightCharacter::removeAddict() {
    stopAllActions();
    logic_->reset();
}

void FightCharacter::removeImmortal() {
    // A fighter left without hit points dies when its immortality ends, and no source is credited.
    if (model_.curhp <= 0) dieAction(std::nullopt);
}

void FightCharacter::onTargetDieListener(FighterId) {
    target_ = std::monostate{};
    // Walking to or from the target has lost its purpose, so the behaviour starts over from the
    // beginning.
    if (movingTotarget_ || movingAwaytarget_) {
        movingTotarget_.reset();
        movingAwaytarget_.reset();
        stopAllActions();
        logic_->reset();
    } else if (rushTotarget_) {
        // A rush towards the target has no end of its own, so it is stopped here and the waiting
        // skill listeners are answered at once, without asking their proc. Otherwise the skill
        // would wait for a target that has gone.
        speed_ = 0;
        unlockMove();
        rushTotarget_ = false;
        // The table is taken out first, so a callback can enter a new listener without disturbing
        // this loop.
        auto held = std::move(skillListener);
        skillListener.clear();
        for (auto& [name, listener] : held)
            if (listener.callback) listener.callback();
    }
}

// ============================================================ buff row and buff effects

void FightCharacter::pushBackBuff(int serial, std::unique_ptr<engine::Node> view) {
    // An entry is made without a view too, so a headless fight keeps the same places in the row.
    BuffRowEntry entry;
    entry.serial = serial;
    if (view)
        if (auto* row = static_cast<engine::ScrollView*>(buffpanel_.get()))
            entry.view = row->addChild(std::move(view));
    buffRow_.push_back(entry);
    layoutBuffRow(buffRow_.size() - 1);
}

void FightCharacter::popBuff(int serial) {
    auto it = std::find_if(buffRow_.begin(), buffRow_.end(),
                           [&](const BuffRowEntry& e) { return e.serial == serial; });
    if (it == buffRow_.end()) return;
    if (engine::Node* node = it->view.get()) node->removeFromParent();
    const size_t place = size_t(it - buffRow_.begin());
    buffRow_.erase(it);
    // Only the icons from the freed place on move up; those before it keep their places.
    layoutBuffRow(place);
}

void FightCharacter::layoutBuffRow(size_t from) {
    for (size_t i = from; i < buffRow_.size(); ++i) {
        engine::Node* node = buffRow_[i].view.get();
        if (!node) continue;
        node->setTag(int(i + 1));
        node->setScale(float(buffRowDir_ * 0.5), 0.5f);
        // The first icon stands at 15 and the third at 15 + 2 x 32 = 79, with tag 3.
        node->setPosition(float(15 + kBuffIconStep * double(i)), 15);
    }
}

// Gives the place counted from 1 and the icon's x by the same formula as layoutBuffRow, so the two
// have to change together.
std::optional<std::pair<int, double>> FightCharacter::buffRowPlace(int serial) const {
    for (size_t i = 0; i < buffRow_.size(); ++i)
        if (buffRow_[i].serial == serial) return std::make_pair(int(i + 1), 15 + kBuffIconStep * double(i));
    return std::nullopt;
}

std::string FightCharacter::addBuffEffect(const std::string& effect, const std::string& ani, double offsetX,
                                          double offsetY, double offsetZ) {
    // Buffs with the same effect and animation share one node. The first one's offsets stay in
    // force, and later ones only raise the count, so each call needs one removeBuffEffect with the
    // returned key.
    const std::string key = effect + "_" + ani;
    auto it = buff_effect_tbl_.find(key);
    if (it != buff_effect_tbl_.end()) {
        ++it->second.count;
        return key;
    }
    BuffEffect entry;
    entry.count = 1;
    if (RkSkeleton* s = skeleton()) {
        auto node = RkSkeleton::create(std::string(data::EFFECT_SKEL_PATH) + effect + ".json",
                                       std::string(data::EFFECT_SKEL_PATH) + effect + ".atlas");
        node->refreshSkeleton();
        const double k = STANDARD_SCALE * model_.model_scale;
        node->setScale(float(k * direction_), float(k));
        node->setPosition(float(offsetX * model_.model_weight * k * direction_),
                          float(offsetY * model_.model_height * k));
        RkSkeleton* added = s->addChild(std::move(node), int(offsetZ));
        added->play(ani, true);
        entry.node = added;
    }
    buff_effect_tbl_.emplace(key, entry);
    return key;
}

void FightCharacter::removeBuffEffect(const std::string& key) {
    auto it = buff_effect_tbl_.find(key);
    if (it == buff_effect_tbl_.end()) return;
    // The node stays until the last buff using it has let go.
    if (--it->second.count > 0) return;
    if (engine::Node* node = it->second.node.get()) node->removeFromParent();
    buff_effect_tbl_.erase(it);
}

int FightCharacter::buffEffectCount(const std::string& key) const {
    auto it = buff_effect_tbl_.find(key);
    return it == buff_effect_tbl_.end() ? 0 : it->second.count;
}

// ============================================================ frame update

void FightCharacter::update(double dt) {
    // A paused fighter does nothing at all here: no animation events, timers, cool-down or
    // behaviour.
    if (pause_) return;
    // First what the skeleton would do in the engine's animation phase: its clock's step.
    pose_.step(dt, fight_.frame(), [this](SkeletonClock::Event e, const std::string& name) {
        if (instance_) onAnimationEvent(e, name);
    });
    // Handlers, timers and statuses can each release the fighter, so this is asked again after
    // every step before more of its state is used.
    if (!instance_) return;
    timers_.run(fight_.frame());
    if (!instance_) return;
    updateStatus(dt);
    if (!instance_) return;
    updateFightStatus(dt);
    if (!instance_) return;
    updateBehavior(dt);
    if (instance_ && playerType_) updateSkillButton();
}

void FightCharacter::updateStatus(double dt) {
    popHitnumber();
    if (!isCDReady()) cd_ -= dt;
    if (!skillListener.empty()) {
        // Names are copied because a proc or a callback may add or remove listeners, which would
        // upset a loop over the table itself. Each name is then looked up again.
        std::vector<std::string> names;
        for (const auto& [name, listener] : skillListener) names.push_back(name);
        for (const std::string& name : names) {
            auto it = skillListener.find(name);
            if (it == skillListener.end() || !it->second.proc || !it->second.proc(dt)) continue;
            it = skillListener.find(name);  // proc may have changed the table
            if (it == skillListener.end()) continue;
            // Moved out and erased before the callback runs, so the callback can enter a new
            // listener under the same name.
            SkillListener done = std::move(it->second);
            skillListener.erase(it);
            if (done.callback) done.callback();
        }
    }
    if (fightforce_) {
        if (rushingForward_) {
            fightforce_.reset();  // a rush takes over from a push
        } else if (fightforce_->frame <= 0) {
            // Ends one update after the last pushed frame: with 5 frames the speed is set on 5
            // updates, and the 6th clears it and frees the walk.
            fightforce_.reset();
            speed_ = 0;
            unlockMove();
        } else {
            speed_ = fightforce_->speed;
            --fightforce_->frame;
        }
    }
    if (--timerFrames_ <= 0) {
        subTick();
        timerFrames_ = kTickFrames;  // not carried over
    }
    updateContacts();
}

void FightCharacter::subTick() {
    // healrate 0.01 and spellpower 200 give 0.01 + 0.01 = 0.02, which is 20 points a second at
    // 1000 hit points and a factor of 1.
    const double rate = model_.healrate + model_.spellpower * 0.00005;
    if (rate != 0) {
        const double factor = model_.extra_heal > -1 ? 1 + model_.extra_heal : 0;
        // ceil of a product that is whole on paper but not in binary (0.07 x 100) stays whole
        const double amount = std::ceil(rate * model_.hp * factor - kRoundingSlack);
        const double change = addCurHp(amount);
        if (change != 0 && skeleton())
            if (FightHpBar* bar = hpBar()) bar->runBar(change);
    }
    statuspool_->triggerStatus(TriggerEvent::onTimer, id_, {});
    // Comes after the onTimer statuses, so this tick's triggers still see the trigger cool-downs
    // as the last tick left them.
    statuspool_->updateTriggerCD();
}

void FightCharacter::updateContacts() {
    // Contacts are looked for only in the locked pool; without one neither kind is tested.
    if (!locktargetpool_) return;
    if (crossing) {
        // The contact and the member list are copies, since proc may replace crossing or change
        // the pool while the loop runs.
        const Contact contact = *crossing;
        for (FighterId id : std::vector<FighterId>(fight_.poolMembers(*locktargetpool_))) {
            FightCharacter* f = fight_.resolve(id);
            if (!f || !f->canBeLocked() || contact.msg->hitted.count(id)) continue;
            if (!fightSpriteCrash(getCrashRect(), f->getCrashRect())) continue;
            // Entered before proc runs, so a fighter is met once per skill use even if proc leads
            // back here.
            contact.msg->hitted.insert(id);
            contact.proc(id);
        }
    }
    if (crashing && rushingForward_) {
        const Contact contact = *crashing;
        const std::vector<FighterId> members = fight_.poolMembers(*locktargetpool_);
        // Ends the rush at the first touch, yet proc runs for each fighter touched in that frame,
        // not just for the nearest. The record of fighters already hit isn't consulted.
        if (contact.crashtype == "once") {
            bool touched = false;
            for (FighterId id : members) {
                FightCharacter* f = fight_.resolve(id);
                if (!f || !f->canBeLocked() || !fightSpriteCrash(getCrashRect(), f->getCrashRect())) continue;
                touched = true;
                contact.proc(id);
            }
            if (touched) {
                crashing.reset();
                speed_ = 0;
                unlockMove();
                rushingForward_.reset();
            }
            return;
        }
        for (FighterId id : members) {
            FightCharacter* f = fight_.resolve(id);
            if (!f || !f->canBeLocked() || contact.msg->hitted.count(id)) continue;
            if (!fightSpriteCrash(getCrashRect(), f->getCrashRect())) continue;
            contact.msg->hitted.insert(id);
            contact.proc(id);
            // A fighter that is run into gets the same speed and the frames still left, so it is
            // carried along until the rush ends. proc may have stopped the rush or removed the
            // fighter, hence both tests.
            if (rushingForward_)
                if (FightCharacter* carried = fight_.resolve(id)) carried->setRushForward(*rushingForward_);
        }
    }
}

void FightCharacter::updateBehavior(double dt) {
    // Read before the count goes down, so a count of 12 shows the flash for 12 frames.
    const bool flashing = behittedFrames_ > 0;
    if (flashing) --behittedFrames_;
    if (RkSkeleton* s = skeleton()) s->playHitEffect(flashing);
    if (movingTotarget_ && check_target_distance(*movingTotarget_, CompareOp::le)) {
        // The marker is cleared before the runner is told, because the runner may start a new walk
        // at once and set it again.
        movingTotarget_.reset();
        logic_->updateFight("move_to_target");
    }
    if (movingAwaytarget_ && check_target_distance(*movingAwaytarget_, CompareOp::ge)) {
        movingAwaytarget_.reset();
        logic_->updateFight("move_away_target");
    }
    if (movingForward_) {
        // Walking forward lasts one update at a time: the behaviour is asked again each frame and
        // goes on only by choosing it again.
        movingForward_ = false;
        logic_->updateFight("move_forward");
    }
    if (rushingForward_) {
        if (rushingForward_->frame <= 0) {
            speed_ = 0;
            unlockMove();
            rushingForward_.reset();
        } else {
            speed_ = rushingForward_->speed;
            --rushingForward_->frame;
        }
    }
}

bool FightCharacter::check_basic_xp_distance() const {
    // A negative distance means there is no limit. With a limit and no living opponent the answer
    // is false.
    if (model_.xpdistance < 0) return true;
    const auto nearest = getNearestOponentPos();
    if (!nearest) return false;
    return std::abs(*nearest - getStandardPosition()) <= model_.xpdistance;
}

// ============================================================ the behaviour runner's host

void FightCharacter::holdForFrame() {
    // Goes through the fighter's timers, so stopAllActions cancels it like any other wait.
    afterFrames(0, [this] { logic_->updateFight("frame"); });
}

void FightCharacter::afterPass() {
    // Pool, target and distance hold for one pass of the behaviour only, so the next pass has to
    // lock them again. lastTarget_ outlives the pass.
    fight_.unregisterTarget(id_);
    target_ = std::monostate{};
    locktargetpool_.reset();
    lockdistance_.reset();
}

void FightCharacter::requestResume() {
    fight_.requestResume(id_);
}

uint64_t FightCharacter::after(double seconds, std::function<void()> fn) {
    return timers_.after(framesToReach(seconds), std::move(fn), fight_.frame());
}

uint64_t FightCharacter::afterFrames(int frames, std::function<void()> fn) {
    return timers_.after(frames, std::move(fn), fight_.frame());
}

bool FightCharacter::doBehavior(const BehaviorLeaf& leaf) {
    // A number missing from the leaf counts as 0, and useRange makes the limit the fighter's own
    // range. The result answers the runner at once; walking and waiting answer true when they
    // start and report their end later through updateFight.
    const FightLimit limit{leaf.number.value_or(0), leaf.useRange};
    switch (leaf.op) {
        case BehaviorLeafOp::lock_target_pool:
            return lock_target_pool(leaf.text);
        case BehaviorLeafOp::lock_target_by_condition:
            return lock_target_by_condition(leaf.condition);
        case BehaviorLeafOp::lock_target_in_area:
            return lock_target_in_area(limit, leaf.condition);
        case BehaviorLeafOp::lock_distance_by_targetpool:
            return lock_distance_by_targetpool();
        case BehaviorLeafOp::lock_distance:
            return lock_distance(leaf.number.value_or(0));
        case BehaviorLeafOp::check_target_distance:
            return check_target_distance(limit, leaf.cmp);
        case BehaviorLeafOp::check_targetpool_hp_percent:
            return check_targetpool_hp_percent(leaf.number.value_or(0), leaf.cmp);
        case BehaviorLeafOp::check_character_hp_percent:
            return check_character_hp_percent(leaf.number.value_or(0), leaf.cmp);
        case BehaviorLeafOp::check_targetpool_in_area:
            return check_targetpool_in_area(leaf.center, leaf.left, leaf.right, leaf.count, leaf.cmp);
        case BehaviorLeafOp::can_xp_usable:
            return can_xp_usable();
        case BehaviorLeafOp::useSkill:
            return useSkill(leaf.text);
        case BehaviorLeafOp::move_forward:
            return move_forward();
        case BehaviorLeafOp::move_to_target:
            return move_to_target(limit, leaf.cmp);
        case BehaviorLeafOp::wait:
            return wait(leaf.number.value_or(0));
        case BehaviorLeafOp::change_to_invincible:
            return change_to_invincible();
        case BehaviorLeafOp::remove_invincible:
            return remove_invincible();
    }
    return false;
}

// ============================================================ leaves

bool FightCharacter::lock_target_pool(const std::string& which) {
    // The side is worked out now and stored, so it doesn't follow a later change of sides by
    // itself. An unknown word keeps the former pool and still answers true.
    if (which == "oponent") {
        locktargetpool_ = opposingPool();
    } else if (which == "teammate") {
        locktargetpool_ = ownPool();
    }
    return true;
}

void FightCharacter::lockChosen(const std::vector<FightCharacter*>& candidates, LockCondition condition) {
    const double mine = getStandardPosition();
    // Distance to the edge of the body that faces this fighter: from 200, one at 300 and 40 wide
    // is 80 away. Broad models therefore count as nearer than their centre. The candidates must
    // not be empty, as the choices below start from the first.
    auto nearEdge = [mine](const FightCharacter* f) {
        const double x = f->getStandardPosition(), w = f->getModelWidth();
        return x <= mine ? std::abs(x + w / 2 - mine) : std::abs(x - w / 2 - mine);
    };
    auto share = [](const FightCharacter* f) { return f->hpShare(); };
    auto curhp = [](const FightCharacter* f) { return f->model().curhp; };
    // As the candidates stably sorted by the key: the first of the lowest, the last of the highest.
    auto lowest = [&](auto key) {
        FightCharacter* best = candidates.front();
        for (FightCharacter* f : candidates)
            if (key(f) < key(best)) best = f;
        return best;
    };
    auto highest = [&](auto key) {
        FightCharacter* best = candidates.front();
        for (FightCharacter* f : candidates)
            if (!(key(f) < key(best))) best = f;
        return best;
    };
    FightCharacter* chosen = nullptr;
    switch (condition) {
        case LockCondition::nearest:
            chosen = lowest(nearEdge);
            break;
        case LockCondition::farest:
            chosen = highest(nearEdge);
            break;
        case LockCondition::middle: {
            // A stable sort by distance, the place in the list breaking ties.
            sortScratch_.clear();
            for (size_t i = 0; i < candidates.size(); ++i) sortScratch_.emplace_back(nearEdge(candidates[i]), i);
            std::sort(sortScratch_.begin(), sortScratch_.end());
            // The middle rank, the lower one for an even number: 4 candidates give the 2nd and 5
            // give the 3rd.
            chosen = candidates[sortScratch_[(candidates.size() + 1) / 2 - 1].second];
            break;
        }
        case LockCondition::hp_lowest:
            chosen = lowest(curhp);
            break;
        case LockCondition::hp_highest:
            chosen = highest(curhp);
            break;
        case LockCondition::hp_percent_lowest:
            chosen = lowest(share);
            break;
        case LockCondition::hp_percent_highest:
            chosen = highest(share);
            break;
        case LockCondition::random:
            // A single candidate is taken without a draw, so it doesn't use up a random number.
            chosen = candidates.size() == 1
                         ? candidates.front()
                         : candidates[size_t(fight_.random().nextInt(0, int64_t(candidates.size()) - 1))];
            break;
        case LockCondition::all: {
            std::vector<FighterId> ids;
            for (const FightCharacter* f : candidates) ids.push_back(f->getId());
            lockTarget(std::move(ids));
            return;
        }
        case LockCondition::other:
            // Leaves the target as it was, though the calling leaf still answers true.
            return;
    }
    lockTarget(chosen->getId());
}

bool FightCharacter::lock_target_by_condition(LockCondition condition) {
    if (!locktargetpool_) return false;
    // candidates_ is shared by the locking leaves and the bounce, so its content is good only
    // until the next of them runs.
    candidates_.clear();
    forEachCandidate([&](FightCharacter* f) { candidates_.push_back(f); });
    if (candidates_.empty()) return false;
    lockChosen(candidates_, condition);
    return true;
}

bool FightCharacter::lock_target_in_area(FightLimit area, LockCondition condition) {
    if (!locktargetpool_) return false;
    const double mine = getStandardPosition(), r = rangeOr(area);
    // Reaches equally far both ways whatever the facing. A fighter counts when its body box
    // crosses the reach, even with its centre outside.
    const CrashRect reach{mine - r, mine + r};
    candidates_.clear();
    forEachCandidate([&](FightCharacter* f) {
        if (crossesMe(reach, *f)) candidates_.push_back(f);
    });
    if (candidates_.empty()) return false;
    lockChosen(candidates_, condition);
    return true;
}

bool FightCharacter::lock_distance_by_targetpool() {
    if (!locktargetpool_) return false;
    const double mine = getStandardPosition();
    double sum = 0;
    int count = 0;
    forEachCandidate([&](const FightCharacter* f) {
        sum += f->getStandardPosition() - mine;
        ++count;
    });
    if (count == 0) return false;
    // The mean signed offset, rounded down: from 200, targets at 250 and 301 give (50 + 101) / 2 =
    // 75.5, so 75. A mostly leftward group gives a negative distance.
    lockdistance_ = std::floor(sum / double(count));
    return true;
}

bool FightCharacter::lock_distance(double distance) {
    lockdistance_ = distance;
    return true;
}

bool FightCharacter::check_target_distance(FightLimit limit, CompareOp op) const {
    const ResolvedTarget t = getTarget();
    // For a list the first member that still resolves stands for all of them. Without a target the
    // answer is false, so a walk can't end by this test; onTargetDieListener breaks it off.
    FightCharacter* target = t.fighter ? t.fighter : (t.list.empty() ? nullptr : t.list.front());
    if (!target) return false;
    const double d = std::abs(getStandardPosition() - target->getStandardPosition());
    // The limit runs to the target's edge: 100 with a target 60 wide passes with le up to 130
    // between the centres.
    return compareByOperator(op, d, rangeOr(limit) + target->getModelWidth() / 2);
}

bool FightCharacter::check_targetpool_hp_percent(double share, CompareOp op) const {
    if (!locktargetpool_) return false;
    bool any = false;
    // One lockable fighter that meets the comparison is enough, and an empty pool answers false.
    forEachLockable(*locktargetpool_, [&](const FightCharacter* f) {
        if (compareByOperator(op, f->hpShare(), share)) any = true;
    });
    return any;
}

bool FightCharacter::check_character_hp_percent(double share, CompareOp op) const {
    return compareByOperator(op, hpShare(), share);
}

bool FightCharacter::check_targetpool_in_area(double center, double left, double right, double count,
                                              CompareOp op) const {
    if (!locktargetpool_) return false;
    const double base = getStandardPosition() + center;
    const CrashRect area =
        direction_ == 1 ? CrashRect{base + left, base + right} : CrashRect{base - right, base - left};
    int n = 0;
    forEachCandidate([&](const FightCharacter* f) {
        if (crossesMe(area, *f)) ++n;
    });
    // An empty area is counted as 0 and compared like any other number, so a test for fewer than 1
    // holds there.
    return compareByOperator(op, double(n), count);
}

bool FightCharacter::can_xp_usable() const {
    if (playerType_)
        if (const FightPlayerModel* player = fight_.playerModel(); player && !player->autoXP()) return false;
    if (!check_basic_xp_distance()) return false;
    if (statuspool_->flag(StatusFlag::silence)) return false;
    return isCDReady();
}

bool FightCharacter::useSkill(const std::string& kind) {
    // The walk has to end first: the rush primitives call lockMove, whose stopMoving would zero a
    // speed set while still running.
    stopMoving();
    if (kind == "attack") addAttackcount();
    if (!executer) {
        engine::logf("%s: useSkill %s without a skill executer", indexText().c_str(), kind.c_str());
        return false;
    }
    executer->useSkill(*this, kind);
    return true;
}

bool FightCharacter::move_forward() {
    movingForward_ = true;
    keepMoving();
    return true;
}

bool FightCharacter::move_to_target(FightLimit limit, CompareOp op) {
    if (!instance_) return true;
    keepMoving();
    // Both comparisons of a pair leave the same marker, so updateBehavior tests a walk towards the
    // target with le and one away from it with ge.
    if (op == CompareOp::le || op == CompareOp::lt) {
        movingTotarget_ = limit;
    } else if (op == CompareOp::ge || op == CompareOp::gt) {
        movingAwaytarget_ = limit;
    }
    return true;
}

bool FightCharacter::wait(double seconds) {
    stopMoving();
    playIdleAnimation();
    // The wait sits in the fighter's own timers, so a shutDown in the meantime cancels it and the
    // runner isn't called.
    after(seconds, [this] { logic_->updateFight("dowait"); });
    return true;
}

bool FightCharacter::change_to_invincible() {
    // While it is raised, canBeHit is false: damage is refused and the fighter can't be locked.
    // Nothing here times it out, so remove_invincible has to follow.
    statuspool_->raiseFlag(StatusFlag::invincible);
    return true;
}

bool FightCharacter::remove_invincible() {
    statuspool_->releaseFlag(StatusFlag::invincible);
    return true;
}

// ============================================================ skill primitives

bool FightCharacter::skillexecute(FightSkillUse& executer, const SkillAction& action) {
    // The result is the primitive's answer to the skill's action list, where false counts as a
    // failure.
    switch (action.method) {
        case SkillPrimitive::useSkill:
            return skill_useSkill(executer, action);
        case SkillPrimitive::rush_forward:
            return skill_rush_forward(action);
        case SkillPrimitive::rush_to_target:
            return skill_rush_to_target(action);
        case SkillPrimitive::rush_to_target_cycled:
            return skill_rush_to_target_cycled(action);
        case SkillPrimitive::catapult_next_target:
            return skill_catapult_next_target(executer, action);
        case SkillPrimitive::check_target_distance:
            return skill_check_target_distance(action);
        case SkillPrimitive::change_to_invincible:
            return change_to_invincible();
        case SkillPrimitive::remove_invincible:
            return remove_invincible();
    }
    return false;
}

bool FightCharacter::skill_useSkill(FightSkillUse& executer, const SkillAction& action) {
    executer.doskill(action.state);
    return true;
}

bool FightCharacter::skill_rush_forward(const SkillAction& action) {
    // The frame count from the data is doubled, so 15 becomes 30 updates; 300 pixels over them is
    // 300 / 30 x 60 = 600 a second. Without a frame count the time decides.
    const int frames = action.frame ? int(*action.frame * 2) : wholeFrames(action.time.value_or(0));
    // A rush of 0 frames moves nothing and ends on the next update.
    setRushForward(FightMotion{frames > 0 ? action.distance / frames * 60 * direction_ : 0, frames});
    return true;
}

double FightCharacter::stopPointFor(FightCharacter& target, double offset) const {
    const double w = target.getModelWidth();
    // The offset counts from the target's edge. Facing right at a target at 500 and 40 wide, an
    // offset of 10 stops at 470, in front of it, and -10 stops at 530, behind it.
    offset = offset >= 0 ? offset + w / 2 : offset - w / 2;
    return target.getStandardPosition() - direction_ * offset;
}

bool FightCharacter::skill_rush_to_target(const SkillAction& action) {
    const int frames = int(action.frame.value_or(0) * 2);
    const ResolvedTarget t = getTarget();
    FightCharacter* target = t.fighter ? t.fighter : (t.list.empty() ? nullptr : t.list.front());
    if (!target) {
        // With nobody to run to, the fighter still rushes 200 pixels ahead, but the answer is
        // false.
        setRushForward(FightMotion{frames > 0 ? 200.0 / frames * 60 * direction_ : 0, frames});
        return false;
    }
    const double mine = getStandardPosition();
    // Turned first, because the stop point and the sign of the distance both depend on the facing.
    switchDirection(mine < target->getStandardPosition() ? 1 : -1);
    const double s = stopPointFor(*target, action.posxIsRange ? model_.range : action.posx);
    // A stop point already reached or passed gives 0, so the fighter stands still for the rush's
    // frames instead of sliding back.
    const double distance = direction_ * (s - mine) <= 0 ? 0 : std::abs(s - mine);
    setRushForward(FightMotion{frames > 0 ? distance / frames * 60 * direction_ : 0, frames});
    return true;
}

bool FightCharacter::skill_rush_to_target_cycled(const SkillAction& action) {
    // Only a speed is set and no frame count, so the rush goes on until something else ends it,
    // such as onTargetDieListener.
    speed_ = action.speed * direction_;
    rushTotarget_ = true;
    lockMove();
    return false;  // gives no answer, which an action list counts as a failure
}

bool FightCharacter::skill_catapult_next_target(FightSkillUse& executer, const SkillAction& action) {
    FightSkillMessage& msg = executer.msg();
    if (msg.catapult >= action.maxcatapult) return false;
    const FighterId* current = singleTarget(target_);
    // Copied, because current points into target_, which lockTarget replaces below.
    const std::optional<FighterId> was = current ? std::optional<FighterId>(*current) : std::nullopt;
    // Marks the present target as hit, so that "next" doesn't bounce back to it.
    if (was) msg.hitted.insert(*was);
    const double mine = getStandardPosition();
    candidates_.clear();
    if (locktargetpool_) {
        const CrashRect reach{mine - action.area, mine + action.area};
        forEachLockable(*locktargetpool_, [&](FightCharacter* f) {
            if (crossesMe(reach, *f)) candidates_.push_back(f);
        });
    }
    if (candidates_.empty()) return false;
    FightCharacter* chosen = bounceTarget(candidates_, was, mine, action.condition, msg, fight_.random());
    const bool lockOne = action.condition == "nearest" || action.condition == "next" ||
                         action.condition == "random" || action.condition == "normal";
    // With another condition the target stays as it is, and the bounce still counts towards
    // maxcatapult.
    if (lockOne) {
        if (!chosen) return false;
        lockTarget(chosen->getId());
    }
    ++msg.catapult;
    return true;
}

bool FightCharacter::skill_check_target_distance(const SkillAction& action) const {
    const ResolvedTarget t = getTarget();
    FightCharacter* target = t.fighter ? t.fighter : (t.list.empty() ? nullptr : t.list.front());
    // A lost target counts as reached, so that an action waiting for the distance doesn't hang.
    if (!target) return true;
    const double s = stopPointFor(*target, action.limitIsRange ? model_.range : action.limit);
    // True once the stop point is level with the fighter or behind it in its facing. Being past it
    // counts too, as a fast rush can jump over the exact point within one frame.
    return direction_ * (s - getStandardPosition()) <= 0;
}
