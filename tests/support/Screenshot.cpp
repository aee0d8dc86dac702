/*
 * Captures the running scene as an image and answers questions about it in design points. Probes
 * multiply by the scale used for the capture and flip y, because image rows count downwards;
 * rectangles go through spanOf, so the counts agree on which pixels belong to a region.
 */
#include "support/Screenshot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/Renderer.h"

namespace rktest {

bool sameColour(engine::Color4B a, engine::Color4B b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

Screenshot Screenshot::take(float scale, const engine::RendererOptions& options) {
    return Screenshot(engine::captureFrame(scale, options), scale);
}

Screenshot takeScreenshot(const GameDriver&, float scale) {
    return Screenshot::take(scale);
}

engine::Color4B Screenshot::at(engine::Vec2 p) const {
    // At scale 1 and height 1136, the point (10, 10) lies in column 10, row 1125. The point must
    // be inside the picture: y = 1136 would give row -1.
    const int x = static_cast<int>(std::floor(p.x * scale_));
    const int y = image_.height - 1 - static_cast<int>(std::floor(p.y * scale_));
    return image_.at(x, y);
}

Screenshot::Span Screenshot::spanOf(const engine::Rect& r) const {
    Span s;
    s.x0 = std::clamp(static_cast<int>(std::lround(r.getMinX() * scale_)), 0, image_.width);
    s.x1 = std::clamp(static_cast<int>(std::lround(r.getMaxX() * scale_)), 0, image_.width);
    // The flip makes the upper design edge the first row: y from 0 to 10 at height 1136 gives rows
    // 1126 up to, not including, 1136. Clamping leaves an empty span for a rectangle wholly
    // outside.
    s.y0 = std::clamp(image_.height - static_cast<int>(std::lround(r.getMaxY() * scale_)), 0, image_.height);
    s.y1 = std::clamp(image_.height - static_cast<int>(std::lround(r.getMinY() * scale_)), 0, image_.height);
    return s;
}

int Screenshot::pixelCount(const engine::Rect& region) const {
    const Span s = spanOf(region);
    return std::max(0, s.x1 - s.x0) * std::max(0, s.y1 - s.y0);
}

int Screenshot::countUnlike(const engine::Rect& region, engine::Color4B colour, int tolerance) const {
    return pixelCount(region) - countLike(region, colour, tolerance);
}

int Screenshot::countLike(const engine::Rect& region, engine::Color4B colour, int tolerance) const {
    const Span s = spanOf(region);
    int n = 0;
    for (int y = s.y0; y < s.y1; ++y) {
        for (int x = s.x0; x < s.x1; ++x) n += sameColour(image_.at(x, y), colour, tolerance) ? 1 : 0;
    }
    return n;
}

bool Screenshot::save(const std::string& fullPath) const {
    return engine::savePngImage(image_, fullPath);
}

}  // namespace rktest
