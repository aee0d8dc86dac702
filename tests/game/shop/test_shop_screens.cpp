// The item shop, the markets, the mall hub and the gold exchange on the main
// scene stand-in against the local server: tabs, cells, purchases through the
// pop-ups, refreshes and the exchange's views.
#include <utility>

#include "ShopTest.h"
#include "controller/alert_manager.h"
#include "data/constants.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "view/Layer/PopLayer.h"
#include "view/Layer/shop/HandOfMidasLayer.h"
#include "view/Layer/shop/MarketLayer.h"
#include "view/Layer/shop/ShopLayer.h"

namespace {

using shoptest::ShopTest;

// A missing widget, or one that is not a Text, reads as "(none)", so a failed lookup turns up as a
// readable mismatch instead of a null dereference.
std::string textOf(engine::Node* root, const std::string& name) {
    auto* t = dynamic_cast<engine::Text*>(ShopTest::widget(root, name));
    return t ? t->getString() : "(none)";
}
// False for a hidden widget and also for one that does not exist, so a negative check alone does
// not prove that the widget is there.
bool shows(engine::Node* root, const std::string& name) {
    engine::Widget* w = ShopTest::widget(root, name);
    return w && w->isVisible();
}

class ShopScreenTest : public ShopTest {
protected:
    // The scene takes ownership and the returned pointer only borrows, so it must not be used once
    // the screen has been removed. The advance lets the screen's first request be answered, so
    // tests start from a filled screen.
    template <class L>
    L* open(std::unique_ptr<L> screen) {
        L* raw = game_.scene()->addChild(std::move(screen));
        game_.advance(1);
        return raw;
    }
    // Arguments left out stay empty in the parameters, which leaves the choice of tab and return
    // layer to the screen itself.
    ShopLayer* openShop(std::optional<int> type = std::nullopt,
                        std::optional<std::string> back = std::nullopt) {
        SwitchInitParam p;
        p.shoptype = type;
        p.returnlayer = std::move(back);
        return open(ShopLayer::create(p));
    }
    // Looks among the screen's direct children only. Null means no purchase pop-up is open, which
    // tests use to check that it has closed.
    engine::Node* buyPop(engine::Node* screen) { return screen->getChildByName(ShopLayer::kBuyPopName); }
    // The go-to notice leading to `target` among the children of `parent`, at `z`.
    static PopLayer* notice(engine::Node* parent, const std::string& target, int z) {
        for (engine::Node* c : parent->getChildren()) {
            auto* pop = dynamic_cast<PopLayer*>(c);
            // All conditions must hold: a notice to the right target at another z-order does not
            // count, and a pop-up without parameters is passed over before its target is read.
            if (pop && c->getLocalZOrder() == z && pop->params() && pop->params()->targetlayer == target)
                return pop;
        }
        return nullptr;
    }
};

// ---------------------------------------------------------------- item shop

TEST_F(ShopScreenTest, TheShopOpensOnItsInitialTabAndReturnsWhereItWasTold) {
    playerWith("fresh", [](devserver::Player&) {});
    ShopLayer* shop = openShop(data::SHOP_TYPE_SUPPLY, "FightLayer");
    EXPECT_EQ(shop->curType(), data::SHOP_TYPE_SUPPLY);
    ASSERT_EQ(shop->goods().size(), 7u);
    EXPECT_EQ(shop->goods()[0].pos, 1);  // sorted by pos
    EXPECT_EQ(textOf(shop->cell(0), "item_name"), "草莓蛋糕");
    EXPECT_EQ(textOf(shop->cell(0), "limit_des"), "单人限购：10/10");
    EXPECT_FALSE(shows(shop->cell(1), "limit_des"));
    // The return button does not change screens here. It raises a switch request that the fixture
    // collects in switches_, so the shop is still there afterwards and has to be removed by hand.
    tap(widget(shop->layoutRoot(), "button_return"));
    ASSERT_EQ(switches_.size(), 1u);
    EXPECT_EQ(switches_[0].layerName, "FightLayer");

    ShopLayer* plain = nullptr;
    shop->removeFromParent();
    plain = open(ShopLayer::create());
    // Without parameters the shop falls back to the tool tab and to the mall as its way back.
    EXPECT_EQ(plain->curType(), data::SHOP_TYPE_TOOL);
    EXPECT_EQ(plain->returnLayer(), "MallLayer");
    tap(widget(plain->layoutRoot(), "button_getAwards"));
    // The request to recharge carries the shop's own name, not the MallLayer that the shop itself
    // returns to.
    EXPECT_EQ(switches_.back(),
              (SwitchShowLayerRequest{"RechargeLayer", std::string("ShopLayer"), std::nullopt}));
}

TEST_F(ShopScreenTest, TabsDoNothingWhileTheListIsPending) {
    playerWith("fresh", [](devserver::Player&) {});
    // Added directly instead of through open(), because open() advances the game and the answer
    // would already be in before the first tap.
    ShopLayer* shop = game_.scene()->addChild(ShopLayer::create());
    EXPECT_TRUE(shop->waiting());
    // Taken while the screen's own request is not yet counted. The later asked + 1 is therefore
    // that one request, and a tap that also asked for a list would make it asked + 2.
    const size_t asked = requests("get_shop_data");
    tap(widget(shop->layoutRoot(), "shop_type_2"));
    EXPECT_EQ(shop->curType(), data::SHOP_TYPE_TOOL);
    game_.advance(1);
    EXPECT_FALSE(shop->waiting());
    EXPECT_EQ(requests("get_shop_data"), asked + 1);
    // The same tap works once the list is in, and the type changes at once, without waiting for
    // another answer.
    tap(widget(shop->layoutRoot(), "shop_type_2"));
    EXPECT_EQ(shop->curType(), data::SHOP_TYPE_SUPPLY);
    auto* button = dynamic_cast<engine::Button*>(widget(shop->layoutRoot(), "shop_type_2"));
    EXPECT_EQ(button->getNormalImage().name, "market/supply_on.png");
}

TEST_F(ShopScreenTest, DressGoodsComeInRowsOfThree) {
    playerWith("fresh", [](devserver::Player&) {});
    // Each pair is a number of goods and the rows they should fill, rounded up: 3 goods fill 1
    // row, 4 need a second, and an empty list gives no row at all.
    for (auto [count, rows] : {std::pair{3, 1}, std::pair{4, 2}, std::pair{0, 0}}) {
        // The init capture makes a copy under the same name. A structured binding cannot be
        // captured by plain name in C++17, and the callback runs later, during the advance in
        // openShop().
        script<proto::get_shop_data>([count = count](const proto::get_shop_data::Request&) {
            proto::get_shop_data::Answer a;
            for (int k = 0; k < count; ++k)
                a.shoplist.push_back({300 + k, k, 6620101, 1, 1, 0, std::nullopt});
            return a;
        });
        ShopLayer* shop = openShop(data::SHOP_TYPE_DRESS);
        auto* list = dynamic_cast<engine::ListView*>(widget(shop->layoutRoot(), "pageview"));
        ASSERT_EQ(list->getItemCount(), static_cast<size_t>(rows)) << count;
        if (count == 4) {
            // The fourth good stands alone in the second row; no empty cells are added to fill it
            // up.
            EXPECT_EQ(list->getItem(1)->getChildrenCount(), 1u);
        }
        if (count == 3) {
            EXPECT_FLOAT_EQ(shop->cell(0)->getPositionX(), 96);
            // Cells in a row are 194 apart, so the third one stands at 96 + 388 = 484.
            EXPECT_FLOAT_EQ(shop->cell(2)->getPositionX(), 96 + 2 * 194);
            EXPECT_EQ(textOf(shop->cell(0), "count_now"), "10");  // in tickets
        }
        // The next pass needs a new screen, since it is the opening that asks for the list and so
        // picks up the new script.
        shop->removeFromParent();
    }
}

TEST_F(ShopScreenTest, ADressPurchaseLowersTheTicketCount) {
    playerWith("fresh", [](devserver::Player& p) {
        p.items[data::CLOTHES_TICKET] = {data::CLOTHES_TICKET, 25, {}};
    });
    ShopLayer* shop = openShop(data::SHOP_TYPE_DRESS);
    // Fetched once and read again after the purchase, so the count has to change in this same
    // panel.
    engine::Node* tickets = widget(shop->layoutRoot(), "panel_rewards_now");
    ASSERT_TRUE(tickets->isVisible());
    EXPECT_EQ(textOf(tickets, "Label_69"), "25");
    tap(widget(shop->cell(1), "button"));  // the swimsuit: 20 tickets
    engine::Node* pop = buyPop(shop);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->getLocalZOrder(), 1000);
    auto* buy = dynamic_cast<engine::Widget*>(named(pop, "shop_buy"));
    ASSERT_NE(buy, nullptr);
    tap(buy);
    EXPECT_FALSE(buy->isBright()) << "dim while the purchase is out";
    EXPECT_TRUE(shop->isDimmed(buy));
    // The game has not advanced since the first tap, so this one lands while the purchase is still
    // unanswered.
    tap(buy);
    game_.advance(1);
    EXPECT_EQ(requests("shop_buy"), 1u) << "a dim button sends nothing more";
    // 25 tickets less the 20 for the swimsuit leave 5.
    EXPECT_EQ(textOf(tickets, "Label_69"), "5");
    // The answer closes the pop-up, so pop and buy must not be used from here on.
    EXPECT_EQ(buyPop(shop), nullptr);
    EXPECT_TRUE(shows(shop->cell(1), "sold_out_word"));
}

