#pragma once
// A layer filled with one colour; its alpha is the node's opacity.

#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    // Full screen when width or height is 0 or less.
    static std::unique_ptr<LayerColor> create(const Color4B& color = {0, 0, 0, 0}, float width = 0,
                                              float height = 0);
    LayerColor() = default;

    Color4B getColor4B() const;
    void setColor4B(const Color4B& color);
};

}  // namespace engine
