/*
 * Builds the scene the game is played in and runs its long-lived jobs: the chest timer, the back
 * key, the offline report and the reaction to session events. createScene sets these up before it
 * hands the scene out, and afterBuild follows once the first delay has passed. The chest timer
 * goes round through initChestlayer and onChestTimer, which share chestTimer_. Dialogs are
 * recognised by their child names, which is how a second one is held back. calOfflineAwards serves
 * both the start and a completed relogin.
 */
#include "view/Scene/MainScene.h"

#include <cmath>
#include <map>
#include <variant>
#include <vector>

#include "controller/SwitchManageLayer.h"
#include "controller/SwitchManageState.h"
#include "controller/device_manager.h"
#include "controller/global_func.h"
#include "controller/global_log.h"
#include "controller/global_logout.h"
#include "controller/parse_server.h"
#include "controller/recharge/recharge_manager.h"
#include "data/ItemTable.h"
#include "data/constants.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "model/playermodel.h"
#include "network/net_waitinglayer.h"
#include "network/network.h"
#include "proto/Results.h"
#include "view/Layer/DialogLayer.h"
#include "view/Layer/GetRoleAnimationLayer.h"
#include "view/Layer/SmallFightLayer.h"
#include "view/Layer/FightLayer.h"
#include "view/Layer/ChestLayer.h"
#include "view/Layer/HangupSummary.h"
#include "view/Layer/TouchEffectLayer.h"

std::unique_ptr<engine::Scene> MainScene::createScene() {
    auto scene = std::make_unique<MainScene>();
    scene->setName(kName);
    // Set before the children are created, so that code run while they are built can already reach
    // the scene through this reference.
    global_basic_scene = scene.get();
    scene->addChild(TouchEffectLayer::create(), kTouchEffectZ);
    scene->addChild(SwitchManageLayer::create(std::string(kFightLayerName)), kSwitcherZ);
    scene->initChestlayer();
    // The callbacks keep a plain pointer. Returning the unique_ptr moves the ownership but not the
    // scene itself, so the address stays right.
    MainScene* self = scene.get();
    scene->runAction(engine::Sequence::create(engine::DelayTime::create(kAfterBuildSeconds),
                                              engine::CallFunc::create([self] { self->afterBuild(); })));

    engine::KeyboardListener keys;
    keys.onKeyReleased = [self](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::Back || key == engine::KeyCode::Backspace) self->onBackKey();
    };
    engine::Director::getInstance()->getEventDispatcher()->addKeyboardListener(std::move(keys), self);
    scene->listenToSession();
    return scene;
}

MainScene::MainScene() = default;

void MainScene::onEnter() {
    cclog("MainScene: entered");
}

void MainScene::onExit() {
    // A following scene may have registered itself before this one leaves; the comparison keeps
    // that newer reference from being cleared.
    if (global_basic_scene.get() == this) global_basic_scene.reset();
    // onEnter does not arm the timer again, so a scene that has left gets no more chests unless
    // initChestlayer is called.
    unschedule(chestTimer_);
    if (SwitchManageState::current())
        net_waitinglayer::getInstance().clearWaitingLayer();  // none without a Game
}

// ============================================================ one second after building

void MainScene::afterBuild() {
    calOfflineAwards();
    const std::string& platform = DeviceManager->platform;
    // iOS runs popMsg and then checkalert, Android runs checkalert alone, and other platforms skip
    // both.
    if (platform == "ios") recharge_manager::getInstance().popMsg();
    if (platform == "ios" || platform == "android") recharge_manager::getInstance().checkalert();
    if (playermodel::getInstance().guide_step == kNewPlayerStep) {
        // The step moves on before the reveal starts, so a reveal that is cut short does not leave
        // the player on the first-login step.
        playermodel::getInstance().setPlayerGuide(kFirstLoginDoneStep);
        revealSquad();
    }
}

