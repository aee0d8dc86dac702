#pragma once
// Pieces of the straight readers and writers that tools/gen_proto.py writes
// for each struct of the message catalogue (src/proto/Bindings.cpp). Each
// piece reads or writes one value as the walk of RecordBinding does, byte for
// byte and check for check; the written code adds the order of the fields
// and their entry keys as constants.
//
// A straight reader takes the entries it expects (its fields in ascending
// order, each with its own wire kind) and hands anything else (a field the
// type does not have, another wire kind, a field out of order) to the walk,
// which reads the record again from its start and skips or refuses as it
// always does. A value that is bad in itself (cut short, too long, a list of
// another element kind) is refused on the spot: the walk would refuse it too.

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/RecordBinding.h"
#include "engine/codec/RecordCodec.h"
#include "engine/codec/Wire.h"

namespace engine::detail::straight {

// ---------------------------------------------------------------- reading

// Marks field `i` (its place in the type) read; false when it or a later field was read already.
[[gnu::always_inline]] inline bool take(uint64_t& seen, unsigned i) {
    if (seen >> i) return false;
    seen |= uint64_t{1} << i;
    return true;
}

template <class V>
[[gnu::always_inline]] inline V& engage(std::optional<V>& m) {
    if (!m) m.emplace();
    return *m;
}

// A key as the writers write it: its shortest varint.
struct Written {
    constexpr explicit Written(uint64_t v) {
        while (v >= 0x80) {
            bytes[size++] = static_cast<uint8_t>(v | 0x80);
            v >>= 7;
        }
        bytes[size++] = static_cast<uint8_t>(v);
    }
    uint8_t bytes[10] = {};
    long size = 0;
};

// The reader's position held in locals for a run of keys and scalars; it is
// handed back to the reader (sync) before anything else reads, and taken
// again after (load). Varints of up to four bytes are read here, longer ones
// and those near the end of the record by the reader.
struct Cursor {
    explicit Cursor(BoundIn& reader) : in(reader), p(reader.mark()), end(reader.end()) {}

    BoundIn& in;
    const uint8_t* p;
    const uint8_t* end;

    [[gnu::always_inline]] void sync() { in.rewind(p); }
    [[gnu::always_inline]] void load() { p = in.mark(); }

    [[gnu::always_inline]] bool varint(uint64_t& v) {
        if (end - p >= 4) [[likely]] {
            if (fourByteVarint(p, v)) return true;
        } else if (p != end && *p < 0x80) {
            v = *p++;
            return true;
        }
        sync();
        const bool ok = in.varint(v);
        load();
        return ok;
    }

    // The start of a record body: its depth and entry count, checked as the walk checks them.
    [[gnu::always_inline]] bool begin(int depth, uint64_t& count) {
        return depth <= RecordCodec::kMaxDepth && varint(count) && count <= static_cast<uint64_t>(end - p);
    }

    // An entry count of exactly `n` (one byte, as written), within what is left; taken when it is.
    [[gnu::always_inline]] bool entries(uint8_t n) {
        if (end - p <= n || *p != n) return false;
        ++p;
        return true;
    }

    // An entry count of at least `n` (one byte, as written) within what is left, and how many more.
    [[gnu::always_inline]] bool entries(uint8_t n, uint64_t& more) {
        if (p == end || *p >= 0x80 || *p < n || *p >= end - p) return false;
        more = *p++ - n;
        return true;
    }

    // The key `Key` as written next; taken when it is, else nothing moves.
    template <uint64_t Key>
    [[gnu::always_inline]] bool key() {
        constexpr Written written(Key);
        if (end - p < written.size || std::memcmp(p, written.bytes, written.size) != 0) return false;
        p += written.size;
        return true;
    }

    // The key of the boolean field whose false is `False`, taken with its value.
    template <uint64_t False>
    [[gnu::always_inline]] bool flag(bool& v) {
        if (key<False>()) {
            v = false;
            return true;
        }
        if (key<False + 1>()) {
            v = true;
            return true;
        }
        return false;
    }

    [[gnu::always_inline]] bool read(int64_t& m) {
        uint64_t u;
        if (!varint(u)) return false;
        m = unzigzag(u);
        return true;
    }

    [[gnu::always_inline]] bool read(double& m) {
        if (end - p < 8) return false;
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= uint64_t{p[i]} << (8 * i);
        p += 8;
        std::memcpy(&m, &bits, sizeof m);
        return true;
    }

