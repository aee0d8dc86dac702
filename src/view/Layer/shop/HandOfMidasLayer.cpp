/*
 * Shows the gold-for-diamonds screen: its current price and expected gold, the uses left today,
 * and a button that sends one exchange to the server. Opening it asks shop_manager for the day's
 * use count, and only the answer draws the first view. Validate judges the next use from the data
 * tables; RefreshView turns its verdict into one of two views, and Cast uses the same verdict to
 * decide whether to send. The shared state is shop_manager's midasUse and the player model, both
 * read afresh on each redraw.
 */
#include "view/Layer/shop/HandOfMidasLayer.h"

#include <algorithm>
#include <utility>

#include "controller/SwitchManageLayerEvents.h"
#include "controller/drop_manager.h"
#include "controller/global_func.h"
#include "controller/shop/shop_manager.h"
#include "data/HandOfMidasTable.h"
#include "data/MarketLevelTable.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "model/playermodel.h"
#include "network/network.h"
#include "proto/Results.h"
#include "view/Layer/PopLayer.h"

namespace {

constexpr engine::Color4B kUsesLeftColor{255, 165, 0, 255};
constexpr engine::Color4B kNoUseLeftColor{255, 0, 9, 255};

}  // namespace

// Follows a chain of tables: the use's row names a market level row, whose value for the player's
// grade is the drop that drop_manager prices. An unknown use gives nullopt, while a known use with
// a missing market row or grade gives 0, so callers can tell the two apart.
std::optional<int64_t> midasExpectedGold(int use, int grade) {
    const data::HandOfMidasRow* row = data::handofmidas_data().tryFind(use);
    if (!row) return std::nullopt;
    const data::MarketLevelRow* gold = data::market_level_data().tryFind(row->gold);
    const std::optional<int> drop = gold ? gold->valueForGrade(grade) : std::nullopt;
    return drop ? drop_manager::getInstance().getGold(*drop) : 0;
}

int midasUsesADay() {
    return data::midasUsesPerDay(0);
}

// A parameter that does not hold a SwitchInitParam is ignored, and the constructor then falls back
// to MainLayer as the place to return to.
std::unique_ptr<HandOfMidasLayer> HandOfMidasLayer::create(std::any initparam) {
    std::optional<std::string> returnlayer;
    if (const auto* p = std::any_cast<SwitchInitParam>(&initparam)) returnlayer = p->returnlayer;
    return std::make_unique<HandOfMidasLayer>(std::move(returnlayer));
}

HandOfMidasLayer::HandOfMidasLayer(std::optional<std::string> returnlayer)
    : Screen("HandOfMidasLayer", kLayout), returnLayer_(returnlayer.value_or("MainLayer")) {
    requestWindow_ = layoutRoot();
    require<engine::Widget>("info_cost_bg")->setVisible(false);
    sure_ = require<engine::Widget>("button_sure");
    sure_->addTouchEventListener([this](engine::Widget*, engine::TouchEventType type) {
        // Widgets report each phase of a touch, so without the Ended test one tap could cast more
        // than once.
        if (type == engine::TouchEventType::Ended) Cast(playermodel::getInstance());
    });
    onClick(require<engine::Widget>("button_vip"), [](engine::Widget*) {});
    auto* back = require<engine::Widget>("panel_midas");
    back->setTouchEnabled(true);
    onClick(back, [this](engine::Widget*) {
        dispatchSwitchShowLayer({returnLayer_, std::nullopt, std::nullopt});
    });
    SetupRefreshGoldCallback(require<engine::Text>("Panel_jinbizuanshi/gold_number"),
                             require<engine::Text>("Panel_jinbizuanshi/diaNum"));
    // Must follow SetupRefreshGoldCallback, because showCurrencies skips labels that are still
    // null.
    showCurrencies();
    // The answer can arrive after the player has left, so the callback holds a NodeRef and does
    // nothing once the screen is gone.
    engine::NodeRef<HandOfMidasLayer> self(this);
    shop_manager::getInstance().get_daily_midas_times([self] {
        if (HandOfMidasLayer* screen = self.get()) screen->RefreshView();
    });
}

