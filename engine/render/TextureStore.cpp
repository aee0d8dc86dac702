/*
 * Fills a map from texture path to bitmap on demand. A path is resolved through the texture cache
 * first and the file system second, and the result is stored even when it is an empty bitmap.
 */
#include "engine/render/TextureStore.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/TextureCache.h"

namespace engine {

const Bitmap* TextureStore::get(const std::string& texturePath) {
    auto it = entries_.find(texturePath);
    if (it == entries_.end()) it = entries_.emplace(texturePath, load(texturePath)).first;
    // The pointer goes into the map's own node, which later insertions do not move.
    return it->second.isEmpty() ? nullptr : &it->second;
}

Bitmap TextureStore::load(const std::string& texturePath) {
    if (texturePath.empty()) return {};
    std::string full;
    if (auto known = TextureCache::getInstance()->getTextureForKey(texturePath)) full = known->getFullPath();
    // Not loaded through the texture cache (or missing there, which it has logged).
    if (full.empty() && FileUtils::getInstance()->isFileExist(texturePath)) {
        full = FileUtils::getInstance()->fullPathForFilename(texturePath);
    }
    if (full.empty()) return {};
    std::optional<Image> image = loadPngImage(full);
    return image ? Bitmap::fromImage(*image) : Bitmap();
}

}  // namespace engine
