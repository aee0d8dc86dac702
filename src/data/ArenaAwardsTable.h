#pragma once
// arenaawards_data: arena reward bands 1..n in rank order. A rank r is in a band
// when max <= r <= min (max is the better rank, the smaller number).

#include <optional>
#include <string>
#include <vector>

#include "data/Table.h"

namespace data {

struct ArenaAwardsRow : Row {
    explicit ArenaAwardsRow(Row raw);

    int id = 0;
    int max = 0;
    int min = 0;
    int diamond = 0;
    int honor = 0;

    bool holds(int rank) const { return max <= rank && rank <= min; }
};

using ArenaAwardsTable = Table<ArenaAwardsRow>;
const ArenaAwardsTable& arenaawards_data();

// The band that holds a rank; nullptr (no reward) for a rank in no band.
const ArenaAwardsRow* arenaAwardFor(int rank);

struct ArenaRewardLine {
    std::string ranks;   // "排名第 4 ~ 10 名:"
    std::string reward;  // "奖励:850 钻石+3000 荣誉点"
};
// The reward list of the arena's information pop-up, bands 1..n in key order.
std::vector<ArenaRewardLine> arenaRewardLines();

}  // namespace data
