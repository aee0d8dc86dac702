/*
 * Hides the row types of the tables behind two closures per table, so that a caller can loop over
 * them and compare a new load with the shared one by row count. Building the list reads no table;
 * each load happens when its closure is called. entry() makes both closures from one accessor, and
 * allTables() puts the results in a list that is built again on every call.
 */
#pragma once
// Every table of the data floor, for tests and the load benchmark: its name,
// a fresh load that bypasses the shared instance, and the shared accessor.

#include <cstddef>
#include <functional>
#include <vector>

#include "data/ArenaAwardsTable.h"
#include "data/ClassUpdateTable.h"
#include "data/ComponentEffectTable.h"
#include "data/ComponentStrengthenTable.h"
#include "data/ComponentTable.h"
#include "data/CoreTable.h"
#include "data/DiamondUpdateTable.h"
#include "data/GradeExpTable.h"
#include "data/HandOfMidasTable.h"
#include "data/ImageTable.h"
#include "data/ItemTable.h"
#include "data/LabTables.h"
#include "data/MarketLevelTable.h"
#include "data/MarketTable.h"
#include "data/RechargeTable.h"

namespace tables_under_test {

struct TableEntry {
    // A bare pointer that is not copied, so it has to outlive the entry; string literals do.
    const char* name;
    std::function<size_t()> loadFresh;  // rows of a new, unshared load
    std::function<size_t()> shared;     // rows of the shared table
};

// T is deduced from the accessor's return type, so the fresh load and the shared table cannot
// differ in type. key names the table's key column.
template <class T>
TableEntry entry(const char* name, const char* key, const T& (*accessor)()) {
    // The closures outlive this call, so they capture the parameters by value. The fresh table is
    // a temporary that is gone once its size is taken.
    return {name, [=] { return T::load({name, key}).size(); }, [=] { return accessor().size(); }};
}

// A new table needs one line here, with its own key column: grade_exp_data goes by "level", the
// others by "id".
inline std::vector<TableEntry> allTables() {
    using namespace data;
    return {
        entry("item_data", "id", &item_data),
        {"component_data",
         [] {
             // Written out by hand because the load goes through Table<ComponentRow> itself, not
             // through a type deduced from the accessor.
             return Table<ComponentRow>::load({"component_data", "id"}).size();
         },
         [] { return component_data().size(); }},
        entry("elementstone_data", "id", &elementstone_data),
        entry("component_effect_data", "id", &component_effect_data),
        entry("component_strengthen_data", "id", &component_strengthen_data),
        entry("image_data", "id", &image_data),
        entry("grade_exp_data", "level", &grade_exp_data),
        entry("class_update_data", "id", &class_update_data),
        entry("diamond_update_data", "id", &diamond_update_data),
        entry("core_data", "id", &core_data),
        entry("core_strengthen", "id", &core_strengthen),
        entry("arenaawards_data", "id", &arenaawards_data),
        entry("market_data", "id", &market_data),
        entry("market_level_data", "id", &market_level_data),
        entry("handofmidas_data", "id", &handofmidas_data),
        entry("recharge_data", "id", &recharge_data),
        entry("lab_adventure_data", "id", &lab_adventure_data),
        entry("lab_compound_data", "id", &lab_compound_data),
        entry("lab_gold_data", "id", &lab_gold_data),
        entry("lab_smelt_data", "id", &lab_smelt_data),
        entry("lab_levelup_data", "id", &lab_levelup_data),
    };
}

}  // namespace tables_under_test
