#pragma once
// What the desktop build's phone shows over the game, as a phone's
// notifications do: a banner per notice at the top of the design area, the
// newest on top, each for kShowSeconds of the director's time from when it was
// posted (an SMS code that arrived, say). Drawn after the frame, over it; the
// game's scene graph never holds them, so no touch or layout sees them.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Canvas;
class Node;
class Renderer;

class DeviceNotices {
public:
    static constexpr double kShowSeconds = 8;
    static constexpr float kBannerHeight = 96;  // design points
    static constexpr float kMargin = 12;
    static constexpr size_t kMaxShown = 3;

    DeviceNotices();
    ~DeviceNotices();

    void post(std::string title, std::string text);
    size_t getShownCount() const;  // notices still within their time
    // Draws the notices shown now over what `renderer` last drew into `canvas`.
    void drawOver(Renderer& renderer, Canvas& canvas);

private:
    struct Notice {
        std::string title;
        std::string text;
        double until = 0;  // director seconds
    };
    void dropExpired();

    std::vector<Notice> notices_;  // oldest first
};

}  // namespace engine
