#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace engine {
namespace {

constexpr float kFit = 1e-3f;  // rounding slack when a run is compared with the line width

struct Glyph {
    char32_t code;
    std::string bytes;
    float advance;
};

struct Line {
    std::string text;
    float width = 0;
};

// Wrapping units: a run of word glyphs, one CJK glyph, or one space.
struct Run {
    std::vector<const Glyph*> glyphs;
    float width = 0;
    bool space = false;
};

std::vector<Run> splitRuns(const std::vector<Glyph>& glyphs) {
    std::vector<Run> runs;
    for (const Glyph& g : glyphs) {
        const bool space = g.code == ' ';
        const bool cjk = TextLayout::isCjk(g.code);
        const bool startsRun = space || cjk || runs.empty() || runs.back().space ||
                               TextLayout::isCjk(runs.back().glyphs.back()->code);
        if (startsRun) {
            runs.emplace_back();
            runs.back().space = space;
        }
        runs.back().glyphs.push_back(&g);
        runs.back().width += g.advance;
    }
    return runs;
}

class ParagraphWrapper {
public:
    ParagraphWrapper(float fontSize, float maxWidth, std::vector<Line>& out)
        : spaceAdvance_(TextLayout::advanceOf(' ', fontSize)), maxWidth_(maxWidth), out_(out) {}

    void wrap(const std::vector<Glyph>& glyphs) {
        wrapped_ = false;  // a paragraph may start with spaces
        for (const Run& run : splitRuns(glyphs)) place(run);
        flush();
    }

private:
    bool overflows(float width) const { return maxWidth_ > 0 && width > maxWidth_ + kFit; }

    void place(const Run& run) {
        if (overflows(line_.width + run.width) && !line_.text.empty()) {
            if (run.space) return;  // the space at a break is dropped
            flush();
        }
        if (run.space && line_.text.empty() && wrapped_) return;  // no leading space after a break
        if (overflows(run.width)) {
            for (const Glyph* g : run.glyphs) {  // too long for any line: break between characters
                if (!line_.text.empty() && overflows(line_.width + g->advance)) flush();
                append(*g);
            }
            return;
        }
        for (const Glyph* g : run.glyphs) append(*g);
    }

    void append(const Glyph& g) {
        line_.text += g.bytes;
        line_.width += g.advance;
    }

    void flush() {
        while (!line_.text.empty() && line_.text.back() == ' ') {
            line_.text.pop_back();
            line_.width -= spaceAdvance_;
        }
        out_.push_back(line_);
        line_ = {};
        wrapped_ = true;
    }

    float spaceAdvance_;
    float maxWidth_;
    std::vector<Line>& out_;
    Line line_;
    bool wrapped_ = false;
};

}  // namespace

bool TextLayout::isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

float TextLayout::advanceOf(char32_t c, float fontSize) {
    if (c < 0x80) return fontSize * kAsciiAdvance;
    if (isCjk(c)) return fontSize * kCjkAdvance;
    return fontSize * kOtherAdvance;
}

float TextLayout::measureWidth(const std::string& text, float fontSize) {
    float width = 0;
    for (const utf8::CodePoint& cp : utf8::decode(text)) width += advanceOf(cp.value, fontSize);
    return width;
}

TextLayout::Result TextLayout::layout(const std::string& text, float fontSize, float wrapWidth, int outline) {
    Result result;
    if (text.empty()) return result;
    std::vector<Line> lines;
    ParagraphWrapper wrapper(fontSize, wrapWidth, lines);
    std::vector<Glyph> paragraph;
    for (const utf8::CodePoint& cp : utf8::decode(text)) {
        if (cp.value == '\n') {
            wrapper.wrap(paragraph);
            paragraph.clear();
            continue;
        }
        paragraph.push_back({cp.value, text.substr(cp.offset, cp.length), advanceOf(cp.value, fontSize)});
    }
    wrapper.wrap(paragraph);
    float widest = 0;
    for (const Line& l : lines) {
        result.lines.push_back(l.text);
        widest = std::max(widest, l.width);
    }
    const float border = 2.0f * static_cast<float>(std::max(0, outline));
    result.size = {widest + border, static_cast<float>(lines.size()) * fontSize * kLineHeight + border};
    return result;
}

}  // namespace engine
