#include "view/Scene/LoadingScene.h"

#include "engine/base/Log.h"

namespace {

// Stands in for the loading scene until the scene flow builds it.
class LoadingSceneStandIn : public engine::Scene {
public:
    explicit LoadingSceneStandIn(int64_t playerid) : playerid_(playerid) { setName(LoadingScene::kName); }
    void onEnter() override {
        engine::logf("LoadingScene: entered (stand-in) with player %lld", static_cast<long long>(playerid_));
    }

private:
    int64_t playerid_;
};

}  // namespace

std::unique_ptr<engine::Scene> LoadingScene::createScene(int64_t playerid) {
    return std::make_unique<LoadingSceneStandIn>(playerid);
}
