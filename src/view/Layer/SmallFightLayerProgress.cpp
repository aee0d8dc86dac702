// The idle progression of the battle stage: what follows each end of a fight
// state on the story stages (the next wave, the boss started by itself once a
// stage's waves are won, the boss settlement with the server, the walk to the
// next stage, the rebuild after a wipe, the covers) and the returns from
// dungeon and arena fights.
//
// The hang-up count of a difficulty (its waves won toward the boss) lives in
// the player model and in the storage key "enemycount_<difficulty>", written at
// each change. The boss starts by itself exactly when the count steps up to
// the stage's enemycount; after a lost boss the count stays there and the
// player asks for the boss.
//
// The boss settlement applies the answer only when the server accepted the
// report; a refusal, or no answer within kBossAnswerSeconds, refreshes the
// stage onto what the player model says, the count still complete. An answer
// that comes after that refresh moves the stage once more when it was accepted.

#include <memory>

#include "controller/adventure_manager.h"
#include "controller/arena_manager.h"
#include "controller/audio_manager.h"
#include "controller/global_func.h"
#include "controller/global_gain.h"
#include "controller/global_log.h"
#include "controller/parse_server.h"
#include "controller/storage.h"
#include "data/ItemTable.h"
#include "data/StageTables.h"
#include "data/audio_constants.h"
#include "data/constants.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "fight/FightManager.h"
#include "model/device_keys.h"
#include "model/playermodel.h"
#include "view/Layer/GetRoleAnimationLayer.h"
#include "view/Layer/InstanceLayer.h"
#include "view/Layer/PopGuideLayer.h"
#include "view/Layer/PopLayer.h"
#include "controller/SwitchManageLayerEvents.h"
#include "view/Layer/SmallFightLayer.h"
#include "view/Layer/FightLayer.h"
#include "view/ViewFeedback.h"

namespace {

constexpr int kPopupZ = 999;

FightLayer* home() {
    return FightLayer::getInstance();
}

playermodel& player() {
    return playermodel::getInstance();
}

// The running scene, where pop-ups, tips and reveals go; null between scenes.
engine::Scene* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

void addToScene(std::unique_ptr<engine::Node> node) {
    if (!node) return;
    if (engine::Scene* scene = runningScene()) scene->addChild(std::move(node), kPopupZ);
}

// "fightauto", read after an arena fight with the default on.
bool storedAutoFight() {
    return storage::keyValues().getBool(FIGHTAUTO_STORAGE_KEY, true);
}

std::vector<PopDrop> popDrops(const std::vector<drop_entry>& items) {
    std::vector<PopDrop> drops;
    for (const drop_entry& d : items) {
        PopDrop drop;
        drop.dropid = d.dropid;
        drop.dropNum = d.dropNum;
        if (d.droporder) drop.droporder = PartOrder{*d.droporder};
        drops.push_back(drop);
    }
    return drops;
}

}  // namespace

// ============================================================ small reads

std::string SmallFightLayer::currentStoryKey() const {
    return data::stageKey(player().curMode, player().curLevel);
}

bool SmallFightLayer::isChapterComplete() const {
    return ::isChapterComplete(player());
}

bool SmallFightLayer::isHangupComplete() const {
    return ::isHangupComplete(player());
}

void SmallFightLayer::showButton(int state) {
    if (FightLayer* h = home()) h->updateFightButtonStatus(state);
}

void SmallFightLayer::showButtonByState() {
    showButton(fightButtonByState(player()));
}

// ============================================================ the end of a wave

void SmallFightLayer::fightSuccess() {
    if (fight_.isFightingBoss() || !isNormalFight()) {
        playFightEffect(data::FIGHT_WIN_EFFECT, audio_manager::kEffectVolume);
        bossSettlement();
        return;
    }
    initNextFight();
}

void SmallFightLayer::startBossFight() {
    pendingBoss_ = false;
    fight_.setSearchDistance(data::BOSS_SEARCH_DISTANCE);
    fight_.setFightStatus(data::FIGHTSTATUS_SEARCHING);
    fight_.registerFightBoss();
    playBosswarning();
    fight_.playerResetOnFightboss();
    showButton(FIGHTBUTTON_FIGHTING);
}

