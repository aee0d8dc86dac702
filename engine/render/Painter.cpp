#include "engine/render/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/TextTextures.h"
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

constexpr float kFlat = 1e-4f;  // transform terms below this count as 0

SDL_Color sdlColor(Color4B c) {
    return {c.r, c.g, c.b, c.a};
}

SDL_Rect roundedRect(const Rect& r) {
    const int x0 = static_cast<int>(std::lround(r.getMinX()));
    const int y0 = static_cast<int>(std::lround(r.getMinY()));
    const int x1 = static_cast<int>(std::lround(r.getMaxX()));
    const int y1 = static_cast<int>(std::lround(r.getMaxY()));
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX());
    const float y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y1 = std::min(a.getMaxY(), b.getMaxY());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

Color4B modulate(Color4B a, Color4B b) {
    return {static_cast<uint8_t>(a.r * b.r / 255), static_cast<uint8_t>(a.g * b.g / 255),
            static_cast<uint8_t>(a.b * b.b / 255), static_cast<uint8_t>(a.a * b.a / 255)};
}

void Painter::beginFrame(Color4B clear, const Rect& area) {
    stats_ = {};
    clips_.clear();
    transform_ = {};
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const SDL_Rect a = roundedRect(area);
    clips_.push_back(intersect(Rect(a.x, a.y, a.w, a.h), Rect(0, 0, w, h)));
    applyClip();
}

bool Painter::isPlain() const {
    const AffineTransform& t = transform_;
    return std::fabs(t.b) < kFlat && std::fabs(t.c) < kFlat && t.a > 0 && t.d < 0;
}

Rect Painter::toPixels(const Rect& r) const {
    return transform_.applyToRect(r);
}

// ---- Clipping

void Painter::applyClip() {
    const SDL_Rect r = roundedRect(clips_.back());
    SDL_RenderSetClipRect(renderer_, &r);
}

bool Painter::pushClip(const Rect& localRect) {
    return pushClipPixels(toPixels(localRect));
}

bool Painter::pushClipPixels(const Rect& pixels) {
    const SDL_Rect rounded = roundedRect(pixels);
    const Rect snapped(rounded.x, rounded.y, rounded.w, rounded.h);
    clips_.push_back(clips_.empty() ? snapped : intersect(clips_.back(), snapped));
    applyClip();
    const SDL_Rect now = roundedRect(clips_.back());
    return now.w > 0 && now.h > 0;
}

void Painter::popClip() {
    if (clips_.size() > 1) clips_.pop_back();
    applyClip();
}

// ---- Rectangles

void Painter::fillRect(const Rect& r, Color4B color) {
    if (color.a == 0 || r.size.width <= 0 || r.size.height <= 0) return;
    const AffineTransform& t = transform_;
    if (std::fabs(t.b) < kFlat && std::fabs(t.c) < kFlat) {
        const SDL_Rect px = roundedRect(toPixels(r));
        if (px.w <= 0 || px.h <= 0) return;
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(renderer_, &px);
        ++stats_.drawCalls;
        return;
    }
    const Vec2 pts[4] = {{r.getMinX(), r.getMinY()},
                         {r.getMaxX(), r.getMinY()},
                         {r.getMaxX(), r.getMaxY()},
                         {r.getMinX(), r.getMaxY()}};
    drawFan(nullptr, std::vector<Vec2>(pts, pts + 4), r, color);
}

void Painter::strokeRect(const Rect& r, Color4B color) {
    if (color.a == 0) return;
    const AffineTransform& t = transform_;
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    if (std::fabs(t.b) < kFlat && std::fabs(t.c) < kFlat) {
        const SDL_Rect px = roundedRect(toPixels(r));
        if (px.w <= 0 || px.h <= 0) return;
        SDL_RenderDrawRect(renderer_, &px);
    } else {
        SDL_FPoint pts[5];
        const Vec2 corners[4] = {{r.getMinX(), r.getMinY()},
                                 {r.getMaxX(), r.getMinY()},
                                 {r.getMaxX(), r.getMaxY()},
                                 {r.getMinX(), r.getMaxY()}};
        for (int i = 0; i < 5; ++i) {
            const Vec2 p = t.apply(corners[i % 4]);
            pts[i] = {p.x, p.y};
        }
        SDL_RenderDrawLinesF(renderer_, pts, 5);
    }
    ++stats_.drawCalls;
}

// ---- Pictures

Vec2 Painter::texturePoint(const Picture& p, Vec2 uv) const {
    if (p.rotated) return {p.rect.origin.x + (p.rect.size.height - uv.y), p.rect.origin.y + uv.x};
    return {p.rect.origin.x + uv.x, p.rect.origin.y + uv.y};
}

