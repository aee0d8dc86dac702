/*
 * Loads one picture and lets its size drive the content size until nine-slicing hands the size
 * over to the caller.
 */
#include "engine/ui/ImageView.h"

namespace engine {

std::unique_ptr<ImageView> ImageView::create(const std::string& name, ImageSource source) {
    auto view = std::make_unique<ImageView>();
    if (!name.empty()) view->loadTexture(name, source);
    return view;
}

ImageView::ImageView() {
    ignoreContentAdaptWithSize(true);
}

void ImageView::loadTexture(const std::string& name, ImageSource source) {
    image_ = UiImage::load(name, source);
    updateContentSizeFromContent();
}

void ImageView::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    // Done before adapting is turned off, so a view without a set size keeps the picture's; load
    // the picture first, as image_.size is read at this moment.
    if (enabled && getCustomSize() == Size()) setContentSize(image_.size);
    ignoreContentAdaptWithSize(!enabled);
}

std::unique_ptr<Widget> ImageView::createCloneInstance() const {
    return ImageView::create();
}

void ImageView::copySpecialProperties(const Widget& model) {
    auto* m = dynamic_cast<const ImageView*>(&model);
    if (!m) return;
    image_ = m->image_;
    scale9_ = m->scale9_;
    capInsets_ = m->capInsets_;
}

}  // namespace engine
