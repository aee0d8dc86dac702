/*
 * Maps each requested name to one shared texture. The first addImage resolves the path and reads
 * the size from the PNG; later calls return the same object until its entry is removed.
 */
#include "engine/scene/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Png.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache* cache = new TextureCache;
    return cache;
}

std::shared_ptr<Texture2D> TextureCache::addImage(const std::string& path) {
    if (path.empty()) {
        logLine("TextureCache::addImage: empty path");
        return nullptr;
    }
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    Size size;
    if (!full.empty()) size = readPngSize(full).value_or(Size());
    auto texture = std::make_shared<Texture2D>(path, full, size);
    // A failed load is stored as well, so a missing file is not searched for again while its entry
    // stays.
    textures_.emplace(path, texture);
    return texture;
}

std::shared_ptr<Texture2D> TextureCache::getTextureForKey(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& path) {
    textures_.erase(path);
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 means the map holds the sole reference; a texture also held by one sprite
    // counts 2 and stays.
    std::erase_if(textures_, [](const auto& kv) { return kv.second.use_count() == 1; });
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

}  // namespace engine
