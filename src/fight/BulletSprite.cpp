/*
 * Carries a projectile from its shot to its end. fire() places, aims and registers it; from then
 * on each step() either chooses the next displacement in speed_, starts an impact or ends it,
 * while the displacement itself comes back in through move() and addDistance(). Homing and line
 * flights look one step ahead: a contact found in one step is acted on in the next. An impact sets
 * yield_ and puts its hits on timers_, ending in completeImpact(), which re-aims and flies on or
 * destroys. Hits can destroy the projectile while its own code is still running, hence the
 * repeated destroyed_ checks.
 */
#include "fight/BulletSprite.h"

#include <algorithm>
#include <cmath>

#include "data/constants.h"
#include "engine/base/Error.h"
#include "engine/platform/Random.h"
#include "fight/FightCharacter.h"
#include "fight/FightContext.h"
#include "fight/FightStage.h"

namespace {

// Dividing by this gives seconds, which framesToReach() turns into fight frames: a hit at frame 15
// comes 0.5 s after the impact starts.
constexpr double kFramesPerSecond = 30;  // configuration frames
constexpr int kDefaultEffectZ = 10;

struct Box {
    double left, right, bottom, top;
};
// The intervals are closed, so edges that just touch count: a right edge at 10 meets a left edge
// at 10.
bool overlaps(const Box& a, const Box& b) {
    return a.left <= b.right && a.right >= b.left && a.bottom <= b.top && a.top >= b.bottom;
}

}  // namespace

// ============================================================ making one

BulletSprite* BulletSprite::fire(std::shared_ptr<BulletUse> use, const BulletConfig& config,
                                 FightCharacter& caster, std::optional<FighterId> target) {
    FightContext& fight = caster.fight();
    auto bullet = std::make_unique<BulletSprite>(fight, use, config, caster.getId(), target);
    // On failure nothing has been registered yet, so dropping the unique_ptr is all the cleanup
    // there is, and the caller gets null.
    if (!bullet->init(caster)) return nullptr;
    int z = kDefaultEffectZ;
    if (config.movingtype == BulletMotion::locktarget && target)
        if (FightCharacter* t = fight.find(*target)) z = t->zOrder() + config.offsetZ;
    std::optional<int> key;
    if (FightStage* stage = fight.stage()) {
        auto node = RkSkeleton::create(std::string(data::EFFECT_SKEL_PATH) + config.filename + ".json",
                                       std::string(data::EFFECT_SKEL_PATH) + config.filename + ".atlas");
        node->refreshSkeleton();
        node->setPosition(float(bullet->x_), float(bullet->y_));
        const double k = STANDARD_SCALE * bullet->casterScale_;
        // aim() has already run inside init(), but without a view to scale, so the first scale is
        // set here. A direction_ of -1 mirrors the drawing through the sign of the horizontal
        // scale.
        node->setScale(float(bullet->direction_ * k), float(k));
        bullet->view_ = node.get();  // the stage may keep the node or not (a fight without views)
        key = stage->addEffect(std::move(node), z);
    }
    // Remembered for destroy(), which may unregister only a slot that came from the stage.
    bullet->stageKey_ = key.has_value();
    bullet->index_ = key ? *key : use->nextOwnBulletKey();
    // Taken before the move below empties the unique_ptr; the key is read through it too.
    BulletSprite* raw = bullet.get();
    fight.addBullets(std::move(bullet), raw->index_);
    raw->run();
    return raw;
}

// config_ is filled from use_, not from the parameter, which the move has emptied; this depends on
// use_ being declared before config_. info_ is only a reference, so `config` has to live inside
// that shared configuration.
BulletSprite::BulletSprite(FightContext& fight, std::shared_ptr<BulletUse> use, const BulletConfig& config,
                           FighterId caster, std::optional<FighterId> target)
    : fight_(fight),
      use_(std::move(use)),
      config_(use_->sharedConfig()),
      info_(config),
      caster_(caster),
      target_(target) {}

BulletSprite::~BulletSprite() = default;

