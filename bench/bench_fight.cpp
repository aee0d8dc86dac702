// Fights alone, no views (tests/game/fight/HaloFight.h): girls against waves
// of as many monsters, every fighter with passive halos over its own side that
// change its hits as the content's do (more damage dealt, less taken), walking,
// choosing targets, attacking, dying and coming back.
//   - 6 vs 6, 36,000 frames (ten minutes of fight): at least 250,000 frames a second;
//   - 24 vs 24 (48 fighters), 36,000 frames: at least 50,000 frames a second;
//   - the growth of a frame's cost from 2 to 48 fighters in one run, 2, 6, 12, 24 and 48: the
//     exponent of the fit of time a frame against fighters, at most 1.2;
//   - the allocations of a steady frame (nobody joins, dies, starts a skill or is hit): none.
// Every benchmark checks that the fight went on (hits and kills) and fails otherwise.

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

#include "data/TableSource.h"
#include "engine/director/Director.h"
#include "game/fight/HaloFight.h"

// ---- A counting allocator: counts while the allocation benchmark asks it to. Its new takes from
// malloc, its delete gives back to free (the compiler cannot see that they pair).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<bool> counting{false};
std::atomic<uint64_t> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr int kFrames = 36000;

// The shipped tables with the fights' rows, on a clean director, while a benchmark runs.
class Tables {
public:
    Tables() : tables_((reset(), halofight::rows())) {}
    ~Tables() { engine::Director::getInstance()->reset(); }

private:
    static void reset() {
        data::setResourceRoot(RK_RES_DIR);
        engine::Director::getInstance()->reset();
    }
    fighttest::FightTables tables_;
};

// Runs fights of `perSide` a side for `frames` frames each iteration; fails when nobody was hit or
// killed.
void runFights(benchmark::State& state, uint64_t seed, int perSide) {
    Tables tables;
    int64_t hits = 0, kills = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto fight = std::make_unique<halofight::Fight>(seed, perSide);
        state.ResumeTiming();
        fight->run(kFrames);
        state.PauseTiming();
        hits += fight->hits();
        kills += fight->kills();
        fight.reset();
        state.ResumeTiming();
    }
    if (hits == 0 || kills == 0) {
        state.SkipWithError("the fight stalled: nobody was hit or killed");
        return;
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(double(kFrames), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["hits_per_run"] = double(hits) / double(state.iterations());
    state.counters["kills_per_run"] = double(kills) / double(state.iterations());
}

void BM_FightSixAgainstSix(benchmark::State& state) {
    runFights(state, 7, 6);
}
BENCHMARK(BM_FightSixAgainstSix)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_FightFortyEightFighters(benchmark::State& state) {
    runFights(state, 9, 24);
}
BENCHMARK(BM_FightFortyEightFighters)->Unit(benchmark::kMillisecond)->MinTime(2);

// Time a frame at 2, 6, 12, 24 and 48 fighters, and the exponent k of the least-squares fit of
// log(time) = k log(fighters) + c.
void BM_FightGrowth(benchmark::State& state) {
    Tables tables;
    constexpr std::array<int, 5> kFighters = {2, 6, 12, 24, 48};
    constexpr int kGrowthFrames = 12000;
    std::array<double, kFighters.size()> seconds{};
    int64_t kills = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < kFighters.size(); ++i) {
            halofight::Fight fight(17 + i, kFighters[i] / 2);
            const auto start = std::chrono::steady_clock::now();
            fight.run(kGrowthFrames);
            seconds[i] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (fight.kills() == 0) {
                state.SkipWithError(("the fight of " + std::to_string(kFighters[i]) + " stalled").c_str());
                return;
            }
            kills += fight.kills();
        }
    }
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    const double n = double(kFighters.size());
    for (size_t i = 0; i < kFighters.size(); ++i) {
        const double x = std::log(double(kFighters[i]));
        const double y = std::log(seconds[i] / double(state.iterations()) / kGrowthFrames);
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
        state.counters["fps_" + std::to_string(kFighters[i])] =
            double(kGrowthFrames) * double(state.iterations()) / seconds[i];
    }
    state.counters["growth_exponent"] = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    state.counters["kills_per_run"] = double(kills) / double(state.iterations());
}
BENCHMARK(BM_FightGrowth)->Unit(benchmark::kMillisecond)->Iterations(3);

// Allocations a frame, over all frames and over the steady ones, of 6 vs 6 and 24 vs 24 after a
// minute of warming up; fails when a steady frame allocated.
void BM_FightAllocations(benchmark::State& state) {
    Tables tables;
    const int perSide = int(state.range(0));
    constexpr int kCounted = 3600;
    uint64_t total = 0, steadyAllocations = 0;
    int64_t steady = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        halofight::Fight fight(11, perSide);
        fight.run(3600);
        state.ResumeTiming();
        for (int i = 0; i < kCounted; ++i) {
            const size_t joined = fight.fight.joinOrder().size();
            const int uses = fight.uses(), hits = fight.hits(), kills = fight.kills();
            const uint64_t before = allocations.load();
            counting = true;
            fight.fight.update();
            counting = false;
            const uint64_t made = allocations.load() - before;
            total += made;
            ++frames;
            if (fight.fight.joinOrder().size() == joined && fight.uses() == uses && fight.hits() == hits &&
                fight.kills() == kills) {
                ++steady;
                steadyAllocations += made;
            }
        }
        if (fight.kills() == 0) {
            state.SkipWithError("the fight stalled: nobody was killed");
            return;
        }
    }
    if (steady == 0) {
        state.SkipWithError("no steady frame to count");
        return;
    }
    state.counters["allocations_per_frame"] = double(total) / double(frames);
    state.counters["allocations_per_steady_frame"] = double(steadyAllocations) / double(steady);
    state.counters["steady_frames"] = double(steady) / double(state.iterations());
    if (steadyAllocations > 0) state.SkipWithError("a steady frame allocated");
}
BENCHMARK(BM_FightAllocations)->Arg(6)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
