/*
 * Composites rectangles, pictures and convex polygons into a buffer of 32-bit pixels on the CPU.
 * Straight colours are premultiplied on the way in; a drawing call then clips itself to clip_,
 * prepares a row of source pixels, often in rowBuffer_, and passes it to blendRow, which tints it
 * and combines it with the canvas under compositing_. Polygons get their row runs from
 * scanPolygon. The constructor and setClip keep clip_ within the canvas, and the row loops rely on
 * that when they index pixels_ unchecked.
 */
#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/base/Log.h"

namespace engine {
namespace {

// x * y / 255, rounded, for bytes.
inline uint32_t mul255(uint32_t x, uint32_t y) {
    // Adding 128 rounds to nearest, and adding t >> 8 corrects a division by 256 into one by 255:
    // 200 * 130 = 26000 gives t = 26128, then (26128 + 102) >> 8 = 102, as 26000 / 255 is 101.96.
    const uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

inline uint32_t pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Premultiplied source over the destination.
inline uint32_t over(uint32_t src, uint32_t dst) {
    const uint32_t a = src >> 24;
    if (a == 255) return src;
    if (a == 0) return dst;
    const uint32_t k = 255 - a;
    // Two channels at a time: red and blue, then alpha and green.
    uint32_t rb = (dst & 0x00ff00ffu) * k + 0x00800080u;
    // This is mul255 on two channels in one word. Each has 16 bits to itself, and 255 * 255 + 128
    // still fits, so nothing spills from blue into red.
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    uint32_t ag = ((dst >> 8) & 0x00ff00ffu) * k + 0x00800080u;
    // No final shift down here: the results already sit in the high byte of each half, where alpha
    // and green belong.
    ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    // The plain addition cannot carry between channels as long as `src` is premultiplied: a source
    // channel is at most a, and the scaled destination at most 255 - a.
    return (rb | ag) + src;
}

// A premultiplied texel times a straight tint.
struct Tint {
    uint32_t r, g, b, a;
    bool plain;  // white and opaque: texels pass unchanged
    explicit Tint(Color4B c)
        : r(c.r), g(c.g), b(c.b), a(c.a), plain(c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255) {}
    uint32_t apply(uint32_t texel) const {
        if (plain) return texel;
        const uint32_t ta = mul255(texel >> 24, a);
        if (ta == 0) return 0;
        // The texel's colour already contains its own alpha, so it is multiplied by the tint's
        // colour and also by the tint's alpha. This keeps each channel at or below the new alpha,
        // which over() needs.
        return pack(ta, mul255(mul255((texel >> 16) & 0xff, r), a), mul255(mul255((texel >> 8) & 0xff, g), a),
                    mul255(mul255(texel & 0xff, b), a));
    }
};

uint32_t premultiplied(Color4B c) {
    return pack(c.a, mul255(c.r, c.a), mul255(c.g, c.a), mul255(c.b, c.a));
}

#if defined(__SSE2__)
// Four pixels at a time: x * y / 255 in 16-bit lanes, rounded as mul255 rounds.
inline __m128i div255(__m128i x) {
    // The largest lane value, 255 * 255 + 128 = 65153, fits only as unsigned, so the shifts must
    // be the logical kind.
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

inline __m128i alphas(__m128i px16) {  // each pixel's alpha in its four lanes
    // In memory order a pixel's lanes are blue, green, red, alpha, so lane 3 of each half is the
    // one copied across.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

inline __m128i over4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    // Bytes are widened to 16 bits to leave room for the products, two pixels in each half, and
    // packed back to bytes at the end. The sum is the same as in over(), with a saturating add.
    const __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
    const __m128i klo = _mm_sub_epi16(full, alphas(slo)), khi = _mm_sub_epi16(full, alphas(shi));
    const __m128i dlo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), klo));
    const __m128i dhi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), khi));
    return _mm_adds_epu8(_mm_packus_epi16(dlo, dhi), s);
}

inline __m128i tint4(__m128i s, __m128i factor16) {  // factor16: b, g, r, a lanes, twice
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), factor16));
    const __m128i hi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), factor16));
    return _mm_packus_epi16(lo, hi);
}
#endif

