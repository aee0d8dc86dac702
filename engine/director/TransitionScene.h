#pragma once
// A scene that plays between the scene that runs and the one that replaces
// it. While it plays, both scenes run (their actions and timers go on); the
// new scene entered when the transition started, the old one leaves when it
// ends. Headless, a transition keeps its progress (0..1) and whatever a
// renderer needs to draw that moment.

#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    double getDuration() const { return duration_; }
    double getProgress() const;  // 0 at the start, 1 at the end
    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }

    // Used by the director.
    void start(std::unique_ptr<Scene> outgoing);
    void advance(double dt);
    bool isFinished() const;
    std::unique_ptr<Scene> finish();  // the old scene leaves; hands back the new one
    void shutDown();                  // both scenes leave (director reset or end)

protected:
    TransitionScene(double duration, std::unique_ptr<Scene> incoming);
    // True once the time played reached `fraction` of the duration, under the timing rule.
    bool hasReached(double fraction) const;

private:
    double duration_;
    double elapsed_ = 0;
    std::unique_ptr<Scene> in_;
    std::unique_ptr<Scene> out_;
};

}  // namespace engine
