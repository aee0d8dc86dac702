#include "engine/skeleton/SkeletonCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

SkeletonCache* SkeletonCache::getInstance() {
    static SkeletonCache* cache = new SkeletonCache;
    return cache;
}

std::string SkeletonCache::resolve(const std::string& file, const char* kind) const {
    FileUtils* fu = FileUtils::getInstance();
    if (file.empty() || !fu->isFileExist(file)) {
        logf("SkeletonCache: %s \"%s\" not found", kind, file.c_str());
        return {};
    }
    return fu->fullPathForFilename(file);
}

std::shared_ptr<const SkeletonData> SkeletonCache::getSkeletonData(const std::string& file) {
    const std::string path = resolve(file, "skeleton data");
    if (path.empty()) return nullptr;
    auto it = data_.find(path);
    if (it != data_.end()) return it->second;
    std::string error;
    auto data = SkeletonData::parse(FileUtils::getInstance()->getStringFromFile(path), &error);
    if (!data) logf("SkeletonCache: skeleton data \"%s\" refused: %s", file.c_str(), error.c_str());
    data_.emplace(path, data);
    return data;
}

std::shared_ptr<const SkeletonAtlas> SkeletonCache::getAtlas(const std::string& file) {
    const std::string path = resolve(file, "atlas");
    if (path.empty()) return nullptr;
    auto it = atlases_.find(path);
    if (it != atlases_.end()) return it->second;
    std::string error;
    auto atlas = SkeletonAtlas::parse(FileUtils::getInstance()->getStringFromFile(path), file, &error);
    if (!atlas) logf("SkeletonCache: atlas \"%s\" refused: %s", file.c_str(), error.c_str());
    atlases_.emplace(path, atlas);
    return atlas;
}

void SkeletonCache::removeAll() {
    data_.clear();
    atlases_.clear();
}

}  // namespace engine
