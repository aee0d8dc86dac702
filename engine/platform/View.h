#pragma once
// The window or screen the game draws into. Headless it only records its
// title and rectangle. The design resolution maps the game's fixed design
// size onto the frame (the real pixels): show-all scales the design area
// uniformly so all of it is visible and centres it; the rest stays empty.
// Window coordinates are pixels with y down from the frame's top left; design
// coordinates are points with y up from the design area's bottom left.

#include <memory>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {

enum class ResolutionPolicy { ShowAll };

class View {
public:
    // A desktop window (headless: recorded) with a title and a frame rectangle in pixels.
    static std::unique_ptr<View> createWithRect(const std::string& title, const Rect& rect);

    const std::string& getTitle() const { return title_; }
    const Rect& getWindowRect() const { return windowRect_; }
    void setFrameSize(float width, float height);  // the screen's pixels (tests set phone sizes)
    Size getFrameSize() const { return windowRect_.size; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    float getScaleX() const { return scale_; }
    float getScaleY() const { return scale_; }
    Rect getViewPortRect() const;  // the design area's place in the frame, pixels from the bottom left
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return {}; }

    Vec2 windowToDesign(Vec2 windowPoint) const;
    Vec2 designToWindow(Vec2 designPoint) const;

private:
    View(std::string title, Rect rect);
    void updateScale();

    std::string title_;
    Rect windowRect_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    float scale_ = 1;
    Vec2 offset_;  // of the design area in the frame, pixels
};

}  // namespace engine
