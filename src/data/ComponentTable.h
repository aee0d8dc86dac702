#pragma once
// component_data, the part catalogue, and elementstone_data, the runes. Both
// share one row type; a part-only column is absent on a rune. A lookup in
// component_data of an id it lacks answers with the rune of that id.

#include <optional>
#include <string>
#include <string_view>

#include "data/Table.h"

namespace data {

// Name of a part's main attribute 1..6 ("defence" .. "ex_defence_point"); nullptr out of range.
const char* mainAttrName(int main_attr);

struct ComponentRow : Row {
    explicit ComponentRow(Row raw);

    int id = 0;
    std::string name;
    std::optional<std::string> intro;
    std::optional<int> image_id;
    int bag_item_type = 0;  // 50 parts, 51 runes
    int equip_quality = 0;
    // Parts only.
    std::optional<int> pos;  // slot 1..4
    std::optional<std::string> equip_condition;
    std::optional<int> main_attr;
    std::optional<int> main_defence, main_dodge, main_critical, main_strike, main_ex_attack_point,
        main_ex_defence_point;
    std::optional<int> sub_critical, sub_defence, sub_dodge, sub_ex_attack_point, sub_ex_defence_point,
        sub_spellpower, sub_strike;
    std::optional<int> price_smeltsnum;
    // Runes only.
    std::optional<int> level;

    // Base value of the main attribute (the "main_" column it names).
    std::optional<int> mainBase() const;
    // Whether a soul with this career and attack type may wear the part.
    bool wearableBy(int soul, std::string_view career, std::string_view attacktype) const;
};

using ElementstoneTable = Table<ComponentRow>;
const ElementstoneTable& elementstone_data();

class ComponentTable : public Table<ComponentRow> {
public:
    ComponentTable(Table<ComponentRow> parts, const ElementstoneTable& runes)
        : Table<ComponentRow>(std::move(parts)), runes_(&runes) {}

    // The part, else the rune of the same id, else nullptr after reporting the key.
    const ComponentRow* find(int id) const;
    const ComponentRow* tryFind(int id) const;
    bool contains(int id) const { return tryFind(id) != nullptr; }
    // Enumeration (inherited) yields the parts only.

private:
    const ElementstoneTable* runes_;
};

const ComponentTable& component_data();

}  // namespace data
