#pragma once
// Frame animation of a sprite: `Animation` is the list of frames with a delay
// per frame and a loop count; `Animate` plays it on a Sprite. Frame k of n
// shows from k x delay to (k + 1) x delay in each loop; the last frame stays
// at the end unless the animation restores the sprite's original frame.

#include <memory>
#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class Animation {
public:
    static std::shared_ptr<Animation> create(std::vector<SpriteFrame> frames, double delayPerUnit,
                                             unsigned loops = 1);
    // Frames by name from the frame cache; missing names are logged and skipped.
    static std::shared_ptr<Animation> createWithFrameNames(const std::vector<std::string>& names,
                                                           double delayPerUnit, unsigned loops = 1);

    Animation(std::vector<SpriteFrame> frames, double delayPerUnit, unsigned loops);
    const std::vector<SpriteFrame>& getFrames() const { return frames_; }
    double getDelayPerUnit() const { return delay_; }
    unsigned getLoops() const { return loops_; }
    double getDuration() const { return delay_ * frames_.size() * loops_; }
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    bool getRestoreOriginalFrame() const { return restore_; }

private:
    std::vector<SpriteFrame> frames_;
    double delay_;
    unsigned loops_;
    bool restore_ = false;
};

class Animate : public ActionImpl<Animate, ActionInterval> {
public:
    explicit Animate(std::shared_ptr<Animation> animation);
    static std::unique_ptr<Animate> create(std::shared_ptr<Animation> animation);
    std::unique_ptr<Action> reverse() const override;
    // A target that is not a Sprite is logged and left alone.
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;
    int getCurrentFrameIndex() const { return current_; }  // -1 before the first frame
    const std::shared_ptr<Animation>& getAnimation() const { return animation_; }

private:
    std::shared_ptr<Animation> animation_;
    class Sprite* sprite_ = nullptr;
    int current_ = -1;
    std::string originalFrame_;
};

}  // namespace engine
