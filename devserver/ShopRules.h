#pragma once
// The server's rules of the item shop, the markets and the gold exchange. The
// goods come from res/devserver/shop_rules.json; prices from the tables
// (item_data, component_data, diamond_update_data, handofmidas_data).
//
// - Shop: a good's price is price_diamond a purchase, or, when the item row
//   names a currencytype, `cost` pieces of that item; buycount purchases at
//   once, at most buy_limit in all.
// - Markets: each is rolled again at every renewal hour of market_data (in
//   the server's zone, the hours the client's plate names) and at a paid
//   refresh (cat shop and part forge, 20 a day, priced by
//   diamond_update_data); a good may be bought market_data.buy_limit times
//   (1 without). Prices: arena price_honor; soldbydiamond price_diamond; else
//   gold `price`; each times discount / 10, rounded down; the part forge
//   item_number x price_smeltsnum in smelt points. The part forge draws its
//   goods from the parts of component_data, one of each quality its
//   `quality_mix` names for the smelt room's level.
// - Gold exchange: use n of the day costs handofmidas_data[n].costdiamond and
//   pays the gold of the grade's drop, doubled by doublechance.
// Rolls use the player's own stream (rules::playerRolls). Days are the server's
// local days in the zone given (seconds east of UTC).
// What a player bought, rolled and refreshed is the player's (Player::trade)
// and is saved with it. Counts from the wire go through Checked.h: a count
// below 1 or an amount that would leave 64 bits is refused, changing nothing.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devserver/Player.h"
#include "proto/Messages.h"

namespace devserver {

struct ShopCatalogue {
    struct MarketPoolEntry {
        int64_t itemtype = 0;
        int64_t item_number = 1;
        std::vector<int64_t> discounts{10};
        bool soldbydiamond = false;
    };
    struct Market {
        size_t goods = 0;
        std::vector<MarketPoolEntry> pool;
        // By the smelt room's level: the part quality of each good (the part forge).
        std::map<int64_t, std::vector<int64_t>> qualityMix;
    };
    std::map<int64_t, std::vector<proto::shop_good>> shops;  // by shop type, `have_bought` unused
    std::map<int64_t, Market> markets;                       // by market type
};

// Reads the catalogue; an unreadable file logs and gives an empty one.
ShopCatalogue loadShopCatalogue(const std::string& path);

class ShopRules {
public:
    ShopRules(ShopCatalogue catalogue, int zoneSeconds)
        : catalogue_(std::move(catalogue)), zoneSeconds_(zoneSeconds) {}

    proto::get_shop_data::Answer shopData(const Player& p, int64_t shoptype) const;
    proto::shop_buy::Answer shopBuy(Player& p, const proto::shop_buy::Request& req);
    proto::get_market_data::Answer marketData(Player& p, int64_t markettype, int64_t now);
    proto::market_buy::Answer marketBuy(Player& p, const proto::market_buy::Request& req, int64_t now);
    proto::get_market_refresh_time::Answer refreshTimes(const Player& p, int64_t markettype, int64_t now);
    proto::refresh_market::Answer refresh(Player& p, int64_t markettype, int64_t now);
    int64_t midasUsed(const Player& p, int64_t now) const;
    proto::hand_of_midas::Answer midas(Player& p, int64_t now);

    // The start (Unix seconds) of the market's current renewal period, its hours read in the zone
    // `zoneSeconds` east of UTC; nullopt for no market.
    static std::optional<int64_t> periodStart(int64_t markettype, int64_t now, int zoneSeconds);

private:
    MarketState* market(Player& p, int64_t markettype, int64_t now);  // rolled for this period; null: none
    void roll(Player& p, int64_t markettype, MarketState& state);
    void rollForge(Player& p, const ShopCatalogue::Market& forge, MarketState& state);
    int64_t& refreshUsed(Player& p, int64_t markettype, int64_t now);

    int64_t dayOf(int64_t now) const;  // the local day

    ShopCatalogue catalogue_;
    int zoneSeconds_ = 0;
};

}  // namespace devserver
