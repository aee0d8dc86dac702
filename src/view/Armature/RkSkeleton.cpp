/*
 * Two kinds of state meet here: fields recorded in the wrapper, and a runtime node that is
 * replaced as a whole. Look and time setters fetch the node through nodeFor and hand the value on
 * without keeping a copy, so a refresh loses it. The playing methods also write lastAniName and
 * idle_, which decide what the next addAnimation or playIdle does. A change of files takes two
 * calls in order: resetRkSkeleton records them and clears the playing state, then refreshSkeleton
 * builds from them.
 */
#include "view/Armature/RkSkeleton.h"

#include "engine/base/Log.h"
#include "view/Armature/rkutils.h"

namespace {

constexpr double kQueueMixSeconds = 0.1;

// The accepted codes 0, 2, 3 and 5 have gaps, so a range check would let 1 and 4 through. Both
// listener methods call this before casting the int to the engine's enum.
bool isEventType(int type) {
    return type == SKEL_ANIMATION_START || type == SKEL_ANIMATION_END || type == SKEL_ANIMATION_COMPLETE ||
           type == SKEL_ANIMATION_EVENT;
}

}  // namespace

std::unique_ptr<RkSkeleton> RkSkeleton::create(const std::string& skeletonPath, const std::string& atlasPath,
                                               const std::optional<std::string>& clothesPath) {
    auto skeleton = std::make_unique<RkSkeleton>();
    skeleton->initRkSkeleton(skeletonPath, atlasPath, clothesPath);
    return skeleton;
}

engine::SkeletonNode* RkSkeleton::nodeFor(const char* operation) const {
    engine::SkeletonNode* node = node_.get();
    // Callers must still test the result, since a missing node is logged here but returned as
    // null. refreshSkeleton and changeClothes read node_ directly, because having no node yet is
    // normal for them and needs no log line.
    if (!node)
        engine::logf("RkSkeleton::%s: \"%s\" has no node (refreshSkeleton first)", operation, jsonFilePath_.c_str());
    return node;
}

// ---- Look

void RkSkeleton::setScale(float sx, float sy) {
    if (auto* node = nodeFor("setScale")) node->setScale(sx, sy);
}

void RkSkeleton::setOpacity(uint8_t opacity) {
    if (auto* node = nodeFor("setOpacity")) node->setOpacity(opacity);
}

void RkSkeleton::setAniVisible(bool visible) {
    if (auto* node = nodeFor("setAniVisible")) node->setVisible(visible);
}

void RkSkeleton::setColor(const engine::Color3B& color) {
    if (auto* node = nodeFor("setColor")) node->setColor(color);
}

void RkSkeleton::setColor(const std::optional<engine::Color3B>& color) {
    // Dereferencing gives a plain Color3B, which selects the other overload; passing the optional
    // itself would recurse without end.
    if (color) setColor(*color);
}

void RkSkeleton::setBlendFunc(const engine::BlendFunc& blend) {
    if (auto* node = nodeFor("setBlendFunc")) node->setBlendFunc(blend);
}

void RkSkeleton::playHitEffect(bool on) {
    if (auto* node = nodeFor("playHitEffect")) node->setHitFlash(on);
}

void RkSkeleton::shaderDark() {
    // The early return also saves work: shaderDarkNode compiles and links a new program at each
    // call.
    if (shader_) return;
    if (auto* node = nodeFor("shaderDark")) rkutils::shaderDarkNode(node);
    shader_ = true;
}

void RkSkeleton::unshaderDark() {
    if (!shader_) return;
    if (auto* node = nodeFor("unshaderDark")) rkutils::recoverShader(node);
    shader_ = false;
}

// ---- Files

void RkSkeleton::initRkSkeleton(const std::string& skeletonPath, const std::string& atlasPath,
                                const std::optional<std::string>& clothesPath, std::optional<float> scale) {
    jsonFilePath_ = skeletonPath;
    atlasFilePath_ = atlasPath;
    clothesFilePath_ = clothesPath;
    // This scale goes into the skeleton data when refreshSkeleton creates the node. It is separate
    // from setScale, which acts on a node already built.
    scale_ = scale.value_or(1.0f);
    lastAniName.reset();
    idle_ = false;
    lockPlay_ = false;
    shader_ = false;
}

void RkSkeleton::resetRkSkeleton(const std::string& skeletonPath, const std::string& atlasPath,
                                 const std::optional<std::string>& clothesPath, std::optional<float> scale) {
    initRkSkeleton(skeletonPath, atlasPath, clothesPath, scale);
}

