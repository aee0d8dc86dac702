/*
 * Applies the statuses of one fighter, the holder, in two ways. Held statuses change its
 * attributes, control flags or shield when registered and take the same change back when
 * unregistered, so the two calls must pair up with the same status, source and buff. Triggered
 * statuses are packed into a Trigger and run later, or at once, against a hit record, a final hit
 * record or the chosen fighters. Both ways read their row through paramsOf, compute with
 * statusValue, and pass lists back through the pool under one shared depth count. Fighters are
 * kept as ids and looked up at each use, because they may be gone by then.
 */
#include "fight/status_manager.h"

#include <cmath>
#include <variant>

#include "data/SkillTables.h"
#include "data/constants.h"
#include "engine/base/Log.h"
#include "fight/FightCharacter.h"
#include "fight/FightContext.h"
#include "fight/FightMessage.h"
#include "fight/StatusPool.h"
#include "fight/trigger_manager.h"

namespace {

using namespace data;

// Listed statuses may list statuses in turn; a list that reaches itself stops at this depth.
constexpr int kMaxListDepth = 8;

// The attribute a held attribute status changes; nullptr for the other types.
const char* heldAttribute(int type) {
    // Both hold and release ask this table first, so a type named here never reaches their flag,
    // shield or list branches. Changing a name while values are held would make release subtract
    // from a different attribute than hold added to.
    switch (type) {
        case EXTRA_ATTACK:
            return "extra_attack";
        case EXTRA_DEFENCE:
            return "extra_defence";
        case HEMATOPHAGY:
            return "hematophagy";
        case EXTRA_WEAK:
            return "extra_weak";
        case EXTRA_HEAL:
            return "extra_heal";
        case EXTRA_INJURE:
            return "extra_injure";
        case ATTACK_DEFENCE:
            return "exe_defence";
        case CRI_PROB_CHANGE:
            return "exe_critical";
        case DODGE_PROB_CHANGE:
            return "exe_dodge";
        case STRIKE_PROB_CHANGE:
            return "exe_strike";
        case CRI_DAMAGE_ADD:
            return "cri_damage_add";
        case DODGE_DAMAGE_ADD:
            return "dodge_damage_add";
        case STRIKE_DAMAGE_ADD:
            return "strike_damage_add";
        case BLIND_PROB_CHANGE:
            return "blind";
        // The types from here to HEAL_RATE_CHANGE exist only as held changes: they have no trigger
        // handler, so triggerFunc refuses them.
        case DAMAGE_CHANGE:
            return "damage";
        case HP_CHANGE:
            return "hp";
        case DEFENCE_CHANGE:
            return "defence";
        case CRI_CHANGE:
            return "critical";
        case DODGE_CHANGE:
            return "dodge";
        case STRIKE_CHANGE:
            return "strike";
        case XP_CHANGE:
            return "spellpower";
        case ATTACKSPEED_CHANGE:
            return "attackspeed";
        case MOVINGSPEED_CHANGE:
            return "movingspeed";
        case HEAL_RATE_CHANGE:
            return "healrate";
        // Held, this changes the cd_minus attribute; triggered, it calls updateCD on the chosen
        // fighters instead.
        case CD_MINUS:
            return "cd_minus";
        case EXTRA_ATTACK_CONST:
            return "extra_attack_const";
        case EXTRA_DEFENCE_CONST:
            return "extra_defence_const";
        default:
            return nullptr;
    }
}

// The counted flag of a control status.
std::optional<StatusFlag> controlFlag(int type) {
    // Control statuses are counted in the pool, so several sources can hold the same flag at once.
    switch (type) {
        case VERTIGO:
            return StatusFlag::vertigo;
        case STONE:
            return StatusFlag::stone;
        case CONFINE:
            return StatusFlag::confine;
        case SILENCE:
            return StatusFlag::silence;
        case ADDICT:
            return StatusFlag::addict;
        case IMMORTAL:
            return StatusFlag::immortal;
        case HEAL_LIMIT:
            return StatusFlag::heallimit;
        default:
            return std::nullopt;
    }
}

// heallimit has no hook and falls to the default: it exists only as a count in the pool.
void setHook(FightCharacter& f, StatusFlag flag) {
    switch (flag) {
        case StatusFlag::vertigo:
            f.setVertigo();
            break;
        case StatusFlag::stone:
            f.setStone();
            break;
        case StatusFlag::confine:
            f.setConfine();
            break;
        case StatusFlag::silence:
            f.setSilence();
            break;
        case StatusFlag::addict:
            f.setAddict();
            break;
        case StatusFlag::immortal:
            f.setImmortal();
            break;
        default:
            break;
    }
}

// Mirrors setHook. A flag that gets a set call there needs its remove call here, or its effect
// outlasts the last release.
void clearHook(FightCharacter& f, StatusFlag flag) {
    switch (flag) {
        case StatusFlag::vertigo:
            f.removeVertigo();
            break;
        case StatusFlag::stone:
            f.removeStone();
            break;
        case StatusFlag::confine:
            f.removeConfine();
            break;
        case StatusFlag::silence:
            f.removeSilence();
            break;
        case StatusFlag::addict:
            f.removeAddict();
            break;
        case StatusFlag::immortal:
            f.removeImmortal();
            break;
        default:
            break;
    }
}

// The field of a hit record's effect that a hit-record type adds to; nullptr for the others.
double* effectField(HitEffect& e, int type) {
    // The pointer leads into the caller's record and is good only as long as that record.
    // ATTACK_DEFENCE is left out because run sends it to a different field depending on the kind
    // of record.
    switch (type) {
        case EXTRA_ATTACK:
            return &e.extra_attack;
        case EXTRA_DEFENCE:
            return &e.extra_defence;
        case HEMATOPHAGY:
            return &e.hematophagy;
        case EXTRA_WEAK:
            return &e.extra_weak;
        case EXTRA_HEAL:
            return &e.extra_heal;
        case EXTRA_INJURE:
            return &e.extra_injure;
        case CRI_PROB_CHANGE:
            return &e.exe_critical;
        case DODGE_PROB_CHANGE:
            return &e.exe_dodge;
        case STRIKE_PROB_CHANGE:
            return &e.exe_strike;
        case CRI_DAMAGE_ADD:
            return &e.cri_damage_add;
        case DODGE_DAMAGE_ADD:
            return &e.dodge_damage_add;
        case STRIKE_DAMAGE_ADD:
            return &e.strike_damage_add;
        case BLIND_PROB_CHANGE:
            return &e.blind;
        case EXTRA_ATTACK_CONST:
            return &e.extra_attack_const;
        case EXTRA_DEFENCE_CONST:
            return &e.extra_defence_const;
        default:
            return nullptr;
    }
}

bool hasTriggerHandler(int type) {
    // A throwaway record, used only to ask whether effectField knows the type; nothing is written
    // through the pointer.
    HitEffect probe;
    if (effectField(probe, type)) return true;
    // These are the types that run handles in its own switch. A new case there must be listed here
    // too, or triggerFunc will refuse to build a handler for it.
    switch (type) {
        case RECOVERY:
        case ADD_BUFF:
        case ADD_STATUS:
        case ADD_STATUS_BUFF:
        case DOUBLE_ATTACK:
        case MAKE_ATTACK:
        case ATTACK_DEFENCE:
        case CD_MINUS:
        case CLEAN_BUFF:
        case CLEAN_DEBUFF:
        case IMMORTAL_LIMIT:
            return true;
        default:
            return false;
    }
}

// One operand selector read on a fighter; a selector without an entry reads 0 (reported).
double selectorOf(const FightCharacter& f, int selector) {
    // The skill path throws for a selector without a name; here it is logged and read as 0, so the
    // fight goes on.
    const char* name = statusSelectorName(selector);
    if (!name) {
        engine::logf("status_manager: attribute selector %d has no entry", selector);
        return 0;
    }
    return f.getAttribute(name).value_or(0);
}

// The status value (A1 x value1 + A2 x value2) x A3 x value3 with An the selector paramN read on
// the receiver when targetN is 2, else on the source (or what the source showed when it is
// gone), 1 without paramN. nullopt when a selector needs a receiver and there is none.
std::optional<double> statusValue(const status_manager::StatusParams& p, const FightCharacter* source,
                                  const std::array<double, 3>* sourceSeen, const FightCharacter* receiver) {
    // Each factor starts at 1, so a slot without a selector leaves its value unscaled. Example:
    // param1 reads 200, value1 is 0.5, and everything else is absent: (200 x 0.5 + 1 x 0) x 1 x 1
    // = 100.
    std::array<double, 3> a{1, 1, 1};
    for (int n = 0; n < 3; ++n) {
        if (!p.param[n]) continue;
        // Only the code 2 means the receiver; an absent target counts as 0 and reads the source.
        if (p.target[n].value_or(0) == 2) {
            // No value at all, rather than 0, so that a trigger can skip the action instead of
            // carrying it out with nothing.
            if (!receiver) return std::nullopt;
            a[n] = selectorOf(*receiver, *p.param[n]);
        } else if (source) {
            a[n] = selectorOf(*source, *p.param[n]);
        } else {
            // The source has left the fight: use what it showed when the trigger was made, or 0 if
            // nothing was recorded.
            a[n] = sourceSeen ? (*sourceSeen)[n] : 0;
        }
    }
    return (a[0] * p.value[0].value_or(0) + a[1] * p.value[1].value_or(0)) * a[2] * p.value[2].value_or(1);
}

}  // namespace

