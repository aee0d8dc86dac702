#include "engine/armature/ArmatureData.h"

#include <cmath>
#include <limits>

#include "engine/base/JsonRead.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr const char* kPropertyNames[ArmatureData::kPropertyCount] = {"x",      "y",        "scaleX",
                                                                      "scaleY", "rotation", "opacity"};
constexpr size_t kOpacity = static_cast<size_t>(ArmatureData::Property::Opacity);
constexpr double kMinFps = 1, kMaxFps = 1000;
constexpr double kMaxFrames = 1e6;

using jsonread::inQuotes;
using jsonread::refuse;

// A property's value: a finite number; opacity from 0 to 255.
float propertyValue(const json& v, size_t property, const std::string& what) {
    const char* name = kPropertyNames[property];
    if (!v.is_number() || !std::isfinite(v.get<double>()))
        refuse(what + ": \"" + name + "\" is not a number");
    const double x = v.get<double>();
    if (std::fabs(x) > std::numeric_limits<float>::max()) refuse(what + ": \"" + name + "\" is out of range");
    if (property == kOpacity && !(x >= 0 && x <= 255)) refuse(what + ": opacity outside 0..255");
    return static_cast<float>(x);
}

// A whole number from `low` to `high`.
int wholeNumber(const json& v, double low, double high, const std::string& what) {
    if (!v.is_number() || v.get<double>() != std::floor(v.get<double>()) || !(v.get<double>() >= low) ||
        !(v.get<double>() <= high)) {
        refuse(what + " is not a whole number from " + formatf("%g", low) + " to " + formatf("%g", high));
    }
    return static_cast<int>(v.get<double>());
}

// A display index of a bone with `count` displays: -1 (none) to count - 1.
int displayIndex(const json& v, size_t count, const std::string& what) {
    return wholeNumber(v, -1, static_cast<double>(count) - 1, what + ": display");
}

ArmatureDisplay readDisplay(const json& d, const std::string& what) {
    const bool file = d.is_object() && d.size() == 1 && d.contains("file");
    const bool frame = d.is_object() && d.size() == 1 && d.contains("frame");
    const json* name = file ? &d["file"] : frame ? &d["frame"] : nullptr;
    if (!name || !name->is_string() || name->get<std::string>().empty())
        refuse(what + ": a display is not {\"file\": name} or {\"frame\": name}");
    return {name->get<std::string>(), file ? ImageSource::File : ImageSource::Frame};
}

}  // namespace

// Reads and checks a whole file; every refusal names the first fault found.
class ArmatureDataReader {
public:
    explicit ArmatureDataReader(ArmatureData& data) : d_(data) {}

    void read(const json& doc) {
        if (!doc.is_object()) refuse("not a JSON object");
        auto it = doc.find("armatures");
        if (it == doc.end() || !it->is_object() || it->empty()) refuse("no armatures");
        for (const auto& [name, a] : it->items()) {
            if (name.empty()) refuse("an armature without a name");
            const std::string what = "armature " + inQuotes(name);
            if (!a.is_object()) refuse(what + " is not an object");
            ArmatureData::Armature armature;
            armature.name = name;
            readBones(a, armature, what);
            readAnimations(a, armature, what);
            d_.armatures_.emplace(name, std::move(armature));
        }
    }

private:
    static void readBones(const json& a, ArmatureData::Armature& armature, const std::string& what) {
        auto it = a.find("bones");
        if (it == a.end() || !it->is_array() || it->empty()) refuse(what + " has no bones");
        if (it->size() > ArmatureData::kMaxBones)
            refuse(what + " has more than " + std::to_string(ArmatureData::kMaxBones) + " bones");
        for (const json& b : *it) {
            if (!b.is_object()) refuse(what + ": a bone that is not an object");
            auto name = b.find("name");
            if (name == b.end() || !name->is_string() || name->get<std::string>().empty())
                refuse(what + ": a bone without a name");
            ArmatureData::Bone bone;
            bone.name = name->get<std::string>();
            const std::string where = what + ", bone " + inQuotes(bone.name);
            if (armature.findBone(bone.name) >= 0) refuse(where + " named twice");
            if (auto parent = b.find("parent"); parent != b.end() && !parent->is_null()) {
                if (!parent->is_string()) refuse(where + ": parent is not a name");
                bone.parent = armature.findBone(parent->get<std::string>());
                if (bone.parent < 0)
                    refuse(where + ": parent " + inQuotes(parent->get<std::string>()) +
                           " is not an earlier bone");
            }
            for (size_t p = 0; p < ArmatureData::kPropertyCount; ++p) {
                if (auto v = b.find(kPropertyNames[p]); v != b.end())
                    bone.setup[p] = propertyValue(*v, p, where);
            }
            if (auto z = b.find("z"); z != b.end()) bone.z = wholeNumber(*z, -1e6, 1e6, where + ": z");
            if (auto displays = b.find("displays"); displays != b.end()) {
                if (!displays->is_array()) refuse(where + ": \"displays\" is not a list");
                for (const json& d : *displays) bone.displays.push_back(readDisplay(d, where));
            }
            bone.display = bone.displays.empty() ? -1 : 0;
            if (auto shown = b.find("display"); shown != b.end())
                bone.display = displayIndex(*shown, bone.displays.size(), where);
            armature.bones.push_back(std::move(bone));
        }
    }

