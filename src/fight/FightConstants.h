#pragma once
// Constants and small geometry of the battle map shared by the fight's parts.
// Distances are pixels of the battle map, x to the right; the base line of
// the lanes is y = 130, and depth runs along the 45° axis.

#include <cmath>
#include <string>

#include "engine/base/Time.h"

inline constexpr double STANDARD_SCALE = 0.35;  // every fight skeleton; every model size is scaled by it
inline constexpr double HPBAR_HEIGHT = 50;      // bar above the model's top
inline constexpr double HITWORD_HEIGHT = 70;    // hit numbers above the model's top
inline constexpr const char* HPBAR_BOX_BG = "fight/UI_haemalStrandy_box.png";
inline constexpr const char* HPBAR_BAR_PLAYER = "fight/UI_haemalStrandy.png";
inline constexpr const char* HPBAR_BAR_ENEMY = "fight/UI_haemalStrandy2.png";
inline constexpr const char* HPBAR_BAR_SUB = "fight/UI_haemalStrandy3.png";
// Element badge at the bar, by element name; empty for an unknown element.
std::string attrBadgeFrame(const std::string& element);

inline constexpr double kLaneBaseY = 130;  // the base line every lane position is carried onto
inline constexpr double kFightStep = engine::kFrameSeconds;

// A closed interval on the lane.
struct CrashRect {
    double left = 0;
    double right = 0;
};
// Two closed intervals meet when they overlap, ends included.
constexpr bool fightSpriteCrash(const CrashRect& a, const CrashRect& b) {
    return a.right >= b.left && a.left <= b.right;
}

// The lane position of a point of the map: its x carried along the depth axis onto y = 130.
constexpr double lanePosition(double x, double y) {
    return x - (y - kLaneBaseY);
}

// Frames until a wait of `seconds` is over under the engine's timing rule (0.1 s: 6, 3 s: 180).
inline int framesToReach(double seconds) {
    if (!(seconds > engine::kTimeEpsilon)) return 0;
    return static_cast<int>(std::ceil((seconds - engine::kTimeEpsilon) * 60.0));
}
// floor(seconds x 60), forgiving the rounding of the product by the same epsilon (0.5 s: 30).
inline int wholeFrames(double seconds) {
    if (!(seconds > 0)) return 0;
    return static_cast<int>(std::floor((seconds + engine::kTimeEpsilon) * 60.0));
}
