#pragma once
// A software drawing surface: 32-bit pixels in memory, with the few
// primitives the renderer needs (fills, scaled blits, textured or plain
// convex polygons), all clipped to one rectangle and blended source-over.
//
// Pixels are 0xAARRGGBB words (SDL's ARGB8888 on this machine's byte order).
// Pictures (Bitmap) hold premultiplied alpha; colours and tints are given
// straight. A pixel is covered when its centre lies inside a polygon (left and
// top edges in, right and bottom out), so polygons sharing an edge neither
// overlap nor leave a gap. Sampling is nearest-texel. What is drawn meets the
// canvas through the current compositing: source over unless set otherwise.

#include <cstdint>
#include <vector>

#include "engine/base/BlendFunc.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

namespace engine {

// Pixel coordinates from floats: rounded (or the ceiling), kept within +-2^24, and 0 for a NaN,
// so a node placed at an absurd or undefined point cannot overflow an integer.
int roundPixel(float v);
int ceilPixel(float v);

struct IntRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool isEmpty() const { return w <= 0 || h <= 0; }
    bool operator==(const IntRect&) const = default;
    IntRect intersect(const IntRect& o) const;
};

// A picture ready to draw: premultiplied 0xAARRGGBB, rows top first.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    static Bitmap fromImage(const Image& image);  // RGBA, straight alpha
    // From 0xAARRGGBB rows with straight alpha (what the font library renders).
    static Bitmap fromArgb(const uint32_t* argb, int width, int height, int pitchPixels);
};

// Where a pixel samples a picture: texel = (ux * x + uy * y + u0, vx * x + vy * y + v0) at the
// pixel centre (x + 0.5, y + 0.5).
struct TexelMap {
    float ux = 1, uy = 0, u0 = 0;
    float vx = 0, vy = 1, v0 = 0;
    // The map taking three pixel points to three texel points; false when they are on one line.
    static bool through(const Vec2 (&pixel)[3], const Vec2 (&texel)[3], TexelMap& out);
};

// How drawn pixels meet the canvas. Each source pixel (premultiplied, after its tint) is first
// lifted towards white by `lift` / 255 of the way, its alpha kept, then combined by the blend
// function: result = source x src + destination x dst, per channel, clamped.
struct Compositing {
    BlendFunc blend;  // the default: premultiplied source over
    uint8_t lift = 0;

    bool isPlain() const { return blend == BlendFunc{} && lift == 0; }
    bool operator==(const Compositing&) const = default;
};

class Canvas {
public:
    Canvas(int width, int height);  // at most kMaxImageSide a side; 0 x 0 (logged) otherwise

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const uint32_t* getPixels() const { return pixels_.data(); }
    Image toImage() const;  // RGBA, straight alpha

    void setClip(const IntRect& r) { clip_ = r.intersect({0, 0, width_, height_}); }
    const IntRect& getClip() const { return clip_; }
    void setCompositing(const Compositing& c) { compositing_ = c; }
    const Compositing& getCompositing() const { return compositing_; }

    void clear(Color4B color);  // every pixel, the clip and the compositing ignored
    void fillRect(const IntRect& r, Color4B color);
    // A convex polygon of pixel points, filled with a colour.
    void fillPolygon(const Vec2* points, int count, Color4B color);
    // The picture's rectangle `src` stretched over `dst`, tinted.
    void blit(const Bitmap& picture, const IntRect& src, const IntRect& dst, Color4B tint);
    // A convex polygon textured through `map`, sampling only inside `bounds` of the picture.
    void drawTextured(const Vec2* points, int count, const Bitmap& picture, const TexelMap& map,
                      const IntRect& bounds, Color4B tint);

private:
    // Calls span(y, x0, x1) for each covered row run of a convex polygon inside the clip.
    template <class Span>
    void scanPolygon(const Vec2* points, int count, Span&& span) const;

    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
    IntRect clip_;
    Compositing compositing_;
    std::vector<uint32_t> rowBuffer_;  // one row of source pixels being blended
};

}  // namespace engine
