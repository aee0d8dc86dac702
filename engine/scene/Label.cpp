/*
 * Breaks text into lines and sizes the label from estimated glyph widths, without reading a font.
 * The setters here store their value and call layout(), which splits the text at line feeds, wraps
 * each paragraph, and rebuilds the lines, the text size and the content size from scratch.
 * Measuring and wrapping share advanceOf(), so their widths agree.
 */
#include "engine/scene/Label.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

namespace engine {
namespace {

struct Glyph {
    char32_t code;
    std::string bytes;  // its UTF-8 bytes as they stood
};

// Code points with their bytes as they stood; a malformed byte is one U+FFFD glyph.
std::vector<Glyph> decode(const std::string& s) {
    std::vector<Glyph> out;
    // The original bytes are kept so that wrapped lines reproduce the input exactly, malformed
    // bytes included.
    for (const utf8::CodePoint& cp : utf8::decode(s)) out.push_back({cp.value, s.substr(cp.offset, cp.length)});
    return out;
}

bool isCjk(char32_t c) {
    // Radicals, kana and ideographs, Hangul syllables, compatibility ideographs, half- and
    // full-width forms, and the supplementary ideographic plane. A line may break on either side
    // of these.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

struct Line {
    std::string text;
    float width = 0;
};

// Greedy wrapping of one paragraph (no '\n' inside).
void wrapParagraph(const std::vector<Glyph>& glyphs, float fontSize, float maxWidth, std::vector<Line>& out) {
    // Tokens: a run of non-space non-CJK glyphs, a single CJK glyph, or a single space.
    struct Token {
        std::vector<const Glyph*> glyphs;
        float width = 0;
        bool space = false;
    };
    std::vector<Token> tokens;
    for (const Glyph& g : glyphs) {
        bool space = g.code == ' ';
        bool cjk = isCjk(g.code);
        // A new token starts at a space or CJK glyph, and after one. "ab 中c" gives "ab", " ", "中"
        // and "c".
        if (space || cjk || tokens.empty() || tokens.back().space ||
            isCjk(tokens.back().glyphs.back()->code)) {
            tokens.push_back({});
            tokens.back().space = space;
        }
        tokens.back().glyphs.push_back(&g);
        tokens.back().width += Label::advanceOf(g.code, fontSize);
    }
    Line line;
    bool afterBreak = false;  // the line began at a wrap, not at the paragraph's start
    auto flush = [&] {
        // Spaces at the break are dropped.
        while (!line.text.empty() && line.text.back() == ' ') {
            line.text.pop_back();
            line.width -= Label::advanceOf(' ', fontSize);
        }
        out.push_back(line);
        line = {};
        afterBreak = true;
    };
    for (const Token& t : tokens) {
        // The small slack keeps float rounding from wrapping text that fits exactly. The test for
        // empty text avoids an empty line before a token that is too wide by itself.
        if (maxWidth > 0 && line.width + t.width > maxWidth + 1e-3f && !line.text.empty()) {
            // The line is not ended yet; the next token that does not fit does that. Trailing
            // spaces thus never open a line of their own.
            if (t.space) continue;  // a space at the break is dropped
            flush();
        }
        // Spaces at the start of the paragraph stay as an indent.
        if (t.space && line.text.empty() && afterBreak) continue;  // no leading space after a wrap
        if (maxWidth > 0 && t.width > maxWidth + 1e-3f) {
            for (const Glyph* g : t.glyphs) {  // a word longer than the line breaks between characters
                float w = Label::advanceOf(g->code, fontSize);
                // A glyph wider than the limit still gets a line to itself, since an empty line is
                // not flushed; the loop always moves on.
                if (!line.text.empty() && line.width + w > maxWidth + 1e-3f) flush();
                line.text += g->bytes;
                line.width += w;
            }
            continue;
        }
        for (const Glyph* g : t.glyphs) line.text += g->bytes;
        line.width += t.width;
    }
    // Runs for an empty paragraph too, giving one empty line: "a\n\nb" has three lines.
    flush();
}

}  // namespace

std::unique_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile,
                                            float fontSize, const Size& dimensions, TextHAlignment hAlign,
                                            TextVAlignment vAlign) {
    auto label = std::make_unique<Label>();
    label->fontFile_ = fontFile;
    // Zero, negative and NaN sizes become 12, whereas setFontSize() keeps the old size.
    label->fontSize_ = fontSize > 0 ? fontSize : 12;
    label->dimensions_ = dimensions;
    label->hAlign_ = hAlign;
    label->vAlign_ = vAlign;
    // Comes last because it lays the text out with the fields set above.
    label->setString(text);
    return label;
}

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
    layout();
}

float Label::advanceOf(char32_t c, float fontSize) {
    if (c < 0x80) return fontSize * kAsciiAdvance;
    if (isCjk(c)) return fontSize * kCjkAdvance;
    return fontSize * kOtherAdvance;
}

float Label::measureWidth(const std::string& utf8, float fontSize) {
    float w = 0;
    for (const Glyph& g : decode(utf8)) w += advanceOf(g.code, fontSize);
    return w;
}

void Label::setString(const std::string& text) {
    text_ = text;
    layout();
}

void Label::setFontSize(float size) {
    if (!(size > 0)) {
        logf("Label::setFontSize: invalid size %f ignored", size);
        return;
    }
    fontSize_ = size;
    layout();
}

void Label::enableOutline(const Color4B& color, int width) {
    outlineColor_ = color;
    outlineSize_ = std::max(0, width);
    layout();
}

void Label::disableOutline() {
    outlineSize_ = 0;
    layout();
}

void Label::setDimensions(float width, float height) {
    // Zero leaves that direction free: no wrapping for the width, the measured size for the
    // height.
    dimensions_ = {std::max(0.0f, width), std::max(0.0f, height)};
    layout();
}

void Label::layout() {
    std::vector<Line> lines;
    // An empty text has no lines and no size, while a lone line feed makes two empty lines.
    if (!text_.empty()) {
        const std::vector<Glyph> glyphs = decode(text_);
        std::vector<Glyph> paragraph;
        for (const Glyph& g : glyphs) {
            if (g.code == '\n') {
                wrapParagraph(paragraph, fontSize_, dimensions_.width, lines);
                paragraph.clear();
            } else {
                paragraph.push_back(g);
            }
        }
        // The last paragraph has no line feed to close it.
        wrapParagraph(paragraph, fontSize_, dimensions_.width, lines);
    }
    lines_.clear();
    float widest = 0;
    for (const Line& l : lines) {
        lines_.push_back(l.text);
        widest = std::max(widest, l.width);
    }
    // The outline adds to both sides: a width of 2 makes the text 4 wider and 4 higher.
    const float outline = 2.0f * outlineSize_;
    const float height = lines.empty() ? 0 : lines.size() * getLineHeight();
    textSize_ = lines.empty() ? Size() : Size(widest + outline, height + outline);
    Size content = textSize_;
    // A fixed dimension replaces the measured one in the content size only; textSize_ keeps the
    // measurement.
    if (dimensions_.width > 0) content.width = dimensions_.width;
    if (dimensions_.height > 0) content.height = dimensions_.height;
    setContentSize(content);
}

}  // namespace engine
