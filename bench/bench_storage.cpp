// Cost of the device key-value store. A set is what a frame pays: the value is taken and
// written behind the frame. A set and the wait until it is in the file is what the disk pays
// (one synced commit). Sets write a changed value each time, as the game does.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace {

std::string makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rk-bench-kv-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

void removeFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

void BM_KeyValueSetInt(benchmark::State& state) {
    std::string folder = makeFolder();
    {
        engine::KeyValueStore store(folder);
        int i = 0;
        for (auto _ : state) benchmark::DoNotOptimize(store.setInt("enemycount_normal", ++i));
    }
    removeFolder(folder);
}
BENCHMARK(BM_KeyValueSetInt);

// The same set, then waiting until the writer has it in the file (synced): the disk's cost, which
// no frame waits for.
void BM_KeyValueSetIntAndWaitForTheFile(benchmark::State& state) {
    std::string folder = makeFolder();
    {
        engine::KeyValueStore store(folder);
        int i = 0;
        for (auto _ : state) {
            store.setInt("enemycount_normal", ++i);
            if (!store.waitUntilWritten()) state.SkipWithError("a write failed");
        }
        if (store.getInt("enemycount_normal") != i) state.SkipWithError("the last value was not kept");
    }
    removeFolder(folder);
}
BENCHMARK(BM_KeyValueSetIntAndWaitForTheFile);

void BM_KeyValueSetString(benchmark::State& state) {
    std::string folder = makeFolder();
    {
        engine::KeyValueStore store(folder);
        // A new 64-character value each time, so every set writes and syncs a change.
        std::string value(64, 'v');
        uint64_t serial = 0;
        for (auto _ : state) {
            std::string digits = std::to_string(++serial);
            value.replace(value.size() - digits.size(), digits.size(), digits);
            benchmark::DoNotOptimize(store.setString("playername", value));
        }
    }
    removeFolder(folder);
}
BENCHMARK(BM_KeyValueSetString);

void BM_KeyValueGetInt(benchmark::State& state) {
    std::string folder = makeFolder();
    {
        engine::KeyValueStore store(folder);
        for (int i = 0; i < 100; ++i) store.setInt("key" + std::to_string(i), i);
        for (auto _ : state) benchmark::DoNotOptimize(store.getInt("key42", -1));
    }
    removeFolder(folder);
}
BENCHMARK(BM_KeyValueGetInt);

void BM_KeyValueOpen(benchmark::State& state) {
    std::string folder = makeFolder();
    {
        engine::KeyValueStore seed(folder);
        for (int i = 0; i < 100; ++i) seed.setInt("key" + std::to_string(i), i);
    }
    for (auto _ : state) {
        engine::KeyValueStore store(folder);
        benchmark::DoNotOptimize(store.getInt("key1", -1));
    }
    removeFolder(folder);
}
BENCHMARK(BM_KeyValueOpen);

}  // namespace

BENCHMARK_MAIN();
