#include "data/TableLoader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "data/TableSource.h"
#include "engine/base/Log.h"

namespace data {
namespace {

using Json = nlohmann::ordered_json;

Value toValue(const Json& j) {
    switch (j.type()) {
        case Json::value_t::number_integer:
            return Value::ofInt(j.get<long long>());
        case Json::value_t::number_unsigned: {
            auto u = j.get<unsigned long long>();
            return u > static_cast<unsigned long long>(INT64_MAX) ? Value::ofReal(static_cast<double>(u))
                                                                  : Value::ofInt(static_cast<long long>(u));
        }
        case Json::value_t::number_float:
            return Value::ofReal(j.get<double>());
        case Json::value_t::string:
            return Value::ofText(j.get<std::string>());
        case Json::value_t::boolean:
            return Value::ofInt(j.get<bool>() ? 1 : 0);
        case Json::value_t::array: {
            std::vector<Value> list;
            list.reserve(j.size());
            for (const auto& e : j) list.push_back(toValue(e));
            return Value::ofList(std::move(list));
        }
        default:
            return {};  // null and nested objects carry nothing a reader can use
    }
}

bool readKey(const TableSpec& spec, const Value& v, RowKey& key) {
    if (spec.keyKind == KeyKind::Text) {
        if (!v.asText()) return false;
        key = *v.asText();
        return true;
    }
    if (v.kind() != Value::Kind::Int || !v.asInt()) return false;
    key = *v.asInt();
    return true;
}

}  // namespace

std::vector<Row> parseTableRows(const TableSpec& spec, std::string_view text) {
    Json doc = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_array()) {
        engine::logf("data: %s is not a JSON array of rows; the table stays empty", spec.file().c_str());
        return {};
    }
    auto columns = std::make_shared<ColumnSet>();
    columns->table = spec.name;
    std::vector<Row> rows;
    rows.reserve(doc.size());
    size_t position = 0;
    for (const auto& object : doc) {
        ++position;
        if (!object.is_object()) {
            engine::logf("data: %s entry %zu is not an object; skipped", spec.file().c_str(), position);
            continue;
        }
        std::vector<std::pair<int, Value>> cells;
        cells.reserve(object.size());
        RowKey key;
        bool keyFound = false;
        for (const auto& [name, json] : object.items()) {
            Value v = toValue(json);
            if (v.isAbsent()) continue;
            if (name == spec.keyColumn) keyFound = readKey(spec, v, key);
            cells.emplace_back(columns->intern(name), std::move(v));
        }
        if (!keyFound) {
            engine::logf("data: %s entry %zu has no usable key %s; skipped", spec.file().c_str(), position,
                         spec.keyColumn.c_str());
            continue;
        }
        rows.emplace_back(columns, std::move(key), std::move(cells));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.key() < b.key(); });
    // A repeated key keeps its first row in file order.
    auto dup = std::adjacent_find(rows.begin(), rows.end(),
                                  [](const Row& a, const Row& b) { return a.key() == b.key(); });
    if (dup != rows.end()) {
        std::vector<Row> unique;
        unique.reserve(rows.size());
        for (auto& row : rows) {
            if (!unique.empty() && unique.back().key() == row.key()) {
                engine::logf("data: %s repeats key %s; the later row is skipped", spec.file().c_str(),
                             row.keyText().c_str());
                continue;
            }
            unique.push_back(std::move(row));
        }
        rows = std::move(unique);
    }
    return rows;
}

std::vector<Row> loadTableRows(const TableSpec& spec) {
    auto text = loadTableFile(spec.file());
    if (!text) {
        engine::logf("data: cannot read %s; the table stays empty", spec.file().c_str());
        return {};
    }
    return parseTableRows(spec, *text);
}

}  // namespace data
