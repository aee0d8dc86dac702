#pragma once
// Dynamic values carried by the message codec.
//
// A Record maps field names to Values. A field that is not in the record is
// absent, which is distinct from 0, false or an empty text: the codec writes
// nothing for it and the peer reads it back as absent. Integers are 64-bit and
// never mix with doubles; texts are raw bytes (UTF-8 for anything readable).
// Values own their contents and copy deeply.

#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// Field names are short; comparing them in a few overlapping word loads
// beats a library call and a loop over the bytes.
inline bool sameName(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    const char* p = a.data();
    const char* q = b.data();
    auto load8 = [](const char* s) {
        uint64_t v;
        std::memcpy(&v, s, 8);
        return v;
    };
    auto load4 = [](const char* s) {
        uint32_t v;
        std::memcpy(&v, s, 4);
        return v;
    };
    if (n >= 8) {
        for (size_t i = 0; i + 8 < n; i += 8) {
            if (load8(p + i) != load8(q + i)) return false;
        }
        return load8(p + n - 8) == load8(q + n - 8);
    }
    if (n >= 4) return load4(p) == load4(q) && load4(p + n - 4) == load4(q + n - 4);
    for (size_t i = 0; i < n; ++i) {
        if (p[i] != q[i]) return false;
    }
    return true;
}
}  // namespace detail

class Value;
struct Field;
class Record;
using List = std::vector<Value>;

namespace detail {
// Storage of records and lists is recycled per thread (decoders make and drop
// many of one shape). A record that dies hands its field slots back with
// their names kept and their values emptied, filed by its size and first
// name; a list hands back its emptied element array. Both caches are bounded;
// what does not fit is freed.
void recycleFields(std::vector<Field>& fields) noexcept;
void recycleList(List& list) noexcept;
void takeList(List& list, size_t count);  // `list` is empty; room for `count` after
// Frees what this thread's caches hold (for leak checks that count every
// allocation made while handling one input).
void releaseRecycledStorage() noexcept;

// Fills a record for a decoder: up to `count` fields, each under a name the
// record does not hold yet. The first field takes slots of a dead record of
// the same size and first name when there is one; a slot keeps its old name
// when it matches, so a run of records of one type copies no names. Slots
// left over are dropped when the fill ends.
class RecordFill {
public:
    RecordFill(Record& target, size_t count);
    RecordFill(const RecordFill&) = delete;
    RecordFill& operator=(const RecordFill&) = delete;
    ~RecordFill();

    // The value of the next field, absent, to be filled in place; valid until the next add.
    Value& add(const std::string& name);

private:
    Value& addSlow(const std::string& name);

    std::vector<Field>& fields_;
    size_t count_;
    Field* next_ = nullptr;  // old slots still to fill, up to end_
    Field* end_ = nullptr;
};
}  // namespace detail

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
    friend class detail::RecordFill;

    std::vector<Field> fields_;
};

class Value {
public:
    enum class Kind : uint8_t { Absent, Integer, Boolean, Double, Text, List, Record };

    Value() noexcept : bits_(0) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    Value(T v) : bits_(static_cast<uint64_t>(static_cast<int64_t>(v))), kind_(Kind::Integer) {}
    Value(bool v) : bits_(v ? 1 : 0), kind_(Kind::Boolean) {}
    Value(double v) : bits_(std::bit_cast<uint64_t>(v)), kind_(Kind::Double) {}
    Value(const char* v) : text_(v), kind_(Kind::Text) {}
    Value(std::string_view v) : text_(v), kind_(Kind::Text) {}
    Value(std::string v) : text_(std::move(v)), kind_(Kind::Text) {}
    Value(List v) : list_(std::move(v)), kind_(Kind::List) {}
    Value(Record v) : record_(std::move(v)), kind_(Kind::Record) {}

    Value(const Value& other) : bits_(0) {
        if (other.kind_ > Kind::Double) {
            copyFrom(other);
        } else {
            bits_ = other.bits_;
            kind_ = other.kind_;
        }
    }
    Value(Value&& other) noexcept : bits_(0) {
        if (other.kind_ > Kind::Double) {
            moveFrom(std::move(other));
        } else {
            bits_ = other.bits_;
            kind_ = other.kind_;
        }
    }
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value() {
        if (kind_ > Kind::Double) destroyContent();
    }

