/*
 * Draws a frame into memory instead of a window. An SDL surface holds the pixels, a software
 * renderer paints on it, and readPixels() copies them out. captureFrame() sizes such a target from
 * the design area, draws one frame and reads it; a failure is logged and gives an empty Image.
 */
#include "engine/render/OffscreenTarget.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace engine {

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
        logf("OffscreenTarget: %d x %d pixels refused", width, height);
        return;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) logf("OffscreenTarget: %s", SDL_GetError());
}

OffscreenTarget::~OffscreenTarget() {
    // The renderer goes first because it draws on the surface.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

Image OffscreenTarget::readPixels() const {
    Image image;
    if (!renderer_) return image;
    image.width = width_;
    image.height = height_;
    image.rgba.resize(size_t(width_) * size_t(height_) * 4);
    // RGBA32 means the bytes R, G, B, A in memory on any machine, as Image holds them; SDL
    // converts from the surface's format.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), width_ * 4) !=
        0) {
        logf("OffscreenTarget: reading pixels failed: %s", SDL_GetError());
        return {};
    }
    return image;
}

Image captureFrame(float scale, const RendererOptions& options) {
    Director* director = Director::getInstance();
    Size design = director->getView() ? director->getView()->getDesignResolutionSize() : Size();
    if (design.width <= 0 || design.height <= 0) design = director->getWinSize();
    // Written as !(scale > 0) to catch NaN too.
    if (design.width <= 0 || design.height <= 0 || !(scale > 0)) {
        logf("captureFrame: nothing to capture (design %.0f x %.0f, scale %.2f)", design.width, design.height,
             scale);
        return {};
    }
    // A 960 x 640 design at scale 0.5 gives 480 x 320; a tiny scale still gives one pixel.
    const int w = std::max(1, static_cast<int>(std::lround(design.width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(design.height * scale)));
    // Declared before the Renderer that uses it, so it is destroyed after it.
    OffscreenTarget target(w, h);
    if (!target.isValid()) return {};
    Renderer renderer(target.getRenderer(), options);
    renderer.drawFrame();
    return target.readPixels();
}

}  // namespace engine
