#pragma once
// A text in a TTF font. Headless there are no glyphs, so the label measures
// itself with a fixed metric (also described in docs/engine.md):
//   advance of a code point = fontSize x 0.5 (ASCII), 1.0 (CJK and full-width
//   forms), 0.75 (anything else); line height = fontSize x 1.2;
//   an outline adds 2 x its width to both sides of the size.
// With a wrap width (dimensions.width > 0) lines break at spaces between words
// and before or after any CJK character; a word wider than the line breaks
// between characters; '\n' always breaks. The content size is the dimensions
// where given (a height of 0 takes the lines' height), else the text's extent.

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    static constexpr float kAsciiAdvance = 0.5f;
    static constexpr float kCjkAdvance = 1.0f;
    static constexpr float kOtherAdvance = 0.75f;
    static constexpr float kLineHeight = 1.2f;

    static std::unique_ptr<Label> createWithTTF(const std::string& text, const std::string& fontFile,
                                                float fontSize, const Size& dimensions = {},
                                                TextHAlignment hAlign = TextHAlignment::Left,
                                                TextVAlignment vAlign = TextVAlignment::Top);
    Label();

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontFile(const std::string& file) { fontFile_ = file; }
    const std::string& getFontFile() const { return fontFile_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextColor(const Color4B& c) { textColor_ = c; }
    const Color4B& getTextColor() const { return textColor_; }
    void enableOutline(const Color4B& color, int width);
    void disableOutline();
    const Color4B& getOutlineColor() const { return outlineColor_; }
    int getOutlineSize() const { return outlineSize_; }  // 0: no outline

    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setMaxLineWidth(float width) { setDimensions(width, dimensions_.height); }
    void setHorizontalAlignment(TextHAlignment a) { hAlign_ = a; }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    void setVerticalAlignment(TextVAlignment a) { vAlign_ = a; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }

    // The text as it is laid out, one entry per line.
    const std::vector<std::string>& getLines() const { return lines_; }
    int getStringNumLines() const { return static_cast<int>(lines_.size()); }
    float getLineHeight() const { return fontSize_ * kLineHeight; }
    Size getTextSize() const { return textSize_; }  // the laid-out text's own extent, outline included

    // The metric, for callers that lay text out themselves.
    static float advanceOf(char32_t codePoint, float fontSize);
    static float measureWidth(const std::string& utf8, float fontSize);

private:
    void layout();

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12;
    Color4B textColor_;
    Color4B outlineColor_{0, 0, 0, 0};
    int outlineSize_ = 0;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    std::vector<std::string> lines_;
    Size textSize_;
};

}  // namespace engine
