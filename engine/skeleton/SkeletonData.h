#pragma once
// One skeleton data file, parsed and checked: bones, slots and animations in
// our JSON format (docs/engine.md, "Skeleton files"). Frames count 30 a
// second. Immutable once parsed and shared by every node built from the file
// (SkeletonCache). Coordinates are skeleton units before any data scale.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class SkeletonData {
public:
    static constexpr double kFramesPerSecond = 30;

    struct Bone {
        std::string name;
        int parent = -1;  // index of an earlier bone; -1 for the root (bone 0)
        float x = 0, y = 0;
    };
    struct Slot {
        std::string name;
        int bone = 0;
        std::string attachment;  // shown in the setup pose; "" shows nothing
    };
    struct TranslateKey {
        double frame = 0;    // thirtieths of a second into the animation
        float x = 0, y = 0;  // offset from the bone's setup position
    };
    struct AttachmentKey {
        double frame = 0;
        std::string attachment;  // "" hides the slot
    };
    struct BoneTimeline {
        int bone = 0;
        std::vector<TranslateKey> keys;  // by frame
    };
    struct SlotTimeline {
        int slot = 0;
        std::vector<AttachmentKey> keys;  // by frame
    };
    struct EventKey {
        double frame = 0;
        double time = 0;  // seconds: frame / 30
        std::string name;
    };
    struct Animation {
        std::string name;
        int frames = 0;       // length, at least 1
        double duration = 0;  // seconds: frames / 30
        std::vector<BoneTimeline> bones;
        std::vector<SlotTimeline> slots;
        std::vector<EventKey> events;  // by frame
    };

    // Parses the text of a file. nullptr when it is refused; `error` then holds the reason.
    static std::shared_ptr<const SkeletonData> parse(const std::string& text, std::string* error);

    const std::vector<Bone>& getBones() const { return bones_; }
    const std::vector<Slot>& getSlots() const { return slots_; }
    const std::vector<Animation>& getAnimations() const { return animations_; }
    const Animation* findAnimation(const std::string& name) const;  // nullptr when absent
    int findBone(const std::string& name) const;                    // -1 when absent
    int findSlot(const std::string& name) const;                    // -1 when absent

private:
    friend class SkeletonDataReader;
    SkeletonData() = default;

    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<Animation> animations_;
    std::unordered_map<std::string, size_t> animationIndex_;
};

// A bone's offset at `frame` (thirtieths of a second) of its keys, at least one: linear between
// keys, held before the first and after the last.
Vec2 sampleTranslate(const std::vector<SkeletonData::TranslateKey>& keys, double frame);

}  // namespace engine
