#pragma once
// What a skeleton node tells its listeners. The numeric codes are part of the
// interface: callers may key handlers by them.

#include <functional>
#include <string>

namespace engine {

enum class SkeletonEventType {
    Start = 0,     // an animation begins on a track (a queued one when its turn comes)
    End = 2,       // an animation stops being its track's animation (replaced, followed or cleared)
    Complete = 3,  // an animation has played through; a looping one at the end of every loop
    Event = 5,     // an event keyed inside the animation is reached
};

inline constexpr int kSkeletonEventTypeCount = 6;  // codes run 0..5

struct SkeletonEvent {
    SkeletonEventType type = SkeletonEventType::Start;
    int track = 0;
    std::string animation;  // the name as it was asked for (also when the skeleton lacks it)
    int loopCount = 0;      // times the entry has completed so far
    std::string name;       // Event: the keyed event's name; "" otherwise
};

using SkeletonListener = std::function<void(const SkeletonEvent&)>;

}  // namespace engine
