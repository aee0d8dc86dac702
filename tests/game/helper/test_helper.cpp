// The utility functions: splitting, the trace, the touch blocker with a hole,
// the tutorial finger, and the layered model's touch areas.
#include <gtest/gtest.h>

#include <array>

#include "controller/helper.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/layered/HeadlessLayeredModelRuntime.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/GameDriver.h"

namespace {

engine::Director* director() {
    return engine::Director::getInstance();
}

// ---- string_split

TEST(StringSplit, Cases) {
    using Pieces = std::vector<std::string>;
    // Every separator found adds one piece, even an empty one: "a__b" holds two and gives three
    // pieces, the middle one empty. A longer separator must match whole, so the single colon in
    // "1:2::3" stays in its piece.
    struct Row {
        const char* text;
        const char* separator;
        Pieces pieces;
    } rows[] = {
        {"a_b_c", "_", {"a", "b", "c"}},
        {"a__b", "_", {"a", "", "b"}},
        {"a_b_", "_", {"a", "b", ""}},
        {"_a", "_", {"", "a"}},
        {"", "_", {""}},
        {"abc", "_", {"abc"}},
        {"1::2::3", "::", {"1", "2", "3"}},
        {"1:2::3", "::", {"1:2", "3"}},
        {"a.b%c", ".", {"a", "b%c"}},  // plain text, not a pattern
        {"0_0_1", "_", {"0", "0", "1"}},
        {"a_b", "", {"a_b"}},  // misuse: kept whole
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.text) + " | " + r.separator);
        EXPECT_EQ(string_split(r.text, r.separator), r.pieces);
    }
}

// ---- cclog and rkLog

TEST(GlobalLog, CclogFormatsAndRkLogWritesNothing) {
    // rkLog goes first, while the capture is still empty. The comparison after cclog is with the
    // whole list, so a late line from rkLog would fail it too.
    engine::LogCapture log;
    rkLog("hidden %d %s", 7, "words");
    EXPECT_TRUE(log.lines().empty());
    cclog("shown %d %s %.1f", 7, "words", 2.5);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"shown 7 words 2.5"});
}

// A booted client whose running scene is replaced by an empty one for the nodes under test.
class HelperSceneTest : public ::testing::Test {
protected:
    // The new scene takes over on a frame, not at the call, so one frame runs before scene_ is
    // read. The name check makes sure that scene_ is the empty scene and not the one the client
    // booted into.
    void SetUp() override {
        game_.boot();
        director()->replaceScene(engine::Scene::create("HelperTest"));
        game_.stepFrames(1);
        scene_ = game_.scene();
        ASSERT_EQ(scene_->getName(), "HelperTest");
    }

    rktest::GameDriver game_;
    engine::Scene* scene_ = nullptr;
};

// ---- Touch blocker

// Claims touches that begin on it and remembers where they began.
class Probe : public engine::Node {
public:
    void listen() {
        engine::TouchListener l;
        l.swallowTouches = true;
        // Returning false leaves the touch unclaimed. Since an end is delivered only for a claimed
        // touch, `ended` counts the touches that began on this node.
        l.onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            if (!hitTest(t->getLocation())) return false;
            began.push_back(t->getLocation());
            return true;
        };
        l.onTouchEnded = [this](engine::Touch*, engine::Event*) { ++ended; };
        director()->getEventDispatcher()->addTouchListener(std::move(l), this);
    }
    std::vector<engine::Vec2> began;
    int ended = 0;
};

// A layer that carries crossRect and crossCallback. The plain engine::Layer used further down
// lacks them, which is the difference NodeWithoutTheFieldsSwallowsEverything relies on.
class Blocker : public engine::Layer, public SwallowTouchesFields {};

// Two nodes cover the whole screen: the probe at z order 0 and the blocker at 10 above it.
// Whatever the probe records must therefore have come through the blocker's hole.
class TouchBlockerTest : public HelperSceneTest {
protected:
    void SetUp() override {
        HelperSceneTest::SetUp();
        auto probe = std::make_unique<Probe>();
        probe->setContentSize({640, 1136});  // under every point of the screen
        probe_ = scene_->addChild(std::move(probe), 0);
        probe_->listen();
        auto blocker = std::make_unique<Blocker>();
        blocker->setContentSize({640, 1136});
        blocker_ = scene_->addChild(std::move(blocker), 10);
        // The listener is set up once, before any hole exists. The tests change crossRect and
        // crossCallback afterwards, so both have to be read when a touch arrives and not at this
        // call.
        setSwallowTouchesListenner(blocker_);
        blocker_->crossCallback = [this] { ++callbacks_; };
    }

    Probe* probe_ = nullptr;
    Blocker* blocker_ = nullptr;
    int callbacks_ = 0;
};

