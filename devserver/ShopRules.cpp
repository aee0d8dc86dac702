/*
 * Loads the goods on offer and settles purchases, market renewals and gold exchanges against a
 * Player. The catalogue stays as loaded; what changes is in the player's purses, items and trade
 * state. marketData, marketBuy and refresh first go through market(), which rolls new goods when
 * the renewal period has changed, so no timer is needed. Purchases work out counts, cost and
 * pieces with overflow checks and test the limit and the purse before they take payment, then
 * record the purchase and credit the items.
 */
#include "devserver/ShopRules.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "data/ComponentTable.h"
#include "data/DiamondUpdateTable.h"
#include "data/HandOfMidasTable.h"
#include "data/ItemTable.h"
#include "data/MarketTable.h"
#include "data/constants.h"
#include "devserver/Checked.h"
#include "devserver/HandlerKit.h"
#include "devserver/PlayerRules.h"
#include "devserver/ServiceRules.h"
#include "engine/base/Log.h"
#include "proto/Results.h"

namespace devserver {

namespace {

// The zone is a fixed offset from UTC, so a local day has this length throughout the year.
constexpr int64_t kDay = 86400;

// The table is keyed by int, hence the cast. Callers must test for null, because the rules file
// can name an item that has no row.
const data::ItemRow* itemRow(int64_t id) {
    return data::item_data().find(static_cast<int>(id));
}

}  // namespace

// Builds the catalogue in a local and hands it out when the whole file has been read. An error
// halfway returns an empty catalogue, so a broken file does not leave some shops filled and others
// missing.
ShopCatalogue loadShopCatalogue(const std::string& path) {
    ShopCatalogue catalogue;
    const std::optional<nlohmann::json> j = readRulesJson(path, "shop rules");
    if (!j) return catalogue;
    try {
        // JSON object keys are text, so the shop type goes through std::stoll; a key that does not
        // start with a number throws and lands in the catch below, as does a missing "shops".
        for (const auto& [type, goods] : j->at("shops").items()) {
            auto& list = catalogue.shops[std::stoll(type)];
            for (const auto& g : goods) {
                proto::shop_good good;
                good.shopid = g.at("shopid").get<int64_t>();
                good.pos = g.at("pos").get<int64_t>();
                good.itemtype = g.at("itemtype").get<int64_t>();
                good.item_number = g.value("item_number", int64_t{1});
                // The limit and the tag stay unset when the file leaves them out. shopBuy relies
                // on this: no buy_limit means no limit, while a limit of 0 refuses any purchase.
                if (g.contains("buy_limit")) good.buy_limit = g.at("buy_limit").get<int64_t>();
                if (g.contains("tag")) good.tag = g.at("tag").get<int64_t>();
                list.push_back(good);
            }
        }
        for (const auto& [type, m] : j->at("markets").items()) {
            ShopCatalogue::Market& market = catalogue.markets[std::stoll(type)];
            market.goods = m.at("goods").get<size_t>();
            for (const auto& e : m.value("pool", nlohmann::json::array())) {
                ShopCatalogue::MarketPoolEntry entry;
                entry.itemtype = e.at("itemtype").get<int64_t>();
                entry.item_number = e.value("item_number", int64_t{1});
                if (e.contains("discounts")) entry.discounts = e.at("discounts").get<std::vector<int64_t>>();
                // roll() picks a discount by index and needs at least one entry. An empty list in
                // the file therefore becomes {10}, the full price.
                if (entry.discounts.empty()) entry.discounts = {10};
                entry.soldbydiamond = e.value("soldbydiamond", false);
                market.pool.push_back(entry);
            }
            // The mix decides how the market is rolled: with one, roll() hands over to rollForge()
            // and the pool is not used.
            if (auto mix = m.find("quality_mix"); mix != m.end()) {
                for (const auto& [level, qualities] : mix->items())
                    market.qualityMix[std::stoll(level)] = qualities.get<std::vector<int64_t>>();
            }
        }
    } catch (const std::exception& e) {
        engine::logf("devserver: the shop rules %s are broken: %s", path.c_str(), e.what());
        return {};
    }
    return catalogue;
}

// ---------------------------------------------------------------- item shop

proto::get_shop_data::Answer ShopRules::shopData(const Player& p, int64_t shoptype) const {
    // The result is set before the lookup, so an unknown shop type gets a successful answer with
    // an empty list.
    proto::get_shop_data::Answer a;
    a.result = proto::result::kDone;
    auto it = catalogue_.shops.find(shoptype);
    if (it == catalogue_.shops.end()) return a;
    // Taken by value on purpose: the player's count is written into the copy, and the catalogue
    // shared by the players stays unchanged.
    for (proto::shop_good good : it->second) {
        auto bought = p.trade.shopBought.find({shoptype, good.shopid});
        good.have_bought = bought == p.trade.shopBought.end() ? 0 : bought->second;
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
    // An item that has left the catalogue or the item table is reported as a changed shop, before
    // anything is computed from its row.
    if (!good || !row) {
        a.result = codes::kChanged;
        return a;
    }
    const auto it = p.trade.shopBought.find({req.shoptype, req.shopid});
    const int64_t bought = it == p.trade.shopBought.end() ? 0 : it->second;
    // A count that isCount() refuses leaves this empty, which the test below turns into a refusal;
    // the products computed in between are then not used.
    const std::optional<int64_t> boughtAfter =
        isCount(req.buycount) ? checkedAdd(bought, req.buycount) : std::nullopt;
    // Dress goods are priced in their currency item when the row names one.
    const bool inCurrency = row->currencytype && row->cost;
    const std::optional<int64_t> cost = checkedMul(
        inCurrency ? static_cast<int64_t>(*row->cost) : static_cast<int64_t>(row->price_diamond.value_or(0)),
        req.buycount);
    const std::optional<int64_t> pieces = checkedMul(good->item_number, req.buycount);
    // The items must be creditable before payment, since nothing after it gives the price back.
    // With item_number 5 and buycount 3 this asks about 15 pieces, while the buy limit counts 3
    // purchases.
    if (!boughtAfter || !cost || !pieces || !rules::creditable(p, {{good->itemtype, *pieces}})) {
        a.result = proto::result::kOther;
        return a;
    }
    // Compared with the count after this purchase: with a limit of 5 and 3 already bought, 2 more
    // pass and 3 more are refused whole, not cut down to 2.
    if (good->buy_limit && *boughtAfter > *good->buy_limit) {
        a.result = codes::kLimit;
        return a;
    }
    if (inCurrency) {
        a.currencytype = *row->currencytype;
        a.cost = *cost;
        if (rules::heldItems(p, a.currencytype) < a.cost) {
            a.result = codes::kNoCurrencyItem;
            return a;
        }
        rules::takeItems(p, a.currencytype, a.cost);
    } else {
        // Currency type 0 in the answer stands for payment in diamonds.
        a.currencytype = 0;
        a.cost = *cost;
        if (p.diamond < a.cost) {
            a.result = codes::kNoDiamond;
            return a;
        }
        p.diamond -= a.cost;
    }
    // Stored under shop type and shopid together, so equal shopids in two shops count apart. No
    // day is kept with it, so the limit does not start afresh.
    p.trade.shopBought[{req.shoptype, req.shopid}] = *boughtAfter;
    auto items = rules::creditItems(p, {{good->itemtype, *pieces}});
    if (!items.empty()) a.item = items.front();
    a.result = proto::result::kDone;
    return a;
}

// ---------------------------------------------------------------- markets

int64_t ShopRules::dayOf(int64_t now) const {
    // Daily counters are compared by this number, so they turn over at midnight in the server's
    // zone, not at midnight UTC.
    return services::localDay(now, zoneSeconds_);
}

// Finds the latest renewal hour that is not after `now`. With hours 9 and 18, 08:00 belongs to the
// period begun at 18:00 yesterday, 09:00 exactly starts a new one, and 20:00 belongs to today's
// 18:00.
std::optional<int64_t> ShopRules::periodStart(int64_t markettype, int64_t now, int zoneSeconds) {
    const data::MarketRow* row = data::market_data().find(static_cast<int>(markettype));
    if (!row) return std::nullopt;
    std::vector<int> hours = row->refreshHours();
    // A market without hours renews at local midnight.
    if (hours.empty()) hours.push_back(0);
    const int64_t today = services::localMidnight(now, zoneSeconds);
    int64_t start = today - kDay;  // at the latest, yesterday's last renewal
    // Yesterday must be looked at too, since before today's first hour none of today's times has
    // come. Taking the maximum makes the order of the hours in the table irrelevant.
    for (int day = -1; day <= 0; ++day)
        for (int h : hours) {
            const int64_t at = today + day * kDay + int64_t{h} * 3600;
            if (at <= now) start = std::max(start, at);
        }
    return start;
}

// Replaces the goods with a fresh draw. The purchase counts live in the goods, so they go with the
// old ones and the buy limit starts again. The refresh counter and the period are left to the
// callers.
void ShopRules::roll(Player& p, int64_t markettype, MarketState& state) {
    state.goods.clear();
    auto it = catalogue_.markets.find(markettype);
    if (it == catalogue_.markets.end()) return;
    if (!it->second.qualityMix.empty()) return rollForge(p, it->second, state);
    // A copy, because drawn entries are erased from it. That way an entry appears at most once in
    // a roll, and a pool of 4 with 6 goods wanted gives 4.
    std::vector<ShopCatalogue::MarketPoolEntry> pool = it->second.pool;
    engine::Random rng = rules::playerRolls(p);
    for (int64_t pos = 1; pos <= static_cast<int64_t>(it->second.goods) && !pool.empty(); ++pos) {
        const size_t pick = static_cast<size_t>(rng.nextInt(0, static_cast<int64_t>(pool.size()) - 1));
        const ShopCatalogue::MarketPoolEntry entry = pool[pick];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
        proto::market_good good;
        // Market type and slot make the id: slot 3 of market 2 is 2003.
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

// One part of each quality the mix names for the smelt room's level, in the mix's order;
// a quality without parts leaves its good out.
void ShopRules::rollForge(Player& p, const ShopCatalogue::Market& forge, MarketState& state) {
    // Appends to state.goods and relies on roll() having cleared it. A player without the smelt
    // room is treated as having level 1.
    const LabRoomState* room = p.lab.room(data::LAB_TYPE_SMELT);
    // upper_bound finds the first mix above the level. With mixes for 1, 3 and 5 and a room at
    // level 4 it lands on 5, and the step back gives 3. Landing on the first mix means the level
    // is below them all, and the forge stays empty.
    auto mix = forge.qualityMix.upper_bound(room ? room->level : 1);
    if (mix == forge.qualityMix.begin()) return;
    --mix;  // the mix of the highest level at or below the room's
    engine::Random rng = rules::playerRolls(p);
    // A quality may stand in the mix more than once; parts already drawn are kept out so that one
    // part does not fill two slots.
    std::set<int64_t> taken;
    for (int64_t quality : mix->second) {
        std::vector<int64_t> parts;
        // Parts without a positive smelt price are left out, as marketBuy() would charge 0 for
        // them.
        for (const data::ComponentRow& row : data::component_data())
            if (row.equip_quality == quality && row.price_smeltsnum.value_or(0) > 0 && !taken.count(row.id))
                parts.push_back(row.id);
        if (parts.empty()) continue;
        const int64_t part =
            parts[static_cast<size_t>(rng.nextInt(0, static_cast<int64_t>(parts.size()) - 1))];
        taken.insert(part);
        proto::market_good good;
        // Taken from the goods so far, so a skipped quality leaves no gap: if the second of three
        // has no parts, the third gets slot 2.
        good.pos = static_cast<int64_t>(state.goods.size()) + 1;
        good.shopid = data::MARKET_TYPE_COMPONENT * 1000 + good.pos;
        good.itemtype = part;
        good.item_number = 1;
        // Full price. marketBuy() works out the forge's price from the smelt points and does not
        // read this.
        good.discount = 10;
        state.goods.push_back(good);
    }
}

MarketState* ShopRules::market(Player& p, int64_t markettype, int64_t now) {
    const std::optional<int64_t> period = periodStart(markettype, now, zoneSeconds_);
    // Both the table and the catalogue must know the market. The test comes before the map access
    // below, which would otherwise add an entry to the player for any type a request names.
    if (!period || !catalogue_.markets.count(markettype)) return nullptr;
    MarketState& state = p.trade.markets[markettype];
    // A market restored from a save within the same period keeps its goods and counts. The period
    // is stored even if the roll gives no goods, so an empty market is not rolled again until the
    // next one.
    if (state.period != *period) {
        state.period = *period;
        roll(p, markettype, state);
    }
    return &state;
}

proto::get_market_data::Answer ShopRules::marketData(Player& p, int64_t markettype, int64_t now) {
    proto::get_market_data::Answer a;
    if (MarketState* state = market(p, markettype, now)) {
        // Set for a known market even when it has no goods; for an unknown one the answer keeps
        // its initial result.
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
    // `good` points into the player's stored goods, so the count set below is kept. Nothing
    // between here and there may roll the market, or the pointer would dangle.
    if (state) {
        for (proto::market_good& g : state->goods)
            if (g.pos == req.pos) good = &g;
    }
    const data::ItemRow* row = good ? itemRow(good->itemtype) : nullptr;
    if (!good || !row || !isCount(req.buycount)) return a;  // 0: nothing to sell at that slot
    const std::optional<int64_t> boughtAfter = checkedAdd(good->have_bought, req.buycount);
    const std::optional<int64_t> pieces = checkedMul(good->item_number, req.buycount);
    // The price of one purchase. Outside the forge the discount is in tenths and the division
    // comes before the buycount: base 15 at discount 7 is 105 / 10 = 10, so three cost 30, not 31.
    const std::optional<int64_t> unit = [&]() -> std::optional<int64_t> {
        if (req.markettype == data::MARKET_TYPE_COMPONENT) {
            const data::ComponentRow* part = data::component_data().find(static_cast<int>(good->itemtype));
            return checkedMul(good->item_number, part ? part->price_smeltsnum.value_or(0) : 0);
        }
        const std::optional<int> base = req.markettype == data::MARKET_TYPE_JINGJI ? row->price_honor
                                        : good->soldbydiamond.value_or(false)      ? row->price_diamond
                                                                                   : row->price;
        const std::optional<int64_t> full = checkedMul(base.value_or(0), good->discount);
        return full ? std::optional<int64_t>(*full / 10) : std::nullopt;
    }();
    const std::optional<int64_t> cost = unit ? checkedMul(*unit, req.buycount) : std::nullopt;
    if (!boughtAfter || !pieces || !cost || !rules::creditable(p, {{good->itemtype, *pieces}})) return a;
    const data::MarketRow* table = data::market_data().find(static_cast<int>(req.markettype));
    // The limit is per rolled good and counts purchases, not pieces.
    const int64_t limit = table ? table->goodsBuyLimit() : 1;
    if (*boughtAfter > limit) {
        a.result = codes::kSoldOut;
        return a;
    }
    // Takes the cost from one purse, or sets the short code and leaves the purse as it was.
    // `spent` is filled on success alone, so the answer names the currency that was used.
    const auto pay = [&](int64_t& purse, std::optional<int64_t>& spent, int64_t shortCode) {
        if (purse < *cost) {
            a.result = shortCode;
            return false;
        }
        purse -= *cost;
        spent = *cost;
        return true;
    };
    bool paid = false;
    // These branches must choose the currency in the same order as `unit` chose the price, or a
    // price in one currency would be taken from another purse.
    if (req.markettype == data::MARKET_TYPE_COMPONENT) {
        paid = pay(p.component_smeltnum, a.smeltnum, codes::kNoSmeltnum);
    } else if (req.markettype == data::MARKET_TYPE_JINGJI) {
        paid = pay(p.honor, a.honor, codes::kNoHonor);
    } else if (good->soldbydiamond.value_or(false)) {
        paid = pay(p.diamond, a.diamond, codes::kNoDiamond);
    } else {
        paid = pay(p.gold, a.gold, codes::kNoGold);
    }
    if (!paid) return a;
    good->have_bought = *boughtAfter;
    auto items = rules::creditItems(p, {{good->itemtype, *pieces}});
    if (!items.empty()) a.item = items.front();
    a.result = proto::result::kDone;
    return a;
}

// Returns the counter itself, set back to 0 on the first call of a new local day, so that the
// caller can raise it in place.
int64_t& ShopRules::refreshUsed(Player& p, int64_t markettype, int64_t now) {
    MarketState& state = p.trade.markets[markettype];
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
    auto it = p.trade.markets.find(markettype);
    // Reads the counter without resetting it, as the player is const here; a count from an earlier
    // day is reported as 0.
    a.time = it != p.trade.markets.end() && it->second.refreshDay == dayOf(now) ? it->second.refreshUsed : 0;
    a.result = proto::result::kDone;
    return a;
}

proto::refresh_market::Answer ShopRules::refresh(Player& p, int64_t markettype, int64_t now) {
    namespace codes = proto::result::refresh_market;
    proto::refresh_market::Answer a;
    // The arena shop renews itself on the hour only.
    if (markettype != data::MARKET_TYPE_MIAOJIANG && markettype != data::MARKET_TYPE_COMPONENT) return a;
    // A due renewal is done first, so the paid roll replaces the goods of the current period.
    MarketState* state = market(p, markettype, now);
    if (!state) return a;
    int64_t& used = refreshUsed(p, markettype, now);
    // The price depends on how many refreshes were used today; no price means that none is left.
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
    // `used` refers into *state. It stays valid through the roll, which replaces the goods and
    // leaves the counter alone.
    ++used;
    roll(p, markettype, *state);
    a.diamond = *cost;
    a.result = proto::result::kDone;
    return a;
}

// ---------------------------------------------------------------- gold exchange

int64_t ShopRules::midasUsed(const Player& p, int64_t now) const {
    // A count from another day reads as 0; midas() does the actual reset.
    return p.trade.midasDay == dayOf(now) ? p.trade.midasUsed : 0;
}

proto::hand_of_midas::Answer ShopRules::midas(Player& p, int64_t now) {
    proto::hand_of_midas::Answer a;
    TradeState& mine = p.trade;
    if (mine.midasDay != dayOf(now)) {
        mine.midasDay = dayOf(now);
        mine.midasUsed = 0;
    }
    // The table is looked up by the number of the coming use: after 2 uses today, the third row's
    // price and drop apply.
    const int use = static_cast<int>(mine.midasUsed) + 1;
    const data::HandOfMidasRow* row = data::midasUse(use);
    if (!row || row->requirevip > 0) return a;  // no use left today (the player has no VIP level)
    if (p.diamond < row->costdiamond) {
        a.result = proto::result::hand_of_midas::kNoDiamond;
        return a;
    }
    // Rolls begin once the use is known to be affordable. The drop is drawn before the doubling
    // from the same generator, so swapping them would change the outcome of a given stream.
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
