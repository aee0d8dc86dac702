#include "view/Scene/UpdateScene.h"

#include "controller/global_log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"

namespace {

// Stands in for the login scene until it is built.
class PlaceholderLoginScene : public engine::Scene {
public:
    PlaceholderLoginScene() { setName("LoginScene"); }
    void onEnter() override { cclog("LoginScene: entered (placeholder)"); }
};

}  // namespace

std::unique_ptr<engine::Scene> UpdateScene::createScene() {
    auto scene = std::make_unique<UpdateScene>();
    scene->setName(kName);
    return scene;
}

void UpdateScene::onEnter() {
    cclog("UpdateScene: entered");
    scheduleOnce(
        [](double) {
            cclog("UpdateScene: no update step yet; going on to the login scene");
            engine::Director::getInstance()->replaceScene(
                engine::TransitionFade::create(kFadeSeconds, std::make_unique<PlaceholderLoginScene>()));
        },
        kStandInSeconds);
}
