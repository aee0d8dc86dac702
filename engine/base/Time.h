#pragma once
// The one timing rule of the engine. A frame is exactly kFrameSeconds of
// virtual time; durations are seconds. A timed thing (action, delay, timer)
// ends on the first frame at which its accumulated time plus kTimeEpsilon
// reaches its duration: 0.5 s ends on frame 30, 3 s on frame 180.

#include <cmath>
#include <cstdint>

namespace engine {

inline constexpr double kFrameSeconds = 1.0 / 60.0;
inline constexpr double kTimeEpsilon = 1e-6;

// True once `elapsed` seconds have reached `duration` under the rule above.
constexpr bool timeReached(double elapsed, double duration) {
    return elapsed + kTimeEpsilon >= duration;
}

// How many whole steps of `step` seconds `elapsed` has reached under the same rule (a
// frame of an animation, a tile turned off); 0 when the step is not above 0.
inline int64_t stepsReached(double elapsed, double step) {
    if (!(step > 0) || elapsed + kTimeEpsilon < step) return 0;
    return static_cast<int64_t>(std::floor((elapsed + kTimeEpsilon) / step));
}

}  // namespace engine
