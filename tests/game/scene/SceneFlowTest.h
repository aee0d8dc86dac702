#pragma once
// The client booted against the in-process server with a guest logged in,
// driven through the loading scene into the main scene the way the login
// scene hands over (the loading scene in place of the running one, no
// transition).

#include <string>

#include "../network/SessionFixture.h"
#include "controller/SwitchManageLayer.h"
#include "devserver/Player.h"
#include "engine/director/TransitionScene.h"
#include "view/Scene/LoadingScene.h"
#include "view/Scene/MainScene.h"

namespace scenetest {

class SceneFlowTest : public sessiontest::SessionTest {
protected:
    // A guest of the server, logged in; `edit` changes the server's player first.
    template <class Edit>
    int64_t loginGuestWith(Edit edit) {
        const int64_t id = loginGuest();
        edit(*server().player(id));
        return id;
    }

    // The loading scene for `id` in place of the running scene, installed by one frame.
    LoadingScene* startLoading(int64_t id) {
        engine::Director::getInstance()->replaceScene(LoadingScene::createScene(id));
        game_.stepFrames(1);
        return dynamic_cast<LoadingScene*>(game_.scene());
    }

    // Runs the loading scene until the main scene runs (its fade over).
    MainScene* runIntoMainScene(double seconds = 10) {
        EXPECT_TRUE(
            runUntil([] { return global_basic_scene && !engine::Director::getInstance()->isInTransition(); },
                     seconds));
        return global_basic_scene.get();
    }

    // From the login to the main scene; the frame the main scene was built on.
    uint64_t enterMainScene(int64_t id) {
        startLoading(id);
        EXPECT_TRUE(runUntil([] { return global_basic_scene.isAlive(); }, 10));
        const uint64_t built = game_.frame();
        runIntoMainScene();
        return built;
    }
};

}  // namespace scenetest
