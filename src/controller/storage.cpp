/*
 * Builds the key-value store on first request; after close(), earlier references dangle and get()
 * opens anew.
 */
#include "controller/storage.h"

#include "engine/platform/FileUtils.h"

namespace storage {

engine::KeyValueStore& LazyKeyValues::get() {
    if (!store_)
        store_ = std::make_unique<engine::KeyValueStore>(engine::FileUtils::getInstance()->getWritablePath());
    return *store_;
}

}  // namespace storage
