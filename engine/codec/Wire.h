#pragma once
// Byte-level reading and writing of record bodies (internal to engine/codec;
// docs/protocol.md has the format). Both the dynamic codec and typed bindings
// write through WireOut; WireIn is the lean reader of typed bindings, which
// only say whether bytes are good: the dynamic codec describes a fault.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace engine::detail {

// Wire kinds: the low three bits of an entry key. Lists carry the kind of
// their elements in one byte (boolean elements use kWireFalse).
enum WireKind : uint8_t {
    kWireInteger = 0,  // zigzag varint
    kWireFalse = 1,    // no payload
    kWireTrue = 2,     // no payload
    kWireDouble = 3,   // 8 bytes, IEEE-754 binary64, little-endian
    kWireText = 4,     // varint length, bytes
    kWireRecord = 5,   // varint length, record body
    kWireList = 6,     // varint length, element kind byte, varint count, elements
};

inline uint64_t zigzag(int64_t v) {
    return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63);
}
inline int64_t unzigzag(uint64_t v) {
    return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
}

// Reads a varint of up to 8 bytes at `p` that ends before `end` with one
// 8-byte load, which `limit` (the end of the whole input, at or after `end`)
// must allow: the lowest byte without its high bit ends it, and the 7-bit
// groups below it are packed together in three steps. False when it cannot
// tell (too near the limit, a longer varint, one that runs past `end`); the
// caller then reads byte by byte.
[[gnu::always_inline]] inline bool quickVarint(const uint8_t*& p, const uint8_t* end, const uint8_t* limit,
                                               uint64_t& v) {
    if constexpr (std::endian::native != std::endian::little) return false;
    if (limit - p < 8) return false;
    uint64_t x;
    std::memcpy(&x, p, 8);
    const uint64_t stops = ~x & 0x8080808080808080ull;
    if (stops == 0) return false;
    const int bits = std::countr_zero(stops) + 1;  // 8 per byte taken
    if (bits / 8 > end - p) return false;
    if (bits < 64) x &= (uint64_t{1} << bits) - 1;
    x &= 0x7f7f7f7f7f7f7f7full;
    x = ((x & 0x7f007f007f007f00ull) >> 1) | (x & 0x007f007f007f007full);
    x = ((x & 0x3fff00003fff0000ull) >> 2) | (x & 0x00003fff00003fffull);
    x = ((x & 0x0fffffff00000000ull) >> 4) | (x & 0x000000000fffffffull);
    p += bits / 8;
    v = x;
    return true;
}

// Reads a varint of up to four bytes at `p`, which must have four bytes
// after it, with one 4-byte load: the lowest byte without its high bit ends
// it, and each byte's 7 bits are moved down by its place. False, with `p`
// unmoved, for a longer varint.
[[gnu::always_inline]] inline bool fourByteVarint(const uint8_t*& p, uint64_t& v) {
    if constexpr (std::endian::native == std::endian::little) {
        uint32_t x;
        std::memcpy(&x, p, 4);
        if (!(x & 0x80)) {  // one byte, the most common
            v = x & 0x7fu;
            p += 1;
            return true;
        }
        const uint32_t stops = ~x & 0x80808080u;
        if (stops == 0) return false;
        const int stop = std::countr_zero(stops);  // 7, 15, 23 or 31
        x &= 0xffffffffu >> (31 - stop);
        v = (x & 0x7fu) | ((x >> 1) & 0x3f80u) | ((x >> 2) & 0x1fc000u) | ((x >> 3) & 0xfe00000u);
        p += (stop >> 3) + 1;
        return true;
    }
    uint64_t r = p[0];
    for (int i = 0; i < 4; ++i) {
        const uint64_t b = p[i];
        if (i > 0) r += (b - 1) << (7 * i);  // its bits less the continuation bit of the byte before
        if (b < 0x80) {
            p += i + 1;
            v = r;
            return true;
        }
    }
    return false;
}

// Appends to a string through a cursor of its own: the string is grown ahead
// in steps and cut to the written length by finish(). Every write first makes
// room for the most that it can take, then stores without further checks.
class WireOut {
public:
    static constexpr size_t kMaxVarint = 10;

    // A copy takes over the cursor; the writer copied from must not be used
    // until the cursor is handed back by assigning the copy to it.
    explicit WireOut(std::string& out) : out_(&out), start_(out.size()) { grow(0); }

    // Writes over `scratch` from its start and never cuts it: a buffer kept
    // for the next write is filled again without clearing it first.
    // length() says how much is written; finish() and abandon() are not for it.
    struct Scratch {};
    WireOut(std::string& scratch, Scratch) : out_(&scratch), start_(0) {
        if (scratch.size() < 1024) scratch.resize(1024);
        base_ = scratch.data();
        pos_ = base_;
        limit_ = base_ + scratch.size();
    }
    const char* data() const { return base_; }