// The fight and the pool are held by reference and must outlive this object. The holder is kept as
// an id.
status_manager::status_manager(FightContext& fight, FighterId holder, StatusPool& pool)
    : fight_(fight), holder_(holder), pool_(pool) {}

// May return nullptr once the holder has left the fight, so every caller tests it.
FightCharacter* status_manager::holder() const {
    return fight_.find(holder_);
}

std::optional<status_manager::StatusParams> status_manager::paramsOf(int statusId) {
    // An unknown id gives nullopt without a message, while a row without a type is logged. Either
    // way the caller does nothing.
    const StatusRow* row = status_data().find(statusId);
    if (!row) return std::nullopt;
    if (!row->status_type) {
        engine::logf("status_manager: %s", statusTypeMissingMessage(statusId).c_str());
        return std::nullopt;
    }
    StatusParams p;
    p.id = statusId;
    p.type = *row->status_type;
    p.param = {row->param1, row->param2, row->param3};
    p.target = {row->target1, row->target2, row->target3};
    p.value = {row->value1, row->value2, row->value3};
    if (p.type == ADD_BUFF || p.type == ADD_STATUS || p.type == ADD_STATUS_BUFF) {
        // A value1 of 105 without an operand becomes the id 105, while 105.5 is not whole and adds
        // no id. For ADD_STATUS_BUFF such a plain number counts as a status, not a buff.
        StatusOperandIds ids = operandIds(*row);
        // A list of one id may be written as a plain number.
        if (!row->operand && row->value1 && *row->value1 == std::floor(*row->value1)) {
            (p.type == ADD_BUFF ? ids.buffs : ids.statuses).push_back(int(*row->value1));
        }
        p.statuses = std::move(ids.statuses);
        p.buffs = std::move(ids.buffs);
    }
    return p;
}

