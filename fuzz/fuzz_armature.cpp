// Fuzz target over the armature file format: the reader, then every armature
// of an accepted file built as a node and every animation played through.
//
// Input: the text of one armature file.
//
// Beyond "no crash, no read outside the input", the target aborts when
//   - a refused file comes without a reason;
//   - a node of an accepted armature lacks one of its bones, or a bone shows a
//     display outside its list, or more than one of its displays is visible;
//   - an animation played once is still playing after its length has passed,
//     or a looping one has stopped;
//   - replacing a bone's first display does not show the new picture.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/armature/ArmatureCache.h"
#include "engine/armature/ArmatureNode.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"

using engine::ArmatureData;
using engine::ArmatureNode;

namespace {

constexpr const char* kFile = "fuzz.UiJson";

// The input goes to a file on the search paths, as the game's files are read.
struct Setup {
    std::string dir;
    Setup() {
        engine::setLogSink([](std::string_view) {});
        char pattern[] = "/tmp/rk-fuzz-armature-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) std::abort();
        dir = std::string(made) + "/";
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(dir);
    }
};

void check(bool ok) {
    if (!ok) std::abort();
}

void checkDisplays(const ArmatureNode& node, const ArmatureData::Armature& armature) {
    for (const ArmatureData::Bone& bone : armature.bones) {
        engine::Node* b = node.getBone(bone.name);
        check(b != nullptr);
        const int shown = node.getBoneDisplayIndex(bone.name);
        const engine::Node* holder = b->getChildren().front();
        int visible = 0;
        for (const engine::Node* d : holder->getChildren()) visible += d->isVisible();
        check(shown >= -1 && shown < static_cast<int>(holder->getChildrenCount()));
        check(visible == (shown >= 0 ? 1 : 0));
    }
}

void playThrough(ArmatureNode& node, const ArmatureData::Armature& armature) {
    for (const auto& [name, animation] : armature.animations) {
        check(node.play(name));
        for (int i = 0; i < 4; ++i) {
            node.advanceAnimation(animation.duration / 3);
            checkDisplays(node, armature);
        }
        check(node.isPlaying() == animation.loop);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto parsed = ArmatureData::parse(text, &error);
    if (!parsed) {
        check(!error.empty());
        return 0;
    }
    engine::FileUtils::getInstance()->writeStringToFile(text, setup.dir + kFile);
    engine::ArmatureCache::getInstance()->removeAll();
    for (const auto& [name, armature] : parsed->getArmatures()) {
        auto node = ArmatureNode::create(kFile, name);
        check(node->hasArmature());
        checkDisplays(*node, armature);
        playThrough(*node, armature);
        const std::string& first = armature.bones.front().name;
        check(node->replaceDisplay(first, engine::ArmatureDisplay::frame("fuzz.png")));
        check(node->getBoneDisplay(first) && node->getBoneDisplay(first)->getSpriteFrameName() == "fuzz.png");
        checkDisplays(*node, armature);
    }
    return 0;
}
