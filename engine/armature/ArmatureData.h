#pragma once
// One armature file, parsed and checked: armatures by name, each a tree of
// bones (setup transform, opacity, drawing order, displays) with animations
// by name (frame rate, length, loop, keyed tracks per bone), in our JSON
// format (docs/armature.md). Immutable once parsed and shared by every node
// built from the file (ArmatureCache).

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UiImage.h"

namespace engine {

// A picture a bone can show: a file through the search paths or a frame of the frame cache.
struct ArmatureDisplay {
    std::string name;
    ImageSource source = ImageSource::File;

    static ArmatureDisplay file(std::string name) { return {std::move(name), ImageSource::File}; }
    static ArmatureDisplay frame(std::string name) { return {std::move(name), ImageSource::Frame}; }
    bool operator==(const ArmatureDisplay&) const = default;
};

class ArmatureData {
public:
    static constexpr size_t kMaxBones = 256;  // per armature

    // The keyed properties of a bone, in the bone's parent space.
    enum class Property { X, Y, ScaleX, ScaleY, Rotation, Opacity };
    static constexpr size_t kPropertyCount = 6;

    enum class Tween { Linear, Step };  // from a key to the next key of the same property

    struct Bone {
        std::string name;
        int parent = -1;  // index of an earlier bone; -1 hangs on the armature itself
        // Setup values: points, factors, degrees clockwise, 0..255.
        std::array<float, kPropertyCount> setup = {0, 0, 1, 1, 0, 255};
        int z = 0;  // drawing order among the bone's siblings
        std::vector<ArmatureDisplay> displays;
        int display = -1;  // the display shown at setup; -1 shows none
    };
    struct Key {
        double time = 0;  // seconds into the animation
        float value = 0;
        Tween tween = Tween::Linear;
    };
    struct DisplayKey {
        double time = 0;
        int display = -1;  // held until the next key; -1 hides
    };
    struct Track {
        int bone = 0;
        std::array<std::vector<Key>, kPropertyCount> keys;  // by time; an empty list leaves the property
        std::vector<DisplayKey> displays;                   // by time
    };
    struct Animation {
        std::string name;
        double fps = 60;
        int frames = 0;       // length, at least 1
        double duration = 0;  // seconds: frames / fps
        bool loop = false;    // what play() does unless told
        std::vector<Track> tracks;
    };
    struct Armature {
        std::string name;
        std::vector<Bone> bones;  // parents before children
        std::map<std::string, Animation> animations;

        int findBone(const std::string& name) const;                    // -1 when absent
        const Animation* findAnimation(const std::string& name) const;  // nullptr when absent
    };

    // Parses the text of a file. nullptr when it is refused; `error` then holds the reason.
    static std::shared_ptr<const ArmatureData> parse(const std::string& text, std::string* error);

    const Armature* findArmature(const std::string& name) const;  // nullptr when absent
    const std::map<std::string, Armature>& getArmatures() const { return armatures_; }

private:
    friend class ArmatureDataReader;
    ArmatureData() = default;

    std::map<std::string, Armature> armatures_;
};

}  // namespace engine
