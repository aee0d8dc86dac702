/*
 * Stores a record as cells sorted by column number, with the names held once in a ColumnSet shared
 * by the table's rows. A lookup turns the name into a number and then searches the cells; the
 * typed getters, the numbered families and the required and optional readers all go through get.
 * The get and member readers stay silent on a bad value, while the required and optional ones log
 * it.
 */
#include "data/Row.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace data {

int ColumnSet::intern(const std::string& name) {
    // The candidate number is the current size of names, so the push below lands at exactly that
    // position. A known name keeps its first number and adds nothing, which keeps names and index
    // in step.
    auto [it, inserted] = index.try_emplace(name, static_cast<int>(names.size()));
    if (inserted) names.push_back(name);
    return it->second;
}

int ColumnSet::find(std::string_view name) const {
    auto it = index.find(name);
    return it == index.end() ? -1 : it->second;
}

Row::Row(std::shared_ptr<const ColumnSet> columns, RowKey key, std::vector<std::pair<int, Value>> cells)
    : columns_(std::move(columns)), key_(std::move(key)), cells_(std::move(cells)) {
    auto byColumn = [](const auto& a, const auto& b) { return a.first < b.first; };
    // get searches by halves and would miss cells if they were out of order. Cells that arrive
    // sorted cost just this one pass.
    if (!std::is_sorted(cells_.begin(), cells_.end(), byColumn))
        std::sort(cells_.begin(), cells_.end(), byColumn);
}

int Row::intKey() const {
    const int* k = std::get_if<int>(&key_);
    return k ? *k : 0;
}

const std::string& Row::textKey() const {
    // The function returns a reference, so the empty result needs storage that outlives the call.
    static const std::string empty;
    const std::string* k = std::get_if<std::string>(&key_);
    return k ? *k : empty;
}

std::string Row::keyText() const {
    if (const int* k = std::get_if<int>(&key_)) return std::to_string(*k);
    return std::get<std::string>(key_);
}

std::string_view Row::tableName() const {
    // A default-constructed row has no column set, yet its messages still need a table name.
    return columns_ ? std::string_view(columns_->table) : "?";
}

const Value* Row::get(std::string_view column) const {
    if (!columns_) return nullptr;
    int index = columns_->find(column);
    if (index < 0) return nullptr;
    // lower_bound stops at the first cell not below the wanted number, which may belong to another
    // column. With cells for columns 0, 2 and 5, a search for 3 lands on 5, so the number is
    // compared before the value is returned. A stored cell marked absent counts as missing too.
    auto it = std::lower_bound(cells_.begin(), cells_.end(), index,
                               [](const auto& cell, int i) { return cell.first < i; });
    if (it == cells_.end() || it->first != index || it->second.isAbsent()) return nullptr;
    return &it->second;
}

std::optional<int> Row::getInt(std::string_view column) const {
    const Value* v = get(column);
    // Absent and not convertible both give nullopt here; optionalInt tells them apart by logging
    // the second.
    return v ? v->asInt() : std::nullopt;
}

std::optional<double> Row::getNumber(std::string_view column) const {
    const Value* v = get(column);
    return v ? v->asNumber() : std::nullopt;
}

std::optional<std::string> Row::getText(std::string_view column) const {
    const Value* v = get(column);
    // The text is tested before it is dereferenced, so a cell of another type gives nullopt.
    if (!v || !v->asText()) return std::nullopt;
    return *v->asText();
}

int Row::intOr(std::string_view column, int fallback) const {
    return getInt(column).value_or(fallback);
}

double Row::numberOr(std::string_view column, double fallback) const {
    return getNumber(column).value_or(fallback);
}

std::string Row::textOr(std::string_view column, std::string_view fallback) const {
    auto t = getText(column);
    return t ? *t : std::string(fallback);
}

std::string Row::familyColumn(std::string_view prefix, int n, std::string_view suffix) {
    std::string name(prefix);
    name += std::to_string(n);
    name += suffix;
    return name;
}

const Value* Row::getMember(std::string_view prefix, int n, std::string_view suffix) const {
    char name[96];
    auto number = std::to_string(n);
    size_t size = prefix.size() + number.size() + suffix.size();
    // Names that do not fit the buffer take the slower route through a built string, with the same
    // result. "material", 1 and "_num" need 8 + 1 + 4 = 13 characters and stay in the buffer.
    if (size > sizeof name) return get(familyColumn(prefix, n, suffix));
    char* at = std::copy(prefix.begin(), prefix.end(), name);
    at = std::copy(number.begin(), number.end(), at);
    std::copy(suffix.begin(), suffix.end(), at);
    // The view carries its own length, so the buffer needs no terminator.
    return get(std::string_view(name, size));
}