// A premultiplied pixel lifted `lift` / 255 of the way towards white of its own alpha.
inline uint32_t lifted(uint32_t px, uint32_t lift) {
    const uint32_t a = px >> 24;
    // The min keeps the unsigned subtraction from wrapping if a channel exceeds its alpha. With
    // alpha 200, channel 100 and lift 128, the gap of 100 adds 50 and gives 150; a full lift of
    // 255 reaches the alpha itself.
    auto up = [&](uint32_t c) { return c + mul255(a - std::min(a, c), lift); };
    return pack(a, up((px >> 16) & 0xff), up((px >> 8) & 0xff), up(px & 0xff));
}

// One blend factor for a channel: `s`, `d` the channel's source and destination values, `sa`,
// `da` the alphas (for the alpha channel, s == sa and d == da).
inline uint32_t factor(BlendFactor f, uint32_t s, uint32_t sa, uint32_t d, uint32_t da) {
    // Factors are returned on the scale 0 to 255, where 255 stands for 1, ready for mul255.
    switch (f) {
        case BlendFactor::Zero:
            return 0;
        case BlendFactor::One:
            return 255;
        case BlendFactor::SrcColor:
            return s;
        case BlendFactor::OneMinusSrcColor:
            return 255 - s;
        case BlendFactor::SrcAlpha:
            return sa;
        case BlendFactor::OneMinusSrcAlpha:
            return 255 - sa;
        case BlendFactor::DstColor:
            return d;
        case BlendFactor::OneMinusDstColor:
            return 255 - d;
        case BlendFactor::DstAlpha:
            return da;
        case BlendFactor::OneMinusDstAlpha:
            return 255 - da;
    }
    return 0;
}

// `src` combined with `dst` by the blend function, per channel, clamped.
inline uint32_t blended(uint32_t src, uint32_t dst, const BlendFunc& f) {
    const uint32_t sa = src >> 24, da = dst >> 24;
    auto channel = [&](int shift) {
        const uint32_t s = (src >> shift) & 0xff, d = (dst >> shift) & 0xff;
        // Each product is at most 255 but their sum can reach 510, hence the clamp before packing;
        // without it a channel would run into its neighbour.
        const uint32_t v = mul255(s, factor(f.src, s, sa, d, da)) + mul255(d, factor(f.dst, s, sa, d, da));
        return std::min(255u, v);
    };
    return pack(channel(24), channel(16), channel(8), channel(0));
}

// Composites a row of premultiplied pixels onto `dst`, each tinted: over the destination when
// the compositing is plain, else lifted and blended as it says.
void blendRow(const uint32_t* src, uint32_t* dst, int n, const Tint& t, const Compositing& mode) {
    if (!mode.isPlain()) {
        for (int i = 0; i < n; ++i) {
            uint32_t s = t.apply(src[i]);
            if (mode.lift) s = lifted(s, mode.lift);
            // A lift alone also lands in this slower branch; with the default blend function it
            // can still use over(), since lifting keeps channels within their alpha.
            dst[i] = mode.blend == BlendFunc{} ? over(s, dst[i]) : blended(s, dst[i], mode.blend);
        }
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    // The tint's colours are multiplied by its alpha once per row, so tint4 needs a single
    // multiplication per channel.
    const uint16_t fa = uint16_t(t.a), fr = uint16_t(mul255(t.r, t.a)), fg = uint16_t(mul255(t.g, t.a)),
                   fb = uint16_t(mul255(t.b, t.a));
    const __m128i factor = _mm_setr_epi16(fb, fg, fr, fa, fb, fg, fr, fa);
    const __m128i alphaMask = _mm_set1_epi32(int(0xff000000u));
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (!t.plain) s = tint4(s, factor);
        // Four clear pixels change nothing; four opaque ones replace what is there.
        const __m128i a = _mm_and_si128(s, alphaMask);
        // A byte mask of 0xffff means all 16 bytes compared equal, so the test holds for all four
        // pixels together.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128())) == 0xffff) continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alphaMask)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), over4(s, d));
    }
#endif
    // Finishes the up to three pixels left over by the groups of four, or does the whole row where
    // SSE2 is not available.
    for (; i < n; ++i) dst[i] = over(t.apply(src[i]), dst[i]);
}

