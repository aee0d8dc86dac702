/*
 * Returns fixed JSON rows for three tables, keyed by table path, in the form that FightTables
 * merges over the shipped data by "id". The rows form chains: a total_skill_data row names a
 * skill, and the skill names the statuses it adds together with their target, probability and
 * judge type. Buff rows carry their statuses in the same fields.
 */
#pragma once
// Rows laid over the shipped tables for the fight's tests: passive skills that
// arm triggers and halos, and buffs (the status ids are only handed to the
// test status manager).

#include <map>
#include <string>

namespace fighttest {

// Trigger and halo rows of skill_data (990101 ..) and the buffs of buff_data (990001 ..).
inline std::map<std::string, std::string> fightRows() {
    // Example of a chain: 990200 names skill 990106, which adds statuses 999009 and 999010, both
    // with target 2. Some rows differ from their neighbours on purpose of a case: 990110 alone has
    // probability 0, 990102 alone has an insider_cd, 990107 alone sets area offsets, and buff
    // 990002 adds no status. The second status of 990104 has judge type "2", while
    // TestStatusManager::judgeConditions() refuses a judge set that holds code 2. Keep ids unique
    // within a list, since a later row replaces an earlier one with the same id.
    return {
        {"data/skill_data.json", R"([
  {"id": 990101, "skilltype": 0, "exe_type": 9, "status_add1": 999001, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990102, "skilltype": 0, "exe_type": 8, "insider_cd": 3, "status_add1": 999002, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990103, "skilltype": 0, "exe_type": 0,
   "status_add1": 999003, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0",
   "status_add2": 999004, "status_target2": 6, "status_prob2": 1, "status_judge_type2": "0"},
  {"id": 990104, "skilltype": 0, "exe_type": 2,
   "status_add1": 999006, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0",
   "status_add2": 999007, "status_target2": 1, "status_prob2": 1, "status_judge_type2": "2"},
  {"id": 990105, "skilltype": 0, "exe_type": 2, "status_add1": 999008, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990106, "skilltype": 0, "exe_type": 0,
   "status_add1": 999009, "status_target1": 2, "status_prob1": 1, "status_judge_type1": "0",
   "status_add2": 999010, "status_target2": 2, "status_prob2": 1, "status_judge_type2": "0"},
  {"id": 990107, "skilltype": 0, "exe_type": 0, "status_add1": 999011, "status_target1": 3, "status_prob1": 1, "status_judge_type1": "0",
   "status_area_offset_left1": -50, "status_area_offset_right1": 100},
  {"id": 990109, "skilltype": 0, "exe_type": 8, "status_add1": 999015, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990110, "skilltype": 0, "exe_type": 1, "status_add1": 999016, "status_target1": 1, "status_prob1": 0, "status_judge_type1": "0"}
])"},
        {"data/buff_data.json", R"([
  {"id": 990001, "time": 3, "appendable": 3, "buff_or_debuff": 1, "exe_type": 0, "buff_image": "b1",
   "status_add1": 999012, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990002, "time": 3, "appendable": 1, "buff_or_debuff": 1, "exe_type": 0, "buff_image": "b2"},
  {"id": 990003, "time": 3, "appendable": 99, "buff_or_debuff": 0, "exe_type": 8, "buff_image": "b3",
   "status_add1": 999013, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990004, "time": 3, "appendable": 3, "buff_or_debuff": 1, "exe_type": 0, "buff_image": "b4",
   "status_add1": 999014, "status_target1": 2, "status_prob1": 1, "status_judge_type1": "0"}
])"},
        {"data/total_skill_data.json", R"([
  {"id": 990100, "name": "halo passive", "skill1": 990103},
  {"id": 990200, "name": "two halos", "skill1": 990106},
  {"id": 990300, "name": "area halo", "skill1": 990107}
])"},
    };
}

}  // namespace fighttest
