// Loads every table of the game from its file. The first part is the true cold
// start: the first use of every shared table in a fresh process, with the rows
// and time of each table and the memory the tables hold. The benchmark then
// loads every table anew each iteration (tables freed outside the timing).
// Budget: every table under 100 ms, headless.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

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

// A fresh load of one table, kept alive until the caller drops it.
template <class T>
std::shared_ptr<void> keep(const char* name, const char* key) {
    return std::make_shared<T>(T::load({name, key}));
}

struct Loader {
    const char* name;
    std::shared_ptr<void> (*load)();
};

#define RK_TABLE(T, name, key)                  \
    Loader {                                    \
        name, [] { return keep<T>(name, key); } \
    }

std::vector<Loader> everyLoader() {
    using namespace data;
    return {
        RK_TABLE(ItemTable, "item_data", "id"),
        RK_TABLE(Table<ComponentRow>, "component_data", "id"),
        RK_TABLE(ElementstoneTable, "elementstone_data", "id"),
        RK_TABLE(ComponentEffectTable, "component_effect_data", "id"),
        RK_TABLE(ComponentStrengthenTable, "component_strengthen_data", "id"),
        RK_TABLE(ImageTable, "image_data", "id"),
        RK_TABLE(GradeExpTable, "grade_exp_data", "level"),
        RK_TABLE(ClassUpdateTable, "class_update_data", "id"),
        RK_TABLE(DiamondUpdateTable, "diamond_update_data", "id"),
        RK_TABLE(CoreTable, "core_data", "id"),
        RK_TABLE(CoreStrengthenTable, "core_strengthen", "id"),
        RK_TABLE(ArenaAwardsTable, "arenaawards_data", "id"),
        RK_TABLE(MarketTable, "market_data", "id"),
        RK_TABLE(MarketLevelTable, "market_level_data", "id"),
        RK_TABLE(HandOfMidasTable, "handofmidas_data", "id"),
        RK_TABLE(RechargeTable, "recharge_data", "id"),
        RK_TABLE(LabAdventureTable, "lab_adventure_data", "id"),
        RK_TABLE(LabCompoundTable, "lab_compound_data", "id"),
        RK_TABLE(LabGoldTable, "lab_gold_data", "id"),
        RK_TABLE(LabSmeltTable, "lab_smelt_data", "id"),
        RK_TABLE(LabLevelupTable, "lab_levelup_data", "id"),
        RK_TABLE(ModelTable, "model_data", "id"),
        RK_TABLE(MajorFactorTable, "major_factor_data", "id"),
        RK_TABLE(TotalSkillTable, "total_skill_data", "id"),
        RK_TABLE(SkillTable, "skill_data", "id"),
        RK_TABLE(BuffTable, "buff_data", "id"),
        RK_TABLE(StatusTable, "status_data", "id"),
        RK_TABLE(HelpGirlTable, "HelpGirl_data", "id"),
        RK_TABLE(HelpGirlLevelTable, "HelpGirl_level_data", "id"),
        RK_TABLE(AdventureTaskTable, "adventure_task_data", "id"),
        RK_TABLE(LevelTable, "level_data", "id"),
        RK_TABLE(MonsterTeamTable, "monster_team_data", "id"),
        RK_TABLE(MonsterTable, "monster_data", "id"),
        RK_TABLE(DropTable, "drop_data", "id"),
        RK_TABLE(ConversationTable, "conversation_data", "id"),
        RK_TABLE(ConversationTable, "favorconversation_data", "id"),
        RK_TABLE(TalkGroupTable, "conversation_class_data", "classification"),
        RK_TABLE(TalkLineTable, "role_conversation_data", "id"),
        RK_TABLE(FavorTable, "favor_data", "level"),
        RK_TABLE(FavorEventTable, "favorevent_data", "id"),
        RK_TABLE(FavorFileTable, "favorfile_data", "id"),
        RK_TABLE(PhotoTable, "photo_data", "id"),
        RK_TABLE(PhotoFileTable, "photofile_data", "id"),
        RK_TABLE(SignTable, "sign_data", "ID"),
        RK_TABLE(TaskTable, "task_data", "id"),
        RK_TABLE(MailTable, "mail_data", "id"),
    };
}

void BM_LoadEveryTableAnew(benchmark::State& state) {
    const auto loaders = everyLoader();
    std::vector<std::shared_ptr<void>> held;
    held.reserve(loaders.size());
    for (auto _ : state) {
        for (const auto& l : loaders) held.push_back(l.load());
        state.PauseTiming();
        held.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadEveryTableAnew)->Unit(benchmark::kMillisecond);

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
    data::setResourceRoot(RK_RES_DIR);
    coldStart();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
