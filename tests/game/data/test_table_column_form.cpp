// The column form of a table file reads like the object form: same rows,
// same absent cells, same reports for broken entries.
#include <gtest/gtest.h>

#include "data/Table.h"
#include "engine/base/Log.h"

namespace {

using data::RowTable;
using data::Value;

// The keys stand out of order, gold is whole in two rows and a fraction in the other, and cells
// are left out, so that sorting, number kinds and absent cells are all put to use.
const char* kObjects = R"([
  {"id": 2, "gold": 10, "name": "b", "list": [1, "x"]},
  {"id": 1, "gold": 0.5},
  {"id": 3, "name": "c", "nested": {"a": 1}, "gold": 7}
])";

// A cell belongs to the column at its position. Row 1 simply stops early, while row 3 needs a null
// for list to keep its nested value in the fifth place.
const char* kColumns = R"({"columns": ["id", "gold", "name", "list", "nested"],
 "rows": [
  [2, 10, "b", [1, "x"]],
  [1, 0.5],
  [3, 7, "c", null, {"a": 1}]
]})";

TEST(TableColumnForm, ReadsTheSameRowsAsTheObjectForm) {
    RowTable objects = RowTable::fromText({"objects", "id"}, kObjects);
    // Opened after the object form is loaded, so the silence demanded below concerns the column
    // form alone.
    engine::LogCapture log;
    RowTable columns = RowTable::fromText({"columns", "id"}, kColumns);
    EXPECT_EQ(log.lines().size(), 0u) << log.text();
    ASSERT_EQ(columns.size(), objects.size());
    for (int id = 1; id <= 3; ++id) {
        SCOPED_TRACE(id);
        const auto* a = objects.find(id);
        const auto* b = columns.find(id);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->getNumber("gold"), b->getNumber("gold"));
        EXPECT_EQ(a->getText("name"), b->getText("name"));
        EXPECT_EQ(a->has("list"), b->has("list"));
        EXPECT_FALSE(b->has("nested"));  // an object cell carries nothing, as in the object form
        // Neither the null in row 3 nor the missing tail of row 1 may add to the count.
        EXPECT_EQ(a->columnCount(), b->columnCount());
    }
    // The number kind is set per cell, not per column: 0.5 is Real while 10 in the same column
    // stays Int.
    EXPECT_EQ(columns.find(1)->get("gold")->kind(), Value::Kind::Real);
    EXPECT_EQ(columns.find(2)->get("gold")->kind(), Value::Kind::Int);
    const auto* list = columns.find(2)->get("list")->asList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(*(*list)[1].asText(), "x");
    // Keys come out in order, as in every table.
    std::vector<int> keys;
    for (const auto& row : columns) keys.push_back(row.intKey());
    EXPECT_EQ(keys, (std::vector<int>{1, 2, 3}));
}

TEST(TableColumnForm, BrokenFilesAndEntriesAreReported) {
    struct Case {
        const char* text;
        size_t rows;
        const char* logged;
    };
    // A fault in the header or the JSON itself leaves no rows, even when complete entries came
    // before the break. A faulty entry costs only itself: in the fifth case [1] and [4] survive.
    // Entries are numbered from 1 in the reports.
    const Case cases[] = {
        {R"({"rows": [[1]], "columns": ["id"]})", 0, "is not a JSON array"},  // rows before their columns
        {R"({"columns": ["id", 5], "rows": []})", 0, "column name that is not a text"},
        {R"({"columns": ["id", "id"], "rows": []})", 0, "names column id twice"},
        {R"({"columns": ["id"]})", 0, "is not a JSON array"},
        {R"({"columns": ["id"], "rows": [[1], {"id": 2}, 3, [4]]})", 2, "entry 2 is not a list of values"},
        {R"({"columns": ["id", "v"], "rows": [[1, 2, 3], [2, 1]]})", 1, "entry 1 has more than 2 values"},
        {R"({"columns": ["v", "id"], "rows": [[1], [2, 5]]})", 1, "entry 1 has no usable key id"},
        {R"({"columns": ["id"], "rows": [[1], [1]]})", 1, "repeats key 1"},
        {R"({"columns": ["id"], "rows": [[1],)", 0, "is not a JSON array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        RowTable t = RowTable::fromText({"bad", "id"}, c.text);
        EXPECT_EQ(t.size(), c.rows);
        // Looks for one fragment only, so further reports, such as the one for entry 3 in the
        // fifth case, do no harm.
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
    }
}

}  // namespace
