#pragma once
// class_update_data: class advancement conditions, keyed by class x 1000 + n.

#include <string>

#include "data/Table.h"

namespace data {

struct ClassUpdateRow : Row {
    explicit ClassUpdateRow(Row raw);

    int id = 0;
    std::string task_des;
    int jump = 0;  // a SYSTEMID screen code
};

using ClassUpdateTable = Table<ClassUpdateRow>;
const ClassUpdateTable& class_update_data();

}  // namespace data
