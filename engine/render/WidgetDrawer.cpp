/*
 * Turns a widget's state into painter calls in the widget's own space, with y growing upwards from
 * the bottom edge. Pictures go through drawImage(), which chooses between placeholder, nine-slice
 * and plain stretch; the slider and the loading bar turn to the painter themselves when only a
 * part of a found picture is to show. Texts are described by a TextStyle and handed over as
 * finished lines. Nothing is remembered between calls.
 */
#include "engine/render/WidgetDrawer.h"

#include <algorithm>

#include "engine/render/NodeDrawer.h"
#include "engine/render/Painter.h"
#include "engine/render/Pictures.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

Rect boxOf(const Widget& w) {
    const Size s = w.getContentSize();
    return {0, 0, s.width, s.height};
}

// The widget's size, or the size it was given when its content has none (a missing picture).
Size sizeForPlaceholder(const Widget& w) {
    const Size s = w.getContentSize();
    if (s.width > 0 && s.height > 0) return s;
    return w.getCustomSize();
}

// Grows or shrinks around the middle: a 100 x 40 box at the origin with k = 1.1 becomes 110 x 44
// at (-5, -2).
Rect scaledAboutCentre(const Rect& r, float k) {
    const float w = r.size.width * k, h = r.size.height * k;
    return {r.getMidX() - w / 2, r.getMidY() - h / 2, w, h};
}

}  // namespace

Color4B WidgetDrawer::lookOf(const Widget& widget, Color4B tint) {
    return widget.isBright() ? tint : modulate(tint, kDimmed);
}

bool WidgetDrawer::drawImage(const Widget& widget, const UiImage& image, const Rect& dst, bool scale9,
                             const Rect& capInsets, Color4B tint) {
    if (image.isEmpty()) return false;
    const Picture p = pictures_.ofImage(image);
    if (p.isMissing()) {
        Rect box = NodeDrawer::placeholderBox(widget, sizeForPlaceholder(widget), image.name);
        // The place the picture would have taken wins. The box worked out from the widget's size
        // is left for an empty `dst`, as with a widget that has no content size because its
        // picture is missing.
        if (dst.size.width > 0 && dst.size.height > 0) box = dst;
        painter_.drawPlaceholder(image.name, box, tint);
        // A placeholder counts as drawn; only an image without a name answers false.
        return true;
    }
    if (scale9) {
        painter_.drawNineSlice(p, effectiveCapInsets(capInsets, image.size), dst, tint);
    } else {
        painter_.drawPicture(p, dst, tint);
    }
    return true;
}

void WidgetDrawer::drawLayout(const Layout& layout, Color4B tint) {
    const Rect box = boxOf(layout);
    if (layout.getBackGroundColorType() == Layout::BackGroundColorType::Solid) {
        painter_.fillRect(
            box, modulate(Color4B(layout.getBackGroundColor(), layout.getBackGroundColorOpacity()), tint));
    }
    const UiImage& image = layout.getBackGroundImage();
    if (image.isEmpty()) return;
    Rect dst = box;
    // A picture that was not found has no size to centre by, so its placeholder keeps the whole
    // panel. A found 100 x 50 picture on a 300 x 200 panel goes to (100, 75).
    if (!layout.isBackGroundImageScale9Enabled() && image.found) {
        // Drawn at its own size, centred on the panel.
        dst = Rect(box.getMidX() - image.size.width / 2, box.getMidY() - image.size.height / 2,
                   image.size.width, image.size.height);
    }
    drawImage(layout, image, dst, layout.isBackGroundImageScale9Enabled(),
              layout.getBackGroundImageCapInsets(), tint);
}

