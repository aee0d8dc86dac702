// The headless layered-model runtime: model files read or refused, motions
// under priorities ending on their frame, idling, reactions to the touch
// areas with their lines, and the drawing view that maps taps and lays out
// the parts.
#include <gtest/gtest.h>

#include "../EngineTest.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/layered/HeadlessLayeredModelRuntime.h"
#include "engine/layered/LayeredModelView.h"
#include "engine/scene/Sprite.h"
#include "support/TempDir.h"

namespace {

// Two parts, an idle group of one 1 s motion, a group "tap" of two motions, and
// area 1 bound to "tap" with two lines.
const char* kModel = R"({
  "version": 1, "name": "girl", "canvas": [0.5, 2], "textures": 2,
  "parts": [
    {"id": "body", "texture": 0, "region": [0, 0, 100, 200], "place": [-0.25, -0.5, 0.5, 1.5]},
    {"id": "head", "texture": 1, "region": [0, 0, 50, 50], "place": [-0.1, 0, 0.2, 0.5]}
  ],
  "idle": "idle",
  "motions": {
    "idle": [{"seconds": 1}],
    "tap": [{"seconds": 0.5, "keys": {"head": [{"at": 0}, {"at": 0.5, "x": 0.1, "opacity": 0}]}},
            {"seconds": 2}]
  },
  "touch": [{"area": 1, "group": "tap", "speech": [{"text": "one", "extra": 7}, {"text": "two"}]}]
})";

// Gives each test its own runtime and a temporary folder holding the model above. The folder is
// the resource root, so the names passed to loadModel are relative to it and a test can add
// further files with write().
class LayeredModels : public EngineTest {
protected:
    void SetUp() override {
        // The base set-up runs first, and the root is changed after it, before a test loads
        // anything.
        EngineTest::SetUp();
        write("girl.model.json", kModel);
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(folder_.path());
    }
    void write(const std::string& name, const std::string& text) { folder_.write(name, text); }
    // Dereferences the lookup without a check, so "girl" must be loaded. After a release, ask
    // hasModel instead.
    const engine::HeadlessLayeredModelRuntime::Model& girl() const { return *models_.findModel("girl"); }
    // Packs the current motion into one string so that a test compares group, index and priority
    // at once: "tap#0@2" is the first motion of "tap" at priority 2. With no motion it is "none".
    std::string playing() const {
        const auto& m = girl().motion;
        return m ? m->group + "#" + std::to_string(m->index) + "@" + std::to_string(m->priority) : "none";
    }

    rktest::TempDir folder_{"rk-layered"};
    engine::HeadlessLayeredModelRuntime models_;
};

TEST_F(LayeredModels, AModelIsLoadedFromItsFolderAndKeepsItsPlaceAndLookUntilReleased) {
    engine::LogCapture log;
    EXPECT_FALSE(models_.loadModel("player", "", "missing.model.json"));
    EXPECT_TRUE(log.contains("missing.model.json not found"));

    // The folder and the file name are joined as they are, so the folder brings its own slash:
    // "rig/" and "girl.model.json" give "rig/girl.model.json".
    write("rig/girl.model.json", kModel);
    ASSERT_TRUE(models_.loadModel("girl", "rig/", "girl.model.json"));
    EXPECT_EQ(models_.getModelFile("girl"), "rig/girl.model.json");
    EXPECT_EQ(models_.getModelPosition("girl"), engine::HeadlessLayeredModelRuntime::kStartPosition);
    models_.setModelPosition("girl", {1, 0.25f});
    models_.setModelScale("girl", 2);
    models_.setModelMirrored("girl", true);
    models_.setModelTexture("girl", 1, "head.png");
    // The model declares two textures, so its slots are 0 and 1. Setting slot 2 is logged and
    // leaves no entry, which is why the map below holds slot 1 alone.
    models_.setModelTexture("girl", 2, "none.png");
    EXPECT_TRUE(log.contains("no texture slot 2"));
    EXPECT_EQ(girl().position, engine::Vec2(1, 0.25f));
    EXPECT_EQ(girl().scale, 2);
    EXPECT_TRUE(girl().mirrored);
    EXPECT_EQ(girl().textures, (std::map<int, std::string>{{1, "head.png"}}));

    // An unknown name is not fatal: the setter logs it, the getter returns no value and
    // startMotion returns false.
    models_.setModelPosition("ghost", {0, 0});
    EXPECT_TRUE(log.contains("\"ghost\": no such model"));
    EXPECT_EQ(models_.getModelPosition("ghost"), std::nullopt);
    EXPECT_FALSE(models_.startMotion("ghost", "tap", 0, 3));

    // Loading under a name already in use replaces that model, so the scale of 2 set above is back
    // to 1.
    ASSERT_TRUE(models_.loadModel("girl", "", "girl.model.json"));  // loaded again: a fresh start
    EXPECT_EQ(girl().scale, 1);
    models_.releaseModel("girl");
    EXPECT_FALSE(models_.hasModel("girl"));
}

