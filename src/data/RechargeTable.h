#pragma once
// recharge_data: the products sold for real money, keyed by product id.

#include <optional>
#include <string>

#include "data/Table.h"

namespace data {

struct RechargeRow : Row {
    explicit RechargeRow(Row raw);

    int id = 0;
    std::string name;
    int type = 0;  // 1 a diamond pack, 2 the month card
    int rmb = 0;   // price in yuan
    std::optional<int> diamond;
    std::optional<int> first_award;
    std::optional<int> concession;
    std::optional<int> ifrefree;  // present on the products that carry the recommended mark
    std::string image;            // picture "recharge/" + image + ".png"
    std::string appstore_ID;
    std::string des;

    bool recommended() const { return ifrefree.has_value(); }
    std::string imagePath() const { return "recharge/" + image + ".png"; }
};

using RechargeTable = Table<RechargeRow>;
const RechargeTable& recharge_data();

}  // namespace data
