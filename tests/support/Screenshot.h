#pragma once
// A picture of the running scene for tests, drawn by the software renderer
// (no display needed), with probes in design points (y up) so a test names
// places as its layout does:
//
//   auto shot = rktest::Screenshot::take();         // or rktest::takeScreenshot(game)
//   EXPECT_GT(shot.countUnlike(buttonRect, background), 0);
//   EXPECT_EQ(shot.at({10, 10}), background);
//
// The picture covers exactly the design area, `scale` pixels a point.

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace rktest {

class GameDriver;

class Screenshot {
public:
    // The director's running scene now.
    static Screenshot take(float scale = 1, const engine::RendererOptions& options = {});
    Screenshot(engine::Image image, float scale) : image_(std::move(image)), scale_(scale) {}

    const engine::Image& image() const { return image_; }
    bool isEmpty() const { return image_.isEmpty(); }
    // The pixel under a design point.
    engine::Color4B at(engine::Vec2 designPoint) const;
    // Pixels of a design rectangle whose colour differs from `colour` by more than
    // `tolerance` in a channel (alpha ignored: the frame is opaque).
    int countUnlike(const engine::Rect& region, engine::Color4B colour, int tolerance = 8) const;
    int countLike(const engine::Rect& region, engine::Color4B colour, int tolerance = 8) const;
    int pixelCount(const engine::Rect& region) const;
    // Writes the picture (to look at when a test fails).
    bool save(const std::string& fullPath) const;

private:
    struct Span {
        int x0, y0, x1, y1;  // pixels, y down, end exclusive
    };
    Span spanOf(const engine::Rect& region) const;

    engine::Image image_;
    float scale_;
};

// The driver's current frame.
Screenshot takeScreenshot(const GameDriver& driver, float scale = 1);

bool sameColour(engine::Color4B a, engine::Color4B b, int tolerance = 8);

}  // namespace rktest
