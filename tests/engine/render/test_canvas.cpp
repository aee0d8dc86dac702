// The software canvas: blending arithmetic and which pixels a polygon covers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/Canvas.h"

namespace {

using engine::Bitmap;
using engine::Canvas;
using engine::Color4B;
using engine::IntRect;
using engine::Vec2;

// Straight-alpha "source over" on an opaque destination, channel by channel.
int reference(int src, int srcAlpha, int dst) {
    // For example 200 at alpha 128 over 30 gives (25600 + 3810) / 255 = 115.3, rounded to 115.
    return static_cast<int>(std::lround((src * srcAlpha + dst * (255 - srcAlpha)) / 255.0));
}

TEST(CanvasBlend, SourceOverMatchesTheFormulaForEveryTintAndRowLength) {
    struct Row {
        Color4B texel;  // straight
        Color4B tint;
    } rows[] = {
        {{200, 100, 50, 255}, {255, 255, 255, 255}}, {{200, 100, 50, 0}, {255, 255, 255, 255}},
        {{200, 100, 50, 128}, {255, 255, 255, 255}}, {{255, 255, 255, 255}, {255, 255, 255, 77}},
        {{255, 255, 255, 200}, {10, 200, 255, 180}}, {{0, 0, 0, 1}, {255, 255, 255, 255}},
    };
    const Color4B dst{30, 60, 90, 255};
    for (const Row& r : rows) {
        // Seven pixels: a group of four and three on their own take both paths.
        for (int n : {1, 7}) {
            SCOPED_TRACE(::testing::Message() << int(r.texel.a) << "/" << int(r.tint.a) << " x" << n);
            // A one-row picture of n equal texels, drawn at its own size, so each output pixel has
            // the same expected colour whichever path drew it.
            engine::Image img{n, 1, {}};
            for (int i = 0; i < n; ++i)
                img.rgba.insert(img.rgba.end(), {r.texel.r, r.texel.g, r.texel.b, r.texel.a});
            const Bitmap picture = Bitmap::fromImage(img);
            Canvas canvas(n, 1);
            canvas.clear(dst);
            canvas.blit(picture, {0, 0, n, 1}, {0, 0, n, 1}, r.tint);
            const engine::Image out = canvas.toImage();
            // The tint scales alpha as well as colour. Texel alpha 200 with tint alpha 180 gives
            // 141; red 255 tinted by 10 gives 10, and over 30 the result is 19.
            const int a = r.texel.a * r.tint.a / 255;
            for (int i = 0; i < n; ++i) {
                const Color4B got = out.at(i, 0);
                // The expected value drops fractions in two integer divisions before it rounds, so
                // a difference of up to 2 is allowed for arithmetic done in another order.
                EXPECT_NEAR(got.r, reference(r.texel.r * r.tint.r / 255, a, dst.r), 2) << i;
                EXPECT_NEAR(got.g, reference(r.texel.g * r.tint.g / 255, a, dst.g), 2) << i;
                EXPECT_NEAR(got.b, reference(r.texel.b * r.tint.b / 255, a, dst.b), 2) << i;
                // Exact, unlike the colours: drawing on an opaque canvas must leave it opaque,
                // whatever the source alpha.
                EXPECT_EQ(got.a, 255) << i;
            }
        }
    }
}

TEST(CanvasBlend, CompositingReachesEveryPrimitive) {
    // An opaque (100, 50, 10) drawn four ways onto (30, 60, 90): added, lifted half way to white,
    // then plain again.
    const Color4B dst{30, 60, 90, 255}, colour{100, 50, 10, 255};
    const Bitmap picture = Bitmap::fromImage({2, 2, std::vector<uint8_t>(16, 0)});  // clear
    // Copied to take over the size; each pixel is then overwritten, while the clear original is
    // kept for the last check of this test.
    Bitmap solid = picture;
    for (uint32_t& px : solid.pixels) px = 0xff64320au;  // (100, 50, 10), opaque
    const Vec2 square[4] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    // Default-constructed, so the textured polygon takes its texels from the same positions as the
    // plain blit and can share its expected colours.
    const engine::TexelMap identity;
    const std::function<void(Canvas&)> draws[] = {
        [&](Canvas& c) {
            c.fillRect({0, 0, 2, 2}, colour);
        },
        [&](Canvas& c) { c.fillPolygon(square, 4, colour); },
        [&](Canvas& c) {
            c.blit(solid, {0, 0, 2, 2}, {0, 0, 2, 2}, {255, 255, 255, 255});
        },
        [&](Canvas& c) {
            c.drawTextured(square, 4, solid, identity, {0, 0, 2, 2}, {255, 255, 255, 255});
        },
    };
    // Additive sums the channels: 100 + 30, 50 + 60 and 10 + 90. Lifting moves each channel
    // 128/255 of the way to white before it is drawn: 100 + 155 * 128 / 255 = 178, and likewise 50
    // becomes 153 and 10 becomes 133.
    struct Row {
        const char* name;
        engine::Compositing mode;
        Color4B expected;
    } rows[] = {
        {"plain", {}, colour},
        {"additive", {engine::BlendFunc::additive(), 0}, {130, 110, 100, 255}},
        {"lifted", {{}, 128}, {178, 153, 133, 255}},
    };
    for (const Row& r : rows) {
        for (size_t i = 0; i < std::size(draws); ++i) {
            SCOPED_TRACE(::testing::Message() << r.name << ", primitive " << i);
            // A fresh canvas for each draw, since an additive result would otherwise pile up on
            // the one before.
            Canvas canvas(2, 2);
            canvas.clear(dst);
            canvas.setCompositing(r.mode);
            draws[i](canvas);
            const Color4B got = canvas.toImage().at(1, 1);
            EXPECT_NEAR(got.r, r.expected.r, 1);
            EXPECT_NEAR(got.g, r.expected.g, 1);
            EXPECT_NEAR(got.b, r.expected.b, 1);
        }
    }
    // A clear texel stays clear when lifted: the flash keeps a picture's outline.
    Canvas canvas(2, 2);
    canvas.clear(dst);
    // The full lift would make a visible texel white, so an untouched background proves that the
    // texel's zero alpha still counts.
    canvas.setCompositing({{}, 255});
    canvas.blit(picture, {0, 0, 2, 2}, {0, 0, 2, 2}, {255, 255, 255, 255});
    EXPECT_EQ(canvas.toImage().at(0, 0), dst);
}

TEST(CanvasCover, PolygonsSharingAnEdgeCoverEachPixelOnce) {
    // A square cut along its diagonal at odd angles, each half at half alpha: a seam drawn
    // twice would be darker, a gap would stay black.
    const Vec2 a(3.3f, 2.7f), b(27.8f, 4.1f), c(26.2f, 28.9f), d(2.1f, 25.6f);
    // The shared edge runs from c to a in the first triangle and from a to c in the second, so
    // which side owns a pixel on it must not depend on the drawing direction.
    const Vec2 first[3] = {a, b, c}, second[3] = {a, c, d};
    Canvas canvas(32, 32);
    canvas.clear({0, 0, 0, 255});
    canvas.fillPolygon(first, 3, {255, 255, 255, 128});
    canvas.fillPolygon(second, 3, {255, 255, 255, 128});
    const engine::Image out = canvas.toImage();
    const Vec2 whole[4] = {a, b, c, d};
    Canvas once(32, 32);
    once.clear({0, 0, 0, 255});
    once.fillPolygon(whole, 4, {255, 255, 255, 128});
    // The two halves must match the uncut square byte for byte. A pixel covered twice would come
    // out near 192 instead of 128.
    EXPECT_EQ(out.rgba, once.toImage().rgba);
    // Guards against both canvases being equal only because nothing was drawn.
    EXPECT_EQ(out.at(15, 15).r, 128);
}

TEST(CanvasCover, ClipAndBoundsHold) {
    Canvas canvas(20, 20);
    canvas.clear({0, 0, 0, 255});
    // Position and size, not two corners: columns and rows 5 to 14 are open.
    canvas.setClip({5, 5, 10, 10});
    canvas.fillRect({-100, -100, 400, 400}, {255, 0, 0, 255});
    const Vec2 big[4] = {{-50, -50}, {70, -50}, {70, 70}, {-50, 70}};
    // Green goes over the clipped red, so red left inside the area would mean that the polygon
    // missed a pixel, and colour outside it that one of the two draws ignored the clip.
    canvas.fillPolygon(big, 4, {0, 255, 0, 255});
    const engine::Image out = canvas.toImage();
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool in = x >= 5 && x < 15 && y >= 5 && y < 15;
            EXPECT_EQ(out.at(x, y), in ? Color4B(0, 255, 0, 255) : Color4B(0, 0, 0, 255)) << x << "," << y;
        }
    }
    // A source rectangle past the picture reads only the picture.
    Bitmap one = Bitmap::fromImage({1, 1, {9, 9, 9, 255}});
    // The clip has to be opened again, because pixel (1, 1) checked below lies outside the earlier
    // one.
    canvas.setClip({0, 0, 20, 20});
    // The centre of pixel (1, 1) falls at -5 + 1.5 * 25 = 32.5 in the source, far beyond the
    // single texel, and must still read that texel.
    canvas.blit(one, {-5, -5, 50, 50}, {0, 0, 2, 2}, {255, 255, 255, 255});
    EXPECT_EQ(canvas.toImage().at(1, 1), Color4B(9, 9, 9, 255));
}

}  // namespace