// Girl k of the squad at k x 2 s, the first at once; the reveal goes once every
// girl had her 2 s.
void MainScene::revealSquad() {
    std::vector<int> girls;
    for (const auto& [pos, entry] : playermodel::getInstance().curSoul) girls.push_back(entry.fight_girl);
    if (girls.empty()) return;
    // A reveal that is already showing is reused through init and a layer is added only when there
    // is none, so the girls follow each other in one layer.
    auto show = [this](int girl) {
        if (GetRoleAnimationLayer* reveal = GetRoleAnimationLayer::getInstance()) {
            reveal->init(girl, nullptr, true);
        } else {
            addChild(GetRoleAnimationLayer::create(girl, nullptr, true), kRevealZ);
        }
    };
    show(girls.front());
    // With three girls the first shows at 0 s, these steps show the others at 2 s and 4 s, and the
    // last delay puts the removal at 6 s. With one girl the list is just that delay and the
    // removal.
    engine::ActionList steps;
    for (size_t i = 1; i < girls.size(); ++i) {
        steps.push_back(engine::DelayTime::create(kRevealSeconds));
        steps.push_back(engine::CallFunc::create([show, girl = girls[i]] { show(girl); }));
    }
    steps.push_back(engine::DelayTime::create(kRevealSeconds));
    steps.push_back(engine::CallFunc::create([] {
        if (GetRoleAnimationLayer* reveal = GetRoleAnimationLayer::getInstance()) reveal->removeFromParent();
    }));
    runAction(engine::Sequence::createWithList(std::move(steps)));
}

// ============================================================ offline gains

void MainScene::calOfflineAwards() {
    // The answer can arrive after the scene is gone, so the callback holds a NodeRef and checks it
    // instead of using this.
    engine::NodeRef<MainScene> self(this);
    parse_server::getInstance().passOfflineFight([self](int result, const idle_report& report) {
        if (MainScene* scene = self.get(); scene && result == proto::result::kDone)
            scene->showOfflineReport(report);
    });
}

void MainScene::showOfflineReport(const idle_report& report) {
    hangup_summary::show(this, report, hangup_summary::Kind::Offline);
}

// ============================================================ the chest

void MainScene::initChestlayer() {
    // Dropping the old timer first keeps a single chest timer however often this is called. The
    // draw is added to the base: 0.5 gives 600 + 60 x 0.5 = 630 s.
    unschedule(chestTimer_);
    chestInterval_ = kChestSeconds + kChestSpreadSeconds * ChestLayer::intervalRandom().nextDouble();
    chestTimer_ = schedule([this](double) { onChestTimer(); }, chestInterval_);
}

void MainScene::onChestTimer() {
    if (playermodel::getInstance().level < 0) return;  // the timer keeps its interval
    addChild(ChestLayer::create(), kChestZ);
    // Replaces the repeating timer that is firing now, so the next chest gets a freshly drawn
    // interval.
    initChestlayer();
}

// ============================================================ the back key

void MainScene::onBackKey() {
    if (getChildByName(kQuitDialogName) || getChildByName(LOGOUT_DIALOG_NAME)) return;
    auto dialog = DialogLayer::create(
        kQuitTitle, kQuitText, kQuitWidth, kQuitHeight,
        [] {
            // The quit message is sent without waiting for an answer; the program ends right
            // after.
            network::getInstance().rpc<proto::quit>({});
            engine::Director::getInstance()->end();
        },
        nullptr, true);
    // The name is what the check at the top of onBackKey and the net_closed branch of
    // listenToSession look for; without it dialogs would pile up.
    dialog->setName(kQuitDialogName);
    addChild(std::move(dialog), kQuitDialogZ);
}

// ============================================================ the session

void MainScene::listenToSession() {
    network::getInstance().events().listen(this, [this](const net_event& event) {
        if (std::holds_alternative<net_closed>(event)) {
            // The logout's dialog is the one dialog shown: a quit dialog goes.
            if (engine::Node* quit = getChildByName(kQuitDialogName)) quit->removeFromParent();
            return;
        }
        const auto* phase = std::get_if<net_relogin_phase>(&event);
        // Earlier relogin phases are ignored: the stage and the home screen reload only once the
        // login is complete, and each only if it exists.
        if (!phase || phase->phase != RELOGIN_PHASE_DONE) return;
        if (SmallFightLayer* stage = SmallFightLayer::getInstance()) stage->reload();
        if (FightLayer* home = FightLayer::getInstance()) home->reInitCore();
        runAction(engine::Sequence::create(engine::DelayTime::create(kAfterBuildSeconds),
                                           engine::CallFunc::create([this] { calOfflineAwards(); })));
    });
}
