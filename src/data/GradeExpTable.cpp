#include "data/GradeExpTable.h"

namespace data {

GradeExpRow::GradeExpRow(Row raw) : Row(std::move(raw)) {
    level = intKey();
    exp = requiredNumber("exp");
}

const GradeExpTable& grade_exp_data() {
    static const GradeExpTable table = GradeExpTable::load({"grade_exp_data", "level"});
    return table;
}

}  // namespace data
