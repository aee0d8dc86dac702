/*
 * Loads the arena reward bands, finds the band of a rank and words the bands for display. Both
 * walks go through keys 1 to count() and use each row directly, so the table's keys must run from
 * 1 without a gap.
 */
#include "data/ArenaAwardsTable.h"
#include "data/Tables.h"

namespace data {

ArenaAwardsRow::ArenaAwardsRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    max = requiredInt("max");
    min = requiredInt("min");
    diamond = requiredInt("diamond");
    honor = requiredInt("honor");
}

const ArenaAwardsTable& arenaawards_data() {
    return Tables::current().once<ArenaAwardsTable>("arenaawards_data", [] {
        return ArenaAwardsTable::load({"arenaawards_data", "id"});
    });
}

const ArenaAwardsRow* arenaAwardFor(int rank) {
    const ArenaAwardsTable& table = arenaawards_data();
    for (int key = 1, n = table.count(); key <= n; ++key) {
        const ArenaAwardsRow* band = table.tryFind(key);
        // The first band that fits wins, so where bands overlap the lower key decides.
        if (band->holds(rank)) return band;
    }
    return nullptr;
}

std::vector<ArenaRewardLine> arenaRewardLines() {
    const ArenaAwardsTable& table = arenaawards_data();
    std::vector<ArenaRewardLine> lines;
    const int n = table.count();
    for (int key = 1; key <= n; ++key) {
        const ArenaAwardsRow& band = *table.tryFind(key);
        ArenaRewardLine line;
        if (band.max == band.min) {
            line.ranks = "排名第 " + std::to_string(band.min) + " 名:";
        } else if (key == n) {
            // The last band's text names only max, yet holds() still ends at min: a rank beyond
            // min gets nullptr from arenaAwardFor().
            line.ranks = "排名第 " + std::to_string(band.max) + " 名后:";
        } else {
            line.ranks = "排名第 " + std::to_string(band.max) + " ~ " + std::to_string(band.min) + " 名:";
        }
        line.reward =
            "奖励:" + std::to_string(band.diamond) + " 钻石+" + std::to_string(band.honor) + " 荣誉点";
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace data
