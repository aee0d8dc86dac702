/*
 * Moves a wandering figure one frame at a time. step() first lets the timed draw pick a state,
 * then lets the room's edges overrule it, and only then moves; set() keeps state, mirroring and
 * animation in agreement.
 */
#include "view/Layer/GoodwellChibi.h"

#include "view/Armature/RkSkeleton.h"

std::pair<GoodwellChibi::State, float> GoodwellChibi::start(int r, float width) {
    // r must not be 0. With r = 4 and width 600 the figure starts walking right at x 150.
    return {static_cast<State>(r % 3), width / static_cast<float>(r)};
}

GoodwellChibi::GoodwellChibi(RkSkeleton* skeleton, float width, State state, float x, engine::Random& random)
    : skeleton_(skeleton), width_(width), state_(state), x_(x), random_(random) {
    set(state);
}

void GoodwellChibi::set(State state) {
    state_ = state;
    RkSkeleton* skeleton = skeleton_.get();
    if (!skeleton) return;
    skeleton->setScale(state == State::WalkLeft ? -kScale : kScale, kScale);
    skeleton->addAnimation(state == State::Idle ? "idle" : "run", true);
}

void GoodwellChibi::step() {
    if (--countdown_ <= 0) {
        countdown_ = 2 * static_cast<int>(random_.nextInt(3, 5)) * kFramesPerSecond;
        const State drawn = static_cast<State>(random_.nextInt(0, 2));
        if (drawn == State::Idle) countdown_ = 2 * static_cast<int>(random_.nextInt(1, 3)) * kFramesPerSecond;
        set(drawn);
    }
    if (x_ >= width_) {
        // The state is tested first because set() restarts the animation, which would otherwise
        // happen on every frame spent at the edge.
        if (state_ != State::WalkLeft) set(State::WalkLeft);
    } else if (x_ <= 0) {
        if (state_ != State::WalkRight) set(State::WalkRight);
    }
    const float stepPoints = kSpeed / kFramesPerSecond;
    if (state_ == State::WalkLeft) x_ -= stepPoints;
    if (state_ == State::WalkRight) x_ += stepPoints;
    if (RkSkeleton* skeleton = skeleton_.get()) skeleton->setPositionX(x_);
}
