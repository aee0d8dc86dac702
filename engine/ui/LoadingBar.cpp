/*
 * Keeps the picture, fill end and percentage of a bar and works out from them which part of it
 * shows.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<LoadingBar> LoadingBar::create(const std::string& name, ImageSource source, float percent) {
    auto bar = std::make_unique<LoadingBar>();
    if (!name.empty()) bar->loadTexture(name, source);
    bar->setPercent(percent);
    return bar;
}

LoadingBar::LoadingBar() {
    ignoreContentAdaptWithSize(true);
}

void LoadingBar::loadTexture(const std::string& name, ImageSource source) {
    image_ = UiImage::load(name, source);
    updateContentSizeFromContent();
}

void LoadingBar::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    // Without a custom size the bar starts from the picture's size; a size set earlier is kept.
    if (enabled && getCustomSize() == Size()) setContentSize(image_.size);
    ignoreContentAdaptWithSize(!enabled);
}

void LoadingBar::setPercent(float percent) {
    // Checked first because std::clamp would let NaN through, as its comparisons are all false for
    // it.
    if (std::isnan(percent)) {
        logf("LoadingBar \"%s\": percent is not a number; ignored", getName().c_str());
        return;
    }
    percent_ = std::clamp(percent, 0.0f, 100.0f);
}

Rect LoadingBar::getFilledRect() const {
    const Size s = getContentSize();
    // A bar 200 wide at 25 percent shows 50 points: from x = 0 when it fills from the left, from x
    // = 150 when from the right.
    const float w = s.width * percent_ / 100;
    return direction_ == Direction::Left ? Rect(0, 0, w, s.height) : Rect(s.width - w, 0, w, s.height);
}

std::unique_ptr<Widget> LoadingBar::createCloneInstance() const {
    return LoadingBar::create();
}

void LoadingBar::copySpecialProperties(const Widget& model) {
    auto* m = dynamic_cast<const LoadingBar*>(&model);
    if (!m) return;
    image_ = m->image_;
    scale9_ = m->scale9_;
    capInsets_ = m->capInsets_;
    direction_ = m->direction_;
    percent_ = m->percent_;
}

}  // namespace engine
