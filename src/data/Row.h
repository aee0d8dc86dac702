#pragma once
// One record of a data table: named columns, each present or absent. Readers
// that want typed fields derive a row struct from Row and fill it in their
// constructor; the raw columns stay readable through the base.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "data/Value.h"

namespace data {

// Column names of one table, shared by its rows; index order is the order in
// which the file first names each column.
struct ColumnSet {
    // Looks names up without building a string for each lookup.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::string table;
    std::vector<std::string> names;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> index;

    int intern(const std::string& name);
    int find(std::string_view name) const;  // -1 when no row of the table has it
};

using RowKey = std::variant<int, std::string>;

// An item id and a count, as cost and reward families carry them.
struct ItemCount {
    int id = 0;
    int num = 0;
    bool operator==(const ItemCount&) const = default;
};

class Row {
public:
    Row() = default;
    Row(std::shared_ptr<const ColumnSet> columns, RowKey key, std::vector<std::pair<int, Value>> cells);

    // --- key
    const RowKey& key() const { return key_; }
    int intKey() const;                  // 0 for a text key
    const std::string& textKey() const;  // empty for an integer key
    std::string keyText() const;         // the key as it prints in messages
    std::string_view tableName() const;

    // --- single columns; absent never reads as 0
    const Value* get(std::string_view column) const;  // nullptr when absent
    bool has(std::string_view column) const { return get(column) != nullptr; }
    std::optional<int> getInt(std::string_view column) const;
    std::optional<double> getNumber(std::string_view column) const;
    std::optional<std::string> getText(std::string_view column) const;
    int intOr(std::string_view column, int fallback) const;
    double numberOr(std::string_view column, double fallback) const;
    std::string textOr(std::string_view column, std::string_view fallback) const;

    // --- numbered column families: prefix + n + suffix for n = 1, 2, ...
    static std::string familyColumn(std::string_view prefix, int n, std::string_view suffix = {});
    // The cell of one family member, named without building a string; nullptr when absent.
    const Value* getMember(std::string_view prefix, int n, std::string_view suffix = {}) const;
    std::optional<int> memberInt(std::string_view prefix, int n, std::string_view suffix = {}) const;
    std::optional<double> memberNumber(std::string_view prefix, int n, std::string_view suffix = {}) const;
    std::optional<std::string> memberText(std::string_view prefix, int n, std::string_view suffix = {}) const;
    // Entries from 1 up to the first missing number: a gap ends the family.
    int familySize(std::string_view prefix, std::string_view suffix = {}) const;
    // The int values of a family, in order, ending at the first missing or non-integer entry.
    std::vector<int> intFamily(std::string_view prefix, std::string_view suffix = {}) const;
    // Pairs (id, count) of a family and its companion, e.g. material1 / material1_num. The
    // family ends at the first missing id; a missing companion is reported and reads 0.
    std::vector<std::pair<int, int>> intPairFamily(std::string_view idPrefix, std::string_view countPrefix,
                                                   std::string_view countSuffix = {}) const;

    // The cost family material1 / material1_num, material2 / material2_num, ...
    std::vector<ItemCount> materialFamily() const;

    // --- column walk, in file order
    template <class F>
    void forEachColumn(F&& f) const {
        for (const auto& [index, value] : cells_) f(std::string_view(columns_->names[index]), value);
    }
    size_t columnCount() const { return cells_.size(); }

protected:
    // Typed rows read their required columns through these: a missing or
    // mistyped value is reported with the table and key and reads as neutral.
    int requiredInt(std::string_view column) const;
    double requiredNumber(std::string_view column) const;
    std::string requiredText(std::string_view column) const;
    std::optional<int> optionalInt(std::string_view column) const;
    std::optional<double> optionalNumber(std::string_view column) const;
    std::optional<std::string> optionalText(std::string_view column) const;
    void reportColumn(std::string_view column, const char* problem) const;

private:
    std::shared_ptr<const ColumnSet> columns_;
    RowKey key_;
    std::vector<std::pair<int, Value>> cells_;  // sorted by column index
};

}  // namespace data
