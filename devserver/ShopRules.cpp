#include "devserver/ShopRules.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/ComponentTable.h"
#include "data/DiamondUpdateTable.h"
#include "data/HandOfMidasTable.h"
#include "data/ItemTable.h"
#include "data/MarketTable.h"
#include "data/constants.h"
#include "devserver/PlayerRules.h"
#include "engine/base/Log.h"
#include "proto/Results.h"

namespace devserver {

namespace {

constexpr int64_t kDay = 86400;

int64_t dayOf(int64_t now) {
    return now / kDay;
}

const data::ItemRow* itemRow(int64_t id) {
    return data::item_data().find(static_cast<int>(id));
}

}  // namespace

ShopCatalogue loadShopCatalogue(const std::string& path) {
    ShopCatalogue catalogue;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::logf("devserver: cannot read the shop rules %s", path.c_str());
        return catalogue;
    }
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    try {
        for (const auto& [type, goods] : j.at("shops").items()) {
            auto& list = catalogue.shops[std::stoll(type)];
            for (const auto& g : goods) {
                proto::shop_good good;
                good.shopid = g.at("shopid").get<int64_t>();
                good.pos = g.at("pos").get<int64_t>();
                good.itemtype = g.at("itemtype").get<int64_t>();
                good.item_number = g.value("item_number", int64_t{1});
                if (g.contains("buy_limit")) good.buy_limit = g.at("buy_limit").get<int64_t>();
                if (g.contains("tag")) good.tag = g.at("tag").get<int64_t>();
                list.push_back(good);
            }
        }
        for (const auto& [type, m] : j.at("markets").items()) {
            ShopCatalogue::Market& market = catalogue.markets[std::stoll(type)];
            market.goods = m.at("goods").get<size_t>();
            for (const auto& e : m.at("pool")) {
                ShopCatalogue::MarketPoolEntry entry;
                entry.itemtype = e.at("itemtype").get<int64_t>();
                entry.item_number = e.value("item_number", int64_t{1});
                if (e.contains("discounts")) entry.discounts = e.at("discounts").get<std::vector<int64_t>>();
                if (entry.discounts.empty()) entry.discounts = {10};
                entry.soldbydiamond = e.value("soldbydiamond", false);
                market.pool.push_back(entry);
            }
        }
    } catch (const std::exception& e) {
        engine::logf("devserver: the shop rules %s are broken: %s", path.c_str(), e.what());
        return {};
    }
    return catalogue;
}

// ---------------------------------------------------------------- item shop

proto::get_shop_data::Answer ShopRules::shopData(const Player& p, int64_t shoptype) {
    proto::get_shop_data::Answer a;
    a.result = proto::result::kDone;
    auto it = catalogue_.shops.find(shoptype);
    if (it == catalogue_.shops.end()) return a;
    const PlayerShop& mine = of(p);
    for (proto::shop_good good : it->second) {
        auto bought = mine.bought.find({shoptype, good.shopid});
        good.have_bought = bought == mine.bought.end() ? 0 : bought->second;
        a.shoplist.push_back(good);
    }
    return a;
}

proto::shop_buy::Answer ShopRules::shopBuy(Player& p, const proto::shop_buy::Request& req) {
    namespace codes = proto::result::shop_buy;
    proto::shop_buy::Answer a;
    auto shop = catalogue_.shops.find(req.shoptype);
    const proto::shop_good* good = nullptr;
    if (shop != catalogue_.shops.end()) {
        for (const proto::shop_good& g : shop->second)
            if (g.shopid == req.shopid) good = &g;
    }
    const data::ItemRow* row = good ? itemRow(good->itemtype) : nullptr;
    if (!good || !row) {
        a.result = codes::kChanged;
        return a;
    }
    if (req.buycount <= 0) {
        a.result = proto::result::kOther;
        return a;
    }
    int64_t& bought = of(p).bought[{req.shoptype, req.shopid}];
    if (good->buy_limit && bought + req.buycount > *good->buy_limit) {
        a.result = codes::kLimit;
        return a;
    }
    // Dress goods are priced in their currency item when the row names one.
    if (row->currencytype && row->cost) {
        a.currencytype = *row->currencytype;
        a.cost = static_cast<int64_t>(*row->cost) * req.buycount;
        auto held = p.items.find(a.currencytype);
        if (held == p.items.end() || held->second.itemcount < a.cost) {
            a.result = codes::kNoCurrencyItem;
            return a;
        }
        held->second.itemcount -= a.cost;
        if (held->second.itemcount == 0) p.items.erase(held);
    } else {
        a.currencytype = 0;
        a.cost = static_cast<int64_t>(row->price_diamond.value_or(0)) * req.buycount;
        if (p.diamond < a.cost) {
            a.result = codes::kNoDiamond;
            return a;
        }
        p.diamond -= a.cost;
    }
    bought += req.buycount;
    auto items = rules::creditItems(p, {{good->itemtype, good->item_number * req.buycount}});
    if (!items.empty()) a.item = items.front();
    a.result = proto::result::kDone;
    return a;
}

