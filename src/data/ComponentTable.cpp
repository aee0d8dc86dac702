/*
 * Loads the parts and answers lookups by id across two tables: the part rows first, then the
 * elementstone rows. Rows hold typed copies of their columns, while mainBase() goes back to the
 * raw column named by the part's main attribute. find() adds a log line to what tryFind() does, so
 * tryFind() suits ids that may be missing.
 */
#include "data/ComponentTable.h"
#include "data/Tables.h"

#include "engine/base/Log.h"

namespace data {

const char* mainAttrName(int main_attr) {
    static const char* const names[] = {"defence", "dodge",           "critical",
                                        "strike",  "ex_attack_point", "ex_defence_point"};
    // Codes count from 1, so 1 gives "defence" and 6 "ex_defence_point"; the order of the names
    // must match the codes in the table.
    if (main_attr < 1 || main_attr > 6) return nullptr;
    return names[main_attr - 1];
}

ComponentRow::ComponentRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    name = requiredText("name");
    intro = optionalText("intro");
    image_id = optionalInt("image_id");
    bag_item_type = requiredInt("bag_item_type");
    equip_quality = requiredInt("equip_quality");
    pos = optionalInt("pos");
    equip_condition = optionalText("equip_condition");
    main_attr = optionalInt("main_attr");
    main_defence = optionalInt("main_defence");
    main_dodge = optionalInt("main_dodge");
    main_critical = optionalInt("main_critical");
    main_strike = optionalInt("main_strike");
    main_ex_attack_point = optionalInt("main_ex_attack_point");
    main_ex_defence_point = optionalInt("main_ex_defence_point");
    sub_critical = optionalInt("sub_critical");
    sub_defence = optionalInt("sub_defence");
    sub_dodge = optionalInt("sub_dodge");
    sub_ex_attack_point = optionalInt("sub_ex_attack_point");
    sub_ex_defence_point = optionalInt("sub_ex_defence_point");
    sub_spellpower = optionalInt("sub_spellpower");
    sub_strike = optionalInt("sub_strike");
    price_smeltsnum = optionalInt("price_smeltsnum");
    level = optionalInt("level");
}

std::optional<int> ComponentRow::mainBase() const {
    const char* attr = main_attr ? mainAttrName(*main_attr) : nullptr;
    if (!attr) return std::nullopt;
    // With main_attr 3 the name is "critical" and the column read is "main_critical".
    return getInt(std::string("main_") + attr);
}

// A part without a condition fits nobody. Soul 3 matches "all" or "soul_3"; an empty career or
// attack type is skipped, so it can't match an empty condition.
bool ComponentRow::wearableBy(int soul, std::string_view career, std::string_view attacktype) const {
    if (!equip_condition) return false;
    const std::string& c = *equip_condition;
    return c == "all" || c == "soul_" + std::to_string(soul) || (!career.empty() && c == career) ||
           (!attacktype.empty() && c == attacktype);
}

const ComponentRow* ComponentTable::tryFind(int id) const {
    // The base class's lookup is named explicitly, as a plain tryFind() would call this method
    // again. An id in both tables gives the part row.
    if (const ComponentRow* part = Table<ComponentRow>::tryFind(id)) return part;
    return runes_->tryFind(id);
}

const ComponentRow* ComponentTable::find(int id) const {
    const ComponentRow* row = tryFind(id);
    if (!row)
        engine::logf("data: %s has no row for key %d (nor %s)", name().c_str(), id, runes_->name().c_str());
    return row;
}

const ElementstoneTable& elementstone_data() {
    return Tables::current().once<ElementstoneTable>("elementstone_data", [] {
        return ElementstoneTable::load({"elementstone_data", "id"});
    });
}

const ComponentTable& component_data() {
    return Tables::current().once<ComponentTable>("component_data", [] {
        // elementstone_data() is called within the loader, so the second table is there before any
        // part lookup can fall back on it.
        return ComponentTable(Table<ComponentRow>::load({"component_data", "id"}), elementstone_data());
    });
}

}  // namespace data
