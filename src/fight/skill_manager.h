#pragma once
// skill_manager: the statuses and buffs that a skill carries to one hit.
// Damage resolution makes one for every (attacker, target) pair of a hit,
// with a fresh hit record, and calls runSkill before it raises the hit's
// events and computes the damage. Instant statuses change only the hit
// record; buffs go to the attacker or the target through their status pools.
//
// It also owns the status value formula (statusValue), which the held and
// triggered statuses use the same way:
//   value = (A1 x value1 + A2 x value2) x A3 x value3,
// An = the attribute that selector paramN names, read on the receiving side
// when targetN is 2 and on the source side otherwise; 1 without paramN;
// value1 and value2 count 0 when absent, value3 1. Not floored here.
//
// A faulty data row (a status without a type, a type with no instant form, a
// selector that names nothing) throws FightDataFault with the developer
// message; damage resolution stops that hit and reports it.

#include <optional>
#include <stdexcept>
#include <string>

namespace data {
struct StatusRow;
}
class FightCharacter;
class FightMessage;

class FightDataFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The value of a status with these parameters, from `source` to `receiver`.
double statusValue(const data::StatusRow& row, const FightCharacter& source, const FightCharacter& receiver);
// The number a selector code (0 to 22, not 15) reads from a fighter.
double statusSelector(int selector, const FightCharacter& fighter);

class skill_manager {
public:
    skill_manager(FightCharacter& attacker, FightCharacter& target) : attacker_(attacker), target_(target) {}

    // Applies the statuses, then the buffs, of skill_data[skillId] for this pair; each entry
    // draws its own chance from the fight's random stream and is judged with (attacker, target).
    void runSkill(int skillId, FightMessage& msg);

private:
    // One instant status with the target code of the entry (or of the list that named it).
    void applyStatus(int statusId, int targetCode, FightMessage& msg, bool listed);
    void addBuff(int buffId, int targetCode);
    bool passes(double prob, const std::string& type, const std::optional<std::string>& judgeTarget,
                const std::optional<std::string>& judgeParam);

    FightCharacter& attacker_;
    FightCharacter& target_;
};
