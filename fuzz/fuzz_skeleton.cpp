// Fuzz target over the skeleton files an update may replace: the skeleton
// data (bones, slots, animations, events) and its texture atlas, both of our
// JSON format. The first byte picks which (low bit); the rest is the file.
// Each parses or is refused with a reason, never a crash or a read outside
// the input.
//
// Beyond that: a skeleton that parses finds each of its animations, bones and
// slots again by name, and what its timelines name lies inside it.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string error;
    if (data[0] & 1) {
        auto atlas = engine::SkeletonAtlas::parse(text, "fuzz/fuzz.atlas", &error);
        if (!atlas && error.empty()) std::abort();
        return 0;
    }
    auto skeleton = engine::SkeletonData::parse(text, &error);
    if (!skeleton) {
        if (error.empty()) std::abort();
        return 0;
    }
    const auto& bones = skeleton->getBones();
    const auto& slots = skeleton->getSlots();
    for (const auto& animation : skeleton->getAnimations()) {
        if (!skeleton->findAnimation(animation.name) || animation.frames < 1) std::abort();
        for (const auto& t : animation.bones)
            if (t.bone < 0 || static_cast<size_t>(t.bone) >= bones.size()) std::abort();
        for (const auto& t : animation.slots)
            if (t.slot < 0 || static_cast<size_t>(t.slot) >= slots.size()) std::abort();
    }
    for (size_t i = 0; i < bones.size(); ++i)
        if (skeleton->findBone(bones[i].name) < 0 || bones[i].parent >= static_cast<int>(i)) std::abort();
    for (const auto& s : slots)
        if (skeleton->findSlot(s.name) < 0 || s.bone < 0 || static_cast<size_t>(s.bone) >= bones.size())
            std::abort();
    return 0;
}
