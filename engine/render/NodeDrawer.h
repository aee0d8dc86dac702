#pragma once
// Draws the own content of the scene graph's node kinds (not their children)
// in the node's space: pictures, nine-slices, labels, character-map labels,
// colour layers, progress bars and radials, and the placeholder boxes of
// animated nodes (skeletons have their own drawer) and of pictures that are
// missing.

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class AnimatedNode;
class Label;
class LabelAtlas;
class LayerColor;
class Node;
class Painter;
class Pictures;
class ProgressTimer;
class Scale9Sprite;
class Sprite;

class NodeDrawer {
public:
    NodeDrawer(Painter& painter, Pictures& pictures) : painter_(painter), pictures_(pictures) {}

    void drawSprite(const Sprite& sprite, Color4B tint);
    void drawScale9(const Scale9Sprite& sprite, Color4B tint);
    void drawLabel(const Label& label, Color4B tint);
    void drawLabelAtlas(const LabelAtlas& label, Color4B tint);
    void drawLayerColor(const LayerColor& layer, Color4B tint);
    void drawProgress(const ProgressTimer& timer, Color4B tint);
    void drawAnimated(const AnimatedNode& node, Color4B tint);

    // The box a placeholder takes in the node's space: `size` when it has an area, else a
    // box around the anchor wide enough for the name.
    static Rect placeholderBox(const Node& node, Size size, const std::string& name);
    // A box centred on `centre` wide enough for the name.
    static Rect placeholderBoxAround(Vec2 centre, const std::string& name);
    // The node's class name without namespaces, for labels.
    static std::string className(const Node& node);

private:
    void drawRadial(const ProgressTimer& timer, const struct Picture& picture, Color4B tint);

    Painter& painter_;
    Pictures& pictures_;
};

}  // namespace engine
