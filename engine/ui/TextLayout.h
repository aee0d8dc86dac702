#pragma once
// Lays a text out in lines with the engine's headless label metric, so widget
// texts measure exactly as labels do:
//   advance of a code point = fontSize x 0.5 (ASCII), 1.0 (CJK and full-width
//   forms), 0.75 (anything else, a malformed byte included);
//   line height = fontSize x 1.2; an outline of width w adds 2w to width and height.
// With a wrap width above 0, lines break at spaces between words and before or
// after any CJK character; spaces at a break are dropped; a word wider than
// the line breaks between characters; '\n' always breaks.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class TextLayout {
public:
    static constexpr float kAsciiAdvance = 0.5f;
    static constexpr float kCjkAdvance = 1.0f;
    static constexpr float kOtherAdvance = 0.75f;
    static constexpr float kLineHeight = 1.2f;

    struct Result {
        std::vector<std::string> lines;
        Size size;  // the widest line and all lines' height, outline included; 0 x 0 for ""
    };

    static Result layout(const std::string& utf8, float fontSize, float wrapWidth = 0, int outline = 0);
    static float advanceOf(char32_t codePoint, float fontSize);
    static float measureWidth(const std::string& utf8, float fontSize);  // one line, no wrapping
    static bool isCjk(char32_t codePoint);
};

}  // namespace engine
