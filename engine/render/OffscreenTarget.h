#pragma once
// An image in memory that the renderer draws into with SDL's software
// renderer: no display, window or video driver is needed, so screenshots work
// headless and in CI.

#include <string>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);  // pixels; invalid (logged) when not above 0 or too large
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool isValid() const { return renderer_ != nullptr; }
    SDL_Renderer* getRenderer() const { return renderer_; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    Image readPixels() const;  // what was drawn so far; empty when invalid

private:
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// The director's running scene drawn at its design size times `scale` (at least one pixel a side).
// Empty (logged) when no target can be made.
Image captureFrame(float scale = 1, const RendererOptions& options = {});

}  // namespace engine
