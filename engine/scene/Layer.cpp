/*
 * Sizes a layer to the director's window at construction; it still scales and turns about its
 * centre.
 */
#include "engine/scene/Layer.h"

#include "engine/director/Director.h"

namespace engine {

std::unique_ptr<Layer> Layer::create() {
    return std::make_unique<Layer>();
}

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
}

}  // namespace engine
