#pragma once
// Stand-ins for the full screens that the screen registry names and later work
// builds: each is replaced by its own screen (bag, tasks, characters,
// ranking, arena, profile, gold exchange, shop, dungeons, assist girls, gacha,
// album, favour, sign-in, recharge, market, mall, mail, smelting, the assist-girl
// cover and its item list), and the battle stage, the home screen and the hub by
// theirs.
//
// A stand-in loads "StageRes/standin/<Class>.UiJson", whose root is the layout
// element the registry names and holds the elements that slide, resting where
// the screen shows them; it keeps the switch request's initparam, and records
// the calls the shell makes on the real screen, so that the switcher, the
// slides and the relogin can be driven now.

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controller/SwitchManageLayerEvents.h"
#include "view/Layer/ScreenLayer.h"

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

// ---- Subsystem 7: the battle stage, the home screen, the hub.

// The battle stage: built once per switcher and kept; it fights on while hidden.
class SmallFightLayer final : public StandInLayer<SmallFightLayer> {
public:
    SmallFightLayer() : StandInLayer("SmallFightLayer") {}
    void stopCamera() { ++cameraStops; }
    void reload() { ++reloads; }  // the squad is rebuilt from the player model
    int cameraStops = 0;
    int reloads = 0;
};

// The home screen under the stage: created once, then only hidden and shown.
class FightLayer final : public StandInLayer<FightLayer> {
public:
    FightLayer() : StandInLayer("FightLayer") {}
    void reInitCore() { ++coreRebuilds; }
    int coreRebuilds = 0;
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

// ---- Plain screens.

#define RK_PLAIN_STAND_IN(Name)                    \
    class Name final : public StandInLayer<Name> { \
    public:                                        \
        Name() : StandInLayer(#Name) {}            \
    };

RK_PLAIN_STAND_IN(BagLayer)
RK_PLAIN_STAND_IN(TaskLayer)
RK_PLAIN_STAND_IN(EquipLayer)
RK_PLAIN_STAND_IN(ArenaLayer)
RK_PLAIN_STAND_IN(UserInfoLayer)
RK_PLAIN_STAND_IN(HandOfMidasLayer)
RK_PLAIN_STAND_IN(InstanceLayer)
RK_PLAIN_STAND_IN(HelpfigureLayer)
RK_PLAIN_STAND_IN(TwisteggLayer)
RK_PLAIN_STAND_IN(PhotoLayer)
RK_PLAIN_STAND_IN(GoodwellLayer)
RK_PLAIN_STAND_IN(SignLayer)
RK_PLAIN_STAND_IN(RechargeLayer)
RK_PLAIN_STAND_IN(MallLayer)
RK_PLAIN_STAND_IN(MailLayer)
RK_PLAIN_STAND_IN(SmeltLayer)
RK_PLAIN_STAND_IN(DisplayRoleLayer)
RK_PLAIN_STAND_IN(ChooseItem)

#undef RK_PLAIN_STAND_IN
