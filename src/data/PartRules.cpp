/*
 * Indexes strengthen rows by quality and level to work out a piece's main value, counts worn set
 * pieces into completed effects, and computes two prices. The index and the set results hold
 * pointers to table rows, not copies.
 */
#include "data/PartRules.h"

#include <cmath>

#include "engine/base/Log.h"

namespace data {

PartStrengthenIndex::PartStrengthenIndex(const ComponentStrengthenTable& table) {
    // The loop variable must stay a reference, because its address is stored. If two rows share a
    // quality and level, the later one wins.
    for (const auto& row : table) {
        if (row.equip_quality < 1 || row.equip_quality > 5) {
            engine::logf("data: component_strengthen_data row %d: quality %d is out of range", row.id,
                         row.equip_quality);
            continue;
        }
        byQuality_[row.equip_quality][row.intensify_level] = &row;
    }
}

const ComponentStrengthenRow* PartStrengthenIndex::entry(int quality, int level) const {
    auto q = byQuality_.find(quality);
    if (q == byQuality_.end()) return nullptr;
    auto l = q->second.find(level);
    return l == q->second.end() ? nullptr : l->second;
}

std::optional<int> PartStrengthenIndex::mainValue(const ComponentRow& part, int level) const {
    // The empty base is turned away before main_attr is dereferenced below.
    auto base = part.mainBase();
    if (!base) return std::nullopt;
    if (level <= 0) return *base;
    const ComponentStrengthenRow* step = entry(part.equip_quality, level);
    const char* attr = mainAttrName(*part.main_attr);
    if (!step) {
        engine::logf("data: part %d: no strengthen row for quality %d level %d", part.id, part.equip_quality,
                     level);
        // A missing step is logged and the piece shows its unstrengthened value.
        return *base;
    }
    return *base + step->bonusFor(attr).value_or(0);
}

SetEffects setEffectsOf(const std::vector<int>& wornSetIds) {
    std::map<int, int> pieces;
    for (int id : wornSetIds)
        if (id != 0) ++pieces[id];
    SetEffects out;
    for (const auto& [id, count] : pieces) {
        const ComponentEffectRow* effect = component_effect_data().find(id);
        // This also keeps a zero need_count out of the division below.
        if (!effect || effect->need_count <= 0) continue;
        // Whole sets count and leftovers are dropped: five pieces with need_count 2 make two sets,
        // so the value is added twice and the effect listed twice.
        int sets = count / effect->need_count;
        if (sets == 0) continue;
        out.attributes[effect->attr] += effect->value * sets;
        for (int i = 0; i < sets; ++i) out.completed.push_back(effect);
    }
    return out;
}

std::optional<int> forgePrice(const ComponentRow& part, int units) {
    if (!part.price_smeltsnum) return std::nullopt;
    return *part.price_smeltsnum * units;
}

// For example, discount 8 and price 99 give 792 / 10 = 79.2, shown as 79.
int marketPriceShown(int price, int discount) {
    // Tenths in whole numbers, so 0.1 x discount x price never rounds below its true floor.
    return static_cast<int>(std::floor(static_cast<double>(discount) * price / 10.0));
}

}  // namespace data
