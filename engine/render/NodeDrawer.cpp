/*
 * Turns each node kind into painter calls in the node's own space, y up from the bottom left
 * corner. The picture kinds share one path: take a name, ask pictures_ for it, then draw the
 * picture or, when it is missing, a placeholder box with the name. The caller's tint goes through
 * to the painter, and a progress timer first mixes in the look of its inner sprite. No state is
 * kept between calls, so nodes can come in any order.
 */
#include "engine/render/NodeDrawer.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <numbers>
#include <typeinfo>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/Pictures.h"
#include "engine/scene/AnimatedNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

Rect boxOf(const Node& node) {
    const Size s = node.getContentSize();
    return {0, 0, s.width, s.height};
}

// Clockwise angle (degrees, 0..360) of `q` around `m` from 12 o'clock; mirrored when `sign` < 0.
float angleAround(Vec2 m, Vec2 q, float sign) {
    // x is passed before y so that 0 points up and angles grow clockwise. A point straight right
    // of `m` gives 90, or -90 and so 270 when mirrored.
    float deg = static_cast<float>(std::atan2(sign * (q.x - m.x), q.y - m.y) * 180 / std::numbers::pi);
    return deg < 0 ? deg + 360 : deg;
}

// Where a ray from `m` (inside the box) along the clockwise angle leaves the box.
Vec2 rayToBox(Vec2 m, float degrees, float sign, Size box) {
    // For each axis the ray moves along, t is the distance to the side ahead, and the smallest t
    // is the side met first. From (50, 20) in a 100 x 40 box at 90 degrees, dx is 1 and t = 50,
    // giving (100, 20). The 1e-6 limits keep a direction of nearly zero, such as dy here, out of
    // the division.
    const double rad = degrees * std::numbers::pi / 180;
    const float dx = static_cast<float>(sign * std::sin(rad)), dy = static_cast<float>(std::cos(rad));
    float t = std::numeric_limits<float>::max();
    if (dx > 1e-6f) t = std::min(t, (box.width - m.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -m.x / dx);
    if (dy > 1e-6f) t = std::min(t, (box.height - m.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -m.y / dy);
    if (t == std::numeric_limits<float>::max()) t = 0;
    return {m.x + dx * t, m.y + dy * t};
}

}  // namespace

std::string NodeDrawer::className(const Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. When it
    // fails, the raw name serves.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Keeps what follows the last "::", so "engine::Sprite" becomes "Sprite".
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

Rect NodeDrawer::placeholderBox(const Node& node, Size size, const std::string& name) {
    if (size.width > 0 && size.height > 0) return {0, 0, size.width, size.height};
    // No size (a picture that was not found has none): a box around the anchor for the name.
    return placeholderBoxAround(node.getAnchorPointInPoints(), name);
}

Rect NodeDrawer::placeholderBoxAround(Vec2 centre, const std::string& name) {
    // Leaves 4 points on each side of the name within fixed limits: a name 100 wide gives 108, one
    // 20 wide gives 48, and a very long one stops at 240.
    const float w = std::clamp(Label::measureWidth(name, Painter::kPlaceholderFontSize) + 8, 48.0f, 240.0f);
    const float h = Painter::kPlaceholderFontSize * 2;
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

void NodeDrawer::drawSprite(const Sprite& sprite, Color4B tint) {
    const std::string& name =
        sprite.getSpriteFrameName().empty() ? sprite.getTexturePath() : sprite.getSpriteFrameName();
    if (name.empty()) return;  // an empty sprite shows nothing
    const Picture p = pictures_.ofSprite(sprite);
    if (p.isMissing()) {
        painter_.drawPlaceholder(name, placeholderBox(sprite, sprite.getContentSize(), name), tint);
        return;
    }
    // The trimmed picture sits at its offset from the centre of the original's box.
    const Size cs = sprite.getContentSize();
    Vec2 offset = Pictures::frameOffset(sprite.getSpriteFrameName());
    // The offset is that of the unflipped original, so mirroring moves the trimmed part to the
    // other side of the centre.
    if (sprite.isFlippedX()) offset.x = -offset.x;
    if (sprite.isFlippedY()) offset.y = -offset.y;
    const Size ps = p.size();
    // In a 100 x 80 box, a 60 x 40 picture with offset (5, -3) starts at x = 20 + 5 = 25 and y =
    // 20 - 3 = 17.
    const Rect dst((cs.width - ps.width) / 2 + offset.x, (cs.height - ps.height) / 2 + offset.y, ps.width,
                   ps.height);
    painter_.drawPicture(p, dst, tint, sprite.isFlippedX(), sprite.isFlippedY());
}

void NodeDrawer::drawScale9(const Scale9Sprite& sprite, Color4B tint) {
    const bool frame = !sprite.getSpriteFrameName().empty();
    const std::string& name = frame ? sprite.getSpriteFrameName() : sprite.getTexturePath();
    if (name.empty()) return;
    const Picture p = frame ? pictures_.ofFrame(name) : pictures_.ofFile(name);
    if (p.isMissing()) {
        painter_.drawPlaceholder(name, placeholderBox(sprite, sprite.getContentSize(), name), tint);
        return;
    }
    // The target is the node's content box, whatever the picture's size; drawSprite() keeps the
    // picture's own size instead.
    painter_.drawNineSlice(p, sprite.getCapInsets(), boxOf(sprite), tint);
}

void NodeDrawer::drawLabel(const Label& label, Color4B tint) {
    TextStyle style;
    style.font = label.getFontFile();
    style.size = label.getFontSize();
    style.color = label.getTextColor();
    style.outline = label.getOutlineSize();
    style.outlineColor = label.getOutlineColor();
    style.hAlign = label.getHorizontalAlignment();
    style.vAlign = label.getVerticalAlignment();
    // The lines come already broken from the label. Its text colour travels in the style, apart
    // from the tint.
    painter_.drawText(style, label.getLines(), boxOf(label), tint);
}

void NodeDrawer::drawLabelAtlas(const LabelAtlas& label, Color4B tint) {
    if (label.getString().empty()) return;
    const Picture map = pictures_.ofFile(label.getCharMapFile());
    if (map.isMissing()) {
        painter_.drawPlaceholder(label.getCharMapFile(),
                                 placeholderBox(label, label.getContentSize(), label.getCharMapFile()), tint);
        return;
    }
    const int w = label.getItemWidth(), h = label.getItemHeight();
    // A partial cell at the right edge is not counted. A map narrower than one cell gives 0
    // columns, and leaving then keeps the % and / below from dividing by zero.
    const int columns = w > 0 ? map.bitmap->width / w : 0;
    if (columns <= 0 || h <= 0) return;
    const std::vector<int>& cells = label.getCellIndices();
    for (size_t i = 0; i < cells.size(); ++i) {
        // A negative index draws nothing but still takes up its place, since x comes from i.
        if (cells[i] < 0) continue;
        Picture cell = map;
        // Cells count along the rows: with 10 columns of 16 x 20, cell 23 is column 3 of row 2, at
        // (48, 40).
        cell.rect = Rect((cells[i] % columns) * w, (cells[i] / columns) * h, w, h);
        painter_.drawPicture(cell, Rect(static_cast<float>(i) * w, 0, w, h), tint);
    }
}

void NodeDrawer::drawLayerColor(const LayerColor& layer, Color4B tint) {
    // The layer's own colour is not read here, so the tint has to carry it already.
    painter_.fillRect(boxOf(layer), tint);
}

void NodeDrawer::drawProgress(const ProgressTimer& timer, Color4B tint) {
    const Sprite* sprite = timer.getSprite();
    if (!sprite) return;
    const Color4B look = modulate(tint, Color4B(sprite->getColor(), sprite->getOpacity()));
    const std::string& name =
        sprite->getSpriteFrameName().empty() ? sprite->getTexturePath() : sprite->getSpriteFrameName();
    const Picture p = pictures_.ofSprite(*sprite);
    // Tested before the percentage, so a timer at 0 still shows that its picture is missing.
    if (p.isMissing()) {
        if (!name.empty())
            painter_.drawPlaceholder(name, placeholderBox(timer, timer.getContentSize(), name), look);
        return;
    }
    const Size s = timer.getContentSize();
    // Also guards the divisions by width and height below.
    if (s.width <= 0 || s.height <= 0 || timer.getPercentage() <= 0) return;
    if (timer.getType() == ProgressType::Radial) {
        drawRadial(timer, p, look);
        return;
    }
    const Rect bar = timer.getBarRect();
    // The bar as fractions of the content box, so the picture is uncovered and not squeezed: 50
    // filled of 200 shows a quarter of it.
    const Rect part(bar.getMinX() / s.width, bar.getMinY() / s.height, bar.size.width / s.width,
                    bar.size.height / s.height);
    painter_.drawPicturePart(p, bar, part, look, sprite->isFlippedX(), sprite->isFlippedY());
}

void NodeDrawer::drawRadial(const ProgressTimer& timer, const Picture& picture, Color4B tint) {
    const Size s = timer.getContentSize();
    const Rect box(0, 0, s.width, s.height);
    const float sweep = timer.getRadialSweep();
    // A negative sweep runs counterclockwise. The helpers mirror x by this sign, so the code below
    // can treat each angle as clockwise and positive.
    const float sign = sweep < 0 ? -1.0f : 1.0f;
    const float extent = std::min(360.0f, std::fabs(sweep));
    const Vec2 m(timer.getMidpoint().x * s.width, timer.getMidpoint().y * s.height);
    // In a full turn the start and end fall on one point, so the whole box is drawn instead of a
    // fan. The tolerance takes up rounding in the sweep.
    if (extent >= 360.0f - 1e-3f) {
        painter_.drawPicture(picture, box, tint);
        return;
    }
    // Centre, the start on the box edge, the corners passed, the end on the box edge.
    std::vector<Vec2> points = {m, rayToBox(m, 0, sign, s)};
    // Without the corners, a straight edge from start to end would cut them off. In a 100 x 100
    // box swept 90 degrees from its centre, the start is (50, 100), the corner (100, 100) lies at
    // 45, and the end is (100, 50).
    std::vector<std::pair<float, Vec2>> corners;
    for (Vec2 c : {Vec2(0, 0), Vec2(s.width, 0), Vec2(s.width, s.height), Vec2(0, s.height)}) {
        const float a = angleAround(m, c, sign);
        if (a > 0 && a < extent) corners.emplace_back(a, c);
    }
    // Sorted by angle so that the outline runs once around `m`; the loop's fixed order need not
    // match the start or the direction.
    std::sort(corners.begin(), corners.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& c : corners) points.push_back(c.second);
    points.push_back(rayToBox(m, extent, sign, s));
    painter_.drawFan(&picture, points, box, tint);
}

void NodeDrawer::drawAnimated(const AnimatedNode& node, Color4B tint) {
    // A node of class AnimatedNode named "hero" is labelled "AnimatedNode hero".
    std::string label = className(node);
    if (!node.getName().empty()) label += " " + node.getName();
    painter_.drawPlaceholder(label, placeholderBox(node, node.getContentSize(), label), tint,
                             Painter::kAnimatedFill, Painter::kAnimatedEdge);
}

}  // namespace engine