void SmallFightLayer::initNextFight() {
    if (pendingBoss_) {
        startBossFight();
        return;
    }
    fight_.setFightStatus(data::FIGHTSTATUS_SEARCHING);
    if (isChapterComplete()) {
        showButton(FIGHTBUTTON_NEXTCHAPTER);
    } else if (isHangupComplete()) {
        showButton(FIGHTBUTTON_FIGHTBOSS);
    } else if (addHangupCount()) {
        startBossFight();
    } else {
        showButton(FIGHTBUTTON_HANGUP);
    }
}

bool SmallFightLayer::addHangupCount() {
    playermodel& p = player();
    int* count = hangupCount(p.curenemyCount, p.curMode);
    if (!count) return false;
    const int needed = stageEnemyCount(p.curMode, p.curLevel);
    if (*count >= needed) return true;
    ++*count;
    storage::keyValues().setInt(data::enemyCountKey(p.curMode), *count);
    return *count >= needed;
}

void SmallFightLayer::clearHangupCount() {
    playermodel& p = player();
    int* count = hangupCount(p.curenemyCount, p.curMode);
    if (!count) return;
    *count = 0;
    storage::keyValues().setInt(data::enemyCountKey(p.curMode), 0);
}

bool SmallFightLayer::fightBoss() {
    if (pvp_) {
        global_riseWord("正在进行PVP战斗~~~");
        return false;
    }
    if (pve_) {
        global_riseWord("正在进行冒险战斗~~~");
        return false;
    }
    if (fight_.isFightingBoss()) {
        global_riseWord("正在挑战Boss~~~");
        return false;
    }
    if (fight_.getFightStatus() == data::FIGHTSTATUS_SEARCHING) {
        startBossFight();
    } else {
        pendingBoss_ = true;  // the boss comes once this wave is won
        showButton(FIGHTBUTTON_NEXTBOSS);
    }
    global_riseWord("即将挑战Boss!!!");
    if (FightLayer* h = home()) h->closeModelSelectPanel();
    return true;
}

// ============================================================ settlements

void SmallFightLayer::bossSettlement() {
    if (pve_) {
        settleDungeonWin();
        return;
    }
    if (pvp_) {
        const int64_t rankBefore = arena_manager::getInstance().get_rank();
        arena_manager::getInstance().fightSuccess([rankBefore](int64_t newRank, int64_t honor) {
            auto params = std::make_shared<PopParams>();
            params->honor = honor;
            params->labels = PopLabels{"挑战成功", std::nullopt, std::nullopt, std::nullopt, std::nullopt};
            params->description = "排名从" + std::to_string(rankBefore) + "上升到" + std::to_string(newRank);
            addToScene(PopLayer::Gain(params));
        });
        if (FightLayer* h = home()) h->updateFighttypeAuto(storedAutoFight());
        endBorrowedFight();
        return;
    }

    // The story's boss: FightManager waits in WAIT until the answer or the time-out.
    const int token = ++settleToken_;
    engine::NodeRef<SmallFightLayer> self(this);
    parse_server::getInstance().passLevel(player().curMode, player().curLevel,
                                          [self, token](int result, const gained_reward& reward) {
                                              if (SmallFightLayer* stage = self.get())
                                                  stage->settleStoryBoss(token, result, reward);
                                          });
    if (settleTimer_) fight_.cancelAfter(*settleTimer_);
    settleTimer_ = fight_.after(kBossAnswerSeconds, [this] {
        settleTimer_.reset();
        abandonSettlement("no answer to the boss report");
    });
}

// The stage waits in WAIT for the report's callback, which comes on every end of the report
// (credited, refused or given up), and then hands itself back to the story.
void SmallFightLayer::settleDungeonWin() {
    bool canrob = true;
    for (const auto& [slot, id] : fight_.players())
        if (const FightCharacter* f = fight_.find(id); !f || f->getStatus() == data::STATUS_DIED) canrob = false;
    engine::NodeRef<SmallFightLayer> self(this);
    adventure_manager::getInstance().fightSuccess(canrob, [self](const gained_reward& reward, int mode, int level) {
        SmallFightLayer* stage = self.get();
        if (!stage || !stage->pve_) return;
        std::shared_ptr<PopParams> params = ViewFeedback::rewardPopupParams(reward);
        params->backcallback = [mode] {
            SwitchInitParam back;
            back.panelID = data::dungeonTab(mode);
            back.instType = data::dungeonPlace(mode);
            dispatchSwitchShowLayer(SwitchShowLayerRequest{"InstanceLayer", std::nullopt, back});
        };
        addToScene(PopLayer::Gain(params));
        stage->endBorrowedFight();
        if (InstanceLayer* screen = InstanceLayer::getInstance()) screen->updataUI(mode, level);
    });
}

