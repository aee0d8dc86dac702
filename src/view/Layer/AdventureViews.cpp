/*
 * Shows the lost fight as a reward pop-up on whatever scene is running and hands `back` to the
 * pop-up as its return callback. Without a running scene nothing is shown and `back` is not called
 * here.
 */
#include "view/Layer/AdventureViews.h"

#include <memory>
#include <utility>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "view/Layer/PopLayer.h"

void AdventureViews::showFightLost(const std::string& title, const std::string& des, std::function<void()> back) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    auto params = std::make_shared<PopParams>();
    params->labels = PopLabels{title, des, std::nullopt, std::nullopt, std::nullopt};
    params->backcallback = std::move(back);
    if (auto pop = PopLayer::Gain(params)) scene->addChild(std::move(pop), kPopupZ);
}
