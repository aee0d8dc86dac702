#pragma once
// Lines of text rendered once into bitmaps and kept while they are used.
// Glyphs are rendered white so that one bitmap serves every colour (the
// painter tints it); an outlined line has a second, wider bitmap of its
// outline. The least recently used lines are dropped past a budget.

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

#include "engine/render/Canvas.h"

namespace engine {

class FontStore;

class TextTextures {
public:
    struct Line {
        Bitmap fill;     // empty: no font, draw a bar
        Bitmap outline;  // empty without an outline
        int outlinePixels = 0;
    };

    static constexpr size_t kMaxLines = 2048;
    static constexpr int64_t kMaxPixels = int64_t(16) << 20;

    explicit TextTextures(FontStore& fonts) : fonts_(fonts) {}

    // The line in `fontName` at `pixels` (em size) with an outline of `outlinePixels`; nullptr
    // for an empty text. Valid until the next call.
    const Line* get(const std::string& fontName, int pixels, int outlinePixels, const std::string& text);
    size_t size() const { return lines_.size(); }

private:
    struct Slot {
        std::string key;
        Line line;
    };
    Line render(const std::string& fontName, int pixels, int outlinePixels, const std::string& text);
    void evict();
    static int64_t pixelsOf(const Line& line);

    FontStore& fonts_;
    std::list<Slot> lru_;  // most recent first
    std::unordered_map<std::string, std::list<Slot>::iterator> lines_;
    int64_t pixels_ = 0;
};

}  // namespace engine
