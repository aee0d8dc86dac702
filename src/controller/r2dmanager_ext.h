#pragma once
// Tweens of the layered 2D character models. The model runtime places its
// models by name in its own relative units, outside the scene graph, so timed
// actions cannot move them; this module keeps a list of move records and
// advances them from one per-frame scheduler entry. The hub's model layer moves
// its girl "player" aside and back with it, starting the update when it enters
// the scene and stopping it when it leaves.
//
// A record moves its model linearly from where the model stood when the record
// was made to the end position, and is removed in the pass that puts the model
// there (the engine's timing rule: 0.5 s ends on frame 30). Records pass in
// order of creation, so of two overlapping moves of one model the later one
// decides where the model stands. While the update is stopped the records wait
// where they stood; time spent stopped does not count.

#include <list>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scheduler/Scheduler.h"

struct r2d_tween {
    std::string model;
    double time = 0;     // seconds, above 0
    double curtime = 0;  // seconds elapsed, at most time
    engine::Vec2 oldvals;
    engine::Vec2 newvals;
};

class r2dmanager_ext {
public:
    // Appends a move of `model` to (x, y) over `seconds` and returns it; nothing moves
    // until the update runs. Refused (console text, null result) when the runtime has
    // no such model ("model not exist!") or the duration is 0 or less ("time must > 0 !").
    static std::shared_ptr<const r2d_tween> MoveTo(const std::string& model, double seconds, float x,
                                                   float y);

    // One pass over the records, `dt` seconds on.
    static void update(double dt);
    // Starts the update as a per-frame scheduler entry; nothing when it already runs.
    static void schedule();
    // Stops that entry; nothing when it does not run.
    static void unschedule();
    static bool isScheduled();

    // The records, in order of creation.
    static const std::list<std::shared_ptr<r2d_tween>>& actions();
    // Drops every record and stops the update (a fresh start, as for a new Game).
    static void reset();

private:
    static std::list<std::shared_ptr<r2d_tween>>& list();
    static engine::TimerHandle& handle();
};
