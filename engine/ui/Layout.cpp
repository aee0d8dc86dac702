/*
 * Sets a panel's lower-left anchor, swaps its background picture and copies its look and clipping
 * to clones; the fields are stored here for others to draw and clip by.
 */
#include "engine/ui/Layout.h"

namespace engine {

std::unique_ptr<Layout> Layout::create() {
    return std::make_unique<Layout>();
}

Layout::Layout() {
    setAnchorPoint({0, 0});
}

void Layout::setBackGroundImage(const std::string& name, ImageSource source) {
    backGroundImage_ = UiImage::load(name, source);
}

void Layout::removeBackGroundImage() {
    // A default UiImage stands for no picture; colour, nine-slice flag and insets stay as they
    // were.
    backGroundImage_ = {};
}

std::unique_ptr<Widget> Layout::createCloneInstance() const {
    return Layout::create();
}

void Layout::copySpecialProperties(const Widget& model) {
    auto* m = dynamic_cast<const Layout*>(&model);
    if (!m) return;
    colorType_ = m->colorType_;
    backGroundColor_ = m->backGroundColor_;
    backGroundOpacity_ = m->backGroundOpacity_;
    backGroundImage_ = m->backGroundImage_;
    backGroundScale9_ = m->backGroundScale9_;
    backGroundCapInsets_ = m->backGroundCapInsets_;
    clipping_ = m->clipping_;
}

}  // namespace engine
