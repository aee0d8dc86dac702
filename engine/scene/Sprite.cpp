/*
 * Points a sprite at a whole texture or an atlas frame and copies the picture's size into the
 * node's content size. Both setTexture and the SpriteFrame overload of setSpriteFrame overwrite
 * names, texture, rectangle and rotation together, so nothing of the previous picture remains; the
 * flip flags are left as they were.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace engine {

std::unique_ptr<Sprite> Sprite::create() {
    return std::make_unique<Sprite>();
}

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
    auto s = std::make_unique<Sprite>();
    s->setTexture(file);
    return s;
}

std::unique_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto s = std::make_unique<Sprite>();
    if (const SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName)) {
        s->setSpriteFrame(*f);
    } else {
        s->frameName_ = frameName;  // what was asked for stays readable
    }
    return s;
}

std::unique_ptr<Sprite> Sprite::createWithSpriteFrame(const SpriteFrame& frame) {
    auto s = std::make_unique<Sprite>();
    s->setSpriteFrame(frame);
    return s;
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

void Sprite::setTexture(const std::string& file) {
    texturePath_ = file;
    frameName_.clear();
    rotated_ = false;
    // addImage gives a 0 x 0 texture for a missing file, so only an empty name leaves texture_
    // null.
    texture_ = file.empty() ? nullptr : TextureCache::getInstance()->addImage(file);
    Size size = texture_ ? texture_->getContentSize() : Size();
    textureRect_ = {0, 0, size.width, size.height};
    setContentSize(size);
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    if (const SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName))
        setSpriteFrame(*f);
}

void Sprite::setSpriteFrame(const SpriteFrame& frame) {
    frameName_ = frame.name;
    texturePath_ = frame.texturePath;
    texture_ = frame.texturePath.empty() ? nullptr
                                         : TextureCache::getInstance()->getTextureForKey(frame.texturePath);
    textureRect_ = frame.rect;
    rotated_ = frame.rotated;
    // The size before trimming, not the rect's: a 40 x 30 rect trimmed from a 64 x 64 original
    // still makes a 64 x 64 sprite.
    setContentSize(frame.originalSize);
}

}  // namespace engine
