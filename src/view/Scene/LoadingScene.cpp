#include "view/Scene/LoadingScene.h"

std::unique_ptr<engine::Scene> LoadingScene::createScene(int64_t playerid) {
    return engine::Scene::create(kName);
}
