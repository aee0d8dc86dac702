/*
 * Keeps a short list of timed notices and paints them as banners stacked down from the top of the
 * design area, newest first. post() gives each notice an end time on the Director's total-time
 * clock, and drawOver() drops the expired ones, builds a temporary node tree and has the Renderer
 * draw it over the canvas.
 */
#include "engine/render/DeviceNotices.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr Color4B kBannerColour{34, 36, 42, 235};
constexpr Color4B kTitleColour{170, 176, 190, 255};
constexpr Color4B kTextColour{255, 255, 255, 255};
constexpr float kTitleSize = 22;
constexpr float kTextSize = 30;

double now() {
    return Director::getInstance()->getTotalTime();
}

}  // namespace

DeviceNotices::DeviceNotices() = default;
DeviceNotices::~DeviceNotices() = default;

void DeviceNotices::post(std::string title, std::string text) {
    notices_.push_back({std::move(title), std::move(text), now() + kShowSeconds});
    // Each post adds one notice, so removing the oldest one is enough to keep the limit.
    if (notices_.size() > kMaxShown) notices_.erase(notices_.begin());
}

void DeviceNotices::dropExpired() {
    const double t = now();
    std::erase_if(notices_, [t](const Notice& n) { return n.until <= t; });
}

size_t DeviceNotices::getShownCount() const {
    const double t = now();
    // Counts by time instead of trusting the list's length, since expired notices stay in it until
    // the next drawOver().
    return static_cast<size_t>(
        std::count_if(notices_.begin(), notices_.end(), [t](const Notice& n) { return n.until > t; }));
}

void DeviceNotices::drawOver(Renderer& renderer, Canvas& canvas) {
    dropExpired();
    if (notices_.empty()) return;
    const Size design = Director::getInstance()->getWinSize();
    if (design.width <= 0 || design.height <= 0) return;
    // The tree lives on the stack for this call only, and the banners go with it.
    Node root;
    root.setContentSize(design);
    float top = design.height - kMargin;
    for (auto it = notices_.rbegin(); it != notices_.rend(); ++it) {
        auto banner = LayerColor::create(kBannerColour, design.width - 2 * kMargin, kBannerHeight);
        // y grows upward and `top` is the banner's upper edge, so its height is subtracted.
        banner->setPosition(kMargin, top - kBannerHeight);
        auto title = Text::create(it->title, "", kTitleSize);
        title->setTextColor(kTitleColour);
        // The title hangs from its top left corner, while the text below stands on its bottom
        // left.
        title->setAnchorPoint({0, 1});
        title->setPosition({16, kBannerHeight - 10});
        banner->addChild(std::move(title));
        auto text = Text::create(it->text, "", kTextSize);
        text->setTextColor(kTextColour);
        text->setAnchorPoint({0, 0});
        text->setPosition({16, 12});
        banner->addChild(std::move(text));
        root.addChild(std::move(banner));
        top -= kBannerHeight + kMargin / 2;
    }
    renderer.drawOver(canvas, &root);
}

}  // namespace engine
