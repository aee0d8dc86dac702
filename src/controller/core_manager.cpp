/*
 * Keeps a player's core slots: prices and values their levels, tells what a slot can do next, and
 * runs the unlock, strengthen and upgrade requests. A slot's order is found in the model's
 * lockedCore map before unlocking and in unlockedCore after it. Each request checks the model
 * first and reports a failure without sending. Once the server accepts, it writes the answer into
 * the slot, moves the power by the change in value, and calls back last, so the callback sees the
 * updated model. The strengthenValue stored in a slot is the base for the next power change, so
 * the two must move together.
 */
#include "controller/core_manager.h"

#include <algorithm>

#include "controller/global_func.h"
#include "controller/item_manager.h"
#include "data/constants.h"
#include "engine/base/Log.h"
#include "model/playermodel.h"
#include "network/network.h"
#include "proto/Results.h"

namespace {

namespace res = proto::result;

}  // namespace

core_manager::core_manager(const data::CoreTable& cores, const data::CoreStrengthenTable& strengthen,
                           playermodel& model, network& session, item_manager& items,
                           std::function<void()> powerChanged)
    : cores_(cores),
      strengthen_(strengthen),
      model_(model),
      session_(session),
      items_(items),
      powerChanged_(std::move(powerChanged)) {}

// Builds the strengthen index from the table. Calling it again simply builds the index anew.
void core_manager::init() {
    index_ = data::CoreStrengthenIndex(strengthen_);
    built_ = true;
}

// Builds the index on first use, so the formulas work even when init() has not run yet.
const data::CoreStrengthenIndex& core_manager::index() {
    if (!built_) init();
    return index_;
}

// ============================================================ formulas

int core_manager::getStrengthenValue(int coreid, int level) {
    const data::CoreRow* core = coreRow(coreid);
    // An id without a catalogue row is worth 0, so it adds nothing to the power.
    if (!core) return 0;
    return index().value(*core, level);
}

// The strengthen row's attribute for this rank and level times the core's own factor: an attribute
// of 12 with factor 3 gives 36. A level without a row gives 0.
int core_manager::strengthenBonus(const data::CoreRow& core, int level) {
    const data::CoreStrengthenRow* row = index().entry(core.rank, level);
    return row ? row->strengthen_attribute * core.factor : 0;
}

std::optional<int> core_manager::strengthenCost(const data::CoreRow& core, int level, int n) {
    return index().goldFor(core, level, n);
}

// Highest strengthen level within one rank. A rank missing from the table gives 0, which makes
// StrengthenJudge treat such a core as already at its cap.
int core_manager::strengthenCap(int rank) {
    auto it = data::EQUIP_UPDATE_TBL.find(rank);
    return it == data::EQUIP_UPDATE_TBL.end() ? 0 : it->second;
}

// Levels gained over all ranks: the full caps of the lower ranks plus the level in this one. With
// caps of 10 and 20 for ranks 0 and 1, rank 2 at level 5 gives 35.
int core_manager::totalLevel(int rank, int level) {
    int total = level;
    for (int r = 0; r < rank; ++r) total += strengthenCap(r);
    return total;
}

const data::CoreRow* core_manager::coreRow(int coreid) const {
    return cores_.find(coreid);
}

const data::CoreRow* core_manager::successorRow(const data::CoreRow& core) const {
    return core.upgrade ? cores_.find(*core.upgrade) : nullptr;
}

// ============================================================ slots

core_manager::Judge core_manager::StrengthenJudge(int coreorder, int times) {
    Judge judge;
    // The locked map is asked first. An order found in neither map, or a core without a catalogue
    // row, returns the Judge with its default state.
    if (model_.lockedCore.count(coreorder)) {
        judge.state = CORE_STATE_UNLOCK;
        return judge;
    }
    auto it = model_.unlockedCore.find(coreorder);
    if (it == model_.unlockedCore.end()) return judge;
    const data::CoreRow* core = coreRow(it->second.coreid);
    if (!core) return judge;
    const int level = it->second.strengthenLv;
    const int cap = strengthenCap(core->rank);
    if (level >= cap) {
        // Ranks count from 0, so the last one is TOTAL_RANK - 1. With a total of 5, a capped core
        // of rank 3 can still upgrade, while one of rank 4 is at full level.
        judge.state = core->rank < data::TOTAL_RANK - 1 ? CORE_STATE_UPGRADE : CORE_STATE_FULL_LEVEL;
        return judge;
    }
    judge.state = CORE_STATE_STRENG;
    // Steps beyond the cap are cut off, and cost and value describe only the steps that remain. At
    // level 18 with a cap of 20, times 5 reaches 20, prices 2 steps and sets fits to 0; times 2
    // also reaches 20 but leaves fits at 1.
    const int reached = level + times > cap ? cap : level + times;
    judge.fits = level + times > cap ? 0 : 1;
    judge.info.cost = strengthenCost(*core, level, reached - level).value_or(0);
    judge.info.strengthenValue = strengthenBonus(*core, reached);
    return judge;
}

