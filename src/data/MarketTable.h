#pragma once
// market_data: the markets by market type (1, 2 and 4; type 3 has no row).

#include <optional>
#include <string>
#include <vector>

#include "data/Table.h"

namespace data {

struct MarketRow : Row {
    explicit MarketRow(Row raw);

    int id = 0;
    std::optional<std::string> name;
    std::string time;  // renewal hours, two digits each, separated by blanks ("09 12 18 00")
    std::optional<int> buy_limit;
    std::optional<int> consume;
    std::optional<int> number1, number2, number3, number4, number5, number6;

    // The limit the shop service copies onto every good: buy_limit, 1 when absent.
    int goodsBuyLimit() const { return buy_limit.value_or(1); }
    // The renewal hours as numbers, in the order given; malformed entries are reported and skipped.
    std::vector<int> refreshHours() const;
};

using MarketTable = Table<MarketRow>;
const MarketTable& market_data();

}  // namespace data
