/*
 * Resolves a picture name through the sprite frame cache or the texture cache, and picks the
 * centre rectangle for nine-slice drawing. load fills a UiImage step by step and sets found last,
 * so a miss comes back with its name and source but no size.
 */
#include "engine/ui/UiImage.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace engine {

UiImage UiImage::load(const std::string& name, ImageSource source) {
    UiImage image;
    image.name = name;
    image.source = source;
    if (name.empty()) return image;
    if (source == ImageSource::Frame) {
        if (const SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
            image.texturePath = f->texturePath;
            image.textureRect = f->rect;
            image.rotated = f->rotated;
            image.size = f->originalSize;
            image.found = true;
        }
        return image;
    }
    auto texture = TextureCache::getInstance()->addImage(name);
    image.texturePath = name;
    if (texture && !texture->getFullPath().empty()) {
        image.size = texture->getContentSize();
        image.textureRect = {0, 0, image.size.width, image.size.height};
        image.found = true;
    }
    return image;
}

bool UiImage::exists(const std::string& name, ImageSource source) {
    if (name.empty()) return false;
    if (source == ImageSource::Frame) return SpriteFrameCache::getInstance()->hasSpriteFrame(name);
    // A cached texture without a full path counts as missing, just as in load, and the file system
    // is not asked.
    if (auto t = TextureCache::getInstance()->getTextureForKey(name)) return !t->getFullPath().empty();
    return FileUtils::getInstance()->isFileExist(name);
}

Rect effectiveCapInsets(const Rect& insets, const Size& s) {
    if (insets.size.width > 0 && insets.size.height > 0) return insets;
    // A 90 x 60 picture without insets gets a 30 x 20 rectangle at (30, 20).
    return {s.width / 3, s.height / 3, s.width / 3, s.height / 3};
}

}  // namespace engine