// ---------------------------------------------------------------- markets

std::optional<int64_t> ShopRules::periodStart(int64_t markettype, int64_t now) {
    const data::MarketRow* row = data::market_data().find(static_cast<int>(markettype));
    if (!row) return std::nullopt;
    std::vector<int> hours = row->refreshHours();
    if (hours.empty()) hours.push_back(0);
    const int64_t today = dayOf(now) * kDay;
    int64_t start = today - kDay;  // at the latest, yesterday's last renewal
    for (int day = -1; day <= 0; ++day)
        for (int h : hours) {
            const int64_t at = today + day * kDay + int64_t{h} * 3600;
            if (at <= now) start = std::max(start, at);
        }
    return start;
}

void ShopRules::roll(Player& p, int64_t markettype, MarketState& state) {
    state.goods.clear();
    auto it = catalogue_.markets.find(markettype);
    if (it == catalogue_.markets.end()) return;
    std::vector<ShopCatalogue::MarketPoolEntry> pool = it->second.pool;
    engine::Random rng = rules::playerRolls(p);
    for (int64_t pos = 1; pos <= static_cast<int64_t>(it->second.goods) && !pool.empty(); ++pos) {
        const size_t pick = static_cast<size_t>(rng.nextInt(0, static_cast<int64_t>(pool.size()) - 1));
        const ShopCatalogue::MarketPoolEntry entry = pool[pick];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
        proto::market_good good;
        good.shopid = markettype * 1000 + pos;
        good.pos = pos;
        good.itemtype = entry.itemtype;
        good.item_number = entry.item_number;
        good.discount = entry.discounts[static_cast<size_t>(
            rng.nextInt(0, static_cast<int64_t>(entry.discounts.size()) - 1))];
        if (entry.soldbydiamond) good.soldbydiamond = true;
        state.goods.push_back(good);
    }
}

ShopRules::MarketState* ShopRules::market(Player& p, int64_t markettype, int64_t now) {
    const std::optional<int64_t> period = periodStart(markettype, now);
    if (!period || !catalogue_.markets.count(markettype)) return nullptr;
    MarketState& state = of(p).markets[markettype];
    if (state.period != *period) {
        state.period = *period;
        roll(p, markettype, state);
    }
    return &state;
}

proto::get_market_data::Answer ShopRules::marketData(Player& p, int64_t markettype, int64_t now) {
    proto::get_market_data::Answer a;
    if (MarketState* state = market(p, markettype, now)) {
        a.result = proto::result::kDone;
        a.marketlist = state->goods;
    }
    return a;
}

proto::market_buy::Answer ShopRules::marketBuy(Player& p, const proto::market_buy::Request& req,
                                               int64_t now) {
    namespace codes = proto::result::market_buy;
    proto::market_buy::Answer a;
    MarketState* state = market(p, req.markettype, now);
    proto::market_good* good = nullptr;
    if (state) {
        for (proto::market_good& g : state->goods)
            if (g.pos == req.pos) good = &g;
    }
    const data::ItemRow* row = good ? itemRow(good->itemtype) : nullptr;
    if (!good || !row || req.buycount <= 0) return a;  // 0: nothing to sell at that slot
    const data::MarketRow* table = data::market_data().find(static_cast<int>(req.markettype));
    const int64_t limit = table ? table->goodsBuyLimit() : 1;
    if (good->have_bought + req.buycount > limit) {
        a.result = codes::kSoldOut;
        return a;
    }
    const auto discounted = [&](std::optional<int> base) {
        return static_cast<int64_t>(base.value_or(0)) * good->discount / 10 * req.buycount;
    };
    if (req.markettype == data::MARKET_TYPE_COMPONENT) {
        const data::ComponentRow* part = data::component_data().find(static_cast<int>(good->itemtype));
        const int64_t cost = good->item_number *
                             static_cast<int64_t>(part ? part->price_smeltsnum.value_or(0) : 0) *
                             req.buycount;
        if (p.component_smeltnum < cost) {
            a.result = codes::kNoSmeltnum;
            return a;
        }
        p.component_smeltnum -= cost;
        a.smeltnum = cost;
    } else if (req.markettype == data::MARKET_TYPE_JINGJI) {
        const int64_t cost = discounted(row->price_honor);
        if (p.honor < cost) {
            a.result = codes::kNoHonor;
            return a;
        }
        p.honor -= cost;
        a.honor = cost;
    } else if (good->soldbydiamond.value_or(false)) {
        const int64_t cost = discounted(row->price_diamond);
        if (p.diamond < cost) {
            a.result = codes::kNoDiamond;
            return a;
        }
        p.diamond -= cost;
        a.diamond = cost;
    } else {
        const int64_t cost = discounted(row->price);
        if (p.gold < cost) {
            a.result = codes::kNoGold;
            return a;
        }
        p.gold -= cost;
        a.gold = cost;
    }
    good->have_bought += req.buycount;
    auto items = rules::creditItems(p, {{good->itemtype, good->item_number * req.buycount}});
    if (!items.empty()) a.item = items.front();
    a.result = proto::result::kDone;
    return a;
}