TEST_F(ShopScreenTest, BuyingAPartWithAFullPartBagSendsNothing) {
    // A limit of 0 makes the part bag count as full without putting any part in it.
    playerWith("fresh", [](devserver::Player& p) { p.component_limit = 0; });
    // The list is scripted to hold a single part, so cell 0 is certain to be a good that needs
    // room in the part bag.
    script<proto::get_shop_data>([](const proto::get_shop_data::Request&) {
        proto::get_shop_data::Answer a;
        a.shoplist.push_back({900, 1, 5011100, 1, std::nullopt, 0, std::nullopt});
        return a;
    });
    ShopLayer* shop = openShop();
    tap(shop->cell(0));
    ASSERT_NE(buyPop(shop), nullptr);
    tap(named(buyPop(shop), "shop_buy"));
    game_.advance(1);
    // The pop-up still opens for such a good. The check comes at the buy button, before anything
    // is sent, and answers with a notice on the shop itself.
    EXPECT_EQ(requests("shop_buy"), 0u);
    EXPECT_NE(notice(shop, "BagLayer", 1000), nullptr);  // the part bag is full
}

TEST_F(ShopScreenTest, AGoodWithoutALimitOffersAHundredAndASoldOutOneNone) {
    // With no diamonds the purchase must fail on price, so one pop-up serves to check both the
    // quantity limit and the way to the recharge screen.
    playerWith("fresh", [](devserver::Player& p) { p.diamond = 0; });
    ShopLayer* shop = openShop();
    tap(shop->cell(0));  // no limit
    auto* pop = dynamic_cast<PopLayer*>(buyPop(shop));
    ASSERT_NE(pop, nullptr);
    // A good without a limit of its own still gets an upper bound on the quantity, 100 in one
    // purchase.
    EXPECT_EQ(pop->params()->limitNum, 100);
    tap(named(pop, "shop_buy"));
    game_.advance(1);
    // This notice lies at 999, below the 1000 used for the purchase pop-up and the full-bag
    // notice, so the z-order tells the two notices apart.
    EXPECT_NE(notice(shop, "RechargeLayer", 999), nullptr);  // diamonds short
}

