/*
 * Turns a part's state before strengthening into the rows and material counts that the popup
 * shows.
 */
#include "view/Layer/PartStrengthenPop.h"

#include <string>

#include "controller/item_manager.h"

std::shared_ptr<PopParams> partStrengthenParams(const component_strengthen_info& before) {
    const int level = before.extra;
    auto params = std::make_shared<PopParams>();
    params->attrLabels.push_back({"零件等级", std::to_string(level), std::to_string(level + 1)});
    params->attrLabels.push_back(
        {before.now.name, std::to_string(before.now.value), std::to_string(before.next.value)});
    // The bonus row appears only when leaving an odd level: 3 to 4 shows it, 4 to 5 does not.
    if (level % 2 == 1)
        params->attrLabels.push_back(
            {"任意副属性加成", "当前", "+8~" + std::to_string(MAX_COMPONENT_SUB_ATTR)});
    for (const proto::drop_entry& m : before.materials) {
        const int id = static_cast<int>(m.dropid);
        // Gives the id, the amount needed and the amount the player holds now, so the counts are
        // as of this call.
        params->materials.push_back(
            {id, static_cast<int>(m.dropNum), item_manager::getInstance().getItemNumber(id)});
    }
    return params;
}
