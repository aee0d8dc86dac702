/*
 * Sends the shop, market and gold-for-diamonds requests and applies their answers to the player
 * model and the bag. Buying and refreshing are split in two: the request method waits for the
 * answer, and its apply method changes the balances, shows the text and returns the result that
 * the callback then gets. Balances move only once an answer reports success, by the amounts it
 * names, so a refusal leaves nothing to roll back. The list requests only hand data to the
 * callback and leave the model alone.
 */
#include "controller/shop/shop_manager.h"

#include <string>
#include <utility>

#include "controller/global_func.h"
#include "controller/item_manager.h"
#include "data/ItemTable.h"
#include "data/MarketTable.h"
#include "data/constants.h"
#include "model/playermodel.h"
#include "network/network.h"
#include "proto/Results.h"

namespace {

// An id without a table row gives an empty name, so the texts built from it keep only their fixed
// part.
std::string itemName(int64_t itemid) {
    const data::ItemRow* row = data::item_data().find(static_cast<int>(itemid));
    return row ? row->name : std::string();
}

}  // namespace

shop_manager::shop_manager(network& session, playermodel& model, item_manager& items)
    : session_(session), model_(model), items_(items) {}

// A market type without a table row falls back to a limit of 1.
int shop_manager::marketBuyLimit(int markettype) {
    const data::MarketRow* row = data::market_data().find(markettype);
    return row ? row->goodsBuyLimit() : 1;
}

// Hands the server's list on unchanged. The callback comes without an owner of its own, here and
// in the methods below, so what it captures has to stay valid until the answer arrives.
void shop_manager::get_shop_data(int shoptype, ShopListCallback callback) {
    session_.rpc<proto::get_shop_data>(
        {shoptype}, owner_, [callback = std::move(callback)](const proto::get_shop_data::Answer& a) {
            if (callback) callback(a.shoplist);
        });
}

// Returns the server's result unchanged, even for a code it has no case for.
int shop_manager::applyShopBuy(const proto::shop_buy::Answer& a) {
    const int result = static_cast<int>(a.result);
    switch (result) {
        case 1: {
            // Currency type 0 means diamonds; any other value is the id of the bag item that pays.
            // Type 0 with cost 60 takes 200 diamonds to 140, while type 5 with cost 20 removes 20
            // of item 5 and leaves the diamonds and the top bar alone.
            if (a.currencytype == 0) {
                model_.diamond -= a.cost;
                global_update_gold_stone_diamond(0, 0, static_cast<double>(a.cost));
            } else {
                items_.deleteItem(static_cast<int>(a.currencytype), static_cast<int>(a.cost));
            }
            if (a.item) {
                // The text shows the amount setItemByServerItem returned. An answer without an
                // item still charges the cost but shows no text.
                const int gained = items_.setItemByServerItem(*a.item);
                global_ShowBlockWords("获得" + itemName(a.item->itemid) + "*" + std::to_string(gained),
                                      BlockWordsOptions().withColor(data::RISE_WORDS_SUCCESS));
            }
            return 1;
        }
        case 2:
            global_riseWord("商品已刷新");
            return 2;
        case 3:
            global_riseWord("购买次数不足");
            return 3;
        default:
            // Every remaining code is reported as a lack of the currency named in the answer, by
            // the same rule as the payment: 0 is diamonds, otherwise the item's name.
            global_riseWord(a.currencytype == 0 ? std::string("钻石不足")
                                                : itemName(a.currencytype) + "不足");
            return result;
    }
}

void shop_manager::shop_buy(int shoptype, int64_t shopid, ResultCallback callback, int count) {
    session_.rpc<proto::shop_buy>({shoptype, shopid, count}, owner_,
                                  [this, callback = std::move(callback)](const proto::shop_buy::Answer& a) {
                                      const int result = applyShopBuy(a);
                                      if (callback) callback(result);
                                  });
}

void shop_manager::get_market_data(int markettype, MarketListCallback callback) {
    session_.rpc<proto::get_market_data>(
        {markettype}, owner_,
        [markettype, callback = std::move(callback)](const proto::get_market_data::Answer& a) {
            // The limit belongs to the market type, not to a single good, so it is looked up once
            // and attached to each entry. An empty list still runs the callback, with no goods.
            const int limit = marketBuyLimit(markettype);
            std::vector<market_good_info> goods;
            goods.reserve(a.marketlist.size());
            for (const proto::market_good& g : a.marketlist) goods.push_back({g, limit});
            if (callback) callback(goods);
        });
}

