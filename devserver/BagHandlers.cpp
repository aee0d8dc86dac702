// The bag: part-bag expansions, opening gift bags, gold bags, strengthen-stone
// bags and boxes, and locking part pieces. Contents are rolled from the drop
// model the item names (`mode_id`) with the player's seeded rolls; a gold bag
// pays its model's gold, a stone bag its model's gold as stones. The used item
// (and a box's key) leaves the player here; the answers carry only what was
// gained, the client removes the used item itself. Refusals change nothing.

#include <algorithm>
#include <optional>

#include "data/DiamondUpdateTable.h"
#include "data/ItemTable.h"
#include "data/constants.h"
#include "devserver/Context.h"
#include "devserver/DefaultHandlers.h"
#include "devserver/HandlerKit.h"
#include "devserver/PlayerAnswers.h"
#include "devserver/PlayerRules.h"
#include "devserver/Server.h"
#include "engine/base/Log.h"
#include "proto/Results.h"

namespace devserver {

namespace {

constexpr int64_t kPartBag = 1;
constexpr int64_t kAtOnce = 10;        // the "_for_10" forms open up to this many
constexpr int kBoxKeyOffset = 100000;  // the key of box b is b - 100000

// The item's row when the player holds one of it and it is of one of `categories`.
const data::ItemRow* usable(Context& ctx, int64_t itemid, std::initializer_list<int> categories) {
    const data::ItemRow* row = data::item_data().tryFind(static_cast<int>(itemid));
    if (!row || std::find(categories.begin(), categories.end(), row->bag_item_type) == categories.end()) {
        refuse(ctx, "not an item of this kind");
        return nullptr;
    }
    if (rules::heldItems(ctx.player(), itemid) < 1) {
        refuse(ctx, "not held");
        return nullptr;
    }
    return row;
}

bool partBagFull(const Player& p) {
    return p.component_count >= p.component_limit;
}

// `times` rolls of the item's contents.
rules::Loot contents(Player& p, const data::ItemRow& row, int64_t times) {
    if (!row.mode_id) return {};
    engine::Random rng = rules::playerRolls(p);
    return times == 1 ? rules::rollDrop(*row.mode_id, rng) : rules::rollDropTimes(*row.mode_id, times, rng);
}

template <class Answer>
void credit(Player& p, const rules::Loot& loot, Answer& a) {
    p.gold += loot.gold;
    p.diamond += loot.diamond;
    a.gold = whenSome(loot.gold);
    a.diamond = whenSome(loot.diamond);
    a.items = rules::creditItems(p, loot.items);
}

proto::get_bag_content_status::Answer bagContentStatus(Context& ctx,
                                                       const proto::get_bag_content_status::Request& req) {
    proto::get_bag_content_status::Answer a;
    if (req.bagtype != kPartBag) return a;
    a.result = proto::result::kDone;
    a.content = ctx.player().bag_content;
    return a;
}

proto::add_bag_content::Answer addBagContent(Context& ctx, const proto::add_bag_content::Request& req) {
    namespace r = proto::result::add_bag_content;
    Player& p = ctx.player();
    proto::add_bag_content::Answer a;
    if (req.bagtype != kPartBag) return a;
    const std::optional<int> price = data::partBagExpansionCost(static_cast<int>(p.bag_content));
    if (!price) {
        a.result = r::kAtLimit;
        return a;
    }
    if (p.diamond < *price) {
        a.result = r::kTooFewDiamonds;
        return a;
    }
    p.diamond -= *price;
    ++p.bag_content;
    p.component_limit += data::COMPONENT_ADD_CONTENT;
    a.result = proto::result::kDone;
    a.diamond = *price;
    return a;
}

proto::use_gift_bag::Answer useGiftBag(Context& ctx, const proto::use_gift_bag::Request& req) {
    Player& p = ctx.player();
    proto::use_gift_bag::Answer a;
    const data::ItemRow* row = usable(ctx, req.itemtype,
                                      {data::kITEM_GIFT, data::kITEM_GEM_BAG, data::kITEM_HELPGIRL_BAG,
                                       data::kITEM_COMPONENT_GIFT, data::kITEM_SUPPLY, data::kITEM_BOX});
    if (!row) return a;
    const int category = row->bag_item_type;
    if (category == data::kITEM_GIFT && row->level_limit.value_or(0) > p.grade) {
        refuse(ctx, "grade below the gift's level");
        return a;
    }
    if ((category == data::kITEM_COMPONENT_GIFT || category == data::kITEM_HELPGIRL_BAG) && partBagFull(p)) {
        refuse(ctx, "part bag full");
        return a;
    }
    const int64_t key = req.itemtype - kBoxKeyOffset;
    if (category == data::kITEM_BOX && rules::heldItems(p, key) < 1) {
        a.result = proto::result::use_gift_bag::kNoKey;
        return a;
    }
    rules::takeItems(p, req.itemtype, 1);
    if (category == data::kITEM_BOX) rules::takeItems(p, key, 1);
    credit(p, contents(p, *row, 1), a);
    a.result = proto::result::kDone;
    return a;
}

proto::use_gift_bag_for_10::Answer useBoxes(Context& ctx, const proto::use_gift_bag_for_10::Request& req) {
    Player& p = ctx.player();
    proto::use_gift_bag_for_10::Answer a;
    const data::ItemRow* row = usable(ctx, req.itemtype, {data::kITEM_BOX});
    if (!row) return a;
    const int64_t key = req.itemtype - kBoxKeyOffset;
    const int64_t count = std::min({kAtOnce, rules::heldItems(p, req.itemtype), rules::heldItems(p, key)});
    if (count < 1) {
        a.result = proto::result::use_gift_bag::kNoKey;
        return a;
    }
    rules::takeItems(p, req.itemtype, count);
    rules::takeItems(p, key, count);
    credit(p, contents(p, *row, count), a);
    a.result = proto::result::kDone;
    a.count = count;
    return a;
}

// Gold or stones of `times` bags: their model's gold, rolled once per bag.
int64_t bagAmount(Player& p, const data::ItemRow& row, int64_t times) {
    return contents(p, row, times).gold;
}

proto::use_gold_bag::Answer useGoldBag(Context& ctx, const proto::use_gold_bag::Request& req) {
    Player& p = ctx.player();
    proto::use_gold_bag::Answer a;
    const data::ItemRow* row = usable(ctx, req.itemtype, {data::kITEM_GOLD_BAG});
    if (!row) return a;
    rules::takeItems(p, req.itemtype, 1);
    a.gold = bagAmount(p, *row, 1);
    p.gold += a.gold;
    a.result = proto::result::kDone;
    return a;
}

proto::use_gold_bag_for_10::Answer useGoldBags(Context& ctx, const proto::use_gold_bag_for_10::Request& req) {
    Player& p = ctx.player();
    proto::use_gold_bag_for_10::Answer a;
    const data::ItemRow* row = usable(ctx, req.itemtype, {data::kITEM_GOLD_BAG});
    if (!row) return a;
    a.count = std::min(kAtOnce, rules::heldItems(p, req.itemtype));
    rules::takeItems(p, req.itemtype, a.count);
    a.gold = bagAmount(p, *row, a.count);
    p.gold += a.gold;
    a.result = proto::result::kDone;
    return a;
}

proto::use_strengthen_stone_bag::Answer useStoneBag(Context& ctx,
                                                    const proto::use_strengthen_stone_bag::Request& req) {
    Player& p = ctx.player();
    proto::use_strengthen_stone_bag::Answer a;
    const data::ItemRow* row = usable(ctx, req.itemtype, {data::kITEM_STRENGTHEN_STONE_BAG});
    if (!row) return a;
    rules::takeItems(p, req.itemtype, 1);
    const int64_t stones = bagAmount(p, *row, 1);
    p.stone += stones;
    a.stone = whenSome(stones);
    a.result = proto::result::kDone;
    return a;
}

proto::use_strengthen_stone_bag_for_10::Answer useStoneBags(
    Context& ctx, const proto::use_strengthen_stone_bag_for_10::Request& req) {
    Player& p = ctx.player();
    proto::use_strengthen_stone_bag_for_10::Answer a;
    const data::ItemRow* row = usable(ctx, req.itemtype, {data::kITEM_STRENGTHEN_STONE_BAG});
    if (!row) return a;
    a.count = std::min(kAtOnce, rules::heldItems(p, req.itemtype));
    rules::takeItems(p, req.itemtype, a.count);
    const int64_t stones = bagAmount(p, *row, a.count);
    p.stone += stones;
    a.stone = whenSome(stones);
    a.result = proto::result::kDone;
    return a;
}

proto::lock_item::Answer lockItem(Context& ctx, const proto::lock_item::Request& req) {
    Player& p = ctx.player();
    proto::lock_item::Answer a;
    auto it = p.items.find(req.itemid);
    if (it == p.items.end() || req.order < 1 ||
        req.order > static_cast<int64_t>(it->second.component_attrs.size()) ||
        (req.locktype != 1 && req.locktype != 2)) {
        refuse(ctx, "no such part piece");
        return a;
    }
    ComponentAttr& piece = it->second.component_attrs[static_cast<size_t>(req.order - 1)];
    piece.lock = req.locktype == 2;
    a.result = proto::result::kDone;
    a.lock = piece.lock;
    return a;
}

}  // namespace

void registerBagHandlers(Server& server) {
    server.on<proto::get_bag_content_status>(bagContentStatus);
    server.on<proto::add_bag_content>(addBagContent);
    server.on<proto::use_gift_bag>(useGiftBag);
    server.on<proto::use_gift_bag_for_10>(useBoxes);
    server.on<proto::use_gold_bag>(useGoldBag);
    server.on<proto::use_gold_bag_for_10>(useGoldBags);
    server.on<proto::use_strengthen_stone_bag>(useStoneBag);
    server.on<proto::use_strengthen_stone_bag_for_10>(useStoneBags);
    server.on<proto::lock_item>(lockItem);
}

}  // namespace devserver
