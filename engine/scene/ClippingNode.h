#pragma once
// Shows its children only where its stencil is (or, inverted, only where it is
// not). The stencil is owned by the clipping node and placed in its space; it
// is not a child in the tree. Headless, the stencil's content rectangle is the
// clipping area, which hit tests use.

#include <memory>

#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static std::unique_ptr<ClippingNode> create(std::unique_ptr<Node> stencil = nullptr);
    ClippingNode() = default;

    void setStencil(std::unique_ptr<Node> stencil) { stencil_ = std::move(stencil); }
    Node* getStencil() const { return stencil_.get(); }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    void setAlphaThreshold(float t) {
        alphaThreshold_ = t;
    }  // pixels of the stencil above it clip (renderer)
    float getAlphaThreshold() const { return alphaThreshold_; }

    // Whether a world point shows through: inside the stencil, or outside it when
    // inverted. Without a stencil nothing shows (inverted: everything).
    bool isPointVisible(Vec2 worldPoint) const;

private:
    std::unique_ptr<Node> stencil_;
    bool inverted_ = false;
    float alphaThreshold_ = 1;
};

}  // namespace engine
