#pragma once
// component_strengthen_data: one row per strengthen level of one part quality,
// with the bonus to the main attribute and the cost of reaching the level.

#include <optional>
#include <string_view>
#include <vector>

#include "data/Table.h"

namespace data {

struct ComponentStrengthenRow : Row {
    explicit ComponentStrengthenRow(Row raw);

    int id = 0;
    int equip_quality = 0;
    int intensify_level = 0;
    std::optional<int> critical, defence, dodge, ex_attack_point, ex_defence_point, strike;
    std::vector<ItemCount> materials;  // material / material_num family

    // The bonus column named by a main attribute name ("defence", ...).
    std::optional<int> bonusFor(std::string_view attr) const { return getInt(attr); }
};

using ComponentStrengthenTable = Table<ComponentStrengthenRow>;
const ComponentStrengthenTable& component_strengthen_data();

}  // namespace data
