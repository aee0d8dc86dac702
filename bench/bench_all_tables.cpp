// Loads every table of the game from its file. The first part prints the
// first use of every shared table in this process, with the rows and time of
// each table and the memory the tables hold. The benchmark times the true
// first use: each iteration spawns this program anew in its probe mode, which
// makes the first use of every shared table and reports the time it took
// (process start-up outside it). Budget: every table under 100 ms, headless.
// A probe that loads no rows fails the run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchCheck.h"
#include "BenchProcess.h"
#include "data/TableSource.h"
#include "game/data/ContentTables.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Resident memory of this process in kB, from the kernel's status file; 0 where there is none.
long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

constexpr const char* kProbeFlag = "--first-use-probe";

// The probe: the first use of every shared table; prints its milliseconds and rows.
int runProbe() {
    data::setResourceRoot(RK_RES_DIR);
    const auto tables = tables_under_test::everyTable();
    size_t rows = 0;
    const auto start = Clock::now();
    for (const auto& t : tables) rows += t.shared();
    const double ms = msSince(start);
    std::printf("%.6f %zu\n", ms, rows);
    return rows > 0 ? 0 : 1;
}

// Runs the probe in a new process; false when it failed or printed nothing that reads.
bool spawnProbe(double& ms, size_t& rows) {
    benchprocess::Child probe({std::filesystem::read_symlink("/proc/self/exe").string(), kProbeFlag},
                              STDOUT_FILENO);
    std::string out;
    while (probe.started() && probe.read(out, 60000)) {
    }
    return probe.finish() == 0 && std::sscanf(out.c_str(), "%lf %zu", &ms, &rows) == 2;
}

void BM_FirstUseOfEveryTable(benchmark::State& state) {
    size_t rows = 0;
    for (auto _ : state) {
        double ms = 0;
        if (!benchcheck::expect(state, spawnProbe(ms, rows) && rows > 0, "the probe loaded no tables")) break;
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_FirstUseOfEveryTable)->Unit(benchmark::kMillisecond)->UseManualTime();

// The first use of every shared table: rows and milliseconds of each, in the order the
// tables are listed.
void coldStart() {
    const long before = residentKb();
    double total = 0;
    size_t rows = 0;
    std::printf("%-28s %8s %9s\n", "table", "rows", "ms");
    for (const auto& t : tables_under_test::everyTable()) {
        auto start = Clock::now();
        size_t n = t.shared();
        double ms = msSince(start);
        total += ms;
        rows += n;
        std::printf("%-28s %8zu %9.2f\n", t.name, n, ms);
    }
    std::printf("%-28s %8zu %9.2f\n", "every table, first use", rows, total);
    std::printf("memory held by the tables: about %.1f MB\n\n", (residentKb() - before) / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], kProbeFlag) == 0) return runProbe();
    data::setResourceRoot(RK_RES_DIR);
    coldStart();
    return benchcheck::runAll(argc, argv);
}
