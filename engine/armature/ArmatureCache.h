#pragma once
// Armature files, read through the search paths and parsed once per file
// (keyed by the full path found, so a file that shadows another, as a hot
// update's does, is a file of its own). A refused file is remembered as
// refused, so it is logged once; a missing file is not remembered (an update
// may bring it) and logs at every request. The director's reset empties it.

#include <map>
#include <memory>
#include <string>

#include "engine/armature/ArmatureData.h"

namespace engine {

class ArmatureCache {
public:
    static ArmatureCache* getInstance();

    // The parsed file, or nullptr (logged) when it is missing or refused.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& file);

    void removeAll() { files_.clear(); }
    size_t getFileCount() const { return files_.size(); }  // files read, refused ones included

private:
    ArmatureCache() = default;

    std::map<std::string, std::shared_ptr<const ArmatureData>> files_;
};

}  // namespace engine