// ---------------------------------------------------------------- markets

TEST(MarketRefreshPlate, TheNextRenewalIsTheFirstHourOfTheDayAfterNow) {
    // Each case gives the renewal hours as a space-separated list, the current hour, and the
    // expected day and hour text. A false today means that the renewal falls on the next day.
    struct Case {
        const char* hours;
        int hour;
        bool today;
        const char* text;
    } cases[] = {
        {"09 12 18 00", 0, true, "09"},
        {"09 12 18 00", 8, true, "09"},
        {"09 12 18 00", 9, true, "12"},
        {"09 12 18 00", 13, true, "18"},
        {"09 12 18 00", 18, false, "00"},
        {"09 12 18 00", 19, false, "00"},  // midnight comes before tomorrow's 09
        {"00", 0, false, "00"},
        {"00", 23, false, "00"},
    };
    for (const Case& c : cases) {
        // The hour must be strictly later than now: at 9 the 09 renewal has passed and 12 is next.
        // When no hour is left today, the smallest one of tomorrow is taken, which is 00 although
        // it stands last in the list. With "00" alone, hour 0 already points to tomorrow.
        const MarketNextRefresh next = marketNextRefresh(c.hours, c.hour);
        EXPECT_EQ(next.today, c.today) << c.hour;
        EXPECT_EQ(next.hourText, c.text) << c.hour;
    }
}

