#pragma once
// fight_camera: makes the battle map scroll sideways with the squad. The map
// node stays in place: each frame the camera computes a horizontal shift, the
// fight's movement moves everything on the map back by it (next frame), and
// the camera scrolls the background tiles by the same shift with parallax
// (layers 1, 2, 3 by 1, 0.75, 0.5). It follows the front living player's
// forward bound towards screen x 320, glides to and follows a focused fighter
// (a screen lock) with a zoom of 1.2, and stops when a wave is lost, the squad
// is rebuilt or must walk off the screen.
//
// Owned by FightManager; it steps in the camera phase of the loop while it
// runs (from the frame after `work`).

#include <array>
#include <cstdint>
#include <deque>
#include <optional>

#include "engine/base/Geometry.h"
#include "engine/scene/NodeRef.h"
#include "fight/FighterId.h"

class FightContext;

class fight_camera {
public:
    static constexpr double kEase = 0.2;
    static constexpr int kFocusFrames = 12;
    static constexpr double kFocusZoom = 1.2;

    // Two sets side by side, each of three layers (front to back).
    using Tiles = std::array<std::array<engine::Node*, 3>, 2>;

    explicit fight_camera(FightContext& fight) : fight_(fight) {}

    void init(engine::Node* map, const Tiles& bg);
    void reset();
    void checkCameraStatus();
    void work();
    void stop();
    void focus(FighterId fighter);
    void unfocus(FighterId fighter);
    void scale(double s);  // the map eases to that scale in 0.2 s
    void update(double dt);
    void move();
    // The loop's camera phase.
    void step(double dt);

    engine::Vec2 speed() const { return engine::Vec2(float(speedX_), 0); }
    double speedX() const { return speedX_; }
    bool isRunning() const { return running_; }
    bool isWorking() const { return working_; }
    std::optional<FighterId> focused() const { return focusindex_; }
    // The shifts of a focus glide still to come (none once the glide's end has been met).
    const std::optional<std::deque<double>>& focusQueue() const { return focusTbl_; }
    double zoom() const { return zoom_; }

private:
    FightContext& fight_;
    engine::NodeRef<engine::Node> map_;
    std::array<std::array<engine::NodeRef<engine::Node>, 3>, 2> bg_;
    double center_ = 320;      // where the followed forward bound is steered
    double boundLeft_ = 320;   // below it the camera catches up backwards
    double boundRight_ = 440;  // above it the camera catches up forwards
    double buffer_ = 370;      // between it and boundRight_ the camera only matches the walk
    double speedX_ = 0;
    bool working_ = false;
    bool running_ = false;
    uint64_t startedFrame_ = 0;
    std::optional<std::deque<double>> focusTbl_;
    std::optional<FighterId> focusindex_;
    double zoom_ = 1;
};
