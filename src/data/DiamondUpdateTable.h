#pragma once
// diamond_update_data: the diamond price of the n-th repetition of a paid
// action, keyed by kind x 1000 + n. The client shows and pre-checks the price;
// the server charges.

#include <optional>

#include "data/Table.h"

namespace data {

struct DiamondUpdateRow : Row {
    explicit DiamondUpdateRow(Row raw);

    int id = 0;
    int type = 0;   // the kind
    int times = 0;  // n
    int costdiamond = 0;
};

using DiamondUpdateTable = Table<DiamondUpdateRow>;
const DiamondUpdateTable& diamond_update_data();

// Kinds of paid repetition in use; the kind's base is kind x 1000.
enum class DiamondCostKind {
    QuickFight = 1,
    DungeonTry = 2,
    CatShopRefresh = 3,
    PartBagExpansion = 5,
    PartForgeRefresh = 7,
    WorkTaskRefresh = 8,
};

// Row key of the n-th repetition: kind x 1000 + n.
constexpr int diamondCostKey(int kind, int n) {
    return kind * 1000 + n;
}

// Price of the n-th repetition of a kind; nullopt (reported) without a row.
std::optional<int> diamondCost(int kind, int n);
std::optional<int> diamondCost(DiamondCostKind kind, int n);

// Next quick idle after `usedToday`: n stops at 5, so the sixth and later are priced as the fifth.
std::optional<int> quickFightCost(int usedToday);
// Next part-bag expansion: n counts the expansions bought in all. nullopt, without a
// lookup, once COMPONENT_MAX_ADD_TIME expansions are bought.
std::optional<int> partBagExpansionCost(int boughtInAll);
// Next paid refresh of a market type (1..5) after `usedToday`, from its base in
// MARKET_REFRESH_DIAMOND_ID. nullopt, without a lookup, once MARKET_MAX_REFRESH_TIME are used.
std::optional<int> marketRefreshCost(int markettype, int usedToday);

}  // namespace data
