/*
 * Loads the per-level figures of the lab rooms and the upgrade costs, and computes compound times
 * from them. Both compound functions look up the room level's row and apply the same reduction,
 * one returning seconds and the other the finished sentence. Either gives nullopt when the room
 * level has no row.
 */
#include "data/LabTables.h"
#include "data/Tables.h"

#include <cmath>

#include "engine/base/Log.h"

namespace data {
namespace {

// A number as the confirmation shows it: whole numbers without a point, others to two places.
std::string shownNumber(double v) {
    // Rounding comes first so that a value such as 44.999 counts as whole and prints as 45.
    double rounded = std::round(v * 100) / 100;
    if (rounded == std::floor(rounded)) return std::to_string(static_cast<long long>(rounded));
    // Past the whole-number test at least one decimal is nonzero, so stripping zeros stops before
    // the point: 12.50 becomes 12.5.
    std::string text = engine::formatf("%.2f", rounded);
    while (text.back() == '0') text.pop_back();
    return text;
}

}  // namespace

LabAdventureRow::LabAdventureRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    level = requiredInt("level");
}

LabCompoundRow::LabCompoundRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    speed_up = requiredNumber("speed_up");
}

LabGoldRow::LabGoldRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    speed = requiredInt("speed");
    limit = requiredInt("limit");
}

LabSmeltRow::LabSmeltRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    description = requiredText("description");
}

LabLevelupRow::LabLevelupRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    labtype = requiredInt("labtype");
    level = requiredInt("level");
    gold = requiredInt("gold");
    time = optionalInt("time");
    // Materials come from a numbered column family read by the base row, not from a single column.
    materials = materialFamily();
}

const LabAdventureTable& lab_adventure_data() {
    return Tables::current().once<LabAdventureTable>("lab_adventure_data", [] {
        return LabAdventureTable::load({"lab_adventure_data", "id"});
    });
}

const LabCompoundTable& lab_compound_data() {
    return Tables::current().once<LabCompoundTable>("lab_compound_data", [] {
        return LabCompoundTable::load({"lab_compound_data", "id"});
    });
}

const LabGoldTable& lab_gold_data() {
    return Tables::current().once<LabGoldTable>("lab_gold_data", [] {
        return LabGoldTable::load({"lab_gold_data", "id"});
    });
}

const LabSmeltTable& lab_smelt_data() {
    return Tables::current().once<LabSmeltTable>("lab_smelt_data", [] {
        return LabSmeltTable::load({"lab_smelt_data", "id"});
    });
}

const LabLevelupTable& lab_levelup_data() {
    return Tables::current().once<LabLevelupTable>("lab_levelup_data", [] {
        return LabLevelupTable::load({"lab_levelup_data", "id"});
    });
}

const LabLevelupRow* labLevelupCost(int labtype, int level) {
    // At level 10 there is nothing left to buy, so the function returns before find is asked for a
    // key that should not exist. Below that, labtype 2 at level 3 reads row 2003.
    if (level >= LAB_MAX_LEVEL) return nullptr;
    return lab_levelup_data().find(labtype * 1000 + level);
}

std::optional<double> compoundSeconds(int compoundTime, int roomLevel) {
    const LabCompoundRow* room = lab_compound_data().find(roomLevel);
    if (!room) return std::nullopt;
    // speed_up is a fraction, not a percentage: a base time of 3600 with 0.25 takes 2700 seconds.
    return compoundTime * (1 - room->speed_up);
}

std::optional<std::string> compoundConfirmText(int compoundTime, int roomLevel) {
    const LabCompoundRow* room = lab_compound_data().find(roomLevel);
    if (!room) return std::nullopt;
    // Same formula as compoundSeconds, so the two must change together or the text will disagree
    // with the time. The percentage shown adds 100 to the saving: 3600 seconds at 0.25 reads 125%
    // and 45 minutes.
    double seconds = compoundTime * (1 - room->speed_up);
    return std::to_string(roomLevel) + "级车间,时间加速" + shownNumber(room->speed_up * 100 + 100) +
           "%,只需" + shownNumber(seconds / 60) + "min";
}

}  // namespace data