bool BulletSprite::init(FightCharacter& caster) {
    casterScale_ = caster.model().model_scale;
    // The pose must have its data before aim() runs, because aim() asks get2DPosition(), which
    // reads the root bone.
    pose_.setData(fight_.skeletonData(std::string(data::EFFECT_SKEL_PATH) + info_.filename + ".json"));
    // The start: on the caster, or on the locked target (else the caster's current one).
    FightCharacter* at = &caster;
    // A given target that no longer exists leaves the start on the caster; the caster's current
    // target is asked only when no target was given.
    if (info_.initpos.onTarget) {
        if (target_) {
            if (FightCharacter* t = fight_.find(*target_)) at = t;
        } else if (FightCharacter* t = caster.getTarget().fighter) {
            at = t;
        }
    }
    const auto [ax, ay] = at->get2DPosition();
    // Offsets are fractions of the body's size, mirrored by its facing: 0.5 on a body 80 wide that
    // faces left (-1) gives -40.
    x_ = ax + info_.initpos.offsetX * at->getModelWidth() * at->getDirection();
    y_ = ay + info_.initpos.offsetY * at->getModelHeight();
    if (info_.movingtype == BulletMotion::lockdirection) {
        // Equal answers mean the enemy pool. A player type aiming at "oponent" gets enemies, an
        // enemy doing so gets players, and an enemy with another target type gets enemies, its own
        // side.
        const bool oponent = info_.targettype == "oponent";
        linePool_ = caster.isPlayerType() == oponent ? FightPool::enemies : FightPool::players;
    }
    aimOnTarget_ = info_.aim.onTarget;
    return aim();
}

// Looks the fighter up by id on each call, so no pointer is kept from step to step. The result is
// null when the fighter is gone, or when the aim is on a target and there is none.
FightCharacter* BulletSprite::aimObject() const {
    if (!aimOnTarget_) return fight_.find(caster_);
    return target_ ? fight_.find(*target_) : nullptr;
}

// Sets direction_ and, for a homing flight, the aim offsets. It runs once from init() and again
// from completeImpact() after a bounce changed target_. Only a homing flight without an aim object
// makes it fail.
bool BulletSprite::aim() {
    FightCharacter* caster = fight_.find(caster_);
    // Without a caster the present direction_ stands in for its facing.
    const int facing = caster ? caster->getDirection() : direction_;
    switch (info_.movingtype) {
        case BulletMotion::locktarget: {
            FightCharacter* object = aimObject();
            if (!object) {
                engine::reportError("the bullet target can not be a nil (" + info_.filename + ")");
                return false;
            }
            // Kept relative to the object, not as a map position, so stepHoming() can add the
            // object's place of the moment and follow it.
            aimX_ = info_.aim.offsetX * object->getModelWidth() * object->getDirection();
            aimY_ = info_.aim.offsetY * object->getModelHeight();
            // True when the aim point is no higher than the body and within half a width of its
            // middle: an offsetX of 0.5 is still the edge and flies straight at the point, 0.6
            // flies along the lane.
            crash_ = info_.aim.offsetY <= 1 && std::abs(info_.aim.offsetX) <= 0.5;
            // get2DPosition() still uses the old direction_ here, as it mirrors the root bone's
            // offset. A tie faces right.
            direction_ = get2DPosition().first <= object->get2DPosition().first + aimX_ ? 1 : -1;
            break;
        }
        case BulletMotion::lockposition:
            // The sign of pos only picks forwards or backwards; stepDistance() measures against
            // its absolute value.
            direction_ = info_.pos >= 0 ? facing : -facing;
            break;
        case BulletMotion::lockdirection:
            direction_ = info_.direction * facing;
            break;
    }
    if (RkSkeleton* v = view_.get()) {
        const double k = STANDARD_SCALE * casterScale_;
        v->setScale(float(direction_ * k), float(k));
    }
    return true;
}

void BulletSprite::playAnimation(const std::string& name, bool loop) {
    // The pose clock is kept apart from the drawn skeleton, so positions come out the same when
    // there is no view.
    pose_.play(name, loop, fight_.frame());
    if (RkSkeleton* v = view_.get()) v->play(name, loop);
}

void BulletSprite::run() {
    if (info_.movingani) playAnimation(*info_.movingani, true);
    if (info_.movingtype != BulletMotion::locktarget) return;
    // A spawn point on the aim object's body: the first step starts the impact without moving.
    if (FightCharacter* object = aimObject()) {
        const auto [px, py] = get2DPosition();
        if (touches(px, py, *object, object->get2DPosition().first)) contact_ = true;
    }
}