class MarketScreenTest : public ShopScreenTest {
protected:
    // The preset tab is static and outlives a screen, so it is set back to 0 here. Otherwise a
    // test that ended early could pass its tab on to the next one.
    void TearDown() override {
        MarketLayer::setMarketPanel(0);
        ShopScreenTest::TearDown();
    }
};

TEST_F(MarketScreenTest, FromTheArenaTheArenaTabShowsHonourAndReturnsThere) {
    playerWith("fresh", [](devserver::Player& p) { p.honor = 321; });
    // The preset has to be in place before the screen is created, as create() is given no tab
    // here.
    MarketLayer::setMarketPanel(data::MARKET_TYPE_JINGJI);
    MarketLayer* market = open(MarketLayer::create());
    EXPECT_EQ(market->curType(), data::MARKET_TYPE_JINGJI);
    EXPECT_EQ(textOf(market->layoutRoot(), "Label_69"), "321");
    // The sentence leaves a gap for the hour, which is a label of its own, so both are checked:
    // "tomorrow" here and "00" in the next one.
    EXPECT_EQ(textOf(market->layoutRoot(), "label_time"), "下次刷新时间：明日   点");
    EXPECT_EQ(textOf(market->layoutRoot(), "label_time_num"), "00");
    EXPECT_EQ(textOf(market->cell(0), "limit_des"), "单人限购：10/10");
    tap(widget(market->layoutRoot(), "button_return"));
    EXPECT_EQ(switches_.back().layerName, "ArenaLayer");
    // Listening starts only now, so the single alert counted below comes from leaving the market
    // and not from opening it.
    std::vector<alert_system_event> alerts;
    auto listening = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        ALERT_SYSTEM_EVENT, [&](engine::EventCustom* e) {
            if (const auto* a = e->getDataAs<alert_system_event>()) alerts.push_back(*a);
        });
    market->removeFromParent();  // leaving clears the preset and the badge
    // The callback holds a reference to the local alerts, so it must be gone before that vector
    // is.
    listening.remove();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].system, data::ALERT_MARKET);
    EXPECT_FALSE(alerts[0].show);

    // With the preset cleared, a second market opens on its default tab, hides the honour panel
    // and returns to the mall instead of the arena.
    MarketLayer* again = open(MarketLayer::create());
    EXPECT_EQ(again->curType(), data::MARKET_TYPE_MIAOJIANG);
    EXPECT_FALSE(shows(again->layoutRoot(), "panel_rewards_now"));
    tap(widget(again->layoutRoot(), "button_return"));
    EXPECT_EQ(switches_.back().layerName, "MallLayer");
}

