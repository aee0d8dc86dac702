// The favour requests: gifts, the hub's tap favour, the unread favour events
// and reading one (FavorRules.h; the gifts given today go out with the login load).
//
// "give_favor_gift" takes gift items the player holds for a girl she owns:
// 2 she is not owned, 4 the gifts would pass today's limit, 3 a gift is held
// fewer times than given; 0 an empty list, a count below 1, an item that is
// not a gift or is meant for another girl. "add_favor_degree" takes 1 up to
// the most a tap-talk line earns, for an owned girl (2 otherwise). A refusal
// changes nothing. "read_favor_event" answers 1 for an unlocked event of an
// owned girl, read before or not, and 0 for anything else.

#include <map>

#include "data/FavorTables.h"
#include "data/ItemTable.h"
#include "data/constants.h"
#include "devserver/Checked.h"
#include "devserver/Context.h"
#include "devserver/DefaultHandlers.h"
#include "devserver/FavorRules.h"
#include "devserver/HandlerKit.h"
#include "devserver/Server.h"
#include "devserver/ServiceRules.h"
#include "engine/base/Log.h"
#include "proto/Results.h"

namespace devserver {

namespace {

// What a gift request asks for: counts by item, the gifts in all and the points they are worth.
struct GiftOrder {
    std::map<int64_t, int64_t> counts;
    int64_t gifts = 0;
    int64_t points = 0;
};

std::optional<GiftOrder> readGiftOrder(Context& ctx, const std::vector<proto::drop_entry>& list,
                                       int64_t soul) {
    if (list.empty()) {
        refuse(ctx, "no gifts");
        return std::nullopt;
    }
    GiftOrder order;
    for (const proto::drop_entry& entry : list) {
        const data::ItemRow* item = entry.dropid > 0 && entry.dropid <= INT32_MAX
                                        ? data::item_data().tryFind(static_cast<int>(entry.dropid))
                                        : nullptr;
        if (entry.dropNum < 1) {
            refuse(ctx, "a count below 1");
            return std::nullopt;
        }
        if (!item || item->bag_item_type != data::kITEM_GIFT_FOR_FRIEND || !item->favor) {
            refuse(ctx, "not a gift");
            return std::nullopt;
        }
        if (!item->suits(static_cast<int>(soul))) {
            refuse(ctx, "a gift for another girl");
            return std::nullopt;
        }
        const std::optional<int64_t> count = checkedAdd(order.counts[entry.dropid], entry.dropNum);
        const std::optional<int64_t> gifts = checkedAdd(order.gifts, entry.dropNum);
        const std::optional<int64_t> worth = checkedMul(*item->favor, entry.dropNum);
        const std::optional<int64_t> points = worth ? checkedAdd(order.points, *worth) : std::nullopt;
        if (!count || !gifts || !points) {
            refuse(ctx, "counts out of range");
            return std::nullopt;
        }
        order.counts[entry.dropid] = *count;
        order.gifts = *gifts;
        order.points = *points;
    }
    return order;
}

proto::give_favor_gift::Answer giveFavorGift(Context& ctx, const proto::give_favor_gift::Request& req) {
    namespace codes = proto::result::give_favor_gift;
    proto::give_favor_gift::Answer a;
    Player& p = ctx.player();
    Soul* soul = ownedSoul(p, req.soulid);
    if (!soul) {
        a.result = codes::kNotOwned;
        return a;
    }
    const std::optional<GiftOrder> order = readGiftOrder(ctx, req.list, req.soulid);
    if (!order) return a;
    const int64_t today = services::todayOf(ctx);
    const int64_t given = giftsGivenOn(p, req.soulid, today);
    if (order->gifts > data::GIFT_LIMIT - given) {
        a.result = codes::kNoGiftsLeft;
        return a;
    }
    for (const auto& [itemid, count] : order->counts) {
        auto held = p.items.find(itemid);
        if (held == p.items.end() || held->second.itemcount < count) {
            a.result = codes::kNotEnough;
            return a;
        }
    }
    if (!addFavor(p, *soul, order->points)) {
        refuse(ctx, "favour out of range");
        return a;
    }
    for (const auto& [itemid, count] : order->counts) {
        auto held = p.items.find(itemid);
        held->second.itemcount -= count;
        if (held->second.itemcount == 0) p.items.erase(held);
    }
    startGiftDay(p, today);
    p.giftsGiven[req.soulid] = given + order->gifts;
    a.result = proto::result::kDone;
    a.favorlevel = soul->favorlevel;
    a.favordegree = soul->favordegree;
    return a;
}

proto::add_favor_degree::Answer addFavorDegree(Context& ctx, const proto::add_favor_degree::Request& req) {
    proto::add_favor_degree::Answer a;
    Player& p = ctx.player();
    Soul* soul = ownedSoul(p, req.soulid);
    if (!soul) {
        a.result = proto::result::add_favor_degree::kNotOwned;
        return a;
    }
    if (req.favor < 1 || req.favor > largestTapFavor()) {
        refuse(ctx, "points outside what a tap earns");
        return a;
    }
    if (!addFavor(p, *soul, req.favor)) {
        refuse(ctx, "favour out of range");
        return a;
    }
    a.result = proto::result::kDone;
    a.favorlevel = soul->favorlevel;
    a.favordegree = soul->favordegree;
    return a;
}

proto::get_favor_event::Answer getFavorEvent(Context& ctx, const proto::get_favor_event::Request&) {
    proto::get_favor_event::Answer a{proto::result::kDone, {}};
    const Player& p = ctx.player();
    a.event.assign(p.favor_events_unread.begin(), p.favor_events_unread.end());
    return a;
}

proto::read_favor_event::Answer readFavorEvent(Context& ctx, const proto::read_favor_event::Request& req) {
    proto::read_favor_event::Answer a;
    Player& p = ctx.player();
    const data::FavorEventRow* event = req.eventid > 0 && req.eventid <= INT32_MAX
                                           ? data::favorevent_data().tryFind(static_cast<int>(req.eventid))
                                           : nullptr;
    Soul* soul = event ? ownedSoul(p, event->class_) : nullptr;
    if (!event || !soul || soul->favorlevel < event->level) {
        refuse(ctx, "not an unlocked event of an owned girl");
        return a;
    }
    p.favor_events_unread.erase(req.eventid);
    a.result = proto::result::kDone;
    return a;
}

}  // namespace

void registerFavorHandlers(Server& server) {
    server.on<proto::give_favor_gift>(giveFavorGift);
    server.on<proto::add_favor_degree>(addFavorDegree);
    server.on<proto::get_favor_event>(getFavorEvent);
    server.on<proto::read_favor_event>(readFavorEvent);
}

}  // namespace devserver
