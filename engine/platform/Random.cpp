/*
 * Turns raw 64-bit generator words into doubles and unbiased integers, and holds the two shared
 * streams, each built on first use with a fixed seed.
 */
#include "engine/platform/Random.h"

#include "engine/base/Log.h"

namespace engine {

double Random::nextDouble() {
    return static_cast<double>(nextU64() >> 11) * 0x1.0p-53;
}

int64_t Random::nextInt(int64_t lo, int64_t hi) {
    if (lo > hi) {
        logf("Random::nextInt: empty range [%lld, %lld]", static_cast<long long>(lo),
             static_cast<long long>(hi));
        return lo;
    }
    // Subtracting as unsigned avoids signed overflow when the ends lie far apart.
    const uint64_t span =
        static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo) + 1;  // 0: the whole 64-bit range
    if (span == 0) return static_cast<int64_t>(nextU64());
    // For span 10, 2^64 leaves a remainder of 6, so the top 6 draws are rejected; a power of two
    // rejects none.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % span + 1) % span;  // largest multiple of span, minus 1
    uint64_t draw = nextU64();
    while (draw > limit) draw = nextU64();
    return static_cast<int64_t>(static_cast<uint64_t>(lo) + draw % span);
}

Random& Random::game() {
    static Random r(0);
    return r;
}

Random& Random::cosmetic() {
    static Random r(0x9E3779B97F4A7C15ull);
    return r;
}

void Random::seedAll(uint64_t seed) {
    game().seed(seed);
    cosmetic().seed(seed ^ 0x9E3779B97F4A7C15ull);
}

}  // namespace engine