// Tells whether the action of the given state can be paid for or is allowed now: 1 yes, 0 no,
// nullopt for a state without an action. The state comes from the caller and is not worked out
// again here.
std::optional<int> core_manager::StrengthenBnt(int coreorder, int state, int times) {
    switch (state) {
        case CORE_STATE_UNLOCK: {
            auto locked = model_.lockedCore.find(coreorder);
            if (locked == model_.lockedCore.end()) return 0;
            const data::CoreRow* core = coreRow(locked->second.coreid);
            return core && model_.grade >= core->unlock_class ? 1 : 0;
        }
        case CORE_STATE_STRENG: {
            auto it = model_.unlockedCore.find(coreorder);
            const data::CoreRow* core =
                it == model_.unlockedCore.end() ? nullptr : coreRow(it->second.coreid);
            // A non-null core also proves that the slot was found, so the iterator may be used
            // below.
            if (!core) return 0;
            // Prices all the requested steps without cutting them at the cap as StrengthenJudge
            // does; when no price exists the answer is 0.
            const std::optional<int> cost = strengthenCost(*core, it->second.strengthenLv, times);
            return cost && model_.gold >= *cost ? 1 : 0;
        }
        case CORE_STATE_UPGRADE: {
            auto it = model_.unlockedCore.find(coreorder);
            const data::CoreRow* core =
                it == model_.unlockedCore.end() ? nullptr : coreRow(it->second.coreid);
            const data::CoreRow* next = core ? successorRow(*core) : nullptr;
            // Price and materials belong to the successor's row, not to the present core's. A row
            // without a price costs no gold.
            if (!next || model_.gold < next->price.value_or(0)) return 0;
            for (const data::ItemCount& m : next->materials)
                if (items_.getItemNumber(m.id) < m.num) return 0;
            return 1;
        }
        default:
            return std::nullopt;
    }
}

// ============================================================ requests

void core_manager::addPower(int delta) {
    // The delta may be negative, since callers pass the new value minus the old one. The listener
    // runs after the attribute has changed, so it can read the new total.
    model_.basicmodel.addAttribute("science_point", delta);
    if (powerChanged_) powerChanged_();
}

void core_manager::consume(const std::vector<proto::core_material>& materials) {
    for (const proto::core_material& m : materials) {
        // The server spent them: what is held goes even when the count ran low meanwhile.
        const int held = items_.getItemNumber(static_cast<int>(m.dropid));
        // With 3 held and 5 spent, 3 are deleted; with none held, the call is skipped.
        const int count = std::min<int>(held, static_cast<int>(m.dropNum));
        if (count > 0) items_.deleteItem(static_cast<int>(m.dropid), count);
    }
}

void core_manager::unlockCore(int coreorder, std::function<void(int)> callback) {
    auto done = [callback](int result) {
        if (callback) callback(result);
    };
    auto locked = model_.lockedCore.find(coreorder);
    if (locked == model_.lockedCore.end()) return done(res::kOther);
    const data::CoreRow* core = coreRow(locked->second.coreid);
    if (!core) return done(res::kOther);
    if (core->unlock_class > model_.grade) return done(res::unlock_core::kGradeTooLow);

    session_.rpc<proto::unlock_core>(
        {coreorder}, owner_,
        [this, coreorder, done](const proto::unlock_core::Answer& a) {
            if (a.result == res::unlock_core::kGradeTooLow) return done(res::unlock_core::kGradeTooLow);
            if (a.result != res::kDone) return done(res::kOther);
            // The requested order leaves the locked map, and so does the order named in the
            // answer, so the slot stored below cannot be in both maps. StrengthenJudge would
            // otherwise still report it as locked.
            model_.lockedCore.erase(coreorder);
            const int order = static_cast<int>(a.core.coreorder);
            const int id = static_cast<int>(a.core.coreid);
            const int level = static_cast<int>(a.core.extra);
            const int value = getStrengthenValue(id, level);
            model_.lockedCore.erase(order);
            model_.unlockedCore[order] = core_record{order, id, level, value};
            // The answer may bring the next locked slot along; without one, no new slot is added.
            if (a.newcore) {
                const int next = static_cast<int>(a.newcore->coreorder);
                model_.lockedCore[next] = locked_core_record{next, static_cast<int>(a.newcore->coreid)};
            }
            // A locked core has no recorded value, so its whole value counts as gain.
            addPower(value);
            done(res::kDone);
        },
        [done] { done(res::kOther); });
}

