// One director frame with 5,000 nodes in the running scene and 1,000 running
// actions (moves, turns, fades and eases in endless sequences), plus a few
// per-frame timers. Budget: under 1 ms a frame on one core.

#include <benchmark/benchmark.h>

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

std::unique_ptr<Action> busyAction(int i) {
    switch (i % 4) {
        case 0:
            return RepeatForever::create(
                Sequence::create(MoveBy::create(0.5, {30, 0}), MoveBy::create(0.5, {-30, 0})));
        case 1:
            return RepeatForever::create(RotateBy::create(1.3, 360));
        case 2:
            return RepeatForever::create(
                Sequence::create(FadeTo::create(0.4, 60), FadeIn::create(0.4), DelayTime::create(0.2)));
        default:
            return RepeatForever::create(Sequence::create(EaseSineOut::create(ScaleTo::create(0.3, 1.2f)),
                                                          EaseIn::create(ScaleTo::create(0.3, 1.0f), 2)));
    }
}

void buildScene(int nodes, int actions, int timers) {
    Director* d = Director::getInstance();
    d->reset();
    auto view = View::createWithRect("Rk", Rect(0, 0, 640, 1136));
    view->setDesignResolutionSize(640, 1136, ResolutionPolicy::ShowAll);
    d->setView(std::move(view));
    auto scene = Scene::create("bench");
    // 50 layers of 99 sprites: 5,000 nodes with the layers and the scene's children.
    std::vector<Node*> all;
    int made = 0;
    while (made < nodes) {
        Layer* layer = scene->addChild(Layer::create(), made % 7);
        all.push_back(layer);
        ++made;
        for (int i = 0; i < 99 && made < nodes; ++i, ++made) {
            Sprite* s = layer->addChild(Sprite::create(), i % 5);
            s->setPosition(static_cast<float>(i * 6), static_cast<float>(made % 1136));
            all.push_back(s);
        }
    }
    for (int i = 0; i < actions; ++i) all[(i * 5) % all.size()]->runAction(busyAction(i));
    for (int i = 0; i < timers; ++i) {
        all[i * 37 % all.size()]->schedule([](double) { benchmark::ClobberMemory(); }, 0);
    }
    d->runWithScene(std::move(scene));
    d->stepFrames(3);  // past the first frame's scene install
}

void BM_DirectorFrame(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    const int actions = static_cast<int>(state.range(1));
    buildScene(nodes, actions, 20);
    Director* d = Director::getInstance();
    for (auto _ : state) d->step();
    state.counters["actions"] = static_cast<double>(d->getActionManager()->getNumberOfRunningActions());
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    d->reset();
}

}  // namespace

BENCHMARK(BM_DirectorFrame)->Args({5000, 1000})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