TEST_F(LayeredModels, AFileWithAFaultIsRefusedAndNamesIt) {
    // The fault is a fragment looked for in the log, not the whole message, so the wording around
    // it may change without breaking a row.
    const struct {
        const char* text;
        const char* fault;
    } rows[] = {
        {"[]", "not a JSON object"},
        {"{", "malformed JSON"},
        {R"({"name": "g", "canvas": [1, 1], "textures": 1, "parts": [], "version": 2})", "version 2 is not 1"},
        {R"({"canvas": [1, 1], "textures": 1, "parts": []})", "has no \"name\""},
        {R"({"name": "g", "canvas": [1, 1], "textures": 0, "parts": []})", "textures must be 1..16"},
        {R"({"name": "g", "canvas": [1, 1], "textures": 1, "parts": [
            {"id": "a", "texture": 1, "region": [0, 0, 1, 1], "place": [0, 0, 1, 1]}]})",
         "no texture slot 1"},
        {R"({"name": "g", "canvas": [1, 1], "textures": 1, "parts": [
            {"id": "a", "texture": 0, "region": [0, 0, 0, 1], "place": [0, 0, 1, 1]}]})",
         "region has no size"},
        {R"({"name": "g", "canvas": [1, 1], "textures": 1, "parts": [
            {"id": "a", "texture": 0, "region": [0, 0, 1, 1], "place": [0, 0, 1, 1]},
            {"id": "a", "texture": 0, "region": [0, 0, 1, 1], "place": [0, 0, 1, 1]}]})",
         "empty or named twice"},
        {R"({"name": "g", "canvas": [1, 1], "textures": 1, "parts": [], "motions": {"m": [{"seconds": 0}]}})",
         "must last"},
        {R"({"name": "g", "canvas": [1, 1], "textures": 1, "parts": [],
            "motions": {"m": [{"seconds": 1, "keys": {"arm": []}}]}})",
         "no such part"},
        {R"({"name": "g", "canvas": [1, 1], "textures": 1, "parts": [
            {"id": "a", "texture": 0, "region": [0, 0, 1, 1], "place": [0, 0, 1, 1]}],
            "motions": {"m": [{"seconds": 1, "keys": {"a": [{"at": 0.5}, {"at": 0.2}]}}]}})",
         "keys out of time order"},
        {R"({"name": "g", "canvas": [1, 1], "textures": 1, "parts": [], "idle": "idle"})",
         "the idle group \"idle\" has no motions"},
        {R"({"name": "g", "canvas": [1, 1], "textures": 1, "parts": [], "motions": {"m": [{"seconds": 1}]},
            "touch": [{"area": 3, "group": "m"}]})",
         "touch area 3 is not 0..2"},
        {R"({"name": "g", "canvas": [1, 1], "textures": 1, "parts": [], "motions": {"m": [{"seconds": 1}]},
            "touch": [{"area": 0, "group": "n"}]})",
         "the group \"n\" has no motions"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        write("bad.model.json", row.text);
        // A new capture for each row keeps a message logged for one file from satisfying the check
        // of the next. The file name is the same in every row and its text is overwritten.
        engine::LogCapture log;
        EXPECT_FALSE(models_.loadModel("bad", "", "bad.model.json"));
        EXPECT_TRUE(log.contains(row.fault)) << log.text();
        // A refused file must leave nothing registered under its name, not even a half-read model.
        EXPECT_FALSE(models_.hasModel("bad"));
    }
}

