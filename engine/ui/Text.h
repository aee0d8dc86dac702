#pragma once
// A text widget in a TTF font, measured as the core Label measures (TextLayout).
// Its content size is the text area where one is set (a height of 0 takes the
// lines' height), else the laid-out text's size; the text wraps to the area's
// width. Told not to adapt (ignoreContentAdaptWithSize(false)), the content
// size is the text area. Takes no touches by default.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

namespace engine {

class Text : public Widget {
public:
    static std::unique_ptr<Text> create(const std::string& text = "", const std::string& font = "",
                                        float fontSize = 12);
    Text();
    const char* getWidgetType() const override { return "Text"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    size_t getStringLength() const;  // code points
    void setFontName(const std::string& font) { font_ = font; }
    const std::string& getFontName() const { return font_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }

    void enableOutline(const Color4B& color, int size);
    void disableOutline();
    const Color4B& getOutlineColor() const { return outlineColor_; }
    int getOutlineSize() const { return outlineSize_; }  // 0: none

    void setTextAreaSize(const Size& size);  // 0 x 0: no area, one line per paragraph
    const Size& getTextAreaSize() const { return area_; }
    void setTextHorizontalAlignment(TextHAlignment a) { hAlign_ = a; }
    TextHAlignment getTextHorizontalAlignment() const { return hAlign_; }
    void setTextVerticalAlignment(TextVAlignment a) { vAlign_ = a; }
    TextVAlignment getTextVerticalAlignment() const { return vAlign_; }

    std::optional<std::string> getShownText() const override { return text_; }

    // The text as laid out, and its own extent (outline included).
    const std::vector<std::string>& getLines() const { return lines_; }
    Size getTextSize() const { return textSize_; }

protected:
    Size getAutoRenderSize() const override;
    void onSizeChanged() override;
    std::unique_ptr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget& model) override;

private:
    void relayout();
    void layoutLines();

    std::string text_;
    std::string font_;
    float fontSize_ = 12;
    Color4B textColor_;
    Color4B outlineColor_{0, 0, 0, 0};
    int outlineSize_ = 0;
    Size area_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    std::vector<std::string> lines_;
    Size textSize_;
};

}  // namespace engine
