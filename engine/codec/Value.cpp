/*
 * Implements a dynamic value as a kind tag over a union, a record as fields searched in order by
 * name, and a per-thread pool that reuses their storage. A dying record passes its slots to
 * recycleFields(), which empties the values, offers list arrays to recycleList() and files the
 * slots; RecordFill and takeList() take storage back out. The held counts must change together
 * with the bins, and limits are tested again after values are emptied, because nested records file
 * their own storage meanwhile. Reads of missing fields or other kinds end at shared constant
 * empties, so getters can return references.
 */
#include "engine/codec/Value.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <new>

namespace engine {
namespace {

const Value& absentValue() {
    static const Value v;
    return v;
}

void describeText(const std::string& s, std::string& out) {
    out += '"';
    // Unsigned, so that bytes from 0x80 up do not compare as negative and fall into the escape
    // branch. A text of a, a quote and a newline comes out as "a\"\x0a".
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

// Per-thread caches of emptied storage; see recycleFields() in Value.h.
constexpr size_t kMaxCachedRecordSize = 32;  // fields in one record
constexpr size_t kRecordBins = 256;          // by size and first name, direct-mapped
constexpr size_t kMaxCachedFields = 4096;    // slots held over all bins (~300 KB)
constexpr int kListBins = 13;                // element arrays of 1, 2, 4 .. 4096
constexpr size_t kMaxCachedElements = 4096;  // list elements held over all bins (~160 KB)

struct StorageCache {
    std::vector<std::vector<Field>> records[kRecordBins];
    std::vector<List> lists[kListBins];  // by capacity, 2^bin
    size_t fieldsHeld = 0;
    size_t elementsHeld = 0;
    ~StorageCache();
};

// Records can die after the thread's cache (statics at exit); they free their storage.
thread_local bool cacheGone = false;

StorageCache::~StorageCache() {
    // A destructor's body runs before its members are destroyed, so storageCache() already gives
    // nullptr while the bins are being freed.
    cacheGone = true;
}

StorageCache* storageCache() {
    // A plain bool has no destructor and can still be read after the cache is gone; testing it
    // first keeps a late record away from dead vectors.
    if (cacheGone) [[unlikely]]
        return nullptr;
    thread_local StorageCache cache;
    return &cache;
}

// Records of one type and presence share a bin; a collision costs only speed.
size_t recordBin(size_t size, const std::string& first) {
    const size_t n = first.size();
    const unsigned char head = n > 0 ? static_cast<unsigned char>(first[0]) : 0;
    const unsigned char tail = n > 1 ? static_cast<unsigned char>(first[n - 1]) : 0;
    return (size * 131 + n * 31 + head * 7 + tail) % kRecordBins;
}

// A power of two shares no bit with the number below it: 8 & 7 is 0, 12 & 11 is 8. Zero passes
// that test too and is refused separately, since countr_zero(0) would index past the last bin.
bool isCachedListCapacity(size_t capacity) {
    return capacity != 0 && (capacity & (capacity - 1)) == 0 && capacity <= (size_t{1} << (kListBins - 1));
}

}  // namespace

namespace detail {

// `fields` must not be empty, as the first name chooses the bin; ~Record() checks that. After an
// early return the vector still belongs to the caller, which frees it.
void recycleFields(std::vector<Field>& fields) noexcept {
    const size_t n = fields.size();
    if (n > kMaxCachedRecordSize) return;
    StorageCache* cache = storageCache();
    if (!cache || cache->fieldsHeld + n > kMaxCachedFields) return;
    for (Field& f : fields) {
        Value& v = f.value;
        // Ending a list value frees its array, so the array is offered to the pool first; clear()
        // then ends the vector, whether or not it was taken.
        if (v.kind_ == Value::Kind::List) recycleList(v.list_);
        v.clear();  // nested records recycle here
    }
    // With 4090 slots held, a record of 4 passes the first test, but a nested record of 5 may file
    // itself in the loop; 4095 + 4 is then over the limit.
    if (cache->fieldsHeld + n > kMaxCachedFields) return;
    try {
        cache->records[recordBin(n, fields.front().name)].push_back(std::move(fields));
    } catch (...) {
        return;  // no room for the entry: the record frees its storage
    }
    cache->fieldsHeld += n;
}

Value& RecordFill::addSlow(const std::string& name) {
    // Only the first add into a record without storage looks in the cache; a target that kept its
    // capacity fills that instead.
    if (fields_.empty() && fields_.capacity() == 0 && count_ > 0) {
        StorageCache* cache = count_ <= kMaxCachedRecordSize ? storageCache() : nullptr;
        auto* bin = cache ? &cache->records[recordBin(count_, name)] : nullptr;
        // Only the newest entry is tried. If a colliding layout of another size lies on top, fresh
        // storage is reserved.
        if (bin && !bin->empty() && bin->back().size() == count_) {
            fields_.swap(bin->back());
            bin->pop_back();
            cache->fieldsHeld -= count_;
            next_ = fields_.data();
            end_ = next_ + fields_.size();
            // The slots just taken make add() succeed at once, so the two calls cannot go round
            // again.
            return add(name);
        }
        fields_.reserve(count_);
    }
    Value& v = fields_.emplace_back(std::string_view(name)).value;
    // Appending past `count_` can move the fields, so both pointers are set afresh. Being equal,
    // they send the next add here and leave the destructor nothing to cut.
    next_ = end_ = fields_.data() + fields_.size();
    return v;
}

void recycleList(List& list) noexcept {
    const size_t capacity = list.capacity();
    if (!isCachedListCapacity(capacity)) return;
    StorageCache* cache = storageCache();
    if (!cache || cache->elementsHeld + capacity > kMaxCachedElements) return;
    list.clear();  // records among the elements recycle here
    // Records destroyed by clear() may have filed lists of their own against the same budget.
    if (cache->elementsHeld + capacity > kMaxCachedElements) return;
    try {
        cache->lists[std::countr_zero(capacity)].push_back(std::move(list));
    } catch (...) {
        return;
    }
    cache->elementsHeld += capacity;
}

// `list` must hold no elements: the swap would put them into the entry that pop_back() destroys.
void takeList(List& list, size_t count) {
    if (count == 0) return;
    if (count > (size_t{1} << (kListBins - 1))) {
        list.reserve(count);
        return;
    }
    // A count of 5 becomes 8 and bin 3, the index recycleList() derives from that capacity.
    const size_t capacity = std::bit_ceil(count);  // cached arrays come in powers of two
    StorageCache* cache = storageCache();
    auto* bin = cache ? &cache->lists[std::countr_zero(capacity)] : nullptr;
    if (bin && !bin->empty()) {
        list.swap(bin->back());
        bin->pop_back();
        cache->elementsHeld -= capacity;
        return;
    }
    list.reserve(capacity);
}

void releaseRecycledStorage() noexcept {
    StorageCache* cache = storageCache();
    if (!cache) return;
    for (auto& bin : cache->records) {
        // Swapping with a temporary frees the bin's own array as well, which clear() would keep.
        // Cached values are already emptied, so nothing files itself back and the counts can
        // simply be zeroed.
        if (bin.capacity() != 0) std::vector<std::vector<Field>>().swap(bin);
    }
    for (auto& bin : cache->lists) {
        if (bin.capacity() != 0) std::vector<List>().swap(bin);
    }
    cache->fieldsHeld = 0;
    cache->elementsHeld = 0;
}

}  // namespace detail

// --- Record ---

Record::Record(std::initializer_list<Field> fields) {
    fields_.reserve(fields.size());
    // Going through set() keeps names unique: a=1, b=2, a=3 yields a=3, b=2, with `a` in its first
    // place. An absent value drops an earlier field of that name.
    for (const Field& f : fields) set(f.name, f.value);
}

// The pointer leads into `fields_`, so appending or removing fields can invalidate it.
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

// `value` is a copy or moved in, so a value read from this same record survives the change to
// `fields_`.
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
            // Later fields shift down and keep their order. Names are unique, so the search can
            // stop here, before the invalidated iterator is used again.
            fields_.erase(it);
            return true;
        }
    }
    return false;
}