std::optional<int> Row::memberInt(std::string_view prefix, int n, std::string_view suffix) const {
    const Value* v = getMember(prefix, n, suffix);
    return v ? v->asInt() : std::nullopt;
}

std::optional<double> Row::memberNumber(std::string_view prefix, int n, std::string_view suffix) const {
    const Value* v = getMember(prefix, n, suffix);
    return v ? v->asNumber() : std::nullopt;
}

std::optional<std::string> Row::memberText(std::string_view prefix, int n, std::string_view suffix) const {
    const Value* v = getMember(prefix, n, suffix);
    if (!v || !v->asText()) return std::nullopt;
    return *v->asText();
}

// Any present cell counts here, whatever its type, so the result can exceed the length of
// intFamily, which stops at a non-integer. With members 1, 2 and 4 present the size is 2.
int Row::familySize(std::string_view prefix, std::string_view suffix) const {
    int n = 0;
    while (getMember(prefix, n + 1, suffix)) ++n;
    return n;
}

std::vector<int> Row::intFamily(std::string_view prefix, std::string_view suffix) const {
    std::vector<int> out;
    for (int n = 1;; ++n) {
        auto v = memberInt(prefix, n, suffix);
        if (!v) break;
        out.push_back(*v);
    }
    return out;
}

std::vector<std::pair<int, int>> Row::intPairFamily(std::string_view idPrefix, std::string_view countPrefix,
                                                    std::string_view countSuffix) const {
    std::vector<std::pair<int, int>> out;
    for (int n = 1;; ++n) {
        auto id = memberInt(idPrefix, n);
        if (!id) break;
        auto count = memberInt(countPrefix, n, countSuffix);
        // memberInt gives nullopt for a mistyped count as well, so that is reported in the same
        // words. The pair is kept with count 0, so later pairs hold their positions.
        if (!count) reportColumn(familyColumn(countPrefix, n, countSuffix), "is missing");
        out.emplace_back(*id, count.value_or(0));
    }
    return out;
}

std::vector<ItemCount> Row::materialFamily() const {
    std::vector<ItemCount> out;
    for (const auto& [id, num] : intPairFamily("material", "material", "_num")) out.push_back({id, num});
    return out;
}

// The views are copied into strings because %s needs a terminating zero, which a string_view does
// not promise.
void Row::reportColumn(std::string_view column, const char* problem) const {
    std::string table(tableName());
    std::string key = keyText();
    std::string col(column);
    engine::logf("data: %s row %s: column %s %s", table.c_str(), key.c_str(), col.c_str(), problem);
}

// The two failures get separate messages but the same result, 0, so a caller cannot tell them from
// a real 0. Loading goes on with the remaining columns.
int Row::requiredInt(std::string_view column) const {
    const Value* v = get(column);
    if (!v) {
        reportColumn(column, "is missing");
        return 0;
    }
    auto i = v->asInt();
    if (!i) reportColumn(column, "is not a whole number");
    return i.value_or(0);
}

double Row::requiredNumber(std::string_view column) const {
    const Value* v = get(column);
    if (!v) {
        reportColumn(column, "is missing");
        return 0;
    }
    auto d = v->asNumber();
    if (!d) reportColumn(column, "is not a number");
    return d.value_or(0);
}

// Both failures read as an empty string, after a message naming the cause.
std::string Row::requiredText(std::string_view column) const {
    const Value* v = get(column);
    if (!v) {
        reportColumn(column, "is missing");
        return {};
    }
    if (!v->asText()) {
        reportColumn(column, "is not a text");
        return {};
    }
    return *v->asText();
}

// Absence is normal here and stays silent. A value of the wrong type is logged and then also reads
// as nullopt, so callers handle a single empty case.
std::optional<int> Row::optionalInt(std::string_view column) const {
    const Value* v = get(column);
    if (!v) return std::nullopt;
    auto i = v->asInt();
    if (!i) reportColumn(column, "is not a whole number");
    return i;
}

std::optional<double> Row::optionalNumber(std::string_view column) const {
    const Value* v = get(column);
    if (!v) return std::nullopt;
    auto d = v->asNumber();
    if (!d) reportColumn(column, "is not a number");
    return d;
}

std::optional<std::string> Row::optionalText(std::string_view column) const {
    const Value* v = get(column);
    if (!v) return std::nullopt;
    // As with the numbers, a wrong type is logged before it is treated as absent.
    if (!v->asText()) {
        reportColumn(column, "is not a text");
        return std::nullopt;
    }
    return *v->asText();
}

}  // namespace data
