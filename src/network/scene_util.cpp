/*
 * Looks through a running transition to the scene it brings in; with no running scene the cast
 * yields null and the name is empty.
 */
#include "network/scene_util.h"

#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"

engine::Scene* shownScene() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (auto* t = dynamic_cast<engine::TransitionScene*>(running)) return t->getInScene();
    return running;
}

std::string shownSceneName() {
    engine::Scene* scene = shownScene();
    return scene ? scene->getName() : std::string();
}
