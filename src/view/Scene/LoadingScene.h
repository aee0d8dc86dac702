#pragma once
// The scene between a successful login and the main scene: fills the player
// model from the game server, lets the payment state initialise, loads the
// sprite sheets the screens use and fades to the main scene.

#include <cstdint>
#include <memory>

#include "engine/scene/Scene.h"

class LoadingScene : public engine::Scene {
public:
    static constexpr const char* kName = "LoadingScene";
    static std::unique_ptr<engine::Scene> createScene(int64_t playerid);
};
