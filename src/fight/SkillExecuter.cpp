/*
 * Plays one use of a skill, an attack or an xp, from the fighter's skill configuration. A use
 * moves through states: each plays an animation and sends its hits by timer or on contact, and the
 * action list at its end may start another state. Closures on the caster's timers, listeners and
 * contacts hold the use by shared pointer, while the caster is known by id and looked up again
 * after calls that may release it. Whatever path a use takes, endUse closes it and hands control
 * to the caster's finishfightListener or back to its behaviour routine.
 */
#include "fight/SkillExecuter.h"

#include <cmath>

#include "data/SkillTables.h"
#include "data/constants.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "fight/BulletSprite.h"
#include "fight/FightCharacter.h"
#include "fight/FightContext.h"
#include "fight/FightStage.h"

namespace {

constexpr double kFramesPerSecond = 30;  // configuration frames

const char* kNextaniMessage =
    "what's the meaning of a skill with a nextani while not having action_on_complete??????";

}  // namespace

// ============================================================ the executer

void SkillExecuter::useSkill(FightCharacter& fighter, const std::string& kind) {
    // The local pointer is gone when this returns; from then on the use lives through the closures
    // that start has registered. They also keep references to states and hit entries, which stay
    // valid because the use shares ownership of the configuration.
    auto use = std::make_shared<SkillUse>(fighter.fight(), *this, fighter.getId(), kind,
                                          configs_.get(fighter.model().skelcfg));
    use->start();
}

// ============================================================ one use

SkillUse::SkillUse(FightContext& fight, SkillExecuter& executer, FighterId caster, std::string kind,
                   std::shared_ptr<const SkillConfig> config)
    : fight_(fight),
      executer_(executer),
      caster_(caster),
      kind_(std::move(kind)),
      config_(std::move(config)),
      msg_(FightMessage::newSkillmsg(kind_)) {}

int SkillUse::nextOwnBulletKey() {
    return executer_.nextOwnBulletKey();
}

// Looked up by id at each need, since a fighter can leave the fight while timers of the use are
// pending. Callers must handle null and must not keep the pointer across calls that run actions.
FightCharacter* SkillUse::casterNow() const {
    return fight_.find(caster_);
}

double SkillUse::attackSpeed(const FightCharacter& caster, double speedup) {
    double a = caster.model().attackspeed;
    if (a > 3) a = 3;  // a speed buff never slows the attack down
    const double s = a * (1 + caster.model().extra_attackspeed) * (1 + speedup);
    return s > 0 ? s : kMinAttackSpeed;
}

void SkillUse::start() {
    if (!config_->ok()) {
        endUseNextFrame();  // refused at load (logged once there): the use ends without playing
        return;
    }
    if (kind_ == "attack") {
        attack();
    } else if (kind_ == "xp") {
        xp();
    } else {
        engine::logf("skill use of kind \"%s\": there is none but attack and xp", kind_.c_str());
        endUseNextFrame();
    }
}

void SkillUse::attack() {
    playAttack(false);
}

// A restart replaces the running animation at once, while a first swing is queued.
void SkillUse::playAttack(bool restart) {
    FightCharacter* c = casterNow();
    if (!c) return;
    const SkillState& state = config_->attack();
    const double s = attackSpeed(*c, fight_.fightSpeedup());
    c->setAnimationSpeed(s);
    if (restart) {
        c->playAnimation(state.animation, false);
    } else {
        c->queueAnimation(state.animation, false);
    }
    ++statesStarted_;
    c->setPlaying(true);
    auto self = shared_from_this();
    // Frames become seconds at the attack's speed: frame 15 at speed 1.5 is due after 15 / 45, a
    // third of a second. The target is read when the hit is due, not when the swing starts.
    for (const HitEntry& entry : state.exe_tbl)
        c->after(*entry.frame / (kFramesPerSecond * s), [self, &entry] {
            if (FightCharacter* f = self->casterNow()) self->initskillmsg(entry, f->target());
        });
    // The swing ends by the configured frame count, scaled like the hits, and does not wait for an
    // event of the animation.
    c->after(state.totalframe / (kFramesPerSecond * s), [self, restart] {
        FightCharacter* f = self->casterNow();
        if (!f) return;
        f->setPlaying(false);
        if (RkSkeleton* skeleton = f->skeleton()) skeleton->lastAniName.reset();  // the next starts at once
        if (!restart) f->setAnimationSpeed(1);
        self->endUse();
    });
}

