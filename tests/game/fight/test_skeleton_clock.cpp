// The fight's skeleton clock: animations last as their data says, start in the
// frame after they are set, follow the time scale, and the root bone stands
// where the data's setup and keys put it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fight/SkeletonClock.h"

namespace {

const char* kSkeleton = R"({
  "bones": [{"name": "root", "x": 3, "y": 4}, {"name": "body", "parent": "root", "y": 100}],
  "animations": [
    {"name": "die", "frames": 30, "bones": {"body": [{"frame": 0, "y": 0}, {"frame": 30, "y": -90}]}},
    {"name": "rush", "frames": 30,
     "bones": {"root": [{"frame": 0, "x": 0}, {"frame": 30, "x": 60, "y": 10}]}},
    {"name": "run", "frames": 20}
  ]})";

SkeletonClock clockWithData() {
    std::string error;
    SkeletonClock clock;
    clock.setData(engine::SkeletonData::parse(kSkeleton, &error));
    EXPECT_NE(clock.data(), nullptr) << error;
    return clock;
}

// Steps frame after frame from frame 1; the frame of each event, as "start@1" or "complete@60".
std::vector<std::string> eventsOver(SkeletonClock& clock, int frames, uint64_t from = 1) {
    std::vector<std::string> out;
    for (uint64_t f = from; f < from + uint64_t(frames); ++f)
        clock.step(1.0 / 60, f, [&](SkeletonClock::Event e, const std::string& name) {
            out.push_back(name + (e == SkeletonClock::Event::start ? " start@" : " complete@") +
                          std::to_string(f));
        });
    return out;
}

TEST(SkeletonClock, AnimationsLastAsTheirDataSaysAtTheirTimeScale) {
    struct Row {
        const char* animation;
        bool loop;
        double scale;
        std::vector<std::string> events;  // over 130 frames, set in frame 0
    };
    const Row rows[] = {
        {"die", false, 1, {"die start@1", "die complete@60"}},
        {"die", false, 2, {"die start@1", "die complete@30"}},
        {"die", false, 0.5, {"die start@1", "die complete@120"}},
        {"run", true, 1, {"run start@1", "run complete@40", "run complete@80", "run complete@120"}},
        {"nothing", false, 1, {"nothing start@1", "nothing complete@1"}},  // the data lacks it: no time
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.animation) + " at " + std::to_string(row.scale));
        SkeletonClock clock = clockWithData();
        clock.setTimeScale(row.scale);
        clock.play(row.animation, row.loop, 0);
        EXPECT_EQ(eventsOver(clock, 130), row.events);
    }
}

TEST(SkeletonClock, AnAnimationSetInAFrameStartsInTheNextOne) {
    SkeletonClock clock = clockWithData();
    clock.play("die", false, 5);
    EXPECT_TRUE(eventsOver(clock, 1, 5).empty());  // its own frame's step: not yet
    EXPECT_EQ(eventsOver(clock, 60, 6), (std::vector<std::string>{"die start@6", "die complete@65"}));

    SkeletonClock none;  // no data: everything lasts 0, the root stands at the origin
    none.play("die", false, 0);
    EXPECT_EQ(none.duration("die"), 0);
    EXPECT_EQ(eventsOver(none, 2), (std::vector<std::string>{"die start@1", "die complete@1"}));
    EXPECT_EQ(none.rootPosition(), engine::Vec2());
}

TEST(SkeletonClock, TheRootStandsOnItsSetupAndOnWhatThePlayingAnimationKeys) {
    SkeletonClock clock = clockWithData();
    EXPECT_EQ(clock.rootPosition(), engine::Vec2(3, 4));
    clock.play("die", false, 0);  // keys another bone only
    eventsOver(clock, 10);
    EXPECT_EQ(clock.rootPosition(), engine::Vec2(3, 4));

    clock.play("rush", false, 10);
    EXPECT_EQ(clock.rootPosition(), engine::Vec2(3, 4));  // not started yet
    eventsOver(clock, 30, 11);                           // half of its second: frame 15 of 30
    EXPECT_FLOAT_EQ(clock.rootPosition().x, 33);
    EXPECT_FLOAT_EQ(clock.rootPosition().y, 9);
    eventsOver(clock, 60, 41);  // played through: it holds its last pose
    EXPECT_EQ(clock.rootPosition(), engine::Vec2(63, 14));

    clock.stop();
    EXPECT_EQ(clock.rootPosition(), engine::Vec2(3, 4));
}

}  // namespace
