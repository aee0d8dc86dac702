// Costs of the engine's frame loop, headless, on one core.
//
// Budgets:
// - BM_DirectorFrame: one director frame with 5,000 nodes in the running scene and 1,000 running
//   actions (moves, turns, fades and eases in endless sequences), plus 20 per-frame timers:
//   under 1 ms a frame.
// - BM_DirectorFrameByNodes/N: the same frame with N nodes and N / 5 actions, N from 1,000 to
//   64,000, with the fitted growth: the cost of a frame grows with what it holds, O(N).
// - BM_NodeChurn/N/T: among those 1,000 running actions, N sprites with an action each (and T
//   timers each) are added and N removed (with cleanup) every frame by a timer, as a fight adds
//   and drops fighters, projectiles and hit numbers: N = 100, T = 0 under 50 us a frame (the
//   figure includes the frame itself).
// - BM_SceneTeardown/N/A: the frame after replaceScene destroys a scene of N nodes with one timer
//   each and A actions in all (five on every fifth node): N = 20,000, A = 0 under 2 ms.
// - BM_RemoveChildAmongSiblings/N: one child removed (with cleanup) from anywhere among N
//   siblings and a new one added: the same cost for 100 siblings as for 10,000, O(1).
// - BM_VisitTransforms: the renderer's walk over the 5,000 nodes (transforms, cascades, the kind
//   of each node), drawn on a small canvas so that the pixels cost next to nothing; no budget of
//   its own.
//
// Each case checks that its work happened (timers fired, actions running, nodes added and
// removed, the old scene gone, layers drawn) and fails otherwise.

#include <benchmark/benchmark.h>

#include "BenchCheck.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NodeRef.h"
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

int64_t timerTicks = 0;  // calls of the scene's per-frame timers

