#pragma once
// grade_exp_data: the experience that passes each player grade 1..150, keyed by
// the grade (column level). Grades 91 to 99 need halves, so exp is a fraction.

#include "data/Table.h"

namespace data {

struct GradeExpRow : Row {
    explicit GradeExpRow(Row raw);

    int level = 0;
    double exp = 0;
};

using GradeExpTable = Table<GradeExpRow>;
const GradeExpTable& grade_exp_data();

}  // namespace data
