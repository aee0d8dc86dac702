/*
 * Renders lines of text to bitmaps and keeps them in a cache bounded by line count and total
 * pixels. get() looks a line up in lines_, which points into lru_, a list with the latest used in
 * front; on a miss it calls render() and then evict(). lru_, lines_ and pixels_ have to change
 * together.
 */
#include "engine/render/TextTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/render/FontStore.h"

namespace engine {
namespace {

Bitmap renderText(FontStore::Font* font, const std::string& text) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return {};
    Bitmap bitmap;
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb && SDL_LockSurface(argb) == 0) {
        // SDL gives the pitch in bytes, and dividing by 4 makes it a row length in pixels.
        bitmap =
            Bitmap::fromArgb(static_cast<const uint32_t*>(argb->pixels), argb->w, argb->h, argb->pitch / 4);
        SDL_UnlockSurface(argb);
    }
    // When no conversion was needed both pointers name one surface, which must be freed once.
    if (argb && argb != surface) SDL_FreeSurface(argb);
    SDL_FreeSurface(surface);
    return bitmap;
}

}  // namespace

int64_t TextTextures::pixelsOf(const Line& line) {
    return int64_t(line.fill.width) * line.fill.height + int64_t(line.outline.width) * line.outline.height;
}

// The pointer stays good until a later call evicts the line. A line whose font fails to open is
// cached empty, so it is not tried again while it stays.
const TextTextures::Line* TextTextures::get(const std::string& fontName, int pixels, int outlinePixels,
                                            const std::string& text) {
    if (text.empty() || pixels <= 0) return nullptr;
    std::string key = fontName;
    // The separator keeps the fields apart, so that sizes 1 and 23 do not share a key with 12 and
    // 3.
    key += '\x1f';
    key += std::to_string(pixels);
    key += '\x1f';
    key += std::to_string(outlinePixels);
    key += '\x1f';
    key += text;
    auto it = lines_.find(key);
    if (it != lines_.end()) {
        // splice() moves the entry without invalidating the iterator held in lines_.
        lru_.splice(lru_.begin(), lru_, it->second);
        return &it->second->line;
    }
    lru_.push_front({key, render(fontName, pixels, outlinePixels, text)});
    pixels_ += pixelsOf(lru_.front().line);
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
    line.fill = renderText(font, text);
    if (!line.fill.isEmpty() && outlinePixels > 0) {
        if (FontStore::Font* outlined = fonts_.open(file, pixels, outlinePixels)) {
            line.outline = renderText(outlined, text);
            line.outlinePixels = outlinePixels;
        }
    }
    return line;
}

void TextTextures::evict() {
    // The newest line always stays.
    while (lru_.size() > 1 && (lru_.size() > kMaxLines || pixels_ > kMaxPixels)) {
        pixels_ -= pixelsOf(lru_.back().line);
        // The map entry goes first, as its key is read from the list entry removed next.
        lines_.erase(lru_.back().key);
        lru_.pop_back();
    }
}

}  // namespace engine
