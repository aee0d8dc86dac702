#include "engine/armature/ArmatureCache.h"

namespace engine {

ArmatureCache* ArmatureCache::getInstance() {
    static ArmatureCache* cache = new ArmatureCache;
    return cache;
}

}  // namespace engine
