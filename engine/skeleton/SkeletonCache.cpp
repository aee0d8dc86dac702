/*
 * Joins each file cache to its parser; results are shared pointers, so data that a caller still
 * holds outlives removeAll().
 */
#include "engine/skeleton/SkeletonCache.h"

namespace engine {

SkeletonCache* SkeletonCache::getInstance() {
    // Never deleted, so it stays usable while other static objects are destroyed at exit.
    static SkeletonCache* cache = new SkeletonCache;
    return cache;
}

std::shared_ptr<const SkeletonData> SkeletonCache::getSkeletonData(const std::string& file) {
    return data_.get(
        file, [](const std::string& text, std::string* error) { return SkeletonData::parse(text, error); });
}

std::shared_ptr<const SkeletonAtlas> SkeletonCache::getAtlas(const std::string& file) {
    return atlases_.get(file, [&](const std::string& text, std::string* error) {
        return SkeletonAtlas::parse(text, file, error);
    });
}

void SkeletonCache::removeAll() {
    data_.clear();
    atlases_.clear();
}

}  // namespace engine
