/*
 * Turns columns named after grade ranges into bands and finds the value for a grade. The ranges
 * live in the column names, so each row walks its own columns and may have different bands from
 * its neighbours.
 */
#include "data/MarketLevelTable.h"
#include "data/Tables.h"

#include <charconv>

namespace data {
namespace {

// "_40_45" -> {40, 45}; false for any other shape.
bool parseBand(std::string_view name, int& lo, int& hi) {
    // Four characters is the shortest possible band, as in "_1_5".
    if (name.size() < 4 || name[0] != '_') return false;
    const char* p = name.data() + 1;
    const char* end = name.data() + name.size();
    auto r1 = std::from_chars(p, end, lo);
    // The end test must precede the dereference, since "_123" leaves the pointer at the end.
    if (r1.ec != std::errc() || r1.ptr == end || *r1.ptr != '_') return false;
    auto r2 = std::from_chars(r1.ptr + 1, end, hi);
    return r2.ec == std::errc() && r2.ptr == end && lo <= hi;
}

}  // namespace

MarketLevelRow::MarketLevelRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    forEachColumn([this](std::string_view column, const Value& value) {
        if (column == "id") return;
        GradeBand band;
        auto v = value.asInt();
        // A bad name or a non-integer value drops only that column; the other bands still load.
        if (!parseBand(column, band.lo, band.hi) || !v) {
            reportColumn(column, "is not a grade band with a drop id");
            return;
        }
        band.value = *v;
        bands.push_back(band);
    });
}

std::optional<int> MarketLevelRow::valueForGrade(int grade) const {
    // Both bounds are inclusive, so _40_45 covers 40 and 45. Where bands overlap, the first one
    // stored wins.
    for (const auto& band : bands)
        if (band.lo <= grade && grade <= band.hi) return band.value;
    return std::nullopt;
}

const MarketLevelTable& market_level_data() {
    return Tables::current().once<MarketLevelTable>("market_level_data", [] {
        return MarketLevelTable::load({"market_level_data", "id"});
    });
}

}  // namespace data