// Unlike applyShopBuy, an unlisted code becomes 0 and shows no text, so the callback gets one of 0
// to 6.
int shop_manager::applyMarketBuy(const proto::market_buy::Answer& a) {
    switch (a.result) {
        case 1: {
            // Each price field is optional and only those present are deducted, so one purchase
            // can cost several currencies: gold 500 with honor 20 lowers both.
            if (a.diamond) model_.diamond -= *a.diamond;
            if (a.gold) model_.gold -= *a.gold;
            if (a.honor) model_.honor -= *a.honor;
            if (a.smeltnum) model_.component_smeltnum -= static_cast<int>(*a.smeltnum);
            if (a.item) {
                const int gained = items_.setItemByServerItem(*a.item);
                global_riseWord("获得" + itemName(a.item->itemid) + "*" + std::to_string(gained));
            }
            const double gold = static_cast<double>(a.gold.value_or(0));
            const double diamond = static_cast<double>(a.diamond.value_or(0));
            // A price in honor or smeltnum alone leaves both values at 0, and the top bar is then
            // not refreshed.
            if (gold != 0 || diamond != 0) global_update_gold_stone_diamond(gold, 0, diamond);
            return 1;
        }
        case 2:
            global_riseWord("已售罄");
            return 2;
        case 3:
            global_riseWord("钻石不足");
            return 3;
        case 4:
            global_riseWord("金币不足");
            return 4;
        case 5:
            global_riseWord("荣誉点不足");
            return 5;
        case 6:
            global_riseWord("熔炼点不足");
            return 6;
        default:
            return 0;
    }
}

void shop_manager::market_buy(int markettype, int64_t pos, ResultCallback callback, int count) {
    session_.rpc<proto::market_buy>(
        {markettype, pos, count}, owner_,
        [this, callback = std::move(callback)](const proto::market_buy::Answer& a) {
            // The balances are settled before the callback runs, so a screen can redraw from the
            // model inside it.
            const int result = applyMarketBuy(a);
            if (callback) callback(result);
        });
}

void shop_manager::get_market_refresh_time(int markettype, TimesCallback callback) {
    session_.rpc<proto::get_market_refresh_time>(
        {markettype}, owner_,
        [callback = std::move(callback)](const proto::get_market_refresh_time::Answer& a) {
            // The callback runs for result 1 only; on any other result the caller hears nothing.
            if (a.result == 1 && callback) callback(static_cast<int>(a.time));
        });
}

// Only result 1 charges diamonds, by the answer's amount. Codes outside 1 to 3 come back as 0
// without a text.
int shop_manager::applyRefresh(const proto::refresh_market::Answer& a) {
    switch (a.result) {
        case 1:
            model_.diamond -= a.diamond;
            global_update_gold_stone_diamond(0, 0, static_cast<double>(a.diamond));
            return 1;
        case 2:
            global_riseWord("钻石不足");
            return 2;
        case 3:
            global_riseWord("刷新次数用尽");
            return 3;
        default:
            return 0;
    }
}

// The callback gets the result only. The goods themselves reach a screen through get_market_data.
void shop_manager::refresh_market(int markettype, ResultCallback callback) {
    session_.rpc<proto::refresh_market>(
        {markettype}, owner_, [this, callback = std::move(callback)](const proto::refresh_market::Answer& a) {
            const int result = applyRefresh(a);
            if (callback) callback(result);
        });
}

void shop_manager::get_daily_midas_times(std::function<void()> callback) {
    session_.rpc<proto::get_daily_midas_times>(
        {}, owner_, [this, callback = std::move(callback)](const proto::get_daily_midas_times::Answer& a) {
            // midasUse holds the answer's count plus one: a result of 2 stores 3. hand_of_midas
            // keeps the same rule with its `time`, so both must change together.
            midasUse = static_cast<int>(a.result) + 1;
            if (callback) callback();
        });
}

// The callback runs on success only, after midasUse, the balances and the top bar are updated. A
// lack of diamonds shows a text instead, and the caller gets no call.
void shop_manager::hand_of_midas(std::function<void(const proto::hand_of_midas::Answer& answer)> callback) {
    session_.rpc<proto::hand_of_midas>(
        {}, owner_, [this, callback = std::move(callback)](const proto::hand_of_midas::Answer& a) {
            if (a.result == 1) {
                midasUse = static_cast<int>(a.time) + 1;
                model_.gold += a.gold;
                model_.diamond -= a.diamond_consumed;
                global_update_gold_stone_diamond(static_cast<double>(a.gold), 0,
                                                 static_cast<double>(a.diamond_consumed));
                if (callback) callback(a);
            } else if (a.result == proto::result::hand_of_midas::kNoDiamond) {
                global_ShowBlockWords("钻石不足");
            } else {
                // For any other refusal the count is fetched again, so midasUse matches the
                // server's. The empty callback means that nobody is told when it arrives.
                get_daily_midas_times({});
            }
        });
}