    Kind kind() const { return kind_; }
    bool isAbsent() const { return kind_ == Kind::Absent; }
    bool isInteger() const { return kind_ == Kind::Integer; }
    bool isBoolean() const { return kind_ == Kind::Boolean; }
    bool isDouble() const { return kind_ == Kind::Double; }
    bool isText() const { return kind_ == Kind::Text; }
    bool isList() const { return kind_ == Kind::List; }
    bool isRecord() const { return kind_ == Kind::Record; }

    // Reads of another kind give the fallback (or an empty text, list or record).
    int64_t asInteger(int64_t fallback = 0) const {
        return kind_ == Kind::Integer ? static_cast<int64_t>(bits_) : fallback;
    }
    bool asBoolean(bool fallback = false) const { return kind_ == Kind::Boolean ? bits_ != 0 : fallback; }
    double asDouble(double fallback = 0.0) const {  // an integer widens to a double
        if (kind_ == Kind::Double) return std::bit_cast<double>(bits_);
        if (kind_ == Kind::Integer) return static_cast<double>(static_cast<int64_t>(bits_));
        return fallback;
    }
    const std::string& asText() const { return kind_ == Kind::Text ? text_ : emptyText(); }
    const List& asList() const { return kind_ == Kind::List ? list_ : emptyList(); }
    const Record& asRecord() const { return kind_ == Kind::Record ? record_ : emptyRecord(); }

    // nullptr when the value is of another kind.
    std::string* text() { return kind_ == Kind::Text ? &text_ : nullptr; }
    List* list() { return kind_ == Kind::List ? &list_ : nullptr; }
    Record* record() { return kind_ == Kind::Record ? &record_ : nullptr; }

    // Replace the value in place and return the new content (decoders).
    void setInteger(int64_t v) { setBits(Kind::Integer, static_cast<uint64_t>(v)); }
    void setBoolean(bool v) { setBits(Kind::Boolean, v ? 1 : 0); }
    void setDouble(double v) { setBits(Kind::Double, std::bit_cast<uint64_t>(v)); }
    std::string& makeText() {
        clear();
        new (&text_) std::string();
        kind_ = Kind::Text;
        return text_;
    }
    List& makeList() {
        clear();
        new (&list_) List();
        kind_ = Kind::List;
        return list_;
    }
    Record& makeRecord() {
        clear();
        new (&record_) Record();
        kind_ = Kind::Record;
        return record_;
    }

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    std::string describe() const;
    static const char* kindName(Kind kind);

private:
    static const std::string& emptyText();
    static const List& emptyList();
    static const Record& emptyRecord();

    // Integers, booleans (0 or 1) and doubles live in bits_; the rest own an object.
    void setBits(Kind kind, uint64_t bits) {
        if (kind_ > Kind::Double) destroyContent();
        bits_ = bits;
        kind_ = kind;
    }
    void clear() noexcept {
        if (kind_ > Kind::Double) destroyContent();
        bits_ = 0;
        kind_ = Kind::Absent;
    }
    friend void detail::recycleFields(std::vector<Field>& fields) noexcept;

    void copyFrom(const Value& other);      // *this holds no object
    void moveFrom(Value&& other) noexcept;  // *this holds no object
    void destroyContent() noexcept;         // ends the text, list or record; kind_ is left stale

    union {
        uint64_t bits_;
        std::string text_;
        List list_;
        Record record_;
    };
    Kind kind_ = Kind::Absent;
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
inline Record::~Record() {
    if (!fields_.empty()) detail::recycleFields(fields_);
}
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

namespace detail {
inline RecordFill::RecordFill(Record& target, size_t count) : fields_(target.fields_), count_(count) {
    fields_.clear();
}

inline RecordFill::~RecordFill() {
    if (next_ != end_) fields_.erase(fields_.begin() + (next_ - fields_.data()), fields_.end());
}

inline Value& RecordFill::add(const std::string& name) {
    if (next_ != end_) [[likely]] {
        Field& slot = *next_++;
        if (!sameName(slot.name, name)) [[unlikely]]
            slot.name = name;
        return slot.value;
    }
    return addSlow(name);
}
}  // namespace detail

// Printers for test failures.
inline void PrintTo(const Record& r, std::ostream* os) {
    *os << r.describe();
}
inline void PrintTo(const Value& v, std::ostream* os) {
    *os << v.describe();
}

}  // namespace engine
