#pragma once
// Rules over the part tables: the strengthen index by quality and level, a
// piece's shown main value, set effects of one girl, and shown prices.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/ComponentEffectTable.h"
#include "data/ComponentStrengthenTable.h"
#include "data/ComponentTable.h"

namespace data {

// component_strengthen_data re-indexed [equip_quality][intensify_level] for
// qualities 1..5; built by the part service each time it starts. Holds pointers
// into the table, which must outlive it (the shared one does).
class PartStrengthenIndex {
public:
    PartStrengthenIndex() = default;
    explicit PartStrengthenIndex(const ComponentStrengthenTable& table);

    const ComponentStrengthenRow* entry(int quality, int level) const;  // nullptr when missing
    // The row of the next level after `level`; nullptr at the top level.
    const ComponentStrengthenRow* nextLevel(int quality, int level) const {
        return entry(quality, level + 1);
    }
    // Shown main value of a piece at a strengthen level: main_ column + the level's bonus
    // for the main attribute (0 at level 0). nullopt when the part has no main value.
    std::optional<int> mainValue(const ComponentRow& part, int level) const;

private:
    std::map<int, std::map<int, const ComponentStrengthenRow*>> byQuality_;
};

// The materials the player lacks for a strengthen step: each (id, missing count).
// `held` gives the count held of an item id.
template <class Held>
std::vector<ItemCount> missingMaterials(const ComponentStrengthenRow& step, Held&& held) {
    std::vector<ItemCount> missing;
    for (const auto& m : step.materials) {
        int have = held(m.id);
        if (have < m.num) missing.push_back({m.id, m.num - have});
    }
    return missing;
}

struct SetEffects {
    std::map<std::string, double> attributes;          // unit attribute -> added value
    std::vector<const ComponentEffectRow*> completed;  // each effect once per completed set
};
// Set effects of one girl from the set effect ids of her worn pieces (0 or unknown ids add nothing).
SetEffects setEffectsOf(const std::vector<int>& wornSetIds);

// Forge price: price_smeltsnum x units.
std::optional<int> forgePrice(const ComponentRow& part, int units);
// Market price shown: floor(0.1 x discount x price); discount in tenths (10 = full price).
int marketPriceShown(int price, int discount);

}  // namespace data