void WidgetDrawer::drawScrollBars(const ScrollView& view, Color4B tint) {
    const Size s = view.getContentSize();
    const Color4B colour = modulate(kScrollBarColor, tint);
    if (const auto bar = view.getVerticalScrollBar(); bar.visible) {
        // Length and position are fractions. In a view 400 high, length 0.25 and position 0.5 give
        // h = 100 and top = 400 - 0.5 * 300 = 250, so the bar spans 150 to 250. Position 0 touches
        // the top edge and position 1 the bottom, because only the free height is multiplied.
        const float h = s.height * bar.length;
        const float top = s.height - bar.position * (s.height - h);
        painter_.fillRect(Rect(s.width - kScrollBarWidth - 2, top - h, kScrollBarWidth, h), colour);
    }
    if (const auto bar = view.getHorizontalScrollBar(); bar.visible) {
        const float w = s.width * bar.length;
        // Position 0 is the left edge here, and the bar again travels only the free width, so it
        // stays inside the view up to position 1.
        const float left = bar.position * (s.width - w);
        painter_.fillRect(Rect(left, 2, w, kScrollBarWidth), colour);
    }
}

void WidgetDrawer::drawButton(const Button& button, Color4B tint) {
    // Both the picture and the title are placed in the scaled box; the title's font size is not
    // scaled with it.
    const Rect box = scaledAboutCentre(boxOf(button), button.getRendererScale());
    // Dimming stands in for a disabled picture, so a button that has one keeps the plain tint. The
    // title follows the same choice.
    const bool dimmed = button.getState() == Button::State::Disabled && button.getDisabledImage().isEmpty();
    const Color4B look = dimmed ? modulate(tint, kDimmed) : tint;
    // The answer is not needed: a button without a picture still gets its title.
    drawImage(button, button.getShownImage(), box, button.isScale9Enabled(), button.getCapInsets(), look);
    if (button.getTitleText().empty()) return;
    TextStyle style;
    style.font = button.getTitleFontName();
    style.size = button.getTitleFontSize();
    style.color = Color4B(button.getTitleColor(), 255);
    style.hAlign = TextHAlignment::Center;
    style.vAlign = TextVAlignment::Center;
    painter_.drawText(style, TextLayout::layout(button.getTitleText(), style.size).lines, box, look);
}

void WidgetDrawer::drawImageView(const ImageView& image, Color4B tint) {
    drawImage(image, image.getImage(), boxOf(image), image.isScale9Enabled(), image.getCapInsets(), tint);
}

void WidgetDrawer::drawText(const Text& text, Color4B tint) {
    TextStyle style;
    style.font = text.getFontName();
    style.size = text.getFontSize();
    style.color = text.getTextColor();
    style.outline = text.getOutlineSize();
    style.outlineColor = text.getOutlineColor();
    style.hAlign = text.getTextHorizontalAlignment();
    style.vAlign = text.getTextVerticalAlignment();
    // The widget supplies its lines already broken, so no layout is done here, unlike for titles
    // and input fields.
    painter_.drawText(style, text.getLines(), boxOf(text), tint);
}

void WidgetDrawer::drawTextField(const TextField& field, Color4B tint) {
    TextStyle style;
    style.font = field.getFontName();
    style.size = field.getFontSize();
    style.color = field.isShowingPlaceholder() ? field.getPlaceHolderColor() : field.getTextColor();
    style.vAlign = TextVAlignment::Center;
    painter_.drawText(style, TextLayout::layout(field.getDisplayedString(), style.size).lines, boxOf(field),
                      tint);
}

