#include "controller/component_manager.h"

#include "data/ComponentStrengthenTable.h"
#include "data/ComponentTable.h"
#include "data/PartRules.h"
#include "engine/base/Log.h"
#include "view/Sprite/uikit_parts.h"

component_manager::component_manager(playermodel& model) : model_(model) {}

void component_manager::putComponent(int id, int count, const std::vector<component_piece>& pieces) {
    auto it = model_.items.find(id);
    if (it == model_.items.end()) {
        inventory_entry entry;
        entry.itemid = id;
        entry.itemtype = data::kITEM_COMPONENT;
        entry.number = count;
        entry.component_attrs = pieces;
        model_.items.emplace(id, std::move(entry));
    } else {
        it->second.number += count;
        it->second.component_attrs.insert(it->second.component_attrs.end(), pieces.begin(), pieces.end());
    }
    model_.component_count += count;
}

bool component_manager::deleteComponent(int id, int order) {
    auto it = model_.items.find(id);
    if (it == model_.items.end()) {
        engine::logf("component_manager: part %d is not held; nothing deleted", id);
        return false;
    }
    std::vector<component_piece>& pieces = it->second.component_attrs;
    if (order < 1 || order > static_cast<int>(pieces.size())) {
        engine::logf("component_manager: part %d has no piece %d (%zu held); nothing deleted", id, order,
                     pieces.size());
        return false;
    }
    pieces.erase(pieces.begin() + (order - 1));
    it->second.number -= 1;
    if (it->second.number <= 0) model_.items.erase(it);
    model_.component_count -= 1;
    return true;
}

bool component_manager::getStrengthenStatus(int itemid, int order) const {
    return uikit_parts::getStrengthenStatus(itemid, PartOrder(order));
}

component_strengthen_info component_manager::getStrengthenInfo(int itemid, int order) const {
    component_strengthen_info info;
    const data::ComponentRow* part = data::component_data().tryFind(itemid);
    const proto::component_attr* piece = uikit_parts::findPiece(itemid, PartOrder(order));
    if (!part || !piece) return info;
    const data::PartStrengthenIndex index(data::component_strengthen_data());
    info.extra = static_cast<int>(piece->extra);
    if (part->main_attr) {
        const char* attr = data::mainAttrName(*part->main_attr);
        info.mainName = uikit_parts::attrDisplayName(attr ? attr : "");
    }
    info.mainValue = index.mainValue(*part, info.extra).value_or(0);
    const data::ComponentStrengthenRow* next = index.nextLevel(part->equip_quality, info.extra);
    info.nextValue = next ? index.mainValue(*part, info.extra + 1).value_or(0) : part->mainBase().value_or(0);
    const proto::sub_attrs& s = piece->sub_attr;
    const std::pair<const char*, const std::optional<int64_t>*> subs[] = {
        {"defence", &s.defence},
        {"dodge", &s.dodge},
        {"strike", &s.strike},
        {"critical", &s.critical},
        {"spellpower", &s.spellpower},
        {"ex_attack_point", &s.ex_attack_point},
        {"ex_defence_point", &s.ex_defence_point}};
    for (const auto& [attr, value] : subs)
        if (*value) info.subs[uikit_parts::attrDisplayName(attr)] = static_cast<int>(**value);
    if (next)
        for (const auto& m : next->materials) info.materials.emplace_back(m.id, m.num);
    return info;
}

void component_manager::strengthenComponent(int itemid, int order, std::function<void(int code)> callback) {
    engine::logf("component_manager: strengthening part %d-%d waits for the part service", itemid, order);
    if (callback) callback(0);
}
