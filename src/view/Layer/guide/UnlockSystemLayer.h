#pragma once
// UnlockSystemLayer: for 2.875 s, the announcement that a system of the game has opened:
// a dimmed backdrop that takes the touches landing on it, and the system's picture
// "StageRes/Topcost/" + name + ".png" at the screen's centre. At its end the exit callback
// runs, then the layer removes itself. The callback is the one set last before the
// announcement started; an announcement takes it, so a later one never runs it again.

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Layer.h"

class UnlockSystemLayer final : public engine::Layer {
public:
    static constexpr const char* kBackdrop = "StageRes/TaskLayer/levelBg.png";
    static constexpr uint8_t kBackdropOpacity = 120;
    static constexpr int kAnimationZ = 10;
    static constexpr double kFrameSeconds = 0.125;
    static constexpr int kFrames = 23;
    static constexpr double kSeconds = kFrameSeconds * kFrames;  // 2.875 s
    static constexpr const char* kPictureName = "systemname";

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
