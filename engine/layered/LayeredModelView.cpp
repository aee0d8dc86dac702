/*
 * Shows the layered models as child sprites and turns touches into taps on their touch areas.
 * advanceAnimation moves the shared runtime on, then syncParts matches the sprites to its draw
 * list, one per model and part. An anchor's relative place becomes view units, then a node point;
 * touches go the other way through toViewUnits.
 */
#include "engine/layered/LayeredModelView.h"

#include <cmath>
#include <set>

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

namespace engine {

std::unique_ptr<LayeredModelView> LayeredModelView::create() {
    return std::make_unique<LayeredModelView>();
}

LayeredModelView::LayeredModelView() {
    setAnchorPoint({0, 0});
    setContentSize(Director::getInstance()->getWinSize());

    TouchListener listener;
    listener.swallowTouches = false;
    listener.onTouchBegan = [this](Touch* t, Event*) {
        touchedArea_ = layeredModels().hitArea(toViewUnits(convertToNodeSpace(t->getLocation())));
        return touchedArea_.has_value();
    };
    listener.onTouchEnded = [this](Touch* t, Event*) {
        const std::optional<int> began = touchedArea_;
        // Emptied before touchArea, which may run a speech callback. A touch that began on area 0
        // and ends on 1 does nothing.
        touchedArea_.reset();
        if (began && layeredModels().hitArea(toViewUnits(convertToNodeSpace(t->getLocation()))) == began)
            layeredModels().touchArea(*began);
    };
    listener.onTouchCancelled = [this](Touch*, Event*) { touchedArea_.reset(); };
    Director::getInstance()->getEventDispatcher()->addTouchListener(std::move(listener), this);
}

float LayeredModelView::unit() const {
    const float height = getContentSize().height;
    // toViewUnits and anchorInViewUnits divide by this, so a view without height gets 1 instead of
    // 0.
    return height > 0 ? height / kUnitsPerHeight : 1;
}

Vec2 LayeredModelView::toViewUnits(Vec2 nodePoint) const {
    const Size size = getContentSize();
    const Vec2 topCentre{size.width / 2, size.height};
    return (nodePoint - topCentre) / unit() - centre_;
}

Vec2 LayeredModelView::toNodePoint(Vec2 viewUnits) const {
    const Size size = getContentSize();
    const Vec2 topCentre{size.width / 2, size.height};
    return topCentre + (viewUnits + centre_) * unit();
}

// centre_ is left out because toNodePoint adds it. The place (0.5, 0.5) gives x 0 and y minus half
// of kUnitsPerHeight, whatever the height above 0.
Vec2 LayeredModelView::anchorInViewUnits(Vec2 place) const {
    const Size size = getContentSize();
    return Vec2((place.x - 0.5f) * size.width, (place.y - 1) * size.height) / unit();
}

void LayeredModelView::advanceAnimation(double dt) {
    layeredModels().advanceFrame(Director::getInstance()->getTotalFrames(), dt);
    syncParts();
}

void LayeredModelView::syncParts() {
    const float u = unit();
    std::set<std::pair<std::string, std::string>> shown;
    int z = 0;
    for (const LayeredPartDraw& d : layeredModels().drawList()) {
        const auto key = std::make_pair(d.model, d.part);
        shown.insert(key);
        const std::string frameName = d.model + "/" + d.part;
        Sprite* sprite = sprites_[key].get();
        if (!sprite) {
            sprite = addChild(Sprite::create(), z, frameName);
            sprites_[key] = sprite;
        }
        sprite->setLocalZOrder(z++);
        if (sprite->getTexturePath() != d.texture && !d.texture.empty()) {
            SpriteFrame frame;
            frame.name = frameName;
            frame.texturePath = d.texture;
            frame.rect = d.region;
            frame.originalSize = d.region.size;
            TextureCache::getInstance()->addImage(d.texture);
            sprite->setSpriteFrame(frame);
        }
        // The part's centre on the canvas, mirrored about the anchor's vertical line.
        const float side = d.mirrored ? -1.0f : 1.0f;
        // place.origin is the top-left corner with y up, so the centre lies half a height below
        // it: corner (10, -20) and size 20 by 40 give (20, -40) at scale 1, or (-20, -40)
        // mirrored.
        const Vec2 centre{side * d.place.getMidX() * d.scale,
                          (d.place.origin.y - d.place.size.height / 2) * d.scale};
        sprite->setPosition(toNodePoint(anchorInViewUnits(d.anchor) + centre));
        const Size drawn{d.place.size.width * d.scale * u, d.place.size.height * d.scale * u};
        // A negative factor flips the picture itself. A place 20 wide at scale 2 and u 1.5 draws
        // 60 wide, so a region of 120 pixels gets 0.5.
        sprite->setScaleX(side * drawn.width / d.region.size.width);
        sprite->setScaleY(drawn.height / d.region.size.height);
        sprite->setOpacity(static_cast<uint8_t>(std::lround(d.opacity * 255)));
        sprite->setVisible(!d.texture.empty());
    }
    // Sprites whose part has left the draw list go here; erase hands back the next iterator
    // because the erased one is invalid.
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        if (shown.count(it->first)) {
            ++it;
            continue;
        }
        if (Sprite* gone = it->second.get()) gone->removeFromParent();
        it = sprites_.erase(it);
    }
}

}  // namespace engine
