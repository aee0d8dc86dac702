// The talk scene typing a talk of 200 lines to its end (each line tapped on
// once typed) and the album feeding its 50 pictures, on a running scene with
// the headless client's Game. Budget: no frame above 1 ms in either. Reports
// the longest frame, the 99.9th percentile and the median (max_frame_us,
// p999_frame_us, p50_frame_us), the longest frame on this thread's CPU clock
// (max_frame_cpu_us, which a busy machine's preemption does not inflate) and
// the frames one run takes.

#include <benchmark/benchmark.h>

#include "BenchCheck.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "Game.h"
#include "data/DialogueTables.h"
#include "data/constants.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/View.h"
#include "engine/scene/Scene.h"
#include "model/playermodel.h"
#include "view/Layer/PhotoLayer.h"
#include "view/Layer/TalkLayer.h"

using namespace engine;

namespace {

// Gives the CPU time this thread has used, in microseconds: 2 s and 500,000 ns come back as
// 2,000,500. Only the difference between two calls made on the same thread is a duration.
double threadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

struct Stage {
    Stage() {
        Director* d = Director::getInstance();
        d->reset();
        FileUtils::getInstance()->reset();
        FileUtils::getInstance()->setDefaultResourceRootPath(RK_RES_DIR);
        game = std::make_unique<Game>();
        auto view = View::createWithRect("Rk", Rect(0, 0, 640, 1136));
        view->setDesignResolutionSize(640, 1136, ResolutionPolicy::ShowAll);
        d->setView(std::move(view));
        auto owned = Scene::create("bench");
        // The raw pointer is taken before the move, because `owned` is null once the director has
        // the scene.
        scene = owned.get();
        d->runWithScene(std::move(owned));
        d->stepFrames(2);
    }
    ~Stage() {
        // The director is reset while the Game still exists, the reverse of the constructor, which
        // makes the Game before the view and the scene.
        Director::getInstance()->reset();
        game.reset();
        FileUtils::getInstance()->reset();
    }
    std::unique_ptr<Game> game;
    // Not owned here: the scene belongs to whoever took the unique_ptr in runWithScene.
    Scene* scene = nullptr;
};

// Times frames while `running` holds (at most `limit`), running `beforeFrame` before each.
struct FrameTimes {
    // One sample per frame in each, pooled over all calls of run() on the same object, so the
    // percentiles span every iteration of a benchmark.
    std::vector<double> wall, cpu;
    int run(const std::function<bool()>& running, const std::function<void()>& beforeFrame, int limit) {
        Director* d = Director::getInstance();
        int frames = 0;
        // `running` is asked before `beforeFrame`, so when `beforeFrame` itself ends the run, one
        // more frame is still stepped and timed. `limit` ends a run that would never finish.
        while (running() && frames < limit) {
            // Runs ahead of both clock reads, so its own cost is in no sample; an empty function
            // is skipped.
            if (beforeFrame) beforeFrame();
            const double cpuStart = threadCpuMicros();
            const auto start = std::chrono::steady_clock::now();
            d->step();
            wall.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            cpu.push_back(threadCpuMicros() - cpuStart);
            ++frames;
        }
        return frames;
    }
    void report(benchmark::State& state) {
        // Sorts the samples in place and takes the one at q of the last index, rounded down: of
        // 1,000 samples, 0.999 picks index 998, the second longest, and 1 picks index 999. With no
        // samples it gives 0 and never indexes the vector.
        auto at = [](std::vector<double>& v, double q) {
            std::sort(v.begin(), v.end());
            return v.empty() ? 0 : v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
        };
        state.counters["max_frame_us"] = at(wall, 1);
        state.counters["p999_frame_us"] = at(wall, 0.999);
        state.counters["p50_frame_us"] = at(wall, 0.5);
        state.counters["max_frame_cpu_us"] = at(cpu, 1);
    }
};

void BM_TalkOf200Lines(benchmark::State& state) {
    Stage stage;
    // 200 lines from the story's own, said in turn from either side.
    std::vector<data::ConversationRow> rows;
    const data::ConversationTable& story = data::conversation_data();
    // Wraps round when the table is shorter than 200 rows: with 150 rows, the last 50 lines repeat
    // rows 0 to 49. The table must have at least one row.
    for (int i = 0; rows.size() < 200; ++i)
        rows.push_back(story.rows()[static_cast<size_t>(i) % story.rows().size()]);
    std::vector<const data::ConversationRow*> lines;
    // Pointers into `rows`, taken only after it is full, since a growing vector moves its
    // elements. `rows` must outlive the talks that use them.
    for (const data::ConversationRow& row : rows) lines.push_back(&row);

    FrameTimes times;
    size_t said = 0;
    for (auto _ : state) {
        bool finished = false;
        auto talk = TalkLayer::create(story.rows().front().classification);
        talk->dialogTabel = lines;
        talk->lineNum = 0;
        talk->waitPrintText = false;
        talk->finishCallBack = [&] { finished = true; };
        TalkLayer* shown = stage.scene->addChild(std::move(talk), TalkLayer::kZOrder);
        shown->ShowNext();
        state.counters["frames_per_talk"] = times.run([&] { return !finished; },
                                                      [&] {
                                                          // Copied out before each frame while the layer is
                                                          // still up, so the check after the run need not
                                                          // touch `shown`, which may be gone once the talk has
                                                          // finished.
                                                          said = shown->lineNum;
                                                          if (!shown->waitPrintText) shown->ShowNext();
                                                      },
                                                      200 * 600);
        Director::getInstance()->step();
        if (!benchcheck::expect(state, finished && said == lines.size(),
                                "the talk ended after " + std::to_string(said) + " of 200 lines"))
            break;
    }
    times.report(state);
}

void BM_AlbumFeedsFiftyPictures(benchmark::State& state) {
    Stage stage;
    playermodel::getInstance().level = 500;
    FrameTimes times;
    size_t fed = 0;
    for (auto _ : state) {
        PhotoLayer* album = stage.scene->addChild(PhotoLayer::create());
        // Passing no `beforeFrame` leaves the album to feed itself from the director's steps;
        // 6,000 frames is the cap if it stalls.
        state.counters["frames_per_album"] = times.run(
            [&] { return album->cards().size() < static_cast<size_t>(data::STORY_NUMBER); }, nullptr, 6000);
        // Read before the album is removed, as the pointer is not used after that.
        fed = album->cards().size();
        album->removeFromParent();
        Director::getInstance()->step();
        if (!benchcheck::expect(state, fed == static_cast<size_t>(data::STORY_NUMBER),
                                std::to_string(fed) + " pictures fed, not 50"))
            break;
    }
    times.report(state);
}

}  // namespace

// The iteration counts are fixed, so the frame samples come from exactly 3 talks and 10 albums.
BENCHMARK(BM_TalkOf200Lines)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlbumFeedsFiftyPictures)->Iterations(10)->Unit(benchmark::kMillisecond);

RK_BENCHMARK_MAIN();
