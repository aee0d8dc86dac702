// The director's animation phase with 1,000 skeleton nodes (the game's
// wrappers over a unit skeleton of the packaged samples), each with queued
// entries and two listeners (START and COMPLETE; the COMPLETE one queues more,
// as fighters do). Budget: the phase under 0.3 ms a frame on one core. A run
// in which no animation starts fails.

#include <benchmark/benchmark.h>

#include "BenchCheck.h"

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "view/Armature/RkSkeleton.h"

using namespace engine;

namespace {

int started = 0;

void buildScene(int count) {
    Director* d = Director::getInstance();
    d->reset();
    FileUtils::getInstance()->reset();
    FileUtils::getInstance()->setDefaultResourceRootPath(RK_RES_DIR);
    auto scene = Scene::create("bench");
    for (int i = 0; i < count; ++i) {
        RkSkeleton* s = scene->addChild(RkSkeleton::create("skel/test/20100.json", "skel/test/20100.atlas",
                                                           std::string("skel/test/20101.atlas")));
        s->refreshSkeleton();
        s->setPosition(static_cast<float>(i % 640), static_cast<float>(130 + i % 40));
        s->setScale(i % 2 ? 0.35f : -0.35f, 0.35f);
        s->setTimeScale(0.8 + 0.1 * (i % 9));  // spreads the hand-overs over the frames
        s->registerListener(SKEL_ANIMATION_START, [](const RkSkeletonEvent&) { ++started; });
        s->registerListener(SKEL_ANIMATION_COMPLETE, [s](const RkSkeletonEvent& e) {
            if (e.animation != "attack") return;
            s->addAnimation("hit", false);
            s->addAnimation("attack", false);
        });
        s->play("attack", false);
        s->addAnimation("hit", false);
        s->addAnimation("attack", false);
    }
    d->runWithScene(std::move(scene));
    d->stepFrames(90);  // past the first starts and hand-overs
}

void BM_SkeletonAnimationPhase(benchmark::State& state) {
    buildScene(static_cast<int>(state.range(0)));
    AnimatedNodes* phase = Director::getInstance()->getAnimatedNodes();
    started = 0;
    for (auto _ : state) phase->update(kFrameSeconds);
    benchcheck::expect(state, phase->size() == static_cast<size_t>(state.range(0)) && started > 0,
                       "the skeletons did not play");
    state.counters["nodes"] = static_cast<double>(phase->size());
    state.counters["starts_per_frame"] =
        static_cast<double>(started) / static_cast<double>(state.iterations());
    Director::getInstance()->reset();
}

void BM_SkeletonFrame(benchmark::State& state) {
    buildScene(static_cast<int>(state.range(0)));
    Director* d = Director::getInstance();
    started = 0;
    for (auto _ : state) d->step();
    benchcheck::expect(state, started > 0, "the skeletons did not play");
    d->reset();
}

}  // namespace

BENCHMARK(BM_SkeletonAnimationPhase)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkeletonFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

RK_BENCHMARK_MAIN();
