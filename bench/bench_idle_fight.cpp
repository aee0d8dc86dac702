// The idle battle of the shipped content: three girls of the squad with two
// assist girls each against a team of seven monsters, wave after wave, for
// 36,000 frames (ten virtual minutes), every part of the fight real (trees,
// configurations, skill uses, projectiles, statuses and buff icons).
//
// Budgets: at least 6,000 virtual frames a wall second on one core (100 x the
// 60 a phone needs), peak memory of the process under 64 MB, and the fighters,
// corpses and map nodes staying bounded (they are reported as peaks).
//  - BM_IdleFightHeadless: no views at all.
//  - BM_IdleFightWithViews: skeletons, bars, buff icons and projectiles on a map
//    node of a running scene, the director stepping every frame.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include "BenchCheck.h"

#include <functional>

#include "data/TableSource.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "game/fight/IdleFight.h"

namespace {

constexpr int kFrames = 10 * 60 * 60;

idlefight::Setup tenFighters() {
    idlefight::Setup s;
    s.girls = {1, 6, 10};
    s.element = "fire";
    s.assists = {{3040112, 3040212}, {3040512, 3050212}, {3050812, 3040113}};
    s.wave = {1114, 1002, 41114, 5003, 11113, 21113, 51113};
    return s;
}

size_t nodesUnder(const engine::Node* node) {
    size_t n = 1;
    for (const engine::Node* child : node->children()) n += nodesUnder(child);
    return n;
}

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void prepare() {
    data::setResourceRoot(RK_RES_DIR);
    engine::Director::getInstance()->reset();
    engine::FileUtils::getInstance()->reset();
    engine::FileUtils::getInstance()->addSearchPath(RK_RES_DIR);
    engine::FileUtils::getInstance()->addSearchPath(RK_FIXTURES_DIR);
}

void report(benchmark::State& state, int64_t won, int64_t lost, size_t fighters, size_t corpses,
            size_t nodes) {
    const double runs = double(state.iterations());
    benchcheck::expect(state, won > 0, "no wave was won: the fight did not run");
    state.counters["frames_per_second"] =
        benchmark::Counter(double(kFrames), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["x_phone"] =
        benchmark::Counter(double(kFrames) / 60.0, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["waves_won_per_run"] = double(won) / runs;
    state.counters["waves_lost_per_run"] = double(lost) / runs;
    state.counters["peak_fighters"] = double(fighters);
    state.counters["peak_corpses"] = double(corpses);
    if (nodes) state.counters["peak_map_nodes"] = double(nodes);
    state.counters["peak_rss_mb"] = peakRssMb();
}

void BM_IdleFightHeadless(benchmark::State& state) {
    prepare();
    fighttest::FightTables tables;
    int64_t won = 0, lost = 0;
    size_t fighters = 0, corpses = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto fight = std::make_unique<idlefight::IdleFight>(7, tenFighters());
        state.ResumeTiming();
        fight->run(kFrames);
        state.PauseTiming();
        won += fight->wavesWon();
        lost += fight->wavesLost();
        fighters = std::max(fighters, fight->peakFighters);
        corpses = std::max(corpses, fight->peakCorpses);
        fight.reset();
        state.ResumeTiming();
    }
    report(state, won, lost, fighters, corpses, 0);
    engine::Director::getInstance()->reset();
}
BENCHMARK(BM_IdleFightHeadless)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_IdleFightWithViews(benchmark::State& state) {
    prepare();
    fighttest::FightTables tables;
    int64_t won = 0, lost = 0;
    size_t fighters = 0, corpses = 0, nodes = 0;
    auto* director = engine::Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        director->reset();
        auto scene = engine::Scene::create("BenchScene");
        engine::Scene* sceneRef = scene.get();
        director->runWithScene(std::move(scene));
        engine::Node* map = sceneRef->addChild(engine::Node::create());
        auto fight = std::make_unique<idlefight::IdleFight>(
            7, tenFighters(), [map](fighttest::TestStage& stage) { stage.map = map; });
        state.ResumeTiming();
        for (int i = 0; i < kFrames; i += 60) {
            director->stepFrames(60);  // the fight's one timer steps it once a frame
            nodes = std::max(nodes, nodesUnder(map));
            fighters = std::max(fighters, fight->fight.joinOrder().size());
            corpses = std::max(corpses, fight->fight.corpses().size());
        }
        state.PauseTiming();
        won += fight->wavesWon();
        lost += fight->wavesLost();
        fight.reset();
        director->reset();
        state.ResumeTiming();
    }
    report(state, won, lost, fighters, corpses, nodes);
}
BENCHMARK(BM_IdleFightWithViews)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

RK_BENCHMARK_MAIN();