TEST_F(MarketScreenTest, DiscountedGoodsShowBothPricesAndTheBadge) {
    playerWith("fresh", [](devserver::Player&) {});
    script<proto::get_market_data>([](const proto::get_market_data::Request&) {
        proto::get_market_data::Answer a;
        a.result = 1;
        // The second field is the position, and the list is out of order on purpose (2, 1, 3) to
        // show that cells are sorted. The fifth is the price in tenths, so 10 means full price.
        a.marketlist.push_back({1, 2, 1100001, 1, 10, std::nullopt, 0, std::nullopt});  // 4500 gold
        a.marketlist.push_back({2, 1, 1100001, 1, 8, std::nullopt, 0, 1});
        a.marketlist.push_back({3, 3, 6700101, 1, 5, true, 1, std::nullopt});  // 10 diamonds, bought
        return a;
    });
    MarketLayer* market = open(MarketLayer::create());
    engine::Node* eight = market->cell(0);  // pos 1 first
    // 4500 × 8 / 10 = 3600, with the full price kept beside it.
    EXPECT_EQ(textOf(eight, "count_now"), "3600");
    EXPECT_EQ(textOf(eight, "count_bef"), "4500");
    EXPECT_TRUE(shows(eight, "cost_bef"));
    EXPECT_EQ(textOf(eight, "discount_num"), "8折");
    engine::Node* full = market->cell(1);
    EXPECT_EQ(textOf(full, "count_now"), "4500");
    // Ten tenths is no discount, so neither the badge nor the old price is shown.
    EXPECT_FALSE(shows(full, "discount"));
    EXPECT_FALSE(shows(full, "cost_bef"));
    engine::Node* diamond = market->cell(2);
    // 10 diamonds × 5 / 10 = 5.
    EXPECT_EQ(textOf(diamond, "count_now"), "5");
    EXPECT_TRUE(shows(diamond, "icon_now_dia"));
    EXPECT_TRUE(shows(diamond, "sold_out_word"));
}

TEST_F(MarketScreenTest, TheGuildTabIsClosedAndChangesNothing) {
    playerWith("fresh", [](devserver::Player&) {});
    MarketLayer* market = open(MarketLayer::create());
    // Counted after the first list has arrived, so any request caused by the closed tab would show
    // as a difference.
    const size_t asked = requests("get_market_data");
    tap(widget(market->layoutRoot(), "shop_type_3"));
    game_.advance(0.5);
    EXPECT_EQ(market->curType(), data::MARKET_TYPE_MIAOJIANG);
    EXPECT_EQ(requests("get_market_data"), asked);
    EXPECT_GE(textsShowing("社团系统尚未开启!!"), 1);
}

TEST_F(MarketScreenTest, ACatShopPurchaseMarksTheGoodAndTheSecondIsSoldOut) {
    playerWith("fresh", [](devserver::Player& p) {
        // Plenty of both currencies, so the purchase cannot fail on price whichever of them the
        // first good costs.
        p.gold = 1000000;
        p.diamond = 10000;
    });
    MarketLayer* market = open(MarketLayer::create());
    ASSERT_NE(market->cell(0), nullptr);
    tap(market->cell(0));
    engine::Node* pop = market->getChildByName(MarketLayer::kBuyPopName);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->getLocalZOrder(), 1000);
    tap(named(pop, "item_button_1"));
    game_.advance(1);
    EXPECT_EQ(requests("market_buy"), 1u);
    // The answer marks the good in the screen's own list, and the redrawn cell shows it as sold
    // out.
    EXPECT_EQ(market->goods()[0].good.have_bought, 1);
    EXPECT_TRUE(shows(market->cell(0), "sold_out_word"));
}

