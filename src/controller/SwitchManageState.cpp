/*
 * Finds registry rows by a linear scan and screen nodes through a map of references; both lookups
 * report a miss as null.
 */
#include "controller/SwitchManageState.h"

const LayerInfo* SwitchManageState::find(std::string_view name) const {
    // A table set by useTable hides the registry entirely; names missing from it are not looked up
    // there.
    const std::vector<LayerInfo>* table = table_ ? table_ : registry_;
    if (!table) return nullptr;
    for (const LayerInfo& info : *table) {
        if (info.name == name) return &info;
    }
    return nullptr;
}

engine::Node* SwitchManageState::layerObject(std::string_view name) const {
    auto it = layerObjects_.find(name);
    return it == layerObjects_.end() ? nullptr : it->second.get();
}

void SwitchManageState::setLayerObject(std::string_view name, engine::Node* node) {
    layerObjects_[std::string(name)] = node;
}

void SwitchManageState::forgetLayerObject(std::string_view name) {
    if (auto it = layerObjects_.find(name); it != layerObjects_.end()) layerObjects_.erase(it);
}

// The choice of table survives, so find() works as before.
void SwitchManageState::clear() {
    activeLayerName.reset();
    bgLayer.reset();
    layerObjects_.clear();
}
