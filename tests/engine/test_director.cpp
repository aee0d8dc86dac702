/*
 * Drives the director through scene changes, transitions, frame timing and shutdown, in fixed
 * frames of 1/60 s. Tests that change scenes queue one with replaceScene, call steps(n) and then
 * look at the running scene or at a log that LoggingScene's hooks write to. A replacement waits
 * for the next scene change point, so checks on the new scene come after steps. Raw pointers to
 * scenes and transitions are taken before the unique_ptr is moved away, because the director's
 * side owns them from then on.
 */
#include <gtest/gtest.h>

#include <string>

#include "EngineTest.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/TransitionFade.h"
#include "engine/director/TransitionFadeTR.h"
#include "engine/scene/AnimatedNode.h"

using namespace engine;

namespace {

// The log outlives the test body: scenes still running log their exit at tear-down.
class Scenes : public EngineTest {
protected:
    std::string log;
};

// Writes one sign and its id per hook: + for enter, ! for transition finished, ~ for exit
// transition started, - for exit. The log is a borrowed pointer and has to outlive the scene. The
// overrides do not call the base hooks.
struct LoggingScene : Scene {
    LoggingScene(std::string* log, std::string id) : log_(log), id_(std::move(id)) { setName(id_); }
    void onEnter() override { *log_ += "+" + id_; }
    void onEnterTransitionDidFinish() override { *log_ += "!" + id_; }
    void onExitTransitionDidStart() override { *log_ += "~" + id_; }
    void onExit() override { *log_ += "-" + id_; }
    std::string* log_;
    std::string id_;
};

}  // namespace

TEST_F(Scenes, ReplaceWithoutTransitionTakesEffectAtTheNextSceneChangePoint) {
    director()->replaceScene(std::make_unique<LoggingScene>(&log, "A"));
    EXPECT_EQ(director()->getRunningSceneName(), "TestScene");  // not mid-call
    steps(1);
    EXPECT_EQ(director()->getRunningSceneName(), "A");
    EXPECT_EQ(log, "+A!A");
    // Asked for inside a frame: the running scene changes at that frame's end.
    director()->getScheduler()->scheduleOnce(
        [&](double) {
            director()->replaceScene(std::make_unique<LoggingScene>(&log, "B"));
            EXPECT_EQ(director()->getRunningSceneName(), "A");
        },
        0);
    steps(1);
    EXPECT_EQ(director()->getRunningSceneName(), "B");
    // Without a transition the old scene leaves before the new one enters, and no ~A is logged:
    // that hook belongs to transitions.
    EXPECT_EQ(log, "+A!A-A+B!B");
}

