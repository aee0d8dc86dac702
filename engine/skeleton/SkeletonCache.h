#pragma once
// Skeleton data and atlas files, read through the search paths and parsed once
// per file (keyed by the full path found, so a file that shadows another is a
// file of its own). A refused file is remembered as refused, so it is logged
// once; a missing file is not remembered (an update may bring it) and logs at
// every request. The director's reset empties the cache.
//
// A name once found is not looked up on disk again until the files change
// (FileUtils::getFilesGeneration: new search paths, a file written, an
// update's files moved into place). Then names are looked up and files read
// afresh, so a file an update brings or replaces is the one used from then
// on; nodes built before keep what they were built with.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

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
    void forgetAllIfFilesChanged();

    // By full path: what each file held (nullptr: refused).
    std::map<std::string, std::shared_ptr<const SkeletonData>> data_;
    std::map<std::string, std::shared_ptr<const SkeletonAtlas>> atlases_;
    // By the name asked for, while the files stay as they were.
    std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> dataByName_;
    std::unordered_map<std::string, std::shared_ptr<const SkeletonAtlas>> atlasesByName_;
    uint64_t filesGeneration_ = 0;  // of FileUtils when the entries were made
};

}  // namespace engine
