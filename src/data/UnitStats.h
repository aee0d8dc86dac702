#pragma once
// The stat block of a battle unit: its power, element points and battle values.
// A soul's row (major_factor_data) and a monster's row (monster_data) read it
// from their columns through UnitStatsRow; an arena foe's unit carries one.

#include "data/Row.h"

namespace data {

struct UnitStats {
    double science_point = 0;
    double wind = 0, fire = 0, water = 0, light = 0, dark = 0;  // element points
    double defence = 0, critical = 0, dodge = 0, strike = 0, spellpower = 0;
    double ex_attack_point = 0, ex_defence_point = 0;
};

// Whether a table gives the two extra points in every row.
enum class ExtraPoints { Required, Optional };

// A table row that carries the block. Power and element points are required; the battle
// values read 0 when absent, and so do the extra points where they are optional.
struct UnitStatsRow : Row, UnitStats {
protected:
    UnitStatsRow(Row raw, ExtraPoints extra);
};

}  // namespace data
