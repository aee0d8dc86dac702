#pragma once
// component_effect_data: part set effects. A set is complete for every
// need_count worn pieces that carry its id.

#include <string>

#include "data/Table.h"

namespace data {

struct ComponentEffectRow : Row {
    explicit ComponentEffectRow(Row raw);

    int id = 0;
    std::string name;
    std::string intro;
    std::string attr;  // the unit attribute the set raises
    double value = 0;  // the raise per completed set
    int need_count = 0;
    std::string image_id;  // sprite frame "parts/" + image_id + ".png"
};

using ComponentEffectTable = Table<ComponentEffectRow>;
const ComponentEffectTable& component_effect_data();

}  // namespace data
