/*
 * Turns raw table rows into typed skill, buff and status records and interprets the small text
 * languages inside their columns. The row constructors read single columns directly and numbered
 * column families through shared loops that end at the first missing id. Texts joined by "&" are
 * kept as read and taken apart on request by judgeConditions, judgePairs and operandIds, which log
 * a malformed piece and go on with the rest. The table accessors all go through Tables::current(),
 * and a status's numeric value is computed on demand from attributes the caller supplies.
 */
#include "data/SkillTables.h"
#include "data/Tables.h"

#include <charconv>

#include "data/constants.h"
#include "engine/base/Log.h"

namespace data {
namespace {

// Splits a text at every `sep`; empty pieces stay.
std::vector<std::string_view> split(std::string_view text, char sep) {
    // The pieces are views into the given text, so they must not outlive it. There is at least one
    // piece: an empty text gives one empty piece, and "1&" gives "1" and "".
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

// Accepts a text only when the number fills it completely. "3x", " 3", "+3", the empty text and
// values beyond the range of int give nullopt; "-3" is read.
std::optional<int> parseInt(std::string_view text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace

const char* triggerEventName(int exe_type) {
    static const char* const names[] = {"onAttack", "onHitted", "onDied",  "onKill", "onCritical", "onDodge",
                                        "onStrike", "onTimer",  "onDying", "onXP",   "onOffence"};
    // Event 1 sits at index 0, hence the shift by one. Type 0 has no event and gives nullptr, so
    // callers must check before using the name.
    return exe_type >= 1 && exe_type <= 11 ? names[exe_type - 1] : nullptr;
}

std::vector<int> judgeConditions(std::string_view judge_type) {
    std::vector<int> out;
    for (std::string_view piece : split(judge_type, '&')) {
        auto n = parseInt(piece);
        // Zero means "no condition" and is dropped without a report, so "0" gives an empty list
        // while "1&4" gives {1} and a log line for the 4. An empty text is reported too, because
        // split hands over one empty piece.
        if (n && *n == 0) continue;
        if (!n || (*n != 1 && *n != 2 && *n != 3 && *n != 5)) {
            // The piece is a view without a terminating null, so its length has to be passed along
            // with the pointer.
            engine::logf("data: judge condition \"%.*s\" is not valid", static_cast<int>(piece.size()),
                         piece.data());
            continue;
        }
        out.push_back(*n);
    }
    return out;
}

std::vector<std::pair<int, std::string>> judgePairs(std::string_view text) {
    std::vector<std::pair<int, std::string>> out;
    for (std::string_view piece : split(text, '&')) {
        // Only the first colon separates, so a value may contain further colons, and "1:" gives an
        // empty value. Unlike judgeConditions, this takes any whole number as a condition number.
        size_t colon = piece.find(':');
        auto n = colon == std::string_view::npos ? std::nullopt : parseInt(piece.substr(0, colon));
        if (!n) {
            engine::logf("data: judge pair \"%.*s\" has no condition number", static_cast<int>(piece.size()),
                         piece.data());
            continue;
        }
        out.emplace_back(*n, std::string(piece.substr(colon + 1)));
    }
    return out;
}

// Decides by the type alone. For ADD_STATUS and ADD_STATUS_BUFF the answer is true without a look
// at the statuses they name, so a caller that needs to know about those has to ask again for each.
bool hitCanCarry(int status_type) {
    switch (status_type) {
        case EXTRA_ATTACK:
        case EXTRA_DEFENCE:
        case RECOVERY:
        case HEMATOPHAGY:
        case EXTRA_WEAK:
        case EXTRA_HEAL:
        case EXTRA_INJURE:
        case DOUBLE_ATTACK:
        case ADD_STATUS:
        case ADD_STATUS_BUFF:
        case IMMORTAL_LIMIT:
            return true;
        default:
            // The range includes both ends and relies on the numeric order of the constants: a
            // type numbered between these two counts as carried without being listed above.
            return status_type >= MAKE_ATTACK && status_type <= BLIND_PROB_CHANGE;
    }
}

namespace {

// Reads the companions of a family member; a missing one is reported like any
// other required column and reads as neutral.
struct Companions {
    // Held by reference, so a Companions must not outlive the row it reads.
    const Row& row;
    void report(std::string_view prefix, int n) const {
        // The log call needs null-terminated texts, so the names are copied into strings that live
        // until it returns.
        std::string table(row.tableName()), key = row.keyText(), column = Row::familyColumn(prefix, n);
        engine::logf("data: %s row %s: column %s is missing", table.c_str(), key.c_str(), column.c_str());
    }
    double number(std::string_view prefix, int n) const {
        auto v = row.memberNumber(prefix, n);
        if (!v) report(prefix, n);
        return v.value_or(0);
    }
    int integer(std::string_view prefix, int n) const {
        auto v = row.memberInt(prefix, n);
        if (!v) report(prefix, n);
        return v.value_or(0);
    }
    std::string text(std::string_view prefix, int n) const {
        auto v = row.memberText(prefix, n);
        if (!v) report(prefix, n);
        // "0" is the neutral judge type: judgeConditions turns it into an empty list, so a missing
        // column means no condition.
        return v.value_or("0");
    }
    // The optional readers report nothing, since for these columns absence is a legal state that
    // the entry keeps as nullopt.
    std::optional<std::string> optionalText(std::string_view prefix, int n) const {
        return row.memberText(prefix, n);
    }
    std::optional<double> optionalNumber(std::string_view prefix, int n) const {
        return row.memberNumber(prefix, n);
    }
};

// Collects members 1, 2, 3 and so on until an id is missing. A gap ends the family: with
// status_add1 and status_add3 but no status_add2, only the first is read. A missing companion
// column does not drop the member; it is logged and its neutral value used.
std::vector<StatusEntry> statusFamily(const Row& row) {
    Companions c{row};
    std::vector<StatusEntry> out;
    for (int n = 1;; ++n) {
        auto id = row.memberInt("status_add", n);
        if (!id) break;
        StatusEntry e;
        e.status_add = *id;
        e.status_prob = c.number("status_prob", n);
        e.status_target = c.integer("status_target", n);
        e.status_judge_type = c.text("status_judge_type", n);
        e.status_judge_target = c.optionalText("status_judge_target", n);
        e.status_judge_param = c.optionalText("status_judge_param", n);
        e.status_area_offset_left = c.optionalNumber("status_area_offset_left", n);
        e.status_area_offset_right = c.optionalNumber("status_area_offset_right", n);
        out.push_back(std::move(e));
    }
    return out;
}

// Follows the same rules as statusFamily, but buff members have no area offsets.
std::vector<BuffEntry> buffFamily(const Row& row) {
    Companions c{row};
    std::vector<BuffEntry> out;
    for (int n = 1;; ++n) {
        auto id = row.memberInt("buff_add", n);
        if (!id) break;
        BuffEntry e;
        e.buff_add = *id;
        e.buff_prob = c.number("buff_prob", n);
        e.buff_target = c.integer("buff_target", n);
        e.buff_judge_type = c.text("buff_judge_type", n);
        e.buff_judge_target = c.optionalText("buff_judge_target", n);
        e.buff_judge_param = c.optionalText("buff_judge_param", n);
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace

// The raw row is moved into the base first, so every read in the body goes through this object;
// raw is no longer to be used there.
SkillRow::SkillRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    skilltype = requiredInt("skilltype");
    // These two stay optional because absence differs from 0: without exe_type nothing is armed,
    // and isAreaHit treats a missing exe_target as an area hit.
    exe_type = optionalInt("exe_type");
    exe_target = optionalInt("exe_target");
    effective_left_offset = optionalNumber("effective_left_offset").value_or(0);
    effective_right_offset = optionalNumber("effective_right_offset").value_or(0);
    statuses = statusFamily(*this);
    buffs = buffFamily(*this);
    insider_cd = optionalInt("insider_cd").value_or(0);
}

const SkillTable& skill_data() {
    // The load is passed as a callable, which leaves it to once to decide when it runs. The other
    // table accessors below work the same way.
    return Tables::current().once<SkillTable>("skill_data", [] {
        return SkillTable::load({"skill_data", "id"});
    });
}

std::string missingExeTargetMessage(int skillId) {
    return "exe target of skill can not be nil, skill id is " + std::to_string(skillId);
}

BuffRow::BuffRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    time = requiredNumber("time");
    appendable = requiredInt("appendable");
    buff_or_debuff = requiredInt("buff_or_debuff");
    // Required here, though optional in SkillRow: a buff has to say whether its statuses are held
    // (0) or fire on an event.
    exe_type = requiredInt("exe_type");
    buff_image = requiredText("buff_image");
    effect = optionalText("effect");
    ani = optionalText("ani");
    offsetX = optionalNumber("offsetX");
    offsetY = optionalNumber("offsetY");
    offsetZ = optionalNumber("offsetZ");
    statuses = statusFamily(*this);
    insider_cd = optionalInt("insider_cd").value_or(0);
}

std::string BuffRow::iconPath() const {
    return std::string(BUFF_IMAGE_PATH) + buff_image + ".png";
}

const BuffTable& buff_data() {
    return Tables::current().once<BuffTable>("buff_data", [] {
        return BuffTable::load({"buff_data", "id"});
    });
}

TotalSkillRow::TotalSkillRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    name = requiredText("name");
    description = optionalText("description");
    icon = optionalText("icon");
    cd = optionalNumber("cd");
    skills = intFamily("skill");
}

const TotalSkillTable& total_skill_data() {
    return Tables::current().once<TotalSkillTable>("total_skill_data", [] {
        return TotalSkillTable::load({"total_skill_data", "id"});
    });
}

StatusRow::StatusRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    status_type = optionalInt("status_type");
    // The column holds either a number or a list of ids. With a text, value1 stays empty and
    // counts as 0 in value(), while operandIds reads the text.
    if (const Value* v = get("value1"); v && v->asText()) {
        operand = *v->asText();
    } else {
        value1 = optionalNumber("value1");
    }
    value2 = optionalNumber("value2");
    value3 = optionalNumber("value3");
    param1 = optionalInt("param1");
    param2 = optionalInt("param2");
    param3 = optionalInt("param3");
    target1 = optionalInt("target1");
    target2 = optionalInt("target2");
    target3 = optionalInt("target3");
}

// With param1 reading 200, value1 0.5, value2 30 and nothing else set, the result is (200 x 0.5 +
// 1 x 30) x 1 x 1 = 130. The attribute callback runs once for each param present, even if the
// matching value is absent, and must not be empty when there is one.
double StatusRow::value(const std::function<double(int selector, bool receiver)>& attribute) const {
    auto operandOf = [&](const std::optional<int>& param, const std::optional<int>& target) {
        return param ? attribute(*param, target.value_or(0) == 2) : 1.0;
    };
    double a1 = operandOf(param1, target1), a2 = operandOf(param2, target2), a3 = operandOf(param3, target3);
    return (a1 * value1.value_or(0) + a2 * value2.value_or(0)) * a3 * value3.value_or(1);
}

const StatusTable& status_data() {
    return Tables::current().once<StatusTable>("status_data", [] {
        return StatusTable::load({"status_data", "id"});
    });
}

const char* statusSelectorName(int selector) {
    // The selector is the index, so the order is fixed. The nullptr at 15 holds the place that
    // keeps "hematophagy" at 16 and the later names at their numbers.
    static const char* const names[] = {"science_point",
                                        "damage",
                                        "hp",
                                        "curhp",
                                        "lost_hp_share",
                                        "attackspeed",
                                        "movingspeed",
                                        "defence",
                                        "critical",
                                        "strike",
                                        "spellpower",
                                        "exe_defence",
                                        "exe_critical",
                                        "exe_dodge",
                                        "exe_strike",
                                        nullptr,
                                        "hematophagy",
                                        "healrate",
                                        "lost_hp",
                                        "cri_damage_add",
                                        "dodge_damage_add",
                                        "strike_damage_add",
                                        "blind"};
    return selector >= 0 && selector <= 22 ? names[selector] : nullptr;
}

std::string statusTypeMissingMessage(int statusId) {
    return "status type is nil in status data of statusid " + std::to_string(statusId);
}

std::string statusTypeNotCarriedMessage(int statusType) {
    return "can not execute the status_type of " + std::to_string(statusType);
}

// Splits the operand text by status type. Without an operand both lists are empty; ids keep the
// order of the text, and duplicates stay.
StatusOperandIds operandIds(const StatusRow& row) {
    StatusOperandIds out;
    if (!row.operand) return out;
    auto addAll = [&](std::string_view list, std::vector<int>& into) {
        for (std::string_view piece : split(list, '&')) {
            if (auto id = parseInt(piece)) {
                into.push_back(*id);
            } else {
                engine::logf("data: status_data row %d: operand piece \"%.*s\" is not an id", row.id,
                             static_cast<int>(piece.size()), piece.data());
            }
        }
    };
    std::string_view text = *row.operand;
    int type = row.status_type.value_or(0);
    if (type == ADD_STATUS_BUFF) {
        // "status=901001&901002/buff=3001" gives statuses {901001, 901002} and buffs {3001}. The
        // lengths 7 and 5 are those of the two prefixes; a part with neither prefix is skipped
        // without a report.
        for (std::string_view part : split(text, '/')) {
            if (part.rfind("status=", 0) == 0)
                addAll(part.substr(7), out.statuses);
            else if (part.rfind("buff=", 0) == 0)
                addAll(part.substr(5), out.buffs);
        }
    } else if (type == ADD_BUFF) {
        addAll(text, out.buffs);
    } else {
        // Every remaining type lands here, also a row without status_type, which counts as 0
        // above.
        addAll(text, out.statuses);
    }
    return out;
}

}  // namespace data
