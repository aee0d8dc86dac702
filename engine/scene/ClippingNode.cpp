/*
 * Tests a world point against the stencil's content rectangle, going through this node's space
 * into the stencil's.
 */
#include "engine/scene/ClippingNode.h"

namespace engine {

std::unique_ptr<ClippingNode> ClippingNode::create(std::unique_ptr<Node> stencil) {
    auto c = std::make_unique<ClippingNode>();
    c->setStencil(std::move(stencil));
    return c;
}

bool ClippingNode::isPointVisible(Vec2 worldPoint) const {
    bool inside = false;
    if (stencil_) {
        Vec2 local = convertToNodeSpace(worldPoint);
        // The stencil is no child, so its own transform is undone separately here.
        Vec2 inStencil = stencil_->getNodeToParentTransform().inverse().apply(local);
        const Size s = stencil_->getContentSize();
        inside = Rect(0, 0, s.width, s.height).containsPoint(inStencil);
    }
    return inside != inverted_;
}

}  // namespace engine
