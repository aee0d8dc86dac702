/*
 * Checks what scene nodes report about themselves (sizes, texture paths, text lines, visible
 * areas) rather than pixels on a screen. Each test writes small images or JSON descriptions into
 * its own folder, creates nodes from them by relative name, and compares the results with values
 * worked out by hand. Bad or absent input is tested beside good input: creation still yields a
 * usable node, and the problem shows up in the captured log. Only the render texture test decodes
 * real pixels, from the file it saves.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "EngineTest.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/platform/Png.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Resources written into a private folder that serves as the resource root and the writable folder.
class SceneNodes : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = fs::temp_directory_path() / ("rk-nodes-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "ui");
        // One folder plays both roles, so files written by the helpers are found by relative name
        // and saved files land beside them.
        FileUtils::getInstance()->setDefaultResourceRootPath(dir_.string());
        FileUtils::getInstance()->setWritablePath(dir_.string());
    }
    void TearDown() override {
        fs::remove_all(dir_);
        EngineTest::TearDown();
    }
    // Writes an opaque white image with four bytes per pixel. The width is widened to size_t first
    // so the product is not computed in int.
    void png(const std::string& name, int w, int h) {
        ASSERT_TRUE(writePng((dir_ / name).string(), w, h, std::vector<uint8_t>(size_t(w) * h * 4, 255)));
    }
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the next line loads it. It does not create folders; any besides "ui" must be made first.
    void text(const std::string& name, const std::string& body) { std::ofstream(dir_ / name) << body; }
    fs::path dir_;
};

}  // namespace

TEST_F(SceneNodes, SpriteSizeComesFromThePngHeader) {
    png("ui/bg.png", 64, 32);
    auto s = Sprite::create("ui/bg.png");
    EXPECT_EQ(s->getContentSize(), Size(64, 32));
    EXPECT_EQ(s->getTexturePath(), "ui/bg.png");
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    LogCapture log;
    // A failed load still returns a sprite. It keeps the requested path, has zero size and leaves
    // the path in the log.
    auto missing = Sprite::create("ui/none.png");
    EXPECT_EQ(missing->getContentSize(), Size(0, 0));
    EXPECT_EQ(missing->getTexturePath(), "ui/none.png");
    EXPECT_TRUE(log.contains("ui/none.png"));
    // The extension is right but the content is not, so the size must come from the file's bytes.
    text("ui/fake.png", "not a png at all, just text");
    EXPECT_EQ(Sprite::create("ui/fake.png")->getContentSize(), Size(0, 0));
}

TEST_F(SceneNodes, TextureCacheKeepsWhatSpritesHold) {
    png("a.png", 2, 2);
    png("b.png", 2, 2);
    auto held = Sprite::create("a.png");
    // The returned sprite is a temporary and dies at the end of this statement, leaving b.png
    // referenced by no sprite. The cache still counts it until unused textures are removed.
    Sprite::create("b.png");
    TextureCache* cache = TextureCache::getInstance();
    EXPECT_EQ(cache->getTextureCount(), 2u);
    cache->removeUnusedTextures();
    EXPECT_NE(cache->getTextureForKey("a.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("b.png"), nullptr);
    // Removal by key applies even to a texture in use. The cache forgets it, while the sprite's
    // own reference keeps it alive.
    cache->removeTextureForKey("a.png");
    EXPECT_EQ(cache->getTextureForKey("a.png"), nullptr);
    EXPECT_EQ(held->getTexture()->getContentSize(), Size(2, 2));  // the sprite keeps its texture
}

TEST_F(SceneNodes, AtlasFramesMakeSprites) {
    // The three entries cover a trimmed and rotated frame, a plain one without source size, and
    // one lacking most of its fields.
    text("ui/login.plist", R"({"texture": "login.png", "frames": {
        "login/logo.png": {"x": 2, "y": 4, "w": 100, "h": 50, "rotated": true, "sourceW": 104, "sourceH": 54},
        "login/btn.png": {"x": 0, "y": 0, "w": 20, "h": 10},
        "login/broken.png": {"x": 0}}})");
    LogCapture log;
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    // One bad entry does not fail the whole atlas: it is logged and skipped, and the other two are
    // added.
    ASSERT_TRUE(frames->addSpriteFramesWithFile("ui/login.plist"));
    EXPECT_TRUE(log.contains("login/broken.png"));
    EXPECT_EQ(frames->getSpriteFrameCount(), 2u);
    auto logo = Sprite::createWithSpriteFrameName("login/logo.png");
    EXPECT_EQ(logo->getSpriteFrameName(), "login/logo.png");
    // The texture name inside the description is relative to the description's own folder, so
    // "login.png" becomes "ui/login.png".
    EXPECT_EQ(logo->getTexturePath(), "ui/login.png");
    // The node takes the untrimmed source size, 104 x 54, while the texture rectangle keeps the
    // packed 100 x 50. Layout therefore does not shift when an atlas trims empty borders.
    EXPECT_EQ(logo->getContentSize(), Size(104, 54));
    EXPECT_EQ(logo->getTextureRect(), Rect(2, 4, 100, 50));
    EXPECT_TRUE(logo->isTextureRectRotated());
    logo->setSpriteFrame("login/btn.png");
    // Without sourceW and sourceH, the frame's own w and h serve as the content size.
    EXPECT_EQ(logo->getContentSize(), Size(20, 10));
    // An unknown frame name still gives a sprite that remembers the name asked for.
    auto unknown = Sprite::createWithSpriteFrameName("login/none.png");
    EXPECT_EQ(unknown->getSpriteFrameName(), "login/none.png");
    EXPECT_TRUE(log.contains("no sprite frame \"login/none.png\""));
    frames->removeSpriteFramesFromFile("ui/login.plist");
    EXPECT_EQ(frames->getSpriteFrameCount(), 0u);
}

TEST_F(SceneNodes, MalformedAtlasAddsNothing) {
    // The JSON breaks off in the middle of an array, so parsing fails before there is a frame to
    // add.
    text("bad.plist", "{\"frames\": [1, 2");
    LogCapture log;
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("bad.plist"));
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("absent.plist"));
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u);
    EXPECT_TRUE(log.contains("bad.plist"));
    EXPECT_TRUE(log.contains("absent.plist"));
}

// The rows pin down the width rule: ASCII characters take half the font size, Chinese ones the
// full size, and others such as é three quarters. So "é!" at 20 is 15 + 10 = 25.
TEST_F(SceneNodes, LabelMetric) {
    struct Row {
        // A wrap of 0 turns wrapping off; width is that of the widest line.
        const char* text;
        float size, wrap;
        std::vector<std::string> lines;
        float width;
    } rows[] = {
        {"abcd", 20, 0, {"abcd"}, 40},
        {"灵械师", 20, 0, {"灵械师"}, 60},
        {"é!", 20, 0, {"é!"}, 25},
        {"one two three", 10, 40, {"one two", "three"}, 35},
        {"确定离开灵械书苑吗", 10, 35, {"确定离", "开灵械", "书苑吗"}, 30},
        {"金币x100金币", 10, 40, {"金币x100", "金币"}, 40},
        {"abcdefghij", 10, 20, {"abcd", "efgh", "ij"}, 20},
        {"a\n\nb", 10, 0, {"a", "", "b"}, 5},
        {"", 10, 0, {}, 0},
    };
    // Latin text breaks at spaces, and the space at the break is dropped: "one two" is 7 x 5 = 35,
    // but adding " three" makes 65, over 40. Chinese text breaks between characters, and a word
    // longer than the line is cut. A line that exactly fills the width still fits: "金币x100" is 20
    // + 20 = 40.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        auto l = Label::createWithTTF(r.text, "fonts/new.ttf", r.size, Size(r.wrap, 0));
        EXPECT_EQ(l->getLines(), r.lines);
        EXPECT_FLOAT_EQ(l->getTextSize().width, r.width);
        // Each line is 1.2 times the font size high. An empty line between two breaks counts,
        // while an empty string has no lines and no height.
        EXPECT_FLOAT_EQ(l->getTextSize().height, r.lines.size() * r.size * 1.2f);
        // A wrapped label reports the wrap width even if its text is narrower, for example 40 for
        // text 35 wide.
        EXPECT_FLOAT_EQ(l->getContentSize().width, r.wrap > 0 ? r.wrap : r.width);
    }
}

TEST_F(SceneNodes, LabelStateOutlineAndDimensions) {
    auto l = Label::createWithTTF("确定", "fonts/new1.ttf", 25, Size(), TextHAlignment::Center);
    l->enableOutline({70, 60, 50, 255}, 2);
    // The outline adds its width on both sides: 2 x 25 + 4 = 54 across and 25 x 1.2 + 4 = 34 high.
    EXPECT_EQ(l->getContentSize(), Size(54, 34));
    EXPECT_EQ(l->getOutlineColor(), Color4B(70, 60, 50, 255));
    EXPECT_EQ(l->getFontFile(), "fonts/new1.ttf");
    EXPECT_EQ(l->getHorizontalAlignment(), TextHAlignment::Center);
    // Explicit dimensions replace the measured size as content size; the text size is still
    // measured separately.
    l->setDimensions(460, 200);
    EXPECT_EQ(l->getContentSize(), Size(460, 200));
    l->setString("\xff\xfe");  // bad bytes measure as two unknown characters, no crash
    EXPECT_FLOAT_EQ(l->getTextSize().width, 2 * 25 * 0.75f + 4);
}

TEST_F(SceneNodes, LabelAtlasCells) {
    png("num.png", 140, 20);  // 10 cells of 14 x 20
    // The last argument is the character in the first cell, so each index is the distance from
    // '0'. Three cells of 14 give the width of 42.
    auto l = LabelAtlas::create("305", "num.png", 14, 20, '0');
    EXPECT_EQ(l->getContentSize(), Size(42, 20));
    EXPECT_EQ(l->getCellIndices(), (std::vector<int>{3, 0, 5}));
    LogCapture log;
    // ':' follows '9' and maps to index 10, past the last cell. It becomes -1 instead of being
    // dropped, so the indices still line up with the characters.
    l->setString("9:");
    EXPECT_EQ(l->getCellIndices(), (std::vector<int>{9, -1}));
    EXPECT_TRUE(log.contains("outside"));
}

TEST_F(SceneNodes, ProgressBarAndRadial) {
    // The rows fit one rule per axis: visible length = full x (1 - rate + rate x percent / 100),
    // and offset = midpoint x (full - visible). Filling from the right at 25 gives 200 x 0.25 = 50
    // and 1 x (200 - 50) = 150. A rate of 0 leaves that axis at full length.
    struct Row {
        const char* name;
        Vec2 midpoint, rate;
        float percent;
        Rect visible;
    } rows[] = {
        {"fills from the left", {0, 0.5f}, {1, 0}, 25, {0, 0, 50, 40}},
        {"fills from the right", {1, 0.5f}, {1, 0}, 25, {150, 0, 50, 40}},
        {"grows up from the bottom", {0.5f, 0}, {0, 1}, 50, {0, 0, 200, 20}},
        {"grows from the centre", {0.5f, 0.5f}, {1, 1}, 50, {50, 10, 100, 20}},
        {"full", {0, 0}, {1, 0}, 100, {0, 0, 200, 40}},
    };
    png("bar.png", 200, 40);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto p = ProgressTimer::create(Sprite::create("bar.png"));
        p->setType(ProgressType::Bar);
        p->setMidpoint(r.midpoint);
        p->setBarChangeRate(r.rate);
        p->setPercentage(r.percent);
        EXPECT_EQ(p->getBarRect(), r.visible);
    }
    auto radial = ProgressTimer::create(Sprite::create("bar.png"));
    // No type is set here, so this relies on radial being the default. Percentages above 100 are
    // clamped.
    radial->setPercentage(150);
    EXPECT_FLOAT_EQ(radial->getPercentage(), 100);
    radial->setPercentage(25);
    // The sweep is the share of 360 degrees, 0.25 x 360 = 90; reversing the direction only flips
    // its sign.
    EXPECT_FLOAT_EQ(radial->getRadialSweep(), 90);
    radial->setReverseDirection(true);
    EXPECT_FLOAT_EQ(radial->getRadialSweep(), -90);
}

TEST_F(SceneNodes, ProgressToEndsOnItsFrame) {
    auto* p = scene_->addChild(ProgressTimer::create(Sprite::create()));
    p->setPercentage(100);
    // The action starts from the current 100 and covers 80 points in half a second, which is 30
    // steps. After 15 steps it stands at 100 - 40 = 60.
    p->runAction(ProgressTo::create(0.5, 20));
    steps(15);
    EXPECT_NEAR(p->getPercentage(), 60, 1e-3);
    steps(15);
    // The last step must land on the target itself rather than near it, and the action must be
    // gone in that same frame.
    EXPECT_FLOAT_EQ(p->getPercentage(), 20);
    EXPECT_EQ(p->getNumberOfRunningActions(), 0u);
}

TEST_F(SceneNodes, ClippingAreaAndInversion) {
    auto stencil = Node::create();
    stencil->setContentSize({100, 50});
    stencil->setPosition(10, 10);
    // The clipping node takes ownership of the stencil, whose position then counts in the clipping
    // node's space. The visible area becomes x 110 to 210 and y 110 to 160.
    auto* clip = scene_->addChild(ClippingNode::create(std::move(stencil)));
    clip->setPosition(100, 100);
    EXPECT_TRUE(clip->isPointVisible({150, 130}));
    // Relative to the stencil this point is at (-5, 20), just left of it, while the point before
    // it is at (40, 20), inside.
    EXPECT_FALSE(clip->isPointVisible({105, 130}));
    clip->setInverted(true);
    EXPECT_FALSE(clip->isPointVisible({150, 130}));
    EXPECT_TRUE(clip->isPointVisible({105, 130}));
}

TEST_F(SceneNodes, Scale9CapsAndPreferredSize) {
    png("box.png", 30, 60);
    auto s = Scale9Sprite::create("box.png");
    EXPECT_EQ(s->getCapInsets(), Rect(10, 20, 10, 20));  // no insets: the middle third
    // Insets describe the stretchable centre as x, y, width and height, not four margins. Here 30
    // - 4 - 22 and 60 - 4 - 52 leave borders of 4 on the far sides too.
    s->setCapInsets({4, 4, 22, 52});
    // Only the content size follows the preferred size; the insets and the original texture size
    // stay as they were.
    s->setPreferredSize({300, 88});
    EXPECT_EQ(s->getCapInsets(), Rect(4, 4, 22, 52));
    EXPECT_EQ(s->getContentSize(), Size(300, 88));
    EXPECT_EQ(s->getOriginalSize(), Size(30, 60));
}

TEST_F(SceneNodes, ParticleDescription) {
    // The text helper cannot create nested folders, and its stream would fail silently without
    // this one.
    fs::create_directories(dir_ / "effect/particle");
    text("effect/particle/touch_tail.plist",
         R"({"texture": "fire.png", "maxParticles": 120, "emissionRate": 45.5, "duration": -1, "life": 0.8,
             "positionType": "grouped"})");
    auto p = ParticleSystem::create("effect/particle/touch_tail.plist");
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 45.5f);
    EXPECT_EQ(p->getTotalParticles(), 120);
    // The negative duration is kept as written, not clamped to zero.
    EXPECT_FLOAT_EQ(p->getDuration(), -1);
    EXPECT_EQ(p->getPositionType(), ParticlePositionType::Grouped);
    EXPECT_EQ(p->getTexturePath(), "effect/particle/fire.png");
    p->setEmissionRate(0);
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 0);
    LogCapture log;
    // A description that cannot be loaded still gives a particle system, one that emits nothing,
    // so callers need no null check.
    auto missing = ParticleSystem::create("effect/none.plist");
    EXPECT_FLOAT_EQ(missing->getEmissionRate(), 0);
    EXPECT_TRUE(log.contains("effect/none.plist"));
}

TEST_F(SceneNodes, RenderTextureSavesAPngOfItsClearColour) {
    auto* rt = scene_->addChild(RenderTexture::create(3, 2));
    Node* drawn = scene_->addChild(Node::create());
    // Drawing has to sit between beginWithClear and end. The visited node is recorded as drawn,
    // but being a plain node it leaves the clear colour untouched.
    rt->beginWithClear({10, 20, 30, 255});
    rt->visit(drawn);
    rt->end();
    EXPECT_TRUE(rt->hasDrawn(drawn));
    std::string path = rt->saveToFile("share.png");
    // The returned path is the full one, with the relative name placed under the writable folder.
    ASSERT_EQ(path, (dir_ / "share.png").string());
    ASSERT_EQ(readPngSize(path), Size(3, 2));
    // Decoded again, every pixel is the clear colour.
    png_image png{};
    // libpng checks this field and refuses to read if it is not set; the other fields must start
    // zeroed.
    png.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&png, path.c_str()));
    // Must be set after the header is read and before the buffer is sized, because PNG_IMAGE_SIZE
    // depends on the format. Four channels give 3 x 2 x 4 = 24 bytes.
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means tightly packed rows, which lets the loop below walk the buffer in
    // steps of four.
    ASSERT_TRUE(png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr));
    ASSERT_EQ(pixels.size(), 3u * 2u * 4u);
    for (size_t i = 0; i < pixels.size(); i += 4)
        EXPECT_EQ(std::vector<uint8_t>(pixels.begin() + i, pixels.begin() + i + 4),
                  (std::vector<uint8_t>{10, 20, 30, 255}));
    LogCapture log;
    // Names that climb out of the writable folder or are absolute are refused: the result is an
    // empty path and a log entry.
    EXPECT_EQ(rt->saveToFile("../escape.png"), "");
    EXPECT_EQ(rt->saveToFile("/tmp/escape.png"), "");
    EXPECT_TRUE(log.contains("refused"));
}