    void finish() { out_->resize(length()); }
    void abandon() { out_->resize(start_); }  // leaves the string as it was

    size_t length() const { return static_cast<size_t>(pos_ - base_); }
    void rewind(size_t to) { pos_ = base_ + to; }  // drops what was written after `to`

    // Makes room for `n` more bytes; the put* calls below write into it unchecked.
    [[gnu::always_inline]] void room(size_t n) {
        if (static_cast<size_t>(limit_ - pos_) < n) [[unlikely]]
            grow(n);
    }

    void put(uint8_t b) { *pos_++ = static_cast<char>(b); }

    // Each needs room for kMaxVarint bytes.
    [[gnu::always_inline]] void putVarint(uint64_t v) { pos_ = varintAt(pos_, v); }
    // An entry key and an integer payload in one go.
    [[gnu::always_inline]] void putKeyed(uint32_t number, uint8_t kind, uint64_t v) {
        pos_ = varintAt(varintAt(pos_, (uint64_t{number} << 3) | kind), v);
    }

    void key(uint32_t number, uint8_t kind) { putVarint((uint64_t{number} << 3) | kind); }

    void varint(uint64_t v) {
        room(kMaxVarint);
        putVarint(v);
    }

    void putDouble(double d) {
        uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        for (int i = 0; i < 8; ++i) pos_[i] = static_cast<char>(bits >> (8 * i));
        pos_ += 8;
    }

    void writeBytes(std::string_view s) {
        room(kMaxVarint + s.size());
        putVarint(s.size());
        if (!s.empty()) std::memcpy(pos_, s.data(), s.size());
        pos_ += s.size();
    }

    // One byte is held for a count or length that is known only afterwards;
    // values above 127 widen it in place. The caller has made room for it.
    [[gnu::always_inline]] size_t holdLength() {
        put(0);
        return length() - 1;
    }

    [[gnu::always_inline]] void patchLength(size_t at) { patchVarint(at, length() - at - 1); }

    // Writes `v` over the byte held at `at`, widening it in place when needed.
    [[gnu::always_inline]] void patchVarint(size_t at, uint64_t v) {
        if (v < 0x80) [[likely]] {
            base_[at] = static_cast<char>(v);
            return;
        }
        widen(at, v);
    }

    // The write position, for code that writes a run of values through a
    // local pointer after one room() for all of them, then seek()s to where it ended.
    char* cursor() const { return pos_; }
    void seek(char* p) { pos_ = p; }

    // Writes through a local pointer: a byte stored through the member could
    // alias the member itself, and every later use would load it again.
    // Values below 2^56 are spread into their 7-bit groups in three steps
    // and stored with one 8-byte write; the highest byte that holds a group
    // is the last one, and every byte below it carries the continuation bit.
    [[gnu::always_inline]] static char* varintAt(char* p, uint64_t v) {
        if (v < 0x80) [[likely]] {
            *p = static_cast<char>(v);
            return p + 1;
        }
        if constexpr (std::endian::native == std::endian::little) {
            if (v < (uint64_t{1} << 28)) {  // the same in four bytes, with constants that fit an instruction
                uint32_t x = static_cast<uint32_t>((v & 0x7f) | ((v << 1) & 0x7f00) | ((v << 2) & 0x7f0000) |
                                                   ((v << 3) & 0x7f000000));
                const int last = (31 - std::countl_zero(x)) >> 3;  // 1 to 3
                x |= 0x808080u >> (8 * (3 - last));
                std::memcpy(p, &x, 4);
                return p + last + 1;
            }
            if (v < (uint64_t{1} << 56)) {
                uint64_t x = ((v << 4) & 0x0fffffff00000000ull) | (v & 0x000000000fffffffull);
                x = ((x << 2) & 0x3fff00003fff0000ull) | (x & 0x00003fff00003fffull);
                x = ((x << 1) & 0x7f007f007f007f00ull) | (x & 0x007f007f007f007full);
                const int last = (63 - std::countl_zero(x)) >> 3;  // at least 1: v has a second group
                x |= 0x8080808080808080ull & ((uint64_t{1} << (8 * last)) - 1);
                std::memcpy(p, &x, 8);
                return p + last + 1;
            }
        }
        while (v >= 0x80) {
            *p++ = static_cast<char>(v | 0x80);
            v >>= 7;
        }
        *p++ = static_cast<char>(v);
        return p;
    }

private:
    // Growing copies all the string holds: start with 1 KB of room and grow
    // with what this writer has written (4-fold), so that a long answer
    // copies once or twice, and a long string appended to is not inflated.
    [[gnu::noinline]] void grow(size_t n) {
        size_t used = pos_ ? length() : start_;
        out_->resize(used + std::max(n + 1024, 3 * (used - start_)));
        base_ = out_->data();
        pos_ = base_ + used;
        limit_ = base_ + out_->size();
    }

