#include "controller/component_manager.h"

#include "engine/base/Log.h"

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