// Layers of 99 sprites for `nodes` nodes: `actions` actions spread over them, `timers`
// per-frame timers. The layers are small coloured squares when `coloured`, else plain.
// Returns the scene (not yet running) and every node in it.
std::unique_ptr<Scene> makeScene(int nodes, int actions, int timers, std::vector<Node*>& all,
                                 bool coloured = false) {
    auto scene = Scene::create("bench");
    int made = 0;
    while (made < nodes) {
        Layer* layer = coloured ? scene->addChild(LayerColor::create({90, 120, 200, 255}, 24, 24), made % 7)
                                : scene->addChild(Layer::create(), made % 7);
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
    for (int i = 0; i < timers; ++i) all[i * 37 % all.size()]->schedule([](double) { ++timerTicks; }, 0);
    return scene;
}

Scene* buildRunningScene(int nodes, int actions, int timers, bool coloured = false) {
    resetDirector();
    std::vector<Node*> all;
    Director* d = Director::getInstance();
    d->runWithScene(makeScene(nodes, actions, timers, all, coloured));
    d->stepFrames(3);  // past the first frame's scene install
    return d->getRunningScene();
}

// Steps frames as the state asks and checks that every timer fired each frame and every action runs.
void stepAndCheck(benchmark::State& state, int actions, int timers) {
    Director* d = Director::getInstance();
    timerTicks = 0;
    for (auto _ : state) d->step();
    const size_t running = d->getActionManager()->getNumberOfRunningActions();
    benchcheck::expect(state, running == static_cast<size_t>(actions),
                       std::to_string(running) + " actions run, not " + std::to_string(actions));
    benchcheck::expect(state, timerTicks == int64_t{timers} * static_cast<int64_t>(state.iterations()),
                       "the timers did not fire once a frame");
    state.counters["actions"] = static_cast<double>(running);
}

void BM_DirectorFrame(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    const int actions = static_cast<int>(state.range(1));
    buildRunningScene(nodes, actions, 20);
    stepAndCheck(state, actions, 20);
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Director::getInstance()->reset();
}
BENCHMARK(BM_DirectorFrame)->Args({5000, 1000})->Unit(benchmark::kMicrosecond);

void BM_DirectorFrameByNodes(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    buildRunningScene(nodes, nodes / 5, 20);
    stepAndCheck(state, nodes / 5, 20);
    state.SetComplexityN(nodes);
    state.counters["ns_per_node"] =
        benchmark::Counter(static_cast<double>(nodes),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Director::getInstance()->reset();
}
BENCHMARK(BM_DirectorFrameByNodes)
    ->RangeMultiplier(4)
    ->Range(1000, 64000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// Each frame a timer removes the sprites it added the frame before (their actions, their timers
// and the nodes go) and adds as many new ones, each with an action and the given timers.
void BM_NodeChurn(benchmark::State& state) {
    const int churn = static_cast<int>(state.range(0));
    const int timersEach = static_cast<int>(state.range(1));
    Scene* scene = buildRunningScene(5000, 1000, 20);
    Director* d = Director::getInstance();
    Layer* arena = scene->addChild(Layer::create(), 10);
    std::vector<NodeRef<Node>> live;
    int64_t serial = 0, removed = 0;
    d->getScheduler()->scheduleEveryFrame(
        [&](double) {
            for (auto& ref : live) {
                if (Node* n = ref.get()) {
                    n->removeFromParent();
                    ++removed;
                }
            }
            live.clear();
            for (int i = 0; i < churn; ++i, ++serial) {
                Sprite* s = arena->addChild(Sprite::create(), static_cast<int>(serial % 3));
                s->setPosition(static_cast<float>(serial % 640), 300);
                s->runAction(busyAction(static_cast<int>(serial)));
                for (int t = 0; t < timersEach; ++t) s->scheduleOnce([](double) {}, 2.0);
                live.emplace_back(s);
            }
        },
        arena);
    d->stepFrames(2);
    const int64_t serialBefore = serial, removedBefore = removed;
    for (auto _ : state) d->step();
    const int64_t frames = static_cast<int64_t>(state.iterations());
    benchcheck::expect(state,
                       serial - serialBefore == frames * churn && removed - removedBefore == frames * churn,
                       "the timer did not add and remove every sprite each frame");
    benchcheck::expect(state, arena->getChildrenCount() == static_cast<size_t>(churn),
                       "the arena does not hold the sprites of the last frame only");
    const size_t running = d->getActionManager()->getNumberOfRunningActions();
    benchcheck::expect(state, running == static_cast<size_t>(1000 + churn),
                       "the sprites' actions do not run");
    state.counters["actions"] = static_cast<double>(running);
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
        NodeRef<Node> old(scene.get());
        d->runWithScene(std::move(scene));
        d->stepFrames(2);
        const bool built = d->getScheduler()->getTimerCount() == all.size() &&
                           d->getActionManager()->getNumberOfRunningActions() == static_cast<size_t>(actions);
        d->replaceScene(Scene::create("next"));
        state.ResumeTiming();
        d->step();
        state.PauseTiming();
        const bool gone = !old && d->getRunningSceneName() == "next" &&
                          d->getScheduler()->getTimerCount() == 0 &&
                          d->getActionManager()->getNumberOfRunningActions() == 0;
        state.ResumeTiming();
        if (!benchcheck::expect(state, built && gone, "the old scene was not built or not torn down whole"))
            break;
    }
    d->reset();
}
BENCHMARK(BM_SceneTeardown)
    ->Args({5000, 0})
    ->Args({20000, 0})
    ->Args({20000, 20000})
    ->Unit(benchmark::kMillisecond);

// Outside a frame, as a screen drops a row of a long list: the removed child goes at once.
void BM_RemoveChildAmongSiblings(benchmark::State& state) {
    const int siblings = static_cast<int>(state.range(0));
    Scene* scene = buildRunningScene(0, 0, 0);
    Node* parent = scene->addChild(Node::create());
    std::vector<Node*> kids;
    for (int i = 0; i < siblings; ++i) kids.push_back(parent->addChild(Sprite::create()));
    uint64_t pick = 12345;
    int64_t removed = 0;
    for (auto _ : state) {
        pick = pick * 6364136223846793005ull + 1442695040888963407ull;  // anywhere among them
        const size_t at = static_cast<size_t>((pick >> 33) % kids.size());
        kids[at]->removeFromParent();
        kids[at] = parent->addChild(Sprite::create());
        ++removed;
    }
    benchcheck::expect(state,
                       removed == static_cast<int64_t>(state.iterations()) &&
                           parent->getChildrenCount() == static_cast<size_t>(siblings),
                       "children were not removed and replaced");
    state.SetComplexityN(siblings);
    Director::getInstance()->reset();
}
BENCHMARK(BM_RemoveChildAmongSiblings)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::o1)
    ->Unit(benchmark::kNanosecond);

void BM_VisitTransforms(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    Scene* scene = buildRunningScene(nodes, 1000, 20, true);
    Canvas canvas(64, 114);  // a tenth of the design size a side
    Renderer renderer;
    for (auto _ : state) {
        renderer.drawTree(canvas, scene, Size(640, 1136));
        benchmark::DoNotOptimize(canvas.getPixels());
    }
    const int layers = (nodes + 99) / 100;
    benchcheck::expect(
        state, renderer.getFrameStats().drawCalls == layers,
        std::to_string(renderer.getFrameStats().drawCalls) + " layers drawn, not " + std::to_string(layers));
    Director::getInstance()->reset();
}
BENCHMARK(BM_VisitTransforms)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

RK_BENCHMARK_MAIN();