// ============================================================ geometry

std::pair<double, double> BulletSprite::get2DPosition() const {
    const engine::Vec2 root = pose_.rootPosition();  // from the data, never the drawn node
    const double k = STANDARD_SCALE * casterScale_;
    // The root's offset is scaled and mirrored like the drawing: x_ 100, root.x 20, k 0.5 and
    // direction_ -1 give 90.
    return {x_ + root.x * k * direction_, y_ + root.y * k};
}

double BulletSprite::getStandardPosition() const {
    // Height above the lane base is taken off the 2D x: x 300 at 50 above kLaneBaseY is lane 250.
    // The height is the node's y_, so a root bone moving up and down does not shift the lane.
    return get2DPosition().first - (y_ - kLaneBaseY);
}

int BulletSprite::getRelativeDir(std::optional<FighterId> other) const {
    FightCharacter* f = other ? fight_.resolve(*other) : nullptr;
    // No fighter, one that cannot be resolved, or one on the very same lane position all fall back
    // to the flight direction.
    if (!f) return direction_;
    const double mine = getStandardPosition(), theirs = f->getStandardPosition();
    if (mine == theirs) return direction_;
    return mine < theirs ? 1 : -1;
}

// The contact box standing on (px, py) against a fighter's body standing at 2D x `bodyX`.
bool BulletSprite::touches(double px, double py, const FightCharacter& body, double bodyX) const {
    // Only x comes from the caller, which lets stepHoming() test a predicted place; the body's
    // height on the map is its present one.
    const double by = body.get2DPosition().second, bw = body.getModelWidth(), bh = body.getModelHeight();
    const Box box{px - info_.width / 2, px + info_.width / 2, py, py + info_.height};
    return overlaps(box, Box{bodyX - bw / 2, bodyX + bw / 2, by, by + bh});
}

void BulletSprite::move(double dx, double dy) {
    // distance_ is left alone here; the mover reports it separately through addDistance().
    x_ += dx;
    y_ += dy;
    if (RkSkeleton* v = view_.get()) v->setPosition(float(x_), float(y_));
}

// ============================================================ flight

void BulletSprite::step(double dt) {
    if (destroyed_) return;
    // Under a screen lock neither the pose nor the timers are run, so pending hits wait.
    if (!lockon_) {
        pose_.step(dt, fight_.frame(), [](SkeletonClock::Event, const std::string&) {});
        timers_.run(fight_.frame());
    }
    // A timer that has just run may have been a hit or completeImpact(), and either can end the
    // projectile.
    if (destroyed_) return;
    if (lockon_ || yield_) {
        speed_ = engine::Vec2(0, 0);
        return;
    }
    // Tested before the motions, so a projectile whose range is used up ends without an impact,
    // even with a contact pending. The epsilon absorbs rounding in the summed distance.
    if (distance_ + engine::kTimeEpsilon >= info_.maxdistance) {
        destroy();
        return;
    }
    switch (info_.movingtype) {
        case BulletMotion::locktarget:
            stepHoming(dt);
            break;
        case BulletMotion::lockposition:
            stepDistance(dt);
            break;
        case BulletMotion::lockdirection:
            stepLine(dt);
            break;
    }
}

