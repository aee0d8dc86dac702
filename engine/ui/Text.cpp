/*
 * Keeps a string broken into lines and measured for its font size, wrap width and outline. Changes
 * to these go through relayout, which lays out the lines first and then has the content size
 * updated from them. When the widget does not adapt, the flow is reversed: onSizeChanged takes the
 * area from the content size and lays out again.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/ui/TextLayout.h"
#include "engine/base/Utf8.h"

namespace engine {

std::unique_ptr<Text> Text::create(const std::string& text, const std::string& font, float fontSize) {
    auto t = std::make_unique<Text>();
    t->setFontName(font);
    t->setFontSize(fontSize);
    t->setString(text);
    return t;
}

Text::Text() {
    ignoreContentAdaptWithSize(true);
}

void Text::setString(const std::string& text) {
    text_ = text;
    relayout();
}

size_t Text::getStringLength() const {
    return utf8::length(text_);
}

void Text::setFontSize(float size) {
    // The negated test also refuses NaN, for which every ordering comparison is false.
    if (!(size > 0)) {
        logf("Text::setFontSize: \"%s\": invalid size %f ignored", getName().c_str(), size);
        return;
    }
    fontSize_ = size;
    relayout();
}

void Text::enableOutline(const Color4B& color, int size) {
    outlineColor_ = color;
    outlineSize_ = std::max(0, size);
    relayout();
}

void Text::disableOutline() {
    outlineSize_ = 0;
    relayout();
}

void Text::setTextAreaSize(const Size& size) {
    const Size area(std::max(0.0f, size.width), std::max(0.0f, size.height));
    if (!isIgnoreContentAdaptWithSize()) {
        setContentSize(area);  // the area follows the content size
        return;
    }
    area_ = area;
    relayout();
}

void Text::onSizeChanged() {
    // While adapting, the size comes from the text; copying it into the area would pin the wrap
    // width to the old text.
    if (isIgnoreContentAdaptWithSize()) return;
    const Size s = getContentSize();
    area_ = {std::max(0.0f, s.width), std::max(0.0f, s.height)};
    layoutLines();
}

Size Text::getAutoRenderSize() const {
    Size s = textSize_;
    // Each axis is decided alone: an area of 200 x 0 around text of 150 x 48 gives 200 x 48.
    if (area_.width > 0) s.width = area_.width;
    if (area_.height > 0) s.height = area_.height;
    return s;
}

void Text::layoutLines() {
    TextLayout::Result r = TextLayout::layout(text_, fontSize_, area_.width, outlineSize_);
    lines_ = std::move(r.lines);
    textSize_ = r.size;
}

void Text::relayout() {
    layoutLines();
    updateContentSizeFromContent();
}

std::unique_ptr<Widget> Text::createCloneInstance() const {
    return Text::create();
}

void Text::copySpecialProperties(const Widget& model) {
    auto* m = dynamic_cast<const Text*>(&model);
    if (!m) return;
    text_ = m->text_;
    font_ = m->font_;
    fontSize_ = m->fontSize_;
    textColor_ = m->textColor_;
    outlineColor_ = m->outlineColor_;
    outlineSize_ = m->outlineSize_;
    area_ = m->area_;
    hAlign_ = m->hAlign_;
    vAlign_ = m->vAlign_;
    // Copied along with the inputs they were computed from, so no new layout is needed here.
    lines_ = m->lines_;
    textSize_ = m->textSize_;
}

}  // namespace engine
