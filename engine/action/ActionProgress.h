#pragma once
// Drives a ProgressTimer's percentage from its current value to a target.

#include "engine/action/Action.h"

namespace engine {

class ProgressTo : public ActionImpl<ProgressTo, ActionInterval> {
public:
    ProgressTo(double duration, float percent) : to_(percent) { setDuration(duration); }
    static std::unique_ptr<ProgressTo> create(double duration, float percent) {
        return std::make_unique<ProgressTo>(duration, percent);
    }
    // A target that is not a ProgressTimer is logged and left alone.
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    float to_;
    float from_ = 0;
    class ProgressTimer* timer_ = nullptr;
};

}  // namespace engine