void Painter::quad(const Picture& p, const Corner (&c)[4], Color4B tint) {
    if (p.isMissing() || tint.a == 0) return;
    // Plain: upright in pixels and in the picture, so a blit does it.
    const bool upright = c[0].uv.x < c[1].uv.x && c[3].uv.y < c[0].uv.y;
    if (isPlain() && upright && !p.rotated) {
        const SDL_Rect dst =
            roundedRect(toPixels(Rect(c[0].pos, Size(c[2].pos.x - c[0].pos.x, c[2].pos.y - c[0].pos.y))));
        const Vec2 s0 = texturePoint(p, c[3].uv), s1 = texturePoint(p, c[1].uv);
        const SDL_Rect src = roundedRect(Rect(s0, Size(s1.x - s0.x, s1.y - s0.y)));
        if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) return;
        SDL_SetTextureColorMod(p.texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(p.texture, tint.a);
        SDL_RenderCopy(renderer_, p.texture, &src, &dst);
        ++stats_.drawCalls;
        return;
    }
    // Four triangles around the centre: SDL's software renderer takes two triangles making an
    // upright rectangle for a blit and loses a quarter turn of the picture in it.
    SDL_Vertex v[5];
    const float tw = static_cast<float>(std::max(1, p.textureWidth));
    const float th = static_cast<float>(std::max(1, p.textureHeight));
    Vec2 centrePos, centreUv;
    for (int i = 0; i < 4; ++i) {
        const Vec2 pos = transform_.apply(c[i].pos);
        const Vec2 tp = texturePoint(p, c[i].uv);
        v[i] = {{pos.x, pos.y}, sdlColor(tint), {tp.x / tw, tp.y / th}};
        centrePos += pos * 0.25f;
        centreUv += tp * 0.25f;
    }
    v[4] = {{centrePos.x, centrePos.y}, sdlColor(tint), {centreUv.x / tw, centreUv.y / th}};
    static const int kIndices[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
    SDL_SetTextureColorMod(p.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(p.texture, 255);
    SDL_RenderGeometry(renderer_, p.texture, v, 5, kIndices, 12);
    ++stats_.drawCalls;
}

void Painter::drawPicture(const Picture& p, const Rect& dst, Color4B tint, bool flipX, bool flipY) {
    drawPicturePart(p, dst, Rect(0, 0, 1, 1), tint, flipX, flipY);
}

void Painter::drawPicturePart(const Picture& p, const Rect& dst, const Rect& part, Color4B tint, bool flipX,
                              bool flipY) {
    if (dst.size.width <= 0 || dst.size.height <= 0 || part.size.width <= 0 || part.size.height <= 0) return;
    const float w = p.rect.size.width, h = p.rect.size.height;
    float u0 = part.getMinX() * w, u1 = part.getMaxX() * w;
    float v0 = (1 - part.getMaxY()) * h, v1 = (1 - part.getMinY()) * h;  // picture rows run down
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const Corner c[4] = {{{dst.getMinX(), dst.getMinY()}, {u0, v1}},
                         {{dst.getMaxX(), dst.getMinY()}, {u1, v1}},
                         {{dst.getMaxX(), dst.getMaxY()}, {u1, v0}},
                         {{dst.getMinX(), dst.getMaxY()}, {u0, v0}}};
    quad(p, c, tint);
}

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
    const float ky =
        top + bottom > dst.size.height && top + bottom > 0 ? dst.size.height / (top + bottom) : 1;
    const float dstX[4] = {dst.getMinX(), dst.getMinX() + left * kx, dst.getMaxX() - right * kx,
                           dst.getMaxX()};
    // Destination rows from the top down (y up).
    const float dstY[4] = {dst.getMaxY(), dst.getMaxY() - top * ky, dst.getMinY() + bottom * ky,
                           dst.getMinY()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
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

void Painter::drawFan(const Picture* p, const std::vector<Vec2>& points, const Rect& box, Color4B tint) {
    if (points.size() < 3 || tint.a == 0) return;
    if (p && p->isMissing()) return;
    std::vector<SDL_Vertex> v(points.size());
    const float tw = p ? static_cast<float>(std::max(1, p->textureWidth)) : 1;
    const float th = p ? static_cast<float>(std::max(1, p->textureHeight)) : 1;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec2 pos = transform_.apply(points[i]);
        Vec2 tp;
        if (p && box.size.width > 0 && box.size.height > 0) {
            const Vec2 uv((points[i].x - box.getMinX()) / box.size.width * p->rect.size.width,
                          (1 - (points[i].y - box.getMinY()) / box.size.height) * p->rect.size.height);
            tp = texturePoint(*p, uv);
        }
        v[i] = {{pos.x, pos.y}, sdlColor(tint), {tp.x / tw, tp.y / th}};
    }
    std::vector<int> indices;
    for (size_t i = 1; i + 1 < points.size(); ++i) indices.insert(indices.end(), {0, int(i), int(i + 1)});
    SDL_Texture* texture = p ? p->texture : nullptr;
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(renderer_, texture, v.data(), int(v.size()), indices.data(), int(indices.size()));
    ++stats_.drawCalls;
}

// ---- Text

void Painter::drawText(const TextStyle& style, const std::vector<std::string>& lines, const Rect& box,
                       Color4B tint) {
    if (lines.empty() || tint.a == 0 || !(style.size > 0)) return;
    const AffineTransform& t = transform_;
    const float sx = std::hypot(t.a, t.b), sy = std::hypot(t.c, t.d);
    if (sx <= 0 || sy <= 0) return;
    const int pixels = std::max(1, static_cast<int>(std::lround(style.size * sy)));
    const int outlinePixels =
        style.outline > 0 ? std::max(1, static_cast<int>(std::lround(style.outline * sy))) : 0;
    const Color4B fill = modulate(style.color, tint);
    const Color4B edge = modulate(style.outlineColor, tint);

    const float lineHeight = style.size * Label::kLineHeight;
    const float outline = static_cast<float>(style.outline);
    const float blockHeight = lines.size() * lineHeight + 2 * outline;
    float top = box.getMaxY();
    if (style.vAlign == TextVAlignment::Center) top = box.getMidY() + blockHeight / 2;
    if (style.vAlign == TextVAlignment::Bottom) top = box.getMinY() + blockHeight;

    for (size_t i = 0; i < lines.size(); ++i) {
        const float centreY = top - outline - (i + 0.5f) * lineHeight;
        const TextTextures::Line* line = texts_.get(style.font, pixels, outlinePixels, lines[i]);
        if (!line) continue;
        // Width and height in points.
        const float w = line->fill ? line->width / sx : Label::measureWidth(lines[i], style.size);
        const float h = line->fill ? line->height / sy : style.size * 0.6f;
        float x = box.getMinX() + outline;
        if (style.hAlign == TextHAlignment::Center) x = box.getMidX() - w / 2;
        if (style.hAlign == TextHAlignment::Right) x = box.getMaxX() - outline - w;
        const Rect place(x, centreY - h / 2, w, h);
        if (!line->fill) {
            fillRect(place, fill);
            continue;
        }
        auto draw = [&](SDL_Texture* texture, int tw, int th, const Rect& where, Color4B colour) {
            if (colour.a == 0) return;
            Picture picture{texture, tw, th, Rect(0, 0, tw, th), false};
            if (isPlain()) {
                // Native size at whole pixels keeps the glyphs sharp.
                const Vec2 corner = t.apply({where.getMinX(), where.getMaxY()});
                const SDL_Rect dst{static_cast<int>(std::lround(corner.x)),
                                   static_cast<int>(std::lround(corner.y)), tw, th};
                SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
                SDL_SetTextureAlphaMod(texture, colour.a);
                SDL_RenderCopy(renderer_, texture, nullptr, &dst);
                ++stats_.drawCalls;
            } else {
                drawPicture(picture, where, colour);
            }
        };
        if (line->outline) {
            const float ox = line->outlinePixels / sx, oy = line->outlinePixels / sy;
            draw(line->outline, line->outlineWidth, line->outlineHeight,
                 Rect(place.getMinX() - ox, place.getMinY() - oy, line->outlineWidth / sx,
                      line->outlineHeight / sy),
                 edge);
        }
        draw(line->fill, line->width, line->height, place, fill);
    }
}

void Painter::drawPlaceholder(const std::string& label, const Rect& box, Color4B tint, Color4B fillColour,
                              Color4B edge) {
    fillRect(box, modulate(fillColour, tint));
    strokeRect(box, modulate(edge, tint));
    stats_.placeholders.push_back({label, toPixels(box)});
    if (label.empty() || tint.a == 0) return;
    TextStyle style;
    style.size = std::min(kPlaceholderFontSize, std::max(6.0f, box.size.height * 0.8f));
    style.color = {255, 255, 255, 255};
    style.outlineColor = {0, 0, 0, 255};
    style.outline = 1;
    // Top left, so a title drawn over the box stays readable.
    const Rect inner(box.getMinX() + 2, box.getMinY(), std::max(1.0f, box.size.width - 4),
                     std::max(0.0f, box.size.height - 2));
    const TextLayout::Result laid = TextLayout::layout(label, style.size, inner.size.width, 1);
    if (pushClip(box)) drawText(style, laid.lines, inner, tint);
    popClip();
}

}  // namespace engine