TEST_F(MarketScreenTest, CatShopRefreshesOfferThePopUpUntilTwentyAreUsed) {
    playerWith("fresh", [](devserver::Player& p) { p.diamond = 100; });
    MarketLayer* market = open(MarketLayer::create());
    // Each tuple holds the refreshes used, whether the pop-up appears, and its cost. With 5 used
    // it costs 10 and 15 remain; with 0 used it is free and 20 remain; with 20 used only a message
    // appears.
    for (auto [used, popUp, cost] :
         {std::tuple{5, true, 10.0}, std::tuple{0, true, 0.0}, std::tuple{20, false, 0.0}}) {
        script<proto::get_market_refresh_time>([used = used](const proto::get_market_refresh_time::Request&) {
            return proto::get_market_refresh_time::Answer{1, used};
        });
        // The count is asked for on each tap, so one market screen can go through all the cases
        // while the script changes under it.
        tap(widget(market->layoutRoot(), "timer_bg"));
        game_.advance(0.5);
        PopLayer* refreshPop = nullptr;
        for (engine::Node* c : market->getChildren())
            if (auto* p = dynamic_cast<PopLayer*>(c); p && p->getLocalZOrder() == 1000) refreshPop = p;
        EXPECT_EQ(refreshPop != nullptr, popUp) << used;
        if (refreshPop) {
            // The cost is a variant, and std::get throws if it holds anything but a double, so the
            // type is checked along with the value.
            EXPECT_DOUBLE_EQ(std::get<double>(refreshPop->params()->cost), cost);
            EXPECT_EQ(refreshPop->params()->remaintimes, 20 - used);
            // A pop-up left open would be found again by the search in the next pass, where the
            // last case expects none.
            refreshPop->closeNow();
        } else {
            EXPECT_GE(textsShowing("今日刷新次数已用完"), 1);
        }
        game_.advance(3);
    }
}

TEST_F(ShopScreenTest, TheMallHubLeadsToItsThreeScreensAndBadgesTheMarket) {
    playerWith("fresh", [](devserver::Player&) {});
    // Set before the hub is opened. The badge belongs on button_heishi, the one that leads to
    // MarketLayer; button_market leads to ShopLayer and must stay without it.
    alert_manager::getInstance().market = true;
    MallLayer* mall = open(MallLayer::create());
    EXPECT_NE(named(widget(mall->layoutRoot(), "button_heishi"), "alert_reddot"), nullptr);
    EXPECT_EQ(named(widget(mall->layoutRoot(), "button_market"), "alert_reddot"), nullptr);
    for (auto [button, screen] :
         {std::pair{"button_market", "ShopLayer"}, std::pair{"button_heishi", "MarketLayer"},
          std::pair{"button_recharge", "RechargeLayer"}}) {
        // Taps only record switch requests, so the same hub can be tapped three times in a row.
        tap(widget(mall->layoutRoot(), button));
        EXPECT_EQ(switches_.back().layerName, screen);
    }
}

// ---------------------------------------------------------------- gold exchange

class MidasScreenTest : public ShopScreenTest {
protected:
    HandOfMidasLayer* openMidas() {
        SwitchInitParam p;
        p.returnlayer = "BagLayer";
        return open(HandOfMidasLayer::create(p));
    }
    engine::Node* root(HandOfMidasLayer* m) { return m->layoutRoot(); }
};