void SkillUse::doubleAttack() {
    // The flag in the use's message allows one restart per use.
    if (ended_ || msg_->doubleattack) return;
    FightCharacter* c = casterNow();
    if (!c || c->getStatus() == data::STATUS_DIED) return;  // never restarts a dead or released fighter
    msg_->doubleattack = true;
    // The end timer of the first swing was registered in the same way as its hits and goes with
    // them, so the use is closed by the second swing.
    c->stopAllActions();  // the first swing's pending hits go
    playAttack(true);
}

void SkillUse::xp() {
    FightCharacter* c = casterNow();
    if (!c) return;
    c->setAnimationSpeed(1);
    // Comes before the alternatives are tried, so it takes effect even if they all fail.
    c->joinCD();
    // Alternatives are tried in order until one has all its actions succeed. Actions of a failed
    // alternative that already ran are not undone.
    for (const std::vector<SkillAction>& alternative : config_->xp())
        if (runActions(alternative)) return;
    // If a failed alternative did start a state, that state closes the use itself; closing it here
    // as well would end it too early.
    if (statesStarted_ == 0) endUseNextFrame();  // every alternative failed before playing anything
}

void SkillUse::doskill(const std::string& name) {
    const SkillState* state = config_->state(name);
    if (!state) {
        // A refused configuration is never played, so only a hand-made call gets here.
        engine::logf("skill configuration %s has no state %s", config_->name().c_str(), name.c_str());
        return;
    }
    if (state->anitype == SkillAniType::continued) {
        doContinued(*state);
    } else {
        doReleased(*state);
    }
}

// With contacts, hits are not timed: whenever the caster's contact reports a touched fighter,
// every hit entry of the state is sent to that one. Crossing and crashing have separate slots, and
// a new contact replaces the one in its slot.
void SkillUse::startContacts(FightCharacter& c, const SkillState& state) {
    if (state.exe_type == SkillContact::none) return;
    auto self = shared_from_this();
    FightCharacter::Contact contact;
    contact.msg = msg_;
    contact.crashtype = state.exe_crash_type;
    contact.proc = [self, &state](FighterId touched) {
        for (const HitEntry& entry : state.exe_tbl) self->initskillmsg(entry, touched);
    };
    if (state.exe_type == SkillContact::cross) {
        c.crossing = std::move(contact);
    } else {
        c.crashing = std::move(contact);
    }
}

void SkillUse::doReleased(const SkillState& state) {
    FightCharacter* c = casterNow();
    if (!c) return;
    c->setTurnbackLimit(state.turnbacklimit);
    c->queueAnimation(state.animation, false);
    ++statesStarted_;
    c->setPlaying(true);
    if (state.action_on_start) runActions(*state.action_on_start);
    // The start actions may have released the caster, so the earlier pointer can't be used on.
    c = casterNow();
    if (!c) return;
    auto self = shared_from_this();
    if (state.exe_type != SkillContact::none) {
        startContacts(*c, state);
    } else {
        for (const HitEntry& entry : state.exe_tbl)
            c->after(*entry.frame / kFramesPerSecond, [self, &entry] {
                if (FightCharacter* f = self->casterNow()) self->initskillmsg(entry, f->target());
            });
    }
    if (state.lock_screen) {
        // 45 frames lock the screen for 1.5 seconds. A start frame of 0 locks within this call
        // instead of through a timer.
        const double seconds = state.lock_screen->lastframe / kFramesPerSecond;
        auto lock = [self, seconds] {
            FightCharacter* f = self->casterNow();
            FightStage* stage = self->fight_.stage();
            if (f && stage && f->skeletonindex) stage->registerLockScreen(*f->skeletonindex, seconds);
        };
        if (state.lock_screen->startframe == 0) {
            lock();
        } else {
            c->after(state.lock_screen->startframe / kFramesPerSecond, lock);
        }
    }
    // The configured length ends the state, whatever the length of its animation.
    c->after(state.totalframe / kFramesPerSecond, [self, &state] { self->completeReleased(state); });
}

