#pragma once
// A benchmark fails when its work did not happen: a check that does not hold
// marks the case as an error (it reports no figure) and the program exits
// with 1, so a stalled run never reads as a fast one.
//
//     if (!benchcheck::expect(state, kills > 0, "no kills")) return;
//     ...
//     RK_BENCHMARK_MAIN();

#include <benchmark/benchmark.h>

#include <string>

namespace benchcheck {

inline bool& anyFailed() {
    static bool failed = false;
    return failed;
}

// True when `ok`; else the case is marked failed with `what`.
inline bool expect(benchmark::State& state, bool ok, const std::string& what) {
    if (!ok) {
        state.SkipWithError(what.c_str());
        anyFailed() = true;
    }
    return ok;
}

inline int runAll(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return anyFailed() ? 1 : 0;
}

}  // namespace benchcheck

#define RK_BENCHMARK_MAIN()                    \
    int main(int argc, char** argv) {          \
        return benchcheck::runAll(argc, argv); \
    }                                          \
    static_assert(true, "needs a trailing semicolon")
