#include "engine/skeleton/SkeletonCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// The parsed file of `name`: known by name, else found on disk and parsed once per full path.
template <class T, class Parse>
std::shared_ptr<const T> lookUp(const std::string& name, const std::string& path,
                                std::map<std::string, std::shared_ptr<const T>>& byPath,
                                std::unordered_map<std::string, std::shared_ptr<const T>>& byName,
                                Parse parse) {
    auto it = byPath.find(path);
    if (it == byPath.end())
        it = byPath.emplace(path, parse(FileUtils::getInstance()->getStringFromFile(path))).first;
    byName.emplace(name, it->second);
    return it->second;
}

}  // namespace

SkeletonCache* SkeletonCache::getInstance() {
    static SkeletonCache* cache = new SkeletonCache;
    return cache;
}

std::string SkeletonCache::resolve(const std::string& file, const char* kind) const {
    std::string path = file.empty() ? std::string() : FileUtils::getInstance()->findFullPath(file);
    if (path.empty()) logf("SkeletonCache: %s \"%s\" not found", kind, file.c_str());
    return path;
}

void SkeletonCache::forgetAllIfFilesChanged() {
    const uint64_t now = FileUtils::getInstance()->getFilesGeneration();
    if (now == filesGeneration_) return;
    removeAll();
    filesGeneration_ = now;
}

std::shared_ptr<const SkeletonData> SkeletonCache::getSkeletonData(const std::string& file) {
    forgetAllIfFilesChanged();
    if (auto known = dataByName_.find(file); known != dataByName_.end()) return known->second;
    const std::string path = resolve(file, "skeleton data");
    if (path.empty()) return nullptr;
    return lookUp(file, path, data_, dataByName_, [&](const std::string& text) {
        std::string error;
        auto data = SkeletonData::parse(text, &error);
        if (!data) logf("SkeletonCache: skeleton data \"%s\" refused: %s", file.c_str(), error.c_str());
        return data;
    });
}

std::shared_ptr<const SkeletonAtlas> SkeletonCache::getAtlas(const std::string& file) {
    forgetAllIfFilesChanged();
    if (auto known = atlasesByName_.find(file); known != atlasesByName_.end()) return known->second;
    const std::string path = resolve(file, "atlas");
    if (path.empty()) return nullptr;
    return lookUp(file, path, atlases_, atlasesByName_, [&](const std::string& text) {
        std::string error;
        auto atlas = SkeletonAtlas::parse(text, file, &error);
        if (!atlas) logf("SkeletonCache: atlas \"%s\" refused: %s", file.c_str(), error.c_str());
        return atlas;
    });
}

void SkeletonCache::removeAll() {
    data_.clear();
    atlases_.clear();
    dataByName_.clear();
    atlasesByName_.clear();
}

}  // namespace engine
