#pragma once
// Draws the own content of the UI widgets (not their children) in the
// widget's space: panel backgrounds, button pictures and titles, images,
// texts, input boxes, sliders and loading bars, and a scroll view's bars over
// its content. A picture a widget names but that cannot be found is drawn as
// a placeholder box of the widget's size (the size it was given when its
// picture has none) with the picture's name.

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Button;
class EditBox;
class ImageView;
class Layout;
class LoadingBar;
class Painter;
class Pictures;
class ScrollView;
class Slider;
class Text;
class TextField;
class Widget;
struct UiImage;

class WidgetDrawer {
public:
    // Bars of a scroll view: points wide, and their colour.
    static constexpr float kScrollBarWidth = 4;
    static constexpr Color4B kScrollBarColor{200, 200, 200, 160};
    static constexpr float kEditBoxPadding = 8;  // points left and right of an edit box's text
    // The look of a widget that is not bright (and of a disabled button without its own picture).
    static constexpr Color4B kDimmed{128, 128, 128, 255};
    // The tint a widget's own content is drawn with: dimmed while it is not bright.
    static Color4B lookOf(const Widget& widget, Color4B tint);

    WidgetDrawer(Painter& painter, Pictures& pictures) : painter_(painter), pictures_(pictures) {}

    void drawLayout(const Layout& layout, Color4B tint);
    void drawScrollBars(const ScrollView& view, Color4B tint);  // after the children
    void drawButton(const Button& button, Color4B tint);
    void drawImageView(const ImageView& image, Color4B tint);
    void drawText(const Text& text, Color4B tint);
    void drawTextField(const TextField& field, Color4B tint);
    void drawEditBox(const EditBox& box, Color4B tint);
    void drawSlider(const Slider& slider, Color4B tint);
    void drawLoadingBar(const LoadingBar& bar, Color4B tint);

private:
    // The picture stretched over `dst` (nine-sliced with `capInsets` when `scale9`), or its
    // placeholder. False when the widget names no picture.
    bool drawImage(const Widget& widget, const UiImage& image, const Rect& dst, bool scale9,
                   const Rect& capInsets, Color4B tint);

    Painter& painter_;
    Pictures& pictures_;
};

}  // namespace engine