// ============================================================ held

void status_manager::registerStatus(int statusId, FighterId source, std::optional<int> buffId) {
    if (auto p = paramsOf(statusId)) hold(*p, source, buffId);
}

// The row is read again to find the branch to undo, but the amounts taken back come from what hold
// stored in the pool.
void status_manager::unregisterStatus(int statusId, FighterId source, std::optional<int> buffId) {
    if (auto p = paramsOf(statusId)) release(*p, source, buffId);
}

// Types outside the four branches, RECOVERY or ADD_STATUS_BUFF for example, have no held form and
// are passed over silently.
void status_manager::hold(const StatusParams& p, FighterId source, std::optional<int> buffId) {
    FightCharacter* self = holder();
    if (!self) return;
    if (const char* attribute = heldAttribute(p.type)) {
        // The value is fixed at this moment, with the holder as receiver. Later changes to the
        // source's attributes do not alter it.
        const double v = statusValue(p, fight_.find(source), nullptr, self).value_or(0);
        // Stored per status and source so that release can subtract exactly this number; computing
        // it again then could give another one and leave a remainder on the attribute.
        pool_.appliedValues(p.id, source).push_back(v);
        self->addAttribute(attribute, v);
    } else if (const auto flag = controlFlag(p.type)) {
        pool_.raiseFlag(*flag);
        setHook(*self, *flag);  // every registration, a second stun interrupts again
    } else if (p.type == SHIELD) {
        // Shields are whole points: 99.7 gives 99.
        const double v = std::floor(statusValue(p, fight_.find(source), nullptr, self).value_or(0));
        ShieldRecord& shield = pool_.shield();
        shield.total += v;
        // The total and the entries are kept in step: the entry remembers what this buff added, so
        // its release takes off no more than that.
        shield.entries.push_back(ShieldEntry{buffId, v});
    } else if (p.type == ADD_STATUS) {
        if (depth_ >= kMaxListDepth) {
            engine::logf("status_manager: status %d lists statuses %d deep; stopped", p.id, depth_);
            return;
        }
        // The count is raised around the calls because the pool's registrations can come back into
        // hold. It must be lowered again afterwards, or later lists would stop too early.
        ++depth_;
        for (int id : p.statuses) pool_.registerStatus(id, source);
        --depth_;
    }
}

