#include "controller/core_manager.h"

core_manager::core_manager(const data::CoreTable& cores, const data::CoreStrengthenTable& strengthen)
    : cores_(cores), strengthen_(strengthen) {}

void core_manager::init() {
    index_ = data::CoreStrengthenIndex(strengthen_);
    built_ = true;
}

int core_manager::getStrengthenValue(int coreid, int level) {
    if (!built_) init();
    const data::CoreRow* core = cores_.find(coreid);
    if (!core) return 0;
    return index_.value(*core, level);
}
