// A fight alone, no views: six girls against waves of six monsters, every
// fighter with a passive halo (the girls two over their own side, the monsters
// one over the squad), walking, choosing targets by the seeded stream,
// attacking, dying and coming back, for 36,000 frames (ten minutes of fight).
// Budget: at least 10,000 frames a second on one core.

#include <benchmark/benchmark.h>

#include "data/TableSource.h"
#include "engine/director/Director.h"
#include "engine/platform/Random.h"
#include "game/fight/FightRows.h"
#include "game/fight/FightTestSupport.h"

namespace {

constexpr int kFrames = 36000;

void BM_FightSixAgainstSix(benchmark::State& state) {
    data::setResourceRoot(RK_RES_DIR);
    engine::Director::getInstance()->reset();
    fighttest::FightTables tables(fighttest::fightRows());
    int64_t hits = 0, waves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Random random(7), cosmetic(8);
        fighttest::TestHooks hooks;
        FightManager fight(random, cosmetic, hooks.hooks());
        fight.behaviorTrees().add("test_random", fighttest::kRandomTree);
        fighttest::TestStage stage(fight);
        model_manager girl = fighttest::unit(6000, 120, 100, "test_random");
        girl.critical = 300;
        girl.passiveskill = 990200;  // two halos over the squad
        model_manager monster = fighttest::unit(1500, 90, 90, "test_random");
        monster.passiveskill = 990100;  // a halo over the girls
        stage.buildSquad = [girl](fighttest::TestStage& s) {
            for (int slot = 1; slot <= 6; ++slot) s.addPlayer(girl, slot);
        };
        std::vector<fighttest::EnemySpec> wave;
        for (int i = 0; i < 6; ++i) wave.push_back({monster, 700 + 60.0 * i, (i % 3) * 20});
        stage.waves = {wave};
        stage.buildSquad(stage);
        fight.initPlayerPos();
        fight.mainloop();
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i) fight.update();
        state.PauseTiming();
        hits += hooks.resolver->hits;
        waves += stage.wavesSpawned;
        fight.releaseAllCharacter();
        state.ResumeTiming();
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(double(kFrames), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["hits_per_run"] = double(hits) / double(state.iterations());
    state.counters["waves_per_run"] = double(waves) / double(state.iterations());
    engine::Director::getInstance()->reset();
}
BENCHMARK(BM_FightSixAgainstSix)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
