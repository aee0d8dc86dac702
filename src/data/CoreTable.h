#pragma once
// core_data: the account's cores, one row per core and rank (an upgrade gives
// the core named by `upgrade`), and core_strengthen: strengthen levels by rank.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/Table.h"

namespace data {

struct CoreRow : Row {
    explicit CoreRow(Row raw);

    int id = 0;
    int attr = 0;    // value at strengthen level 0, in science points
    int factor = 0;  // multiplies the strengthen bonus and its gold
    int rank = 0;    // 0..10
    int unlock_class = 0;
    std::optional<int> upgrade;        // the core an upgrade gives
    std::optional<int> price;          // gold of an upgrade into this core
    std::vector<ItemCount> materials;  // consumed by an upgrade into this core
    int limit_level = 0;
    int image_id = 0;  // picture "Map/" + image_id + ".png"
    std::optional<std::string> name;
    std::optional<std::string> intro;
    std::optional<int> original_intensify_level;
};

using CoreTable = Table<CoreRow>;
const CoreTable& core_data();

struct CoreStrengthenRow : Row {
    explicit CoreStrengthenRow(Row raw);

    int id = 0;
    int equip_rank = 0;
    int intensify_level = 0;            // from 1; level 0 has no row
    int consume_intensitem_number = 0;  // gold of reaching the level, before the core's factor
    int strengthen_attribute = 0;       // total bonus at the level, before the core's factor
    std::optional<int> intensify_fight_attribute;
};

using CoreStrengthenTable = Table<CoreStrengthenRow>;
const CoreStrengthenTable& core_strengthen();

// core_strengthen re-indexed [rank][level], built by the core service at its start.
// Holds pointers into the table, which must outlive it (the shared one does).
class CoreStrengthenIndex {
public:
    CoreStrengthenIndex() = default;
    explicit CoreStrengthenIndex(const CoreStrengthenTable& table);

    const CoreStrengthenRow* entry(int rank, int level) const;  // nullptr when missing
    // Value of a core at a strengthen level: attr + bonus x factor (bonus 0 when missing).
    int value(const CoreRow& core, int level) const;
    // Gold for n levels from `level`; nullopt when the entry of level + n is missing.
    std::optional<int> goldFor(const CoreRow& core, int level, int n) const;

private:
    std::vector<std::map<int, const CoreStrengthenRow*>> byRank_;  // ranks 0..TOTAL_RANK - 1
};

}  // namespace data
