/*
 * Owns an SDL window with its renderer and texture, and runs the frame loop on them. open() builds
 * the parts in order; when a step fails, the half-built object is dropped and its destructor
 * releases just what exists. Each turn of runRealTime() handles events, steps the director and
 * presents. A resize reaches the director's view from the event pump, and the canvas at the next
 * present().
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace engine {

float Window::fitScale(Size design, Size usable) {
    if (design.width <= 0 || design.height <= 0 || usable.width <= 0 || usable.height <= 0) return 1;
    // For a 640 x 1136 design on 1920 x 1040 usable pixels the candidates are 1, 2.7 and 936 /
    // 1136, so the scale is about 0.82.
    return std::min(
        {1.0f, usable.width * kDesktopShare / design.width, usable.height * kDesktopShare / design.height});
}

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    std::unique_ptr<Window> w(new Window);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // Set only after the init succeeded, so that the destructor's quit matches it.
    w->videoReady_ = true;
    float scale = options.scale;
    // Written as a negation so that NaN also falls back to fitting.
    if (!(scale > 0)) {
        SDL_Rect usable{0, 0, 0, 0};
        // An empty area makes fitScale() answer 1, so a failed query opens the window at design
        // size.
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
        scale = fitScale(options.designSize, Size(usable.w, usable.h));
    }
    w->scale_ = std::min(scale, kMaxScale);
    const int width = std::max(1, roundPixel(options.designSize.width * w->scale_));
    const int height = std::max(1, roundPixel(options.designSize.height * w->scale_));
    // SDL reads this hint when a texture is created, so it has to be set before fitCanvas() makes
    // the frame texture.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, SDL_WINDOW_RESIZABLE);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->sdlRenderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED);
    if (!w->sdlRenderer_) w->sdlRenderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->sdlRenderer_) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    w->renderer_ = std::make_unique<Renderer>(options.renderer);
    // Done once here so that a failure is reported by open() and not met at the first frame.
    if (!w->fitCanvas()) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_StartTextInput();
    return w;
}

Window::~Window() {
    // Reverse order of creation: the texture belongs to the renderer, and the renderer to the
    // window.
    if (frame_) SDL_DestroyTexture(frame_);
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Size Window::getSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void Window::attachView() {
    if (View* view = Director::getInstance()->getView()) {
        const Size s = getSize();
        view->setFrameSize(s.width, s.height);
    }
}

bool Window::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) closed_ = true;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) attachView();
        input_.handle(event);
    }
    return !closed_;
}

bool Window::fitCanvas() {
    int w = 0, h = 0;
    // The renderer's output is measured, not the window, because the two can differ on
    // high-density displays. With no output area the answer is false and present() skips the
    // frame.
    if (SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    if (canvas_ && frame_ && canvas_->getWidth() == w && canvas_->getHeight() == h) return true;
    if (frame_) SDL_DestroyTexture(frame_);
    canvas_ = std::make_unique<Canvas>(w, h);
    frame_ = SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    return frame_ != nullptr && canvas_->getWidth() > 0;
}

void Window::present() {
    if (!fitCanvas()) return;
    renderer_->drawFrame(*canvas_);
    notices_.drawOver(*renderer_, *canvas_);
    // The pitch is in bytes: four for each ARGB8888 pixel.
    SDL_UpdateTexture(frame_, nullptr, canvas_->getPixels(), canvas_->getWidth() * 4);
    SDL_RenderCopy(sdlRenderer_, frame_, nullptr, nullptr);
    SDL_RenderPresent(sdlRenderer_);
}

void Window::runRealTime(double seconds) {
    using Clock = std::chrono::steady_clock;
    Director* director = Director::getInstance();
    const auto interval = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(director->getAnimationInterval()));
    const auto start = Clock::now();
    auto next = start;
    attachView();
    while (!director->isEnded() && pumpEvents()) {
        // Checked before the step, so a duration of 0 runs no frame at all.
        if (seconds >= 0 && Clock::now() - start >= std::chrono::duration<double>(seconds)) break;
        director->step();
        present();
        // The deadline advances from the previous deadline, not from now, so a slightly late frame
        // is made up by shorter sleeps. At 60 frames a second the limit of 15 intervals below is
        // 250 ms.
        next += interval;
        const auto now = Clock::now();
        if (now > next + interval * 15) next = now;  // far behind: do not burst to catch up
        std::this_thread::sleep_until(next);
    }
}

}  // namespace engine
