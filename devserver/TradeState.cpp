/*
 * Turns a player's trade state into JSON and back, for saving. Both directions must use the same
 * key names, so a new field has to be added to the reader and the writer together. The maps are
 * written as arrays of small objects carrying their key as a field, and the reader rebuilds the
 * maps from those. Paths are passed down through the reader so that an error can tell where in the
 * document it arose.
 */
#include "devserver/TradeState.h"

#include "devserver/FixtureJson.h"

namespace devserver {

using nlohmann::json;

namespace {

using fixture_json::fail;
using fixture_json::forEachIn;
using fixture_json::read;
using fixture_json::required;

// The identity, amount and discount of a good must be present, as a purchase is priced and
// credited from them.
proto::market_good readGood(const json& j, const std::string& path) {
    proto::market_good g;
    g.shopid = required(j, "shopid", path);
    g.pos = required(j, "pos", path);
    g.itemtype = required(j, "itemtype", path);
    g.item_number = required(j, "item_number", path);
    g.discount = required(j, "discount", path);
    read(j, "have_bought", g.have_bought, path);
    // Left unset when the key is absent, which keeps "not given" apart from false or 0.
    if (auto it = j.find("soldbydiamond"); it != j.end()) g.soldbydiamond = it->get<bool>();
    if (auto it = j.find("tag"); it != j.end()) g.tag = it->get<int64_t>();
    return g;
}

// Writes the two optional fields when they are set, so a good read back has the same fields set as
// the one saved.
json goodJson(const proto::market_good& g) {
    json j{{"shopid", g.shopid},           {"pos", g.pos},           {"itemtype", g.itemtype},
           {"item_number", g.item_number}, {"discount", g.discount}, {"have_bought", g.have_bought}};
    if (g.soldbydiamond) j["soldbydiamond"] = *g.soldbydiamond;
    if (g.tag) j["tag"] = *g.tag;
    return j;
}

}  // namespace

// Fills the state it is given and clears nothing first. Goods are appended, so it expects a state
// without goods in its markets.
void readTradeState(const json& j, TradeState& trade, const std::string& path) {
    if (!j.is_object()) fail(path, "an object");
    forEachIn(j, "shop_bought", path, [&](const json& e, const std::string& at) {
        // The key is the pair of shop type and shopid; if a pair is listed twice, the later count
        // wins.
        trade.shopBought[{required(e, "shoptype", at), required(e, "shopid", at)}] = required(e, "count", at);
    });
    forEachIn(j, "markets", path, [&](const json& e, const std::string& at) {
        MarketState& m = trade.markets[required(e, "markettype", at)];
        // The period is saved with the goods so that a market loaded within the same period is not
        // rolled again.
        read(e, "period", m.period, at);
        read(e, "refresh_day", m.refreshDay, at);
        read(e, "refresh_used", m.refreshUsed, at);
        forEachIn(e, "goods", at,
                [&](const json& g, const std::string& gat) { m.goods.push_back(readGood(g, gat)); });
    });
    read(j, "midas_day", trade.midasDay, path);
    read(j, "midas_used", trade.midasUsed, path);
    // The recharge part may be missing; trade.recharge then stays as it was passed in.
    if (auto it = j.find("recharge"); it != j.end()) {
        const std::string at = path + ".recharge";
        if (!it->is_object()) fail(at, "an object");
        RechargeState& r = trade.recharge;
        forEachIn(*it, "bought", at, [&](const json& e, const std::string& eat) {
            r.times[required(e, "product", eat)] = required(e, "times", eat);
        });
        read(*it, "card_days", r.cardDays, at);
        forEachIn(*it, "credited", at, [&](const json& e, const std::string& eat) {
            if (!e.is_string()) fail(eat, "a text");
            r.credited.insert(e.get<std::string>());
        });
    }
}

json tradeStateJson(const TradeState& trade) {
    // Created as an array explicitly, because a default json value is null and an empty state
    // would otherwise not be written as [].
    json bought = json::array();
    for (const auto& [key, count] : trade.shopBought)
        bought.push_back({{"shoptype", key.first}, {"shopid", key.second}, {"count", count}});
    json markets = json::array();
    for (const auto& [type, m] : trade.markets) {
        json goods = json::array();
        for (const proto::market_good& g : m.goods) goods.push_back(goodJson(g));
        markets.push_back({{"markettype", type},
                           {"period", m.period},
                           {"refresh_day", m.refreshDay},
                           {"refresh_used", m.refreshUsed},
                           {"goods", std::move(goods)}});
    }
    json products = json::array();
    for (const auto& [product, times] : trade.recharge.times)
        products.push_back({{"product", product}, {"times", times}});
    // nlohmann::json makes an object of a brace list whose elements are pairs beginning with a
    // text, so the nesting of the braces here decides the shape of the document.
    return {{"shop_bought", std::move(bought)},
            {"markets", std::move(markets)},
            {"midas_day", trade.midasDay},
            {"midas_used", trade.midasUsed},
            {"recharge",
             {{"bought", std::move(products)},
              {"card_days", trade.recharge.cardDays},
              {"credited", trade.recharge.credited}}}};
}

}  // namespace devserver
