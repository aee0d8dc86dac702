#pragma once
// Skeleton data and atlas files, read through the search paths and parsed once
// per file (keyed by the full path found, so a file that shadows another is a
// file of its own). A refused file is remembered as refused, so it is logged
// once; a missing file is not remembered (an update may bring it) and logs at
// every request. The director's reset empties the cache.

#include <map>
#include <memory>
#include <string>

#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class SkeletonCache {
public:
    static SkeletonCache* getInstance();

    // The parsed file, or nullptr (logged) when it is missing or refused.
    std::shared_ptr<const SkeletonData> getSkeletonData(const std::string& file);
    std::shared_ptr<const SkeletonAtlas> getAtlas(const std::string& file);

    void removeAll();
    size_t getSkeletonDataCount() const { return data_.size(); }  // files read, refused ones included
    size_t getAtlasCount() const { return atlases_.size(); }

private:
    SkeletonCache() = default;
    std::string resolve(const std::string& file, const char* kind) const;  // "" (logged) when missing

    std::map<std::string, std::shared_ptr<const SkeletonData>> data_;
    std::map<std::string, std::shared_ptr<const SkeletonAtlas>> atlases_;
};

}  // namespace engine