void status_manager::release(const StatusParams& p, FighterId source, std::optional<int> buffId) {
    FightCharacter* self = holder();
    if (!self) return;
    if (const char* attribute = heldAttribute(p.type)) {
        auto& queue = pool_.appliedValues(p.id, source);
        // Without this an unregister that has no matching register would read the front of an
        // empty queue.
        if (queue.empty()) return;  // nothing of this source is held
        // Oldest first: after holding 10 and then 12, the first release subtracts 10 and the
        // second 12, so the attribute ends where it began.
        const double v = queue.front();
        queue.pop_front();
        self->addAttribute(attribute, -v);
    } else if (const auto flag = controlFlag(p.type)) {
        pool_.releaseFlag(*flag);
        // The hook is cleared only with the last hold. With two stuns, releasing one leaves the
        // count at 1 and the fighter stunned.
        if (pool_.flagCount(*flag) <= 0) clearHook(*self, *flag);
    } else if (p.type == SHIELD) {
        // Layers of one buff are released oldest first, so a release takes the oldest entry of its
        // buff: a layer replaced at the limit takes its own shield, never the new one.
        ShieldRecord& shield = pool_.shield();
        for (auto it = shield.entries.begin(); it != shield.entries.end(); ++it) {
            // Both sides are optional ids, so a shield held without a buff matches only a release
            // without one.
            if (it->id != buffId) continue;
            // The total never drops below 0: with 30 left, releasing an entry of 60 gives 0, not
            // -30.
            shield.total = std::max(0.0, shield.total - it->value);
            shield.entries.erase(it);
            // The erase has invalidated the iterator, and one release takes one entry, so the loop
            // has to end here.
            break;
        }
    } else if (p.type == ADD_STATUS) {
        // The same limit as in hold, so lists that were cut off there are cut off at the same
        // depth here.
        if (depth_ >= kMaxListDepth) return;
        ++depth_;
        for (int id : p.statuses) pool_.unregisterStatus(id, source);
        --depth_;
    }
}

// ============================================================ triggered

status_manager::Trigger status_manager::makeTrigger(const StatusParams& p, FighterId source, int exeType,
                                                    int statusTarget, HaloArea area) const {
    // Besides copying the parameters, this records what the source's selectors read now, as a
    // fallback for when the source is gone at firing time. Slots aimed at the receiver are
    // skipped, since the receiver is known only when the trigger fires.
    Trigger t;
    t.params = p;
    t.source = source;
    t.exeType = exeType;
    t.statusTarget = statusTarget;
    t.area = area;
    if (const FightCharacter* src = fight_.find(source))
        for (int n = 0; n < 3; ++n)
            if (p.param[n] && p.target[n].value_or(0) != 2) t.sourceSeen[n] = selectorOf(*src, *p.param[n]);
    return t;
}

TriggerHandler status_manager::triggerFunc(int statusId, FighterId source, int exeType, int statusTarget,
                                           HaloArea area) {
    const auto p = paramsOf(statusId);
    if (!p) return {};
    // Refused when the handler is built, so the message appears once and not at each event.
    if (!hasTriggerHandler(p->type)) {
        engine::logf("status_manager: status %d (type %d) does nothing when triggered", statusId, p->type);
        return {};
    }
    // Shared and const: copies of the handler use the same Trigger, and no run can change it for
    // the next one.
    auto trigger = std::make_shared<const Trigger>(makeTrigger(*p, source, exeType, statusTarget, area));
    // The handler keeps a plain pointer to this manager, so it must be dropped before the manager
    // is destroyed.
    return [this, trigger](TriggerPayload payload, std::optional<FighterId> other) {
        run(*trigger, payload, other);
    };
}

TriggerHandler status_manager::triggerBuffFunc(int buffId, FighterId source, int exeType, int buffTarget) {
    // The other fighter is looked up when the event fires. If it is gone, TARGET reaches nobody,
    // while OWNERSELF still gets the buff. The area is a default one, as no offsets are passed in.
    return [this, buffId, source, buffTarget](TriggerPayload, std::optional<FighterId> other) {
        addBuffs({buffId}, source, buffTarget, HaloArea{}, other ? fight_.find(*other) : nullptr);
    };
}

