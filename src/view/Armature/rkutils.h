#pragma once
// Node shader helpers of the UI kit. The darkening program halves red, green
// and blue of the texture sample and keeps its alpha; it does not apply the
// vertex colour, so a darkened node shows neither its tint nor its opacity
// until it is restored.

namespace engine {
class Node;
}

namespace rkutils {

// Builds the darkening program anew (vertices in world coordinates, projection
// only), binds position, colour and texture coordinates, links it and sets it on
// the node. A null node logs and does nothing.
void shaderDarkNode(engine::Node* node);

// Gives the node the engine's cached standard program back (textured,
// vertex-coloured geometry in world coordinates), the one a node starts with.
void recoverShader(engine::Node* node);

}  // namespace rkutils