void HandOfMidasLayer::SetupRefreshGoldCallback(engine::Text* gold, engine::Text* diamond) {
    goldText_ = gold;
    diamondText_ = diamond;
}

void HandOfMidasLayer::showCurrencies() {
    const playermodel& model = playermodel::getInstance();
    if (goldText_) goldText_->setString(std::to_string(model.gold));
    if (diamondText_) diamondText_->setString(std::to_string(model.diamond));
}

// Checks run from table presence to price to VIP, and the first that fails decides. Silent mutes
// the messages a player can cause, but not the three "Warning" ones, which point to a bad count or
// table row. The callers here pass no vip, so a row with requirevip above 0 is refused once the
// diamonds suffice.
HandOfMidasLayer::Validity HandOfMidasLayer::Validate(std::optional<int> use, int64_t diamonds,
                                                      std::optional<int> vip, bool silent) {
    if (!use || *use <= 0) {
        global_riseSuccess("Warning: time not valid!");
        return {};
    }
    const data::HandOfMidasRow* row = data::handofmidas_data().tryFind(*use);
    if (!row) {
        if (!silent) global_riseSuccess("今日点金次数已用完");
        return {};
    }
    // Tells a missing column from a real 0, which would otherwise pass as a free use.
    if (!row->has("costdiamond")) {
        global_riseSuccess("Warning: costDiamond is not valid");
        return {};
    }
    if (!row->has("requirevip")) {
        global_riseSuccess("Warning: requireVip is not valid");
        return {};
    }
    // Having exactly the price is enough: with a cost of 20, 20 diamonds pass and 19 do not.
    if (diamonds < row->costdiamond) {
        if (!silent) {
            if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
                scene->addChild(PopLayer::Go_Buy_Diamond(), 900);
        }
        // Still valid, only short: RefreshView keeps the price on display, while Cast stops on the
        // second flag.
        return {true, true};
    }
    if (row->requirevip > 0 && !vip) {
        if (!silent) global_riseSuccess("必须有VIP才能继续");
        return {};
    }
    return {true, false};
}

// Runs silent because it also redraws without a tap, when a popup about diamonds would be out of
// place.
void HandOfMidasLayer::RefreshView() {
    const Validity v = Validate(shop_manager::getInstance().midasUse, playermodel::getInstance().diamond,
                                std::nullopt, true);
    if (v.valid) {
        SetToValidView();
    } else {
        SetToInvalidView();
    }
}

void HandOfMidasLayer::SetToValidView() {
    const int use = shop_manager::getInstance().midasUse;
    auto* cost = require<engine::Widget>("info_cost_bg");
    cost->setVisible(true);
    require<engine::Widget>("button_sure")->setVisible(true);
    require<engine::Widget>("info_runout_bg")->setVisible(false);
    require<engine::Widget>("button_vip")->setVisible(false);
    const data::HandOfMidasRow* row = data::handofmidas_data().tryFind(use);
    require<engine::Text>("info_cost_bg/gold_number")
        ->setString(global_trans_number(
            static_cast<double>(midasExpectedGold(use, playermodel::getInstance().grade).value_or(0))));
    require<engine::Text>("info_cost_bg/diamond_number")
        ->setString(std::to_string(row ? row->costdiamond : 0));
    auto* perDay = require<engine::Text>("Label_number");
    perDay->setAnchorPoint({0.5f, 0.5f});
    perDay->setPosition(360, 72);
    perDay->setString(std::to_string(midasUsesADay()));
    auto* left = require<engine::Text>("Label_number_0");
    // midasUse is the number of the next use, counted from 1, hence the + 1: with 3 uses a day,
    // use 1 shows 3 left and use 3 shows 1.
    left->setString(std::to_string(midasUsesADay() - use + 1));
    left->setTextColor(kUsesLeftColor);
    require<engine::Widget>("Label_des1")->setVisible(true);
}