TEST_F(LayeredModels, MotionsStartByPriorityEndOnTheirFrameAndTheModelIdlesBetween) {
    ASSERT_TRUE(models_.loadModel("girl", "", "girl.model.json"));
    models_.update(engine::kFrameSeconds);
    EXPECT_EQ(playing(), "idle#0@1");  // idling from the first frame

    // Idle, normal and force are priorities 1, 2 and 3, as the strings from playing() show. A
    // motion starts only above the one playing, so normal replaces idle but not another normal.
    // Force is the exception and also replaces a force.
    EXPECT_TRUE(models_.startMotion("girl", "tap", 0, engine::kMotionPriorityNormal));  // above idle
    EXPECT_FALSE(models_.startMotion("girl", "tap", 1, engine::kMotionPriorityNormal));  // not above normal
    EXPECT_FALSE(models_.startMotion("girl", "tap", 1, engine::kMotionPriorityIdle));
    // "tap" has two motions, so index 2 is out of range, and "wave" is no group at all. Even force
    // does not start these, and the motion already playing goes on.
    EXPECT_FALSE(models_.startMotion("girl", "tap", 2, engine::kMotionPriorityForce));  // no such index
    EXPECT_FALSE(models_.startMotion("girl", "wave", 0, engine::kMotionPriorityForce));
    EXPECT_EQ(playing(), "tap#0@2");
    EXPECT_TRUE(models_.startMotion("girl", "tap", 1, engine::kMotionPriorityForce));  // force replaces
    EXPECT_TRUE(models_.startMotion("girl", "tap", 0, engine::kMotionPriorityForce));  // also a force
    EXPECT_EQ(playing(), "tap#0@3");

    // The motion lasts 0.5 s and a frame is 1/60 s, so it spans 30 updates. After 29 it must still
    // be playing; the update below is the 30th and both ends it and starts the idle motion, with
    // no empty frame between.
    for (int frame = 1; frame < 30; ++frame) models_.update(engine::kFrameSeconds);
    EXPECT_EQ(playing(), "tap#0@3");
    models_.update(engine::kFrameSeconds);  // 0.5 s ends on frame 30; the idle takes over at once
    EXPECT_EQ(playing(), "idle#0@1");

    models_.setIdleEnabled("girl", false);  // stops the idle motion, none follows
    // Checked before any update, since turning idling off takes effect at once. The update after
    // it shows that no idle motion comes back.
    EXPECT_EQ(playing(), "none");
    models_.update(engine::kFrameSeconds);
    EXPECT_EQ(playing(), "none");
}

TEST_F(LayeredModels, ATapOnABoundAreaPlaysTheNextMotionAndSaysTheNextLineWhileSpeechIsOn) {
    ASSERT_TRUE(models_.loadModel("girl", "", "girl.model.json"));
    std::vector<std::string> said;
    // Joins the line and its number so that both are compared together. The second line of the
    // model has no "extra", so it is reported with 0, as "two/0".
    models_.setSpeechCallback("girl", [&](const std::string& text, int extra) {
        said.push_back(text + "/" + std::to_string(extra));
    });

    // The motion starts although speech is off, and the silent tap does not use up a line: the
    // first line heard later is still "one".
    models_.touchArea(1);
    EXPECT_EQ(playing(), "tap#0@2");
    EXPECT_TRUE(said.empty()) << "speech textures are off";

    models_.setSpeechTexturesEnabled("girl", true);
    models_.touchArea(1);  // a normal motion plays: refused, nothing said
    EXPECT_TRUE(said.empty());
    // Lets the 0.5 s motion end so that only the idle one is playing, which a normal motion may
    // replace.
    for (int i = 0; i < 30; ++i) models_.update(engine::kFrameSeconds);
    models_.touchArea(1);
    models_.touchArea(0);  // no reaction bound
    // The second motion of the group plays although a tap was refused in between, so a refused tap
    // does not move the rotation on.
    EXPECT_EQ(playing(), "tap#1@2");
    models_.startMotion("girl", "tap", 0, engine::kMotionPriorityForce);
    models_.touchArea(1);  // under a forced motion: nothing
    for (int i = 0; i < 30; ++i) models_.update(engine::kFrameSeconds);
    models_.touchArea(1);
    // 120 updates are 2 s, as long as the longer of the two motions, so whichever one the last tap
    // started is over before the next.
    for (int i = 0; i < 120; ++i) models_.update(engine::kFrameSeconds);
    models_.touchArea(1);
    // Of the taps on area 1, the first came with speech off and two were refused. The remaining
    // three speak in turn, and the third wraps round to the first line.
    EXPECT_EQ(said, (std::vector<std::string>{"one/7", "two/0", "one/7"}));
}