void SmallFightLayer::settleStoryBoss(int token, int result, const gained_reward& reward) {
    const bool awaited = token == settleToken_ && settleTimer_;
    if (!awaited) {
        // After a time-out the stage was refreshed; an accepted report moved the player on since.
        if (result != 1) return;
        clearHangupCount();
        if (isNormalFight()) fight_.setFightStatus(data::FIGHTSTATUS_REFRESH);
        return;
    }
    fight_.cancelAfter(*settleTimer_);
    settleTimer_.reset();
    if (result != 1) {
        abandonSettlement("the boss report was refused");
        return;
    }

    auto params = std::make_shared<PopParams>();
    params->poptype = "pass";
    params->gold = reward.gold;
    params->diamond = reward.diamond;
    params->items = popDrops(reward.items);
    params->system_figure = data::SYSTEM_FIGURE_BAG;
    // The pop-up's confirm, its cancel and its own close after 4 s share one follow-up, run once.
    auto once = std::make_shared<bool>(false);
    engine::NodeRef<SmallFightLayer> self(this);
    auto followUp = [self, once, reward] {
        if (*once) return;
        *once = true;
        if (SmallFightLayer* stage = self.get()) stage->afterPassPopup(reward);
    };
    params->surecallback = followUp;
    params->cancelcallback = followUp;
    addToScene(PopLayer::Gain(params));

    clearHangupCount();
    fight_.unregisterFightBoss();
    if (isChapterComplete()) {
        fight_.setSearchDistance(data::INIT_SEARCH_DISTANCE);
        fight_.setFightStatus(data::FIGHTSTATUS_SEARCHING);
        showButton(FIGHTBUTTON_NEXTCHAPTER);
    } else {
        stopCamera();
        fight_.setFightStatus(data::FIGHTSTATUS_NEXT);
        showButton(FIGHTBUTTON_NEXTLEVEL);
    }
}

void SmallFightLayer::abandonSettlement(const char* why) {
    cclog("SmallFightLayer: %s; the stage is refreshed", why);
    fight_.unregisterFightBoss();
    pendingBoss_ = false;
    if (isNormalFight()) fight_.setFightStatus(data::FIGHTSTATUS_REFRESH);
}

void SmallFightLayer::afterPassPopup(const gained_reward& reward) {
    for (const drop_entry& d : reward.items) {
        const data::ItemRow* item = data::item_data().tryFind(d.dropid);
        if (item && item->bag_item_type == data::kITEM_HERO)
            GetRoleAnimationLayer::show(runningScene(), kPopupZ, d.dropid);
    }
    playermodel& p = player();
    auto key = data::MODE_KEY.find(p.curMode);
    auto entry = key == data::MODE_KEY.end() ? p.levelmode.end() : p.levelmode.find(key->second);
    if (entry == p.levelmode.end()) return;
    addToScene(PopGuideLayer::create(
        PopGuideParams{PopGuideParams::fightsuccess, entry->second.level - 1, p.curMode}));
}

// The one way a dungeon or arena fight hands the stage back: the story idle fight again.
void SmallFightLayer::endBorrowedFight() {
    pve_ = pvp_ = pendingBoss_ = false;
    fighttype_ = data::FIGHTTYPE_NORMAL;
    fight_.setFightStatus(data::FIGHTSTATUS_REFRESH);
    fight_.unregisterFightBoss();
}

// ============================================================ losses, rebuilds, the next stage

void SmallFightLayer::fightFail() {
    playFightEffect(data::FIGHT_LOSE_EFFECT, audio_manager::kEffectVolume);
    if (!isNormalFight()) {
        fight_.unregisterFightBoss();
        if (pve_) {
            adventure_manager::getInstance().fightFail();
        } else {
            arena_manager::getInstance().fightFail([](int64_t, int64_t) {
                global_riseWord("竞技战斗失败~~~");
                auto params = std::make_shared<PopParams>();
                params->labels =
                    PopLabels{"竞技战斗失败", std::nullopt, std::nullopt, std::nullopt, std::nullopt};
                params->description = "请下次继续努力哦!";
                addToScene(PopLayer::Gain(params));
            });
            if (FightLayer* h = home()) h->updateFighttypeAuto(storedAutoFight());
        }
        endBorrowedFight();
        return;
    }
    const bool wasBoss = fight_.isFightingBoss();
    fight_.unregisterFightBoss();
    pendingBoss_ = false;
    normalFightFail();
    if (wasBoss)
        addToScene(PopGuideLayer::create(
            PopGuideParams{PopGuideParams::fightfall, player().curLevel, player().curMode}));
}

