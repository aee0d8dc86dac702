// Cold start of the headless client as a whole process: each iteration spawns
// this program anew in its probe mode (exec, dynamic linking, static
// initialisation, file reads), which runs the entry's start-up, steps frames
// as fast as the machine allows until the login scene runs (update scene, its
// stand-in wait and the fade), then loads every data table through the
// search paths as the game does, and exits. Timed from spawn to exit.
// Budget: under 200 ms.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "entry.h"
#include "game/data/ContentTables.h"

extern char** environ;

namespace {

constexpr const char* kProbeFlag = "--coldstart-probe";
constexpr int kMaxFrames = 600;

// The probe: start-up to the login scene, then every table. Exit code 0 when both happened.
int runProbe() {
    engine::setLogSink([](std::string_view) {});
    EntryOptions options;
    options.packageRoot = RK_SOURCE_DIR;
    options.clockSeconds = [] { return int64_t{1700000000}; };
    try {
        runEntry(options);
    } catch (...) {
        return 3;
    }
    auto* director = engine::Director::getInstance();
    while (director->getRunningSceneName() != "LoginScene" && director->getTotalFrames() < kMaxFrames)
        director->step();
    if (director->getRunningSceneName() != "LoginScene") return 4;
    size_t rows = 0;
    for (const auto& t : tables_under_test::everyTable()) rows += t.shared();
    return rows > 0 ? 0 : 5;
}

std::string makeWritableFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rk-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern + "/";
}

// Spawns the probe and waits for it; its exit code, or -1 when it could not run.
int spawnProbe(const std::string& self) {
    char* argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>(kProbeFlag), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

void BM_ColdStartProcessToLoginScene(benchmark::State& state) {
    const std::string writable = makeWritableFolder();
    ::setenv("RK_WRITABLE_DIR", writable.c_str(), 1);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    for (auto _ : state) {
        const int code = spawnProbe(self);
        if (code != 0) {
            state.SkipWithError(("probe failed with code " + std::to_string(code)).c_str());
            break;
        }
    }
    std::filesystem::remove_all(writable);
}
BENCHMARK(BM_ColdStartProcessToLoginScene)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], kProbeFlag) == 0) return runProbe();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