void core_manager::strengthenCore(int coreorder, int times, std::function<void(int)> callback) {
    auto done = [callback](int result) {
        if (callback) callback(result);
    };
    auto it = model_.unlockedCore.find(coreorder);
    const data::CoreRow* core = it == model_.unlockedCore.end() ? nullptr : coreRow(it->second.coreid);
    if (!core) return done(res::kOther);
    const int level = it->second.strengthenLv;
    // This price is sent with the request and kept for the answer, so the gold taken later equals
    // the amount sent even if the slot changes meanwhile.
    const std::optional<int> cost = strengthenCost(*core, level, times);
    if (!cost) return done(res::strengthen_core::kNoSuchLevel);
    if (model_.gold < *cost) return done(res::strengthen_core::kGoldShort);

    session_.rpc<proto::strengthen_core>(
        {*cost, coreorder, times}, owner_,
        [this, coreorder, price = *cost, done](const proto::strengthen_core::Answer& a) {
            if (a.result == res::strengthen_core::kGoldShort) return done(res::strengthen_core::kGoldShort);
            if (a.result != res::kDone) return done(res::kOther);
            // Looked up again because the map may have changed while the request was under way; an
            // iterator kept from before could be invalid.
            auto slot = model_.unlockedCore.find(coreorder);
            if (slot == model_.unlockedCore.end()) return done(res::kOther);
            core_record& rec = slot->second;
            // The old value must be read before the record is overwritten. Going from 40 to 55
            // then adds 15 to the power, not 55.
            const int old = rec.strengthenValue;
            rec.strengthenLv = static_cast<int>(a.extra);
            rec.strengthenValue = getStrengthenValue(rec.coreid, rec.strengthenLv);
            addPower(rec.strengthenValue - old);
            model_.gold -= price;
            global_update_gold_stone_diamond(-price, 0, 0);
            done(res::kDone);
        },
        [done] { done(res::kOther); });
}

void core_manager::upgradeCore(int coreorder, std::function<void(int)> callback) {
    auto done = [callback](int result) {
        if (callback) callback(result);
    };
    auto it = model_.unlockedCore.find(coreorder);
    const data::CoreRow* core = it == model_.unlockedCore.end() ? nullptr : coreRow(it->second.coreid);
    if (!core) return done(res::kOther);
    const data::CoreRow* next = successorRow(*core);
    if (!next) return done(res::upgrade_core::kCannotAdvance);
    const int price = next->price.value_or(0);
    if (model_.gold < price) return done(res::upgrade_core::kGoldShort);
    // One list serves three ends: it is filled while the stock is checked, sent with the request,
    // and deleted from the bag after success.
    std::vector<proto::core_material> consumed;
    for (const data::ItemCount& m : next->materials) {
        if (items_.getItemNumber(m.id) < m.num) return done(res::upgrade_core::kMaterialsShort);
        consumed.push_back({m.id, m.num});
    }

    session_.rpc<proto::upgrade_core>(
        {price, consumed, coreorder}, owner_,
        [this, coreorder, price, consumed, done](const proto::upgrade_core::Answer& a) {
            namespace r = res::upgrade_core;
            // These refusals reach the caller unchanged, matching the codes of the local checks;
            // other failures become kOther.
            if (a.result == r::kGoldShort || a.result == r::kMaterialsShort || a.result == r::kCannotAdvance)
                return done(static_cast<int>(a.result));
            if (a.result != res::kDone) return done(res::kOther);
            auto slot = model_.unlockedCore.find(coreorder);
            if (slot == model_.unlockedCore.end()) return done(res::kOther);
            core_record& rec = slot->second;
            const int old = rec.strengthenValue;
            // The new id and level must be stored before the value is computed from them. The
            // level comes from the answer and is not assumed to restart or carry over.
            rec.coreid = static_cast<int>(a.core.coreid);
            rec.strengthenLv = static_cast<int>(a.core.extra);
            rec.strengthenValue = getStrengthenValue(rec.coreid, rec.strengthenLv);
            addPower(rec.strengthenValue - old);
            model_.gold -= price;
            consume(consumed);
            global_update_gold_stone_diamond(-price, 0, 0);
            done(res::kDone);
        },
        [done] { done(res::kOther); });
}
