/*
 * Owns the running scene and drives it frame by frame. Requests made by game code (a new scene, an
 * end, a node removal, a finished transition) are mostly just noted in members, and step() acts on
 * them at fixed points, so the tree is not swapped while a phase walks it. A playing transition is
 * itself the running scene and owns the two scenes it joins; completing it moves the incoming one
 * into its place.
 */
#include "engine/director/Director.h"

#include <thread>

#include "engine/armature/ArmatureCache.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/director/TransitionScene.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/skeleton/SkeletonCache.h"

namespace engine {

Director* Director::getInstance() {
    static Director* director = new Director;  // never destroyed: nodes may die during exit
    return director;
}

void Director::reset() {
    {
        // The scene shuts down before the actions, timers and listeners below are dropped, so its
        // exit and cleanup hooks still find those services populated.
        TraversalLock lock;
        pending_.reset();
        shutDownRunningScene();
    }
    actionManager_.removeAllActions();
    scheduler_.cancelAll();
    eventDispatcher_.reset();
    animatedNodes_.clear();
    removals_.clear();
    frames_ = 0;
    scheduler_.beginFrame(0);
    advanceRemainder_ = 0;
    animationInterval_ = kFrameSeconds;
    ended_ = endRequested_ = false;
    endListener_ = nullptr;
    transitionDone_ = false;
    inFrame_ = false;
    displayStats_ = false;
    projection_ = Projection::TwoD;
    view_.reset();
    TextureCache::getInstance()->removeAllTextures();
    SpriteFrameCache::getInstance()->removeAllSpriteFrames();
    SkeletonCache::getInstance()->removeAll();
    ArmatureCache::getInstance()->removeAll();
}

// ---- Scenes

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) {
        logLine("Director::runWithScene: null scene");
        return;
    }
    // Inside a frame the request is deferred even when no scene runs, so entering a scene waits
    // for the frame's end.
    if (running_ || inFrame_) {
        logLine("Director::runWithScene: a scene already runs; replacing it instead");
        replaceScene(std::move(scene));
        return;
    }
    TraversalLock lock;
    pending_ = std::move(scene);
    installPendingScene();
}

void Director::replaceScene(std::unique_ptr<Scene> scene) {
    if (!scene) {
        logLine("Director::replaceScene: null scene");
        return;
    }
    if (pending_)
        logf("Director::replaceScene: scene \"%s\" replaced before it ran", pending_->getName().c_str());
    // There is a single slot and the latest request wins; a scene displaced here is destroyed
    // without ever having entered.
    pending_ = std::move(scene);
}

void Director::end() {
    endRequested_ = true;
    // Inside a frame the flag alone is set and step() finishes the job last; outside one the end
    // takes effect before this call returns.
    if (!inFrame_) {
        TraversalLock lock;
        finishEnd();
    }
}

void Director::setEndListener(std::function<void()> listener) {
    endListener_ = std::move(listener);
}

void Director::finishEnd() {
    // Taken out of the member before the call, so an end() made by the listener cannot run it
    // again, while a listener it sets for later is kept.
    if (auto listener = std::move(endListener_)) {
        endListener_ = nullptr;
        guard([&] { listener(); });
    }
    shutDownRunningScene();
    ended_ = true;
    endRequested_ = false;
}

std::string Director::getRunningSceneName() const {
    return running_ ? running_->getName() : std::string();
}

bool Director::isInTransition() const {
    return transition_ != nullptr;
}

void Director::installPendingScene() {
    if (!pending_) return;
    // A transition still playing is cut short first: its incoming scene becomes the running one,
    // and then serves as the outgoing scene of whatever is installed next.
    if (transition_) completeTransition();
    std::unique_ptr<Scene> next = std::move(pending_);
    if (auto* t = dynamic_cast<TransitionScene*>(next.get())) {
        std::unique_ptr<Scene> outgoing = std::move(running_);
        running_ = std::move(next);
        // A second, non-owning pointer to the scene in running_; it has to be nulled before that
        // scene is destroyed.
        transition_ = t;
        transitionDone_ = false;
        running_->enterTree();
        t->start(std::move(outgoing));
        return;
    }
    // Without a transition the old scene has fully left before the new one enters, so the two
    // never run together.
    shutDownRunningScene();
    setRunning(std::move(next));
}

void Director::setRunning(std::unique_ptr<Scene> scene) {
    running_ = std::move(scene);
    if (!running_) return;
    // A scene handed over by a transition already entered when the transition started; entering it
    // again would repeat its enter hooks, so it only gets the did-finish call.
    if (!running_->isRunning()) running_->enterTree();
    running_->enterTransitionDidFinishTree();
}

