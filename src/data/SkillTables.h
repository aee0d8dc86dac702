#pragma once
// The effects of the battle: total_skill_data (skills as the player sees
// them), skill_data (executable effects: whom a hit reaches, the statuses and
// buffs it carries, what a passive arms), buff_data (timed, stackable buffs and
// debuffs) and status_data (status effects and the operands of their value).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/Table.h"

namespace data {

// One member of a row's status family (status_add1, status_target1, ...).
struct StatusEntry {
    int status_add = 0;  // status_data id
    double status_prob = 0;
    int status_target = 0;                           // target code
    std::string status_judge_type;                   // condition numbers joined by "&"; "0" none
    std::optional<std::string> status_judge_target;  // "n:side" pairs joined by "&"
    std::optional<std::string> status_judge_param;   // "n:value" pairs joined by "&"
    std::optional<double> status_area_offset_left, status_area_offset_right;  // a halo's area
};

// One member of a row's buff family (buff_add1, buff_target1, ...).
struct BuffEntry {
    int buff_add = 0;  // buff_data id
    double buff_prob = 0;
    int buff_target = 0;  // 1 the caster, 5 the target
    std::string buff_judge_type;
    std::optional<std::string> buff_judge_target;
    std::optional<std::string> buff_judge_param;
};

// Trigger event of an armed row's exe_type 1..11 ("onAttack" .. "onOffence"); nullptr otherwise.
const char* triggerEventName(int exe_type);
// The condition numbers of a judge type text ("1&3" -> {1, 3}); an empty list for "0".
// Numbers other than 1, 2, 3 and 5 are reported and left out.
std::vector<int> judgeConditions(std::string_view judge_type);
// The pairs of a judge target or param text ("1:0.3&3:2050001=2" -> {{1, "0.3"}, {3, "2050001=2"}}).
std::vector<std::pair<int, std::string>> judgePairs(std::string_view text);
// Whether a status of this type can act on the one hit that carries it (types 16 and 17
// can, when the statuses they name can).
bool hitCanCarry(int status_type);

struct SkillRow : Row {
    explicit SkillRow(Row raw);

    int id = 0;
    int skilltype = 0;  // 0 passive or assist effect, 1 normal attack, 2 XP; other values deal nothing
    std::optional<int> exe_type;    // armed rows: 0 always on, 1..11 a trigger event; absent arms nothing
    std::optional<int> exe_target;  // hits: target code; absent is taken as an area hit and stops the hit
    double effective_left_offset = 0, effective_right_offset = 0;  // area bounds, stage points
    std::vector<StatusEntry> statuses;
    std::vector<BuffEntry> buffs;
    int insider_cd = 0;  // whole seconds between firings of a trigger

    // 1 (the caster) and 5 (the locked targets) are single hits; every other code an area hit.
    bool isAreaHit() const { return !exe_target || (*exe_target != 1 && *exe_target != 5); }
};
using SkillTable = Table<SkillRow>;
const SkillTable& skill_data();

// The stop of a hit whose row lacks exe_target.
std::string missingExeTargetMessage(int skillId);

struct BuffRow : Row {
    explicit BuffRow(Row raw);

    int id = 0;
    double time = 0;         // seconds each stack lasts, real time
    int appendable = 0;      // most stacks; a new one at the limit replaces the oldest
    int buff_or_debuff = 0;  // 0 debuff, other values buff
    int exe_type = 0;        // 0 statuses held while stacks are; 1..11 they fire on that event
    std::string buff_image;  // icon BUFF_IMAGE_PATH + buff_image + ".png"
    std::optional<std::string> effect, ani;  // looping effect on the holder
    std::optional<double> offsetX, offsetY, offsetZ;
    std::vector<StatusEntry> statuses;
    int insider_cd = 0;

    bool isBuff() const { return buff_or_debuff != 0; }
    std::string iconPath() const;
};
using BuffTable = Table<BuffRow>;
const BuffTable& buff_data();

struct TotalSkillRow : Row {
    explicit TotalSkillRow(Row raw);

    int id = 0;  // figure x 100 + 0 passive, 1 normal attack, 2 XP; assist skills use their skill id
    std::string name;
    std::optional<std::string> description;
    std::optional<std::string> icon;  // "skill_new/skill/" + icon + ".png"
    std::optional<double> cd;         // XP rows: cool-down, seconds
    std::vector<int> skills;          // skill_data ids; a passive's are armed when its fighter joins
};
using TotalSkillTable = Table<TotalSkillRow>;
const TotalSkillTable& total_skill_data();

struct StatusRow : Row {
    explicit StatusRow(Row raw);

    int id = 0;                      // 9, the type as two digits, n as three
    std::optional<int> status_type;  // absent stops the status with statusTypeMissingMessage
    std::optional<double> value1, value2, value3;
    std::optional<int> param1, param2, param3;     // attribute selectors
    std::optional<int> target1, target2, target3;  // 2: read from the receiver; else from the source
    // value1 when it is a text: the ids of the statuses or buffs a type 6, 16 or 17 status adds
    // ("901001&902001", or "status=" ids "/buff=" ids).
    std::optional<std::string> operand;

    // (A1 x value1 + A2 x value2) x A3 x value3, where An is 1 without paramN and otherwise
    // attribute(paramN, receiver) with receiver = (targetN == 2); value1 and value2 count 0
    // when absent, value3 1.
    double value(const std::function<double(int selector, bool receiver)>& attribute) const;
};
using StatusTable = Table<StatusRow>;
const StatusTable& status_data();

// The unit attribute an operand selector 0..22 reads ("science_point", "damage", ...).
// Selectors 4 and 18 are derived: "lost_hp_share" is (hp - curhp) / hp and "lost_hp" hp - curhp.
// nullptr for 15 and out of range.
const char* statusSelectorName(int selector);

// The stops of a status applied by a hit.
std::string statusTypeMissingMessage(int statusId);
std::string statusTypeNotCarriedMessage(int statusType);

// Ids that the operand of a type 6, 16 or 17 status names: statuses, then buffs.
struct StatusOperandIds {
    std::vector<int> statuses;
    std::vector<int> buffs;
};
StatusOperandIds operandIds(const StatusRow& row);

}  // namespace data
