// The shop service against the local server: what each answer does to the
// player model, the bag and the texts, and the server's rules for the item
// shop, the markets, their refreshes and the gold exchange.
#include <optional>

#include "ShopTest.h"
#include "data/constants.h"
#include "devserver/ShopRules.h"
#include "proto/Results.h"

namespace {

using shoptest::ShopTest;

// The managers answer through callbacks, so each helper makes the call, runs the client until the
// callback has stored its answer, and returns that as a plain value. Tests can then make purchases
// one after another without ordering callbacks themselves.
class ShopServiceTest : public ShopTest {
protected:
    shop_manager& shop() { return shop_manager::getInstance(); }
    item_manager& items() { return item_manager::getInstance(); }

    // An empty optional means that no answer came before runUntil gave up. It equals no result
    // code, so a test comparing the return value with a number fails on a missing answer instead
    // of taking it for a refusal such as 0.
    std::optional<int> shopBuy(int shoptype, int64_t shopid, int count = 1) {
        std::optional<int> got;
        shop().shop_buy(
            shoptype, shopid, [&](int r) { got = r; }, count);
        runUntil([&] { return got.has_value(); });
        return got;
    }
    std::optional<int> marketBuy(int markettype, int64_t pos, int count = 1) {
        std::optional<int> got;
        shop().market_buy(
            markettype, pos, [&](int r) { got = r; }, count);
        runUntil([&] { return got.has_value(); });
        return got;
    }
    std::vector<market_good_info> marketList(int markettype) {
        std::vector<market_good_info> list;
        // A flag of its own is needed because an empty list is also a possible answer. The caller
        // gets an empty list on a time-out too, so tests check the size before they rely on the
        // goods.
        bool done = false;
        shop().get_market_data(markettype, [&](const std::vector<market_good_info>& goods) {
            list = goods;
            done = true;
        });
        runUntil([&] { return done; });
        return list;
    }
    std::optional<int> refresh(int markettype) {
        std::optional<int> got;
        shop().refresh_market(markettype, [&](int r) { got = r; });
        runUntil([&] { return got.has_value(); });
        return got;
    }
};

TEST_F(ShopServiceTest, AShopPurchaseSpendsWhatTheServerChargedAndStoresTheGood) {
    const int64_t id = playerWith("fresh", [](devserver::Player& p) { p.diamond = 500; });
    // Two at 60 take 120 from the 500 diamonds, which leaves 380 in both the client's model and
    // the server's record.
    ASSERT_EQ(shopBuy(data::SHOP_TYPE_TOOL, 101, 2), 1);  // two gacha tickets of 60 diamonds
    EXPECT_EQ(model().diamond, 380);
    EXPECT_EQ(serverPlayer(id).diamond, 380);
    EXPECT_EQ(items().getItemNumber(6800101), 2);
    game_.advance(0.2);  // the boxed notice's text comes in after its frame
    EXPECT_EQ(textsShowing("获得扭蛋券*2"), 1);
}

TEST_F(ShopServiceTest, ADressPurchaseSpendsTicketsAndLeavesDiamondsAlone) {
    const int64_t id = playerWith("fresh", [](devserver::Player& p) {
        p.diamond = 50;
        // The purchase takes 10 of these 15 tickets and leaves 5. The 50 diamonds are there to
        // show that this shop type does not touch them.
        p.items[data::CLOTHES_TICKET] = {data::CLOTHES_TICKET, 15, {}};
    });
    ASSERT_EQ(shopBuy(data::SHOP_TYPE_DRESS, 301), 1);  // 10 tickets
    EXPECT_EQ(items().getItemNumber(data::CLOTHES_TICKET), 5);
    EXPECT_EQ(model().diamond, 50);
    EXPECT_EQ(serverPlayer(id).items[data::CLOTHES_TICKET].itemcount, 5);
}

TEST_F(ShopServiceTest, ShopRefusalsShowTheirTextsAndChangeNothing) {
    playerWith("fresh", [](devserver::Player& p) { p.diamond = 10; });
    // Each row must be refused for its own reason, with a distinct result code and text. The
    // balance stays at 10 diamonds throughout, so the rows do not depend on one another.
    struct Case {
        int shoptype;
        int64_t shopid;
        int count;
        int result;
        const char* text;
    } cases[] = {
        {data::SHOP_TYPE_TOOL, 999, 1, 2, "商品已刷新"},
        {data::SHOP_TYPE_TOOL, 104, 6, 3, "购买次数不足"},  // 5 allowed
        {data::SHOP_TYPE_TOOL, 101, 1, 4, "钻石不足"},
        {data::SHOP_TYPE_DRESS, 302, 1, 5, "服装券不足"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(shopBuy(c.shoptype, c.shopid, c.count), c.result);
        EXPECT_GE(textsShowing(c.text), 1);
        EXPECT_EQ(model().diamond, 10);
        game_.advance(4);  // the texts go
    }
}

TEST_F(ShopServiceTest, MarketAnswersApplyOnlyTheAmountsTheyCarry) {
    playerWith("fresh", [](devserver::Player& p) {
        p.gold = 1000;
        p.diamond = 100;
        p.honor = 50;
    });
    // The rows build on each other, since the expected amounts are what is left after all rows so
    // far: the first takes 20 from 100 diamonds, the second takes 30 from 50 honor, and the last
    // two leave 80 and 20 as they are. Reordering or inserting a row means recomputing those below
    // it.
    struct Case {
        proto::market_buy::Answer answer;
        int result;
        int64_t gold, diamond, honor;
        const char* text;
    } cases[] = {
        {{1, 20, std::nullopt, std::nullopt, std::nullopt, std::nullopt}, 1, 1000, 80, 50, nullptr},
        {{1, std::nullopt, std::nullopt, 30, std::nullopt, std::nullopt}, 1, 1000, 80, 20, nullptr},
        {{6, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
         6,
         1000,
         80,
         20,
         "熔炼点不足"},
        {{9, 5, 5, 5, 5, std::nullopt}, 0, 1000, 80, 20, nullptr},  // outside 1..6: nothing applied, no text
    };
    for (const Case& c : cases) {
        // The scripted answer replaces the server's own, so the market and slot passed to
        // marketBuy do not decide the outcome; only the handling of the answer is under test.
        script<proto::market_buy>([&](const proto::market_buy::Request&) { return c.answer; });
        EXPECT_EQ(marketBuy(1, 1), c.result);
        EXPECT_EQ(model().gold, c.gold);
        EXPECT_EQ(model().diamond, c.diamond);
        EXPECT_EQ(model().honor, c.honor);
        if (c.text) {
            EXPECT_GE(textsShowing(c.text), 1);
        }
    }
}

TEST_F(ShopServiceTest, TheMarketTableSetsEveryGoodsLimitWhateverTheServerSends) {
    playerWith("fresh", [](devserver::Player&) {});
    // Pairs of market type and the limit expected for every good listed there.
    for (auto [type, limit] : {std::pair{1, 1}, std::pair{2, 10}, std::pair{4, 1}}) {
        const auto goods = marketList(type);
        // Without this check an empty list would pass, as the loop below would compare nothing.
        ASSERT_FALSE(goods.empty()) << type;
        for (const auto& g : goods) EXPECT_EQ(g.buy_limit, limit) << type;
    }
}

TEST_F(ShopServiceTest, TheServerSellsAnArenaGoodTenTimesAndACatShopGoodOnce) {
    // The balances are large so that a refusal below comes from the purchase limit and not from a
    // lack of currency.
    const int64_t id = playerWith("fresh", [](devserver::Player& p) {
        p.gold = 1000000;
        p.diamond = 10000;
        p.honor = 100000;
    });
    // The limit counts units, not purchases: 4 and 6 use up the ten, and one more is refused with
    // 2.
    EXPECT_EQ(marketBuy(data::MARKET_TYPE_JINGJI, 1, 4), 1);
    EXPECT_EQ(marketBuy(data::MARKET_TYPE_JINGJI, 1, 6), 1);
    EXPECT_EQ(marketBuy(data::MARKET_TYPE_JINGJI, 1, 1), 2);
    EXPECT_EQ(marketBuy(data::MARKET_TYPE_MIAOJIANG, 2), 1);
    EXPECT_EQ(marketBuy(data::MARKET_TYPE_MIAOJIANG, 2), 2);
    EXPECT_EQ(marketBuy(data::MARKET_TYPE_MIAOJIANG, 99), 0);  // no good at that slot
    const auto cat = marketList(data::MARKET_TYPE_MIAOJIANG);
    // Slots count from 1 and the list from 0, so slot 2 is at index 1. The refused second purchase
    // has not raised the count.
    EXPECT_EQ(cat.at(1).good.have_bought, 1);
    // No price is written out here; it is enough that client and server took off the same amounts.
    EXPECT_EQ(serverPlayer(id).honor, model().honor);
    EXPECT_EQ(serverPlayer(id).gold, model().gold);
    EXPECT_EQ(serverPlayer(id).diamond, model().diamond);
}

TEST_F(ShopServiceTest, ThePartForgeChargesSmeltPointsAndRefusesWhenTheyAreShort) {
    const int64_t id = playerWith("fresh", [](devserver::Player& p) { p.component_smeltnum = 1000; });
    const auto goods = marketList(data::MARKET_TYPE_COMPONENT);
    ASSERT_EQ(goods.size(), 4u);
    const int before = model().component_count;
    ASSERT_EQ(marketBuy(data::MARKET_TYPE_COMPONENT, 1), 1);
    EXPECT_LT(model().component_smeltnum, 1000);
    EXPECT_EQ(model().component_smeltnum, serverPlayer(id).component_smeltnum);
    EXPECT_EQ(model().component_count, before + 1);
    // Both sides are emptied together, so the model and the server's record still agree when the
    // next purchase is made. That one uses slot 2, which has not been bought yet, so the refusal
    // is about points.
    serverPlayer(id).component_smeltnum = model().component_smeltnum = 0;
    EXPECT_EQ(marketBuy(data::MARKET_TYPE_COMPONENT, 2), 6);
}

TEST_F(ShopServiceTest, RefreshesArePricedByTheDiamondTableAndEndAfterTwenty) {
    const int64_t id = playerWith("fresh", [](devserver::Player& p) { p.diamond = 100000; });
    const auto before = marketList(data::MARKET_TYPE_MIAOJIANG);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(refresh(data::MARKET_TYPE_MIAOJIANG), 1);
    EXPECT_EQ(model().diamond, 100000);  // five free
    EXPECT_EQ(refresh(data::MARKET_TYPE_MIAOJIANG), 1);
    EXPECT_EQ(model().diamond, 100000 - 10);
    std::optional<int> used;
    shop().get_market_refresh_time(1, [&](int t) { used = t; });
    runUntil([&] { return used.has_value(); });
    // Five free refreshes and the paid one make six; the count includes the free ones.
    EXPECT_EQ(used, 6);
    // This market keeps its own count and price: its first refresh already costs 40, although the
    // other market has been refreshed six times.
    EXPECT_EQ(refresh(data::MARKET_TYPE_COMPONENT), 1);
    EXPECT_EQ(model().diamond, 100000 - 10 - 40);
    // Starts at 2 because the refresh above was the first. The twentieth is still accepted, and
    // the one after the loop is refused with 3.
    for (int k = 2; k <= 20; ++k) ASSERT_EQ(refresh(data::MARKET_TYPE_COMPONENT), 1);
    EXPECT_EQ(refresh(data::MARKET_TYPE_COMPONENT), 3);
    EXPECT_GE(textsShowing("刷新次数用尽"), 1);
    EXPECT_EQ(refresh(data::MARKET_TYPE_JINGJI), 0);  // renews itself only
    EXPECT_EQ(serverPlayer(id).diamond, model().diamond);
    // Five diamonds are less than the 10 the next refresh costs, so it is refused with 2 for want
    // of diamonds, not with 3 for the count.
    serverPlayer(id).diamond = model().diamond = 5;
    EXPECT_EQ(refresh(data::MARKET_TYPE_MIAOJIANG), 2);  // the 7th costs 10
}

TEST(MarketPeriods, AMarketRenewsAtItsListedHoursInTheServersZone) {
    const int64_t day = 1700006400;  // a UTC midnight
    constexpr int kUtc = 0, kEast8 = 8 * 3600, kWest5 = -5 * 3600;
    // The zone is in seconds east of UTC, while now and start are both UTC times in seconds. The
    // hours at which a period begins are read on the zone's local clock, so the same moment can
    // belong to different periods in different zones.
    struct Case {
        int zone;
        int64_t now;
        int64_t start;
    } cases[] = {
        {kUtc, day + 8 * 3600, day},                      // cat shop: before 09 the period began at 00
        {kUtc, day + 9 * 3600, day + 9 * 3600},           // on the hour
        {kUtc, day + 13 * 3600 + 2400, day + 12 * 3600},  // 13:40
        {kUtc, day + 23 * 3600, day + 18 * 3600},
        // +08:00: 13:40 there is 05:40 UTC; the period began at 12:00 there, 04:00 UTC
        {kEast8, day + 5 * 3600 + 2400, day + 4 * 3600},
        {kEast8, day + 16 * 3600, day + 16 * 3600},  // local midnight of the next day
        {kEast8, day + 15 * 3600, day + 10 * 3600},  // 23:00 there: since 18:00
        // -05:00: 08:00 there is 13:00 UTC; since local midnight, 05:00 UTC
        {kWest5, day + 13 * 3600, day + 5 * 3600},
        {kWest5, day + 2 * 3600, day - 1 * 3600},  // 21:00 of the day before there: since 18:00
    };
    for (const Case& c : cases)
        EXPECT_EQ(devserver::ShopRules::periodStart(1, c.now, c.zone), c.start) << c.zone << " " << c.now;
    EXPECT_EQ(devserver::ShopRules::periodStart(2, day + 5 * 3600, kUtc), day);
    // 05:00 UTC is 13:00 in this zone, whose midnight fell at 16:00 UTC the day before, hence
    // eight hours before day.
    EXPECT_EQ(devserver::ShopRules::periodStart(2, day + 5 * 3600, kEast8), day - 8 * 3600);
    EXPECT_FALSE(devserver::ShopRules::periodStart(3, day, kUtc));  // the guild shop has no row
}

TEST_F(ShopServiceTest, TheGoldExchangeChargesEachUseItsPriceAndStopsAfterTen) {
    const int64_t id = playerWith("fresh", [](devserver::Player& p) { p.diamond = 10000; });
    // Indexed by use minus one, as uses count from 1. The ten prices add up to 810, so 9190 of the
    // 10000 diamonds remain and the eleventh use cannot fail for lack of them.
    const int64_t costs[] = {0, 60, 60, 60, 90, 90, 90, 120, 120, 120};
    for (int use = 1; use <= 10; ++use) {
        const int64_t diamonds = serverPlayer(id).diamond;
        bool done = false;
        proto::hand_of_midas::Answer got;
        // The request goes straight to the network layer and not through a manager, so the checks
        // read the answer and the server's record, not the player model.
        network::getInstance().rpc<proto::hand_of_midas>({}, Owner(), [&](const auto& a) {
            got = a;
            done = true;
        });
        // Stops the test when no answer came, since the checks below would otherwise read an
        // answer that was never filled in.
        ASSERT_TRUE(runUntil([&] { return done; }));
        EXPECT_EQ(got.result, 1);
        EXPECT_EQ(got.diamond_consumed, costs[use - 1]);
        EXPECT_EQ(got.time, use);
        EXPECT_GT(got.gold, 0);
        EXPECT_EQ(serverPlayer(id).diamond, diamonds - costs[use - 1]);
    }
    bool done = false;
    proto::hand_of_midas::Answer last;
    // The eleventh use, sent just like the ten before it, is answered with result 0.
    network::getInstance().rpc<proto::hand_of_midas>({}, Owner(), [&](const auto& a) {
        last = a;
        done = true;
    });
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_EQ(last.result, 0);
    serverPlayer(id).diamond = 0;
}

}  // namespace
