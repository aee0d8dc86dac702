/*
 * Turns names, widget images and sprites into a Picture, with ofTexture as the single place that
 * asks the store for a bitmap. A missing name, frame or file gives a Picture without a bitmap,
 * which callers test with isMissing.
 */
#include "engine/render/Pictures.h"

#include "engine/render/TextureStore.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/UiImage.h"

namespace engine {

// The Picture only points at the store's bitmap and does not own it, so it must not outlive that
// bitmap.
Picture Pictures::ofTexture(const std::string& texturePath, const Rect& rect, bool rotated) {
    const Bitmap* bitmap = store_.get(texturePath);
    Picture p;
    if (!bitmap) return p;
    p.bitmap = bitmap;
    p.rotated = rotated;
    // A rectangle without an area (a header that could not be read) means the whole texture.
    p.rect = rect.size.width > 0 && rect.size.height > 0 ? rect : Rect(0, 0, bitmap->width, bitmap->height);
    return p;
}

Picture Pictures::ofFile(const std::string& texturePath) {
    return ofTexture(texturePath, Rect(), false);
}

Picture Pictures::ofFrame(const std::string& frameName) {
    auto* cache = SpriteFrameCache::getInstance();
    // Asked first because the frame is dereferenced below without a null check; frameOffset keeps
    // the same order.
    if (!cache->hasSpriteFrame(frameName)) return {};
    const SpriteFrame* f = cache->getSpriteFrameByName(frameName);
    return ofTexture(f->texturePath, f->rect, f->rotated);
}

Picture Pictures::ofImage(const UiImage& image) {
    if (!image.found) return {};
    return ofTexture(image.texturePath, image.textureRect, image.rotated);
}

Picture Pictures::ofSprite(const Sprite& sprite) {
    if (sprite.getTexturePath().empty()) return {};
    return ofTexture(sprite.getTexturePath(), sprite.getTextureRect(), sprite.isTextureRectRotated());
}

Vec2 Pictures::frameOffset(const std::string& frameName) {
    if (frameName.empty()) return {};
    auto* cache = SpriteFrameCache::getInstance();
    if (!cache->hasSpriteFrame(frameName)) return {};
    return cache->getSpriteFrameByName(frameName)->offset;
}

}  // namespace engine
