// Cold start of the headless client: the entry's start-up from a clean engine
// to the login scene running (update scene, its stand-in wait and the fade
// counted in frames, run as fast as the machine allows). Budget: under 200 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Game.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "entry.h"

namespace {

std::string makeWritableFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rk-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern + "/";
}

void BM_ColdStartToLoginScene(benchmark::State& state) {
    const std::string writable = makeWritableFolder();
    engine::setLogSink([](std::string_view) {});
    auto* director = engine::Director::getInstance();
    uint64_t frames = 0;
    std::unique_ptr<Game> game;
    for (auto _ : state) {
        game.reset();
        director->reset();
        resetEntry();
        engine::FileUtils::getInstance()->reset();
        engine::FileUtils::getInstance()->setWritablePath(writable);
        engine::Application::getInstance()->reset();

        EntryOptions options;
        options.packageRoot = RK_SOURCE_DIR;
        options.clockSeconds = [] { return int64_t{1700000000}; };
        game = runEntry(options);
        const uint64_t start = director->getTotalFrames();
        while (director->getRunningSceneName() != "LoginScene" && director->getTotalFrames() - start < 600)
            director->step();
        frames = director->getTotalFrames() - start;
    }
    state.counters["frames"] = static_cast<double>(frames);
    game.reset();
    director->reset();
    resetEntry();
    engine::setLogSink(nullptr);
    std::filesystem::remove_all(writable);
}
BENCHMARK(BM_ColdStartToLoginScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
