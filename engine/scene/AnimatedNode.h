#pragma once
// Base of nodes that play their own animation clock (skeleton and armature
// runtimes). The director advances each one once a frame, after timed actions,
// by dt times its time scale.

#include "engine/scene/Node.h"

namespace engine {

class AnimatedNode : public Node {
public:
    AnimatedNode();
    ~AnimatedNode() override;

    // Advances the animation by `dt` seconds of animation time (already scaled).
    virtual void advanceAnimation(double dt) = 0;
    // True for a node whose children are all it shows (its parts as sprites): the renderer
    // draws no box of its own for it.
    virtual bool isDrawnByChildren() const { return false; }

    void setTimeScale(double scale) { timeScale_ = scale; }
    double getTimeScale() const { return timeScale_; }

private:
    double timeScale_ = 1;
};

}  // namespace engine