TEST_F(TouchBlockerTest, TouchInTheHoleReachesTheNodeBelowAtTheHoleCentre) {
    blocker_->crossRect = engine::Rect(100, 200, 80, 60);  // centre (140, 230)
    // The hole spans x 100 to 180 and y 200 to 260, so the point is one inside the left edge and
    // one inside the top. The probe is still told (140, 230), and the matching end must reach it
    // as well.
    EXPECT_TRUE(game_.touchDown({101, 259}));              // near the corner, claimed by the probe
    game_.touchUp({101, 259});
    ASSERT_EQ(probe_->began.size(), 1u);
    EXPECT_TRUE(probe_->began[0].fuzzyEquals({140, 230}, 0.01f));
    EXPECT_EQ(probe_->ended, 1);
    EXPECT_EQ(callbacks_, 1);
}

TEST_F(TouchBlockerTest, FullScreenHoleLetsEveryTouchThroughAtTheCentre) {
    blocker_->crossRect = engine::Rect(0, 0, 640, 1136);
    // (0, 0) and (639, 1135) are opposite corners still inside a 640 by 1136 hole. Wherever the
    // tap falls, the probe should see its centre, (320, 568).
    const engine::Vec2 points[] = {{0, 0}, {639, 1135}, {10, 1000}, {320, 568}, {600, 30}};
    for (auto p : points) game_.tapAt(p);
    ASSERT_EQ(probe_->began.size(), std::size(points));
    for (auto at : probe_->began) EXPECT_TRUE(at.fuzzyEquals({320, 568}, 0.01f));
    EXPECT_EQ(callbacks_, static_cast<int>(std::size(points)));
}

TEST_F(TouchBlockerTest, OutsideTheHoleOrWithoutOneEveryTouchIsSwallowed) {
    blocker_->crossRect = engine::Rect(100, 200, 80, 60);
    // x 99 is one point left of the hole's edge at 100, at a height that is inside it. touchDown()
    // still returns true, because swallowing a touch means claiming it.
    EXPECT_TRUE(game_.touchDown({99, 230}));  // claimed by the blocker
    game_.touchUp({99, 230});
    // With the hole gone, even the point that was its centre is swallowed, and the callback stays
    // silent.
    blocker_->crossRect.reset();
    game_.tapAt({140, 230});
    EXPECT_TRUE(probe_->began.empty());
    EXPECT_EQ(callbacks_, 0);
}

TEST_F(TouchBlockerTest, NodeWithoutTheFieldsSwallowsEverything) {
    auto plain = engine::Layer::create();
    plain->setContentSize({640, 1136});
    // At z order 20 the plain layer is above the blocker, whose hole is opened to the full screen
    // on the next line. Only the plain layer is left to stop the tap.
    setSwallowTouchesListenner(scene_->addChild(std::move(plain), 20));
    blocker_->crossRect = engine::Rect(0, 0, 640, 1136);
    game_.tapAt({320, 568});
    EXPECT_TRUE(probe_->began.empty());
    setSwallowTouchesListenner(nullptr);  // nothing
}

TEST_F(TouchBlockerTest, CallbackMayClearTheHoleWhileItRuns) {
    blocker_->crossRect = engine::Rect(100, 200, 80, 60);
    // The first tap must still reach the probe although its hole goes while it is handled. The
    // second finds no hole and is swallowed, so both counts end at one.
    blocker_->crossCallback = [this] {
        ++callbacks_;
        blocker_->crossRect.reset();
        blocker_->crossCallback = nullptr;  // the running callback is a copy
    };
    game_.tapAt({140, 230});
    game_.tapAt({140, 230});
    EXPECT_EQ(callbacks_, 1);
    EXPECT_EQ(probe_->began.size(), 1u);
}

// ---- Finger

class FingerTest : public HelperSceneTest {
protected:
    void SetUp() override {
        HelperSceneTest::SetUp();
        // The owner starts with no children, so the child counts in these tests are exactly what
        // setFinger() added.
        owner_ = scene_->addChild(engine::Node::create());
    }
    engine::Node* part(int tag) const { return owner_->getChildByTag(tag); }

    engine::Node* owner_ = nullptr;
};

