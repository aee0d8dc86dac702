#pragma once
// Seeded uniform random numbers. Draws are 64-bit words of a 64-bit Mersenne
// Twister (std::mt19937_64, fully specified by the standard, so a seed gives
// the same sequence everywhere). Conversions are our own:
//   nextDouble():   the top 53 bits of a draw times 2^-53, in [0, 1);
//   nextInt(a, b):  a + (draw mod n) with n = b - a + 1, redrawing draws from the
//                   incomplete last block of size n, so every value is equally likely.
// Two process-wide streams: game() for what decides play (a user may seed
// further streams of its own from it), cosmetic() for looks only, so that
// cosmetic draws never shift the game's sequence. seedAll() seeds both from one
// number.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0) : engine_(seed) {}

    void seed(uint64_t seed) { engine_.seed(seed); }
    uint64_t nextU64() { return engine_(); }
    double nextDouble();                      // [0, 1)
    int64_t nextInt(int64_t lo, int64_t hi);  // [lo, hi], both ends included; lo > hi logs and gives lo
    double nextDouble(double lo, double hi) { return lo + (hi - lo) * nextDouble(); }  // [lo, hi)

    static Random& game();
    static Random& cosmetic();
    // Seeds game() with `seed` and cosmetic() with a value derived from it.
    static void seedAll(uint64_t seed);

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