// Ends without an object, starts the impact if contact was found last time, and otherwise picks
// the next displacement: in two dimensions when the aim point is on the body (crash_), along the
// lane when it is not.
void BulletSprite::stepHoming(double dt) {
    FightCharacter* object = aimObject();
    if (!object || object->getStatus() == data::STATUS_DIED) {
        destroy();
        return;
    }
    if (contact_) {
        // Cleared so that the flight after a bounce starts without an old contact.
        contact_ = false;
        speed_ = engine::Vec2(0, 0);
        TargetSpec spec;
        if (target_) spec = *target_;
        executeWithDestroy(std::move(spec));
        return;
    }
    const double step = info_.speed * dt;
    const auto [ox, oy] = object->get2DPosition();
    if (crash_) {
        const auto [px, py] = get2DPosition();
        const double aimX = ox + aimX_, aimY = oy + aimY_;
        // A fighter's speed is per second and needs dt, whereas this class's speed_ already holds
        // the displacement of one step.
        const double predicted = ox + object->getSpeed() * dt;
        const double dx = aimX - px, dy = aimY - py, length = std::hypot(dx, dy);
        // Also keeps the division by length below from dividing by zero.
        if (length == 0) {  // standing on its aim point: that is contact
            speed_ = engine::Vec2(0, 0);
            contact_ = true;
            return;
        }
        // The step is split along the line to the aim point: dx 30, dy 40 and a step of 10 give 6
        // and 8.
        const double sx = dx / length * step, sy = dy / length * step;
        if (touches(px + sx, py + sy, *object, predicted)) {
            // the front edge meets the body's near edge, at aim height
            speed_ = engine::Vec2(float(predicted - object->getModelWidth() * direction_ / 2 -
                                        (px + info_.width * direction_ / 2)),
                                  float(aimY - py));
            contact_ = true;
        } else {
            speed_ = engine::Vec2(float(sx), float(sy));
        }
        return;
    }
    const double lane = getStandardPosition();
    const double next = lane + direction_ * step;
    const double predicted = object->getStandardPosition() + object->getSpeed() * dt;
    const double half = info_.width / 2, bodyHalf = object->getModelWidth() / 2;
    if (fightSpriteCrash(CrashRect{next - half, next + half},
                         CrashRect{predicted - bodyHalf, predicted + bodyHalf})) {
        // Closes the whole gap between the centres at once, whatever the step: from lane 100 to a
        // predicted 130 it moves 30.
        speed_ = engine::Vec2(float(predicted - lane), 0);
        contact_ = true;
    } else {
        speed_ = engine::Vec2(float(direction_ * step), 0);
    }
}

void BulletSprite::stepDistance(double dt) {
    // Since step() tests maxdistance first, this impact comes only if maxdistance is larger than
    // the absolute pos. It starts without a target, so its hit orders carry none.
    if (distance_ + engine::kTimeEpsilon >= std::abs(info_.pos)) {
        speed_ = engine::Vec2(0, 0);
        executeWithDestroy(TargetSpec());
        return;
    }
    speed_ = engine::Vec2(float(direction_ * info_.speed * dt), 0);
}

// First deals with the fighters found in the previous step, then searches the place it will reach
// in this one. The two halves must keep this order, or a fighter would be hit before the
// projectile has moved up to it.
void BulletSprite::stepLine(double dt) {
    if (!lineContacts_.empty()) {
        std::vector<FighterId> found;
        for (FighterId id : lineContacts_)
            if (FightCharacter* f = fight_.resolve(id); f && f->getStatus() != data::STATUS_DIED)
                found.push_back(id);
        lineContacts_.clear();
        FightSkillMessage& msg = use_->msg();
        // With nobody left alive in the list, a "once" projectile starts no impact and flies on.
        if (info_.crashtype == "once") {
            if (!found.empty()) {
                speed_ = engine::Vec2(0, 0);
                executeWithDestroy(TargetSpec(std::move(found)));
                return;
            }
        } else {
            for (FighterId id : found) {
                // The rush lasts for the range that is left: (900 - 300) / 600 * 60 is 60 frames.
                // The epsilon keeps a whole result from being floored to 59.
                if (info_.crashtype == "carry")
                    if (FightCharacter* f = fight_.resolve(id))
                        f->setRushForward(
                            FightMotion{direction_ * info_.speed,
                                        int(std::floor((info_.maxdistance - distance_) / info_.speed * 60 +
                                                       engine::kTimeEpsilon))});
                // Recorded in the use's message, so the search below passes over this fighter from
                // now on.
                msg.hitted.insert(id);
                runEntries(id);
                if (destroyed_) return;
            }
        }
    }
    const double step = info_.speed * dt;
    const double next = getStandardPosition() + direction_ * step;
    const CrashRect box{next - info_.width / 2, next + info_.width / 2};
    const FightSkillMessage& msg = use_->msg();
    for (FighterId id : fight_.poolMembers(linePool_)) {
        FightCharacter* f = fight_.resolve(id);
        if (!f || !f->canBeLocked() || msg.hitted.count(id)) continue;
        const double predicted = f->getStandardPosition() + f->getSpeed() * dt;
        const double half = f->getModelWidth() / 2;
        // Only noted here; the displacement below is not shortened, and the hit follows in the
        // next step.
        if (fightSpriteCrash(box, CrashRect{predicted - half, predicted + half})) lineContacts_.push_back(id);
    }
    speed_ = engine::Vec2(float(direction_ * step), 0);
}