// This is 2^24, up to which a float can hold every whole number; it also fits easily in an int.
constexpr float kPixelLimit = 16777216.0f;

float tame(float v) {
    return v > -kPixelLimit ? (v < kPixelLimit ? v : kPixelLimit) : -kPixelLimit;  // NaN gives the low end
}

}  // namespace

int roundPixel(float v) {
    // Only a NaN differs from itself, so this comparison sends it to 0 before tame() could turn it
    // into the low end.
    return v == v ? static_cast<int>(std::lround(tame(v))) : 0;
}

int ceilPixel(float v) {
    return v == v ? static_cast<int>(std::ceil(tame(v))) : 0;
}

IntRect IntRect::intersect(const IntRect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    // Rectangles that do not meet give a negative difference, cut to 0: spans 0 to 10 and 20 to 30
    // give x0 = 20, x1 = 10 and width 0.
    const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Bitmap Bitmap::fromImage(const Image& image) {
    Bitmap b;
    if (image.isEmpty()) return b;
    b.width = image.width;
    b.height = image.height;
    b.pixels.resize(size_t(b.width) * size_t(b.height));
    // The loop reads four bytes per pixel without checking, so `rgba` must hold at least width *
    // height * 4 bytes.
    const uint8_t* p = image.rgba.data();
    for (uint32_t& px : b.pixels) {
        px = premultiplied({p[0], p[1], p[2], p[3]});
        p += 4;
    }
    return b;
}

Bitmap Bitmap::fromArgb(const uint32_t* argb, int width, int height, int pitchPixels) {
    Bitmap b;
    if (width <= 0 || height <= 0) return b;
    b.width = width;
    b.height = height;
    b.pixels.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        // The pitch is counted in pixels, not bytes, and may be larger than the width; the padding
        // at the end of a row is skipped.
        const uint32_t* row = argb + size_t(y) * size_t(pitchPixels);
        for (int x = 0; x < width; ++x) {
            const uint32_t c = row[x];
            b.pixels[size_t(y) * width + x] =
                premultiplied({uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24)});
        }
    }
    return b;
}

bool TexelMap::through(const Vec2 (&p)[3], const Vec2 (&t)[3], TexelMap& m) {
    const float ex = p[1].x - p[0].x, ey = p[1].y - p[0].y;
    const float fx = p[2].x - p[0].x, fy = p[2].y - p[0].y;
    const float det = ex * fy - fx * ey;
    // The determinant is twice the signed area of the pixel triangle, so near 0 the points lie on
    // a line and no map exists. `m` is left untouched then.
    if (std::fabs(det) < 1e-9f) return false;
    // Pixel offset d = a e + b f  =>  a = (d x f) / det, b = (e x d) / det.
    const float ax = fy / det, ay = -fx / det, bx = -ey / det, by = ex / det;
    // The texel edges are carried over to steps per pixel. Pixels (0,0), (10,0), (0,10) mapped to
    // texels (0,0), (5,0), (0,5) give det = 100, ux = vy = 0.5 and uy = vx = 0.
    const float du1 = t[1].x - t[0].x, du2 = t[2].x - t[0].x;
    const float dv1 = t[1].y - t[0].y, dv2 = t[2].y - t[0].y;
    m.ux = du1 * ax + du2 * bx;
    m.uy = du1 * ay + du2 * by;
    m.vx = dv1 * ax + dv2 * bx;
    m.vy = dv1 * ay + dv2 * by;
    // The constant terms are chosen so that the first pixel point lands exactly on the first texel
    // point.
    m.u0 = t[0].x - (m.ux * p[0].x + m.uy * p[0].y);
    m.v0 = t[0].y - (m.vx * p[0].x + m.vy * p[0].y);
    return true;
}

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
        logf("Canvas: %d x %d pixels refused", width, height);
        // A refused canvas stays usable: its clip is empty, so the drawing calls return without
        // touching a pixel.
        width_ = height_ = 0;
    }
    pixels_.assign(size_t(width_) * size_t(height_), 0xff000000u);
    clip_ = {0, 0, width_, height_};
}

