#pragma once
// The server's state of one player's trade, kept in Player::trade and saved
// with the player, so that every limit survives a restart of the server: what
// was bought in the item shop, each market's goods of the current period with
// their purchases and the paid refreshes of the day, the gold exchange's uses
// of the day, and the diamond purchases with the orders already credited.
// Plain data; ShopRules.h and RechargeHandlers.cpp change it. Days are the
// server's local days (ServiceRules' localDay); a day field of -1 counts nothing yet.
//
// Fixture key "trade" (every key optional):
//   {"shop_bought": [{"shoptype": 1, "shopid": 101, "count": 2}],
//    "markets": [{"markettype": 1, "period": 1700000000, "refresh_day": 19675,
//                 "refresh_used": 3, "goods": [<market_good as the answer carries it>]}],
//    "midas_day": 19675, "midas_used": 2,
//    "recharge": {"bought": [{"product": 2, "times": 1}], "card_days": 30,
//                 "credited": ["headless-1", "iosT-7"]}}

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "proto/Messages.h"

namespace devserver {

struct MarketState {
    int64_t period = -1;                    // start of the renewal period the goods were rolled for
    std::vector<proto::market_good> goods;  // with their purchases (have_bought)
    int64_t refreshDay = -1;                // the day refreshUsed counts
    int64_t refreshUsed = 0;                // paid refreshes that day

    bool operator==(const MarketState&) const = default;
};

struct RechargeState {
    std::map<int64_t, int64_t> times;  // product id -> purchases
    int64_t cardDays = 0;              // month-card days bought
    std::set<std::string> credited;    // orders paid out to this player

    bool operator==(const RechargeState&) const = default;
};

struct TradeState {
    std::map<std::pair<int64_t, int64_t>, int64_t> shopBought;  // (shop type, shop id) -> purchases
    std::map<int64_t, MarketState> markets;                     // by market type
    int64_t midasDay = -1;                                      // the day midasUsed counts
    int64_t midasUsed = 0;
    RechargeState recharge;

    bool operator==(const TradeState&) const = default;
};

// Reads the fixture object at `path` over `trade`; throws std::invalid_argument (with the
// key's path) or nlohmann::json::exception on a value of the wrong kind.
void readTradeState(const nlohmann::json& j, TradeState& trade, const std::string& path);
nlohmann::json tradeStateJson(const TradeState& trade);

}  // namespace devserver
