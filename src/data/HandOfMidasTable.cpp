/*
 * Answers how many gold exchanges a VIP level allows, which row a given use has, and which drop
 * pays for it, the last by following the row's gold column into the market level table.
 */
#include "data/HandOfMidasTable.h"
#include "data/Tables.h"

#include "data/MarketLevelTable.h"
#include "engine/base/Log.h"

namespace data {

HandOfMidasRow::HandOfMidasRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    costdiamond = requiredInt("costdiamond");
    gold = requiredInt("gold");
    doublechance = optionalNumber("doublechance");
    requirevip = requiredInt("requirevip");
}

const HandOfMidasTable& handofmidas_data() {
    return Tables::current().once<HandOfMidasTable>("handofmidas_data", [] {
        return HandOfMidasTable::load({"handofmidas_data", "id"});
    });
}

int midasUsesPerDay(int vip) {
    int uses = 0;
    // The comparison adds 1 or 0: requirevip values 0, 0 and 2 give 2 uses at VIP 1.
    for (const auto& row : handofmidas_data()) uses += row.requirevip <= vip;
    return uses;
}

const HandOfMidasRow* midasUse(int use) {
    if (use < 1 || use > handofmidas_data().count()) return nullptr;
    return handofmidas_data().tryFind(use);
}

std::optional<int> midasGoldDrop(const HandOfMidasRow& use, int grade) {
    const MarketLevelRow* bands = market_level_data().find(use.gold);
    if (!bands) return std::nullopt;
    auto drop = bands->valueForGrade(grade);
    // valueForGrade itself is silent about a gap between bands, so the gap is logged here.
    if (!drop) engine::logf("data: market_level_data row %d has no band for grade %d", use.gold, grade);
    return drop;
}

}  // namespace data
