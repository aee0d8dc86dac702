/*
 * Turns raw rows into typed grade rows, the level coming from the row's key and exp kept as a
 * double.
 */
#include "data/GradeExpTable.h"
#include "data/Tables.h"

namespace data {

GradeExpRow::GradeExpRow(Row raw) : Row(std::move(raw)) {
    level = intKey();
    exp = requiredNumber("exp");
}

const GradeExpTable& grade_exp_data() {
    return Tables::current().once<GradeExpTable>("grade_exp_data", [] {
        return GradeExpTable::load({"grade_exp_data", "level"});
    });
}

}  // namespace data
