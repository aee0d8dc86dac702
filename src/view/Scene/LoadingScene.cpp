/*
 * Runs the login load as a chain of callbacks and ends by replacing itself with the main scene.
 * step_ is the shared guard: each callback goes on only if the chain still stands at the step it
 * belongs to. The timer bound_ covers the two steps that wait for answers, and sheetTimer_ then
 * drives the loading of the sheets.
 */
#include "view/Scene/LoadingScene.h"

#include "controller/alert_manager.h"
#include "controller/global_log.h"
#include "controller/global_logout.h"
#include "controller/guide/GuideTable.h"
#include "controller/recharge/recharge_manager.h"
#include "data/constants.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFadeTR.h"
#include "engine/scene/NodeRef.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "model/playermodel.h"
#include "view/Armature/RkSkeleton.h"
#include "view/Scene/MainScene.h"

namespace {

constexpr float kCentreX = data::SCREEN_WIDTH / 2.0f;
constexpr float kCentreY = data::SCREEN_HEIGHT / 2.0f;

}  // namespace

// The length is part of the type: a longer list does not compile, while a shorter one would leave
// null names at the end for onSheetTick to pass on.
const std::array<const char*, 38> LoadingScene::kSheets = {
    "Activity.plist",   "adventure0.plist",  "adventure1.plist",  "ArenaScene.plist",      "Bag.plist",
    "EquipLayer.plist", "expression0.plist", "expression1.plist", "expression2.plist",     "fight.plist",
    "Goodwell.plist",   "GUI.plist",         "Help_figure.plist", "ListButtonLayer.plist", "login.plist",
    "Mail.plist",       "Mall.plist",        "Map.plist",         "market.plist",          "parts.plist",
    "Pay.plist",        "Photo.plist",       "produce.plist",     "public0.plist",         "public1.plist",
    "public2.plist",    "recharge.plist",    "SelfInfo.plist",    "skill_new0.plist",      "skill_new1.plist",
    "smelt.plist",      "systemrole.plist",  "Tanxian.plist",     "TaskLayer.plist",       "TwistEgg0.plist",
    "TwistEgg1.plist",  "zhucheng30.plist",  "zhucheng31.plist",
};

std::unique_ptr<engine::Scene> LoadingScene::createScene(int64_t playerid) {
    auto scene = std::make_unique<LoadingScene>(playerid);
    scene->build();
    scene->start();
    return scene;
}

LoadingScene::LoadingScene(int64_t playerid) : playerid_(playerid) {
    setName(kName);
}

void LoadingScene::build() {
    auto bg = engine::Sprite::create(data::LOGINBG);
    bg->setName(kBackgroundName);
    bg->setPosition(kCentreX, kCentreY);
    addChild(std::move(bg));

    auto spinner = RkSkeleton::create(kSpinnerSkeleton, kSpinnerAtlas);
    spinner->setName(kSpinnerName);
    spinner->setPosition(kCentreX, kCentreY - kSpinnerBelowCentre);
    // addChild takes over ownership and returns the plain pointer, which is used from here on
    // because `spinner` has been moved from.
    RkSkeleton* shown = addChild(std::move(spinner));
    shown->refreshSkeleton();
    shown->play(kSpinnerAnimation, true);

    // This frame has to be in the cache already, since the scene loads its own sheets only later.
    auto logo = engine::Sprite::createWithSpriteFrameName(kLogoFrame);
    logo->setName(kLogoName);
    logo->setScale(kLogoScale);
    logo->setPosition(kCentreX, kCentreY);
    addChild(std::move(logo));
}

void LoadingScene::start() {
    cclog("LoadingScene: loading player %lld", static_cast<long long>(playerid_));
    alert_manager::getInstance().beginLogin(playerid_);
    // Set before the load begins, so that loadSheets finds the timer to stop even if both answers
    // come at once.
    bound_ = scheduleOnce([this](double) { giveUp(); }, kLoadBoundSeconds);
    engine::NodeRef<LoadingScene> self(this);
    playermodel::getInstance().init(playerid_, [self] {
        LoadingScene* scene = self.get();
        // Drops an answer that comes after giveUp or a second time.
        if (!scene || scene->step_ != Step::PlayerModel) return;
        // Needs guide_step from the player model, hence its place after that load.
        GuideTable::getInstance().ReadGuideHistoryFromServer(playermodel::getInstance().guide_step);
        scene->step_ = Step::Recharge;
        recharge_manager::getInstance().init([self] {
            if (LoadingScene* s = self.get(); s && s->step_ == Step::Recharge) s->loadSheets();
        });
    });
}

void LoadingScene::loadSheets() {
    step_ = Step::Sheets;
    // Nothing after this waits for an answer, so the time limit ends here.
    unschedule(bound_);
    sheetTimer_ = schedule([this](double) { onSheetTick(); }, kSheetTickSeconds);
}

void LoadingScene::onSheetTick() {
    ++sheetTicks_;
    if (sheetsLoaded_ < kSheets.size()) {
        auto* frames = engine::SpriteFrameCache::getInstance();
        // Three sheets per tick until the list runs out: twelve ticks load 36, and the second
        // condition stops the thirteenth after the last two.
        for (size_t i = 0; i < kSheetsPerTick && sheetsLoaded_ < kSheets.size(); ++i) {
            frames->addSpriteFramesWithFile(kSheets[sheetsLoaded_++]);
        }
        return;
    }
    // Stopped before the scene changes; a timer still running during the fade would build another
    // main scene on its next tick.
    unschedule(sheetTimer_);
    step_ = Step::Done;
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFadeTR::create(kTransitionSeconds, MainScene::createScene()));
}

void LoadingScene::giveUp() {
    if (step_ != Step::PlayerModel && step_ != Step::Recharge) return;
    cclog("LoadingScene: the login load did not finish within %.0f s; the session ends", kLoadBoundSeconds);
    // Set before the logout, so answers still on their way fail their step check and cannot resume
    // the chain.
    step_ = Step::GaveUp;
    global_logout(LOGOUT_NETWORK);
}
