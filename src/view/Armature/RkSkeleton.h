#pragma once
// RkSkeleton: the one node through which the game shows a skeletal animation
// (fighters, their effects, projectiles, and the figures of the screens). It
// records the files of one skeleton, builds the runtime node from them in
// refreshSkeleton (again after resetRkSkeleton, so position, z-order, children
// and actions of the wrapper survive a change of files) and lays the game's
// playing rules over it:
//  - play does nothing while locked (lock/unlock); queued animations still go in;
//  - addAnimation switches at once after "run" or "idle" (from the setup pose)
//    or when nothing was played (without it), else queues on track 0 with a
//    0.1 s cross-fade from the last animation;
//  - playIdle never restarts a running idle animation;
//  - one listener per event type, held by the runtime node (a refresh drops them);
//  - shaderDark/unshaderDark never apply or remove the darkening twice.
// Scale, opacity, visibility, tint, blend, time scale and shader act on the
// runtime node only, so children that callers add to the wrapper (a fighter's
// bar and buff row, buff effects) keep their own size, orientation and colour.
//
// An operation that needs the runtime node before the first refreshSkeleton logs
// and does nothing (getters give neutral values); the recorded fields still follow
// the rules above.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/BlendFunc.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeRef.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "engine/skeleton/SkeletonNode.h"

// Event type codes of the runtime, as registerListener takes them.
inline constexpr int SKEL_ANIMATION_START = 0;  // an animation begins on a track (a queued one at its turn)
inline constexpr int SKEL_ANIMATION_END = 2;    // an animation stops being the track's animation
inline constexpr int SKEL_ANIMATION_COMPLETE = 3;  // played through; a looping one at every loop's end
inline constexpr int SKEL_ANIMATION_EVENT = 5;     // an event keyed inside the animation is reached

// The record a handler receives; its field `animation` names the animation concerned.
using RkSkeletonEvent = engine::SkeletonEvent;
using RkSkeletonHandler = std::function<void(const RkSkeletonEvent&)>;

class RkSkeleton : public engine::Node {
public:
    // A new wrapper with the three paths at scale 1 (initRkSkeleton). It builds no node:
    // callers call refreshSkeleton next.
    static std::unique_ptr<RkSkeleton> create(const std::string& skeletonPath, const std::string& atlasPath,
                                              const std::optional<std::string>& clothesPath = std::nullopt);
    RkSkeleton() = default;  // then initRkSkeleton (subclasses such as projectiles)

    // ---- Look of the runtime node.
    void setScale(float sx, float sy);  // a negative x scale mirrors the skeleton only
    void setScale(float s) { setScale(s, s); }
    // Opacity and tint go to the runtime node, also from fade and tint actions run on the wrapper;
    // the wrapper's own opacity and colour stay full, so such an action starts from full.
    void setOpacity(uint8_t opacity) override;
    void setAniVisible(bool visible);
    void setColor(const engine::Color3B& color) override;
    void setColor(const std::optional<engine::Color3B>& color);  // absent: nothing
    void setBlendFunc(const engine::BlendFunc& blend);
    void playHitEffect(bool on);  // the hit flash
    void shaderDark();            // when not dark: the darkening program, then dark
    void unshaderDark();          // when dark: the standard program, then not dark

    // ---- Files. init/reset record paths and scale (1 when absent) and clear the last
    // animation, idle, lock and shader; neither touches the node.
    void initRkSkeleton(const std::string& skeletonPath, const std::string& atlasPath,
                        const std::optional<std::string>& clothesPath = std::nullopt,
                        std::optional<float> scale = std::nullopt);
    void resetRkSkeleton(const std::string& skeletonPath, const std::string& atlasPath,
                         const std::optional<std::string>& clothesPath = std::nullopt,
                         std::optional<float> scale = std::nullopt);
    // Drops the runtime node and builds a new one from the recorded files: no animation, no
    // handlers, unit scale, full opacity, no tint, time scale 1, the standard shader. The
    // recorded fields are kept.
    void refreshSkeleton();
    // Records the clothes atlas; a built node swaps to it, or without one drops its clothes atlas.
    void changeClothes(const std::optional<std::string>& clothesPath);

    // ---- Playing (track 0).
    void play(const std::string& name, bool loop = true, bool resetPose = true);
    void addAnimation(const std::string& name, bool loop = true);
    void playIdle();
    void clearAnimation(std::optional<int> track = std::nullopt);  // none: every track
    void lock() { lockPlay_ = true; }
    void unlock() { lockPlay_ = false; }
    std::string getAnimationName(std::optional<int> track = std::nullopt) const;  // "" when none

    // ---- Time.
    void setTimeScale(double factor);
    double getTimeScale() const;  // 1 without a node
    void setSpeedScale(double factor) { setTimeScale(factor); }
    // The runtime node and this wrapper (its actions and timers); a projectile adds its flight.
    virtual void pauseAni();
    virtual void resumeAni();

    // ---- Events: one handler per type (SKEL_ANIMATION_*); a second registration replaces the first.
    void registerListener(int eventType, RkSkeletonHandler handler);
    void unregisterListner(int eventType);

    // ---- Queries.
    RkSkeleton* getAnimation() { return this; }
    engine::Vec2 getRootPosition() const;  // root bone, skeleton coordinates before the node's scale
    engine::SkeletonNode* skeletonAnimation() const { return node_.get(); }  // nullptr before refreshSkeleton
    const std::string& getJsonFilePath() const { return jsonFilePath_; }
    const std::string& getAtlasFilePath() const { return atlasFilePath_; }
    const std::optional<std::string>& getClothesFilePath() const { return clothesFilePath_; }
    float getDataScale() const { return scale_; }
    bool isIdle() const { return idle_; }
    bool isLocked() const { return lockPlay_; }
    bool isShaderDark() const { return shader_; }

    // The animation last set or queued on track 0 through the wrapper. Callers may clear it
    // (the skill executer does, when an attack completes) so that the next addAnimation plays at once.
    std::optional<std::string> lastAniName;

private:
    engine::SkeletonNode* nodeFor(const char* operation) const;  // logs when there is none

    engine::NodeRef<engine::SkeletonNode> node_;
    std::string jsonFilePath_;
    std::string atlasFilePath_;
    std::optional<std::string> clothesFilePath_;
    float scale_ = 1;
    bool idle_ = false;
    bool lockPlay_ = false;
    bool shader_ = false;
};
