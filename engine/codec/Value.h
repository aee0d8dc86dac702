#pragma once
// Dynamic values carried by the message codec.
//
// A Record maps field names to Values. A field that is not in the record is
// absent, which is distinct from 0, false or an empty text: the codec writes
// nothing for it and the peer reads it back as absent. Integers are 64-bit and
// never mix with doubles; texts are raw bytes (UTF-8 for anything readable).
// Values own their contents and copy deeply.

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

namespace detail {
// Field names are short; comparing them in 8-byte steps beats a library call.
inline bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const char* p = a.data();
    const char* q = b.data();
    size_t n = a.size();
    for (; n >= 8; n -= 8, p += 8, q += 8) {
        uint64_t x, y;
        std::memcpy(&x, p, 8);
        std::memcpy(&y, q, 8);
        if (x != y) return false;
    }
    for (; n > 0; --n) {
        if (*p++ != *q++) return false;
    }
    return true;
}
}  // namespace detail

class Value;
struct Field;
using List = std::vector<Value>;

class Record {
public:
    Record(std::initializer_list<Field> fields);  // a later field of the same name replaces an earlier one
    // Defined below, once Field is complete.
    Record();
    Record(const Record&);
    Record(Record&&) noexcept;
    Record& operator=(const Record&);
    Record& operator=(Record&&) noexcept;
    ~Record();

    // --- reading ---
    const Value* find(std::string_view name) const;  // nullptr when absent
    const Value& get(std::string_view name) const;   // an absent Value when missing
    bool has(std::string_view name) const { return find(name) != nullptr; }
    size_t size() const;
    bool empty() const;
    std::vector<Field>::const_iterator begin() const;
    std::vector<Field>::const_iterator end() const;

    // Typed reads: the fallback when the field is absent or of another kind.
    int64_t getInteger(std::string_view name, int64_t fallback = 0) const;
    bool getBoolean(std::string_view name, bool fallback = false) const;
    double getDouble(std::string_view name, double fallback = 0.0) const;  // integers widen
    const std::string& getText(std::string_view name) const;               // empty when not a text
    const List& getList(std::string_view name) const;                      // empty when not a list
    const Record& getRecord(std::string_view name) const;                  // empty when not a record

    // --- writing ---
    Record& set(std::string_view name, Value value);  // an absent value removes the field
    bool remove(std::string_view name);               // false when it was absent
    Value* findMutable(std::string_view name);

    // For decoders: appends an absent value under a name the record does not
    // hold yet (not checked) and returns it to be filled in place. The
    // reference stays valid until the next append.
    void reserve(size_t count);
    Value& appendNew(std::string_view name);

    // Same fields with equal values, in any order.
    bool operator==(const Record& other) const;

    // One line with every value, for tests and debugging. Records can carry
    // passwords and tokens: never log a description of one.
    std::string describe() const;

private:
    std::vector<Field> fields_;
};

class Value {
public:
    enum class Kind : uint8_t { Absent, Integer, Boolean, Double, Text, List, Record };

    Value() = default;
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    Value(T v) : data_(static_cast<int64_t>(v)) {}
    Value(bool v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(std::string_view v) : data_(std::string(v)) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(List v) : data_(std::move(v)) {}
    Value(Record v) : data_(std::move(v)) {}

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isAbsent() const { return kind() == Kind::Absent; }
    bool isInteger() const { return kind() == Kind::Integer; }
    bool isBoolean() const { return kind() == Kind::Boolean; }
    bool isDouble() const { return kind() == Kind::Double; }
    bool isText() const { return kind() == Kind::Text; }
    bool isList() const { return kind() == Kind::List; }
    bool isRecord() const { return kind() == Kind::Record; }

    // Reads of another kind give the fallback (or an empty text, list or record).
    int64_t asInteger(int64_t fallback = 0) const {
        const int64_t* v = std::get_if<int64_t>(&data_);
        return v ? *v : fallback;
    }
    bool asBoolean(bool fallback = false) const {
        const bool* v = std::get_if<bool>(&data_);
        return v ? *v : fallback;
    }
    double asDouble(double fallback = 0.0) const;  // an integer widens to a double
    const std::string& asText() const {
        const std::string* v = std::get_if<std::string>(&data_);
        return v ? *v : emptyText();
    }
    const List& asList() const {
        const List* v = std::get_if<List>(&data_);
        return v ? *v : emptyList();
    }
    const Record& asRecord() const;

    // nullptr when the value is of another kind.
    std::string* text();
    List* list();
    Record* record();

    // Replace the value in place and return the new content (decoders).
    void setInteger(int64_t v) { data_.emplace<int64_t>(v); }
    void setBoolean(bool v) { data_.emplace<bool>(v); }
    void setDouble(double v) { data_.emplace<double>(v); }
    std::string& makeText() { return data_.emplace<std::string>(); }
    List& makeList() { return data_.emplace<List>(); }
    Record& makeRecord() { return data_.emplace<Record>(); }

    bool operator==(const Value& other) const { return data_ == other.data_; }
    bool operator!=(const Value& other) const { return !(data_ == other.data_); }

    std::string describe() const;
    static const char* kindName(Kind kind);

private:
    static const std::string& emptyText();
    static const List& emptyList();

    std::variant<std::monostate, int64_t, bool, double, std::string, List, Record> data_;
};

struct Field {
    Field() = default;
    Field(std::string_view n) : name(n) {}
    Field(std::string n, Value v) : name(std::move(n)), value(std::move(v)) {}
    template <class T>
    Field(const char* n, T&& v) : name(n), value(std::forward<T>(v)) {}

    std::string name;
    Value value;
    bool operator==(const Field& other) const { return name == other.name && value == other.value; }
};

// Record members that need Field complete.
inline Record::Record() = default;
inline Record::Record(const Record&) = default;
inline Record::Record(Record&&) noexcept = default;
inline Record& Record::operator=(const Record&) = default;
inline Record& Record::operator=(Record&&) noexcept = default;
inline Record::~Record() = default;
inline size_t Record::size() const {
    return fields_.size();
}
inline bool Record::empty() const {
    return fields_.empty();
}
inline void Record::reserve(size_t count) {
    fields_.reserve(count);
}
inline std::vector<Field>::const_iterator Record::begin() const {
    return fields_.begin();
}
inline std::vector<Field>::const_iterator Record::end() const {
    return fields_.end();
}

// Printers for test failures.
inline void PrintTo(const Record& r, std::ostream* os) {
    *os << r.describe();
}
inline void PrintTo(const Value& v, std::ostream* os) {
    *os << v.describe();
}

}  // namespace engine