void SmallFightLayer::normalFightFail() {
    fight_.setFightStatus(data::FIGHTSTATUS_WAIT);
    stopCamera();
    runCover([this] {
        fight_.camera().reset();
        initPlayer();
        fightplayersflag();
        fight_.setSearchDistance(data::INIT_SEARCH_DISTANCE);
        fight_.setFightStatus(data::FIGHTSTATUS_SEARCHING);
        showButtonByState();
    });
}

void SmallFightLayer::fightRefresh() {
    fight_.setFightStatus(data::FIGHTSTATUS_WAIT);
    stopCamera();
    pendingBoss_ = false;
    runCover([this] {
        fight_.camera().reset();
        initPlayer();
        fightplayersflag();
        double distance = data::INIT_SEARCH_DISTANCE;
        if (fighttype_ == data::FIGHTTYPE_ADVENTURE) distance = data::ADVENTURE_SEARCH_DISTANCE;
        if (fighttype_ == data::FIGHTTYPE_ARENA) distance = data::ARENA_SEARCH_DISTANCE;
        fight_.setSearchDistance(distance);
        fight_.setFightStatus(data::FIGHTSTATUS_SEARCHING);
        changeLevel();
    });
}

void SmallFightLayer::gotoNextLevel() {
    fight_.setFightStatus(data::FIGHTSTATUS_WAIT);
    runCover([this] {
        fight_.camera().reset();
        fight_.resetPlayers();
        fight_.initPlayerPos();
        fight_.setFightStatus(data::FIGHTSTATUS_SEARCHING);
        changeLevel();
        if (FightLayer* h = home()) h->hideshowAllXPButton("next");
    });
}

void SmallFightLayer::runCover(std::function<void()> middle) {
    // A cover still running is dropped with its middle step: the latest cover rebuilds once.
    if (engine::LayerColor* old = cover_.get()) {
        old->stopAllActions();
        old->removeFromParent();
    }
    cover_.reset();
    if (coverTimer_) fight_.cancelAfter(*coverTimer_);
    coverTimer_.reset();

    auto cover = engine::LayerColor::create({0, 0, 0, 255}, kCoverWidth, kCoverHeight);
    cover->setName(kCoverName);
    cover->setOpacity(0);
    cover->setPosition(0, 0);
    cover_ = view_->addChild(std::move(cover), kCoverZ);
    cover_->runAction(engine::FadeIn::create(kCoverFade));
    coverTimer_ = fight_.after(kCoverFade, [this, middle = std::move(middle)] {
        coverTimer_.reset();
        middle();
        if (engine::LayerColor* c = cover_.get())
            c->runAction(
                engine::Sequence::create(engine::FadeOut::create(kCoverFade), engine::RemoveSelf::create()));
    });
}

// ============================================================ the stage shown

void SmallFightLayer::changeLevel() {
    if (pve_) {
        const adventure_manager& adventure = adventure_manager::getInstance();
        updateFightMap(data::stageKey(adventure.curMode, adventure.curLevel));
        if (FightLayer* h = home()) h->setStageLevelInfo(data::FIGHTTYPE_ADVENTURE, adventure.curLevel);
        showButton(FIGHTBUTTON_ADVENTURE);
        return;
    }
    if (pvp_) {
        updateFightMap(kArenaKey);
        if (FightLayer* h = home()) h->setStageLevelInfo(data::FIGHTTYPE_ARENA, 0);
        showButton(FIGHTBUTTON_ARENA);
        return;
    }
    const std::string key = currentStoryKey();
    levels_.resetCurLevelEnemy(key);
    updateFightMap(key);
    if (key != shownStage_) {
        cclog("SmallFightLayer: stage %s (%s)", key.c_str(), stageLabel(player().curLevel).c_str());
        shownStage_ = key;
    }
    if (FightLayer* h = home()) h->setStageLevelInfo(data::FIGHTTYPE_NORMAL, player().curLevel);
    showButtonByState();
}

void SmallFightLayer::changeMode() {
    if (!isNormalFight()) return;
    pendingBoss_ = false;
    fight_.setFightStatus(data::FIGHTSTATUS_REFRESH);
}

void SmallFightLayer::unlockNextChapter() {
    changeMode();
}
