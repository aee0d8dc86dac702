/*
 * Carries the statuses and buffs of one skill_data row to one attacker and target. Each entry of
 * the row first has to pass its chance and its judge. A status that passes is added into the hit
 * record, while a buff goes straight to the fighter it names. A data fault throws out of the whole
 * run, and what earlier entries already added to the record or the fighters stays there.
 */
#include "fight/skill_manager.h"

#include "data/SkillTables.h"
#include "data/constants.h"
#include "engine/platform/Random.h"
#include "fight/FightCharacter.h"
#include "fight/FightContext.h"
#include "fight/FightMessage.h"
#include "fight/FightStatusManager.h"

using namespace data;

namespace {

JudgeSet decodeJudge(const std::string& type, const std::optional<std::string>& target,
                     const std::optional<std::string>& param) {
    // The maps are keyed by condition code. An absent target or param text leaves its map empty.
    JudgeSet judge;
    judge.codes = judgeConditions(type);
    if (target)
        for (const auto& [code, text] : judgePairs(*target)) {
            // std::stoi throws different types for text without a number and for a number out of
            // range. Both become FightDataFault here, so callers have one type to catch.
            try {
                judge.targets[code] = std::stoi(text);
            } catch (const std::exception&) {
                throw FightDataFault("judge target " + std::to_string(code) + ":" + text +
                                     " is not a number");
            }
        }
    if (param)
        for (const auto& [code, text] : judgePairs(*param)) judge.params[code] = text;
    return judge;
}

}  // namespace

// A selector without a name throws, but a named attribute that the fighter lacks reads as 0.
double statusSelector(int selector, const FightCharacter& fighter) {
    const char* name = statusSelectorName(selector);
    if (!name)
        throw FightDataFault("the attribute selector " + std::to_string(selector) + " names no attribute");
    return fighter.getAttribute(name).value_or(0);
}

double statusValue(const StatusRow& row, const FightCharacter& source, const FightCharacter& receiver) {
    return row.value([&](int selector, bool onReceiver) {
        return statusSelector(selector, onReceiver ? receiver : source);
    });
}

void skill_manager::runSkill(int skillId, FightMessage& msg) {
    const SkillRow* row = skill_data().find(skillId);
    if (!row) throw FightDataFault("skill " + std::to_string(skillId) + " is not in skill_data");
    // Every entry draws from the fight's random stream in row order, statuses first, so adding or
    // moving entries changes the later draws of the fight.
    for (const StatusEntry& e : row->statuses)
        if (passes(e.status_prob, e.status_judge_type, e.status_judge_target, e.status_judge_param))
            applyStatus(e.status_add, e.status_target, msg, false);
    for (const BuffEntry& e : row->buffs)
        if (passes(e.buff_prob, e.buff_judge_type, e.buff_judge_target, e.buff_judge_param))
            addBuff(e.buff_add, e.buff_target);
}

bool skill_manager::passes(double prob, const std::string& type,
                           const std::optional<std::string>& judgeTarget,
                           const std::optional<std::string>& judgeParam) {
    // The draw comes before any test, so an entry uses up one number whether it passes or not.
    const double r = attacker_.fight().random().nextDouble();
    // With prob 0.3 a draw of 0.25 passes and 0.31 fails; a draw equal to prob passes.
    if (prob < r) return false;
    // Decoding waits until the chance has passed, so a bad judge text throws only on those draws.
    const JudgeSet judge = decodeJudge(type, judgeTarget, judgeParam);
    if (judge.codes.empty()) return true;  // "0": always
    FightStatusManager* judges = attacker_.statuspool().statusmgr();
    // An attacker without a status manager passes unjudged.
    return !judges || judges->judgeConditions(judge, &attacker_, &target_);
}

void skill_manager::applyStatus(int statusId, int targetCode, FightMessage& msg, bool listed) {
    const StatusRow* row = status_data().find(statusId);
    if (!row || !row->status_type) throw FightDataFault(statusTypeMissingMessage(statusId));
    const int type = *row->status_type;
    if (type == ADD_STATUS || type == ADD_STATUS_BUFF) {
        // Only one level of listing is allowed: a listed status that is itself a list throws,
        // which also rules out endless recursion.
        if (listed) throw FightDataFault(statusTypeNotCarriedMessage(type));  // lists are expanded once
        const StatusOperandIds ids = operandIds(*row);
        for (int id : ids.statuses) applyStatus(id, targetCode, msg, true);
        if (type == ADD_STATUS_BUFF)
            for (int id : ids.buffs) addBuff(id, targetCode);
        return;
    }
    // For a team or area code both flags are false, and the types that test them then add nothing.
    const bool toTarget = targetCode == TARGET, toSelf = targetCode == OWNERSELF;
    // Worked out only in the cases that call it, so flag types such as DOUBLE_ATTACK never read
    // the row's selectors.
    auto value = [&] { return statusValue(*row, attacker_, target_); };
    HitEffect& fx = msg.effect;
    switch (type) {
        case EXTRA_ATTACK:
            if (toSelf) throw FightDataFault("why the target of extra attack is ownerself?????");
            if (toTarget) fx.extra_attack += value();
            return;
        case EXTRA_DEFENCE:
            if (toSelf) throw FightDataFault("why the target of extra defence is ownerself?????");
            if (toTarget) fx.extra_defence += value();
            return;
        // The plain field is the attacker's share here: healing the target goes to re_heal.
        case RECOVERY:
            if (toTarget) msg.re_heal += value();
            if (toSelf) msg.heal += value();
            return;
        // The other way round from RECOVERY: damage is the target's share and re_damage falls on
        // the attacker.
        case MAKE_ATTACK:
            if (toTarget) msg.damage += value();
            if (toSelf) msg.re_damage += value();
            return;
        // From here on the target code is ignored, and the value or flag goes to the hit whichever
        // side the entry names.
        case HEMATOPHAGY:
            fx.hematophagy += value();
            return;
        case EXTRA_WEAK:
            fx.extra_weak += value();
            return;
        case EXTRA_HEAL:
            fx.extra_heal += value();
            return;
        case EXTRA_INJURE:
            fx.extra_injure += value();
            return;
        case DOUBLE_ATTACK:
            msg.doubleattack = true;
            return;
        case ATTACK_DEFENCE:
            fx.exe_defence += value();
            return;
        case CRI_PROB_CHANGE:
            fx.exe_critical += value();
            return;
        case DODGE_PROB_CHANGE:
            fx.exe_dodge += value();
            return;
        case STRIKE_PROB_CHANGE:
            fx.exe_strike += value();
            return;
        case CRI_DAMAGE_ADD:
            fx.cri_damage_add += value();
            return;
        case DODGE_DAMAGE_ADD:
            fx.dodge_damage_add += value();
            return;
        case STRIKE_DAMAGE_ADD:
            fx.strike_damage_add += value();
            return;
        case BLIND_PROB_CHANGE:
            fx.blind += value();
            return;
        case IMMORTAL_LIMIT:
            fx.immortal_limit = true;
            return;
        // Types that only make sense while held, such as VERTIGO or SHIELD, end up here.
        default:
            throw FightDataFault(statusTypeNotCarriedMessage(type));
    }
}

// The attacker is recorded as the source on both sides; any other target code adds no buff.
void skill_manager::addBuff(int buffId, int targetCode) {
    if (targetCode == OWNERSELF) {
        attacker_.addBuff(buffId, attacker_.getId());
    } else if (targetCode == TARGET) {
        target_.addBuff(buffId, attacker_.getId());
    }
}
