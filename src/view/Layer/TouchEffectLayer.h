#pragma once
// The touch feedback overlay of the main scene (z 10, above every screen): a
// ring where a finger lands, a short sound, and a trail of streaks and particles
// that follows the finger while it moves.
//
// It only watches: its listener never swallows, so every touch reaches the
// screens below as it would without it. One touch is followed at a time; a
// touch that does not move for more than 1 s (or that ends without an end
// event) is let go, and another may then be followed.

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"

class TouchEffectLayer : public engine::Layer {
public:
    static constexpr const char* kTailFile = "effect/particle/touch_tail.plist";
    static constexpr const char* kStreakFile = "effect/particle/fire.png";
    static constexpr const char* kRingFiles[3] = {"effect/touchEffect/touchCircle3.png",
                                                  "effect/touchEffect/touchCircle2.png",
                                                  "effect/touchEffect/touchCircle1.png"};  // bottom to top
    static constexpr double kIdleLimit = 1.0;    // seconds without movement before the trail stops
    static constexpr float kStreakSpacing = 16;  // points between streaks that fill a fast move
    static constexpr float kStreakScaleLength = 1.5f;
    static constexpr float kStreakScaleWidth = 0.75f;
    static constexpr uint8_t kStreakOpacity = 200;
    static constexpr double kStreakFadeTime = 0.5;
    static constexpr double kRingTime = 0.7;
    static constexpr float kRingScale = 1.5f;
    static constexpr int kTailZOrder = 1;
    static constexpr const char* kStreakName = "streak";
    static constexpr const char* kRingName = "ring";

    static std::unique_ptr<TouchEffectLayer> create();
    bool init() override;
    void update(double dt) override;

    engine::ParticleSystem* getTouchTail() const { return touchTail_; }
    float getTailEmissionRate() const { return tailEmissionRate_; }
    bool isTouching() const { return touching_; }
    engine::Vec2 getLastTouchPos() const { return lastTouchPos_; }

private:
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void release();  // the emitter stops and no touch is followed

    // A streak at `at`, its length along `direction` (any length; zero keeps it level).
    void addStreak(engine::Vec2 at, engine::Vec2 direction);
    void addRing(engine::Vec2 at);

    engine::ParticleSystem* touchTail_ = nullptr;  // child at kTailZOrder
    float tailEmissionRate_ = 0;                   // the rate the trail's file gives
    bool touching_ = false;
    int followedId_ = -1;  // the touch being followed while touching_
    double idle_ = 0;      // seconds since the followed touch's last event
    engine::Vec2 lastTouchPos_;
};