Image Canvas::toImage() const {
    Image image;
    image.width = width_;
    image.height = height_;
    image.rgba.resize(pixels_.size() * 4);
    uint8_t* out = image.rgba.data();
    for (uint32_t px : pixels_) {
        const uint32_t a = px >> 24;
        uint32_t r = (px >> 16) & 0xff, g = (px >> 8) & 0xff, b = px & 0xff;
        // Undoes the premultiplication: alpha 128 with red 64 gives 64 * 255 / 128 = 127. Opaque
        // pixels need no change, and alpha 0 would divide by zero.
        if (a != 255 && a != 0) {
            r = std::min(255u, r * 255 / a);
            g = std::min(255u, g * 255 / a);
            b = std::min(255u, b * 255 / a);
        }
        *out++ = uint8_t(r);
        *out++ = uint8_t(g);
        *out++ = uint8_t(b);
        *out++ = uint8_t(a);
    }
    return image;
}

void Canvas::clear(Color4B color) {
    std::fill(pixels_.begin(), pixels_.end(), premultiplied(color));
}

void Canvas::fillRect(const IntRect& r, Color4B color) {
    const IntRect c = r.intersect(clip_);
    if (c.isEmpty() || color.a == 0) return;
    const uint32_t src = premultiplied(color);
    for (int y = c.y; y < c.y + c.h; ++y) {
        uint32_t* row = &pixels_[size_t(y) * width_ + c.x];
        // An opaque colour under plain compositing simply replaces the row. Otherwise the colour
        // is blended as a row of equal pixels with a white tint, as it is already in `src`.
        if (color.a == 255 && compositing_.isPlain()) {
            std::fill(row, row + c.w, src);
        } else {
            rowBuffer_.assign(size_t(c.w), src);
            blendRow(rowBuffer_.data(), row, c.w, Tint(Color4B(255, 255, 255, 255)), compositing_);
        }
    }
}

