/*
 * Keeps a uniform scale and a centring offset between the design area and the frame, and converts
 * points both ways with them. Each accepted change of frame or design size goes through
 * updateScale(), so scale_ and offset_ match the stored sizes.
 */
#include "engine/platform/View.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<View> View::createWithRect(const std::string& title, const Rect& rect) {
    return std::unique_ptr<View>(new View(title, rect));
}

// The design size starts as the frame size, which gives scale 1 and no offset.
View::View(std::string title, Rect rect)
    : title_(std::move(title)), windowRect_(rect), designSize_(rect.size) {
    updateScale();
}

void View::setFrameSize(float width, float height) {
    if (width <= 0 || height <= 0) {
        logf("View::setFrameSize: invalid size %.1f x %.1f ignored", width, height);
        return;
    }
    windowRect_.size = {width, height};
    updateScale();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        logf("View::setDesignResolutionSize: invalid size %.1f x %.1f ignored", width, height);
        return;
    }
    designSize_ = {width, height};
    policy_ = policy;
    updateScale();
}

void View::updateScale() {
    const Size frame = windowRect_.size;
    if (designSize_.width <= 0 || designSize_.height <= 0 || frame.width <= 0 || frame.height <= 0) {
        // A scale of 1 keeps the division in windowToDesign() valid.
        scale_ = 1;
        offset_ = {};
        return;
    }
    // The smaller ratio lets both sides fit: design 400 x 300 in frame 1000 x 600 gives min(2.5,
    // 2) = 2 and offset (100, 0).
    scale_ = std::min(frame.width / designSize_.width, frame.height / designSize_.height);
    offset_ = {(frame.width - designSize_.width * scale_) / 2,
               (frame.height - designSize_.height * scale_) / 2};
}

Rect View::getViewPortRect() const {
    return {offset_.x, offset_.y, designSize_.width * scale_, designSize_.height * scale_};
}

Vec2 View::windowToDesign(Vec2 p) const {
    // The frame height flips y, since offset_ is measured from the bottom left.
    const float frameH = windowRect_.size.height;
    return {(p.x - offset_.x) / scale_, (frameH - p.y - offset_.y) / scale_};
}

Vec2 View::designToWindow(Vec2 p) const {
    const float frameH = windowRect_.size.height;
    return {p.x * scale_ + offset_.x, frameH - (p.y * scale_ + offset_.y)};
}

}  // namespace engine
