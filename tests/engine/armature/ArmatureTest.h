#pragma once
// Fixture for the armature runtime: the engine fixture with a private resource
// folder holding a small armature file ("fx.UiJson") and a recorder of
// completions with the frame on which each came.

#include <string>
#include <utility>
#include <vector>

#include "../EngineTest.h"
#include "engine/armature/ArmatureNode.h"
#include "support/TempDir.h"

namespace armature_test {

// "chest": the body hops (y 20 -> 50 -> 20 over 30 frames at 30 fps, looping) while the glow,
// drawn below it, is hidden until frame 10 and then fades in; "open" (5 frames at 10 fps, once)
// swings the lid to -90 degrees and shows the body's second display from frame 3.
// "arm": a turned and scaled shoulder carrying a hand.
inline const char* const kFx = R"({"armatures": {
  "chest": {
    "bones": [
      {"name": "body", "x": 10, "y": 20, "displays": [{"file": "chest.png"}, {"frame": "chest_open.png"}]},
      {"name": "lid", "parent": "body", "y": 30, "displays": [{"file": "lid.png"}]},
      {"name": "glow", "z": -1, "opacity": 0, "displays": [{"file": "glow.png"}]}
    ],
    "animations": {
      "hop": {"fps": 30, "frames": 30, "loop": true, "bones": {
        "body": [{"frame": 0, "y": 20}, {"frame": 15, "y": 50}, {"frame": 30, "y": 20}],
        "glow": [{"frame": 0, "opacity": 0, "tween": "step"}, {"frame": 10, "opacity": 255}]}},
      "open": {"fps": 10, "frames": 5, "bones": {
        "body": [{"frame": 0, "display": 0}, {"frame": 3, "display": 1}],
        "lid": [{"frame": 0, "rotation": 0}, {"frame": 5, "rotation": -90}]}}
    }
  },
  "arm": {
    "bones": [
      {"name": "shoulder", "x": 100, "rotation": 90, "scaleX": 2, "scaleY": 2},
      {"name": "hand", "parent": "shoulder", "y": 10}
    ]
  }
}})";

}  // namespace armature_test

class ArmatureTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(dir_.path());
        dir_.write("fx.UiJson", armature_test::kFx);
    }

    // An armature of fx.UiJson in the running scene.
    engine::ArmatureNode* armature(const std::string& name = "chest") {
        return scene_->addChild(engine::ArmatureNode::create("fx.UiJson", name));
    }

    // Notes "frame:animation" for every completion of the node.
    void record(engine::ArmatureNode* node) {
        node->setCompletionCallback([this](const std::string& animation) {
            completions_.push_back(std::to_string(director()->getTotalFrames()) + ":" + animation);
        });
    }
    std::vector<std::string> takeCompletions() { return std::exchange(completions_, {}); }

    rktest::TempDir dir_{"rk-armature"};
    std::vector<std::string> completions_;
};
