#pragma once
// Skeleton data and atlas files, read through the search paths and parsed once
// per file (engine/platform/ParsedFileCache.h: a refused file is logged once,
// a missing one at every request; names are looked up afresh once the files
// change). The director's reset empties the cache.

#include <memory>
#include <string>

#include "engine/platform/ParsedFileCache.h"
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

    ParsedFileCache<SkeletonData> data_{"SkeletonCache", "skeleton data"};
    ParsedFileCache<SkeletonAtlas> atlases_{"SkeletonCache", "atlas"};
};

}  // namespace engine
