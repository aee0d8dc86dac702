/*
 * Owns the two scenes of a transition and counts its time. start() takes the outgoing scene and
 * enters the incoming one, advance() adds time, and finish() or shutDown() settles which scenes
 * leave.
 */
#include "engine/director/TransitionScene.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Time.h"

namespace engine {
namespace {

void leave(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    // Exit is only for a scene still running, but cleanup and disposal happen either way.
    if (scene->isRunning()) scene->exitTree();
    scene->cleanupTree();
    disposeNode(std::move(scene));
}

}  // namespace

TransitionScene::TransitionScene(double duration, std::unique_ptr<Scene> incoming)
    : duration_(duration < 0 ? 0 : duration), in_(std::move(incoming)) {
    if (duration < 0) logf("TransitionScene: negative duration %f, using 0", duration);
}

double TransitionScene::getProgress() const {
    // Tested before the division, so a transition whose time is up reports exactly 1.
    if (isFinished()) return 1;
    return std::clamp(elapsed_ / duration_, 0.0, 1.0);
}

void TransitionScene::start(std::unique_ptr<Scene> outgoing) {
    out_ = std::move(outgoing);
    elapsed_ = 0;
    // The old scene is told that it is leaving before the new one enters, and it keeps running
    // until finish().
    if (out_) out_->exitTransitionDidStartTree();
    if (in_) in_->enterTree();
}

void TransitionScene::advance(double dt) {
    elapsed_ += dt;
}

bool TransitionScene::hasReached(double fraction) const {
    return timeReached(elapsed_, duration_ * fraction);
}

bool TransitionScene::isFinished() const {
    return timeReached(elapsed_, duration_);
}

std::unique_ptr<Scene> TransitionScene::finish() {
    leave(std::move(out_));
    // The incoming scene is handed over still running, and in_ is left null.
    return std::move(in_);
}

void TransitionScene::shutDown() {
    leave(std::move(out_));
    leave(std::move(in_));
}

}  // namespace engine