TEST_F(LayeredModels, TheLowestAreaHoldingAPointIsHitAndAnAreaOfZeroesIsOff) {
    // A rectangle is given as least x, greatest x, least y, greatest y. The two overlap for y from
    // -1 to -0.5, so y = -0.6 lies in both and goes to area 0, while y = -1.5 lies only in area 1.
    models_.setTouchRect(0, {-1, 1, -1, 0});
    models_.setTouchRect(1, {-1, 1, -2, -0.5f});
    EXPECT_EQ(models_.hitArea({0, -0.6f}), 0);
    EXPECT_EQ(models_.hitArea({0, -1.5f}), 1);
    EXPECT_EQ(models_.hitArea({0, -3}), std::nullopt);
    // With area 0 off, the point it used to win falls through to area 1.
    models_.setTouchRect(0, {});
    EXPECT_EQ(models_.hitArea({0, -0.6f}), 1);
    engine::LogCapture log;
    // Areas are numbered 0 to 2, so setting a fourth is logged.
    models_.setTouchRect(3, {0, 1, 0, 1});
    EXPECT_TRUE(log.contains("no touch area 3"));
}

// Adds a view in the scene that draws the shared runtime rather than the inherited models_. Tests
// here go through runtime_; girl() and playing() read models_ and would not see this model.
class LayeredView : public LayeredModels {
protected:
    void SetUp() override {
        LayeredModels::SetUp();
        // Dropping the current runtime first gives each test a new one from layeredModels(). The
        // cast below is unchecked and relies on that one being headless. The base set-up must come
        // before this, since loadModel needs the file and the resource root.
        engine::setLayeredModelRuntime(nullptr);
        runtime_ = static_cast<engine::HeadlessLayeredModelRuntime*>(&engine::layeredModels());
        ASSERT_TRUE(runtime_->loadModel("girl", "", "girl.model.json"));
        view_ = scene_->addChild(engine::LayeredModelView::create());
    }
    void TearDown() override {
        engine::setLayeredModelRuntime(nullptr);
        LayeredModels::TearDown();
    }
    // Sends both halves of a tap with the same touch id and at the same point, converted from
    // design to window coordinates.
    void tapAt(engine::Vec2 design) {
        director()->getEventDispatcher()->dispatchTouchBegan(1, win(design.x, design.y));
        director()->getEventDispatcher()->dispatchTouchEnded(1, win(design.x, design.y));
    }
    engine::HeadlessLayeredModelRuntime* runtime_ = nullptr;
    engine::LayeredModelView* view_ = nullptr;
};

TEST_F(LayeredView, TheCentrePansModelsAndTouchAreasAlike) {
    // Node points per view unit. The view's origin is the middle of the top edge, (320, 1136),
    // with y pointing up, so what is on screen has a negative y.
    const float u = 1136 / engine::LayeredModelView::kUnitsPerHeight;
    EXPECT_EQ(view_->toNodePoint({0, 0}), engine::Vec2(320, 1136));
    view_->setCenter({-0.5f, 0.25f});
    // The centre moves the origin by its own value times u: half a unit to the left and a quarter
    // of a unit up.
    EXPECT_EQ(view_->toNodePoint({0, 0}), engine::Vec2(320 - 0.5f * u, 1136 + 0.25f * u));
    const engine::Vec2 p{100, 700};
    const engine::Vec2 back = view_->toNodePoint(view_->toViewUnits(p));
    // Dividing by u and multiplying again rounds, so the way there and back is compared with a
    // tolerance.
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
    // Anchors are fractions of the screen, from its lower left corner. The centre set above does
    // not shift them: the top middle is still (0, 0), and the lower right is half the width across
    // and the full height down.
    EXPECT_EQ(view_->anchorInViewUnits({0.5f, 1}), engine::Vec2(0, 0));
    EXPECT_EQ(view_->anchorInViewUnits({1, 0}), engine::Vec2(320 / u, -1136 / u));
}

