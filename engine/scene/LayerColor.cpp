/*
 * Keeps the fill's RGB in the node's colour and its alpha in the opacity, so setOpacity also
 * changes what getColor4B returns.
 */
#include "engine/scene/LayerColor.h"

namespace engine {

std::unique_ptr<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
    auto layer = std::make_unique<LayerColor>();
    layer->setColor4B(color);
    // With just one side positive, the full-screen size stays.
    if (width > 0 && height > 0) layer->setContentSize({width, height});
    return layer;
}

Color4B LayerColor::getColor4B() const {
    return Color4B(getColor(), getOpacity());
}

void LayerColor::setColor4B(const Color4B& color) {
    setColor(color.rgb());
    setOpacity(color.a);
}

}  // namespace engine
