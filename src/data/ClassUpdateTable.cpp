/*
 * Reads class_update_data rows into typed fields, the id from the row's key and the rest from
 * required columns, and serves the table through the current Tables.
 */
#include "data/ClassUpdateTable.h"
#include "data/Tables.h"

namespace data {

ClassUpdateRow::ClassUpdateRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    task_des = requiredText("task_des");
    jump = requiredInt("jump");
}

const ClassUpdateTable& class_update_data() {
    return Tables::current().once<ClassUpdateTable>("class_update_data", [] {
        return ClassUpdateTable::load({"class_update_data", "id"});
    });
}

}  // namespace data
