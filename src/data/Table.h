#pragma once
// A read-only data table: rows of type R (Row or a typed row derived from it),
// keyed by an integer id or a text key, kept in key order. A table is built
// once on first use by its accessor function and shared for the whole run.
//
// Adding a table: a row struct deriving from Row that reads its columns in its
// constructor, `using XTable = Table<XRow>;`, and an accessor
//   const XTable& x_data() { static const XTable t = XTable::load({"x_data", "id"}); return t; }

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "data/Row.h"
#include "data/TableLoader.h"
#include "engine/base/Log.h"

namespace data {

// A lookup that the game treats as fatal to the current operation; the
// engine's error boundary reports it with a trace and the run goes on.
class MissingRowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The message of a stopping lookup: before + key + after.
struct MissingRowMessage {
    const char* before;
    const char* after;
};
// The three lookups whose miss stops the operation: the stage set-up, the
// wave and boss team set-up, and a kill reward's items.
inline constexpr MissingRowMessage kMissingStage{"there is no data of level ", " in leveldata"};
inline constexpr MissingRowMessage kMissingMonsterTeam{"there is no data of team ",
                                                       " in monster team data!!!"};
inline constexpr MissingRowMessage kMissingRewardItem{"", " is nil"};

template <class R, class K = int>
class Table {
    static_assert(std::is_base_of_v<Row, R>, "table rows derive from data::Row");
    static_assert(std::is_same_v<K, int> || std::is_same_v<K, std::string>, "keys are int or text");

public:
    using RowType = R;
    using KeyType = K;
    static constexpr KeyKind kKeyKind = std::is_same_v<K, int> ? KeyKind::Int : KeyKind::Text;

    Table() = default;

    // Builds the table from the definition's file (see TableSource.h).
    static Table load(TableDef def) {
        def.keyKind = kKeyKind;
        return Table(def.name, loadTableRows(def));
    }
    // Builds the table from file text (tests, tools).
    static Table fromText(TableDef def, std::string_view text) {
        def.keyKind = kKeyKind;
        return Table(def.name, parseTableRows(def, text));
    }

    const std::string& name() const { return name_; }

    // The row, or nullptr after reporting the missing key.
    const R* find(const K& key) const {
        const R* row = tryFind(key);
        if (!row) reportMissing(key);
        return row;
    }
    // The row, or nullptr silently: for readers that tolerate a miss.
    const R* tryFind(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &rows_[it->second];
    }
    bool contains(const K& key) const { return index_.count(key) != 0; }
    // The row, or throws MissingRowError(before + key + after): for the lookups
    // whose miss stops the operation that needed it.
    const R& require(const K& key, std::string_view before, std::string_view after) const {
        if (const R* row = tryFind(key)) return *row;
        throw MissingRowError(std::string(before) + keyString(key) + std::string(after));
    }

    const R& require(const K& key, const MissingRowMessage& message) const {
        return require(key, message.before, message.after);
    }

    // Whole-table reads, in key order.
    size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    auto begin() const { return rows_.cbegin(); }
    auto end() const { return rows_.cend(); }
    const std::vector<R>& rows() const { return rows_; }
    // Keys 1, 2, ... running without a gap (integer tables).
    int count() const {
        static_assert(std::is_same_v<K, int>, "count walks integer keys");
        int n = 0;
        while (contains(n + 1)) ++n;
        return n;
    }

private:
    Table(std::string name, std::vector<Row> raw) : name_(std::move(name)) {
        rows_.reserve(raw.size());
        index_.reserve(raw.size());
        for (auto& row : raw) {
            K key = keyOf(row);
            rows_.emplace_back(std::move(row));
            index_.emplace(std::move(key), rows_.size() - 1);
        }
    }

    static K keyOf(const Row& row) {
        if constexpr (std::is_same_v<K, int>) {
            return row.intKey();
        } else {
            return row.textKey();
        }
    }
    static std::string keyString(const K& key) {
        if constexpr (std::is_same_v<K, int>) {
            return std::to_string(key);
        } else {
            return key;
        }
    }
    void reportMissing(const K& key) const {
        engine::logf("data: %s has no row for key %s", name_.c_str(), keyString(key).c_str());
    }

    std::string name_;
    std::vector<R> rows_;  // key order
    std::unordered_map<K, size_t> index_;
};

using RowTable = Table<Row>;
using TextKeyRowTable = Table<Row, std::string>;

}  // namespace data
