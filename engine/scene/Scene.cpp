/*
 * Builds named root nodes whose size is read from the director once, in the constructor, and not
 * updated here afterwards.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace engine {

std::unique_ptr<Scene> Scene::create(const std::string& name) {
    auto s = std::make_unique<Scene>();
    s->setName(name);
    return s;
}

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
}

}  // namespace engine
