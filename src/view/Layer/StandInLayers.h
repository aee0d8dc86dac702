#pragma once
// Stand-ins for the full screens that the screen registry names and later work
// builds: each is replaced by its own screen (bag, labs, tasks, characters,
// ranking, arena, profile, gold exchange, shop, dungeons, gacha, album, favour,
// sign-in, recharge, market, mall, mail, smelting), and the home screen and the
// hub by theirs.
//
// A stand-in loads "StageRes/standin/<Class>.UiJson", whose root is the layout
// element the registry names and holds the elements that slide, resting where
// the screen shows them; it keeps the switch request's initparam, and records
// the calls the shell makes on the real screen, so that the switcher, the
// slides and the relogin can be driven now.

#include <any>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controller/SwitchManageLayerEvents.h"
#include "controller/global_func.h"
#include "engine/ui/Button.h"
#include "model/playermodel.h"
#include "view/Layer/AssistChooseLayer.h"
#include "view/Layer/BattleArrayLayer.h"
#include "view/Layer/FightLayerCoreList.h"
#include "fight/FightManager.h"
#include "fight/FightStage.h"
#include "view/Layer/ScreenLayer.h"
#include "view/Layer/roster_param.h"

template <class Self>
class StandInLayer : public Screen<Self> {
public:
    static std::unique_ptr<Self> create(std::any initparam = {}) {
        auto layer = std::make_unique<Self>();
        layer->initparam_ = std::move(initparam);
        return layer;
    }
    const std::any& initparam() const { return initparam_; }

protected:
    explicit StandInLayer(const char* className)
        : Screen<Self>(className, std::string("StageRes/standin/") + className + ".UiJson") {}

private:
    std::any initparam_;
};

// ---- Subsystem 7: the home screen and the hub (the battle stage is SmallFightLayer.h).

// The home screen under the stage: created once, then only hidden and shown.
// It holds the core list already (its stand-in layout has the list's widgets),
// opens the formation overlay from "change_fight_role", and keeps what the
// battle stage last told it: the state button, the stage label, the automatic
// mode (also the player model's autoXP, as the real screen sets it) and the
// skill-button rebuilds.
class FightLayer final : public StandInLayer<FightLayer> {
public:
    static constexpr int kFormationZOrder = 10;

    FightLayer();
    void reInitCore() {
        ++coreRebuilds;
        coreList_->reInitCore();
    }
    FightLayerCoreList& coreList() { return *coreList_; }
    void updateFightButtonStatus(int state) { buttonStatus = state; }
    void setStageLevelInfo(int kind, int level) {
        stageKind = kind;
        stageLevel = level;
        ++panelCloses;
    }
    void closeModelSelectPanel() { ++panelCloses; }
    void updateFighttypeAuto(bool on) {
        autoFight = on;
        playermodel::getInstance().autoXP = on;
    }
    void fightplayersflag() { ++squadButtonRebuilds; }
    void hideshowAllXPButton(const std::string& mode) { xpButtonModes.push_back(mode); }

    int coreRebuilds = 0;
    int buttonStatus = 0;  // a FIGHTBUTTON_ state; 0 before the first
    int stageKind = -1;
    int stageLevel = 0;
    int panelCloses = 0;
    std::optional<bool> autoFight;
    int squadButtonRebuilds = 0;
    std::vector<std::string> xpButtonModes;

protected:
    void onScreenExit() override { coreList_->release(); }

private:
    std::unique_ptr<FightLayerCoreList> coreList_;
};

// The hub.
class MainLayer final : public StandInLayer<MainLayer> {
public:
    MainLayer() : StandInLayer("MainLayer") {}
    // Badges the hub button of the system; the stand-in keeps the calls.
    void system_alert(int64_t code, bool show) { alerts.emplace_back(code, show); }
    std::vector<std::pair<int64_t, bool>> alerts;
};

// ---- Screens with a reload after a full login in place.

class LabLayer final : public StandInLayer<LabLayer>, public ReloadableLayer {
public:
    LabLayer() : StandInLayer("LabLayer") {}
    void reloadLayer() override { ++reloads; }
    int reloads = 0;
};

