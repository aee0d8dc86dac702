// Tweens of the layered models: linear moves that land on their frame, the
// later of two moves winning, refusals, and the update started and stopped.
#include <gtest/gtest.h>

#include <fstream>

#include "UikitTest.h"
#include "controller/r2dmanager_ext.h"
#include "engine/layered/HeadlessLayeredModelRuntime.h"

namespace {

using uikittest::UikitTest;

// Drives r2dmanager_ext against two small models written to disk for every test. MoveTo() adds a
// tween to actions(), and each update advances them, either through the scheduler after schedule()
// or by calling update() directly; a finished tween leaves the list. The tests count frames of a
// sixtieth of a second, so half a second is 30 steps, and read the result from the model's
// position.
class R2dTweenTest : public UikitTest {
protected:
    // The runtime is replaced before the models are written, since they are loaded into the one
    // current at that moment.
    void SetUp() override {
        UikitTest::SetUp();
        engine::setLayeredModelRuntime(nullptr);
        r2dmanager_ext::reset();
        writeModel("player");
        writeModel("other");
    }
    void TearDown() override {
        // Tweens go before the runtime whose models they move.
        r2dmanager_ext::reset();
        engine::setLayeredModelRuntime(nullptr);
        UikitTest::TearDown();
    }
    // Writes the smallest model used here, one with no parts, and loads it by a relative path,
    // which is why the writable folder is added to the search paths first.
    void writeModel(const std::string& name) {
        const std::string file = "rig2d/model/" + name + ".model.json";
        std::filesystem::create_directories(writable_ / "rig2d/model");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before loadModel() reads it.
        std::ofstream(writable_ / file) << R"({"name": ")" << name << R"(", "canvas": [1, 1], "textures": 1, "parts": []})";
        engine::FileUtils::getInstance()->addSearchPath(writable_.string() + "/", true);
        ASSERT_TRUE(engine::layeredModels().loadModel(name, "", file));
    }
    // Dereferences the position directly, so the model must be loaded.
    static engine::Vec2 where(const std::string& model) {
        return *engine::layeredModels().getModelPosition(model);
    }
};

TEST_F(R2dTweenTest, AHalfSecondMoveLandsOnFrame30AndIsThenRemoved) {
    r2dmanager_ext::schedule();
    ASSERT_NE(r2dmanager_ext::MoveTo("player", 0.5, 1, 1), nullptr);
    steps(15);
    EXPECT_FLOAT_EQ(where("player").x, 0.75f);  // from the centre (0.5, 0.5), linear
    steps(14);
    // After 29 of 30 frames the move is still short of its target and still listed.
    EXPECT_LT(where("player").x, 1);
    EXPECT_EQ(r2dmanager_ext::actions().size(), 1u);
    steps(1);
    // Compared exactly, so the last frame has to land on the target without a rounding remainder.
    EXPECT_EQ(where("player"), engine::Vec2(1, 1));
    EXPECT_TRUE(r2dmanager_ext::actions().empty());
}

TEST_F(R2dTweenTest, OfTwoOverlappingMovesTheLaterDecidesFromWhereItBegan) {
    r2dmanager_ext::schedule();
    r2dmanager_ext::MoveTo("player", 1.0, 1, 0.5);
    steps(30);  // (0.75, 0.5)
    auto later = r2dmanager_ext::MoveTo("player", 0.5, 0.5, 1);
    ASSERT_NE(later, nullptr);
    // The start is taken when MoveTo() is called, not from the first move's start of 0.5.
    EXPECT_FLOAT_EQ(later->oldvals.x, 0.75f);
    steps(30);
    EXPECT_EQ(where("player"), engine::Vec2(0.5f, 1));  // both ended; the later set it last
    EXPECT_TRUE(r2dmanager_ext::actions().empty());
}

TEST_F(R2dTweenTest, MovesThatEndInOnePassAreAllRemovedAndTheOthersGoOn) {
    r2dmanager_ext::MoveTo("player", 0.5, 1, 1);
    // Outlasts the other two, which both end in the 30th update, so two removals in one pass must
    // spare it.
    r2dmanager_ext::MoveTo("other", 2.0, 0, 0);
    r2dmanager_ext::MoveTo("other", 0.5, 0.5, 0);
    for (int i = 0; i < 30; ++i) r2dmanager_ext::update(engine::kFrameSeconds);
    ASSERT_EQ(r2dmanager_ext::actions().size(), 1u);
    // Its duration identifies the survivor.
    EXPECT_EQ(r2dmanager_ext::actions().front()->time, 2.0);
    EXPECT_EQ(where("player"), engine::Vec2(1, 1));
    // The 0.5 s already run plus 1.5 s complete the 2 s in one large step.
    r2dmanager_ext::update(1.5);
    EXPECT_EQ(where("other"), engine::Vec2(0, 0));
    EXPECT_TRUE(r2dmanager_ext::actions().empty());
}

TEST_F(R2dTweenTest, AnUnknownModelOrADurationOfZeroIsRefusedWithItsText) {
    struct Case {
        const char* model;
        double seconds;
        const char* text;
    };
    for (const Case c : {Case{"ghost", 0.5, "model not exist!"}, Case{"player", 0, "time must > 0 !"},
                         Case{"player", -1, "time must > 0 !"}}) {
        SCOPED_TRACE(c.text);
        // Two cases expect the same text, so an old entry could pass for a new one.
        log_.clear();
        EXPECT_EQ(r2dmanager_ext::MoveTo(c.model, c.seconds, 0, 0), nullptr);
        EXPECT_TRUE(log_.contains(c.text));
        EXPECT_TRUE(r2dmanager_ext::actions().empty());
    }
    // A refused move to (0, 0) must leave the model where it started.
    EXPECT_EQ(where("player"), engine::HeadlessLayeredModelRuntime::kStartPosition);
}

TEST_F(R2dTweenTest, TheUpdateRunsOnceHoweverOftenItIsStartedAndStoppedMovesWait) {
    // The scheduler may hold other timers, so only the difference is compared.
    const size_t timers = director()->getScheduler()->getTimerCount();
    r2dmanager_ext::unschedule();  // not running: nothing
    r2dmanager_ext::schedule();
    r2dmanager_ext::schedule();
    EXPECT_EQ(director()->getScheduler()->getTimerCount(), timers + 1);

    r2dmanager_ext::MoveTo("player", 0.5, 1, 0.5);
    steps(15);
    r2dmanager_ext::unschedule();
    EXPECT_EQ(director()->getScheduler()->getTimerCount(), timers);
    // Far more than the 15 frames left, so a move still running would have ended.
    steps(60);
    EXPECT_FLOAT_EQ(where("player").x, 0.75f);  // frozen where it stood
    r2dmanager_ext::schedule();
    // Time spent stopped does not count: 15 frames before and 15 after make the full 30.
    steps(15);
    EXPECT_EQ(where("player"), engine::Vec2(1, 0.5f));
}

}  // namespace
