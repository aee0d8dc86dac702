/*
 * Reads the core and strengthen tables into typed rows and answers what a strengthened core is
 * worth and what further levels cost. The row constructors pull out the columns, and the accessors
 * load each table through once() of the current table set. The index regroups the strengthen rows
 * by rank and level. Both calculations look rows up through entry, then scale them by the core's
 * own factor.
 */
#include "data/CoreTable.h"
#include "data/Tables.h"

#include "data/constants.h"
#include "engine/base/Log.h"

namespace data {

CoreRow::CoreRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    attr = requiredInt("attr");
    factor = requiredInt("factor");
    rank = requiredInt("rank");
    unlock_class = requiredInt("unlock_class");
    upgrade = optionalInt("upgrade");
    price = optionalInt("price");
    materials = materialFamily();
    limit_level = requiredInt("limit_level");
    image_id = requiredInt("image_id");
    name = optionalText("name");
    intro = optionalText("intro");
    original_intensify_level = optionalInt("original_intensify_level");
}

const CoreTable& core_data() {
    return Tables::current().once<CoreTable>("core_data", [] {
        return CoreTable::load({"core_data", "id"});
    });
}

CoreStrengthenRow::CoreStrengthenRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    equip_rank = requiredInt("equip_rank");
    intensify_level = requiredInt("intensify_level");
    consume_intensitem_number = requiredInt("consume_intensitem_number");
    strengthen_attribute = requiredInt("strengthen_attribute");
    intensify_fight_attribute = optionalInt("intensify_fight_attribute");
}

const CoreStrengthenTable& core_strengthen() {
    return Tables::current().once<CoreStrengthenTable>("core_strengthen", [] {
        return CoreStrengthenTable::load({"core_strengthen", "id"});
    });
}

// A rank outside 0..TOTAL_RANK - 1 would index past the vector, so that row is logged and left
// out. If two rows share rank and level, the later one replaces the earlier.
CoreStrengthenIndex::CoreStrengthenIndex(const CoreStrengthenTable& table) : byRank_(TOTAL_RANK) {
    for (const auto& row : table) {
        if (row.equip_rank < 0 || row.equip_rank >= TOTAL_RANK) {
            engine::logf("data: core_strengthen row %d: rank %d is out of range", row.id, row.equip_rank);
            continue;
        }
        byRank_[row.equip_rank][row.intensify_level] = &row;
    }
}

const CoreStrengthenRow* CoreStrengthenIndex::entry(int rank, int level) const {
    // The bound is the vector's real size because a default-constructed index is empty; it then
    // answers nullptr for every rank.
    if (rank < 0 || rank >= static_cast<int>(byRank_.size())) return nullptr;
    auto it = byRank_[rank].find(level);
    return it == byRank_[rank].end() ? nullptr : it->second;
}

int CoreStrengthenIndex::value(const CoreRow& core, int level) const {
    const CoreStrengthenRow* e = entry(core.rank, level);
    // With attr 100, factor 3 and a bonus of 20 the value is 160; without a row it stays 100.
    return core.attr + (e ? e->strengthen_attribute * core.factor : 0);
}

std::optional<int> CoreStrengthenIndex::goldFor(const CoreRow& core, int level, int n) const {
    // Looking up the target level first refuses a request beyond the last level before anything is
    // summed.
    if (n <= 0 || !entry(core.rank, level + n)) return std::nullopt;
    int gold = 0;
    // The current level is already paid for, so the sum starts one above it: level 2 with n = 3
    // adds levels 3, 4 and 5. A gap between them also gives nullopt, not a partial sum.
    for (int l = level + 1; l <= level + n; ++l) {
        const CoreStrengthenRow* e = entry(core.rank, l);
        if (!e) return std::nullopt;
        gold += e->consume_intensitem_number * core.factor;
    }
    return gold;
}

}  // namespace data