int64_t& ShopRules::refreshUsed(Player& p, int64_t markettype, int64_t now) {
    MarketState& state = of(p).markets[markettype];
    if (state.refreshDay != dayOf(now)) {
        state.refreshDay = dayOf(now);
        state.refreshUsed = 0;
    }
    return state.refreshUsed;
}

proto::get_market_refresh_time::Answer ShopRules::refreshTimes(const Player& p, int64_t markettype,
                                                               int64_t now) {
    proto::get_market_refresh_time::Answer a;
    if (!data::market_data().find(static_cast<int>(markettype))) return a;
    const PlayerShop& mine = of(p);
    auto it = mine.markets.find(markettype);
    a.time = it != mine.markets.end() && it->second.refreshDay == dayOf(now) ? it->second.refreshUsed : 0;
    a.result = proto::result::kDone;
    return a;
}

proto::refresh_market::Answer ShopRules::refresh(Player& p, int64_t markettype, int64_t now) {
    namespace codes = proto::result::refresh_market;
    proto::refresh_market::Answer a;
    // The arena shop renews itself on the hour only.
    if (markettype != data::MARKET_TYPE_MIAOJIANG && markettype != data::MARKET_TYPE_COMPONENT) return a;
    MarketState* state = market(p, markettype, now);
    if (!state) return a;
    int64_t& used = refreshUsed(p, markettype, now);
    const std::optional<int> cost =
        data::marketRefreshCost(static_cast<int>(markettype), static_cast<int>(used));
    if (!cost) {
        a.result = codes::kNoneLeft;
        return a;
    }
    if (p.diamond < *cost) {
        a.result = codes::kNoDiamond;
        return a;
    }
    p.diamond -= *cost;
    ++used;
    roll(p, markettype, *state);
    a.diamond = *cost;
    a.result = proto::result::kDone;
    return a;
}

// ---------------------------------------------------------------- gold exchange

int64_t ShopRules::midasUsed(const Player& p, int64_t now) const {
    auto it = players_.find(p.playerid);
    return it != players_.end() && it->second.midasDay == dayOf(now) ? it->second.midasUsed : 0;
}

proto::hand_of_midas::Answer ShopRules::midas(Player& p, int64_t now) {
    proto::hand_of_midas::Answer a;
    PlayerShop& mine = of(p);
    if (mine.midasDay != dayOf(now)) {
        mine.midasDay = dayOf(now);
        mine.midasUsed = 0;
    }
    const int use = static_cast<int>(mine.midasUsed) + 1;
    const data::HandOfMidasRow* row = data::midasUse(use);
    if (!row || row->requirevip > 0) return a;  // no use left today (the player has no VIP level)
    if (p.diamond < row->costdiamond) {
        a.result = proto::result::hand_of_midas::kNoDiamond;
        return a;
    }
    engine::Random rng = rules::playerRolls(p);
    const std::optional<int> drop = data::midasGoldDrop(*row, static_cast<int>(p.grade));
    int64_t gold = drop ? rules::rollDrop(*drop, rng).gold : 0;
    a.double_ = row->doublechance && rng.nextDouble() < *row->doublechance;
    if (a.double_) gold *= 2;
    p.diamond -= row->costdiamond;
    p.gold += gold;
    ++mine.midasUsed;
    a.result = proto::result::kDone;
    a.gold = gold;
    a.diamond_consumed = row->costdiamond;
    a.time = mine.midasUsed;
    return a;
}

}  // namespace devserver
