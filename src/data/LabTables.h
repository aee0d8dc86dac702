#pragma once
// The lab tables: the figures of the four rooms per room level 1..10, and the
// cost of raising a room a level (lab_levelup_data, keyed by kind x 1000 + level).

#include <optional>
#include <string>
#include <vector>

#include "data/Table.h"

namespace data {

struct LabAdventureRow : Row {  // command centre
    explicit LabAdventureRow(Row raw);
    int id = 0;
    int level = 0;  // task level the centre offers
};
using LabAdventureTable = Table<LabAdventureRow>;
const LabAdventureTable& lab_adventure_data();

struct LabCompoundRow : Row {  // compound room
    explicit LabCompoundRow(Row raw);
    int id = 0;
    double speed_up = 0;  // share of a compound's time saved
};
using LabCompoundTable = Table<LabCompoundRow>;
const LabCompoundTable& lab_compound_data();

struct LabGoldRow : Row {  // gold room
    explicit LabGoldRow(Row raw);
    int id = 0;
    int speed = 0;  // gold a minute
    int limit = 0;  // most gold held
};
using LabGoldTable = Table<LabGoldRow>;
const LabGoldTable& lab_gold_data();

struct LabSmeltRow : Row {  // smelt room
    explicit LabSmeltRow(Row raw);
    int id = 0;
    std::string description;  // forge quality mix ("绿色*3蓝色*1")
};
using LabSmeltTable = Table<LabSmeltRow>;
const LabSmeltTable& lab_smelt_data();

struct LabLevelupRow : Row {
    explicit LabLevelupRow(Row raw);
    int id = 0;
    int labtype = 0;  // LAB_TYPE_
    int level = 0;    // the level raised from
    int gold = 0;
    std::optional<int> time;  // seconds; the server gives a running upgrade's remaining time
    std::vector<ItemCount> materials;
};
using LabLevelupTable = Table<LabLevelupRow>;
const LabLevelupTable& lab_levelup_data();

inline constexpr int LAB_MAX_LEVEL = 10;

// Cost of raising a room of `labtype` from `level`; nullptr, without a lookup, at the top level.
const LabLevelupRow* labLevelupCost(int labtype, int level);
// Seconds a compound of base time t takes in a compound room of `level`: t x (1 - speed_up).
std::optional<double> compoundSeconds(int compoundTime, int roomLevel);
// The compound confirmation: level + "级车间,时间加速" + (speed_up x 100 + 100) + "%,只需" + minutes + "min".
std::optional<std::string> compoundConfirmText(int compoundTime, int roomLevel);

}  // namespace data
