#pragma once
// Fixture for the skeleton runtime: the engine fixture with a private resource
// folder holding a small skeleton ("hero.json", "hero.atlas") and a clothes
// atlas, and an event recorder that notes the frame of every event.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../EngineTest.h"
#include "engine/skeleton/SkeletonNode.h"

namespace skeleton_test {

// idle 30 frames (body bobs), attack 30 frames (event "hit" at 16, weapon slot swaps), win 15, tick 1.
inline const char* const kHero = R"({
  "bones": [{"name": "root", "x": 5, "y": 2},
            {"name": "body", "parent": "root", "y": 100},
            {"name": "weapon", "parent": "body", "x": 30}],
  "slots": [{"name": "body", "bone": "body", "attachment": "body"},
            {"name": "weapon", "bone": "weapon", "attachment": "sword"}],
  "animations": [
    {"name": "idle", "frames": 30, "bones": {"body": [{"frame": 0, "y": 0}, {"frame": 30, "y": 30}]}},
    {"name": "attack", "frames": 30, "bones": {"root": [{"frame": 0, "x": 0}, {"frame": 30, "x": 60}]},
     "slots": {"weapon": [{"frame": 0, "attachment": "sword_fx"}, {"frame": 20, "attachment": "sword"}]},
     "events": [{"frame": 16, "name": "hit"}]},
    {"name": "win", "frames": 15},
    {"name": "tick", "frames": 1}
  ]
})";

inline const char* const kHeroAtlas =
    R"({"regions": {"body": {"w": 40, "h": 90}, "sword": {"w": 50, "h": 8}, "sword_fx": {"w": 60, "h": 20}}})";
inline const char* const kClothesAtlas =
    R"({"texture": "dress.png", "regions": {"body": {"w": 44, "h": 92}}})";

}  // namespace skeleton_test

class SkeletonTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("rk-skel-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(dir_.string());
        file("hero.json", skeleton_test::kHero);
        file("hero.atlas", skeleton_test::kHeroAtlas);
        file("dress.atlas", skeleton_test::kClothesAtlas);
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(dir_);
    }

    void file(const std::string& name, const std::string& body) { std::ofstream(dir_ / name) << body; }

    // A hero node in the running scene.
    engine::SkeletonNode* hero(float scale = 1) {
        return scene_->addChild(engine::SkeletonNode::create("hero.json", "hero.atlas", scale));
    }

    // Records "frame:TYPE:animation" (and ":name" for keyed events) for every event of the node.
    void record(engine::SkeletonNode* node) {
        using T = engine::SkeletonEventType;
        for (T type : {T::Start, T::End, T::Complete, T::Event}) {
            node->setListener(type, [this](const engine::SkeletonEvent& e) {
                static const char* const names[] = {"START", "?", "END", "COMPLETE", "?", "EVENT"};
                std::string line = std::to_string(director()->getTotalFrames()) + ":" +
                                   names[static_cast<int>(e.type)] + ":" + e.animation;
                if (!e.name.empty()) line += ":" + e.name;
                events_.push_back(line);
            });
        }
    }
    std::vector<std::string> takeEvents() { return std::exchange(events_, {}); }

    std::filesystem::path dir_;
    std::vector<std::string> events_;
};
