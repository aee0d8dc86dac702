/*
 * Keeps the three pictures, works out the state from the widget's flags and from it picks the
 * picture and the draw scale. Nothing is cached: getShownImage and getRendererScale ask getState
 * anew on each call, so a changed flag counts at once. Loading a normal picture also refreshes the
 * content size, which loading the other two does not touch.
 */
#include "engine/ui/Button.h"

#include "engine/base/Log.h"
#include "engine/ui/TextLayout.h"

namespace engine {

std::unique_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled, ImageSource source) {
    auto button = std::make_unique<Button>();
    button->loadTextures(normal, pressed, disabled, source);
    return button;
}

Button::Button() {
    ignoreContentAdaptWithSize(true);
    setTouchEnabled(true);
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          ImageSource source) {
    loadTextureNormal(normal, source);
    loadTexturePressed(pressed, source);
    loadTextureDisabled(disabled, source);
}

void Button::loadTextureNormal(const std::string& name, ImageSource source) {
    normal_ = UiImage::load(name, source);
    updateContentSizeFromContent();
}

void Button::loadTexturePressed(const std::string& name, ImageSource source) {
    pressed_ = UiImage::load(name, source);
}

void Button::loadTextureDisabled(const std::string& name, ImageSource source) {
    disabled_ = UiImage::load(name, source);
}

Button::State Button::getState() const {
    // Tested before the highlight, so a held button that is dimmed counts as Disabled and gets no
    // pressed zoom, even when it is set to act while dimmed.
    if (!isEnabled() || !isBright()) return State::Disabled;
    return isHighlighted() ? State::Pressed : State::Normal;
}

const UiImage& Button::getShownImage() const {
    switch (getState()) {
        case State::Pressed:
            return pressed_.isEmpty() ? normal_ : pressed_;
        case State::Disabled:
            return disabled_.isEmpty() ? normal_ : disabled_;
        case State::Normal:
            break;
    }
    return normal_;
}

void Button::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    // Runs before adapting is switched off: with no size set yet, the normal picture's size
    // becomes the fixed one, so the button is not left without a size.
    if (enabled && getCustomSize() == Size()) setContentSize(normal_.size);
    ignoreContentAdaptWithSize(!enabled);
}

void Button::setTitleFontSize(float size) {
    // Written as a negation so that NaN, for which size > 0 is false, is refused too.
    if (!(size > 0)) {
        logf("Button::setTitleFontSize: \"%s\": invalid size %f ignored", getName().c_str(), size);
        return;
    }
    titleFontSize_ = size;
}

Size Button::getTitleSize() const {
    return TextLayout::layout(titleText_, titleFontSize_).size;
}

float Button::getRendererScale() const {
    // With the default zoom scale 0.1 a pressed button draws at 1.1.
    return pressedAction_ && getState() == State::Pressed ? 1 + zoomScale_ : 1;
}

std::unique_ptr<Widget> Button::createCloneInstance() const {
    return Button::create();
}

void Button::copySpecialProperties(const Widget& model) {
    auto* m = dynamic_cast<const Button*>(&model);
    if (!m) return;
    normal_ = m->normal_;
    pressed_ = m->pressed_;
    disabled_ = m->disabled_;
    scale9_ = m->scale9_;
    capInsets_ = m->capInsets_;
    titleText_ = m->titleText_;
    titleFont_ = m->titleFont_;
    titleFontSize_ = m->titleFontSize_;
    titleColor_ = m->titleColor_;
    pressedAction_ = m->pressedAction_;
    zoomScale_ = m->zoomScale_;
    actsWhenDimmed_ = m->actsWhenDimmed_;
}

}  // namespace engine
