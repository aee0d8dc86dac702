#pragma once
// trigger_manager: the judge conditions of a status or buff entry (no state).
// An entry carries three texts: the condition codes joined by "&" ("0" is no
// condition), and optional "code:value" pairs of targets and parameters. The
// status pool tests them with the first and second fighters of the event, the
// hit's statuses with the attacker first and the target second.
//
//   1  hit points below param (a share of the total); target 1 tests the first fighter, else the second
//   2  hit points above param; as 1
//   3  buff layers: param "buff=layers" pairs joined by "/"; target 0 tests the first fighter, else
//      the second; holds when the fighter has at least that many layers of every buff named
//   5  attack count: param k >= 1; the first fighter's count is above 0 and a multiple of k
// Code 4 has no test and holds. A condition whose fighter is missing or whose
// param does not read fails.

#include <optional>
#include <string>
#include <string_view>

#include "fight/FightStatusManager.h"

class FightCharacter;

namespace trigger_manager {

JudgeSet decode_judge_conditions(std::string_view types,
                                 const std::optional<std::string>& targets = std::nullopt,
                                 const std::optional<std::string>& params = std::nullopt);

// True when every listed condition holds, tested in list order (an empty list holds).
bool judge_conditions(const JudgeSet& judge, const FightCharacter* first, const FightCharacter* second);

}  // namespace trigger_manager