TEST_F(FingerTest, SecondCallMovesTheOneFingerAndItsRings) {
    setFinger(owner_, {100, 200});
    game_.stepFrames(18);  // 0.3 s into the animations
    // Called while the animations are half-way. The same four sprites must be moved and their
    // actions replaced, not joined: a second set would make eight children, and leftover actions
    // would show as more than one running on a sprite.
    setFinger(owner_, {300, 400});

    ASSERT_EQ(owner_->getChildrenCount(), 4u);
    // Anchor (0, 1) puts the finger picture's top left corner on the point, while (0.5, 0.5)
    // centres each ring there.
    struct Row {
        int tag;
        const char* picture;
        engine::Vec2 anchor;
    } rows[] = {
        {153, "guide/finger.png", {0, 1}},
        {154, "effect/touchEffect/guideCircle2.png", {0.5f, 0.5f}},
        {155, "effect/touchEffect/guideCircle1.png", {0.5f, 0.5f}},
        {156, "effect/touchEffect/guideCircle1.png", {0.5f, 0.5f}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.tag);
        auto* sprite = dynamic_cast<engine::Sprite*>(part(r.tag));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getPosition(), engine::Vec2(300, 400));
        EXPECT_EQ(sprite->getLocalZOrder(), 101);
        EXPECT_EQ(sprite->getAnchorPoint(), r.anchor);
        EXPECT_EQ(sprite->getTexturePath(), r.picture);
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    }
    EXPECT_EQ(FingerSpriteID, 153);
}

TEST_F(FingerTest, RingsGrowOnceToTheirSizeAndKeepIt) {
    setFinger(owner_, {320, 568});
    EXPECT_EQ(part(154)->getOpacity(), 0);
    EXPECT_EQ(part(153)->getOpacity(), 255);

    // Frames at which each ring first reaches 1.12, and where it stands one frame before.
    struct Row {
        int tag;
        int frame;
    } rows[] = {{154, 24}, {155, 36}, {156, 48}};
    int done = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.tag);
        // Steps to one frame short of the ring's mark, counting from the frames already run: 23
        // for the first ring, then 36 - 1 - 24 = 11, then 48 - 1 - 36 = 11. The single frame after
        // it must bring the ring to full size.
        game_.stepFrames(r.frame - 1 - done);
        EXPECT_LT(part(r.tag)->getScale(), 1.12f);
        game_.stepFrames(1);
        done = r.frame;
        EXPECT_FLOAT_EQ(part(r.tag)->getScale(), 1.12f);
    }

    // Long after the growth the three rings differ: 156 has no action left and is transparent,
    // while 154 goes on pulsing at the size it reached.
    game_.advance(5);
    for (int tag : {154, 155, 156}) EXPECT_FLOAT_EQ(part(tag)->getScale(), 1.12f) << tag;
    EXPECT_EQ(part(156)->getNumberOfRunningActions(), 0u);  // played once
    EXPECT_EQ(part(156)->getOpacity(), 0);
    EXPECT_EQ(part(154)->getNumberOfRunningActions(), 1u);
}

TEST_F(FingerTest, RingsKeepPulsingAndTheFingerBreathes) {
    // The steps add up to 12, 36, 72 and 84 frames, and the times in the comments count from this
    // call. Ring 154 is full at 0.2 s and again at 1.4 s, a cycle of 1.2 s, the same time the
    // finger takes to grow and shrink back.
    setFinger(owner_, {320, 568});
    game_.stepFrames(12);  // 0.2 s: ring 154 faded in
    EXPECT_EQ(part(154)->getOpacity(), 255);
    game_.stepFrames(24);  // 0.6 s: faded out; finger at 1.2
    EXPECT_EQ(part(154)->getOpacity(), 0);
    EXPECT_FLOAT_EQ(part(153)->getScale(), 1.2f);
    game_.stepFrames(36);  // 1.2 s: ring 154 in its second cycle, finger back at 1
    EXPECT_FLOAT_EQ(part(153)->getScale(), 1.0f);
    game_.stepFrames(12);  // 1.4 s: fades in again at its kept size
    EXPECT_EQ(part(154)->getOpacity(), 255);
    EXPECT_FLOAT_EQ(part(154)->getScale(), 1.12f);
}

TEST_F(FingerTest, VisibilityTouchesOnlyWhatExists) {
    // Hiding a finger that was never set must not create one, and a null owner is ignored by both
    // functions.
    setFingerVisible(owner_, false);
    EXPECT_EQ(owner_->getChildrenCount(), 0u);
    setFingerVisible(nullptr, true);
    setFinger(nullptr, {1, 1});

    // A child that isn't part of the finger. It must stay visible when the finger is hidden, so
    // the change has to go by the four tags and not to every child of the owner.
    auto other = owner_->addChild(engine::Node::create(), 0, 7);
    setFinger(owner_, {50, 60});
    setFingerVisible(owner_, false);
    for (int tag = 153; tag <= 156; ++tag) EXPECT_FALSE(part(tag)->isVisible()) << tag;
    EXPECT_TRUE(other->isVisible());
    // 24 frames is when ring 154 reaches 1.12, as in RingsGrowOnceToTheirSizeAndKeepIt, so hiding
    // must not have paused it.
    game_.stepFrames(24);  // animations go on while hidden
    EXPECT_FLOAT_EQ(part(154)->getScale(), 1.12f);
    setFingerVisible(owner_, true);
    for (int tag = 153; tag <= 156; ++tag) EXPECT_TRUE(part(tag)->isVisible()) << tag;
}

