#pragma once
// Stand-in for the loading scene until the scene flow builds it: a scene
// named kName that holds the player id of the game login and logs it on
// entering. The real one keeps this header.

#include <cstdint>
#include <memory>

#include "engine/scene/Scene.h"

class LoadingScene : public engine::Scene {
public:
    static constexpr const char* kName = "LoadingScene";
    static std::unique_ptr<engine::Scene> createScene(int64_t playerid);
};