// ============================================================ impact

void BulletSprite::executeWithDestroy(TargetSpec target) {
    // From here step() keeps the projectile in place until completeImpact() clears this or
    // destroys it.
    yield_ = true;
    const SkillState& impact = info_.attack;
    playAnimation(impact.animation, false);
    const uint64_t now = fight_.frame();
    const int total = framesToReach(impact.totalframe / kFramesPerSecond);
    // When every hit comes by the impact's end, no later impact (a bounce) can have replaced the
    // target before them: they read it from the bullet, and their timers hold no copy of it.
    bool held = true;
    // With an impact of 30 frames, a hit at frame 40 makes this false and each timer then keeps
    // its own copy of the target. Every entry must have a frame, as it is read without a test.
    for (const HitEntry& entry : impact.exe_tbl) held = held && framesToReach(*entry.frame / kFramesPerSecond) <= total;
    if (held) impactTarget_ = std::move(target);
    // The timers capture references to the entries, which stay valid because config_ holds the
    // configuration, and `this`, which is why destroy() has to stop them.
    for (const HitEntry& entry : impact.exe_tbl) {
        const int frames = framesToReach(*entry.frame / kFramesPerSecond);
        if (held)
            timers_.after(frames, [this, &entry] { hitEntry(entry, impactTarget_); }, now);
        else
            timers_.after(frames, [this, &entry, target] { hitEntry(entry, target); }, now);
    }
    timers_.after(total, [this] { completeImpact(); }, now);
}

// A list gives one order per member, so sound and shake repeat for each, and an empty list gives
// none. Without any target there is still one order, with no assigned target.
void BulletSprite::hitEntry(const HitEntry& entry, const TargetSpec& target) {
    if (const auto* list = targetList(target)) {
        for (FighterId id : *list) {
            initSkillMsg(entry, id);
            if (destroyed_) return;
        }
    } else if (const FighterId* one = singleTarget(target)) {
        initSkillMsg(entry, *one);
    } else {
        initSkillMsg(entry, std::nullopt);
    }
}

void BulletSprite::completeImpact() {
    const SkillState& impact = info_.attack;
    bool onward = false;
    if (impact.action_on_complete) {
        // All actions must succeed for the flight to go on; the first failure stops the rest.
        onward = true;
        for (const SkillAction& action : *impact.action_on_complete)
            if (!skillexecute(action)) {
                onward = false;
                break;
            }
    }
    // aim() comes last because it reads the target_ that a bounce has just replaced, and it is
    // skipped when the flight ends anyway.
    if (!onward || destroyed_ || !aim()) {
        destroy();
        return;
    }
    if (info_.movingani) playAnimation(*info_.movingani, true);
    yield_ = false;  // on towards the new target; the flown distance carries on
}

void BulletSprite::runEntries(std::optional<FighterId> target) {
    // Entry frames play no part here: the hits land at once and the flight is not held.
    for (const HitEntry& entry : info_.attack.exe_tbl) {
        initSkillMsg(entry, target);
        if (destroyed_) return;
    }
}

