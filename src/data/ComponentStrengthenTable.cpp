/*
 * Reads component_strengthen_data rows into typed fields and serves the table through the current
 * Tables.
 */
#include "data/ComponentStrengthenTable.h"
#include "data/Tables.h"

namespace data {

ComponentStrengthenRow::ComponentStrengthenRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    equip_quality = requiredInt("equip_quality");
    intensify_level = requiredInt("intensify_level");
    // The bonus columns may be absent and then stay empty, which differs from a bonus of 0.
    // bonusFor() reads the same columns by name, not these fields.
    critical = optionalInt("critical");
    defence = optionalInt("defence");
    dodge = optionalInt("dodge");
    ex_attack_point = optionalInt("ex_attack_point");
    ex_defence_point = optionalInt("ex_defence_point");
    strike = optionalInt("strike");
    materials = materialFamily();
}

const ComponentStrengthenTable& component_strengthen_data() {
    return Tables::current().once<ComponentStrengthenTable>("component_strengthen_data", [] {
        return ComponentStrengthenTable::load({"component_strengthen_data", "id"});
    });
}

}  // namespace data
