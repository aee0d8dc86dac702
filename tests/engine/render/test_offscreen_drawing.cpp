// Off-screen image targets drawn by the software renderer: a visited sprite
// lands where it stands, over what the target held, and the saved PNG holds
// those pixels; without the renderer a target keeps its clear colour.

#include <gtest/gtest.h>

#include "RenderTest.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenDrawing.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

namespace {

class OffscreenDrawing : public RenderTest {
protected:
    void TearDown() override {
        engine::uninstallOffscreenDrawing();
        RenderTest::TearDown();
    }
    static engine::Color4B at(const engine::RenderTexture& target, int x, int y) {
        const size_t i = (size_t(y) * target.getPixelsWide() + x) * 4;
        const auto& p = target.getPixels();
        return {p[i], p[i + 1], p[i + 2], p[i + 3]};
    }
    rktest::TempDir writable_{"rk-offscreen"};
};

TEST_F(OffscreenDrawing, AVisitedSpriteIsDrawnWholeIntoTheTargetAndSaved) {
    engine::FileUtils::getInstance()->setWritablePath(writable_.path());
    auto sprite = engine::Sprite::create(halves("share_picture.png", 8, 4));
    sprite->setPosition(4, 2);  // centred: the picture covers the target
    auto target = engine::RenderTexture::create(8, 4);

    engine::installOffscreenDrawing();
    target->beginWithClear({0, 0, 0, 0});
    target->visit(sprite.get());
    target->end();
    EXPECT_EQ(at(*target, 0, 0), kRed);
    EXPECT_EQ(at(*target, 7, 3), kBlue);

    const std::string path = target->saveToFile("share.png");
    ASSERT_EQ(path, writable_.path() + "share.png");
    const std::optional<engine::Image> saved = engine::loadPngImage(path);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->at(1, 1), kRed);
    EXPECT_EQ(saved->at(6, 2), kBlue);

    // A smaller sprite at the left keeps the right half as it was.
    auto dot = engine::Sprite::create(solid("dot.png", 2, 2, kGreen));
    dot->setPosition(1, 1);
    target->begin();
    target->visit(dot.get());
    target->end();
    EXPECT_EQ(at(*target, 0, 3), kGreen);  // bottom left: y runs up
    EXPECT_EQ(at(*target, 0, 0), kRed);
    EXPECT_EQ(at(*target, 7, 3), kBlue);
}

TEST_F(OffscreenDrawing, WithoutTheRendererATargetKeepsItsClearColour) {
    auto sprite = engine::Sprite::create(solid("plain.png", 4, 4, kRed));
    auto target = engine::RenderTexture::create(4, 4);
    target->beginWithClear({0, 0, 0, 0});
    target->visit(sprite.get());
    target->end();
    EXPECT_TRUE(target->hasDrawn(sprite.get()));
    EXPECT_EQ(at(*target, 2, 2), engine::Color4B(0, 0, 0, 0));
}

}  // namespace
