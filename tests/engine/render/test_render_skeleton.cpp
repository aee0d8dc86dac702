// Skeleton nodes drawn as their pose: slots at their bones, the clothes atlas,
// programs, hit flash and blend, and named boxes where art is missing.
#include <optional>

#include "RenderTest.h"
#include "engine/base/Log.h"
#include "engine/render/ProgramLooks.h"
#include "engine/scene/ShaderProgram.h"
#include "engine/skeleton/SkeletonNode.h"

namespace {

using engine::Color4B;
using engine::Rect;
using engine::Vec2;

// A doll: body bone 100 above the root, arm bone 25 right of the body. "wave" moves the arm 60
// to the right over 30 frames (1 s); "drop" hides the arm.
const char* const kDoll = R"({
  "bones": [{"name": "root"},
            {"name": "body", "parent": "root", "y": 100},
            {"name": "arm", "parent": "body", "x": 25}],
  "slots": [{"name": "body", "bone": "body", "attachment": "body"},
            {"name": "arm", "bone": "arm", "attachment": "arm"}],
  "animations": [
    {"name": "wave", "frames": 30, "bones": {"arm": [{"frame": 0, "x": 0}, {"frame": 30, "x": 60}]}},
    {"name": "drop", "frames": 10, "slots": {"arm": [{"frame": 0, "attachment": null}]}}
  ]
})";
// body: 40 x 80 at the left of the picture; arm: 20 x 20 to its right.
const char* const kDollAtlas =
    R"({"texture": "doll.png", "regions": {"body": {"x": 0, "y": 0, "w": 40, "h": 80},
                                           "arm": {"x": 40, "y": 0, "w": 20, "h": 20}}})";
const char* const kDressAtlas =
    R"({"texture": "dress.png", "regions": {"body": {"x": 0, "y": 0, "w": 40, "h": 80}}})";
const char* const kBareAtlas =
    R"({"texture": "absent.png", "regions": {"body": {"x": 0, "y": 0, "w": 40, "h": 80},
                                             "arm": {"x": 40, "y": 0, "w": 20, "h": 20}}})";

const char* const kVertex = "attribute vec4 a_position; void main() { gl_Position = a_position; }";
const char* const kDarken = R"(varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(c.r * 0.5, c.g * 0.5, c.b * 0.5, c.a);
}
)";
const char* const kDarkenTinted = R"(varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(0.5 * c.r, 0.5 * c.g, 0.5 * c.b, c.a) * v_color;  // tinted
}
)";
const char* const kGray = R"(varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord);
    float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(g, g, g, c.a);
}
)";

class DrawSkeletons : public RenderTest {
protected:
    // The body's picture: its left half and right half differ, so a mirror shows.
    static constexpr Color4B kLeft{200, 120, 60, 255};
    static constexpr Color4B kRight{240, 220, 40, 255};
    static constexpr Color4B kArm{40, 80, 220, 255};
    static constexpr Color4B kDress{30, 200, 90, 255};
    // With the node at (320, 400): the body bone at (320, 500), the arm bone at (345, 500).
    static constexpr Vec2 kAt{320, 400};

    void SetUp() override {
        RenderTest::SetUp();
        pictures_.write("doll.json", kDoll);
        pictures_.write("doll.atlas", kDollAtlas);
        pictures_.write("dress.atlas", kDressAtlas);
        pictures_.write("bare.atlas", kBareAtlas);
        picture("doll.png", 60, 80, [](int x, int y) {
            if (x < 40) return x < 20 ? kLeft : kRight;
            return y < 20 ? kArm : Color4B(0, 0, 0, 0);
        });
        solid("dress.png", 40, 80, kDress);
    }

    engine::SkeletonNode* doll(const std::string& atlas = "doll.atlas", float scale = 1,
                               const std::string& clothes = "") {
        auto node = engine::SkeletonNode::create("doll.json", atlas, scale, clothes);
        node->setPosition(kAt);
        return add(std::move(node));
    }

    static bool is(Color4B a, Color4B b) { return rktest::sameColour(a, b, 3); }
    static std::string text(Color4B c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }
};

