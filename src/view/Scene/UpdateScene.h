#pragma once
// The first scene of every launch. For now it stands in for the hot-update
// scene: it logs that it runs and, after kStandInSeconds, fades (0.5 s) to a
// placeholder scene named "LoginScene".

#include <memory>

#include "engine/scene/Scene.h"

class UpdateScene : public engine::Scene {
public:
    static constexpr const char* kName = "UpdateScene";
    static constexpr double kStandInSeconds = 0.5;
    static constexpr double kFadeSeconds = 0.5;

    static std::unique_ptr<engine::Scene> createScene();

    void onEnter() override;
};
