// The gacha machines. The normal machine (type 1) takes free uses, 30 a day; the others take the ticket
// item, one a draw. The element machines open on their weekday (wind Monday .. dark Friday) and on the
// weekend; the recommended machine always. Days and weekdays are the server zone's. A draw picks from the
// machine's weighted list in res/devserver/twist_rules.json with the player's seeded rolls; a ten draw gives
// eleven results. An assist girl the player owns already (or won earlier in the same draw) arrives as
// `chipnumber` of her chips; the drop entry still names the girl. Tickets cost DIAMOND_COST_FOR_ONCE
// diamonds each.

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/HelpGirlTables.h"
#include "data/ItemTable.h"
#include "data/constants.h"
#include "devserver/Context.h"
#include "devserver/DefaultHandlers.h"
#include "devserver/HandlerKit.h"
#include "devserver/PlayerAnswers.h"
#include "devserver/PlayerRules.h"
#include "devserver/Server.h"
#include "devserver/ServiceRules.h"
#include "engine/base/Log.h"
#include "proto/Results.h"

namespace devserver {

namespace {

namespace r = proto::result::add_twistegg_items;

constexpr int64_t kFreeUsesADay = 30;
constexpr int64_t kNormal = 1;
constexpr int64_t kRecommended = 7;
constexpr int64_t kTenDrawResults = 11;

using Pool = std::vector<std::pair<int64_t, int64_t>>;  // item id, weight
using Pools = std::map<int64_t, Pool>;                  // by twisttype

Pools loadPools(const std::string& path) {
    Pools pools;
    const std::optional<nlohmann::json> j = readRulesJson(path, "twist rules");
    if (!j) return pools;
    try {
        for (const auto& [type, entries] : j->at("machines").items())
            for (const auto& e : entries) pools[std::stoll(type)].emplace_back(e.at(0), e.at(1));
    } catch (const std::exception& e) {
        engine::logf("devserver: the twist rules %s are broken: %s", path.c_str(), e.what());
        return {};
    }
    return pools;
}

constexpr int64_t kMaxTicketsAtOnce = 1000;

// Whether machine `type` (2..6 the elements wind..dark, in weekday order Monday..Friday) is open
// on the server's day `today`.
bool machineOpen(int64_t type, int64_t today) {
    if (type == kNormal || type == kRecommended) return true;
    const int day = services::weekdayOf(today);
    return day == 0 || day == 6 || day == type - 1;
}

int64_t& freeUsedToday(Context& ctx, Player& p) {
    const int64_t day = services::todayOf(ctx);
    if (p.twist_free_day != day) {
        p.twist_free_day = day;
        p.twist_free_used = 0;
    }
    return p.twist_free_used;
}

int64_t tickets(const Player& p) {
    auto it = p.items.find(data::TWIST_TICKET_ID);
    return it == p.items.end() ? 0 : it->second.itemcount;
}

struct Result {
    proto::server_item item;
    proto::drop_record drop;
};

// Draws `n` results and credits them one after another.
std::vector<Result> draw(Player& p, const Pool& pool, int64_t n) {
    int64_t total = 0;
    for (const auto& e : pool) total += e.second;
    engine::Random rng = rules::playerRolls(p);
    std::vector<Result> results;
    for (int64_t k = 0; k < n && total > 0; ++k) {
        int64_t pick = rng.nextInt(1, total);
        int64_t drawn = pool.back().first;
        for (const auto& [id, weight] : pool) {
            if ((pick -= weight) <= 0) {
                drawn = id;
                break;
            }
        }
        int64_t awarded = drawn;
        int64_t count = 1;
        const data::HelpGirlRow* girl = data::HelpGirl_data().tryFind(static_cast<int>(drawn));
        if (girl && p.helpgirls.count(girl->type)) {
            const data::ItemRow* row = data::item_data().tryFind(static_cast<int>(drawn));
            awarded = girl->chip;
            count = row ? row->chipnumber.value_or(1) : 1;
        }
        std::vector<proto::server_item> records = rules::creditItems(p, {{awarded, count}});
        if (records.empty()) continue;
        results.push_back({records.front(), proto::drop_record{drawn, count}});
    }
    return results;
}

// The refusal of a draw of `uses` on `type`, or kDone when it may go ahead.
int64_t check(Context& ctx, Player& p, const Pools& pools, int64_t type, int64_t uses) {
    if (!pools.count(type)) return proto::result::kOther;
    if (!machineOpen(type, services::todayOf(ctx))) return r::kClosed;
    if (type == kNormal ? kFreeUsesADay - freeUsedToday(ctx, p) < uses : tickets(p) < uses)
        return r::kCannotPay;
    if (p.component_count >= p.component_limit) return r::kPartBagFull;
    return proto::result::kDone;
}

void pay(Context& ctx, Player& p, int64_t type, int64_t uses) {
    if (type == kNormal) {
        freeUsedToday(ctx, p) += uses;
        return;
    }
    auto it = p.items.find(data::TWIST_TICKET_ID);
    it->second.itemcount -= uses;
    if (it->second.itemcount <= 0) p.items.erase(it);
}

}  // namespace

void registerTwistHandlers(Server& server) {
    auto pools =
        std::make_shared<Pools>(loadPools(server.config().resourceRoot + "/devserver/twist_rules.json"));

    server.on<proto::get_free_twist_time>([](Context& ctx, const proto::get_free_twist_time::Request&) {
        return proto::get_free_twist_time::Answer{proto::result::kDone, freeUsedToday(ctx, ctx.player())};
    });
    server.on<proto::get_twist_status>([](Context& ctx, const proto::get_twist_status::Request&) {
        proto::get_twist_status::Answer a;
        a.result = proto::result::kDone;
        const int64_t today = services::todayOf(ctx);
        for (int64_t type = 2; type <= 6; ++type) a.twiststatus.push_back({machineOpen(type, today)});
        return a;
    });
    server.on<proto::add_twistegg_items>(
        [pools](Context& ctx, const proto::add_twistegg_items::Request& req) {
            Player& p = ctx.player();
            proto::add_twistegg_items::Answer a;
            a.result = check(ctx, p, *pools, req.twisttype, data::TICKET_COST_FOR_ONCE);
            if (a.result != proto::result::kDone) return a;
            pay(ctx, p, req.twisttype, data::TICKET_COST_FOR_ONCE);
            std::vector<Result> results = draw(p, pools->at(req.twisttype), 1);
            if (!results.empty()) {
                a.item = results.front().item;
                a.dropitem = results.front().drop;
            }
            return a;
        });
    server.on<proto::add_twistegg_items_for_ten>(
        [pools](Context& ctx, const proto::add_twistegg_items_for_ten::Request& req) {
            Player& p = ctx.player();
            proto::add_twistegg_items_for_ten::Answer a;
            a.result = check(ctx, p, *pools, req.twisttype, data::TICKET_COST_FOR_TEN);
            if (a.result != proto::result::kDone) return a;
            pay(ctx, p, req.twisttype, data::TICKET_COST_FOR_TEN);
            for (Result& result : draw(p, pools->at(req.twisttype), kTenDrawResults)) {
                a.items.push_back(std::move(result.item));
                a.dropitems.push_back(result.drop);
            }
            return a;
        });
    server.on<proto::buy_twist_ticket>([](Context& ctx, const proto::buy_twist_ticket::Request& req) {
        Player& p = ctx.player();
        proto::buy_twist_ticket::Answer a;
        if (req.num < 1 || req.num > kMaxTicketsAtOnce ||
            !rules::creditable(p, {{data::TWIST_TICKET_ID, req.num}}))
            return a;
        const int64_t price = req.num * data::DIAMOND_COST_FOR_ONCE;  // at most 60,000
        if (p.diamond < price) {
            a.result = proto::result::buy_twist_ticket::kTooFewDiamonds;
            return a;
        }
        p.diamond -= price;
        rules::creditItems(p, {{data::TWIST_TICKET_ID, req.num}});
        a.result = proto::result::kDone;
        a.num = req.num;
        return a;
    });
}

}  // namespace devserver
