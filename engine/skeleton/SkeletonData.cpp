/*
 * Turns a skeleton's JSON text into checked tables that refer to each other by index, and samples
 * translate keys. parse() hands the document to SkeletonDataReader, which reads bones, then slots,
 * then animations, because each stage looks names up in the tables filled before it. Code after a
 * refuse() call counts on it not returning. Once loaded, parents precede their children, and each
 * timeline has at least one key with its frames in order, which sampleTranslate() depends on.
 */
#include "engine/skeleton/SkeletonData.h"

#include <cmath>

#include "engine/base/JsonRead.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

using nlohmann::json;

using jsonread::inQuotes;
using jsonread::refuse;

std::string requiredName(const json& j, const std::string& what) {
    auto it = j.find("name");
    if (it == j.end() || !it->is_string() || it->get<std::string>().empty()) refuse(what + " without a name");
    return it->get<std::string>();
}

// An absent key gives 0; a key that is present must hold a finite number, so an explicit null is
// refused.
float optionalNumber(const json& j, const char* key, const std::string& what) {
    auto it = j.find(key);
    if (it == j.end()) return 0;
    if (!it->is_number() || !std::isfinite(it->get<double>()))
        refuse(what + ": \"" + key + "\" is not a number");
    return it->get<float>();
}

// A key's frame: a number from 0 to the animation's length, not before the previous key.
double keyFrame(const json& key, int frames, double previous, const std::string& what) {
    // On a value that is not an object, find() gives end(), so this may stand before the
    // is_object() test.
    auto it = key.find("frame");
    if (!key.is_object() || it == key.end() || !it->is_number()) refuse(what + ": a key without a frame");
    double frame = it->get<double>();
    // Both ends are allowed and fractions too: with 30 frames, 0, 12.5 and 30 pass, while 30.5 is
    // refused. The negated form would also catch a NaN.
    if (!(frame >= 0 && frame <= frames))
        refuse(what + ": key frame " + formatf("%g", frame) + " outside 0.." + std::to_string(frames));
    // Equal frames pass, which lets two keys on one frame make a jump.
    if (frame < previous) refuse(what + ": keys out of frame order");
    return frame;
}

int animationFrames(const json& a, const std::string& what) {
    auto it = a.find("frames");
    if (it == a.end() || !it->is_number()) refuse(what + " has no frames");
    double frames = it->get<double>();
    // 24 passes; 0, 2.5 and 1000001 are refused. The upper limit also keeps the cast to int in
    // range.
    if (!(frames >= 1) || frames != std::floor(frames) || frames > 1e6) {
        refuse(what + " has " + formatf("%g", frames) + " frames (a whole number from 1 is needed)");
    }
    return static_cast<int>(frames);
}

}  // namespace

// Reads and checks a whole file; every refusal names the first fault found.
class SkeletonDataReader {
public:
    explicit SkeletonDataReader(SkeletonData& data) : d_(data) {}

    void read(const json& doc) {
        if (!doc.is_object()) refuse("not a JSON object");
        readBones(doc);
        readSlots(doc);
        readAnimations(doc);
    }

private:
    void readBones(const json& doc) {
        auto it = doc.find("bones");
        if (it == doc.end() || !it->is_array() || it->empty()) refuse("no bones");
        for (const json& b : *it) {
            if (!b.is_object()) refuse("a bone that is not an object");
            SkeletonData::Bone bone;
            bone.name = requiredName(b, "a bone");
            const std::string what = "bone " + inQuotes(bone.name);
            if (d_.findBone(bone.name) >= 0) refuse(what + " named twice");
            auto parent = b.find("parent");
            // The first bone in the list is the root and must have no parent; each later bone must
            // name one.
            if (d_.bones_.empty()) {
                if (parent != b.end() && !parent->is_null())
                    refuse("the root bone " + inQuotes(bone.name) + " has a parent");
            } else {
                if (parent == b.end() || !parent->is_string()) refuse(what + " has no parent");
                // Only earlier bones are in the table yet, so a bone that names itself or a later
                // one is refused as unknown. This rules out cycles and lets code walk the list
                // with parents first: root, arm, hand loads, but root, hand, arm fails when hand
                // hangs on arm.
                bone.parent = d_.findBone(parent->get<std::string>());
                if (bone.parent < 0)
                    refuse(what + ": unknown parent " + inQuotes(parent->get<std::string>()));
            }
            bone.x = optionalNumber(b, "x", what);
            bone.y = optionalNumber(b, "y", what);
            d_.bones_.push_back(std::move(bone));
        }
    }

