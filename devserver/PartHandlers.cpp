// Equipment parts: strengthening a piece, smelting bag pieces into smelt
// points, equipping a bag piece in a girl's slot and taking one off. The
// server trusts none of the client's bookkeeping: it finds the pieces itself,
// prices a strengthen step from its own table (a request whose consume_item
// is not that price is refused) and refuses what the player does not hold.
//
// Rules chosen here:
//   - a strengthen step that starts from an odd level adds 8..20 to one sub
//     attribute drawn from the seven (a new one may appear); even levels add none;
//   - a smelted piece gives a fifth of its forge price in smelt points (at least
//     1) and gives back half, rounded down, of the materials its strengthen
//     levels took; one in ten also brings a new piece of a part of its quality
//     (from the player's roll stream); locked pieces are refused;
//   - a piece equips only in the slot its part names, on an owned girl who meets
//     the part's wearer condition; a locked bag piece equips too (the lock only
//     guards smelting) and comes back unlocked.

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "data/ComponentTable.h"
#include "data/PartRules.h"
#include "data/UnitTables.h"
#include "data/constants.h"
#include "devserver/Context.h"
#include "devserver/DefaultHandlers.h"
#include "devserver/PlayerAnswers.h"
#include "devserver/PlayerRules.h"
#include "devserver/Server.h"
#include "devserver/ServiceRules.h"
#include "proto/Results.h"

