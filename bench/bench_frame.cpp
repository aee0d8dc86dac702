// Costs of the engine's frame loop, headless, on one core.
//
// Budgets:
// - BM_DirectorFrame: one director frame with 5,000 nodes in the running scene and 1,000 running
//   actions (moves, turns, fades and eases in endless sequences), plus a few per-frame timers:
//   under 1 ms a frame.
// - BM_NodeChurn/N/T: among those 1,000 running actions, N sprites with an action each (and T
//   timers each) are added and N removed (with cleanup) every frame by a timer, as a fight adds
//   and drops fighters, projectiles and hit numbers: N = 100, T = 0 under 100 us a frame (the
//   figure includes the frame itself).
// - BM_SceneTeardown/N/A: the frame after replaceScene destroys a scene of N nodes with one timer
//   each and A actions in all (five on every fifth node): N = 20,000, A = 0 under 5 ms.
// - BM_VisitTransforms: a renderer's walk over the 5,000 nodes, in drawing order, composing each
//   node's world transform and displayed opacity (no budget of its own; it adds to the frame).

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

void resetDirector() {
    Director* d = Director::getInstance();
    d->reset();
    auto view = View::createWithRect("Rk", Rect(0, 0, 640, 1136));
    view->setDesignResolutionSize(640, 1136, ResolutionPolicy::ShowAll);
    d->setView(std::move(view));
}

// 50 layers of 99 sprites for 5,000 nodes: `actions` actions spread over them, `timers`
// per-frame timers. Returns the scene (not yet running) and every node in it.
std::unique_ptr<Scene> makeScene(int nodes, int actions, int timers, std::vector<Node*>& all) {
    auto scene = Scene::create("bench");
    int made = 0;
    while (made < nodes) {
        Layer* layer = scene->addChild(Layer::create(), made % 7);
        all.push_back(layer);
        ++made;
        for (int i = 0; i < 99 && made < nodes; ++i, ++made) {
            Sprite* s = layer->addChild(Sprite::create(), i % 5);
            s->setPosition(static_cast<float>(i * 6), static_cast<float>(made % 1136));
            s->setContentSize({24, 24});
            all.push_back(s);
        }
    }
    for (int i = 0; i < actions; ++i) all[(i * 5) % all.size()]->runAction(busyAction(i));
    for (int i = 0; i < timers; ++i) {
        all[i * 37 % all.size()]->schedule([](double) { benchmark::ClobberMemory(); }, 0);
    }
    return scene;
}

Scene* buildRunningScene(int nodes, int actions, int timers) {
    resetDirector();
    std::vector<Node*> all;
    Director* d = Director::getInstance();
    d->runWithScene(makeScene(nodes, actions, timers, all));
    d->stepFrames(3);  // past the first frame's scene install
    return d->getRunningScene();
}

void BM_DirectorFrame(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    const int actions = static_cast<int>(state.range(1));
    buildRunningScene(nodes, actions, 20);
    Director* d = Director::getInstance();
    for (auto _ : state) d->step();
    state.counters["actions"] = static_cast<double>(d->getActionManager()->getNumberOfRunningActions());
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    d->reset();
}
BENCHMARK(BM_DirectorFrame)->Args({5000, 1000})->Unit(benchmark::kMicrosecond);

// Each frame a timer removes the sprites it added the frame before (their actions, their timers
// and the nodes go) and adds as many new ones, each with an action and the given timers.
void BM_NodeChurn(benchmark::State& state) {
    const int churn = static_cast<int>(state.range(0));
    const int timersEach = static_cast<int>(state.range(1));
    Scene* scene = buildRunningScene(5000, 1000, 20);
    Director* d = Director::getInstance();
    Layer* arena = scene->addChild(Layer::create(), 10);
    std::vector<Node*> live;
    int serial = 0;
    d->getScheduler()->scheduleEveryFrame(
        [&](double) {
            for (Node* n : live) n->removeFromParent();
            live.clear();
            for (int i = 0; i < churn; ++i, ++serial) {
                Sprite* s = arena->addChild(Sprite::create(), serial % 3);
                s->setPosition(static_cast<float>(serial % 640), 300);
                s->runAction(busyAction(serial));
                for (int t = 0; t < timersEach; ++t) s->scheduleOnce([](double) {}, 2.0);
                live.push_back(s);
            }
        },
        arena);
    d->stepFrames(2);
    for (auto _ : state) d->step();
    state.counters["actions"] = static_cast<double>(d->getActionManager()->getNumberOfRunningActions());
    d->reset();
}
BENCHMARK(BM_NodeChurn)->Args({100, 0})->Args({1000, 0})->Args({100, 1})->Unit(benchmark::kMicrosecond);

// The timed part is the one frame in which the old scene leaves and is destroyed.
void BM_SceneTeardown(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    const int actions = static_cast<int>(state.range(1));
    Director* d = Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        resetDirector();
        std::vector<Node*> all;
        auto scene = makeScene(nodes, 0, 0, all);
        for (Node* n : all) n->schedule([](double) {}, 1.0);
        for (int i = 0; i < actions; ++i) all[(i / 5 * 5) % all.size()]->runAction(busyAction(i));
        d->runWithScene(std::move(scene));
        d->stepFrames(2);
        d->replaceScene(Scene::create("next"));
        state.ResumeTiming();
        d->step();
    }
    d->reset();
}
BENCHMARK(BM_SceneTeardown)
    ->Args({5000, 0})
    ->Args({20000, 0})
    ->Args({20000, 20000})
    ->Unit(benchmark::kMillisecond);

// A renderer's visit: children below z 0 before their parent, the rest after it.
void visit(const Node* node, const AffineTransform& parentToWorld, float parentOpacity, float& sink) {
    if (!node->isVisible()) return;
    const AffineTransform world = parentToWorld.concat(node->getNodeToParentTransform());
    const float opacity = parentOpacity * node->getOpacity() / 255.0f;
    const std::vector<Node*> children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        visit(children[i], world, opacity, sink);
    sink += world.tx + world.ty * opacity;  // the draw of this node
    for (; i < children.size(); ++i) visit(children[i], world, opacity, sink);
}

void BM_VisitTransforms(benchmark::State& state) {
    Scene* scene = buildRunningScene(static_cast<int>(state.range(0)), 1000, 20);
    for (auto _ : state) {
        float sink = 0;
        visit(scene, AffineTransform::identity(), 1.0f, sink);
        benchmark::DoNotOptimize(sink);
    }
    Director::getInstance()->reset();
}
BENCHMARK(BM_VisitTransforms)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