void WidgetDrawer::drawEditBox(const EditBox& box, Color4B tint) {
    const Rect area = boxOf(box);
    drawImage(box, box.getBackground(), area, true, box.getBackgroundCapInsets(), tint);
    const bool placeholder = box.isShowingPlaceholder();
    TextStyle style;
    style.font = placeholder ? box.getPlaceholderFontName() : box.getFontName();
    style.size = placeholder ? box.getPlaceholderFontSize() : box.getFontSize();
    style.color = Color4B(placeholder ? box.getPlaceholderFontColor() : box.getFontColor(), 255);
    style.vAlign = TextVAlignment::Center;
    // A box 200 wide leaves 184 points starting at x = 8. One narrower than the two paddings gets
    // width 0 instead of a negative one.
    const Rect inner(area.getMinX() + kEditBoxPadding, area.getMinY(),
                     std::max(0.0f, area.size.width - 2 * kEditBoxPadding), area.size.height);
    const bool oneLine = box.getInputMode() != EditBox::InputMode::Any;
    // Only the Any mode passes a width to wrap in; the other modes pass 0.
    const auto laid = TextLayout::layout(box.getDisplayedText(), style.size, oneLine ? 0 : inner.size.width);
    // The clip is the whole box, not the padded part, so long text may run into the padding but
    // not past the edge. popClip() follows whatever pushClip() answered, so the pair relies on a
    // push that counts even when it answers false.
    if (painter_.pushClip(area)) painter_.drawText(style, laid.lines, inner, tint);
    painter_.popClip();
}

void WidgetDrawer::drawSlider(const Slider& slider, Color4B tint) {
    const Rect box = boxOf(slider);
    drawImage(slider, slider.getBarImage(), box, slider.isScale9Enabled(), slider.getCapInsets(), tint);
    const UiImage& progress = slider.getProgressBarImage();
    const float filled = slider.getProgressWidth();
    // The check on the box width also protects the division further down.
    if (!progress.isEmpty() && filled > 0 && box.size.width > 0) {
        const Rect dst(0, 0, filled, box.size.height);
        const Picture p = pictures_.ofImage(progress);
        // A nine-sliced bar is fitted into the filled width with its caps kept, while a plain one
        // is cut off at that width. The missing case goes through drawImage() to get a placeholder
        // just as wide as the filled part.
        if (p.isMissing() || slider.isScale9Enabled()) {
            drawImage(slider, progress, dst, slider.isScale9Enabled(), slider.getCapInsets(), tint);
        } else {
            // The source is given in fractions of the picture: 50 filled of 200 shows its left
            // quarter, (0, 0, 0.25, 1), unstretched compared with the full bar.
            painter_.drawPicturePart(p, dst, Rect(0, 0, filled / box.size.width, 1), tint);
        }
    }
    const UiImage* ball = &slider.getBallNormalImage();
    // Disabled goes before pressed, and either state falls back to the normal ball when it has no
    // picture of its own.
    if (!slider.isEnabled() && !slider.getBallDisabledImage().isEmpty())
        ball = &slider.getBallDisabledImage();
    else if (slider.isHighlighted() && !slider.getBallPressedImage().isEmpty())
        ball = &slider.getBallPressedImage();
    if (ball->isEmpty()) return;
    const Vec2 c = slider.getBallPosition();
    // A ball whose picture was not found has no size, so its placeholder is a square as high as
    // the slider.
    Size size = ball->found ? ball->size : Size(box.size.height, box.size.height);
    drawImage(slider, *ball, Rect(c.x - size.width / 2, c.y - size.height / 2, size.width, size.height),
              false, {}, tint);
}

void WidgetDrawer::drawLoadingBar(const LoadingBar& bar, Color4B tint) {
    const UiImage& image = bar.getImage();
    if (image.isEmpty()) return;
    const Rect filled = bar.getFilledRect();
    const Picture p = pictures_.ofImage(image);
    // Tested before the filled width, so a missing picture shows over the whole bar even at zero
    // progress.
    if (p.isMissing()) {
        drawImage(bar, image, boxOf(bar), false, {}, tint);
        return;
    }
    if (filled.size.width <= 0) return;
    if (bar.isScale9Enabled()) {
        painter_.drawNineSlice(p, effectiveCapInsets(bar.getCapInsets(), image.size), filled, tint);
        return;
    }
    const float w = bar.getContentSize().width;
    // Source and target cover the same share of the bar, so the picture is uncovered in place and
    // does not slide. With 50 points filled from x = 150 in a bar 200 wide, the source is (0.75,
    // 0, 0.25, 1).
    painter_.drawPicturePart(p, filled, Rect(filled.getMinX() / w, 0, filled.size.width / w, 1), tint);
}

}  // namespace engine
