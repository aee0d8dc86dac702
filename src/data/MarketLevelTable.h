#pragma once
// market_level_data: values by player-grade band. Besides id, every column is a
// band named "_" + lo + "_" + hi (both included) whose value is a drop_data id.

#include <optional>
#include <vector>

#include "data/Table.h"

namespace data {

struct GradeBand {
    int lo = 0;
    int hi = 0;
    int value = 0;
};

struct MarketLevelRow : Row {
    explicit MarketLevelRow(Row raw);

    int id = 0;
    std::vector<GradeBand> bands;  // column order; malformed band columns are reported and skipped

    // The value of a band that holds the grade; nullopt when none does.
    std::optional<int> valueForGrade(int grade) const;
};

using MarketLevelTable = Table<MarketLevelRow>;
const MarketLevelTable& market_level_data();

}  // namespace data
