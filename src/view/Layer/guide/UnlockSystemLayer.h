#pragma once
// UnlockSystemLayer: for 2.875 s, the announcement that a system of the game has opened:
// a dimmed backdrop that takes the touches landing on it, and the armature "unlocksystem"
// at the screen's centre whose bone "systemname" shows the system's picture
// "StageRes/Topcost/" + name + ".png". At its end the exit callback
// runs, then the layer removes itself. The callback is the one set last before the
// announcement started; an announcement takes it, so a later one never runs it again.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"

class UnlockSystemLayer final : public engine::Layer {
public:
    static constexpr const char* kBackdrop = "StageRes/TaskLayer/levelBg.png";
    static constexpr uint8_t kBackdropOpacity = 120;
    static constexpr int kAnimationZ = 10;
    static constexpr double kFrameSeconds = 0.125;
    static constexpr int kFrames = 23;
    static constexpr double kSeconds = kFrameSeconds * kFrames;  // 2.875 s
    static constexpr const char* kArmatureFile = "effect/unlocksystem/unlocksystem.UiJson";
    static constexpr const char* kArmature = "unlocksystem";
    static constexpr const char* kAnimation = "Animation1";
    static constexpr const char* kPictureBone = "systemname";

    static std::unique_ptr<UnlockSystemLayer> create();
    static void SetCallbackOnExit(std::function<void()> callback) { pending_ = std::move(callback); }
    static std::string picturePath(const std::string& name) { return "StageRes/Topcost/" + name + ".png"; }

    void PlayAnimation(const std::string& name);
    void cb_ExitLayer();

private:
    bool init();

    std::function<void()> onExit_;
    bool ended_ = false;
    inline static std::function<void()> pending_;
};

// The systems with the stage at which each opens (the chosen unlock gates) and whether it is
// announced. Nothing asks it yet: its names are not the pictures the guide lists announce.
class UnlockSystemChecker {
public:
    struct Row {
        bool check = false;
        std::string name;
        int level = 0;
    };

    UnlockSystemChecker();
    // The first announced row opening at `stage`, logged; none when no row does.
    std::optional<Row> GetUnlockedSystem(int stage) const;
    const std::vector<Row>& checklist() const { return checklist_; }

private:
    std::vector<Row> checklist_;
};