void SkillUse::completeReleased(const SkillState& state) {
    FightCharacter* c = casterNow();
    if (!c) return;
    if (RkSkeleton* skeleton = c->skeleton()) skeleton->lastAniName.reset();
    // Dropped before the completion list runs, because a state started by that list may set
    // contacts of its own.
    c->crossing.reset();
    c->crashing.reset();
    if (state.action_on_complete) {
        // The counter shows whether the list started a state. If it did, that state now owns the
        // end of the use, and closing it here would cut it off.
        const int before = statesStarted_;
        runActions(*state.action_on_complete);
        if (statesStarted_ != before) return;  // the use goes on in the state the list started
    } else if (state.nextani) {
        engine::reportError(std::string(kNextaniMessage) + " (" + config_->name() + ": " + state.name + ")");
    }
    c = casterNow();
    if (!c) return;
    c->setPlaying(false);
    c->setTurnbackLimit(true);
    endUse();
}

// A held state loops its animation until its listener says it is over, either after continue_time
// or when the end condition holds. The listener sits on the caster under the state's name, and a
// missing entry there means the state has ended.
void SkillUse::doContinued(const SkillState& state) {
    FightCharacter* c = casterNow();
    if (!c) return;
    auto self = shared_from_this();
    // Shared, because the listener is copied into the caster's map and both copies must count the
    // same time.
    auto elapsed = std::make_shared<double>(0);
    FightCharacter::SkillListener listener;
    listener.proc = [self, &state, elapsed](double dt) {
        if (state.continue_time) {
            *elapsed += dt;
            return engine::timeReached(*elapsed, *state.continue_time);
        }
        // Without a time limit the end condition is an action list run as a test: the state is
        // over once all its actions succeed. The configuration must supply one of the two.
        return self->runActions(*state.continue_end_condition);
    };
    listener.callback = [self, &state] { self->endHeld(state); };
    c->skillListener[state.name] = listener;
    ++statesStarted_;
    if (state.action_on_start) runActions(*state.action_on_start);
    c = casterNow();
    if (!c) return;
    c->setTurnbackLimit(state.turnbacklimit);
    // Asked once with no time passed, so a state that is already over ends before its animation or
    // contacts start.
    if (listener.proc(0)) {
        c->skillListener.erase(state.name);
        endHeld(state);
        return;
    }
    startContacts(*c, state);
    c->setPlaying(true);
    c->queueAnimation(state.animation, true);
    heldLoopCheck(state);
}

// At the end of each loop of its animation, a held state ends when the fight ended meanwhile.
void SkillUse::heldLoopCheck(const SkillState& state) {
    FightCharacter* c = casterNow();
    if (!c) return;
    auto self = shared_from_this();
    // Each check books the next one, a loop length later. The chain stops when the listener is
    // gone, so a state that ended by itself isn't ended again here.
    c->after(state.totalframe / kFramesPerSecond, [self, &state] {
        FightCharacter* f = self->casterNow();
        if (!f || !f->skillListener.count(state.name)) return;
        if (!f->finishfightListener) {
            self->heldLoopCheck(state);
            return;
        }
        f->skillListener.erase(state.name);
        self->endHeld(state);
    });
}

void SkillUse::endHeld(const SkillState& state) {
    FightCharacter* c = casterNow();
    if (!c) return;
    if (RkSkeleton* skeleton = c->skeleton()) skeleton->lastAniName.reset();
    c->crashing.reset();
    c->crossing.reset();
    // Some callers have erased the entry already; erasing a missing name does nothing.
    c->skillListener.erase(state.name);
    if (state.action_on_complete) {
        // Movement left over from the held state is stopped first, so the completion list starts
        // from a standing fighter.
        c->setSpeed(0);
        c->unlockMove();
        c->setRushingToTarget(false);
        const int before = statesStarted_;
        runActions(*state.action_on_complete);
        if (statesStarted_ != before) return;
        c = casterNow();
        if (!c) return;
    }
    c->setTurnbackLimit(true);
    c->setPlaying(false);
    endUse();
}

// Runs the actions in order and stops at the first failure; an empty list succeeds. The caster is
// looked up for each action, since the one before may have released it, and a missing caster
// counts as failure.
bool SkillUse::runActions(const std::vector<SkillAction>& actions) {
    for (const SkillAction& action : actions) {
        FightCharacter* c = casterNow();
        if (!c || !c->skillexecute(*this, action)) return false;
    }
    return true;
}

