/*
 * Plays one keyed animation at a time on a tree of bone nodes built once from parsed armature
 * data. create() looks the armature up and build() makes the nodes, filling bones_ in the order of
 * the data's bones so that one index serves both. play() selects an animation and poses its start;
 * advanceAnimation() then moves time_ on and has applyPose() sample the tracks at it. The pose
 * itself lives in the child nodes. armature_ and animation_ point into data_, whose shared pointer
 * keeps them valid.
 */
#include "engine/armature/ArmatureNode.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/armature/ArmatureCache.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

using Property = ArmatureData::Property;

constexpr size_t index(Property p) {
    return static_cast<size_t>(p);
}

// The value of a property's keys at time t: the last key reached, or on the way from it to
// the next one when it tweens linearly; before the first key, the first key's value.
float sample(const std::vector<ArmatureData::Key>& keys, double t) {
    size_t i = 0;
    while (i + 1 < keys.size() && timeReached(t, keys[i + 1].time)) ++i;
    // Reads a key unconditionally, so the list must not be empty; applyPose() checks that before
    // it calls.
    const ArmatureData::Key& a = keys[i];
    if (i + 1 == keys.size() || a.tween == ArmatureData::Tween::Step || t <= a.time) return a.value;
    const ArmatureData::Key& b = keys[i + 1];
    // Keys of 10 at 1 s and 20 at 3 s give u = 0.25 at t = 1.5, and so the value 12.5.
    const double u = std::clamp((t - a.time) / (b.time - a.time), 0.0, 1.0);
    return static_cast<float>(a.value + (b.value - a.value) * u);
}

// Display indices cannot be blended, so the last key reached holds; before the first key, the
// first key's index already applies. The list must not be empty.
int sampleDisplay(const std::vector<ArmatureData::DisplayKey>& keys, double t) {
    size_t i = 0;
    while (i + 1 < keys.size() && timeReached(t, keys[i + 1].time)) ++i;
    return keys[i].display;
}

// Sprites start hidden to match BoneState::shown, which starts at -1, so that showDisplay() alone
// decides which one is seen.
std::unique_ptr<Sprite> makeDisplay(const ArmatureDisplay& picture) {
    auto sprite = picture.source == ImageSource::Frame ? Sprite::createWithSpriteFrameName(picture.name)
                                                       : Sprite::create(picture.name);
    sprite->setVisible(false);
    return sprite;
}

// True only while the director is inside a frame whose count equals the one play() recorded.
bool playedThisFrame(uint64_t frame) {
    Director* d = Director::getInstance();
    return d->isInFrame() && frame == d->getTotalFrames();
}

}  // namespace

std::unique_ptr<ArmatureNode> ArmatureNode::create(const std::string& file, const std::string& armature) {
    // The constructor is private, which rules out make_unique here.
    std::unique_ptr<ArmatureNode> node(new ArmatureNode);
    node->file_ = file;
    node->armatureName_ = armature;
    node->data_ = ArmatureCache::getInstance()->getArmatureData(file);
    if (node->data_) {
        node->armature_ = node->data_->findArmature(armature);
        if (!node->armature_)
            logf("ArmatureNode: \"%s\" has no armature \"%s\"", file.c_str(), armature.c_str());
    }
    node->setName(armature);
    node->build();
    return node;
}

ArmatureNode::~ArmatureNode() = default;

void ArmatureNode::build() {
    if (!armature_) return;
    // Sized once, before references into it are taken, since growing it later could move the
    // elements.
    bones_.resize(armature_->bones.size());
    for (size_t i = 0; i < armature_->bones.size(); ++i) {
        const ArmatureData::Bone& bone = armature_->bones[i];
        auto node = Node::create();
        node->setName(bone.name);
        BoneState& state = bones_[i];
        // The displays sit in one holder, first among the bone's children, so a replaced one keeps
        // its place below the child bones.
        state.holder = node->addChild(Node::create());
        for (const ArmatureDisplay& d : bone.displays)
            state.displays.push_back(state.holder->addChild(makeDisplay(d)));
        // The parent's node is already set, because the data lists parents before children.
        Node* parent = bone.parent < 0 ? static_cast<Node*>(this) : bones_[bone.parent].node;
        state.node = parent->addChild(std::move(node), bone.z);
        showDisplay(state, bone.display);
    }
    resetToSetup();
}

