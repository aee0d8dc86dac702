#pragma once
// The scene the player sees: the running scene, or while a transition plays
// the scene it brings in (the transition itself goes when it ends, with
// whatever was added to it).

#include <string>

#include "engine/scene/Scene.h"

engine::Scene* shownScene();
std::string shownSceneName();  // "" without a scene
