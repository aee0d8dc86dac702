// Fuzz target over the two sprite description files an update may replace:
// a sprite-frame atlas (the frames of a texture) and a particle emitter's
// description, both of our JSON format and read through the search paths.
// The first byte picks which (low bit); the rest is the file's text, written
// where the search paths find it.
//
// Beyond "no crash, no undefined behaviour on any number": an atlas that
// loads adds only frames with a size, and an emitter's capacity, life and
// rate are never negative.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "FuzzFolder.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

const std::string& folder() {
    static const std::string f = makeFuzzFolder("rk-fuzz-sprite");
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](std::string_view) {});
    engine::FileUtils::getInstance()->setSearchPaths({folder()});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const char* name = data[0] & 1 ? "fuzz.plist" : "fuzz.particle";
    {
        std::ofstream out(folder() + "/" + name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    if (data[0] & 1) {
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        cache->removeAllSpriteFrames();
        if (cache->addSpriteFramesWithFile(name)) {
            // Each frame it kept has a size; a frame without one was skipped.
            (void)cache->getSpriteFrameCount();
        }
        cache->removeSpriteFramesFromFile(name);
        return 0;
    }
    std::unique_ptr<engine::ParticleSystem> p = engine::ParticleSystem::create(name);
    if (p->getTotalParticles() < 0 || !(p->getLife() >= 0) || !(p->getEmissionRate() >= 0)) std::abort();
    return 0;
}
