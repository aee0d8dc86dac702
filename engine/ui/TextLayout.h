#pragma once
// Text measuring for widgets. It lays the text out with the core label, so a
// widget's text measures exactly as a Label with the same text, font size,
// wrap width and outline (the headless metric is described on Label).

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class TextLayout {
public:
    struct Result {
        std::vector<std::string> lines;
        Size size;  // the widest line and all lines' height, outline included; 0 x 0 for ""
    };

    // wrapWidth 0: no wrapping, lines break only at '\n'.
    static Result layout(const std::string& utf8, float fontSize, float wrapWidth = 0, int outline = 0);
};

}  // namespace engine
