#include "engine/render/TextTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/base/Log.h"
#include "engine/render/FontStore.h"

namespace engine {
namespace {

SDL_Texture* renderText(SDL_Renderer* renderer, FontStore::Font* font, const std::string& text, int& w,
                        int& h) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    w = surface->w;
    h = surface->h;
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace

TextTextures::~TextTextures() {
    for (Slot& slot : lru_) destroy(slot.line);
}

void TextTextures::destroy(Line& line) {
    if (line.fill) SDL_DestroyTexture(line.fill);
    if (line.outline) SDL_DestroyTexture(line.outline);
    line = {};
}

const TextTextures::Line* TextTextures::get(const std::string& fontName, int pixels, int outlinePixels,
                                            const std::string& text) {
    if (text.empty() || pixels <= 0) return nullptr;
    std::string key = fontName;
    key += '\x1f';
    key += std::to_string(pixels);
    key += '\x1f';
    key += std::to_string(outlinePixels);
    key += '\x1f';
    key += text;
    auto it = lines_.find(key);
    if (it != lines_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second);
        return &it->second->line;
    }
    Line line = render(fontName, pixels, outlinePixels, text);
    pixels_ += int64_t(line.width) * line.height + int64_t(line.outlineWidth) * line.outlineHeight;
    lru_.push_front({key, line});
    lines_.emplace(std::move(key), lru_.begin());
    evict();
    return &lru_.front().line;
}

TextTextures::Line TextTextures::render(const std::string& fontName, int pixels, int outlinePixels,
                                        const std::string& text) {
    Line line;
    const std::string file = fonts_.chooseFile(fontName, text);
    FontStore::Font* font = fonts_.open(file, pixels, 0);
    if (!font) return line;
    line.fill = renderText(renderer_, font, text, line.width, line.height);
    if (line.fill && outlinePixels > 0) {
        if (FontStore::Font* outlined = fonts_.open(file, pixels, outlinePixels)) {
            line.outline = renderText(renderer_, outlined, text, line.outlineWidth, line.outlineHeight);
            line.outlinePixels = outlinePixels;
        }
    }
    return line;
}

void TextTextures::evict() {
    // The newest line always stays.
    while (lru_.size() > 1 && (lru_.size() > kMaxLines || pixels_ > kMaxPixels)) {
        Slot& last = lru_.back();
        pixels_ -= int64_t(last.line.width) * last.line.height +
                   int64_t(last.line.outlineWidth) * last.line.outlineHeight;
        destroy(last.line);
        lines_.erase(last.key);
        lru_.pop_back();
    }
}

}  // namespace engine