TEST_F(FingerTest, NearTheBottomOrRightEdgeTheFingerIsMirroredToStayOnTheScreen) {
    setFinger(owner_, {320, 568});
    auto* finger = dynamic_cast<engine::Sprite*>(part(FingerSpriteID));
    ASSERT_NE(finger, nullptr);
    // The finger grows to 1.2, so it needs 110 x 1.2 = 132 points below the tip and 90 x 1.2 = 108
    // to its right. A tip at y 60 lacks the room and is mirrored, one at 140 has it; 40 points
    // from the right edge is too little as well.
    finger->setContentSize({90, 110});  // the picture's size, whatever the art
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    struct Case {
        engine::Vec2 tip;
        bool up, left;
    } cases[] = {
        {{320, 568}, false, false},            // room below and right
        {{320, 60}, true, false},              // a control of the bottom bar
        {{win.width - 40, 568}, false, true},  // at the right edge
        {{win.width - 40, 60}, true, true},    // the bottom right corner
        {{320, 140}, false, false},            // 110 x 1.2 fits below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tip.x << ", " << c.tip.y);
        // The same sprite is used again for each case, so a mirroring must also be undone: the
        // corner case sets both flips and the case after it expects neither.
        setFinger(owner_, c.tip);
        EXPECT_EQ(finger->getPosition(), c.tip) << "the tip stays on the point";
        EXPECT_EQ(finger->isFlippedY(), c.up);
        EXPECT_EQ(finger->isFlippedX(), c.left);
        // The anchor moves with the mirroring so that the tip stays on the point: (0, 1) when the
        // finger hangs down to the right, (1, 0) when it is turned up and to the left.
        EXPECT_EQ(finger->getAnchorPoint(), engine::Vec2(c.left ? 1.0f : 0.0f, c.up ? 0.0f : 1.0f));
        EXPECT_EQ(part(154)->getAnchorPoint(), engine::Vec2(0.5f, 0.5f)) << "the rings stay centred";
    }
}

// ---- Layered model touch areas

TEST(Rig2dTouch, AreasPerMode) {
    using R = std::array<engine::LayeredTouchRect, 3>;
    // The two sets differ only in the first two numbers of each area, 0.33 and 1.34 here against
    // -0.5 and 0.5 in `normal`. The last two are shared.
    const R moved = {
        {{0.33f, 1.34f, -1.35f, -0.18f}, {0.33f, 1.34f, -3.2f, -1.36f}, {0.33f, 1.34f, -4.18f, -3.21f}}};
    const R normal = {
        {{-0.5f, 0.5f, -1.35f, -0.18f}, {-0.5f, 0.5f, -3.2f, -1.36f}, {-0.5f, 0.5f, -4.18f, -3.21f}}};
    const R off = {};
    // Made-up values that no mode sets. Finding them again after the call shows that an unknown or
    // null mode left the areas alone.
    const R before = {{{1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}}};
    struct Row {
        const char* name;
        // Wrapping each call lets one loop run the text, bool and enum forms of the function. The
        // cast in the "no mode" row picks the text form with a null pointer.
        std::function<void(engine::LayeredModelRuntime*)> call;
        R expected;
    } rows[] = {
        {"move", [](auto* r) { setRig2dTouchEnable(r, "move"); }, moved},
        {"true", [](auto* r) { setRig2dTouchEnable(r, true); }, normal},
        {"false", [](auto* r) { setRig2dTouchEnable(r, false); }, off},
        {"enum Move", [](auto* r) { setRig2dTouchEnable(r, Rig2dTouchMode::Move); }, moved},
        {"no mode", [](auto* r) { setRig2dTouchEnable(r, static_cast<const char*>(nullptr)); }, before},
        {"other text", [](auto* r) { setRig2dTouchEnable(r, "moved"); }, before},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row gets its own runtime, filled with `before`, so no row can pass on areas set by
        // the one before it.
        engine::HeadlessLayeredModelRuntime runtime;
        for (int id = 0; id < 3; ++id) runtime.setTouchRect(id, before[id]);
        r.call(&runtime);
        for (int id = 0; id < 3; ++id) EXPECT_EQ(runtime.getTouchRect(id), r.expected[id]) << "area " << id;
        r.call(nullptr);  // no runtime: nothing
    }
}

}  // namespace