void HandOfMidasLayer::SetToInvalidView() {
    const int use = shop_manager::getInstance().midasUse;
    require<engine::Widget>("info_cost_bg")->setVisible(false);
    require<engine::Widget>("button_sure")->setVisible(false);
    require<engine::Widget>("info_runout_bg")->setVisible(true);
    require<engine::Widget>("button_vip")->setVisible(true);
    auto* perDay = require<engine::Text>("Label_number");
    perDay->setAnchorPoint({0.5f, 0.5f});
    perDay->setPosition(360, 72);
    perDay->setString(std::to_string(midasUsesADay()));
    auto* left = require<engine::Text>("Label_number_0");
    // Past the last use the difference can fall below zero: with 3 a day, use 4 gives 0 and use 5
    // gives -1, which is shown as 0.
    left->setString(std::to_string(std::max(0, midasUsesADay() - use + 1)));
    left->setTextColor(kNoUseLeftColor);
    require<engine::Widget>("Label_des1")->setVisible(false);
}

// Validates aloud, so a refused tap tells the player why, and sends nothing when the use is
// invalid or diamonds are short. On the answer the purse labels and the result are shown first,
// then the view is redrawn for the count as it then stands.
void HandOfMidasLayer::Cast(playermodel& model) {
    shop_manager& shop = shop_manager::getInstance();
    const Validity v = Validate(shop.midasUse, model.diamond, std::nullopt, false);
    if (!v.valid || v.shortOfDiamonds) return;
    engine::NodeRef<HandOfMidasLayer> self(this);
    sendFrom(sure_, [&] {
        shop.hand_of_midas([self](const proto::hand_of_midas::Answer& a) {
            if (HandOfMidasLayer* screen = self.get()) {
                screen->showCurrencies();
                screen->CastView(a.gold, a.diamond_consumed, a.double_);
                screen->RefreshView();
            }
        });
    });
    RefreshView();
}

void HandOfMidasLayer::CastView(int64_t gold, int64_t, bool doubled) {
    // The gold the server paid, doubled or not: the player's purse grew by exactly that.
    const int64_t shown = gold;
    if (!doubled) {
        global_riseSuccess("获得金币: " + global_trans_number(static_cast<double>(shown)));
        return;
    }
    auto* model = require<engine::Widget>("Image_midas2");
    engine::Node* parent = model->getParent();
    engine::Node* grand = parent ? parent->getParent() : nullptr;
    if (grand) {
        auto crit = engine::Sprite::createWithSpriteFrameName("fight/crit.png");
        crit->setScale(2);
        // Turns the image's position into an offset from the grandparent's origin, as the sprite
        // is added there: world (460, 350) with an origin at (100, 50) gives (360, 300). This
        // holds as long as the grandparent is neither scaled nor rotated.
        crit->setPosition(parent->convertToWorldSpace(model->getPosition()) -
                          grand->convertToWorldSpace({0, 0}));
        engine::Node* added = grand->addChild(std::move(crit), model->getLocalZOrder() + 1, "midas_crit");
        // The sprite has faded out after 3 seconds of its 5-second rise; the separate sequence
        // removes it at 5, so invisible sprites do not pile up.
        added->runAction(
            engine::Spawn::create(engine::MoveBy::create(5, {0, 300}), engine::FadeOut::create(3)));
        added->runAction(
            engine::Sequence::create(engine::DelayTime::create(5), engine::RemoveSelf::create()));
    }
    scheduleOnce(
        [shown](double) {
            global_riseSuccess("获得金币: " + global_trans_number(static_cast<double>(shown)));
        },
        0.15);
}

void HandOfMidasLayer::DisplayMsg_InsufficientDiamond() {
    auto box = engine::LayoutLoader::load(kShortLayout);
    if (!box) return;
    engine::Widget* root = addChild(std::move(box), 300, "midas_short");
    // The close handler goes through this reference, so a tap after the box is gone has no effect.
    engine::NodeRef<engine::Widget> ref(root);
    if (auto* title = dynamic_cast<engine::Text*>(root->seekWidgetByName("title")))
        title->setString("钻石不足了哦,建议氪金护肝~v~");
    if (engine::Widget* sure = root->seekWidgetByName("button_sure"))
        onClick(sure, [](engine::Widget*) {
            dispatchSwitchShowLayer({"RechargeLayer", std::nullopt, std::nullopt});
        });
    if (engine::Widget* close = root->seekWidgetByName("Panel_9"))
        onClick(close, [ref](engine::Widget*) {
            if (engine::Widget* w = ref.get()) w->removeFromParent();
        });
}
