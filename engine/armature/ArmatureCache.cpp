#include "engine/armature/ArmatureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

ArmatureCache* ArmatureCache::getInstance() {
    static ArmatureCache* cache = new ArmatureCache;
    return cache;
}

std::shared_ptr<const ArmatureData> ArmatureCache::getArmatureData(const std::string& file) {
    FileUtils* fu = FileUtils::getInstance();
    if (file.empty() || !fu->isFileExist(file)) {
        logf("ArmatureCache: armature file \"%s\" not found", file.c_str());
        return nullptr;
    }
    const std::string path = fu->fullPathForFilename(file);
    auto it = files_.find(path);
    if (it != files_.end()) return it->second;
    std::string error;
    auto data = ArmatureData::parse(fu->getStringFromFile(path), &error);
    if (!data) logf("ArmatureCache: armature file \"%s\" refused: %s", file.c_str(), error.c_str());
    files_.emplace(path, data);
    return data;
}

}  // namespace engine
