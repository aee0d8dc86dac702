#pragma once
// A desktop window that shows the running scene and feeds the mouse and the
// keyboard to the engine. Frames are drawn into a canvas of the window's size
// and shown through one streaming texture. The window is the design size times a scale (by
// default the largest, up to 1, that fits the desktop's usable area); it may
// be resized, and the design area stays whole, letterboxed. The director's
// view follows the window's size, so window points map to design points as
// on a phone. The device's notifications (DeviceNotices) show over the game.

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/DeviceNotices.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowInput.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Rk";
    Size designSize{640, 1136};
    float scale = 0;  // window pixels per design point; 0 or less: fit the desktop
    RendererOptions renderer;
};

class Window {
public:
    static constexpr float kMaxScale = 4;
    static constexpr float kDesktopShare = 0.9f;  // of the usable area a fitted window may take

    // Opens the window; nullptr with `error` set when there is no display or it fails.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    // The scale that fits `design` into `usable` (pixels), at most 1.
    static float fitScale(Size design, Size usable);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Size getSize() const;  // window pixels
    float getScale() const { return scale_; }
    Renderer& getRenderer() { return *renderer_; }
    // The phone's notifications, drawn over each frame.
    DeviceNotices& getNotices() { return notices_; }

    // Sets the director's view frame to the window's size (again after a resize).
    void attachView();
    // Handles the pending events; false once the window has been closed.
    bool pumpEvents();
    // Draws the running scene and shows it.
    void present();
    // The frame loop on the wall clock: events, one director step, draw and show, paced to the
    // director's animation interval; for `seconds` (negative: until closed or the director ends).
    void runRealTime(double seconds);

private:
    Window() = default;
    bool fitCanvas();  // the canvas and the texture at the output's size

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    std::unique_ptr<Canvas> canvas_;
    std::unique_ptr<Renderer> renderer_;
    WindowInput input_;
    DeviceNotices notices_;
    float scale_ = 1;
    bool videoReady_ = false;
    bool closed_ = false;
};

}  // namespace engine
