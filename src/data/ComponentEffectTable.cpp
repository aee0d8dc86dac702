/*
 * Reads component_effect_data rows into typed fields, with no column optional, and serves the
 * table through the current Tables.
 */
#include "data/ComponentEffectTable.h"
#include "data/Tables.h"

namespace data {

ComponentEffectRow::ComponentEffectRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    name = requiredText("name");
    intro = requiredText("intro");
    attr = requiredText("attr");
    // Read as a number, not an integer, so a fractional raise keeps its fraction.
    value = requiredNumber("value");
    need_count = requiredInt("need_count");
    image_id = requiredText("image_id");
}

const ComponentEffectTable& component_effect_data() {
    return Tables::current().once<ComponentEffectTable>("component_effect_data", [] {
        return ComponentEffectTable::load({"component_effect_data", "id"});
    });
}

}  // namespace data