TEST_F(MidasScreenTest, TheFirstOpeningOfADayShowsAFreeUseAndTenLeft) {
    // Too few diamonds for a paid use (the second costs 60), so the button can be offered only
    // because the first use is free.
    playerWith("fresh", [](devserver::Player& p) { p.diamond = 5; });
    HandOfMidasLayer* midas = openMidas();
    // midasUse is the number of the coming use, not of those made: 1 when none has been made, 11
    // when all ten are gone.
    EXPECT_EQ(shop_manager::getInstance().midasUse, 1);
    EXPECT_TRUE(shows(root(midas), "info_cost_bg"));
    EXPECT_TRUE(shows(root(midas), "button_sure"));
    EXPECT_FALSE(shows(root(midas), "button_vip"));
    EXPECT_EQ(textOf(widget(root(midas), "info_cost_bg"), "diamond_number"), "0");
    EXPECT_EQ(textOf(root(midas), "Label_number"), "10");
    EXPECT_EQ(textOf(root(midas), "Label_number_0"), "10");
    // Tapping the panel itself leaves the screen, for the layer given in openMidas().
    tap(widget(root(midas), "panel_midas"));
    EXPECT_EQ(switches_.back().layerName, "BagLayer");
}

TEST_F(MidasScreenTest, UsesCreditGoldUntilTheDayRunsOut) {
    // Enough diamonds for the whole day, so it is the daily count that ends the uses and not the
    // price.
    const int64_t id = playerWith("fresh", [](devserver::Player& p) { p.diamond = 10000; });
    HandOfMidasLayer* midas = openMidas();
    for (int use = 1; use <= 10; ++use) {
        const int64_t gold = model().gold;
        tap(widget(root(midas), "button_sure"));
        game_.advance(0.5);
        // Only growth is checked, because a use may pay different amounts. The exact sums are
        // compared with the server's after the loop.
        EXPECT_GT(model().gold, gold) << use;
    }
    EXPECT_EQ(model().diamond, serverPlayer(id).diamond);
    EXPECT_EQ(model().gold, serverPlayer(id).gold);
    EXPECT_FALSE(shows(root(midas), "button_sure"));
    EXPECT_TRUE(shows(root(midas), "info_runout_bg"));
    EXPECT_EQ(textOf(root(midas), "Label_number_0"), "0");
    EXPECT_EQ(textOf(widget(root(midas), "Panel_jinbizuanshi"), "gold_number"), std::to_string(model().gold));
}

TEST_F(MidasScreenTest, ARefusedUseCorrectsTheCountAndTheNextTapSendsNothing) {
    const int64_t id = playerWith("fresh", [](devserver::Player& p) { p.diamond = 10000; });
    HandOfMidasLayer* midas = openMidas();
    // A default answer carries no success result, so the screen takes it as a refusal.
    script<proto::hand_of_midas>(
        [](const proto::hand_of_midas::Request&) { return proto::hand_of_midas::Answer{}; });
    // Scripted only after the screen has opened, so the screen begins with a fresh count and
    // learns of the ten spent uses when it asks again after the refusal. The next use then becomes
    // 10 + 1 = 11.
    script<proto::get_daily_midas_times>([](const proto::get_daily_midas_times::Request&) {
        return proto::get_daily_midas_times::Answer{10};
    });
    tap(widget(root(midas), "button_sure"));
    game_.advance(1);
    EXPECT_EQ(shop_manager::getInstance().midasUse, 11);
    EXPECT_TRUE(shows(root(midas), "button_sure"));  // unchanged until the next redraw
    // Includes the refused request, so the second tap must leave the number as it is.
    const size_t sent = requests("hand_of_midas");
    tap(widget(root(midas), "button_sure"));
    game_.advance(0.2);
    EXPECT_EQ(requests("hand_of_midas"), sent);
    EXPECT_GE(textsShowing("今日点金次数已用完"), 1);
    EXPECT_EQ(serverPlayer(id).diamond, 10000);
}