TEST_F(Scenes, TransitionsHandOverOnTheirExactFrame) {
    // frames is seconds times 60: 0.5 s gives 30 and 1 s gives 60.
    struct Row {
        const char* name;
        double seconds;
        int frames;
        bool tiles;
    } rows[] = {{"fade 0.5 s", 0.5, 30, false}, {"fade 1 s", 1.0, 60, false}, {"tiles 0.5 s", 0.5, 30, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto next = Scene::create(std::string("next-") + r.name);
        Scene* nextRaw = next.get();
        if (r.tiles) {
            director()->replaceScene(TransitionFadeTR::create(r.seconds, std::move(next)));
        } else {
            director()->replaceScene(TransitionFade::create(r.seconds, std::move(next)));
        }
        // One frame short of the end the transition must still be running, and the single step
        // after it must hand over. For 0.5 s that is 29 frames and then the 30th, so an error of
        // one frame either way fails.
        steps(r.frames - 1);
        EXPECT_TRUE(director()->isInTransition());
        EXPECT_NE(director()->getRunningScene(), nextRaw);
        steps(1);
        EXPECT_FALSE(director()->isInTransition());
        EXPECT_EQ(director()->getRunningScene(), nextRaw);
    }
}

TEST_F(Scenes, TransitionOrderOfHooksAndBothScenesRun) {
    director()->replaceScene(std::make_unique<LoggingScene>(&log, "A"));
    steps(1);
    auto b = std::make_unique<LoggingScene>(&log, "B");
    Node* inB = b->addChild(Node::create());
    director()->getRunningScene()->runAction(DelayTime::create(10));
    inB->runAction(MoveBy::create(1, {60, 0}));
    // Drops the "+A!A" of the first change, so the log below holds the transition alone.
    log.clear();
    director()->replaceScene(TransitionFade::create(0.5, std::move(b)));
    steps(1);
    EXPECT_EQ(log, "~A+B");  // the new scene enters when the transition starts
    // The frame that started the transition counts as its first, so 29 more complete the 30 of
    // half a second. On the last one A exits before B hears that the transition finished.
    steps(29);
    EXPECT_EQ(log, "~A+B-A!B");
    // 60 units in one second is one unit a frame, so 30 frames give 30. The action must therefore
    // run from B's first frame, not from the handover.
    EXPECT_FLOAT_EQ(inB->getPositionX(), 30);  // its actions ran during the transition
}

TEST_F(Scenes, FadeStateForARenderer) {
    auto fade = TransitionFade::create(1.0, Scene::create("next"), {10, 20, 30});
    TransitionFade* f = fade.get();
    director()->replaceScene(std::move(fade));
    // 15 of 60 frames is a progress of 0.25, halfway through the first half, in which the cover
    // closes. Its opacity is then about 255 / 2 = 127.5, hence the tolerance of 1 around 128. At
    // frame 45 the second half is under way and the incoming scene shows.
    steps(15);
    EXPECT_NEAR(f->getProgress(), 0.25, 1e-9);
    EXPECT_NEAR(f->getCoverOpacity(), 128, 1);
    EXPECT_FALSE(f->isShowingInScene());
    steps(30);
    EXPECT_TRUE(f->isShowingInScene());
    EXPECT_EQ(f->getColor(), Color3B(10, 20, 30));
}

TEST_F(Scenes, TileFadeGoesFromBottomLeftToTopRight) {
    auto tr = TransitionFadeTR::create(1.0, Scene::create("next"));
    TransitionFadeTR* t = tr.get();
    director()->replaceScene(std::move(tr));
    // Tile (0, 0) is the bottom left one and (last, top) the top right one. An opacity of 255 is a
    // tile not yet touched, 0 one that is gone.
    const int last = t->getColumns() - 1, top = t->getRows() - 1;
    steps(1);
    EXPECT_LT(t->getTileOpacity(0, 0), 255);
    EXPECT_EQ(t->getTileOpacity(last, top), 255);
    steps(29);
    EXPECT_EQ(t->getTileOpacity(0, 0), 0);
    EXPECT_EQ(t->getTileOpacity(last, top), 255);
    EXPECT_EQ(t->getTileOpacity(last, 0), 0);   // diagonal 11 of 32 is gone at half time
    EXPECT_EQ(t->getTileOpacity(0, top), 255);  // diagonal 19 not yet begun
    // This stops at frame 59 of 60. The transition is over after the sixtieth, so t is not read
    // beyond this point.
    steps(29);
    EXPECT_EQ(t->getTileOpacity(last, top), 0);
}

TEST_F(Scenes, EndShutsTheSceneDown) {
    director()->replaceScene(std::make_unique<LoggingScene>(&log, "A"));
    steps(1);
    // end() is called from a timer, inside the frame. By the end of that same frame A has had its
    // exit, once, and no scene is running.
    director()->getScheduler()->scheduleOnce([&](double) { director()->end(); }, 0);
    steps(1);
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(log, "+A!A-A");
}

TEST_F(Scenes, AdvanceCarriesTheRemainder) {
    director()->advance(0.5);
    EXPECT_EQ(director()->getTotalFrames(), 30u);
    // One call of 0.01 s is shorter than a frame, so the calls add frames only if the rest is
    // carried over. Six make 0.06 s, or 3.6 frames: three run, giving 33, and 0.6 of a frame
    // waits. The total time counts frames that ran, 33 / 60 = 0.55, not the 0.56 handed in.
    for (int i = 0; i < 6; ++i) director()->advance(0.01);
    EXPECT_EQ(director()->getTotalFrames(), 33u);
    EXPECT_NEAR(director()->getTotalTime(), 0.55, 1e-9);
}

TEST_F(Scenes, FramePhasesRunInTheirFixedOrder) {
    struct Anim : AnimatedNode {
        std::string* log;
        double seen = 0;
        void advanceAnimation(double dt) override {
            *log += "anim ";
            seen += dt;
        }
    };
    Node* n = scene_->addChild(Node::create());
    auto anim = std::make_unique<Anim>();
    anim->log = &log;
    // At time scale 2 a frame of 1/60 s reaches the animation as 2/60, the value checked below.
    anim->setTimeScale(2);
    Anim* a = scene_->addChild(std::move(anim));
    // The timer is registered before the action is started, yet the log has the action first: the
    // phase decides, not the order of registration.
    director()->getScheduler()->scheduleEveryFrame([&](double) { log += "timer "; });
    n->runAction(CallFunc::create([&] { log += "action "; }));
    Node* doomed = scene_->addChild(Node::create());
    struct Watch : Node {
        std::string* log;
        void onExit() override { *log += "removal"; }
    };
    auto w = std::make_unique<Watch>();
    w->log = &log;
    doomed->addChild(std::move(w));
    // Asked for before the frame starts, but carried out at its end. Watch sits below the removed
    // node, so its exit also shows that the whole branch leaves.
    doomed->removeFromParentAtFrameEnd();
    steps(1);
    EXPECT_EQ(log, "action anim timer removal");
    EXPECT_NEAR(a->seen, 2.0 / 60, 1e-12);
    // A paused node gets no animation time, so the sum stays at the first frame's 2/60.
    a->pause();
    steps(1);
    EXPECT_NEAR(a->seen, 2.0 / 60, 1e-12);
}

TEST_F(Scenes, ViewAndSwitchesForTheEntry) {
    director()->reset();
    EXPECT_EQ(director()->getView(), nullptr);
    auto view = View::createWithRect("Rk", Rect(0, 0, 640, 1136));
    view->setDesignResolutionSize(640, 1136, ResolutionPolicy::ShowAll);
    director()->setView(std::move(view));
    EXPECT_EQ(director()->getView()->getTitle(), "Rk");
    EXPECT_EQ(director()->getView()->getWindowRect(), Rect(0, 0, 640, 1136));
    EXPECT_EQ(director()->getWinSize(), Size(640, 1136));
    // ShowAll uses the smaller of the two ratios, 1536 / 640 = 2.4 and 2048 / 1136 = about 1.803.
    // The height decides, the picture is about 1153.8 wide, and each bar takes about 191.1.
    director()->getView()->setFrameSize(1536, 2048);  // a wide tablet: bars left and right
    View* v = director()->getView();
    EXPECT_FLOAT_EQ(v->getScaleX(), 2048.0f / 1136);
    Rect port = v->getViewPortRect();
    EXPECT_NEAR(port.origin.x, (1536 - 640 * 2048.0f / 1136) / 2, 1e-3);
    EXPECT_NEAR(port.origin.y, 0, 1e-3);
    // The two conversions must undo each other, bars included. The tolerance allows for float
    // rounding.
    Vec2 back = v->windowToDesign(v->designToWindow({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, 456, 1e-3);
    director()->setDisplayStats(true);
    director()->setAnimationInterval(1.0 / 60);
    EXPECT_TRUE(director()->isDisplayStats());
    director()->reset();
    EXPECT_FALSE(director()->isDisplayStats());
}

TEST_F(Scenes, RealTimeRunsTheSameFramesUntilEnd) {
    int frames = 0;
    director()->getScheduler()->scheduleEveryFrame([&](double dt) {
        EXPECT_DOUBLE_EQ(dt, 1.0 / 60);
        // The third frame ends the run. With -1 passed below, this call is what brings runRealTime
        // back, and a fourth frame would show in the count.
        if (++frames == 3) director()->end();
    });
    director()->runRealTime(-1);
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(director()->isEnded());
}

TEST_F(Scenes, StepInsideAFrameIsRefused) {
    LogCapture captured;
    // The nested step must neither run nor count: the total stays at the one outer frame, and the
    // refusal is logged.
    director()->getScheduler()->scheduleOnce([&](double) { director()->step(); }, 0);
    steps(1);
    EXPECT_EQ(director()->getTotalFrames(), 1u);
    EXPECT_TRUE(captured.contains("inside a frame"));
}
