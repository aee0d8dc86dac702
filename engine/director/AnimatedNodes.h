#pragma once
// The frame phase for skeleton and armature nodes: after timed actions and
// before timers, each registered node is advanced by the frame's dt times its
// own time scale, in registration order. Nodes that are paused or out of the
// running scene are skipped. An AnimatedNode registers itself while it lives.

#include <vector>

#include "engine/scene/NodeRef.h"

namespace engine {

class AnimatedNode;

class AnimatedNodes {
public:
    void add(AnimatedNode* node);
    void remove(AnimatedNode* node);
    void update(double dt);  // the director's animation phase
    void clear();
    size_t size() const;

private:
    std::vector<NodeRef<AnimatedNode>> nodes_;
    int updating_ = 0;
};

}  // namespace engine
