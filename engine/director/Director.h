#pragma once
// Runs the scene and the frame loop on one virtual clock.
//
// One frame (step) is exactly kFrameSeconds and does, in this order:
//   0. installs a scene asked for outside a frame;
//   1. timed actions (ActionManager) and the running transition;
//   2. skeleton/armature nodes (AnimatedNodes), dt x their time scale;
//   3. timers (Scheduler) in registration order;
//   4. deferred removals (removeFromParentAtFrameEnd, RemoveSelf), then a scene
//      asked for during this frame is installed, then an end() takes effect.
// Frames run as fast as the caller steps them (step, advance) or paced to the
// frame interval in real time (runRealTime); nothing else differs.
//
// Scene changes never happen mid-frame: replaceScene inside a frame takes
// effect at that frame's end, outside a frame at the start of the next step.
// A transition of d seconds counts its time from the frame after it is
// installed, and the new scene becomes the running scene at the end of the
// frame on which d is reached (0.5 s: the 30th frame).

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/action/ActionManager.h"
#include "engine/base/Time.h"
#include "engine/director/AnimatedNodes.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/View.h"
#include "engine/scene/NodeRef.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

class Scene;
class TransitionScene;

enum class Projection { TwoD, ThreeD };

class Director {
public:
    static Director* getInstance();

    // Back to a clean state: no scene, no view, no timers, actions or listeners,
    // frame 0, caches emptied. Tests start with it.
    void reset();

    // ---- Scenes. A TransitionScene passed to replaceScene plays before its scene shows.
    void runWithScene(std::unique_ptr<Scene> scene);
    void replaceScene(std::unique_ptr<Scene> scene);
    void end();  // the running scene exits at the next scene-change point
    // Runs once when end() takes effect, just before the running scene exits, so that the
    // last frame can still be drawn; replaced by the next one set, dropped by reset().
    void setEndListener(std::function<void()> listener);
    bool isEnded() const { return ended_; }
    Scene* getRunningScene() const { return running_.get(); }
    std::string getRunningSceneName() const;  // "" without a scene
    bool isInTransition() const;

    // ---- Clock.
    void step();                   // one frame
    void advance(double seconds);  // as many frames as the seconds hold; a remainder carries over
    void stepFrames(int frames);
    // Real time: steps paced to the animation interval for `seconds` of wall time, or until end().
    void runRealTime(double seconds);
    uint64_t getTotalFrames() const { return frames_; }
    double getTotalTime() const { return frames_ * kFrameSeconds; }  // virtual seconds
    double getDeltaTime() const { return kFrameSeconds; }
    bool isInFrame() const { return inFrame_; }
    // Pacing of real-time runs only; a frame always advances kFrameSeconds of virtual time.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }

    // ---- View and design resolution.
    View* getView() const { return view_.get(); }
    void setView(std::unique_ptr<View> view);
    Size getWinSize() const;  // the view's design size; 0 x 0 before a view is set
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Vec2 convertToGL(Vec2 windowPoint) const;  // window -> design; identity without a view
    Vec2 convertToUI(Vec2 designPoint) const;  // design -> window

    // ---- Switches kept as state for a renderer.
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    void setProjection(Projection p) { projection_ = p; }
    Projection getProjection() const { return projection_; }

    // ---- Services of the frame loop.
    Scheduler* getScheduler() { return &scheduler_; }
    ActionManager* getActionManager() { return &actionManager_; }
    EventDispatcher* getEventDispatcher() { return &eventDispatcher_; }
    AnimatedNodes* getAnimatedNodes() { return &animatedNodes_; }

    // Queues a node for removal (with cleanup) at the end of the current or next frame.
    void removeAtFrameEnd(Node* node);

    // Called by a transition when its time is up.
    void finishTransition(TransitionScene* transition);

private:
    Director() = default;
    void installPendingScene();
    void setRunning(std::unique_ptr<Scene> scene);
    void completeTransition();
    void shutDownRunningScene();
    void finishEnd();  // the end listener, then the running scene exits
    void runDeferredRemovals();

    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> pending_;
    TransitionScene* transition_ = nullptr;  // == running_ while a transition plays
    bool transitionDone_ = false;
    bool ended_ = false;
    bool endRequested_ = false;
    std::function<void()> endListener_;

    std::unique_ptr<View> view_;
    Scheduler scheduler_;
    ActionManager actionManager_;
    EventDispatcher eventDispatcher_;
    AnimatedNodes animatedNodes_;
    std::vector<NodeRef<Node>> removals_;

    uint64_t frames_ = 0;
    double advanceRemainder_ = 0;
    double animationInterval_ = kFrameSeconds;
    bool inFrame_ = false;
    bool displayStats_ = false;
    Projection projection_ = Projection::TwoD;
};

}  // namespace engine