    void readSlots(const json& doc) {
        auto it = doc.find("slots");
        // Slots may be left out altogether, unlike bones and animations.
        if (it == doc.end()) return;
        if (!it->is_array()) refuse("\"slots\" is not a list");
        for (const json& s : *it) {
            if (!s.is_object()) refuse("a slot that is not an object");
            SkeletonData::Slot slot;
            slot.name = requiredName(s, "a slot");
            const std::string what = "slot " + inQuotes(slot.name);
            if (d_.findSlot(slot.name) >= 0) refuse(what + " named twice");
            auto bone = s.find("bone");
            if (bone == s.end() || !bone->is_string()) refuse(what + " has no bone");
            slot.bone = d_.findBone(bone->get<std::string>());
            if (slot.bone < 0) refuse(what + ": unknown bone " + inQuotes(bone->get<std::string>()));
            auto attachment = s.find("attachment");
            // A missing attachment and a null one mean the same here; compare the slot keys, where
            // it must be written out.
            if (attachment != s.end() && !attachment->is_null()) {
                if (!attachment->is_string()) refuse(what + ": attachment is not a text");
                slot.attachment = attachment->get<std::string>();
            }
            d_.slots_.push_back(std::move(slot));
        }
    }

    void readAnimations(const json& doc) {
        auto it = doc.find("animations");
        if (it == doc.end() || !it->is_array() || it->empty()) refuse("no animations");
        for (const json& a : *it) {
            if (!a.is_object()) refuse("an animation that is not an object");
            SkeletonData::Animation anim;
            anim.name = requiredName(a, "an animation");
            const std::string what = "animation " + inQuotes(anim.name);
            if (d_.animationIndex_.count(anim.name)) refuse(what + " named twice");
            // Must be set before the timelines and events are read, since their key frames are
            // checked against it.
            anim.frames = animationFrames(a, what);
            anim.duration = anim.frames / SkeletonData::kFramesPerSecond;
            readBoneTimelines(a, anim, what);
            readSlotTimelines(a, anim, what);
            readEvents(a, anim, what);
            // The size before push_back is the place the animation is about to take, 0 for the
            // first. A position stays valid when the vector grows, where a pointer would not.
            d_.animationIndex_[anim.name] = d_.animations_.size();
            d_.animations_.push_back(std::move(anim));
        }
    }

    void readBoneTimelines(const json& a, SkeletonData::Animation& anim, const std::string& what) {
        auto it = a.find("bones");
        if (it == a.end()) return;
        if (!it->is_object()) refuse(what + ": \"bones\" is not an object");
        // nlohmann::json walks an object by name, so the timelines end up in name order rather
        // than file order, one per bone.
        for (const auto& [name, keys] : it->items()) {
            const std::string where = what + ", bone " + inQuotes(name);
            SkeletonData::BoneTimeline line;
            line.bone = d_.findBone(name);
            if (line.bone < 0) refuse(what + " keys an unknown bone " + inQuotes(name));
            // An empty list has to be refused, because sampleTranslate() reads the first and last
            // key without asking.
            if (!keys.is_array() || keys.empty()) refuse(where + ": no keys");
            // Starts again for each bone: frames are ordered within a timeline, not across them.
            double previous = 0;
            for (const json& k : keys) {
                SkeletonData::TranslateKey key;
                // Carries the frame on as the lower limit for the next key: 0, 5, 5, 9 passes,
                // while 0, 9, 5 is refused at the last key.
                key.frame = previous = keyFrame(k, anim.frames, previous, where);
                key.x = optionalNumber(k, "x", where);
                key.y = optionalNumber(k, "y", where);
                line.keys.push_back(key);
            }
            anim.bones.push_back(std::move(line));
        }
    }

