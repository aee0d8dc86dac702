// The idle battle of the main scene with its UI: a new guest logged in against
// the in-process server, the main scene with the home screen, the bottom bar
// and the battle stage, the squad fighting the story's waves and bosses by
// itself with every kill and boss reported, for 36,000 frames (ten virtual
// minutes) after the main scene is up.
//
// Only the client is timed: before each frame the in-process server is
// pumped (it takes the client's requests and answers them) outside the
// timing, then the client's frame runs on the clock.
//
// Budgets: at least 100,000 virtual frames a wall second on one core and peak
// memory of the process under 64 MB. Reported: frames a second, peak RSS, the
// kills and bosses the server took, the stage reached and the nodes of the
// running scene at their peak. A run in which the server took no kill fails.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>

#include "BenchCheck.h"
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
    for (const engine::Node* child : node->children()) n += nodesUnder(child);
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
    rktest::SessionServer& net() { return *net_; }
    using StageTest::received;
};

void BM_IdleMainScene(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    size_t kills = 0, bosses = 0, nodes = 0;
    int level = 0;
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) {
        auto run = std::make_unique<IdleMainScene>();
        run->start();
        const size_t killsBefore = run->received("pass_level").size();
        Clock::duration client{};
        for (int i = 0; i < kFrames; ++i) {
            run->net().pump();  // the server's turn, as the driver takes it before each frame
            const auto start = Clock::now();
            director->step();
            client += Clock::now() - start;
            if (i % 600 == 0) nodes = std::max(nodes, nodesUnder(run->game().scene()));
        }
        state.SetIterationTime(std::chrono::duration<double>(client).count());
        kills += run->received("pass_level").size() - killsBefore;
        bosses += run->received("pass_boss_level").size();
        level = std::max(level, playermodel::getInstance().curLevel);
        run->stop();
        run.reset();
    }
    const double runs = double(state.iterations());
    benchcheck::expect(state, kills > 0, "the server took no kill: the fight did not run");
    state.counters["frames_per_second"] =
        benchmark::Counter(double(kFrames), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["kills_per_run"] = double(kills) / runs;
    state.counters["bosses_per_run"] = double(bosses) / runs;
    state.counters["stage_reached"] = level;
    state.counters["peak_scene_nodes"] = double(nodes);
    state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK(BM_IdleMainScene)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

}  // namespace

RK_BENCHMARK_MAIN();
