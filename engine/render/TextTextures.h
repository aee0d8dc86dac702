#pragma once
// Lines of text rendered once into textures and kept while they are used.
// Glyphs are rendered white so that one texture serves every colour (the
// painter tints it); an outlined line has a second, wider texture of its
// outline. The least recently used lines are dropped past a budget.

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class FontStore;

class TextTextures {
public:
    struct Line {
        SDL_Texture* fill = nullptr;     // nullptr: no font, draw a bar
        SDL_Texture* outline = nullptr;  // nullptr without an outline
        int width = 0, height = 0;       // pixels of the fill
        int outlineWidth = 0, outlineHeight = 0;
        int outlinePixels = 0;
    };

    static constexpr size_t kMaxLines = 2048;
    static constexpr int64_t kMaxPixels = int64_t(32) << 20;

    TextTextures(SDL_Renderer* renderer, FontStore& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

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
    static void destroy(Line& line);

    SDL_Renderer* renderer_;
    FontStore& fonts_;
    std::list<Slot> lru_;  // most recent first
    std::unordered_map<std::string, std::list<Slot>::iterator> lines_;
    int64_t pixels_ = 0;
};

}  // namespace engine
