/*
 * Fills the stat block from the row's own columns during construction, so a derived row can
 * already use both in its constructor body.
 */
#include "data/UnitStats.h"

#include <utility>

namespace data {

UnitStatsRow::UnitStatsRow(Row raw, ExtraPoints extra) : Row(std::move(raw)) {
    // The columns are read through integer getters but stored as doubles, so later arithmetic on
    // them keeps fractions.
    science_point = requiredInt("science_point");
    wind = requiredInt("wind");
    fire = requiredInt("fire");
    water = requiredInt("water");
    light = requiredInt("light");
    dark = requiredInt("dark");
    defence = optionalInt("defence").value_or(0);
    critical = optionalInt("critical").value_or(0);
    dodge = optionalInt("dodge").value_or(0);
    strike = optionalInt("strike").value_or(0);
    spellpower = optionalInt("spellpower").value_or(0);
    if (extra == ExtraPoints::Required) {
        ex_attack_point = requiredInt("ex_attack_point");
        ex_defence_point = requiredInt("ex_defence_point");
    } else {
        ex_attack_point = optionalInt("ex_attack_point").value_or(0);
        ex_defence_point = optionalInt("ex_defence_point").value_or(0);
    }
}

}  // namespace data
