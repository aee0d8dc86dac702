#include "engine/codec/Value.h"

#include <cstdio>

namespace engine {
namespace {

const Value& absentValue() {
    static const Value v;
    return v;
}
const Record& emptyRecord() {
    static const Record r;
    return r;
}

void describeText(const std::string& s, std::string& out) {
    out += '"';
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);  // UTF-8 passes through
        }
    }
    out += '"';
}

}  // namespace

// --- Record ---

Record::Record(std::initializer_list<Field> fields) {
    fields_.reserve(fields.size());
    for (const Field& f : fields) set(f.name, f.value);
}

const Value* Record::find(std::string_view name) const {
    for (const Field& f : fields_) {
        if (detail::sameName(f.name, name)) return &f.value;
    }
    return nullptr;
}

Value* Record::findMutable(std::string_view name) {
    for (Field& f : fields_) {
        if (detail::sameName(f.name, name)) return &f.value;
    }
    return nullptr;
}

const Value& Record::get(std::string_view name) const {
    const Value* v = find(name);
    return v ? *v : absentValue();
}

int64_t Record::getInteger(std::string_view name, int64_t fallback) const {
    return get(name).asInteger(fallback);
}
bool Record::getBoolean(std::string_view name, bool fallback) const {
    return get(name).asBoolean(fallback);
}
double Record::getDouble(std::string_view name, double fallback) const {
    return get(name).asDouble(fallback);
}
const std::string& Record::getText(std::string_view name) const {
    return get(name).asText();
}
const List& Record::getList(std::string_view name) const {
    return get(name).asList();
}
const Record& Record::getRecord(std::string_view name) const {
    return get(name).asRecord();
}

Record& Record::set(std::string_view name, Value value) {
    if (value.isAbsent()) {
        remove(name);
        return *this;
    }
    if (Value* v = findMutable(name)) {
        *v = std::move(value);
    } else {
        fields_.push_back(Field{std::string(name), std::move(value)});
    }
    return *this;
}

bool Record::remove(std::string_view name) {
    for (auto it = fields_.begin(); it != fields_.end(); ++it) {
        if (it->name == name) {
            fields_.erase(it);
            return true;
        }
    }
    return false;
}

Value& Record::appendNew(std::string_view name) {
    return fields_.emplace_back(name).value;
}

bool Record::operator==(const Record& other) const {
    if (fields_.size() != other.fields_.size()) return false;
    for (size_t i = 0; i < fields_.size(); ++i) {
        const Field& f = fields_[i];
        // Fast path: same order (both decoded from one type).
        if (other.fields_[i].name == f.name) {
            if (!(other.fields_[i].value == f.value)) return false;
            continue;
        }
        const Value* v = other.find(f.name);
        if (!v || !(*v == f.value)) return false;
    }
    return true;
}

std::string Record::describe() const {
    std::string out = "{";
    bool first = true;
    for (const Field& f : fields_) {
        if (!first) out += ", ";
        first = false;
        out += f.name;
        out += '=';
        out += f.value.describe();
    }
    out += '}';
    return out;
}

// --- Value ---

const std::string& Value::emptyText() {
    static const std::string s;
    return s;
}

const List& Value::emptyList() {
    static const List l;
    return l;
}

double Value::asDouble(double fallback) const {
    if (const double* d = std::get_if<double>(&data_)) return *d;
    if (const int64_t* i = std::get_if<int64_t>(&data_)) return static_cast<double>(*i);
    return fallback;
}

const Record& Value::asRecord() const {
    const Record* v = std::get_if<Record>(&data_);
    return v ? *v : emptyRecord();
}

std::string* Value::text() {
    return std::get_if<std::string>(&data_);
}
List* Value::list() {
    return std::get_if<List>(&data_);
}
Record* Value::record() {
    return std::get_if<Record>(&data_);
}

const char* Value::kindName(Kind kind) {
    switch (kind) {
        case Kind::Absent:
            return "absent";
        case Kind::Integer:
            return "integer";
        case Kind::Boolean:
            return "boolean";
        case Kind::Double:
            return "double";
        case Kind::Text:
            return "text";
        case Kind::List:
            return "list";
        case Kind::Record:
            return "record";
    }
    return "?";
}

std::string Value::describe() const {
    std::string out;
    switch (kind()) {
        case Kind::Absent:
            return "absent";
        case Kind::Integer:
            return std::to_string(asInteger());
        case Kind::Boolean:
            return asBoolean() ? "true" : "false";
        case Kind::Double: {
            char buf[40];
            std::snprintf(buf, sizeof buf, "%.17g", asDouble());
            return buf;
        }
        case Kind::Text:
            describeText(asText(), out);
            return out;
        case Kind::List: {
            out = "[";
            bool first = true;
            for (const Value& v : asList()) {
                if (!first) out += ", ";
                first = false;
                out += v.describe();
            }
            out += ']';
            return out;
        }
        case Kind::Record:
            return asRecord().describe();
    }
    return out;
}

}  // namespace engine