TEST_F(LayeredView, ATapThatBeginsAndEndsOnAnAreaReachesTheRuntime) {
    runtime_->setTouchRect(1, {-0.5f, 0.5f, -2, -1});
    std::vector<std::string> said;
    runtime_->setSpeechTexturesEnabled("girl", true);
    runtime_->setSpeechCallback("girl", [&](const std::string& text, int) { said.push_back(text); });
    const engine::Vec2 inside = view_->toNodePoint({0, -1.5f});
    tapAt(inside);
    EXPECT_EQ(said, std::vector<std::string>{"one"});
    tapAt(view_->toNodePoint({0, -3}));  // outside every area
    director()->getEventDispatcher()->dispatchTouchBegan(1, win(inside.x, inside.y));
    director()->getEventDispatcher()->dispatchTouchEnded(1, win(inside.x, 100));  // ends elsewhere
    EXPECT_EQ(said, std::vector<std::string>{"one"});
}

TEST_F(LayeredView, PartsAreLaidOutAsSpritesThatFollowTheModelsPlaceMirrorAndMotion) {
    runtime_->setModelTexture("girl", 0, "body.png");
    runtime_->setModelTexture("girl", 1, "head.png");
    // The position is an anchor like those of anchorInViewUnits: (0.5, 1) is the top middle, view
    // point (0, 0), so it adds no offset to the part positions below.
    runtime_->setModelPosition("girl", {0.5f, 1});
    runtime_->setModelScale("girl", 2);
    runtime_->setModelMirrored("girl", true);
    // With idling off no motion is playing, so the first checks see the parts at rest.
    runtime_->setIdleEnabled("girl", false);
    runtime_->setPartOpacity("girl", "body", 0.5f);
    view_->syncParts();
    const float u = 1136 / engine::LayeredModelView::kUnitsPerHeight;
    auto* body = view_->getChildByName<engine::Sprite>("girl/body");
    auto* head = view_->getChildByName<engine::Sprite>("girl/head");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(body->getTexturePath(), "body.png");
    // The place [-0.25, -0.5, 0.5, 1.5] is left, top, width and height, with the height going
    // down: the centre is -0.25 + 0.25 = 0 across and -0.5 - 0.75 = -1.25 up, before the scale.
    EXPECT_EQ(body->getPosition(), view_->toNodePoint({0, -2.5f}));  // centre (0, -1.25) x 2
    EXPECT_FLOAT_EQ(body->getScaleX(), -1 * u / 100);  // mirrored, 1 unit wide from 100 px
    // The height of 1.5 doubles to 3 units, spread over the 200 px of the region. Mirroring
    // changes the sign of the x scale only.
    EXPECT_FLOAT_EQ(body->getScaleY(), 3 * u / 200);
    // Half of 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(body->getOpacity(), 128);
    // Parts are stacked in the order of the file, so the head, listed after the body, is drawn
    // above it.
    EXPECT_LT(body->getLocalZOrder(), head->getLocalZOrder());

    runtime_->startMotion("girl", "tap", 0, engine::kMotionPriorityForce);
    // 15 frames are 0.25 s, midway between the keys at 0 and 0.5 s. The shift of 0.05 is doubled
    // by the scale and turned round by the mirror, giving -0.1 from the head's own centre at 0.
    // The frames also refresh the sprites, without a call to syncParts.
    steps(15);  // half way: x + 0.05 (mirrored: to the left), opacity 0.5
    EXPECT_NEAR(head->getPosition().x, view_->toNodePoint({-2 * 0.05f, 0}).x, 1e-3);
    EXPECT_EQ(head->getOpacity(), 128);

    runtime_->releaseModel("girl");
    // No frame passes after the release, so the sync is called by hand; it removes the sprites of
    // models that are gone.
    view_->syncParts();
    EXPECT_EQ(view_->getChildByName("girl/body"), nullptr);
}

}  // namespace