TEST_F(MidasScreenTest, ShortOfDiamondsTheButtonStaysAndATapOpensTheDiamondsPopUp) {
    playerWith("fresh", [](devserver::Player& p) { p.diamond = 10; });
    // Must be scripted before the opening, which is when the screen asks for the count. One use
    // made means the second comes next, at 60 diamonds against the 10 in hand.
    script<proto::get_daily_midas_times>(
        [](const proto::get_daily_midas_times::Request&) { return proto::get_daily_midas_times::Answer{1}; });
    HandOfMidasLayer* midas = openMidas();
    EXPECT_TRUE(shows(root(midas), "button_sure"));
    EXPECT_EQ(textOf(widget(root(midas), "info_cost_bg"), "diamond_number"), "60");
    tap(widget(root(midas), "button_sure"));
    game_.advance(0.2);
    EXPECT_EQ(requests("hand_of_midas"), 0u);
    // Unlike the shop's notices, this one hangs on the scene and not on the screen, at z-order
    // 900.
    EXPECT_NE(notice(game_.scene(), "RechargeLayer", 900), nullptr);
}

TEST_F(MidasScreenTest, TheGainShownIsTheGoldPaidWithTheCritWhenDoubled) {
    playerWith("fresh", [](devserver::Player& p) { p.diamond = 10000; });
    HandOfMidasLayer* midas = openMidas();
    // An absent value becomes -1, so the assertion below stops the test before the cases are built
    // from it.
    const int64_t expected = midasExpectedGold(1, model().grade).value_or(-1);
    ASSERT_GT(expected, 0);
    // The flag and the amount vary independently, to show that the crit follows the flag alone:
    // half the expected gold with the flag set shows it, three times the expected gold without the
    // flag does not.
    struct Case {
        bool doubled;
        int64_t gold;
    } cases[] = {{true, 2 * expected}, {true, expected / 2},  {true, 3 * expected},
                 {false, expected},    {false, 3 * expected}, {false, expected / 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gold) + (c.doubled ? " doubled" : ""));
        // The case is captured by value, as the callback runs only when the game advances.
        script<proto::hand_of_midas>([c](const proto::hand_of_midas::Request&) {
            return proto::hand_of_midas::Answer{1, c.doubled, c.gold, 0, 1};
        });
        const int64_t before = model().gold;
        tap(widget(root(midas), "button_sure"));
        game_.advance(1);
        EXPECT_EQ(named(game_.scene(), "midas_crit") != nullptr, c.doubled);
        // The amount in the answer is final. A doubled use that pays 2 × expected credits exactly
        // that and is not doubled again.
        EXPECT_EQ(model().gold, before + c.gold);
        EXPECT_GE(textsShowing("获得金币: " + global_trans_number(static_cast<double>(c.gold))), 1);
        // Long enough for the crit effect to go away; one still showing would spoil the next case
        // that expects none.
        game_.advance(6);
        EXPECT_EQ(named(game_.scene(), "midas_crit"), nullptr);
    }
}

TEST_F(MidasScreenTest, LeavingBeforeTheAnswerStillCreditsIt) {
    const int64_t id = playerWith("fresh", [](devserver::Player& p) { p.diamond = 10000; });
    HandOfMidasLayer* midas = openMidas();
    tap(widget(root(midas), "button_sure"));
    // Removed before the game advances, so the answer finds no screen. The gold must reach the
    // player's model without it, and midas must not be used after this.
    midas->removeFromParent();
    game_.advance(1);
    EXPECT_EQ(model().gold, serverPlayer(id).gold);
    EXPECT_GT(model().gold, 0);
}

TEST(MidasGold, AGradeNoColumnCoversGivesNoGoldAndAUsePastTheTableNone) {
    // This test has no fixture, so it boots a game of its own before calling the gold functions.
    rktest::GameDriver game;
    game.boot();
    // Two different results: an uncovered grade gives a real value of 0, while a use beyond the
    // tenth gives an empty optional. Comparing an empty optional with 0 would fail here.
    EXPECT_EQ(midasExpectedGold(1, 100000), 0);
    EXPECT_FALSE(midasExpectedGold(11, 1));
    EXPECT_EQ(midasUsesADay(), 10);
}

}  // namespace