Value& Record::appendNew(std::string_view name) {
    // Until it is filled, has() reports this name as present although its value is absent.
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
        // With equal sizes and unique names, finding each field of this record in the other proves
        // both hold the same set; no reverse pass is needed.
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

const Record& Value::emptyRecord() {
    static const Record r;
    return r;
}

void Value::copyFrom(const Value& other) {
    switch (other.kind_) {
        case Kind::Text:
            new (&text_) std::string(other.text_);
            break;
        case Kind::List:
            new (&list_) List(other.list_);
            break;
        case Kind::Record:
            new (&record_) Record(other.record_);
            break;
        default:
            bits_ = other.bits_;
            break;
    }
    // Set last, so that the tag never names an object whose copy threw before it was built.
    kind_ = other.kind_;
}

// The source keeps its kind and a moved-from object, which its own destructor still has to end.
void Value::moveFrom(Value&& other) noexcept {
    switch (other.kind_) {
        case Kind::Text:
            new (&text_) std::string(std::move(other.text_));
            break;
        case Kind::List:
            new (&list_) List(std::move(other.list_));
            break;
        case Kind::Record:
            new (&record_) Record(std::move(other.record_));
            break;
        default:
            bits_ = other.bits_;
            break;
    }
    kind_ = other.kind_;
}

// The caller must set `kind_` or build new content right after, or the destructor would end the
// same object twice.
void Value::destroyContent() noexcept {
    switch (kind_) {
        case Kind::Text:
            text_.~basic_string();
            break;
        case Kind::List:
            list_.~vector();
            break;
        case Kind::Record:
            record_.~Record();
            break;
        default:
            break;
    }
}

// The source may live inside this value (an element of its list): it is
// copied or moved out before this value's content ends.
Value& Value::operator=(const Value& other) {
    if (this == &other) return *this;
    // If this copy throws, the old content is still untouched.
    Value copy(other);
    clear();
    moveFrom(std::move(copy));
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this == &other) return *this;
    if (other.kind_ <= Kind::Double) {
        // Both arguments are passed by value, so they are read before setBits() destroys content
        // that may contain `other`.
        setBits(other.kind_, other.bits_);
        return *this;
    }
    Value held(std::move(other));
    clear();
    moveFrom(std::move(held));
    return *this;
}

bool Value::operator==(const Value& other) const {
    // No widening here: integer 1 and double 1.0 differ, though asDouble() reads both as 1.0.
    if (kind_ != other.kind_) return false;
    switch (kind_) {
        case Kind::Absent:
            return true;
        case Kind::Integer:
        case Kind::Boolean:
            return bits_ == other.bits_;
        case Kind::Double:
            // Compared as numbers, not bits: 0.0 equals -0.0, and a NaN differs even from itself.
            return std::bit_cast<double>(bits_) == std::bit_cast<double>(other.bits_);
        case Kind::Text:
            return text_ == other.text_;
        case Kind::List:
            return list_ == other.list_;
        case Kind::Record:
            return record_ == other.record_;
    }
    return false;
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
            // Seventeen significant digits identify a double exactly, so 0.1 shows as
            // 0.10000000000000001. A double 1.0 shows as 1, just like the integer.
            std::snprintf(buf, sizeof buf, "%.17g", asDouble());
            return buf;
        }
        case Kind::Text:
            // The quotes tell the text "7" from the integer 7.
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
