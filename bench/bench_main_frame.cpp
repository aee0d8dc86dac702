// Drawing one frame of the main scene in software, with the build's art: a fresh guest enters the
// game through the login scene's taps against the in-process server (its
// virtual time the client's), and the main scene runs with its idle battle
// for 30 virtual seconds first. Each iteration steps one frame of the game
// (not timed) and draws it on the canvas windows and screenshots share.
// The frame budget is 16.7 ms; the target is under 4 ms on one core.

#include <benchmark/benchmark.h>

#include "BenchCheck.h"

#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "support/GameDriver.h"
#include "support/SessionServer.h"
#include "view/Scene/LoginScene.h"
#include "view/Scene/MainScene.h"

namespace {

bool runUntil(rktest::GameDriver& game, const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) game.stepFrames(1);
    return done();
}

void BM_DrawMainSceneInSoftware(benchmark::State& state) {
    rktest::DriverOptions options;
    options.artRoot = RK_BINARY_DIR "/art";
    rktest::GameDriver game(options);
    game.addExtension<rktest::SessionServer>();
    game.boot();
    if (!runUntil(
            game, [&] { return game.sceneName() == LoginScene::kName; }, 10)) {
        benchcheck::expect(state, false, "the login scene did not come");
        return;
    }
    game.advance(1);
    game.tap("panel_login/button_fastlogin");
    game.advance(1);
    game.tap("panel_enter/button_login_0");
    if (!runUntil(
            game, [] { return global_basic_scene.isAlive(); }, 30)) {
        benchcheck::expect(state, false, "the main scene did not come");
        return;
    }
    game.advance(30);

    engine::Canvas canvas(640, 1136);
    engine::Renderer renderer;
    renderer.drawFrame(canvas);  // textures decoded and texts rendered once
    for (auto _ : state) {
        state.PauseTiming();
        game.stepFrames(1);
        state.ResumeTiming();
        renderer.drawFrame(canvas);
        benchmark::DoNotOptimize(canvas.getPixels());
    }
    benchcheck::expect(state, renderer.getFrameStats().drawCalls > 0, "nothing was drawn");
    state.counters["draw_calls"] = renderer.getFrameStats().drawCalls;
    state.counters["placeholders"] = static_cast<double>(renderer.getFrameStats().placeholders.size());
    if (!renderer.getFrameStats().placeholders.empty())
        state.SkipWithError(
            ("a picture is missing: " + renderer.getFrameStats().placeholders[0].label).c_str());
}

}  // namespace

BENCHMARK(BM_DrawMainSceneInSoftware)->Unit(benchmark::kMillisecond);

RK_BENCHMARK_MAIN();
