#include "engine/render/TextureStore.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/TextureCache.h"

namespace engine {

TextureStore::~TextureStore() {
    clear();
}

const TextureStore::Entry& TextureStore::get(const std::string& texturePath) {
    auto it = entries_.find(texturePath);
    if (it == entries_.end()) it = entries_.emplace(texturePath, load(texturePath)).first;
    return it->second;
}

void TextureStore::clear() {
    for (auto& [name, entry] : entries_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    entries_.clear();
}

TextureStore::Entry TextureStore::load(const std::string& texturePath) const {
    if (texturePath.empty()) return {};
    std::string full;
    if (auto known = TextureCache::getInstance()->getTextureForKey(texturePath)) full = known->getFullPath();
    // Not loaded through the texture cache (or missing there, which it has logged).
    if (full.empty() && FileUtils::getInstance()->isFileExist(texturePath)) {
        full = FileUtils::getInstance()->fullPathForFilename(texturePath);
    }
    if (full.empty()) return {};
    std::optional<Image> image = loadPngImage(full);
    if (!image) return {};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image->rgba.data(), image->width, image->height,
                                                              32, image->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logf("TextureStore: \"%s\": %s", texturePath.c_str(), SDL_GetError());
        return {};
    }
    Entry entry;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!entry.texture) {
        logf("TextureStore: \"%s\": %s", texturePath.c_str(), SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    entry.width = image->width;
    entry.height = image->height;
    return entry;
}

}  // namespace engine
