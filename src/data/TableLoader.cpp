#include "data/TableLoader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "data/Tables.h"
#include "engine/base/Log.h"

namespace data {
namespace {

using Json = nlohmann::json;

// Streams a table file into rows without building a document first: the big
// tables are loaded whole on first use, and a document would double the work.
// Both file forms come through here; see TableLoader.h.
class RowReader : public nlohmann::json_sax<Json> {
public:
    RowReader(const TableDef& def, std::shared_ptr<ColumnSet> columns)
        : def_(def), columns_(std::move(columns)) {}

    std::vector<Row> rows;
    bool wrongShape = false;  // not an array of rows nor the column form

    // --- scalars
    bool null() override { return put(Value()); }
    bool boolean(bool v) override { return put(Value::ofInt(v ? 1 : 0)); }
    bool number_integer(number_integer_t v) override { return put(Value::ofInt(v)); }
    bool number_unsigned(number_unsigned_t v) override {
        return put(v > static_cast<number_unsigned_t>(INT64_MAX) ? Value::ofReal(static_cast<double>(v))
                                                                 : Value::ofInt(static_cast<long long>(v)));
    }
    bool number_float(number_float_t v, const string_t&) override { return put(Value::ofReal(v)); }
    bool string(string_t& v) override { return put(Value::ofText(std::move(v))); }
    bool binary(binary_t&) override { return put(Value()); }

    // --- containers
    bool start_object(std::size_t) override;
    bool end_object() override;
    bool start_array(std::size_t) override;
    bool end_array() override;
    bool key(string_t& name) override;

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    enum class Form { Unknown, Objects, Columns };
    enum class Header { None, ColumnNames, RowLists };

    // Depth of the list that holds the rows: the file itself, or the column form's "rows".
    int rowDepth() const { return form_ == Form::Objects ? 1 : 2; }
    bool put(Value v);
    void beginRow();
    void endRow();
    void skipEntry(const char* what);
    int columnOf(const std::string& name);
    bool wrong() {
        wrongShape = true;
        return false;
    }