template <class Span>
void Canvas::scanPolygon(const Vec2* pts, int n, Span&& span) const {
    if (n < 3 || clip_.isEmpty()) return;
    float minY = pts[0].y, maxY = pts[0].y;
    for (int i = 1; i < n; ++i) {
        minY = std::min(minY, pts[i].y);
        maxY = std::max(maxY, pts[i].y);
    }
    // Rows whose centre lies in [minY, maxY).
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y)) return;
    }
    // A centre y + 0.5 is at or below the top edge when y >= minY - 0.5, hence the ceiling. For
    // minY 2.3 and maxY 4.5 this gives y0 = 2 and y1 = 4, so rows 2 and 3.
    const int y0 = std::max(clip_.y, ceilPixel(minY - 0.5f));
    const int y1 = std::min(clip_.y + clip_.h, ceilPixel(maxY - 0.5f));
    for (int y = y0; y < y1; ++y) {
        const float cy = y + 0.5f;
        // One run from the leftmost to the rightmost crossing describes the row, which is right
        // only for convex polygons; a notch would be filled in.
        float left = 1e30f, right = -1e30f;
        for (int i = 0; i < n; ++i) {
            const Vec2 a = pts[i], b = pts[(i + 1) % n];
            // An edge includes its upper end and not its lower one, so two edges meeting on the
            // way down count once. Horizontal edges never pass, which keeps the division below
            // from being by zero.
            if ((a.y <= cy && cy < b.y) || (b.y <= cy && cy < a.y)) {
                const float x = a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (left > right) continue;
        // Pixels whose centre lies in [left, right).
        const int x0 = std::max(clip_.x, ceilPixel(left - 0.5f));
        const int x1 = std::min(clip_.x + clip_.w, ceilPixel(right - 0.5f));
        if (x0 < x1) span(y, x0, x1);
    }
}

void Canvas::fillPolygon(const Vec2* points, int count, Color4B color) {
    if (color.a == 0) return;
    const uint32_t src = premultiplied(color);
    const Tint plain(Color4B(255, 255, 255, 255));
    scanPolygon(points, count, [&](int y, int x0, int x1) {
        rowBuffer_.assign(size_t(x1 - x0), src);
        blendRow(rowBuffer_.data(), &pixels_[size_t(y) * width_ + x0], x1 - x0, plain, compositing_);
    });
}

void Canvas::blit(const Bitmap& picture, const IntRect& srcIn, const IntRect& dst, Color4B tint) {
    // Cutting the source to the picture keeps the row and column indices below inside its pixels.
    const IntRect src = srcIn.intersect({0, 0, picture.width, picture.height});
    if (src.isEmpty() || dst.isEmpty() || tint.a == 0) return;
    const IntRect c = dst.intersect(clip_);
    if (c.isEmpty()) return;
    const Tint t(tint);
    const bool same = src.w == dst.w && src.h == dst.h;
    // Columns sampled at the pixel centres.
    std::vector<int> columns;
    if (!same) {
        // The column choice is the same for each row, so it is worked out once per call.
        columns.resize(c.w);
        for (int i = 0; i < c.w; ++i) {
            const int dx = c.x + i - dst.x;
            // Doubling both sides samples at dx + 0.5 in whole numbers: 2 source columns over 4
            // give 2/8, 6/8, 10/8 and 14/8, so columns 0, 0, 1, 1.
            columns[i] =
                src.x + std::min(src.w - 1, static_cast<int>((int64_t(2 * dx + 1) * src.w) / (2 * dst.w)));
        }
    }
    for (int y = c.y; y < c.y + c.h; ++y) {
        const int dy = y - dst.y;
        const int sy =
            src.y +
            (same ? dy : std::min(src.h - 1, static_cast<int>((int64_t(2 * dy + 1) * src.h) / (2 * dst.h))));
        const uint32_t* in = &picture.pixels[size_t(sy) * picture.width];
        uint32_t* out = &pixels_[size_t(y) * width_ + c.x];
        if (same) {
            // At equal size the picture's row is read in place; c.x - dst.x skips the columns that
            // the clip cut off on the left.
            blendRow(in + src.x + (c.x - dst.x), out, c.w, t, compositing_);
        } else {
            rowBuffer_.resize(size_t(c.w));
            for (int i = 0; i < c.w; ++i) rowBuffer_[i] = in[columns[i]];
            blendRow(rowBuffer_.data(), out, c.w, t, compositing_);
        }
    }
}

void Canvas::drawTextured(const Vec2* points, int count, const Bitmap& picture, const TexelMap& m,
                          const IntRect& boundsIn, Color4B tint) {
    const IntRect bounds = boundsIn.intersect({0, 0, picture.width, picture.height});
    if (bounds.isEmpty() || tint.a == 0) return;
    const Tint t(tint);
    const int bx1 = bounds.x + bounds.w - 1, by1 = bounds.y + bounds.h - 1;
    scanPolygon(points, count, [&](int y, int x0, int x1) {
        const float cy = y + 0.5f;
        // The map is linear, so it is evaluated in full at the first pixel's centre and then
        // advanced by ux and vx for each pixel to the right.
        float u = m.ux * (x0 + 0.5f) + m.uy * cy + m.u0;
        float v = m.vx * (x0 + 0.5f) + m.vy * cy + m.v0;
        rowBuffer_.resize(size_t(x1 - x0));
        for (int i = 0; i < x1 - x0; ++i, u += m.ux, v += m.vx) {
            // Clamped first (a NaN to the low end); truncation is then the floor, the bounds
            // starting at 0 or above.
            const int tx = static_cast<int>(u > bounds.x ? (u < bx1 ? u : float(bx1)) : float(bounds.x));
            const int ty = static_cast<int>(v > bounds.y ? (v < by1 ? v : float(by1)) : float(bounds.y));
            rowBuffer_[i] = picture.pixels[size_t(ty) * picture.width + tx];
        }
        blendRow(rowBuffer_.data(), &pixels_[size_t(y) * width_ + x0], x1 - x0, t, compositing_);
    });
}

}  // namespace engine
