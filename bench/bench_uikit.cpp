// The item picker filling a grid of 200 part pieces, one row a frame, on a
// running scene with the headless client's Game. Budget: no frame above 1 ms
// while it fills. Reports the longest frame, the 99.9th percentile and the
// median over all fills (max_frame_us, p999_frame_us, p50_frame_us) and the
// frames a fill takes; the longest frame also holds whatever else the machine did then.
// The tables are read before (as in the game); the first frame of a fill with
// cold tables is reported as cold_first_frame_us. max_frame_cpu_us is the longest
// frame on this thread's CPU clock.

#include <benchmark/benchmark.h>

#include "BenchCheck.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "Game.h"
#include "data/constants.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/View.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "model/playermodel.h"
#include "view/Sprite/ItemsPanel.h"

using namespace engine;

namespace {

constexpr int kPart = 5011100;

double threadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void BM_ItemsPanelFill(benchmark::State& state) {
    const int pieces = static_cast<int>(state.range(0));
    Director* d = Director::getInstance();
    d->reset();
    FileUtils::getInstance()->reset();
    FileUtils::getInstance()->setDefaultResourceRootPath(RK_RES_DIR);
    auto game = std::make_unique<Game>();
    auto view = View::createWithRect("Rk", Rect(0, 0, 640, 1136));
    view->setDesignResolutionSize(640, 1136, ResolutionPolicy::ShowAll);
    d->setView(std::move(view));
    auto owned = Scene::create("bench");
    Scene* scene = owned.get();
    d->runWithScene(std::move(owned));
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("public1.plist");

    inventory_entry entry;
    entry.itemid = kPart;
    entry.itemtype = data::kITEM_COMPONENT;
    entry.number = pieces;
    entry.component_attrs.resize(static_cast<size_t>(pieces));
    for (int i = 0; i < pieces; ++i) entry.component_attrs[static_cast<size_t>(i)].extra = i % 7;
    playermodel::getInstance().items[kPart] = entry;
    std::vector<ItemsPanelEntry> entries(static_cast<size_t>(pieces));
    for (int i = 0; i < pieces; ++i) {
        entries[static_cast<size_t>(i)].itemid = kPart;
        entries[static_cast<size_t>(i)].order.emplace(std::in_place_type<int>, i + 1);
    }
    d->stepFrames(2);

    // One fill: the picker opened, stepped frame by frame until its grid is full, closed.
    // Each frame is timed on the wall clock and on this thread's CPU clock, which a
    // busy machine's preemption does not inflate.
    std::vector<double> cpuTimes;
    size_t filled = 0;
    auto fill = [&](std::vector<double>& times) {
        ItemsPanel* panel = scene->addChild(
            ItemsPanel::create(data::kITEM_COMPONENT, entries, {}, {}, data::ITEMPANEL_TYPE_ROLE_COMPONENT),
            10);
        int fillFrames = 0;
        while (panel->isFeeding()) {
            const double cpuStart = threadCpuMicros();
            const auto start = std::chrono::steady_clock::now();
            d->step();
            times.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            cpuTimes.push_back(threadCpuMicros() - cpuStart);
            ++fillFrames;
        }
        filled = panel->getCells().size();
        panel->exit();
        d->step();
        return fillFrames;
    };
    // The first fill reads the item and part tables on their first use; the game has
    // them loaded by then. Its first frame is reported on its own.
    std::vector<double> cold;
    fill(cold);
    state.counters["cold_first_frame_us"] = cold.front();
    cpuTimes.clear();

    std::vector<double> times;  // microseconds per frame while a grid fills
    for (auto _ : state) {
        state.counters["frames_per_fill"] = fill(times);
        if (!benchcheck::expect(state, filled == static_cast<size_t>(pieces),
                                std::to_string(filled) + " cells filled, not " + std::to_string(pieces)))
            break;
    }
    auto at = [](std::vector<double>& v, double q) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
    };
    state.counters["max_frame_us"] = at(times, 1);
    state.counters["p999_frame_us"] = at(times, 0.999);
    state.counters["p50_frame_us"] = at(times, 0.5);
    state.counters["max_frame_cpu_us"] = at(cpuTimes, 1);
    d->reset();
    game.reset();
    FileUtils::getInstance()->reset();
}

}  // namespace

BENCHMARK(BM_ItemsPanelFill)->Arg(200)->Unit(benchmark::kMillisecond);

RK_BENCHMARK_MAIN();