// The old sprite is hidden before the new one is shown, so at most one is visible. An index
// outside the list, -1 included, leaves none shown.
void ArmatureNode::showDisplay(BoneState& bone, int index) {
    if (index == bone.shown) return;
    if (bone.shown >= 0) bone.displays[bone.shown]->setVisible(false);
    bone.shown = index >= 0 && index < static_cast<int>(bone.displays.size()) ? index : -1;
    if (bone.shown >= 0) bone.displays[bone.shown]->setVisible(true);
}

// Restores transform and opacity only; the display a bone shows stays as it is.
void ArmatureNode::resetToSetup() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        const auto& s = armature_->bones[i].setup;
        Node* n = bones_[i].node;
        n->setPosition(s[index(Property::X)], s[index(Property::Y)]);
        n->setScale(s[index(Property::ScaleX)], s[index(Property::ScaleY)]);
        n->setRotation(s[index(Property::Rotation)]);
        n->setOpacity(static_cast<uint8_t>(std::lround(s[index(Property::Opacity)])));
    }
}

// ---- Playing

bool ArmatureNode::play(const std::string& animation, std::optional<bool> loop) {
    animation_ = armature_ ? armature_->findAnimation(animation) : nullptr;
    if (!animation_) {
        logf("ArmatureNode::play: \"%s\" armature \"%s\" has no animation \"%s\"; it completes at once",
             file_.c_str(), armatureName_.c_str(), animation.c_str());
    }
    name_ = animation;
    loop_ = animation_ && loop.value_or(animation_->loop);  // an unknown animation has no length to loop
    playing_ = true;
    // Lets advanceAnimation() skip the frame in which play() was called, so the starting pose is
    // not moved on by that frame's dt.
    playedFrame_ = Director::getInstance()->getTotalFrames();
    time_ = 0;
    loops_ = 0;
    if (animation_) {
        // The reset must come first: applyPose() writes only keyed properties, so values left by
        // the previous animation would otherwise remain on whatever the new one does not key.
        resetToSetup();
        applyPose();
    }
    return animation_ != nullptr;
}

void ArmatureNode::stop() {
    playing_ = false;
}

bool ArmatureNode::hasAnimation(const std::string& name) const {
    return armature_ && armature_->findAnimation(name);
}

void ArmatureNode::advanceAnimation(double dt) {
    if (!playing_ || playedThisFrame(playedFrame_)) return;
    // The negated test also catches NaN, for which dt > 0 is false. With dt at 0 the pose is still
    // applied and completion still checked.
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;  // a negative, infinite or NaN time scale holds
    const double length = animation_ ? animation_->duration : 0;
    time_ += dt;
    if (!loop_) {
        if (!timeReached(time_, length)) {
            applyPose();
            return;
        }
        // Drops the overshoot, so the held pose is sampled exactly at the end: with a length of
        // 0.5 s, a time of 0.52 becomes 0.5. The pose is applied before complete() so that the
        // callback sees it.
        time_ = length;
        applyPose();
        complete();
        return;
    }
    // One large dt can pass several loops: with a length of 0.5 s, a time of 1.2 counts 2 loops
    // and leaves 0.2. The remainder is kept, so looping does not drift.
    if (const int64_t loops = stepsReached(time_, length); loops > 0) {
        loops_ += static_cast<int>(std::min<int64_t>(loops, 1 << 30));
        // max() keeps the time from going below zero if the subtraction lands just under it.
        time_ = std::max(0.0, time_ - static_cast<double>(loops) * length);
    }
    applyPose();
}

void ArmatureNode::complete() {
    // Cleared before the callback runs, so that a play() made inside it is not switched off again
    // on return.
    playing_ = false;
    CompletionCallback callback = onComplete_;  // a copy: it may replace itself
    if (callback) guard([&] { callback(name_); });
}