    static void readAnimations(const json& a, ArmatureData::Armature& armature, const std::string& what) {
        auto it = a.find("animations");
        if (it == a.end()) return;
        if (!it->is_object()) refuse(what + ": \"animations\" is not an object");
        for (const auto& [name, an] : it->items()) {
            if (name.empty()) refuse(what + ": an animation without a name");
            const std::string where = what + ", animation " + inQuotes(name);
            if (!an.is_object()) refuse(where + " is not an object");
            ArmatureData::Animation anim;
            anim.name = name;
            if (auto fps = an.find("fps"); fps != an.end()) {
                if (!fps->is_number() || !(fps->get<double>() >= kMinFps && fps->get<double>() <= kMaxFps))
                    refuse(where + ": fps is not a number from " + formatf("%g to %g", kMinFps, kMaxFps));
                anim.fps = fps->get<double>();
            }
            auto frames = an.find("frames");
            if (frames == an.end()) refuse(where + " has no frames");
            anim.frames = wholeNumber(*frames, 1, kMaxFrames, where + ": frames");
            anim.duration = anim.frames / anim.fps;
            if (auto loop = an.find("loop"); loop != an.end()) {
                if (!loop->is_boolean()) refuse(where + ": loop is not true or false");
                anim.loop = loop->get<bool>();
            }
            readTracks(an, armature, anim, where);
            armature.animations.emplace(name, std::move(anim));
        }
    }

    static void readTracks(const json& an, const ArmatureData::Armature& armature,
                           ArmatureData::Animation& anim, const std::string& what) {
        auto it = an.find("bones");
        if (it == an.end()) return;
        if (!it->is_object()) refuse(what + ": \"bones\" is not an object");
        for (const auto& [name, keys] : it->items()) {
            const std::string where = what + ", bone " + inQuotes(name);
            ArmatureData::Track track;
            track.bone = armature.findBone(name);
            if (track.bone < 0) refuse(what + " keys an unknown bone " + inQuotes(name));
            if (!keys.is_array() || keys.empty()) refuse(where + ": no keys");
            const size_t displays = armature.bones[track.bone].displays.size();
            double previous = 0;
            for (const json& k : keys) previous = readKey(k, anim, displays, previous, track, where);
            anim.tracks.push_back(std::move(track));
        }
    }

    // Adds one key to the track; returns its frame.
    static double readKey(const json& k, const ArmatureData::Animation& anim, size_t displays,
                          double previous, ArmatureData::Track& track, const std::string& what) {
        auto at = k.is_object() ? k.find("frame") : k.end();
        if (!k.is_object() || at == k.end() || !at->is_number()) refuse(what + ": a key without a frame");
        const double frame = at->get<double>();
        if (!(frame >= 0 && frame <= anim.frames))
            refuse(what + ": key frame " + formatf("%g", frame) + " outside 0.." +
                   std::to_string(anim.frames));
        if (frame < previous) refuse(what + ": keys out of frame order");
        const std::string where = what + ", frame " + formatf("%g", frame);
        ArmatureData::Key key;
        key.time = frame / anim.fps;
        if (auto tween = k.find("tween"); tween != k.end()) {
            if (*tween == "step") {
                key.tween = ArmatureData::Tween::Step;
            } else if (*tween != "linear") {
                refuse(where + ": tween is not \"linear\" or \"step\"");
            }
        }
        for (size_t p = 0; p < ArmatureData::kPropertyCount; ++p) {
            auto v = k.find(kPropertyNames[p]);
            if (v == k.end()) continue;
            key.value = propertyValue(*v, p, where);
            track.keys[p].push_back(key);
        }
        if (auto shown = k.find("display"); shown != k.end())
            track.displays.push_back({key.time, displayIndex(*shown, displays, where)});
        return frame;
    }

    ArmatureData& d_;
};

std::shared_ptr<const ArmatureData> ArmatureData::parse(const std::string& text, std::string* error) {
    std::shared_ptr<ArmatureData> data(new ArmatureData);
    if (!jsonread::readJson(text, error, [&](const json& doc) { ArmatureDataReader(*data).read(doc); }))
        return nullptr;
    return data;
}

const ArmatureData::Armature* ArmatureData::findArmature(const std::string& name) const {
    auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : &it->second;
}

int ArmatureData::Armature::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const ArmatureData::Animation* ArmatureData::Armature::findAnimation(const std::string& name) const {
    auto it = animations.find(name);
    return it == animations.end() ? nullptr : &it->second;
}

}  // namespace engine