void RkSkeleton::refreshSkeleton() {
    // The old node leaves before its successor is added, so the wrapper never shows two skeletons.
    // Pointers callers took from skeletonAnimation() must be fetched again afterwards.
    if (engine::SkeletonNode* old = node_.get()) removeChild(old, true);
    auto node =
        engine::SkeletonNode::create(jsonFilePath_, atlasFilePath_, scale_, clothesFilePath_.value_or(""));
    node_ = addChild(std::move(node));
}

void RkSkeleton::changeClothes(const std::optional<std::string>& clothesPath) {
    // Recorded even when there is no node, so that the next refreshSkeleton builds with these
    // clothes.
    clothesFilePath_ = clothesPath;
    if (auto* node = node_.get()) node->setClothesAtlas(clothesPath.value_or(""));
}

// ---- Playing

void RkSkeleton::play(const std::string& name, bool loop, bool resetPose) {
    // A locked call returns before lastAniName is touched, so the record keeps naming the
    // animation that was really accepted.
    if (lockPlay_) return;
    if (auto* node = nodeFor("play")) {
        // The pose is reset before the new animation starts; otherwise bones and slots it does not
        // key would keep what the previous one left in them.
        if (resetPose) node->setToSetupPose();
        node->setAnimation(0, name, loop);
    }
    lastAniName = name;
}

void RkSkeleton::addAnimation(const std::string& name, bool loop) {
    // An empty optional compares unequal to both names, so this test needs no check of its own.
    // For example, after playIdle, addAnimation("attack") plays at once and records "attack"; a
    // following addAnimation("idle") then takes the queue path below.
    if (lastAniName == "run" || lastAniName == "idle") {
        idle_ = false;
        play(name, loop);
        return;
    }
    if (!lastAniName) {
        play(name, loop, false);
        return;
    }
    if (auto* node = nodeFor("addAnimation")) {
        node->addAnimation(0, name, loop);
        // The mix belongs to the ordered pair from last to new, so it must be set before
        // lastAniName is overwritten. The dereference is valid because the empty case returned
        // above.
        node->setMix(*lastAniName, name, kQueueMixSeconds);
    }
    lastAniName = name;
}

void RkSkeleton::playIdle() {
    if (idle_) return;
    play("idle", true, true);
    idle_ = true;
}

// Empties tracks of the node only. lastAniName and idle_ keep their values, so the next
// addAnimation still judges by the animation recorded last.
void RkSkeleton::clearAnimation(std::optional<int> track) {
    auto* node = nodeFor("clearAnimation");
    if (!node) return;
    if (track) {
        node->clearTrack(*track);
    } else {
        node->clearTracks();
    }
}

std::string RkSkeleton::getAnimationName(std::optional<int> track) const {
    auto* node = nodeFor("getAnimationName");
    return node ? node->getCurrentAnimationName(track.value_or(0)) : std::string();
}

// ---- Time

void RkSkeleton::setTimeScale(double factor) {
    if (auto* node = nodeFor("setTimeScale")) node->setTimeScale(factor);
}

double RkSkeleton::getTimeScale() const {
    auto* node = nodeFor("getTimeScale");
    return node ? node->getTimeScale() : 1.0;
}

void RkSkeleton::pauseAni() {
    // Node and wrapper are paused separately: the first holds the skeleton's playback, the second
    // the wrapper's own actions. The wrapper is paused even when there is no node.
    if (auto* node = nodeFor("pauseAni")) node->pause();
    pause();
}

void RkSkeleton::resumeAni() {
    if (auto* node = nodeFor("resumeAni")) node->resume();
    resume();
}

// ---- Events

void RkSkeleton::registerListener(int eventType, RkSkeletonHandler handler) {
    if (!isEventType(eventType)) {
        engine::logf("RkSkeleton::registerListener: \"%s\": no event type %d", jsonFilePath_.c_str(), eventType);
        return;
    }
    if (auto* node = nodeFor("registerListener")) {
        node->setListener(static_cast<engine::SkeletonEventType>(eventType), std::move(handler));
    }
}

void RkSkeleton::unregisterListner(int eventType) {
    if (!isEventType(eventType)) {
        engine::logf("RkSkeleton::unregisterListner: \"%s\": no event type %d", jsonFilePath_.c_str(), eventType);
        return;
    }
    if (auto* node = nodeFor("unregisterListner"))
        node->removeListener(static_cast<engine::SkeletonEventType>(eventType));
}

// ---- Queries

engine::Vec2 RkSkeleton::getRootPosition() const {
    auto* node = nodeFor("getRootPosition");
    return node ? node->getRootPosition() : engine::Vec2();
}