void ArmatureNode::applyPose() {
    if (!animation_) return;
    // Each property with an empty key list is skipped, which keeps its current value and spares
    // sample() an empty list.
    for (const ArmatureData::Track& track : animation_->tracks) {
        BoneState& bone = bones_[track.bone];
        Node* n = bone.node;
        const auto& k = track.keys;
        if (!k[index(Property::X)].empty()) n->setPositionX(sample(k[index(Property::X)], time_));
        if (!k[index(Property::Y)].empty()) n->setPositionY(sample(k[index(Property::Y)], time_));
        if (!k[index(Property::ScaleX)].empty()) n->setScaleX(sample(k[index(Property::ScaleX)], time_));
        if (!k[index(Property::ScaleY)].empty()) n->setScaleY(sample(k[index(Property::ScaleY)], time_));
        if (!k[index(Property::Rotation)].empty())
            n->setRotation(sample(k[index(Property::Rotation)], time_));
        if (!k[index(Property::Opacity)].empty()) {
            // Clamped before the narrowing cast, as 260 would wrap to 4 in a uint8_t.
            const float o = std::clamp(sample(k[index(Property::Opacity)], time_), 0.0f, 255.0f);
            n->setOpacity(static_cast<uint8_t>(std::lround(o)));
        }
        if (!track.displays.empty()) showDisplay(bone, sampleDisplay(track.displays, time_));
    }
}

// ---- Bones

const ArmatureNode::BoneState* ArmatureNode::boneState(const std::string& bone) const {
    const int i = armature_ ? armature_->findBone(bone) : -1;
    return i < 0 ? nullptr : &bones_[i];
}

Node* ArmatureNode::getBone(const std::string& bone) const {
    const BoneState* b = boneState(bone);
    return b ? b->node : nullptr;
}

std::optional<AffineTransform> ArmatureNode::getBoneTransform(const std::string& bone) const {
    const BoneState* b = boneState(bone);
    if (!b) return std::nullopt;
    AffineTransform t = b->node->getNodeToParentTransform();
    // Climbs from the bone through its ancestors, combining each one's transform, and stops before
    // this node so that its own transform stays out.
    for (const Node* p = b->node->getParent(); p && p != this; p = p->getParent())
        t = p->getNodeToParentTransform().concat(t);
    return t;
}

std::optional<Vec2> ArmatureNode::getBonePosition(const std::string& bone) const {
    std::optional<AffineTransform> t = getBoneTransform(bone);
    if (!t) return std::nullopt;
    return Vec2(t->tx, t->ty);
}

int ArmatureNode::getBoneDisplayIndex(const std::string& bone) const {
    const BoneState* b = boneState(bone);
    return b ? b->shown : -1;
}

Sprite* ArmatureNode::getBoneDisplay(const std::string& bone) const {
    const BoneState* b = boneState(bone);
    return b && b->shown >= 0 ? b->displays[b->shown] : nullptr;
}

bool ArmatureNode::replaceDisplay(const std::string& bone, const ArmatureDisplay& picture, int index) {
    const int i = armature_ ? armature_->findBone(bone) : -1;
    // An index equal to the count passes this test and appends below; with 2 displays, 0 and 1
    // replace and 2 appends.
    if (i < 0 || index < 0 || index > static_cast<int>(bones_[i].displays.size())) {
        logf("ArmatureNode::replaceDisplay: \"%s\" armature \"%s\" has no bone \"%s\" with a display %d",
             file_.c_str(), armatureName_.c_str(), bone.c_str(), index);
        return false;
    }
    BoneState& b = bones_[i];
    Sprite* added = b.holder->addChild(makeDisplay(picture));
    if (index == static_cast<int>(b.displays.size())) {
        b.displays.push_back(added);
    } else {
        // The sprite about to go must not count as shown. Otherwise showDisplay() would return
        // early for the same index and leave the new sprite hidden.
        if (b.shown == index) b.shown = -1;
        // exchange() puts the new pointer into the list and hands the old one to removeChild(), so
        // the list keeps no pointer to the removed sprite.
        b.holder->removeChild(std::exchange(b.displays[index], added));
    }
    showDisplay(b, index);
    return true;
}

}  // namespace engine