// Turns one hit entry into an order. Effects and forces marked onSelf are played on the caster
// right away; the others travel in the order and are played when the hit is resolved.
void BulletSprite::initSkillMsg(const HitEntry& entry, std::optional<FighterId> target) {
    FightStage* stage = fight_.stage();
    if (entry.sound && stage) stage->playFightEffect(entry.sound->name, entry.sound->volume);
    if (entry.shake && stage) stage->shake_screen(entry.shake->x, entry.shake->y);
    FightCharacter* caster = fight_.find(caster_);
    HitOrder order;
    const int d = getRelativeDir(target);
    for (const SkillEffect& e : entry.effect) {
        if (!e.onSelf) {
            if (!order.effect) order.effect.emplace();
            order.effect->push_back(HitEffectEntry{e.name, e.ani, e.offsetX, e.offsetY, e.offsetZ, d});
        } else if (caster) {
            caster->playEffect(e.name, e.ani, e.offsetX, e.offsetY, e.offsetZ);
        }
    }
    for (const SkillForce& f : entry.force) {
        if (f.onSelf) {
            if (caster) caster->playForce(f.distance, caster->getDirection(), f.time, false);
        } else {
            if (!order.force) order.force.emplace();
            order.force->push_back(HitForceEntry{f.distance, f.time, f.shutdown});
        }
    }
    order.behitted = entry.behitted;
    // An entry without an id ends here: its sound, shake and self parts have played, and what was
    // gathered for the target goes nowhere.
    if (!entry.id) return;
    order.id = *entry.id;
    // Lets damage resolution find this projectile again and centre an area on its lane position
    // and width.
    order.run_node.bullet = index_;
    if (target) order.assigned_target = *target;
    order.executer = use_;
    use_->runSkill(*entry.id, order);
}

// ============================================================ actions

bool BulletSprite::skillexecute(const SkillAction& action) {
    // Any action but the bounce needs the caster; once it is gone the action fails, and
    // completeImpact() ends the projectile.
    if (action.method == SkillPrimitive::catapult_next_target) return catapult_next_target(action);
    FightCharacter* caster = fight_.find(caster_);
    return caster && caster->skillexecute(*use_, action);
}

bool BulletSprite::catapult_next_target(const SkillAction& action) {
    FightSkillMessage& msg = use_->msg();
    // The count lives in the use's message: with maxcatapult 3, bounces succeed at counts 0, 1 and
    // 2.
    if (msg.catapult >= action.maxcatapult) return false;
    if (target_) msg.hitted.insert(*target_);
    FightCharacter* caster = fight_.find(caster_);
    if (!caster) return false;
    // The attacked side: the caster's own when the current target stands on it.
    const FightPool own = caster->isPlayerType() ? FightPool::players : FightPool::enemies;
    const FightCharacter* current = target_ ? fight_.find(*target_) : nullptr;
    // Without a current target this is false, and the bounce looks among the opponents.
    const bool teammates = current && current->index().valid() && current->index().pool == own;
    const double lane = getStandardPosition();
    // Kept from bounce to bounce: a bounce makes no list once it has grown.
    static thread_local std::vector<FightCharacter*> candidates;
    if (teammates)
        caster->getAreaTeammate(lane, -action.area, action.area, candidates);
    else
        caster->getAreaOponent(lane, -action.area, action.area, candidates);
    if (candidates.empty()) return false;
    FightCharacter* chosen =
        FightCharacter::bounceTarget(candidates, target_, lane, action.condition, msg, fight_.random());
    if (!chosen) return false;
    // Only the target changes here; completeImpact() then calls aim() for the new direction and
    // offsets.
    target_ = chosen->getId();
    ++msg.catapult;
    return true;
}

// ============================================================ lock and end

void BulletSprite::pauseAni() {
    lockon_ = true;
    speed_ = engine::Vec2(0, 0);  // it keeps its place from now on
    if (RkSkeleton* v = view_.get()) v->pauseAni();
}

void BulletSprite::resumeAni() {
    // No speed is restored; the next step() chooses one afresh.
    lockon_ = false;
    if (RkSkeleton* v = view_.get()) v->resumeAni();
}

void BulletSprite::destroy() {
    if (destroyed_) return;
    // Set before anything is released, so a call that comes back here returns at once.
    destroyed_ = true;
    speed_ = engine::Vec2(0, 0);
    timers_.stopAll();
    if (RkSkeleton* v = view_.get()) {
        if (lockon_) v->resumeAni();
        v->setVisible(false);
        v->removeFromParent();
    }
    view_.reset();
    FightStage* stage = fight_.stage();
    // A key from nextOwnBulletKey() is no stage slot and must not be unregistered there.
    if (stage && stageKey_) {
        stage->unregisterEffect(index_);  // which drops it from the fight's projectiles too
    }
    // Code in this file reads destroyed_ after a hit that may have led here, so the object has to
    // outlive this call.
    fight_.destroyBullet(index_);  // nothing when the stage did it already
}
