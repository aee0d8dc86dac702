/*
 * Turns rectangles, pictures, fans and text in node coordinates into canvas calls, using the
 * transform set before each call. beginFrame or continueFrame must run first, since they supply
 * the canvas and the bottom clip that the drawing methods read. Picture calls end in quad, which
 * picks between a blit and a textured polygon, and text and placeholders are built from the same
 * primitives. When a draw list is set, each shape is also marked there with its pixel bounds and
 * the current clip. Draw calls are counted before clipping, so a shape that is wholly clipped away
 * still counts.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextTextures.h"
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

constexpr float kFlat = 1e-4f;  // transform terms below this count as 0

// Rounds the edges, not the size, so two rectangles that share an edge still share it in pixels,
// with no gap or overlap. A span from 0.3 to 10.7 becomes 0 to 11, which is 11 wide although the
// true width is 10.4.
IntRect roundedRect(const Rect& r) {
    const int x0 = roundPixel(r.getMinX());
    const int y0 = roundPixel(r.getMinY());
    const int x1 = roundPixel(r.getMaxX());
    const int y1 = roundPixel(r.getMaxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect toRect(const IntRect& r) {
    return Rect(r.x, r.y, r.w, r.h);
}

}  // namespace

// Multiplies channel by channel, with 255 as one, and the division drops the fraction: 128 by 128
// gives 64. A factor of 255 leaves the other colour unchanged, and the products are taken as int,
// so they cannot overflow.
Color4B modulate(Color4B a, Color4B b) {
    return {static_cast<uint8_t>(a.r * b.r / 255), static_cast<uint8_t>(a.g * b.g / 255),
            static_cast<uint8_t>(a.b * b.b / 255), static_cast<uint8_t>(a.a * b.a / 255)};
}

// Resets what the last frame left behind: stats, clips, transform and compositing. The draw list
// is kept, as setDrawList alone decides it.
void Painter::beginFrame(Canvas& canvas, Color4B clear, const Rect& area) {
    canvas_ = &canvas;
    stats_ = {};
    clips_.clear();
    transform_ = {};
    canvas.setCompositing({});
    canvas.clear(clear);
    const IntRect whole{0, 0, canvas.getWidth(), canvas.getHeight()};
    // The bottom clip is cut to the canvas, so every clip pushed later, being an intersection with
    // the one below it, stays inside the canvas too.
    clips_.push_back(toRect(roundedRect(area).intersect(whole)));
    applyClip();
}

// Keeps the stats and the bottom clip of the frame begun last, so counts go on adding up across
// canvases. Clips pushed above the bottom one are dropped, and without an earlier frame the whole
// canvas becomes the area.
void Painter::continueFrame(Canvas& canvas) {
    canvas_ = &canvas;
    transform_ = {};
    canvas.setCompositing({});
    if (clips_.size() > 1) clips_.resize(1);  // the frame's area
    if (clips_.empty()) clips_.push_back(Rect(0, 0, canvas.getWidth(), canvas.getHeight()));
    applyClip();
}

void Painter::setCompositing(const Compositing& c) {
    if (canvas_) canvas_->setCompositing(c);
}

// Mirrored transforms count as upright too. That is enough for plain fills, which look the same
// either way round, but not for pictures, which need isPlain.
bool Painter::isUpright() const {
    return std::fabs(transform_.b) < kFlat && std::fabs(transform_.c) < kFlat;
}

bool Painter::isPlain() const {
    // Node space runs y up and pixels run y down, so an unmirrored transform has a negative d.
    return isUpright() && transform_.a > 0 && transform_.d < 0;
}

Rect Painter::toPixels(const Rect& r) const {
    return transform_.applyToRect(r);
}

// ---- Clipping

void Painter::applyClip() {
    // Needs at least one entry in the stack once a canvas is set; beginFrame and continueFrame
    // push it, and popClip leaves it there.
    if (canvas_) canvas_->setClip(roundedRect(clips_.back()));
}

bool Painter::pushClip(const Rect& localRect) {
    return pushClipPixels(toPixels(localRect));
}

// Pushes an entry even when nothing can show, so the caller must pop whatever the answer is. A new
// clip can only narrow the one below it: 0 to 10 under a push of 5 to 20 leaves 5 to 10.
bool Painter::pushClipPixels(const Rect& pixels) {
    const Rect snapped = toRect(roundedRect(pixels));
    clips_.push_back(clips_.empty() ? snapped
                                    : toRect(roundedRect(clips_.back()).intersect(roundedRect(snapped))));
    applyClip();
    return !roundedRect(clips_.back()).isEmpty();
}

void Painter::popClip() {
    // The bottom entry is the frame's area and stays, even if there is one pop too many.
    if (clips_.size() > 1) clips_.pop_back();
    applyClip();
}

// ---- Rectangles

void Painter::fillRect(const Rect& r, Color4B color) {
    if (!canvas_ || color.a == 0 || r.size.width <= 0 || r.size.height <= 0) return;
    ++stats_.drawCalls;
    if (list_) list_->markFill(toPixels(r), clips_.back());
    if (isUpright()) {
        // Opposite corners may have swapped under a mirroring transform; toPixels gives bounds, so
        // the rectangle handed over is still the right way round.
        canvas_->fillRect(roundedRect(toPixels(r)), color);
        return;
    }
    // The corners go round the edge in order, as a polygon needs; a crossed order would fill a bow
    // tie.
    const Vec2 pts[4] = {
        transform_.apply({r.getMinX(), r.getMinY()}), transform_.apply({r.getMaxX(), r.getMinY()}),
        transform_.apply({r.getMaxX(), r.getMaxY()}), transform_.apply({r.getMinX(), r.getMaxY()})};
    canvas_->fillPolygon(pts, 4, color);
}

void Painter::strokeRect(const Rect& r, Color4B color) {
    if (!canvas_ || color.a == 0 || r.size.width <= 0 || r.size.height <= 0) return;
    ++stats_.drawCalls;
    if (list_) list_->markFill(toPixels(r), clips_.back());
    if (isUpright()) {
        const IntRect px = roundedRect(toPixels(r));
        canvas_->fillRect({px.x, px.y, px.w, 1}, color);
        canvas_->fillRect({px.x, px.y + px.h - 1, px.w, 1}, color);
        // The side columns leave out the first and last row, which are already painted, so a
        // translucent colour is not blended twice at the corners. A box of 10 by 6 pixels gets two
        // rows 10 wide and two columns 4 high.
        canvas_->fillRect({px.x, px.y + 1, 1, px.h - 2}, color);
        canvas_->fillRect({px.x + px.w - 1, px.y + 1, 1, px.h - 2}, color);
        return;
    }
    // Four thin bands along the edges, one pixel wide.
    const float sx = std::hypot(transform_.a, transform_.b), sy = std::hypot(transform_.c, transform_.d);
    // One output pixel measured in node units: at a scale of 2 a band is 0.5 thick. The lower
    // limit keeps a scale of 0 from dividing by zero.
    const float w = 1 / std::max(sx, 1e-3f), h = 1 / std::max(sy, 1e-3f);
    const Rect bands[4] = {{r.getMinX(), r.getMinY(), r.size.width, h},
                           {r.getMinX(), r.getMaxY() - h, r.size.width, h},
                           {r.getMinX(), r.getMinY(), w, r.size.height},
                           {r.getMaxX() - w, r.getMinY(), w, r.size.height}};
    for (const Rect& b : bands) {
        const Vec2 pts[4] = {
            transform_.apply({b.getMinX(), b.getMinY()}), transform_.apply({b.getMaxX(), b.getMinY()}),
            transform_.apply({b.getMaxX(), b.getMaxY()}), transform_.apply({b.getMinX(), b.getMaxY()})};
        canvas_->fillPolygon(pts, 4, color);
    }
}

// ---- Pictures

Vec2 Painter::texturePoint(const Picture& p, Vec2 uv) const {
    // In a rotated picture x runs down the texture and y runs to the left. With the origin at (10,
    // 20) and a size of 30 x 8, the picture's top left (0, 0) lies at (18, 20) and its bottom
    // right (30, 8) at (10, 50).
    if (p.rotated) return {p.rect.origin.x + (p.rect.size.height - uv.y), p.rect.origin.y + uv.x};
    return {p.rect.origin.x + uv.x, p.rect.origin.y + uv.y};
}

// The texture area the picture covers, with width and height swapped for a rotated one. It is
// passed along with the texel map, which by itself has no edges.
IntRect Painter::textureBounds(const Picture& p) const {
    const Size s = p.rotated ? Size(p.rect.size.height, p.rect.size.width) : p.rect.size;
    return roundedRect(Rect(p.rect.origin, s));
}

// Expects the corners as bottom left, bottom right, top right, top left in node space. The code
// below relies on that order: c[0] and c[2] span the box, and c[3] and c[1] are the top left and
// bottom right of the picture.
void Painter::quad(const Picture& p, const Corner (&c)[4], Color4B tint) {
    if (!canvas_ || p.isMissing() || tint.a == 0) return;
    ++stats_.drawCalls;
    if (list_) {
        const Rect node(c[0].pos, Size(c[2].pos.x - c[0].pos.x, c[2].pos.y - c[0].pos.y));
        list_->markPicture(toPixels(node), clips_.back());
    }
    // Upright in pixels and in the picture: a blit.
    const bool upright = c[0].uv.x < c[1].uv.x && c[3].uv.y < c[0].uv.y;
    if (isPlain() && upright && !p.rotated) {
        const IntRect dst =
            roundedRect(toPixels(Rect(c[0].pos, Size(c[2].pos.x - c[0].pos.x, c[2].pos.y - c[0].pos.y))));
        // Pixel and texture rows both run down here, so the source rectangle starts at the top
        // left corner and ends at the bottom right one.
        const Vec2 s0 = texturePoint(p, c[3].uv), s1 = texturePoint(p, c[1].uv);
        const IntRect src = roundedRect(Rect(s0, Size(s1.x - s0.x, s1.y - s0.y)));
        canvas_->blit(*p.bitmap, src, dst, tint);
        return;
    }
    Vec2 pts[4];
    for (int i = 0; i < 4; ++i) pts[i] = transform_.apply(c[i].pos);
    TexelMap map;
    // Three corner pairs fix an affine map completely; the fourth corner follows, because a
    // transformed rectangle is a parallelogram.
    const Vec2 pixel[3] = {pts[0], pts[1], pts[3]};
    const Vec2 texel[3] = {texturePoint(p, c[0].uv), texturePoint(p, c[1].uv), texturePoint(p, c[3].uv)};
    if (!TexelMap::through(pixel, texel, map)) return;  // no area
    canvas_->drawTextured(pts, 4, *p.bitmap, map, textureBounds(p), tint);
}

void Painter::drawPicture(const Picture& p, const Rect& dst, Color4B tint, bool flipX, bool flipY) {
    drawPicturePart(p, dst, Rect(0, 0, 1, 1), tint, flipX, flipY);
}

void Painter::drawPicturePart(const Picture& p, const Rect& dst, const Rect& part, Color4B tint, bool flipX,
                              bool flipY) {
    // Later steps take the sizes as positive: a negative one would turn the corners round and look
    // like a flip.
    if (dst.size.width <= 0 || dst.size.height <= 0 || part.size.width <= 0 || part.size.height <= 0) return;
    const float w = p.rect.size.width, h = p.rect.size.height;
    float u0 = part.getMinX() * w, u1 = part.getMaxX() * w;
    // `part` runs y up, so its top edge gives the smaller row. The lower half (y 0 to 0.5) of a
    // picture 40 high becomes rows 20 to 40.
    float v0 = (1 - part.getMaxY()) * h, v1 = (1 - part.getMinY()) * h;  // picture rows run down
    // A flip swaps only the picture coordinates; the destination corners stay. quad then no longer
    // sees an upright picture and takes the polygon path.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const Corner c[4] = {{{dst.getMinX(), dst.getMinY()}, {u0, v1}},
                         {{dst.getMaxX(), dst.getMinY()}, {u1, v1}},
                         {{dst.getMaxX(), dst.getMaxY()}, {u1, v0}},
                         {{dst.getMinX(), dst.getMaxY()}, {u0, v0}}};
    quad(p, c, tint);
}

// Cuts picture and destination into three columns and three rows and sends each piece that has an
// area through quad, so one nine-slice counts as up to nine draw calls. The centre is clamped to
// the picture, so a centre reaching outside cannot sample a neighbour in the atlas.
void Painter::drawNineSlice(const Picture& p, const Rect& centre, const Rect& dst, Color4B tint) {
    const float W = p.rect.size.width, H = p.rect.size.height;
    // Picture columns (left, middle, right) and rows (top, middle, bottom), pixels.
    const float srcX[4] = {0, std::clamp(centre.getMinX(), 0.0f, W), std::clamp(centre.getMaxX(), 0.0f, W),
                           W};
    const float srcY[4] = {0, std::clamp(centre.getMinY(), 0.0f, H), std::clamp(centre.getMaxY(), 0.0f, H),
                           H};
    const float left = srcX[1], right = W - srcX[2], top = srcY[1], bottom = H - srcY[2];
    // Corners keep their size unless the box is smaller than both together.
    const float kx = left + right > dst.size.width && left + right > 0 ? dst.size.width / (left + right) : 1;
    // Width and height shrink independently. With side columns of 10 and 10 in a box 12 wide, the
    // horizontal factor is 0.6: each side gets 6 and the middle column vanishes.
    const float ky =
        top + bottom > dst.size.height && top + bottom > 0 ? dst.size.height / (top + bottom) : 1;
    const float dstX[4] = {dst.getMinX(), dst.getMinX() + left * kx, dst.getMaxX() - right * kx,
                           dst.getMaxX()};
    // Destination rows from the top down (y up).
    const float dstY[4] = {dst.getMaxY(), dst.getMaxY() - top * ky, dst.getMinY() + bottom * ky,
                           dst.getMinY()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Pieces without an area are skipped here, such as the left column when the centre
            // starts at 0; the next line does the same for the destination.
            if (srcX[col + 1] <= srcX[col] || srcY[row + 1] <= srcY[row]) continue;
            if (dstX[col + 1] <= dstX[col] || dstY[row] <= dstY[row + 1]) continue;
            const float u0 = srcX[col], u1 = srcX[col + 1], v0 = srcY[row], v1 = srcY[row + 1];
            const Corner c[4] = {{{dstX[col], dstY[row + 1]}, {u0, v1}},
                                 {{dstX[col + 1], dstY[row + 1]}, {u1, v1}},
                                 {{dstX[col + 1], dstY[row]}, {u1, v0}},
                                 {{dstX[col], dstY[row]}, {u0, v0}}};
            quad(p, c, tint);
        }
    }
}

// Takes points in node space and maps them to pixels once. The texture follows `box`, not the
// points, so a fan covering part of the box shows just that part of the picture, unstretched.
// However many triangles it takes, a fan counts as one draw call.
void Painter::drawFan(const Picture* p, const std::vector<Vec2>& points, const Rect& box, Color4B tint) {
    if (!canvas_ || points.size() < 3 || tint.a == 0) return;
    if (p && p->isMissing()) return;
    ++stats_.drawCalls;
    std::vector<Vec2> pts(points.size());
    for (size_t i = 0; i < points.size(); ++i) pts[i] = transform_.apply(points[i]);
    if (list_) {
        // Starts from the first point, not from an empty rectangle at 0, which would pull the
        // origin into the bounds.
        Rect bounds(pts[0], Size(0, 0));
        for (const Vec2& q : pts) {
            const float x0 = std::min(bounds.getMinX(), q.x), y0 = std::min(bounds.getMinY(), q.y);
            const float x1 = std::max(bounds.getMaxX(), q.x), y1 = std::max(bounds.getMaxY(), q.y);
            bounds = Rect(x0, y0, x1 - x0, y1 - y0);
        }
        p ? list_->markPicture(bounds, clips_.back()) : list_->markFill(bounds, clips_.back());
    }
    TexelMap map;
    if (p) {
        // The picture laid over the box: three of its corners fix the map.
        const Vec2 node[3] = {
            {box.getMinX(), box.getMinY()}, {box.getMaxX(), box.getMinY()}, {box.getMinX(), box.getMaxY()}};
        const Vec2 uv[3] = {{0, p->rect.size.height}, {p->rect.size.width, p->rect.size.height}, {0, 0}};
        const Vec2 pixel[3] = {transform_.apply(node[0]), transform_.apply(node[1]),
                               transform_.apply(node[2])};
        const Vec2 texel[3] = {texturePoint(*p, uv[0]), texturePoint(*p, uv[1]), texturePoint(*p, uv[2])};
        if (!TexelMap::through(pixel, texel, map)) return;
    }
    // One triangle at a time: a fan of more than half a turn is not convex.
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        // Every triangle starts at the first point, so n points give n - 2 triangles: five points
        // give three.
        const Vec2 tri[3] = {pts[0], pts[i], pts[i + 1]};
        if (p) {
            canvas_->drawTextured(tri, 3, *p->bitmap, map, textureBounds(*p), tint);
        } else {
            canvas_->fillPolygon(tri, 3, tint);
        }
    }
}

// ---- Text

void Painter::drawText(const TextStyle& style, const std::vector<std::string>& lines, const Rect& box,
                       Color4B tint) {
    // Written as a negated comparison so that a size that is not a number is refused as well.
    if (!canvas_ || lines.empty() || tint.a == 0 || !(style.size > 0)) return;
    const AffineTransform& t = transform_;
    // The lengths of the transformed unit axes, which give the scale even under rotation. Glyphs
    // are rendered at the output size, and their bitmap sizes are divided by these to get back to
    // node units.
    const float sx = std::hypot(t.a, t.b), sy = std::hypot(t.c, t.d);
    if (sx <= 0 || sy <= 0) return;
    // Glyphs larger than the largest screen are drawn at that size: a runaway scale cannot
    // ask the font engine for gigabytes.
    const int pixels = std::clamp(roundPixel(style.size * sy), 1, kMaxTextPixels);
    const int outlinePixels =
        style.outline > 0 ? std::clamp(roundPixel(style.outline * sy), 1, kMaxTextPixels) : 0;
    const Color4B fill = modulate(style.color, tint);
    const Color4B edge = modulate(style.outlineColor, tint);

    const float lineHeight = style.size * Label::kLineHeight;
    const float outline = static_cast<float>(style.outline);
    // The outline adds room above and below the whole block, not per line. With a line height of
    // 15, an outline of 1 and two lines the block is 32 high; centred on 50 its top is 66 and the
    // lines sit at 57.5 and 42.5.
    const float blockHeight = lines.size() * lineHeight + 2 * outline;
    float top = box.getMaxY();
    if (style.vAlign == TextVAlignment::Center) top = box.getMidY() + blockHeight / 2;
    if (style.vAlign == TextVAlignment::Bottom) top = box.getMinY() + blockHeight;

    for (size_t i = 0; i < lines.size(); ++i) {
        const float centreY = top - outline - (i + 0.5f) * lineHeight;
        const TextTextures::Line* line = texts_.get(style.font, pixels, outlinePixels, lines[i]);
        // Positions come from the line's index, so a skipped line leaves its gap and the others do
        // not move up.
        if (!line) continue;
        const bool glyphs = !line->fill.isEmpty();
        // Width and height in points.
        const float w = glyphs ? line->fill.width / sx : Label::measureWidth(lines[i], style.size);
        const float h = glyphs ? line->fill.height / sy : style.size * 0.6f;
        float x = box.getMinX() + outline;
        if (style.hAlign == TextHAlignment::Center) x = box.getMidX() - w / 2;
        if (style.hAlign == TextHAlignment::Right) x = box.getMaxX() - outline - w;
        const Rect place(x, centreY - h / 2, w, h);
        // The line is marked once as text before the list is muted, because fillRect and quad
        // below would mark its parts again. The guard unmutes when the loop body ends, also
        // through `continue`.
        if (list_) list_->markLine(lines[i], toPixels(place), clips_.back());
        if (list_) list_->setMuted(true);
        struct Unmute {
            DrawList* list;
            ~Unmute() {
                if (list) list->setMuted(false);
            }
        } unmute{list_};
        if (!glyphs) {
            // Without glyphs the line is drawn as a bar of its estimated width, so its place in
            // the layout still shows.
            fillRect(place, fill);
            continue;
        }
        auto draw = [&](const Bitmap& bitmap, const Rect& where, Color4B colour) {
            if (colour.a == 0) return;
            if (isPlain()) {
                // Native size at whole pixels keeps the glyphs sharp.
                const Vec2 corner = t.apply({where.getMinX(), where.getMaxY()});
                const IntRect dst{roundPixel(corner.x), roundPixel(corner.y), bitmap.width, bitmap.height};
                canvas_->blit(bitmap, {0, 0, bitmap.width, bitmap.height}, dst, colour);
                // Counted by hand because a direct blit bypasses quad; the other branch is counted
                // there.
                ++stats_.drawCalls;
            } else {
                drawPicture(Picture{&bitmap, Rect(0, 0, bitmap.width, bitmap.height), false}, where, colour);
            }
        };
        if (!line->outline.isEmpty()) {
            // The outline bitmap is drawn first, under the fill, and starts further out by the
            // outline's thickness so that both sets of glyphs line up.
            const float ox = line->outlinePixels / sx, oy = line->outlinePixels / sy;
            draw(line->outline,
                 Rect(place.getMinX() - ox, place.getMinY() - oy, line->outline.width / sx,
                      line->outline.height / sy),
                 edge);
        }
        draw(line->fill, place, fill);
    }
}

void Painter::drawPlaceholder(const std::string& label, const Rect& box, Color4B tint, Color4B fillColour,
                              Color4B edge) {
    if (list_) list_->markPlaceholder(label, toPixels(box), clips_.back());
    // The box and its label are the placeholder, not a fill or a text of the node.
    DrawList* list = list_;
    // With no list set, the calls below mark nothing. The guard holds a reference to the member
    // and puts the list back on every way out, including the early return for an empty label.
    list_ = nullptr;
    struct Restore {
        DrawList*& slot;
        DrawList* list;
        ~Restore() { slot = list; }
    } restore{list_, list};
    fillRect(box, modulate(fillColour, tint));
    strokeRect(box, modulate(edge, tint));
    stats_.placeholders.push_back({label, toPixels(box)});
    if (label.empty() || tint.a == 0) return;
    TextStyle style;
    // The font follows the box height between 6 and 14 points: a box 10 high gets 8, one 5 high
    // gets 6, one 40 high gets 14.
    style.size = std::min(kPlaceholderFontSize, std::max(6.0f, box.size.height * 0.8f));
    style.color = {255, 255, 255, 255};
    style.outlineColor = {0, 0, 0, 255};
    style.outline = 1;
    // Top left, so a title drawn over the box stays readable.
    const Rect inner(box.getMinX() + 2, box.getMinY(), std::max(1.0f, box.size.width - 4),
                     std::max(0.0f, box.size.height - 2));
    const TextLayout::Result laid = TextLayout::layout(label, style.size, inner.size.width, 1);
    // A mirrored node's name still reads left to right: its text is mirrored back across the box.
    const AffineTransform kept = transform_;
    // An unmirrored transform has a negative determinant, since y changes direction on the way to
    // pixels; a positive one means mirroring along one axis. A half turn flips both axes, stays
    // negative and is left as it is.
    if (transform_.a * transform_.d - transform_.b * transform_.c > 0) {
        const bool mirroredInY = transform_.a > 0;  // x still runs to the right
        // Reflects about the middle of the box, so the box lands on itself and the clip below
        // still fits. With the middle at y 10, a point at 4 goes to 16.
        transform_ = transform_.concat(mirroredInY ? AffineTransform{1, 0, 0, -1, 0, 2 * box.getMidY()}
                                                   : AffineTransform{-1, 0, 0, 1, 2 * box.getMidX(), 0});
    }
    if (pushClip(box)) drawText(style, laid.lines, inner, tint);
    // Outside the condition, because pushClip pushes even when it answers false.
    popClip();
    transform_ = kept;
}

}  // namespace engine
