/*
 * Creates nine-part sprites from an image file or a named sprite frame and works out their cap
 * insets. Both factories record the source's original size and use it as the starting content
 * size. The inset fallback reads that original size, so resizing the sprite later does not move
 * the default insets.
 */
#include "engine/scene/Scale9Sprite.h"

#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace engine {

std::unique_ptr<Scale9Sprite> Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    auto s = std::make_unique<Scale9Sprite>();
    s->texturePath_ = file;
    auto texture = TextureCache::getInstance()->addImage(file);
    s->originalSize_ = texture ? texture->getContentSize() : Size();
    s->capInsets_ = capInsets;
    s->setContentSize(s->originalSize_);
    return s;
}

std::unique_ptr<Scale9Sprite> Scale9Sprite::createWithSpriteFrameName(const std::string& frameName,
                                                                      const Rect& capInsets) {
    auto s = std::make_unique<Scale9Sprite>();
    s->frameName_ = frameName;
    // An unknown frame still yields a sprite, with its name kept but zero size.
    if (const SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName)) {
        s->texturePath_ = f->texturePath;
        s->originalSize_ = f->originalSize;
    }
    s->capInsets_ = capInsets;
    s->setContentSize(s->originalSize_);
    return s;
}

Scale9Sprite::Scale9Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Rect Scale9Sprite::getCapInsets() const {
    // Both sides must be positive, otherwise the middle third is used: a 90 x 60 source gives {30,
    // 20, 30, 20}.
    if (capInsets_.size.width > 0 && capInsets_.size.height > 0) return capInsets_;
    const Size s = originalSize_;
    return {s.width / 3, s.height / 3, s.width / 3, s.height / 3};
}

}  // namespace engine
