// The idle battle of the main scene with its UI: a new guest logged in against
// the in-process server, the main scene with the home screen, the bottom bar
// and the battle stage, the squad fighting the story's waves and bosses by
// itself with every kill and boss reported, for 36,000 frames (ten virtual
// minutes) after the main scene is up.
//
// Budgets: at least 6,000 virtual frames a wall second on one core and peak
// memory of the process under 64 MB. Reported: frames a second, peak RSS, the
// kills and bosses the server took, the stage reached and the nodes of the
// running scene at their peak.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>

#include "game/stage/StageTest.h"

namespace {

constexpr int kFrames = 10 * 60 * 60;

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

size_t nodesUnder(const engine::Node* node) {
    size_t n = 1;
    for (const auto& child : node->getChildren()) n += nodesUnder(child);
    return n;
}

// The stage tests' fixture as a plain object: the client booted with the server, in the main scene.
class IdleMainScene : public stagetest::StageTest {
public:
    void TestBody() override {}
    void start() {
        SetUp();
        enterStage();
    }
    void stop() { TearDown(); }
    rktest::GameDriver& game() { return game_; }
    using StageTest::received;
};

void BM_IdleMainScene(benchmark::State& state) {
    size_t kills = 0, bosses = 0, nodes = 0;
    int level = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<IdleMainScene>();
        run->start();
        const size_t killsBefore = run->received("pass_level").size();
        state.ResumeTiming();
        for (int i = 0; i < kFrames; i += 600) {
            run->game().stepFrames(600);
            nodes = std::max(nodes, nodesUnder(run->game().scene()));
        }
        state.PauseTiming();
        kills += run->received("pass_level").size() - killsBefore;
        bosses += run->received("pass_boss_level").size();
        level = std::max(level, playermodel::getInstance().curLevel);
        run->stop();
        run.reset();
        state.ResumeTiming();
    }
    const double runs = double(state.iterations());
    state.counters["frames_per_second"] =
        benchmark::Counter(double(kFrames), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["kills_per_run"] = double(kills) / runs;
    state.counters["bosses_per_run"] = double(bosses) / runs;
    state.counters["stage_reached"] = level;
    state.counters["peak_scene_nodes"] = double(nodes);
    state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK(BM_IdleMainScene)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