namespace devserver {

namespace {

constexpr int64_t kSubGainLow = 8;
constexpr int64_t kSubGainHigh = 20;
constexpr int kSmeltShare = 5;  // smelt points = forge price / this
constexpr double kNewPartChance = 0.1;  // a smelted piece brings a new one
const char* const kSubAttrs[] = {"defence",    "dodge",           "strike",          "critical",
                                 "spellpower", "ex_attack_point", "ex_defence_point"};

// Built for each request: the tables in force may change with each client a test builds.
data::PartStrengthenIndex strengthenIndex() {
    return data::PartStrengthenIndex(data::component_strengthen_data());
}

Soul* ownedSoul(Player& p, int64_t soulid) {
    auto it = p.souls.find(soulid);
    return it != p.souls.end() && it->second.contract ? &it->second : nullptr;
}

ComponentAttr* bagPiece(Player& p, int64_t itemid, int64_t order) {
    auto stack = p.items.find(itemid);
    if (stack == p.items.end() || order < 1 ||
        order > static_cast<int64_t>(stack->second.component_attrs.size()))
        return nullptr;
    return &stack->second.component_attrs[static_cast<size_t>(order - 1)];
}

SoulComponent* wornPiece(Player& p, int64_t soulid, int64_t pos) {
    Soul* soul = ownedSoul(p, soulid);
    if (!soul) return nullptr;
    for (SoulComponent& c : soul->component)
        if (c.pos == pos) return &c;
    return nullptr;
}

void removeBagPiece(Player& p, int64_t itemid, int64_t order) {
    ItemStack& stack = p.items.at(itemid);
    stack.component_attrs.erase(stack.component_attrs.begin() + (order - 1));
    stack.itemcount -= 1;
    if (stack.itemcount <= 0) p.items.erase(itemid);
    p.component_count -= 1;
}

void addBagPiece(Player& p, int64_t itemid, ComponentAttr attr) {
    attr.lock = false;
    ItemStack& stack = p.items[itemid];
    stack.itemid = itemid;
    stack.itemcount += 1;
    stack.component_attrs.push_back(std::move(attr));
    p.component_count += 1;
}

// ------------------------------------------------------------------ strengthen

proto::strengthen_component::Answer strengthen(Context& ctx,
                                               const proto::strengthen_component::Request& req) {
    namespace r = proto::result::strengthen_component;
    Player& p = ctx.player();
    proto::strengthen_component::Answer a;
    int64_t itemid = 0;
    ComponentAttr* piece = nullptr;
    if (req.componentType == r::kWorn && req.soul && req.pos) {
        if (SoulComponent* worn = wornPiece(p, *req.soul, *req.pos)) {
            itemid = worn->id;
            piece = &worn->component_attr;
        }
    } else if (req.componentType == r::kInBag && req.id && req.order) {
        itemid = *req.id;
        piece = bagPiece(p, itemid, *req.order);
    }
    const data::ComponentRow* part = piece ? data::component_data().find(static_cast<int>(itemid)) : nullptr;
    if (!part) return a;  // result 0
    const data::PartStrengthenIndex index = strengthenIndex();
    const data::ComponentStrengthenRow* step =
        index.nextLevel(part->equip_quality, static_cast<int>(piece->extra));
    if (!step) {
        a.result = r::kTopLevel;
        return a;
    }
    std::vector<proto::drop_entry> materials;
    for (const data::ItemCount& m : step->materials) materials.push_back({m.id, m.num});
    if (req.consume_item != materials) return a;  // result 0: not the step's price
    for (const data::ItemCount& m : step->materials) {
        if (rules::heldItems(p, m.id) < m.num) {
            a.result = r::kMaterialsShort;
            return a;
        }
    }
    for (const data::ItemCount& m : step->materials) {
        ItemStack& stack = p.items.at(m.id);
        stack.itemcount -= m.num;
        if (stack.itemcount <= 0) p.items.erase(m.id);
    }
    if (piece->extra % 2 == 1) {
        engine::Random rng = rules::playerRolls(p);
        const char* sub = kSubAttrs[rng.nextInt(0, static_cast<int64_t>(std::size(kSubAttrs)) - 1)];
        piece->sub_attr[sub] += rng.nextInt(kSubGainLow, kSubGainHigh);
    }
    piece->extra += 1;
    const proto::component_attr record = componentAttrRecord(*piece);
    a.result = proto::result::kDone;
    a.component = proto::strengthened_component{record.extra, record.sub_attr};
    return a;
}

// ------------------------------------------------------------------ smelt

// Every part kind held, and the count of pieces: the answer that resynchronises the client.
proto::smelt_component::Answer smeltRefusal(const Player& p) {
    proto::smelt_component::Answer a;
    a.result = proto::result::kOther;
    for (const auto& [id, stack] : p.items) {
        const data::ComponentRow* row = data::component_data().tryFind(static_cast<int>(id));
        if (row && row->bag_item_type == data::kITEM_COMPONENT) a.items.push_back(serverItemRecord(stack));
    }
    a.component_count = p.component_count;
    return a;
}

proto::smelt_component::Answer smelt(Context& ctx, const proto::smelt_component::Request& req) {
    Player& p = ctx.player();
    if (req.smeltlist.empty()) return smeltRefusal(p);
    std::set<std::pair<int64_t, int64_t>> named;
    for (const proto::smelt_entry& e : req.smeltlist) {
        const ComponentAttr* piece = bagPiece(p, e.itemid, e.order);
        const data::ComponentRow* row =
            piece ? data::component_data().tryFind(static_cast<int>(e.itemid)) : nullptr;
        if (!row || row->bag_item_type != data::kITEM_COMPONENT || piece->lock ||
            !named.insert({e.itemid, e.order}).second)
            return smeltRefusal(p);
    }

    proto::smelt_component::Answer a;
    const data::PartStrengthenIndex index = strengthenIndex();
    std::map<int64_t, int64_t> refunds;
    for (const proto::smelt_entry& e : req.smeltlist) {
        const data::ComponentRow& row = *data::component_data().tryFind(static_cast<int>(e.itemid));
        const int64_t points = std::max<int64_t>(1, row.price_smeltsnum.value_or(0) / kSmeltShare);
        a.smeltawards.push_back(proto::smelt_award{points, std::nullopt, std::nullopt});
        p.component_smeltnum += points;
        const int64_t level = bagPiece(p, e.itemid, e.order)->extra;
        std::map<int64_t, int64_t> spent;
        for (int l = 1; l <= level; ++l) {
            if (const data::ComponentStrengthenRow* step = index.entry(row.equip_quality, l))
                for (const data::ItemCount& m : step->materials) spent[m.id] += m.num;
        }
        for (const auto& [id, num] : spent)
            if (num / 2 > 0) refunds[id] += num / 2;
    }
    std::vector<int64_t> qualities;
    for (const proto::smelt_entry& e : req.smeltlist)
        qualities.push_back(data::component_data().tryFind(static_cast<int>(e.itemid))->equip_quality);
    // Highest orders first, so the orders of the rest stay valid.
    std::vector<std::pair<int64_t, int64_t>> order(named.rbegin(), named.rend());
    for (const auto& [itemid, index] : order) removeBagPiece(p, itemid, index);
    engine::Random rng = rules::playerRolls(p);
    std::set<int64_t> gained;
    for (size_t k = 0; k < qualities.size(); ++k) {
        if (rng.nextDouble() >= kNewPartChance) continue;
        std::vector<int64_t> kinds;
        for (const data::ComponentRow& row : data::component_data())
            if (row.bag_item_type == data::kITEM_COMPONENT && row.equip_quality == qualities[k])
                kinds.push_back(row.id);
        if (kinds.empty()) continue;
        const int64_t kind =
            kinds[static_cast<size_t>(rng.nextInt(0, static_cast<int64_t>(kinds.size()) - 1))];
        rules::creditItems(p, {{kind, 1}});
        a.smeltawards[k].itemid = kind;
        a.smeltawards[k].order = static_cast<int64_t>(p.items.at(kind).component_attrs.size());
        gained.insert(kind);
    }
    for (int64_t kind : gained) a.items.push_back(serverItemRecord(p.items.at(kind)));
    for (const proto::server_item& item : rules::creditItems(p, refunds)) a.return_items.push_back(item);
    p.parts_smelted += static_cast<int64_t>(req.smeltlist.size());
    services::countForTasks(ctx, services::kPartsSmelted, static_cast<int64_t>(req.smeltlist.size()));
    a.result = proto::result::kDone;
    return a;
}

// ------------------------------------------------------------------ equip and detach

bool wearable(const data::ComponentRow& part, int64_t soulid) {
    const data::MajorFactorRow* soul = data::major_factor_data().tryFind(static_cast<int>(soulid));
    return soul && part.wearableBy(static_cast<int>(soulid), soul->career, soul->attacktype);
}

proto::set_component::Answer equip(Context& ctx, const proto::set_component::Request& req) {
    Player& p = ctx.player();
    Soul* soul = ownedSoul(p, req.soul);
    const ComponentAttr* piece = bagPiece(p, req.itemid, req.order);
    const data::ComponentRow* part =
        piece ? data::component_data().tryFind(static_cast<int>(req.itemid)) : nullptr;
    if (!soul || !part || part->bag_item_type != data::kITEM_COMPONENT || part->pos.value_or(0) != req.pos ||
        !wearable(*part, req.soul))
        return {proto::result::kOther};
    ComponentAttr record = *piece;
    record.lock = false;
    removeBagPiece(p, req.itemid, req.order);
    auto slot = std::find_if(soul->component.begin(), soul->component.end(),
                             [&](const SoulComponent& c) { return c.pos == req.pos; });
    if (slot != soul->component.end()) {
        addBagPiece(p, slot->id, slot->component_attr);
        soul->component.erase(slot);
    }
    soul->component.push_back(SoulComponent{req.pos, req.itemid, std::move(record)});
    return {proto::result::kDone};
}

proto::detach_component::Answer detach(Context& ctx, const proto::detach_component::Request& req) {
    Player& p = ctx.player();
    Soul* soul = ownedSoul(p, req.soul);
    if (!soul) return {proto::result::kOther};
    auto slot = std::find_if(soul->component.begin(), soul->component.end(),
                             [&](const SoulComponent& c) { return c.pos == req.pos; });
    if (slot == soul->component.end()) return {proto::result::kOther};
    addBagPiece(p, slot->id, slot->component_attr);
    soul->component.erase(slot);
    return {proto::result::kDone};
}

}  // namespace

void registerPartHandlers(Server& server) {
    server.on<proto::strengthen_component>(strengthen);
    server.on<proto::smelt_component>(smelt);
    server.on<proto::set_component>(equip);
    server.on<proto::detach_component>(detach);
}

}  // namespace devserver
