#pragma once
// Off-screen image targets (engine/scene/RenderTexture.h) drawn by the
// software renderer: once installed, each visit of a target draws the node as
// a frame would, over what the target holds, one design point a pixel.

#include "engine/render/Renderer.h"

namespace engine {

// Installs the drawer for every target from now on (the renderer's font and
// pictures as `options` name them); uninstallOffscreenDrawing() goes back to
// headless targets.
void installOffscreenDrawing(const RendererOptions& options = {});
void uninstallOffscreenDrawing();

}  // namespace engine
