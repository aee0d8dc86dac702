#include "controller/storage.h"

#include <memory>

#include "engine/platform/FileUtils.h"

namespace storage {
namespace {

std::unique_ptr<engine::KeyValueStore>& slot() {
    static std::unique_ptr<engine::KeyValueStore> store;
    return store;
}

}  // namespace

engine::KeyValueStore& keyValues() {
    auto& store = slot();
    if (!store)
        store = std::make_unique<engine::KeyValueStore>(engine::FileUtils::getInstance()->getWritablePath());
    return *store;
}

void closeKeyValues() {
    slot().reset();
}

}  // namespace storage