    void readSlotTimelines(const json& a, SkeletonData::Animation& anim, const std::string& what) {
        auto it = a.find("slots");
        if (it == a.end()) return;
        if (!it->is_object()) refuse(what + ": \"slots\" is not an object");
        for (const auto& [name, keys] : it->items()) {
            const std::string where = what + ", slot " + inQuotes(name);
            SkeletonData::SlotTimeline line;
            line.slot = d_.findSlot(name);
            if (line.slot < 0) refuse(what + " keys an unknown slot " + inQuotes(name));
            // A slot that is listed must have a key; one that the animation leaves alone is simply
            // not listed.
            if (!keys.is_array() || keys.empty()) refuse(where + ": no keys");
            double previous = 0;
            for (const json& k : keys) {
                SkeletonData::AttachmentKey key;
                key.frame = previous = keyFrame(k, anim.frames, previous, where);
                auto att = k.find("attachment");
                // The field is required, but null is accepted and leaves key.attachment as
                // constructed, so a forgotten field is told apart from a deliberate null.
                if (att == k.end()) refuse(where + ": a key without an attachment");
                if (!att->is_null() && !att->is_string()) refuse(where + ": attachment is not a text");
                if (att->is_string()) key.attachment = att->get<std::string>();
                line.keys.push_back(std::move(key));
            }
            anim.slots.push_back(std::move(line));
        }
    }

    void readEvents(const json& a, SkeletonData::Animation& anim, const std::string& what) {
        auto it = a.find("events");
        if (it == a.end()) return;
        if (!it->is_array()) refuse(what + ": \"events\" is not a list");
        // One limit for the whole list, so events are stored in order of time and several may
        // share a frame.
        double previous = 0;
        for (const json& e : *it) {
            SkeletonData::EventKey key;
            key.frame = previous = keyFrame(e, anim.frames, previous, what + ", events");
            // The same frame in seconds, worked out once here so that the two fields agree.
            key.time = key.frame / SkeletonData::kFramesPerSecond;
            key.name = requiredName(e, what + ": an event");
            anim.events.push_back(std::move(key));
        }
    }

    SkeletonData& d_;
};

std::shared_ptr<const SkeletonData> SkeletonData::parse(const std::string& text, std::string* error) {
    std::shared_ptr<SkeletonData> data(new SkeletonData);
    // The reader fills the object in place, so a refusal can leave it half filled; it is then
    // dropped with `data` and the caller gets nullptr.
    if (!jsonread::readJson(text, error, [&](const json& doc) { SkeletonDataReader(*data).read(doc); }))
        return nullptr;
    return data;
}

// The pointer leads into animations_, so it is good only as long as this SkeletonData lives;
// callers must keep their shared pointer.
const SkeletonData::Animation* SkeletonData::findAnimation(const std::string& name) const {
    auto it = animationIndex_.find(name);
    return it == animationIndex_.end() ? nullptr : &animations_[it->second];
}

// A linear search that gives the index stored in slots, timelines and child bones, or -1 for an
// unknown name. The reader also calls it on the half-built table to find repeated names.
int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones_.size(); ++i) {
        if (bones_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Interpolates linearly between the two keys around `frame`, and holds the first key before the
// start and the last key after the end. `keys` must not be empty and must be in frame order. With
// x 0 at frame 0, x 20 at frame 10 and x 50 also at frame 10, frame 5 gives 10, and frame 10 gives
// 50, since the later of two equal keys wins.
Vec2 sampleTranslate(const std::vector<SkeletonData::TranslateKey>& keys, double frame) {
    if (frame <= keys.front().frame) return {keys.front().x, keys.front().y};
    for (size_t i = 1; i < keys.size(); ++i) {
        const auto& a = keys[i - 1];
        const auto& b = keys[i];
        if (frame < b.frame) {
            const double span = b.frame - a.frame;
            // The loop gets here with a.frame <= frame < b.frame, so the span is above 0 and u
            // lies between 0 and 1.
            const float u = span > 0 ? static_cast<float>((frame - a.frame) / span) : 1.0f;
            return {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u};
        }
    }
    return {keys.back().x, keys.back().y};
}

}  // namespace engine
