#pragma once
// Checked arithmetic for the amounts a request carries. Every count, price and
// amount from the wire goes through these before it is multiplied or added:
// nothing comes back when the result would leave 64 bits, and the rule that
// asked refuses the request without changing anything.

#include <cstdint>
#include <initializer_list>
#include <optional>

namespace devserver {

inline std::optional<int64_t> checkedAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return std::nullopt;
    return sum;
}

inline std::optional<int64_t> checkedMul(int64_t a, int64_t b) {
    int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) return std::nullopt;
    return product;
}

// The product of the factors; nothing when any step leaves 64 bits.
inline std::optional<int64_t> checkedMul(std::initializer_list<int64_t> factors) {
    int64_t product = 1;
    for (int64_t f : factors) {
        if (__builtin_mul_overflow(product, f, &product)) return std::nullopt;
    }
    return product;
}

// A count of something a request asks for: one or more.
constexpr bool isCount(int64_t n) {
    return n >= 1;
}

}  // namespace devserver
