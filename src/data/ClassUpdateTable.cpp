#include "data/ClassUpdateTable.h"

namespace data {

ClassUpdateRow::ClassUpdateRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    task_des = requiredText("task_des");
    jump = requiredInt("jump");
}

const ClassUpdateTable& class_update_data() {
    static const ClassUpdateTable table = ClassUpdateTable::load({"class_update_data", "id"});
    return table;
}

}  // namespace data
