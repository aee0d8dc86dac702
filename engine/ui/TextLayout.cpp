#include "engine/ui/TextLayout.h"

#include "engine/scene/Label.h"

namespace engine {

TextLayout::Result TextLayout::layout(const std::string& text, float fontSize, float wrapWidth, int outline) {
    Label label;  // a measuring instrument only: never in the tree
    label.setFontSize(fontSize);
    label.setDimensions(wrapWidth, 0);
    if (outline > 0) label.enableOutline({0, 0, 0, 255}, outline);
    label.setString(text);
    return {label.getLines(), label.getTextSize()};
}

}  // namespace engine
