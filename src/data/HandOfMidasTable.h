#pragma once
// handofmidas_data: the uses of the gold exchange in a day, keyed by the use's
// number 1..n. A use number beyond the count has no row.

#include <optional>

#include "data/Table.h"

namespace data {

struct HandOfMidasRow : Row {
    explicit HandOfMidasRow(Row raw);

    int id = 0;
    int costdiamond = 0;
    int gold = 0;  // the market_level_data row that gives one use's gold
    std::optional<double> doublechance;
    int requirevip = 0;
};

using HandOfMidasTable = Table<HandOfMidasRow>;
const HandOfMidasTable& handofmidas_data();

// Uses a day at a VIP level: the rows whose requirevip is at most it.
int midasUsesPerDay(int vip = 0);
// The row of the use-th use today (1 = first); nullptr, silently, past the count:
// the exchange then reports that the day's uses are spent.
const HandOfMidasRow* midasUse(int use);
// Drop id that gives one use's gold at a grade: the use row's market_level_data
// row, its band for the grade. nullopt (reported) when the row or band is missing.
std::optional<int> midasGoldDrop(const HandOfMidasRow& use, int grade);

}  // namespace data
