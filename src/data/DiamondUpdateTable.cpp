/*
 * Prices the next repetition of a paid action from the count already used or bought. Each helper
 * turns that count into a 1-based repetition number, applies its own limit and looks up one row.
 * Most go through diamondCost with a kind, while market refreshes start from a base id per market
 * type. An empty result means there is no price to show.
 */
#include "data/DiamondUpdateTable.h"
#include "data/Tables.h"

#include <algorithm>

#include "data/constants.h"
#include "engine/base/Log.h"

namespace data {

DiamondUpdateRow::DiamondUpdateRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    type = requiredInt("type");
    times = requiredInt("times");
    costdiamond = requiredInt("costdiamond");
}

const DiamondUpdateTable& diamond_update_data() {
    return Tables::current().once<DiamondUpdateTable>("diamond_update_data", [] {
        return DiamondUpdateTable::load({"diamond_update_data", "id"});
    });
}

std::optional<int> diamondCost(int kind, int n) {
    const DiamondUpdateRow* row = diamond_update_data().find(diamondCostKey(kind, n));
    if (!row) return std::nullopt;
    return row->costdiamond;
}

std::optional<int> diamondCost(DiamondCostKind kind, int n) {
    return diamondCost(static_cast<int>(kind), n);
}

std::optional<int> quickFightCost(int usedToday) {
    // The count is of past uses, so one is added: 2 used asks for row 1003. The clamp also turns a
    // negative count into the first repetition.
    int n = std::clamp(usedToday + 1, 1, QUICK_FIGHT_TIMES);
    return diamondCost(DiamondCostKind::QuickFight, n);
}

std::optional<int> partBagExpansionCost(int boughtInAll) {
    if (boughtInAll >= COMPONENT_MAX_ADD_TIME) return std::nullopt;
    // A negative count is taken as none bought. With 3 bought, and the limit not reached, the key
    // is 5004.
    return diamondCost(DiamondCostKind::PartBagExpansion, std::max(boughtInAll, 0) + 1);
}

std::optional<int> marketRefreshCost(int markettype, int usedToday) {
    auto base = MARKET_REFRESH_DIAMOND_ID.find(markettype);
    auto cap = MARKET_MAX_REFRESH_TIME.find(markettype);
    // Both maps must know the type, since both iterators are dereferenced below.
    if (base == MARKET_REFRESH_DIAMOND_ID.end() || cap == MARKET_MAX_REFRESH_TIME.end()) {
        engine::logf("data: marketRefreshCost: no market type %d", markettype);
        return std::nullopt;
    }
    if (usedToday >= cap->second) return std::nullopt;
    // The base is a row id offset, not a kind, so diamondCost is not used: after 2 refreshes the
    // row is base + 3.
    const DiamondUpdateRow* row = diamond_update_data().find(base->second + std::max(usedToday, 0) + 1);
    if (!row) return std::nullopt;
    return row->costdiamond;
}

}  // namespace data
