/*
 * Hooks one shared renderer into RenderTexture: each call puts the target's held pixels on a fresh
 * canvas, draws the node over them and returns the result in the same buffer.
 */
#include "engine/render/OffscreenDrawing.h"

#include <memory>

#include "engine/render/Canvas.h"
#include "engine/scene/RenderTexture.h"

namespace engine {

void installOffscreenDrawing(const RendererOptions& options) {
    RendererOptions clear = options;
    clear.clearColor = Color4B(0, 0, 0, 0);
    auto renderer = std::make_shared<Renderer>(clear);
    // The captured shared pointer keeps the renderer alive as long as the drawer is installed.
    RenderTexture::setDrawer([renderer](Node* node, int width, int height, std::vector<uint8_t>& rgba) {
        Canvas canvas(width, height);
        if (canvas.getWidth() != width || canvas.getHeight() != height) return;
        renderer->drawTree(canvas, nullptr, Size(static_cast<float>(width), static_cast<float>(height)));
        Image held;
        held.width = width;
        held.height = height;
        // The buffer is given up here and filled again at the end; the size check comes earlier,
        // so a refused canvas leaves it untouched.
        held.rgba = std::move(rgba);
        const IntRect whole{0, 0, width, height};
        canvas.blit(Bitmap::fromImage(held), whole, whole, Color4B(255, 255, 255, 255));
        renderer->drawOver(canvas, node);
        rgba = canvas.toImage().rgba;
    });
}

void uninstallOffscreenDrawing() {
    RenderTexture::setDrawer({});
}

}  // namespace engine
