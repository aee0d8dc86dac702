#pragma once
// Armature files, read through the search paths and parsed once per file
// (engine/platform/ParsedFileCache.h: a refused file is logged once, a missing
// one at every request; names are looked up afresh once the files change). The
// director's reset empties it.

#include <memory>
#include <string>

#include "engine/armature/ArmatureData.h"
#include "engine/platform/ParsedFileCache.h"

namespace engine {

class ArmatureCache {
public:
    static ArmatureCache* getInstance();

    // The parsed file, or nullptr (logged) when it is missing or refused.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& file) {
        return files_.get(file, [](const std::string& text, std::string* error) {
            return ArmatureData::parse(text, error);
        });
    }

    void removeAll() { files_.clear(); }
    size_t getFileCount() const { return files_.size(); }  // files read, refused ones included

private:
    ArmatureCache() = default;

    ParsedFileCache<ArmatureData> files_{"ArmatureCache", "armature file"};
};

}  // namespace engine
