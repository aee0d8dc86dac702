// Loads every table of the data floor from its file, cold (no shared instance
// reused), and prints the rows per table. Budget: all of them under 50 ms.
#include <benchmark/benchmark.h>

#include "BenchCheck.h"

#include <chrono>
#include <cstdio>

#include "data/TableSource.h"
#include "game/data/AllTables.h"

namespace {

void BM_LoadAllTablesCold(benchmark::State& state) {
    const auto tables = tables_under_test::allTables();
    size_t rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const auto& t : tables) rows += t.loadFresh();
        benchmark::DoNotOptimize(rows);
    }
    benchcheck::expect(state, rows > 0, "no rows loaded");
}
BENCHMARK(BM_LoadAllTablesCold)->Unit(benchmark::kMillisecond);

void printRowCounts() {
    size_t total = 0;
    for (const auto& t : tables_under_test::allTables()) {
        size_t rows = t.shared();
        total += rows;
        std::printf("%-28s %6zu rows\n", t.name, rows);
    }
    std::printf("%-28s %6zu rows\n", "all tables", total);
}

}  // namespace

int main(int argc, char** argv) {
    data::setResourceRoot(RK_RES_DIR);
    auto start = std::chrono::steady_clock::now();
    printRowCounts();  // the first use of every shared table: one cold start of the data floor
    auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("first use of every shared table: %.2f ms\n\n", ms);
    return benchcheck::runAll(argc, argv);
}