void status_manager::exeTriggerStatus(int statusId, FighterId source, TriggerPayload payload,
                                      std::optional<FighterId> other, int exeType, int statusTarget,
                                      HaloArea area) {
    // The immediate form of triggerFunc: the trigger is built and run in one go. Types without a
    // handler are not reported here; they fall through the switch in run.
    const auto p = paramsOf(statusId);
    if (!p) return;
    run(makeTrigger(*p, source, exeType, statusTarget, area), payload, other);
}

bool status_manager::judgeConditions(const JudgeSet& judge, FightCharacter* first, FightCharacter* second) {
    return trigger_manager::judge_conditions(judge, first, second);
}

// Gives ids and not pointers, so callers look each fighter up again and skip one that left the
// fight while the earlier ones were being handled.
std::vector<FighterId> status_manager::chosen(int statusTarget, const HaloArea& area,
                                              FightCharacter* other) const {
    std::vector<FighterId> out;
    FightCharacter* self = holder();
    if (!self) return out;
    auto ids = [&out](const std::vector<FightCharacter*>& fighters) {
        for (FightCharacter* f : fighters) out.push_back(f->getId());
    };
    const double l = area.offset_left, r = area.offset_right;
    switch (statusTarget) {
        case OWNERSELF:
            out.push_back(holder_);
            break;
        case ALLTEAMMATE:
            ids(self->getAllTeammate());
            break;
        case TEAMMATE_IN_AREA_OF_SELF:
            ids(self->getAreaTeammate(self->getStandardPosition(), l, r));
            break;
        // Still the holder's own team, only the area is measured from the other fighter. Without
        // another fighter nobody is chosen.
        case TEAMMATE_IN_AREA_OF_TARGET:
            if (other) ids(self->getAreaTeammate(other->getStandardPosition(), l, r));
            break;
        case TARGET:
            if (other) out.push_back(other->getId());
            break;
        case ALLOPONENT:
            ids(self->getAllOponent());
            break;
        case OPONENT_IN_AREA_OF_SELF:
            ids(self->getAreaOponent(self->getStandardPosition(), l, r));
            break;
        // Opponents of the holder, not of the other fighter, around the other fighter's position.
        case OPONENT_IN_AREA_OF_TARGET:
            if (other) ids(self->getAreaOponent(other->getStandardPosition(), l, r));
            break;
        default:
            break;  // 9, 10: nobody
    }
    return out;
}

void status_manager::addBuffs(const std::vector<int>& buffs, FighterId source, int statusTarget,
                              const HaloArea& area, FightCharacter* other) {
    // The lookup is repeated for each buff, so a fighter who leaves the fight because of one buff
    // is not touched by the next through an old pointer.
    for (FighterId id : chosen(statusTarget, area, other))
        for (int buff : buffs)
            if (FightCharacter* f = fight_.find(id)) f->addBuff(buff, source);
}