// Sends one hit entry. Sound, shake and whatever is marked onSelf play on the spot; effects and
// forces for the target are collected in an order, which travels with the hit and is applied where
// it lands.
void SkillUse::initskillmsg(const HitEntry& entry, TargetSpec target) {
    FightCharacter* c = casterNow();
    if (!c) return;
    FightStage* stage = fight_.stage();
    if (entry.sound && stage) stage->playFightEffect(entry.sound->name, entry.sound->volume);
    if (entry.shake && stage) stage->shake_screen(entry.shake->x, entry.shake->y);
    HitOrder order;
    const FighterId* single = singleTarget(target);
    // A facing exists only towards one target; for several, getRelativeDir is asked without one.
    const int d = c->getRelativeDir(single ? std::optional<FighterId>(*single) : std::nullopt);
    for (const SkillEffect& e : entry.effect) {
        if (e.onSelf) {
            c->playEffect(e.name, e.ani, e.offsetX, e.offsetY, e.offsetZ);
        } else {
            if (!order.effect) order.effect.emplace();
            order.effect->push_back(HitEffectEntry{e.name, e.ani, e.offsetX, e.offsetY, e.offsetZ, d});
        }
    }
    for (const SkillForce& f : entry.force) {
        if (f.onSelf) {
            c->playForce(f.distance, c->getDirection(), f.time, false);
        } else {
            if (!order.force) order.force.emplace();
            order.force->push_back(HitForceEntry{f.distance, f.time, f.shutdown});
        }
    }
    order.behitted = entry.behitted;
    // An id wins over a bullet: an entry with both sends the hit and fires nothing. With neither,
    // only the immediate sounds and effects remain.
    if (entry.id) {
        order.id = *entry.id;
        order.run_node.fighter = caster_;
        // The target is moved away here, so single, which points into it, must not be read after
        // this line.
        order.assigned_target = std::move(target);
        order.executer = shared_from_this();
        runSkill(*entry.id, order);
    } else if (entry.bullet) {
        if (const BulletConfig* bullet = config_->bullet(*entry.bullet)) runShoot(*bullet);
    }
}

void SkillUse::runSkill(int id, const HitOrder& order) {
    const data::SkillRow* row = data::skill_data().find(id);
    if (!row) {
        engine::reportError("skill " + std::to_string(id) + " is not in skill_data");
        return;
    }
    // The row of the skill decides whether the order goes to an area or to its assigned target.
    if (row->isAreaHit()) {
        fight_.aoeAttack(caster_, order);
    } else {
        fight_.attack(caster_, order);
    }
}

void SkillUse::runShoot(const BulletConfig& bullet) {
    FightCharacter* c = casterNow();
    if (!c || c->getStatus() == data::STATUS_DIED) return;  // nothing fires from the dead or the gone
    // Only target-locking bullets need a target; the others are fired once without one.
    if (bullet.movingtype != BulletMotion::locktarget) {
        BulletSprite::fire(shared_from_this(), bullet, *c, std::nullopt);
        return;
    }
    const FightCharacter::ResolvedTarget t = c->getTarget();
    // Collected as ids before the first shot, since firing may change who is in the fight. With no
    // target the list stays empty and nothing is fired.
    std::vector<FighterId> targets;
    if (t.fighter) targets.push_back(t.fighter->getId());
    for (FightCharacter* f : t.list) targets.push_back(f->getId());
    for (FighterId target : targets)
        if (FightCharacter* caster = casterNow())
            BulletSprite::fire(shared_from_this(), bullet, *caster, target);
}

void SkillUse::endUse() {
    // Several paths can reach this point, so the flag lets the caster be told once per use.
    if (ended_) return;
    ended_ = true;
    FightCharacter* c = casterNow();
    if (!c) return;
    if (c->finishfightListener) {
        auto listener = c->finishfightListener;  // it may clear itself
        listener();
    } else {
        c->logic().updateFight("useSkill");
    }
}

// updateFight has no effect while a pass is still running, so a use that ends inside the call that
// started it could leave the behaviour held with nobody to resume it. Ending from a frame callback
// comes after that hold.
void SkillUse::endUseNextFrame() {
    FightCharacter* c = casterNow();
    if (!c) return;
    auto self = shared_from_this();
    c->afterFrames(0, [self] { self->endUse(); });
}