// Ends the transition in a fixed order: the outgoing scene leaves inside finish(), the incoming
// one is taken out of the transition, the emptied transition exits and is disposed of, and only
// then is the incoming scene told that it has the stage.
void Director::completeTransition() {
    TransitionScene* t = transition_;
    transition_ = nullptr;
    transitionDone_ = false;
    std::unique_ptr<Scene> incoming = t->finish();
    std::unique_ptr<Scene> shell = std::move(running_);
    shell->exitTree();
    shell->cleanupTree();
    disposeNode(std::move(shell));
    setRunning(std::move(incoming));
}

void Director::shutDownRunningScene() {
    if (transition_) {
        // Makes both joined scenes leave; the transition itself is still in running_ and exits
        // below like an ordinary scene.
        transition_->shutDown();
        transition_ = nullptr;
        transitionDone_ = false;
    }
    if (!running_) return;
    // Moved out first, so hooks that run during the exit see no running scene.
    std::unique_ptr<Scene> old = std::move(running_);
    if (old->isRunning()) old->exitTree();
    old->cleanupTree();
    disposeNode(std::move(old));
}

void Director::finishTransition(TransitionScene* transition) {
    // Only raises a flag, because the caller may be inside the transition that completion would
    // destroy. A transition that is no longer current is ignored.
    if (transition == transition_) transitionDone_ = true;
}

// ---- Clock

void Director::step() {
    if (inFrame_) {
        logLine("Director::step: called from inside a frame; ignored");
        return;
    }
    TraversalLock lock;  // nodes removed during the frame die when it is over
    inFrame_ = true;
    ++frames_;
    scheduler_.beginFrame(frames_);
    installPendingScene();

    actionManager_.update(kFrameSeconds);
    if (transition_ && !transitionDone_) {
        transition_->advance(kFrameSeconds);
        if (transition_->isFinished()) transitionDone_ = true;
    }
    animatedNodes_.update(kFrameSeconds);
    scheduler_.update(kFrameSeconds);

    // Removals come before the scene switch, so queued nodes leave while their scene is still in
    // place. Completion then precedes installation, so a scene requested in the frame that ends a
    // transition replaces the incoming scene.
    runDeferredRemovals();
    if (transitionDone_) completeTransition();
    installPendingScene();
    // Comes last: a scene requested in the same frame as end() is still installed, then exits at
    // once.
    if (endRequested_) finishEnd();
    inFrame_ = false;
}

void Director::advance(double seconds) {
    if (seconds < 0) {
        logf("Director::advance: negative time %f ignored", seconds);
        return;
    }
    advanceRemainder_ += seconds;
    // A call worth 1.5 frames steps once and keeps 0.5; the next call worth 1.5 then steps twice
    // and leaves nothing.
    while (timeReached(advanceRemainder_, kFrameSeconds)) {
        advanceRemainder_ -= kFrameSeconds;
        step();
    }
}

void Director::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

void Director::runRealTime(double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto interval =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(animationInterval_));
    const auto start = Clock::now();
    auto next = start;
    while (!ended_) {
        // A negative duration means no time limit, leaving end() as the way out; zero runs no
        // frame.
        if (seconds >= 0 && Clock::now() - start >= std::chrono::duration<double>(seconds)) break;
        step();
        // The deadline moves on from the previous deadline, not from the current time, so a
        // slightly slow frame is made up by a shorter sleep instead of delaying all later ones.
        next += interval;
        const auto now = Clock::now();
        if (now > next + interval * 15) next = now;  // far behind: do not burst to catch up
        std::this_thread::sleep_until(next);
    }
}

void Director::setAnimationInterval(double seconds) {
    // Written as a negation so that NaN, which fails every comparison, is rejected too.
    if (!(seconds > 0)) {
        logf("Director::setAnimationInterval: invalid interval %f ignored", seconds);
        return;
    }
    animationInterval_ = seconds;
}

void Director::removeAtFrameEnd(Node* node) {
    if (node) removals_.emplace_back(node);
}

void Director::runDeferredRemovals() {
    while (!removals_.empty()) {
        // The batch is detached because a removal hook may queue further nodes, which would
        // disturb a loop over removals_; the outer loop picks those up in the same frame.
        auto batch = std::move(removals_);
        removals_.clear();
        for (auto& ref : batch) {
            // A reference whose node has died since it was queued yields null and is skipped.
            if (Node* n = ref.get()) n->removeFromParent(true);
        }
    }
}

// ---- View

void Director::setView(std::unique_ptr<View> view) {
    view_ = std::move(view);
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size();
}

Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : Size();
}

Vec2 Director::getVisibleOrigin() const {
    return view_ ? view_->getVisibleOrigin() : Vec2();
}

Vec2 Director::convertToGL(Vec2 windowPoint) const {
    return view_ ? view_->windowToDesign(windowPoint) : windowPoint;
}

// Also returns the point unchanged without a view, so converting there and back still agrees.
Vec2 Director::convertToUI(Vec2 designPoint) const {
    return view_ ? view_->designToWindow(designPoint) : designPoint;
}

}  // namespace engine