class MarketLayer final : public StandInLayer<MarketLayer>, public ReloadableLayer {
public:
    MarketLayer() : StandInLayer("MarketLayer") {}
    void reloadLayer() override { ++reloads; }
    int reloads = 0;
};

class ShopLayer final : public StandInLayer<ShopLayer>, public ReloadableLayer {
public:
    ShopLayer() : StandInLayer("ShopLayer") {}
    void reloadLayer() override { ++reloads; }
    int reloads = 0;
};

// ---- The dungeon screen refreshes its level panel after a won dungeon fight.

class InstanceLayer final : public StandInLayer<InstanceLayer> {
public:
    InstanceLayer() : StandInLayer("InstanceLayer") {}
    void updataUI(int mode, int level) { updates.emplace_back(mode, level); }
    std::vector<std::pair<int, int>> updates;
};

// ---- The ranking screen opens on a tab.

class RankListLayer final : public StandInLayer<RankListLayer> {
public:
    RankListLayer() : StandInLayer("RankListLayer") {}
    static std::unique_ptr<RankListLayer> create(int tab) {
        auto layer = std::make_unique<RankListLayer>();
        layer->tab = tab;
        return layer;
    }
    int tab = 0;
};

// ---- The roster screen. Opened for a formation position (initparam roster, show type
// SHOW_TYPE_FIGHT) it would write the chosen girl into the caller's map; the stand-in
// keeps the record (a test writes the choice) and runs its callback once when it exits.
class EquipLayer final : public StandInLayer<EquipLayer> {
public:
    EquipLayer() : StandInLayer("EquipLayer") {}
    std::shared_ptr<roster_param> roster() const {
        const auto* init = std::any_cast<SwitchInitParam>(&initparam());
        return init ? init->roster : nullptr;
    }

protected:
    void onScreenExit() override {
        if (std::shared_ptr<roster_param> param = roster(); param && param->callback)
            std::exchange(param->callback, nullptr)();
    }
};

// ---- Plain screens.

#define RK_PLAIN_STAND_IN(Name)                    \
    class Name final : public StandInLayer<Name> { \
    public:                                        \
        Name() : StandInLayer(#Name) {}            \
    };

RK_PLAIN_STAND_IN(BagLayer)
RK_PLAIN_STAND_IN(TaskLayer)
RK_PLAIN_STAND_IN(ArenaLayer)
RK_PLAIN_STAND_IN(UserInfoLayer)
RK_PLAIN_STAND_IN(HandOfMidasLayer)
RK_PLAIN_STAND_IN(TwisteggLayer)
RK_PLAIN_STAND_IN(PhotoLayer)
RK_PLAIN_STAND_IN(GoodwellLayer)
RK_PLAIN_STAND_IN(SignLayer)
RK_PLAIN_STAND_IN(RechargeLayer)
RK_PLAIN_STAND_IN(MallLayer)
RK_PLAIN_STAND_IN(MailLayer)
RK_PLAIN_STAND_IN(SmeltLayer)

#undef RK_PLAIN_STAND_IN

// After the stand-ins the home screen hands to the formation overlay.
inline FightLayer::FightLayer()
    : StandInLayer("FightLayer"), coreList_(std::make_unique<FightLayerCoreList>(*this)) {
    coreList_->initCore();
    coreList_->changeCoreBntType();
    onClick(require<engine::Button>("change_fight_role"), [this](engine::Widget*) {
        BattleArrayLayer::neighbours.isNormalFight = [] {
            const FightStage* stage = FightManager::getInstance().stage();
            return stage && stage->isNormalFight();
        };
        BattleArrayLayer::neighbours.chooseAssist = [](const std::string& mode, std::optional<int> pos,
                                                       std::shared_ptr<battle_infos> team,
                                                       std::optional<int> slot,
                                                       std::optional<std::string> element) {
            std::unique_ptr<engine::Node> chooser =
                UpdateList(mode, pos.value_or(0), std::move(team), slot.value_or(1), std::move(element));
            chooser->setName("assist_chooser");
            return chooser;
        };
        if (!BattleArrayLayer::neighbours.isNormalFight()) {
            global_ShowBlockWords("当前不能切换阵容~~~");
            return;
        }
        addChild(BattleArrayLayer::create(), kFormationZOrder);
    });
}
