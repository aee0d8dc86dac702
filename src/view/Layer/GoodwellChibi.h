#pragma once
// A chibi of the favour screen's rooms: a small skeletal figure that walks to
// and fro across its room at 50 points a second, stands idle now and then,
// and turns at the room's edges. One step a frame (frames count its time):
// every 6, 8 or 10 s it draws walk left, walk right or idle (idle for 2, 4 or
// 6 s); the first draw comes after 10 s. At or beyond the room's width it
// walks left, at or below 0 it walks right, whatever it drew, tested on where
// it stood before the frame's move. Walking left mirrors it; each switch
// restarts its animation ("run" or "idle") from the first frame.

#include <utility>

#include "engine/platform/Random.h"
#include "engine/scene/NodeRef.h"

class RkSkeleton;

class GoodwellChibi {
public:
    enum class State { WalkLeft = 0, WalkRight = 1, Idle = 2 };
    static constexpr float kScale = 0.35f;
    static constexpr float kSpeed = 50;  // points a second
    static constexpr int kFramesPerSecond = 60;
    static constexpr int kFirstChangeFrames = 10 * kFramesPerSecond;

    // Where a chibi begins from a draw `r` of 1..6: state r mod 3, x = width / r.
    static std::pair<State, float> start(int r, float width);

    // Starts `skeleton` (already built) in `state` at x; the random source draws its changes.
    GoodwellChibi(RkSkeleton* skeleton, float width, State state, float x, engine::Random& random);

    void step();  // one frame

    State state() const { return state_; }
    float x() const { return x_; }
    int countdown() const { return countdown_; }  // frames to the next draw

private:
    void set(State state);

    engine::NodeRef<RkSkeleton> skeleton_;
    float width_;
    State state_;
    float x_;
    engine::Random& random_;
    int countdown_ = kFirstChangeFrames;
};
