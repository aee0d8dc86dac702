#pragma once
// The client booted against the in-process server, a guest logged in and
// driven into the main scene, where the battle stage fights the idle fight on
// the player's story stage. Helpers read the stage, the home screen stand-in
// and the fight, and run the fight until something holds.

#include <functional>
#include <string>

#include "../scene/SceneFlowTest.h"
#include "controller/level_manager.h"
#include "controller/storage.h"
#include "data/constants.h"
#include "fight/FightManager.h"
#include "model/playermodel.h"
#include "view/Layer/SmallFightLayer.h"
#include "view/Layer/FightLayer.h"

namespace stagetest {

class StageTest : public scenetest::SceneFlowTest {
protected:
    // A fresh guest (or one `edit` changes first) in the main scene, its stage fighting.
    template <class Edit>
    void enterStageWith(Edit edit) {
        enterMainScene(loginGuestWith(edit));
        ASSERT_NE(stage(), nullptr);
    }
    void enterStage() {
        enterStageWith([](devserver::Player&) {});
    }

    SmallFightLayer* stage() const { return SmallFightLayer::getInstance(); }
    FightLayer* home() const { return FightLayer::getInstance(); }
    FightManager& fight() const { return FightManager::getInstance(); }
    playermodel& model() const { return playermodel::getInstance(); }
    int status() const { return fight().getFightStatus(); }
    int count() const { return hangupCountOf(model().curenemyCount, model().curMode); }
    int storedCount(int mode = data::MODE_EASY) const {
        return storage::keyValues().getInt(data::enemyCountKey(mode), 0);
    }

    // Runs frames until `done` holds (checked before each frame); false after `seconds`.
    bool fightUntil(const std::function<bool()>& done, double seconds = 120) {
        return runUntil(done, seconds);
    }
};

}  // namespace stagetest