TEST_F(DrawSkeletons, SlotsSitAtTheirBonesInSlotOrder) {
    struct Row {
        const char* name;
        float dataScale;
        std::function<void(engine::SkeletonNode&)> set;
        Vec2 left, right, arm;         // where the body's halves and the arm show
        std::vector<Vec2> background;  // points the figure leaves alone
    } rows[] = {
        {"setup pose",
         1,
         [](engine::SkeletonNode&) {},
         {310, 480},
         {328, 470},
         {350, 500},
         {{370, 500}, {320, 560}, {320, 440}}},
        // Bones and regions both grow: the body bone at (320, 600), 80 x 160; the arm at (370, 600).
        {"data scale 2",
         2,
         [](engine::SkeletonNode&) {},
         {290, 560},
         {340, 540},
         {380, 600},
         {{400, 600}, {320, 690}, {320, 505}}},
        // A negative x scale mirrors bones and pictures: the arm at (295, 500), the body's halves swapped.
        {"mirrored",
         1,
         [](engine::SkeletonNode& n) { n.setScaleX(-1); },
         {330, 470},
         {310, 480},
         {290, 500},
         {{270, 500}, {350, 500}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        engine::SkeletonNode* node = doll("doll.atlas", r.dataScale);
        r.set(*node);
        const Frame frame = draw();
        EXPECT_TRUE(is(frame.shot.at(r.left), kLeft)) << text(frame.shot.at(r.left));
        EXPECT_TRUE(is(frame.shot.at(r.right), kRight)) << text(frame.shot.at(r.right));
        EXPECT_TRUE(is(frame.shot.at(r.arm), kArm)) << text(frame.shot.at(r.arm));
        for (Vec2 p : r.background) EXPECT_TRUE(is(frame.shot.at(p), kBackground)) << p.x << "," << p.y;
        EXPECT_TRUE(frame.stats.placeholders.empty());
        node->removeFromParent();
    }
    // The arm's slot comes after the body's: where they overlap, the arm is on top.
    doll();
    EXPECT_TRUE(is(shoot().at({337, 500}), kArm));
}

TEST_F(DrawSkeletons, PoseFollowsTheAnimationAndItsTimeScale) {
    // "wave" moves the arm 2 points a skeleton frame: k frames at time scale s move it k x s.
    struct Row {
        const char* name;
        const char* animation;
        double timeScale;
        int frames;
        std::optional<float> armX;  // none: the arm is hidden
    } rows[] = {
        {"set, not yet started", "wave", 1, 0, 345},  {"half a second", "wave", 1, 30, 375},
        {"twice as fast", "wave", 2, 15, 375},        {"half as fast", "wave", 0.5, 30, 360},
        {"held by time scale 0", "wave", 0, 30, 345}, {"a slot keyed hidden", "drop", 1, 1, std::nullopt},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        engine::SkeletonNode* node = doll();
        node->setAnimation(0, r.animation, false);
        node->setTimeScale(r.timeScale);
        steps(r.frames);
        auto shot = shoot();
        if (r.armX) {
            EXPECT_TRUE(is(shot.at({*r.armX, 500}), kArm)) << text(shot.at({*r.armX, 500}));
            EXPECT_TRUE(is(shot.at({*r.armX + 15, 500}), kBackground));
            if (*r.armX > 345) {
                EXPECT_TRUE(is(shot.at({344, 500}), kBackground));  // it has left
            }
        } else {
            EXPECT_EQ(shot.countLike(Rect(335, 490, 30, 20), kArm), 0);
        }
        EXPECT_TRUE(is(shot.at({310, 480}), kLeft));  // the body stays
        node->removeFromParent();
    }
    // Between two frames of one animation the arm moves.
    engine::SkeletonNode* node = doll();
    node->setAnimation(0, "wave", true);
    steps(10);
    auto before = shoot();  // the arm at 355
    steps(10);
    auto after = shoot();  // at 365
    EXPECT_TRUE(is(before.at({348, 500}), kArm));
    EXPECT_TRUE(is(before.at({370, 500}), kBackground));
    EXPECT_TRUE(is(after.at({348, 500}), kBackground));
    EXPECT_TRUE(is(after.at({370, 500}), kArm));
}

TEST_F(DrawSkeletons, ClothesAtlasWinsWhereItHasTheRegion) {
    engine::SkeletonNode* node = doll("doll.atlas", 1, "dress.atlas");
    auto dressed = shoot();
    EXPECT_TRUE(is(dressed.at({310, 480}), kDress));
    EXPECT_TRUE(is(dressed.at({328, 470}), kDress));
    EXPECT_TRUE(is(dressed.at({350, 500}), kArm));  // the clothes have no arm
    node->setClothesAtlas("");
    EXPECT_TRUE(is(shoot().at({310, 480}), kLeft));
}

TEST_F(DrawSkeletons, ProgramDecidesHowColourAndOpacityApply) {
    struct Row {
        const char* name;
        const char* fragment;  // nullptr: the standard program
        engine::Color3B colour;
        uint8_t opacity;
        Color4B body;  // the body's left half (200, 120, 60) as drawn
    } rows[] = {
        {"standard", nullptr, {255, 255, 255}, 255, kLeft},
        {"standard, tinted", nullptr, {255, 128, 0}, 255, {200, 60, 0, 255}},
        // Halved, alpha kept, neither the tint nor the opacity applied.
        {"darkening", kDarken, {255, 128, 0}, 128, {100, 60, 30, 255}},
        {"darkening that keeps the tint", kDarkenTinted, {255, 128, 0}, 255, {100, 30, 0, 255}},
        {"a program the canvas cannot follow draws as the standard one",
         kGray,
         {255, 128, 0},
         255,
         {200, 60, 0, 255}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        engine::LogCapture log;
        engine::SkeletonNode* node = doll();
        if (r.fragment) node->setProgram(engine::ShaderProgram::createWithSources(kVertex, r.fragment));
        node->setColor(r.colour);
        node->setOpacity(r.opacity);
        auto shot = shoot();
        EXPECT_TRUE(is(shot.at({310, 480}), r.body)) << text(shot.at({310, 480}));
        EXPECT_EQ(log.contains("cannot follow"), r.fragment == kGray);
        node->removeFromParent();
    }
    // A figure of boxes darkens too.
    engine::SkeletonNode* bare = doll("bare.atlas");
    const Color4B lit = shoot().at({310, 470});
    bare->setProgram(engine::ShaderProgram::createWithSources(kVertex, kDarken));
    const Color4B dark = shoot().at({310, 470});
    EXPECT_LT(dark.g, lit.g);
    EXPECT_LT(dark.b, lit.b);
}

TEST(ProgramLooks, ReadsOnlyWhatATintCanShow) {
    struct Row {
        const char* name;
        const char* fragment;
        bool read;
        float red, alpha;
        bool vertexColour;
    } rows[] = {
        {"the sample as it is", "void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }", true, 1,
         1, false},
        {"times the vertex colour",
         "varying vec4 v_color; void main() { gl_FragColor = v_color * texture2D(u_texture, v_texCoord); }",
         true, 1, 1, true},
        {"a sample variable scaled as a whole",
         "void main() { vec4 c = texture2D(u_texture, v_texCoord); gl_FragColor = c * 0.25; }", true, 0.25f,
         0.25f, false},
        {"halved, with comments",
         "void main() { vec4 c = texture2D(u_texture, v_texCoord); /* dim */\n"
         "gl_FragColor = vec4(c.x * 0.5, c.y * 0.5, c.z * 0.5, c.w); // keep alpha\n}",
         true, 0.5f, 1, false},
        {"brightened", "void main() { vec4 c = texture2D(s, t); gl_FragColor = c * 2.0; }", false, 0, 0,
         false},
        {"channels swapped",
         "void main() { vec4 c = texture2D(s, t); gl_FragColor = vec4(c.g, c.r, c.b, c.a); }", false, 0, 0,
         false},
        {"written twice",
         "void main() { vec4 c = texture2D(s, t); gl_FragColor = c; if (c.a < 0.5) gl_FragColor = c * 0.5; }",
         false, 0, 0, false},
        {"no output", "void main() { vec4 c = texture2D(s, t); }", false, 0, 0, false},
        {"unbalanced", "void main() { vec4 c = texture2D(s, t); gl_FragColor = vec4((c.r, c.g, c.b, c.a); }",
         false, 0, 0, false},
        {"an empty vec4", "void main() { gl_FragColor = vec4(); }", false, 0, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        engine::ProgramLook look;
        ASSERT_EQ(engine::ProgramLooks::read(r.fragment, look), r.read);
        if (!r.read) continue;
        EXPECT_FLOAT_EQ(look.red, r.red);
        EXPECT_FLOAT_EQ(look.alpha, r.alpha);
        EXPECT_EQ(look.vertexColour, r.vertexColour);
    }
}

TEST_F(DrawSkeletons, HitFlashLiftsTheFigureTowardsWhite) {
    engine::SkeletonNode* node = doll();
    node->setHitFlash(true);
    auto flashed = shoot();
    // Half way to white: 200 -> 228, 120 -> 188, 60 -> 158.
    EXPECT_TRUE(is(flashed.at({310, 480}), {228, 188, 158, 255})) << text(flashed.at({310, 480}));
    EXPECT_TRUE(is(flashed.at({370, 500}), kBackground));  // the figure keeps its shape
    node->setHitFlash(false);
    EXPECT_TRUE(is(shoot().at({310, 480}), kLeft));
}

TEST_F(DrawSkeletons, BlendFunctionCombinesWithWhatLiesBeneath) {
    // The body's left half (200, 120, 60) over the background (20, 40, 60).
    struct Row {
        const char* name;
        engine::BlendFunc blend;
        Color4B body;
    } rows[] = {
        {"premultiplied over", engine::BlendFunc::alphaPremultiplied(), kLeft},
        {"additive", engine::BlendFunc::additive(), {220, 160, 120, 255}},
        {"multiplying", {engine::BlendFactor::DstColor, engine::BlendFactor::Zero}, {16, 19, 14, 255}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        engine::SkeletonNode* node = doll();
        node->setBlendFunc(r.blend);
        auto shot = shoot();
        EXPECT_TRUE(is(shot.at({310, 480}), r.body)) << text(shot.at({310, 480}));
        EXPECT_TRUE(is(shot.at({370, 500}), kBackground));
        node->removeFromParent();
    }
    // The blend is the skeleton's own: what is drawn after it is source over again.
    engine::SkeletonNode* node = doll();
    node->setBlendFunc(engine::BlendFunc::additive());
    auto cover = engine::LayerColor::create(kRed, 10, 10);
    cover->setPosition(305, 475);
    add(std::move(cover), 1);
    EXPECT_TRUE(is(shoot().at({310, 480}), kRed));
}

TEST_F(DrawSkeletons, WhatIsMissingIsNamedAtItsPlace) {
    // Pixels are y down: design y 500 is row 636.
    struct Row {
        const char* name;
        std::string data, atlas;
        std::vector<std::string> labels;
        std::vector<Vec2> centres;        // of each box, output pixels
        std::vector<engine::Size> sizes;  // 0 x 0: sized for its name
    } rows[] = {
        {"the atlas picture is missing: boxes of the regions' sizes",
         "doll.json",
         "bare.atlas",
         {"body", "arm"},
         {{320, 636}, {345, 636}},
         {{40, 80}, {20, 20}}},
        {"no atlas at all: boxes on the bones named by the attachments",
         "doll.json",
         "nowhere.atlas",
         {"body", "arm"},
         {{320, 636}, {345, 636}},
         {{}, {}}},
        {"no data: one box named by the data file",
         "nobody.json",
         "doll.atlas",
         {"nobody.json"},
         {{320, 736}},
         {{}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto node = engine::SkeletonNode::create(r.data, r.atlas);
        node->setPosition(kAt);
        engine::Node* n = add(std::move(node));
        const Frame frame = draw();
        ASSERT_EQ(frame.stats.placeholders.size(), r.labels.size());
        for (size_t i = 0; i < r.labels.size(); ++i) {
            const engine::PlaceholderRecord& box = frame.stats.placeholders[i];
            EXPECT_EQ(box.label, r.labels[i]);
            EXPECT_NEAR(box.pixels.getMidX(), r.centres[i].x, 0.01);
            EXPECT_NEAR(box.pixels.getMidY(), r.centres[i].y, 0.01);
            if (r.sizes[i].width > 0) {
                EXPECT_EQ(box.pixels.size, r.sizes[i]);
            } else {
                EXPECT_GT(box.pixels.size.width, 0);
            }
            // Drawn: a box with its name in it.
            const Rect design(box.pixels.getMinX(), 1136 - box.pixels.getMaxY(), box.pixels.size.width,
                              box.pixels.size.height);
            EXPECT_GT(frame.shot.countLike(design, kWhite, 40), 0);
        }
        n->removeFromParent();
    }
}

TEST_F(DrawSkeletons, NamesOfAMirroredFigureReadAsTheOthers) {
    // The body box sits on its bone, so mirrored it covers the same pixels; its name must too.
    // "drop" hides the arm.
    const Rect box(300, 460, 40, 80);
    std::vector<rktest::Screenshot> shots;
    for (float sx : {1.0f, -1.0f}) {
        engine::SkeletonNode* node = doll("bare.atlas");
        node->setScaleX(sx);
        node->setAnimation(0, "drop", false);
        steps(1);
        shots.push_back(shoot());
        node->removeFromParent();
    }
    EXPECT_GT(shots[0].countLike(box, kWhite, 40), 0);
    int differ = 0;
    for (int y = 1136 - 540; y < 1136 - 460; ++y) {
        for (int x = 300; x < 340; ++x) differ += shots[0].image().at(x, y) != shots[1].image().at(x, y);
    }
    EXPECT_EQ(differ, 0);
}

}  // namespace
