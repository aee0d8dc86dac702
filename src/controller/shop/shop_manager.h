#pragma once
// The one way the item shop, the markets and the part forge talk to the server.
// Each operation sends one request, applies the answer to the player model and
// the bag (only the amounts the reply names: the client never deducts a price of
// its own), refreshes the top bar, shows the result text and calls back once
// with a result code. An unanswered request never calls back. No local
// pre-check: the screens check the part bag before they buy.
//
// Result codes the callbacks get:
//   shop_buy        1 bought; 2 the goods changed; 3 limit reached; other: the
//                   server's code (4 diamonds short, 5 the currency item short)
//   market_buy      1 bought; 2 sold out; 3 diamonds, 4 gold, 5 honour, 6 smelt
//                   points short; 0 anything else
//   refresh_market  1 refreshed; 2 diamonds short; 3 no refresh left; 0 other
// Owned by the Game; callbacks die with it.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "network/net_owner.h"
#include "proto/Messages.h"

class network;
class playermodel;
class item_manager;

// A market good as the screens use it: the server's record and the purchases
// the market allows of it (from the market table, never from the server).
struct market_good_info {
    proto::market_good good;
    int buy_limit = 1;
};

class shop_manager {
public:
    static shop_manager& getInstance();  // the Game's

    shop_manager(network& session, playermodel& model, item_manager& items);
    shop_manager(const shop_manager&) = delete;
    shop_manager& operator=(const shop_manager&) = delete;

    using ShopListCallback = std::function<void(const std::vector<proto::shop_good>& goods)>;
    using MarketListCallback = std::function<void(const std::vector<market_good_info>& goods)>;
    using ResultCallback = std::function<void(int result)>;
    using TimesCallback = std::function<void(int usedToday)>;

    // The goods of a shop tab; an absent list comes as an empty one.
    void get_shop_data(int shoptype, ShopListCallback callback);
    void shop_buy(int shoptype, int64_t shopid, ResultCallback callback, int count = 1);
    // The goods of a market in the reply's order, each with the market's limit.
    void get_market_data(int markettype, MarketListCallback callback);
    void market_buy(int markettype, int64_t pos, ResultCallback callback, int count = 1);
    // The paid refreshes used today; called back on result 1 only.
    void get_market_refresh_time(int markettype, TimesCallback callback);
    void refresh_market(int markettype, ResultCallback callback);

    // The purchases a market allows of each good: its table's buy_limit, 1 without one.
    static int marketBuyLimit(int markettype);

    // The gold exchange's next use of the day, counted from 1 (uses made today + 1): 1 until
    // the server has answered, then set from every answer that carries the count. Kept for
    // the run (the exchange screen comes and goes).
    int midasUse = 1;
    // Asks for the uses made today (midasUse follows the answer), then calls back.
    void get_daily_midas_times(std::function<void()> callback);
    // One use of the exchange. Answer 1: midasUse, the gold gained and the diamonds spent are
    // applied and the top bar refreshed, then the callback gets the answer; "钻石不足" on too few
    // diamonds; any other answer asks for the uses again. Only answer 1 calls back.
    void hand_of_midas(std::function<void(const proto::hand_of_midas::Answer& answer)> callback);

    // Applying the answers (what the operations above do on an answer).
    int applyShopBuy(const proto::shop_buy::Answer& answer);
    int applyMarketBuy(const proto::market_buy::Answer& answer);
    int applyRefresh(const proto::refresh_market::Answer& answer);

private:
    network& session_;
    playermodel& model_;
    item_manager& items_;
    OwnerToken owner_;
};