    // Anything else is read by the reader: `read()` gets it in sync.
    template <class Read>
    [[gnu::always_inline]] bool through(Read&& read) {
        sync();
        const bool ok = read();
        load();
        return ok;
    }
};

inline bool read(std::string& m, BoundIn& in) {
    std::string_view bytes;
    if (!in.bytes(bytes)) return false;
    m.assign(bytes);
    return true;
}

// A list of scalars, plain or optional: the walk's own reader.
template <class M>
bool list(M& m, const BoundSlot& s, BoundIn& in, int depth) {
    return BoundValue<M>::readField(m, s, in, kWireList, depth);
}

// A nested record body; `read` reads it once the input is narrowed to it.
template <class Read>
[[gnu::always_inline]] inline bool record(BoundIn& in, Read&& read) {
    const uint8_t* outerEnd;
    return in.enter(outerEnd) && read() && in.leave(outerEnd);
}

template <class E>
using ReadElement = bool (*)(const BoundType&, E&, BoundIn&, int depth);

template <class E>
[[gnu::noinline]] bool someRecords(std::vector<E>& m, BoundIn& in, ReadElement<E> read, const BoundType& t,
                                   int depth);

// A list of records whose bodies `read` reads with type `t` at `depth`. An
// empty list is read here, any other out of line: the readers of elements
// that hold such lists stay short, and the call is their last.
template <class E>
[[gnu::always_inline]] inline bool records(std::vector<E>& m, BoundIn& in, ReadElement<E> read,
                                           const BoundType& t, int depth) {
    if (in.emptyList(kWireRecord)) [[likely]] {
        m.clear();
        return true;
    }
    return someRecords(m, in, read, t, depth);
}

template <class E>
bool someRecords(std::vector<E>& m, BoundIn& in, ReadElement<E> read, const BoundType& t, int depth) {
    const uint8_t* outerEnd;
    uint8_t elementKind;
    uint64_t count;
    if (!in.enter(outerEnd) || !in.byte(elementKind) || elementKind != kWireRecord || !in.varint(count) ||
        count > in.left())
        return false;
    m.resize(static_cast<size_t>(count));  // kept elements keep their room
    for (E& e : m) {
        if (!record(in, [&] { return read(t, e, in, depth); })) return false;
    }
    return in.leave(outerEnd);
}

// ---------------------------------------------------------------- writing
// The writer makes room for a run of keys and scalars at once; texts, lists
// and records make room for themselves.

[[gnu::always_inline]] inline bool tooDeep(BoundOut& out, int depth) {
    if (depth <= RecordCodec::kMaxDepth) [[likely]]
        return false;
    out.tooDeep = true;
    return true;
}

// Scalars are written in runs through a local pointer, after one room() for
// the whole run: each takes the pointer and gives it back past what it wrote.
template <uint64_t Key>
[[gnu::always_inline]] inline char* key(char* p) {
    if constexpr (Key < 0x80) {
        *p = static_cast<char>(Key);
        return p + 1;
    } else {
        return WireOut::varintAt(p, Key);
    }
}

[[gnu::always_inline]] inline char* count(char* p, uint64_t n) {
    return WireOut::varintAt(p, n);
}

template <uint64_t Key>
[[gnu::always_inline]] inline char* integer(char* p, int64_t v) {
    return WireOut::varintAt(key<Key>(p), zigzag(v));
}

// `False` is the key of the field holding false; true is the next kind.
template <uint64_t False>
[[gnu::always_inline]] inline char* boolean(char* p, bool v) {
    static_assert(kWireTrue == kWireFalse + 1);
    if constexpr (False + 1 < 0x80) {
        *p = static_cast<char>(False + (v ? 1 : 0));
        return p + 1;
    } else {
        return WireOut::varintAt(p, False + (v ? 1 : 0));
    }
}

template <uint64_t Key>
[[gnu::always_inline]] inline char* real(char* p, double v) {
    p = key<Key>(p);
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i) p[i] = static_cast<char>(bits >> (8 * i));
    return p + 8;
}

// The key of a record or a list of records, with room of its own.
template <uint64_t Key>
[[gnu::always_inline]] inline void key(BoundOut& out) {
    out.room(WireOut::kMaxVarint);
    out.seek(key<Key>(out.cursor()));
}

// Texts and lists of scalars: the walk's own writers, key included.
template <class M>
bool field(BoundOut& out, const M& m, const BoundSlot& s, int depth) {
    return BoundValue<M>::writeField(m, s, out, depth);
}

// A nested record body after its key; `write` writes it.
template <class Write>
[[gnu::always_inline]] inline bool record(BoundOut& out, Write&& write) {
    out.room(1);
    const size_t lengthAt = out.holdLength();
    if (!write()) return false;
    out.patchLength(lengthAt);
    return true;
}

template <class E>
using WriteElement = bool (*)(const BoundType&, const E&, BoundOut&, int depth);

template <class E>
[[gnu::noinline]] bool someRecords(BoundOut& out, const std::vector<E>& m, WriteElement<E> write,
                                   const BoundType& t, int depth);

// A list of records after its key, each body written by `write` with type
// `t` at `depth`. An empty list is written here, any other out of line.
template <class E>
[[gnu::always_inline]] inline bool records(BoundOut& out, const std::vector<E>& m, WriteElement<E> write,
                                           const BoundType& t, int depth) {
    if (m.empty()) [[likely]] {  // length 2, the element kind, count 0
        out.room(3);
        char* p = out.cursor();
        p[0] = 2;
        p[1] = static_cast<char>(kWireRecord);
        p[2] = 0;
        out.seek(p + 3);
        return true;
    }
    return someRecords(out, m, write, t, depth);
}

template <class E>
bool someRecords(BoundOut& out, const std::vector<E>& m, WriteElement<E> write, const BoundType& t,
                 int depth) {
    out.room(WireOut::kMaxVarint + 2);
    const size_t lengthAt = out.holdLength();
    out.put(kWireRecord);
    out.putVarint(m.size());
    for (const E& e : m) {
        if (!record(out, [&] { return write(t, e, out, depth); })) return false;
    }
    out.patchLength(lengthAt);
    return true;
}

}  // namespace engine::detail::straight
