/*
 * Builds the record of one frame: open() appends an item, the mark functions note on it what was
 * painted and widen its ink, and close() ends it. A mark counts only while an item is open and its
 * pixels, cut to the clip, leave an area. Items do not nest: one flag and the back of the vector
 * stand for the open item, so marks made after a second open() go to the newer one.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// The negated comparisons make a NaN width or height count as empty too.
bool isEmpty(const Rect& r) {
    return !(r.size.width > 0) || !(r.size.height > 0);
}

// Rectangles that only touch give an empty result: spans 0 to 10 and 10 to 20 make x0 = x1 = 10.
Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y0 = std::max(a.getMinY(), b.getMinY()), y1 = std::min(a.getMaxY(), b.getMaxY());
    if (x1 <= x0 || y1 <= y0) return {};
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// An empty side is skipped, or the default rectangle at (0, 0) would stretch an item's first ink
// to the origin.
Rect merged(const Rect& a, const Rect& b) {
    if (isEmpty(a)) return b;
    if (isEmpty(b)) return a;
    const float x0 = std::min(a.getMinX(), b.getMinX()), x1 = std::max(a.getMaxX(), b.getMaxX());
    const float y0 = std::min(a.getMinY(), b.getMinY()), y1 = std::max(a.getMaxY(), b.getMaxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

nlohmann::json rectJson(const Rect& r) {
    auto round1 = [](float v) { return std::round(v * 10) / 10; };
    return {round1(r.origin.x), round1(r.origin.y), round1(r.size.width), round1(r.size.height)};
}

}  // namespace

void DrawList::clear() {
    items_.clear();
    open_ = false;
    muted_ = false;
}

void DrawList::beginFrame(const Rect& screen) {
    clear();
    screen_ = screen;
}

// The reference is good only until the next open() or clear(), since the vector may move its items
// as it grows.
DrawItem& DrawList::open(std::string path, std::string type) {
    DrawItem& item = items_.emplace_back();
    item.path = std::move(path);
    item.type = std::move(type);
    open_ = true;
    return item;
}

void DrawList::close() {
    if (!open_) return;
    open_ = false;
    // Muting ends with the item, so a mute left on cannot silence the next one.
    muted_ = false;
    const DrawItem& item = items_.back();
    if (isEmpty(item.ink) && item.placeholders.empty() && !item.tappable) items_.pop_back();
}

void DrawList::grow(const Rect& pixels, const Rect& clip) {
    items_.back().ink = merged(items_.back().ink, intersection(pixels, clip));
}

void DrawList::markPicture(const Rect& pixels, const Rect& clip) {
    if (!accepts() || isEmpty(intersection(pixels, clip))) return;
    items_.back().pictures = true;
    grow(pixels, clip);
}

void DrawList::markFill(const Rect& pixels, const Rect& clip) {
    if (!accepts() || isEmpty(intersection(pixels, clip))) return;
    items_.back().fills = true;
    grow(pixels, clip);
}

void DrawList::markPlaceholder(const std::string& label, const Rect& pixels, const Rect& clip) {
    // Tests open_ and not accepts(), so the label is recorded even while the box's own fill and
    // text are muted.
    if (!open_ || isEmpty(intersection(pixels, clip))) return;
    items_.back().placeholders.push_back(label);
    grow(pixels, clip);
}

void DrawList::markLine(const std::string& line, const Rect& pixels, const Rect& clip) {
    if (!accepts() || isEmpty(intersection(pixels, clip))) return;
    DrawItem& item = items_.back();
    item.lines.push_back(line);
    item.lineInk.push_back(pixels);
    grow(pixels, clip);
}

std::string DrawList::toJson() const {
    nlohmann::json items = nlohmann::json::array();
    for (const DrawItem& item : items_) {
        nlohmann::json j = {{"path", item.path},         {"type", item.type},
                            {"box", rectJson(item.box)}, {"clip", rectJson(item.clip)},
                            {"ink", rectJson(item.ink)}, {"opacity", item.opacity}};
        // Flags and lists are written only when set, so a reader takes a missing key as false or
        // empty.
        if (item.tappable) j["tappable"] = true;
        if (item.button) j["button"] = true;
        if (item.pictures) j["pictures"] = true;
        if (item.fills) j["fills"] = true;
        if (!item.placeholders.empty()) j["placeholders"] = item.placeholders;
        if (!item.lines.empty()) {
            j["lines"] = item.lines;
            nlohmann::json ink = nlohmann::json::array();
            for (const Rect& r : item.lineInk) ink.push_back(rectJson(r));
            j["lineInk"] = ink;
            if (item.wrapWidth > 0) j["wrapWidth"] = std::round(item.wrapWidth * 10) / 10;
        }
        items.push_back(std::move(j));
    }
    // With these settings dump() throws on a string that is not valid UTF-8.
    return nlohmann::json{{"screen", rectJson(screen_)}, {"items", items}}.dump(1) + "\n";
}

}  // namespace engine