void status_manager::run(const Trigger& t, TriggerPayload payload, std::optional<FighterId> other) {
    FightCharacter* self = holder();
    if (!self) return;
    FightCharacter* otherF = other ? fight_.find(*other) : nullptr;
    // While the source is still in the fight its current attributes count; the recorded ones serve
    // only after it has gone.
    const FightCharacter* src = fight_.find(t.source);
    auto valueOn = [&](const FightCharacter* receiver) {
        return statusValue(t.params, src, &t.sourceSeen, receiver);
    };
    // At most one of msg and final is set, as the payload holds one alternative. With neither, the
    // event has no hit to change and acts on fighters directly.
    FightMessage* msg =
        std::holds_alternative<FightMessage*>(payload) ? std::get<FightMessage*>(payload) : nullptr;
    FinalHitRecord* final =
        std::holds_alternative<FinalHitRecord*>(payload) ? std::get<FinalHitRecord*>(payload) : nullptr;
    const int code = t.statusTarget;
    const int type = t.params.type;

    // OWNERSELF and TARGET take one value read on the other fighter; teams and areas one per member.
    auto eachChosen = [&](auto&& act) {
        // With OWNERSELF the holder is acted on, but receiver selectors still read the other
        // fighter. If there is none, a status that needs such a selector is skipped, and one that
        // reads only its source still works.
        if (code == OWNERSELF || code == TARGET) {
            FightCharacter* f = code == OWNERSELF ? self : otherF;
            if (!f) return;
            if (auto v = valueOn(otherF)) act(*f, *v);
            return;
        }
        // Here each member is its own receiver, so a value with a receiver selector can differ
        // from one fighter to the next.
        for (FighterId id : chosen(code, t.area, otherF))
            if (FightCharacter* f = fight_.find(id))
                if (auto v = valueOn(f)) act(*f, *v);
    };

    // Hit-record types are settled before the switch and ignore the status target: the record
    // belongs to the hit, not to a fighter. Without a hit record they reach the default below and
    // do nothing.
    if (double* field = msg ? effectField(msg->effect, type) : nullptr) {
        if (auto v = valueOn(otherF)) *field += *v;
        return;
    }
    switch (type) {
        case RECOVERY:
            // During a hit the healing is only added to the record, unfloored. Outside a hit it is
            // ordered at once in whole points, 12.8 healing 12, and a final hit record gets
            // nothing.
            if (msg) {
                if (auto v = valueOn(otherF)) msg->heal += *v;
            } else if (!final && code >= OWNERSELF && code <= TARGET) {
                eachChosen([](FightCharacter& f, double v) { f.getRecovery(RecoveryOrder{std::floor(v)}); });
            }
            break;
        case MAKE_ATTACK: {
            // Damage is never dealt to a team code.
            if (code == ALLTEAMMATE || code == TEAMMATE_IN_AREA_OF_SELF || code == TEAMMATE_IN_AREA_OF_TARGET)
                break;
            // A corpse's timer deals no damage, and a corpse takes none: nothing dies twice.
            if (t.exeType == int(TriggerEvent::onTimer) && self->getStatus() == STATUS_DIED) break;
            eachChosen([&t](FightCharacter& f, double v) {
                // Tested as each fighter's turn comes, so one who died earlier in the same pass is
                // skipped.
                if (f.getStatus() == STATUS_DIED) return;
                DamageOrder order;
                order.damage = std::floor(v);
                // The damage is credited to whoever caused the status, not to the holder whose
                // event fired it.
                order.source = t.source;
                f.beHitted(order);
            });
            break;
        }
        case CD_MINUS:
            // Passed on unfloored, unlike damage and direct healing.
            eachChosen([](FightCharacter& f, double v) { f.updateCD(v); });
            break;
        case ADD_BUFF:
            addBuffs(t.params.buffs, t.source, code, t.area, otherF);
            break;
        case ADD_STATUS:
        case ADD_STATUS_BUFF:
            // Shares its counter with held lists, so nesting of both kinds together is bounded by
            // the one limit.
            if (depth_ >= kMaxListDepth) {
                engine::logf("status_manager: status %d lists statuses %d deep; stopped", t.params.id,
                             depth_);
                break;
            }
            ++depth_;
            // Listed statuses inherit the payload, event, target code and area of the list, so
            // they act on the same hit and the same fighters.
            for (int id : t.params.statuses)
                pool_.exeTriggerStatus(id, t.source, payload, other, t.exeType, t.statusTarget, t.area);
            --depth_;
            // Buffs come after the listed statuses, outside the depth count, and go to the same
            // target code.
            if (type == ADD_STATUS_BUFF) addBuffs(t.params.buffs, t.source, code, t.area, otherF);
            break;
        case DOUBLE_ATTACK:
            if (msg) msg->doubleattack = true;
            break;
        case ATTACK_DEFENCE:
            // On a final hit record the value goes straight into the damage; on an ordinary one it
            // adds to exe_defence.
            if (final) {
                if (auto v = valueOn(otherF)) final->damage += *v;
            } else if (msg) {
                if (auto v = valueOn(otherF)) msg->effect.exe_defence += *v;
            }
            break;
        case CLEAN_BUFF:
        case CLEAN_DEBUFF:
            // Choosing ids first means the cleaning of one fighter cannot disturb the list being
            // walked.
            for (FighterId id : chosen(code, t.area, otherF))
                if (FightCharacter* f = fight_.find(id))
                    type == CLEAN_BUFF ? f->cleanBuff() : f->cleanDebuff();
            break;
        case IMMORTAL_LIMIT:
            if (msg) msg->effect.immortal_limit = true;
            break;
        default:
            break;  // no trigger handler, or a hit-record type without a hit record
    }
}
