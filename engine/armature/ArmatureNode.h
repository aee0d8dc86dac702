#pragma once
// The armature runtime node: one armature of an armature file, its bones as
// child nodes (each bone a Node named after it, nested as the bones are; its
// displays are Sprites in the bone's first child, only the shown one visible), played one
// animation at a time. Everything a renderer needs is the state of those
// child nodes, so they draw as any nodes do.
//
// Timing (docs/armature.md): the director advances the node in its animation
// phase by dt x time scale. An animation played anywhere in frame N (or
// between N and N+1) first advances on frame N+1, with N+1's dt counted; its
// pose at time t is its keys sampled at t under the engine's timing rule
// (engine/base/Time.h). A non-looping animation completes on the first frame
// at which its time reaches its length (frames / fps): it holds its last
// pose, stops playing and calls the completion callback. A looping one never
// completes. An unknown animation (or any, on a node without an armature)
// logs and counts as length 0: it completes on the frame it would start, so
// nobody waits on it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"
#include "engine/base/Geometry.h"
#include "engine/scene/AnimatedNode.h"

namespace engine {

class Sprite;

class ArmatureNode : public AnimatedNode {
public:
    using CompletionCallback = std::function<void(const std::string& animation)>;

    // Builds armature `armature` of `file` (search paths, cached) in its setup pose. Never
    // nullptr: a missing or refused file, or a name the file lacks, gives a node without bones
    // (logged) that a renderer shows as a box named after it.
    static std::unique_ptr<ArmatureNode> create(const std::string& file, const std::string& armature);
    ~ArmatureNode() override;

    // ---- Playing. play() starts an animation from its first frame, replacing the current one:
    // bones go back to their setup transform and opacity and take the first frame's keys at
    // once. `loop` overrides the file's choice. False when the armature lacks the name (logged).
    bool play(const std::string& animation, std::optional<bool> loop = std::nullopt);
    void stop();  // holds the pose; no completion
    bool isPlaying() const { return playing_; }
    const std::string& getCurrentAnimation() const { return name_; }  // "" before any play
    double getAnimationTime() const { return time_; }                 // seconds into the current loop
    int getCompletedLoops() const { return loops_; }
    bool hasAnimation(const std::string& name) const;
    // Called through the error guard when a non-looping animation completes; what it plays
    // first advances on the next frame.
    void setCompletionCallback(CompletionCallback callback) { onComplete_ = std::move(callback); }

    // ---- Bones. A bone's node is the armature's own: read it, place things by it, do not
    // remove it. Positions are in the armature's space (before the node's own transform).
    Node* getBone(const std::string& bone) const;                                    // nullptr when absent
    std::optional<AffineTransform> getBoneTransform(const std::string& bone) const;  // bone to armature
    std::optional<Vec2> getBonePosition(const std::string& bone) const;              // its origin
    int getBoneDisplayIndex(const std::string& bone) const;  // -1 when it shows none or is absent
    Sprite* getBoneDisplay(const std::string& bone) const;   // the shown display, nullptr when none
    // Puts a picture in as display `index` of a bone (replacing the one there; the count appends)
    // and shows it. Keys of the bone's display switch among its displays afterwards as before.
    // False (logged) for an unknown bone or an index past the count.
    bool replaceDisplay(const std::string& bone, const ArmatureDisplay& picture, int index = 0);

    // ---- Files.
    bool hasArmature() const { return armature_ != nullptr; }
    const ArmatureData::Armature* getArmature() const { return armature_; }
    const std::string& getFile() const { return file_; }
    const std::string& getArmatureName() const { return armatureName_; }

    // Called by the director's animation phase with dt x time scale (a negative one counts as 0).
    void advanceAnimation(double dt) override;

private:
    struct BoneState {
        Node* node = nullptr;           // a child (at any depth) owned by this node
        Node* holder = nullptr;         // the first child of `node`
        std::vector<Sprite*> displays;  // children of `holder`
        int shown = -1;
    };

    ArmatureNode() = default;
    void build();
    void showDisplay(BoneState& bone, int index);
    void resetToSetup();
    void applyPose();
    void complete();
    const BoneState* boneState(const std::string& bone) const;

    std::shared_ptr<const ArmatureData> data_;
    const ArmatureData::Armature* armature_ = nullptr;
    std::string file_, armatureName_;
    std::vector<BoneState> bones_;  // by bone index

    const ArmatureData::Animation* animation_ = nullptr;  // nullptr: none, or an unknown one
    std::string name_;
    bool loop_ = false;
    bool playing_ = false;
    uint64_t playedFrame_ = 0;
    double time_ = 0;  // seconds into the current loop
    int loops_ = 0;
    CompletionCallback onComplete_;
};

}  // namespace engine