    const TableDef& def_;
    std::shared_ptr<ColumnSet> columns_;
    Form form_ = Form::Unknown;
    Header header_ = Header::None;
    int depth_ = 0;        // containers open
    int skipDepth_ = 0;    // > 0 while inside a container whose content carries nothing
    size_t position_ = 0;  // entries of the row list seen, from 1
    bool inRow_ = false;
    int column_ = -1;                // object form: the column of the next value
    size_t place_ = 0;               // column form: the place of the next value
    std::vector<int> placeColumns_;  // column form: column index of each place
    int keyPlace_ = -1;
    std::vector<std::pair<int, Value>> cells_;
    std::vector<int> lastNames_;             // object form: the columns of the previous row, in its order
    std::vector<std::vector<Value>> lists_;  // lists being read inside the current cell
};

bool RowReader::start_object(std::size_t) {
    ++depth_;
    if (skipDepth_ > 0) return true;
    if (depth_ == 1) {
        form_ = Form::Columns;
        return true;
    }
    if (form_ == Form::Columns && depth_ == 2) return wrong();  // a header member that is an object
    if (!inRow_ && depth_ == rowDepth() + 1 && form_ == Form::Objects) {
        beginRow();
        return true;
    }
    // An object inside a cell, or a row of the column form given as an object.
    if (!inRow_ && form_ == Form::Columns && depth_ == 3) skipEntry("is not a list of values");
    skipDepth_ = depth_;
    return true;
}

bool RowReader::end_object() {
    if (skipDepth_ == depth_) {
        skipDepth_ = 0;
        --depth_;
        // An object as a cell carries nothing a reader can use; it holds its place.
        return inRow_ ? put(Value()) : true;
    }
    if (skipDepth_ > 0) {
        --depth_;
        return true;
    }
    if (inRow_ && depth_ == rowDepth() + 1) endRow();
    if (depth_ == 1 && header_ != Header::RowLists) return wrong();
    --depth_;
    return true;
}

bool RowReader::start_array(std::size_t) {
    ++depth_;
    if (skipDepth_ > 0) return true;
    if (depth_ == 1) {
        form_ = Form::Objects;
        return true;
    }
    if (form_ == Form::Columns && depth_ == 2) {
        if (header_ == Header::ColumnNames || header_ == Header::RowLists) return true;
        return wrong();
    }
    if (form_ == Form::Columns && depth_ == 3 && header_ == Header::RowLists && !inRow_) {
        beginRow();
        return true;
    }
    if (inRow_) {
        lists_.emplace_back();
        return true;
    }
    // A scalar-free array where a row should stand (object form).
    skipEntry("is not an object");
    skipDepth_ = depth_;
    return true;
}

bool RowReader::end_array() {
    if (skipDepth_ == depth_) {
        skipDepth_ = 0;
        --depth_;
        return true;
    }
    if (skipDepth_ > 0) {
        --depth_;
        return true;
    }
    if (inRow_ && !lists_.empty()) {
        std::vector<Value> list = std::move(lists_.back());
        lists_.pop_back();
        --depth_;
        return put(Value::ofList(std::move(list)));
    }
    if (inRow_ && form_ == Form::Columns && depth_ == 3) endRow();
    --depth_;
    return true;
}

bool RowReader::key(string_t& name) {
    if (skipDepth_ > 0) return true;
    if (form_ == Form::Columns && depth_ == 1) {
        if (name == "columns" && header_ == Header::None) {
            header_ = Header::ColumnNames;
            return true;
        }
        if (name == "rows" && header_ == Header::ColumnNames) {
            header_ = Header::RowLists;
            return true;
        }
        return wrong();
    }
    if (inRow_ && lists_.empty()) column_ = columnOf(name);
    return true;
}

bool RowReader::put(Value v) {
    if (skipDepth_ > 0) return true;
    if (inRow_ && !lists_.empty()) {
        lists_.back().push_back(std::move(v));
        return true;
    }
    if (inRow_ && form_ == Form::Objects) {
        if (!v.isAbsent()) cells_.emplace_back(column_, std::move(v));
        return true;
    }
    if (inRow_ && form_ == Form::Columns) {
        size_t place = place_++;
        if (place >= placeColumns_.size()) {
            if (place == placeColumns_.size())
                engine::logf("data: %s entry %zu has more than %zu values; skipped", def_.file().c_str(),
                             position_, placeColumns_.size());
            return true;
        }
        if (!v.isAbsent()) cells_.emplace_back(placeColumns_[place], std::move(v));
        return true;
    }
    if (depth_ == 0) return wrong();  // a bare value as the whole file
    if (form_ == Form::Objects && depth_ == 1) {
        skipEntry("is not an object");
        return true;
    }
    if (form_ == Form::Columns && depth_ == 2 && header_ == Header::ColumnNames) {
        const std::string* name = v.asText();
        if (!name) {
            engine::logf("data: %s has a column name that is not a text", def_.file().c_str());
            return wrong();
        }
        if (columns_->find(*name) >= 0) {
            engine::logf("data: %s names column %s twice", def_.file().c_str(), name->c_str());
            return wrong();
        }
        if (*name == def_.keyColumn) keyPlace_ = static_cast<int>(placeColumns_.size());
        placeColumns_.push_back(columns_->intern(*name));
        return true;
    }
    if (form_ == Form::Columns && depth_ == 2 && header_ == Header::RowLists) {
        skipEntry("is not a list of values");
        return true;
    }
    return wrong();  // a header member that is a bare value
}

void RowReader::beginRow() {
    ++position_;
    inRow_ = true;
    column_ = -1;
    place_ = 0;
    cells_.clear();  // a scratch list: its room is kept from row to row
}

void RowReader::endRow() {
    inRow_ = false;
    if (form_ == Form::Objects) {
        lastNames_.clear();
        for (const auto& cell : cells_) lastNames_.push_back(cell.first);
    }
    if (form_ == Form::Columns && place_ > placeColumns_.size()) return;  // reported in put
    RowKey key;
    bool keyFound = false;
    int keyColumn = form_ == Form::Objects ? columns_->find(def_.keyColumn)
                                           : (keyPlace_ >= 0 ? placeColumns_[keyPlace_] : -1);
    for (const auto& [index, value] : cells_) {
        if (index != keyColumn) continue;
        if (def_.keyKind == KeyKind::Text) {
            if (const std::string* text = value.asText()) {
                key = *text;
                keyFound = true;
            }
        } else if (value.kind() == Value::Kind::Int && value.asInt()) {
            key = *value.asInt();
            keyFound = true;
        }
        break;
    }
    if (!keyFound) {
        engine::logf("data: %s entry %zu has no usable key %s; skipped", def_.file().c_str(), position_,
                     def_.keyColumn.c_str());
        return;
    }
    // Each row keeps exactly its own cells: a table holds many rows.
    std::vector<std::pair<int, Value>> cells(std::make_move_iterator(cells_.begin()),
                                             std::make_move_iterator(cells_.end()));
    rows.emplace_back(columns_, std::move(key), std::move(cells));
}

// Rows of one file mostly name their columns in the same order, so the column
// at the same place in the previous row is tried before the name is looked up.
int RowReader::columnOf(const std::string& name) {
    size_t place = cells_.size();
    if (place < lastNames_.size() && columns_->names[lastNames_[place]] == name) return lastNames_[place];
    return columns_->intern(name);
}

void RowReader::skipEntry(const char* what) {
    ++position_;
    engine::logf("data: %s entry %zu %s; skipped", def_.file().c_str(), position_, what);
}

}  // namespace

std::vector<Row> parseTableRows(const TableDef& def, std::string_view text) {
    auto columns = std::make_shared<ColumnSet>();
    columns->table = def.name;
    RowReader reader(def, columns);
    bool parsed = Json::sax_parse(text.begin(), text.end(), &reader);
    if (!parsed || reader.wrongShape) {
        engine::logf("data: %s is not a JSON array of rows; the table stays empty", def.file().c_str());
        return {};
    }
    std::vector<Row> rows = std::move(reader.rows);
    // Files are written in key order; sorting is for the ones that are not.
    if (!std::is_sorted(rows.begin(), rows.end(),
                        [](const Row& a, const Row& b) { return a.key() < b.key(); }))
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Row& a, const Row& b) { return a.key() < b.key(); });
    // A repeated key keeps its first row in file order.
    auto dup = std::adjacent_find(rows.begin(), rows.end(),
                                  [](const Row& a, const Row& b) { return a.key() == b.key(); });
    if (dup != rows.end()) {
        std::vector<Row> unique;
        unique.reserve(rows.size());
        for (auto& row : rows) {
            if (!unique.empty() && unique.back().key() == row.key()) {
                engine::logf("data: %s repeats key %s; the later row is skipped", def.file().c_str(),
                             row.keyText().c_str());
                continue;
            }
            unique.push_back(std::move(row));
        }
        rows = std::move(unique);
    }
    return rows;
}

std::vector<Row> loadTableRows(const TableDef& def) {
    auto text = loadTableFile(def.file());
    if (!text) {
        engine::logf("data: cannot read %s; the table stays empty", def.file().c_str());
        return {};
    }
    return parseTableRows(def, *text);
}

}  // namespace data
