// The account's cores: unlock by grade, strengthen with gold level by level up
// to the rank's cap, advance at the cap into the successor with gold and
// materials. Prices come from the core tables; a request that names another
// price or other materials than the tables give is refused (result 0), so the
// client's model never drifts from the server's.

#include <algorithm>
#include <optional>

#include "data/CoreTable.h"
#include "data/constants.h"
#include "devserver/Checked.h"
#include "devserver/Context.h"
#include "devserver/DefaultHandlers.h"
#include "devserver/PlayerRules.h"
#include "devserver/Server.h"
#include "proto/Results.h"

namespace devserver {

namespace {

namespace res = proto::result;

// Slots of the first cores: slot n holds core n of rank 0 until it is advanced.
constexpr int64_t kFirstCoreSlots = 10;

Core* slotOf(Player& p, int64_t coreorder) {
    auto it =
        std::find_if(p.cores.begin(), p.cores.end(), [&](const Core& c) { return c.coreorder == coreorder; });
    return it == p.cores.end() ? nullptr : &*it;
}

int strengthenCap(int rank) {
    auto it = data::EQUIP_UPDATE_TBL.find(rank);
    return it == data::EQUIP_UPDATE_TBL.end() ? 0 : it->second;
}

proto::unlock_core::Answer unlockCore(Context& ctx, const proto::unlock_core::Request& req) {
    Player& p = ctx.player();
    proto::unlock_core::Answer a;
    Core* slot = slotOf(p, req.coreorder);
    const data::CoreRow* core = slot ? data::core_data().tryFind(static_cast<int>(slot->coreid)) : nullptr;
    if (!slot || slot->unlocked || !core) return a;
    if (p.grade < core->unlock_class) {
        a.result = res::unlock_core::kGradeTooLow;
        return a;
    }
    slot->unlocked = true;
    slot->extra = 0;
    a.result = res::kDone;
    a.core = {slot->coreorder, slot->coreid, slot->extra};
    // The next of the first slots comes to light when this one was the last known.
    const int64_t next = req.coreorder + 1;
    if (next <= kFirstCoreSlots && !slotOf(p, next) && data::core_data().tryFind(static_cast<int>(next))) {
        p.cores.push_back(Core{next, next, false, 0});
        a.newcore = proto::core_locked{next, next};
    }
    return a;
}

proto::strengthen_core::Answer strengthenCore(Context& ctx, const proto::strengthen_core::Request& req) {
    Player& p = ctx.player();
    proto::strengthen_core::Answer a;
    Core* slot = slotOf(p, req.coreorder);
    const data::CoreRow* core =
        slot && slot->unlocked ? data::core_data().tryFind(static_cast<int>(slot->coreid)) : nullptr;
    const std::optional<int64_t> level =
        core && isCount(req.time) ? checkedAdd(slot->extra, req.time) : std::nullopt;
    if (!level || *level > strengthenCap(core->rank)) return a;
    const data::CoreStrengthenIndex index(data::core_strengthen());
    const std::optional<int> cost =
        index.goldFor(*core, static_cast<int>(slot->extra), static_cast<int>(req.time));
    if (!cost || req.gold != *cost) return a;
    if (p.gold < *cost) {
        a.result = res::strengthen_core::kGoldShort;
        return a;
    }
    p.gold -= *cost;
    slot->extra += req.time;
    a.result = res::kDone;
    a.extra = slot->extra;
    return a;
}

proto::upgrade_core::Answer upgradeCore(Context& ctx, const proto::upgrade_core::Request& req) {
    namespace r = res::upgrade_core;
    Player& p = ctx.player();
    proto::upgrade_core::Answer a;
    Core* slot = slotOf(p, req.coreorder);
    const data::CoreRow* core =
        slot && slot->unlocked ? data::core_data().tryFind(static_cast<int>(slot->coreid)) : nullptr;
    if (!core) return a;
    const data::CoreRow* next = core->upgrade ? data::core_data().tryFind(*core->upgrade) : nullptr;
    if (!next || slot->extra < strengthenCap(core->rank)) {
        a.result = r::kCannotAdvance;
        return a;
    }
    const int64_t price = next->price.value_or(0);
    std::vector<proto::core_material> materials;
    for (const data::ItemCount& m : next->materials) materials.push_back({m.id, m.num});
    if (req.gold != price || req.consume_item != materials) return a;
    if (p.gold < price) {
        a.result = r::kGoldShort;
        return a;
    }
    for (const proto::core_material& m : materials) {
        if (rules::heldItems(p, m.dropid) < m.dropNum) {
            a.result = r::kMaterialsShort;
            return a;
        }
    }
    p.gold -= price;
    for (const proto::core_material& m : materials) rules::takeItems(p, m.dropid, m.dropNum);
    slot->coreid = next->id;
    slot->extra = next->original_intensify_level.value_or(0);
    a.result = res::kDone;
    a.core = {slot->coreorder, slot->coreid, slot->extra};
    return a;
}

}  // namespace

void registerCoreHandlers(Server& server) {
    server.on<proto::unlock_core>(unlockCore);
    server.on<proto::strengthen_core>(strengthenCore);
    server.on<proto::upgrade_core>(upgradeCore);
}

}  // namespace devserver
