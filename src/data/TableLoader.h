#pragma once
// Parses a table file into rows. The file is a JSON array of objects, one
// object a row; the table's key column names the row. Large tables may use
// the column form instead, {"columns": [names], "rows": [[values], ...]}, in
// which each value stands under the column of its place and a row may stop
// short. Integers stay whole numbers, numbers with a fraction become
// fractions, strings stay texts (also when they look like numbers), arrays
// become lists, null counts as absent. Rows whose key is missing, mistyped or
// repeated are reported and skipped.

#include <string>
#include <string_view>
#include <vector>

#include "data/Row.h"

namespace data {

enum class KeyKind { Int, Text };

struct TableDef {
    std::string name;       // "item_data"; the file is "data/" + name + ".json"
    std::string keyColumn;  // "id", "ID", "level"
    KeyKind keyKind = KeyKind::Int;

    std::string file() const { return "data/" + name + ".json"; }
};

// Rows sorted by key. A broken file is reported and gives no rows.
std::vector<Row> parseTableRows(const TableDef& def, std::string_view text);
// Reads the definition's file through the table source and parses it.
std::vector<Row> loadTableRows(const TableDef& def);

}  // namespace data