    [[gnu::noinline]] void widen(size_t at, uint64_t v) {
        char buf[kMaxVarint];
        size_t n = static_cast<size_t>(varintAt(buf, v) - buf);
        size_t tail = length() - at - 1;
        room(n - 1);
        char* base = base_ + at;
        std::memmove(base + n, base + 1, tail);
        std::memcpy(base, buf, n);
        pos_ += n - 1;
    }

    std::string* out_;
    size_t start_;           // bytes of out_ before this write
    char* base_ = nullptr;   // out_'s bytes
    char* pos_ = nullptr;    // next byte to write
    char* limit_ = nullptr;  // end of out_'s room
};

// Reads a record body's bytes with every length checked against what is
// left; each call gives false on bad bytes and then the reader is done.
class WireIn {
public:
    explicit WireIn(std::string_view in)
        : begin_(reinterpret_cast<const uint8_t*>(in.data())),
          p_(begin_),
          end_(begin_ + in.size()),
          limit_(end_) {}

    size_t left() const { return static_cast<size_t>(end_ - p_); }
    size_t consumed() const { return static_cast<size_t>(p_ - begin_); }

    [[gnu::always_inline]] bool varint(uint64_t& v) {
        if (p_ != end_ && *p_ < 0x80) [[likely]] {  // most varints are one byte
            v = *p_++;
            return true;
        }
        return quickVarint(p_, end_, limit_, v) || longVarint(v);
    }

    // Where the reader is, to come back to it with rewind() while the input
    // is narrowed to the same record.
    const uint8_t* mark() const { return p_; }
    const uint8_t* end() const { return end_; }  // of the record or list being read
    void rewind(const uint8_t* to) { p_ = to; }

    [[gnu::always_inline]] bool byte(uint8_t& b) {
        if (p_ == end_) return false;
        b = *p_++;
        return true;
    }

    bool readDouble(double& d) {
        if (left() < 8) return false;
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= uint64_t{p_[i]} << (8 * i);
        p_ += 8;
        std::memcpy(&d, &bits, sizeof d);
        return true;
    }

    // A varint length and that many bytes.
    bool bytes(std::string_view& out) {
        uint64_t length;
        if (!varint(length) || length > left()) return false;
        out = std::string_view(reinterpret_cast<const char*>(p_), static_cast<size_t>(length));
        p_ += length;
        return true;
    }

    // Takes an empty list payload of `element` (length 2, the kind, count 0)
    // when one comes next: the common list of an answer, read without entering it.
    [[gnu::always_inline]] bool emptyList(uint8_t element) {
        if (left() < 3 || p_[0] != 2 || p_[1] != element || p_[2] != 0) return false;
        p_ += 3;
        return true;
    }

    // Reads a length and narrows the input to it; leave() checks that all of
    // it was used and widens the input again.
    [[gnu::always_inline]] bool enter(const uint8_t*& outerEnd) {
        uint64_t length;
        if (!varint(length) || length > left()) return false;
        outerEnd = end_;
        end_ = p_ + length;
        return true;
    }

    [[gnu::always_inline]] bool leave(const uint8_t* outerEnd) {
        if (p_ != end_) return false;
        end_ = outerEnd;
        return true;
    }

    // Passes over the payload of a field of `kind` without looking inside.
    bool skip(unsigned kind) {
        switch (kind) {
            case kWireInteger: {
                uint64_t u;
                return varint(u);
            }
            case kWireFalse:
            case kWireTrue:
                return true;
            case kWireDouble:
                if (left() < 8) return false;
                p_ += 8;
                return true;
            case kWireText:
            case kWireRecord:
            case kWireList: {
                std::string_view ignored;
                return bytes(ignored);
            }
        }
        return false;
    }

private:
    [[gnu::noinline]] bool longVarint(uint64_t& v) {
        const uint8_t* q = p_;
        uint64_t acc = 0;
        for (int shift = 0; shift < 64 && q != end_; shift += 7) {
            uint8_t b = *q++;
            if (shift == 63 && b > 1) return false;  // bits above 64
            acc |= uint64_t{b & 0x7fu} << shift;
            if (!(b & 0x80)) {
                p_ = q;
                v = acc;
                return true;
            }
        }
        return false;  // cut short or longer than 10 bytes
    }

    const uint8_t* begin_;
    const uint8_t* p_;
    const uint8_t* end_;    // of the record or list being read
    const uint8_t* limit_;  // of the whole input
};

}  // namespace engine::detail
