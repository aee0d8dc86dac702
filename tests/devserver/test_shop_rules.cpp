// The shipped shops over real sockets: the part forge's goods follow the smelt
// room's level, and every kind of usable bag item can be bought in play and
// then used from the bag.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "RawClient.h"
#include "ServerTest.h"
#include "data/ComponentTable.h"
#include "data/ItemTable.h"
#include "data/constants.h"
#include "devserver/ShopRules.h"
#include "proto/Results.h"

using devserver::Player;
using devserver::Server;
using devserver_test::RawClient;

namespace {

class ShopRules : public devserver_test::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before a player enters a server that may not be ready.
        if (HasFatalFailure()) return;
        enterAs("developed", [](Player& p) {
            p.diamond = 100000;
            p.gold = 10000000;
        });
    }
};

TEST_F(ShopRules, TheForgeOffersTheQualityMixOfTheSmeltRoomsLevel) {
    // The expected qualities are in ascending order, to match the sorted list built below.
    struct Case {
        int64_t level;
        std::vector<int> qualities;
    } cases[] = {
        {1, {2, 2, 2, 2}}, {2, {2, 2, 2, 3}}, {5, {3, 3, 3, 3}}, {8, {3, 4, 4, 4}}, {10, {4, 4, 4, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The list of rooms starts at 0 while the room types start at 1, hence the minus one. The
        // level is set before the stored market is erased, so the next request rolls goods for the
        // new level.
        player().lab.rooms[data::LAB_TYPE_SMELT - 1].level = c.level;
        player().trade.markets.erase(data::MARKET_TYPE_COMPONENT);  // rolled anew
        const auto forge = call<proto::get_market_data>({data::MARKET_TYPE_COMPONENT});
        std::vector<int> qualities;
        for (const proto::market_good& g : forge.marketlist) {
            const data::ComponentRow* part = data::component_data().tryFind(static_cast<int>(g.itemtype));
            // tryFind gives null for an unknown id, and the fatal check stops the test before the
            // pointer is used.
            ASSERT_NE(part, nullptr) << g.itemtype;
            qualities.push_back(part->equip_quality);
            // A part without a price counts as 0, so a missing price fails as well.
            EXPECT_GT(part->price_smeltsnum.value_or(0), 0);
        }
        // Only the mix matters, not the goods' places: 2, 3, 2, 2 sorts to the 2, 2, 2, 3 expected
        // at level 2.
        std::sort(qualities.begin(), qualities.end());
        EXPECT_EQ(qualities, c.qualities);
    }
}

TEST_F(ShopRules, EveryBagActionCanBeBoughtAndUsed) {
    // The test reads the shipped rules to find what to buy, so changed shop ids need no change
    // here.
    const devserver::ShopCatalogue catalogue =
        devserver::loadShopCatalogue(std::string(RK_RES_DIR) + "/devserver/shop_rules.json");
    // The item shop's good of the first item of a category.
    const auto goodOf = [&](int category) -> std::optional<std::pair<int64_t, proto::shop_good>> {
        for (const auto& [shoptype, goods] : catalogue.shops)
            for (const proto::shop_good& g : goods) {
                // Goods whose id is not in the item table are passed over. The shop type is
                // returned with the good because the purchase request needs both.
                const data::ItemRow* row = data::item_data().tryFind(static_cast<int>(g.itemtype));
                if (row && row->bag_item_type == category) return std::pair{shoptype, g};
            }
        return std::nullopt;
    };
    // Returns the item's id, or 0 when no shop sells the category. A refused purchase is only
    // recorded as a failure and the id is still returned, so the check of the held count has to
    // catch it.
    const auto buy = [&](int category) -> int64_t {
        const auto good = goodOf(category);
        if (!good) {
            ADD_FAILURE() << "no shop sells an item of category " << category;
            return 0;
        }
        EXPECT_EQ(call<proto::shop_buy>({good->first, good->second.shopid, 1}).result, proto::result::kDone)
            << category;
        return good->second.itemtype;
    };
    // The key is bought before the loop because using the box takes it.
    const int64_t key = buy(data::kITEM_BOX_KEY);
    // Pairs each category with the request that uses it. Gold bags and strengthen stone bags have
    // their own; the other five share use_gift_bag.
    struct Case {
        int category;
        std::function<int64_t(int64_t item)> use;
    } cases[] = {
        {data::kITEM_BOX, [&](int64_t item) { return call<proto::use_gift_bag>({item}).result; }},
        {data::kITEM_GOLD_BAG, [&](int64_t item) { return call<proto::use_gold_bag>({item}).result; }},
        {data::kITEM_STRENGTHEN_STONE_BAG,
         [&](int64_t item) { return call<proto::use_strengthen_stone_bag>({item}).result; }},
        {data::kITEM_GEM_BAG, [&](int64_t item) { return call<proto::use_gift_bag>({item}).result; }},
        {data::kITEM_HELPGIRL_BAG, [&](int64_t item) { return call<proto::use_gift_bag>({item}).result; }},
        {data::kITEM_SUPPLY, [&](int64_t item) { return call<proto::use_gift_bag>({item}).result; }},
        {data::kITEM_COMPONENT_GIFT, [&](int64_t item) { return call<proto::use_gift_bag>({item}).result; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        const int64_t item = buy(c.category);
        // buy() has already recorded the failure, so the remaining categories can still be tried.
        if (!item) continue;
        // A box's id is its key's id plus 100000: the key for box 100007 would be item 7.
        if (c.category == data::kITEM_BOX) {
            EXPECT_EQ(item - 100000, key) << "the box's key is sold too";
        }
        const int64_t before = held(item);
        // Exactly one also means the player held none before buying, so the 0 after use shows that
        // the bought one was spent.
        ASSERT_EQ(before, 1);
        EXPECT_EQ(c.use(item), proto::result::kDone);
        EXPECT_EQ(held(item), 0);
    }
    EXPECT_EQ(held(key), 0) << "the box took its key";
}

// The cat shop renews at its listed hours, and its refreshes count by the day, of the server's zone.
class MarketZone : public devserver_test::SavedServerTest {
protected:
    static constexpr int64_t kDay = 1700006400;  // a UTC midnight
    static constexpr int64_t kHour = 3600;
    // The clock starts at 03:59 UTC, which is 11:59 at +08:00, one minute before the noon renewal.
    MarketZone() : SavedServerTest("rk-market-zone", static_cast<double>(kDay + 3 * kHour + 59 * 60)) {}

    devserver::ServerConfig config() const override {
        devserver::ServerConfig c = SavedServerTest::config();
        c.timeZone = "+08:00";
        return c;
    }
    // Moves time by restarting: the offset is set first so that the new server starts at that
    // time, then the client logs in again. The refresh count still read as 1 afterwards shows that
    // the player's market outlives the restart.
    void restartAt(int64_t unixTime) {
        unixOffset_ = static_cast<double>(unixTime);
        restartServer();
        login(client, id);
    }
    // The request comes first because it brings the market up to date; only then is the stored
    // period read. The period is the Unix time at which the current goods became due.
    int64_t period() {
        EXPECT_FALSE(call<proto::get_market_data>({data::MARKET_TYPE_MIAOJIANG}).marketlist.empty());
        return player().trade.markets.at(data::MARKET_TYPE_MIAOJIANG).period;
    }
    int64_t refreshesUsed() {
        return call<proto::get_market_refresh_time>({data::MARKET_TYPE_MIAOJIANG}).time;
    }
};

TEST_F(MarketZone, TheCatShopRenewsAndCountsItsRefreshesByTheServersZone) {
    enterAs("developed", [](Player& p) { p.diamond = 1000; });
    EXPECT_EQ(period(), kDay + 1 * kHour) << "11:59 there: since 09:00 there";
    ASSERT_EQ(call<proto::refresh_market>({data::MARKET_TYPE_MIAOJIANG}).result, proto::result::kDone);
    EXPECT_EQ(refreshesUsed(), 1);

    restartAt(kDay + 4 * kHour + 60);
    EXPECT_EQ(period(), kDay + 4 * kHour) << "12:01 there";
    restartAt(kDay + 15 * kHour + 59 * 60);
    EXPECT_EQ(period(), kDay + 10 * kHour) << "23:59 there: since 18:00 there";
    // The goods have been renewed twice since the refresh, yet the count stays at 1: renewal does
    // not reset it, only a new day does.
    EXPECT_EQ(refreshesUsed(), 1);

    restartAt(kDay + 16 * kHour + 60);  // 00:01 of the next day there, the same UTC day
    EXPECT_EQ(period(), kDay + 16 * kHour);
    // 16:01 UTC is past midnight at +08:00, so the count starts again. Counted by UTC days it
    // would still be 1.
    EXPECT_EQ(refreshesUsed(), 0);
}

}  // namespace
