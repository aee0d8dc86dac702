#pragma once
// The hub: the full screen from which the player reaches most systems. The
// screen switcher builds it from its registry ("MainLayer", root
// "mainLayerPanel") each time it is shown and destroys it when another screen
// replaces it; getInstance() is the hub while one is in the scene.
//
// It holds the system buttons with their unlock labels and alert marks, a
// carousel of four banners, the sign-in and share overlays, the hide toggle
// that slides the panels away (showing the girl alone and the look-change
// button), and the girl chosen for the hub (MainLayerGirl).
//
// Buttons act when a touch ends. A system below its unlock gate shows the
// boxed notice "通关第X-Y关后开启<name>！" and opens nothing; an open one asks
// the switcher for its screen and is disabled, so that further taps do nothing
// while the switch runs. Gate texts name stages as the stage labels do, ten to
// a chapter.
//
// The carousel turns every 4 s. A touch that begins on it is the carousel's:
// a swipe of more than 100 points goes to the next banner (right to left) or
// the one before, and restarts the 4 s rhythm; a shorter one taps the banner
// shown, which acts only while no overlay it opened is up (ispanelgo).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scheduler/Scheduler.h"
#include "view/Layer/MainLayerGirl.h"
#include "view/Layer/ScreenLayer.h"

namespace engine {
class Button;
class ImageView;
class Touch;
}  // namespace engine

class MainLayer final : public Screen<MainLayer> {
public:
    static constexpr const char* kClassName = "MainLayer";
    static constexpr const char* kLayoutFile = "StageRes/MainScene.UiJson";
    static constexpr const char* kRootName = "mainLayerPanel";
    static constexpr bool showTopcost = true;  // the top currency bar shows over the hub

    // ---- Overlays and their z-orders on the hub.
    static constexpr int kSignZ = 20;
    static constexpr int kShareZ = 88;
    static constexpr int kActivityZ = 99;
    static constexpr int kNoticeZ = 20;

    // ---- Unlock labels on the gated buttons.
    static constexpr const char* kLockLabelName = "lock_label";
    static constexpr float kLockLabelWidth = 145;
    static constexpr float kLockLabelHeight = 25;

    // ---- The hide toggle.
    static constexpr double kPanelMoveSeconds = 0.5;
    static constexpr engine::Vec2 kThirdListShown{122, 955}, kThirdListHidden{122, 1200};
    static constexpr engine::Vec2 kSecondListShown{210, 696}, kSecondListHidden{660, 696};
    static constexpr engine::Vec2 kNoticeShown{322, 137}, kNoticeHidden{960, 137};

    // ---- The carousel.
    static constexpr int kBannerCount = 4;
    static constexpr double kBannerSeconds = 4;
    static constexpr double kBannerFadeSeconds = 0.5;  // out, then in
    static constexpr float kSwipeDistance = 100;
    static constexpr float kDotSpacing = 50;
    static constexpr const char* kDotName = "slide_dot";  // the copies "slide_dot1" .. "slide_dot4"
    static constexpr int kInstancePanelOfBanner = 3;      // banner 4 opens the dungeons on this panel

    static std::unique_ptr<MainLayer> create();
    MainLayer();
    ~MainLayer() override;

    // Puts or takes away the mark of a system's hub button (alert_manager::add_alert); a code
    // without a hub button is ignored.
    void system_alert(int64_t code, bool show);
    // Shakes the screen (the girl's annoyed lines end with it): three passes i = 1, 2, 3 of amplitude (10x /
    // i, 10y / i), step 0.05 / i^2 s, moving the switcher's background by +a, -a, -a, +a.
    void shake_screen(double x, double y);

    // ---- State, for the girl and for tests.
    bool isPanelShown() const { return panelShown_; }
    int bannerShown() const;  // 1..4
    int bannerCounter() const { return counter_; }
    bool ispanelgo() const { return ispanelgo_; }
    MainLayerGirl& girl() { return *girl_; }
    engine::Button* systemButton(int alertCode) const;  // null when the hub has none for the code

protected:
    void onScreenEnter() override;
    void onScreenExit() override;

private:
    struct SystemButton;
    static const SystemButton kSystemButtons[];

    void wireSystemButtons();
    void addLockLabel(engine::Button* button, int gate);
    void buttonsCallBack(engine::Button* button, const SystemButton& entry);
    void showMarks();
    void openSign(engine::Button* button);
    void slideElements(bool in);
    void toggleHide(engine::Button* toggle);

    void showImage();
    void showBanner(int banner);
    void restartBannerTimer();
    bool carouselTouchBegan(engine::Touch* touch);
    void carouselTouchEnded(engine::Touch* touch);
    void tapBanner(int banner);
    void closeOverlay();

    std::map<int, engine::Button*> main_buttons_;  // by alert code
    engine::Button* setting_ = nullptr;
    engine::Button* share_ = nullptr;
    engine::Widget* thirdList_ = nullptr;
    engine::Widget* secondList_ = nullptr;
    engine::Widget* notice_ = nullptr;
    engine::ImageView* activity_ = nullptr;
    engine::Button* changeModel_ = nullptr;
    bool panelShown_ = true;
    bool ispanelgo_ = true;
    bool leaving_ = false;  // set while the hub leaves the scene: overlay callbacks do nothing
    int counter_ = 0;
    engine::TimerHandle actScheduler_;
    engine::Vec2 swipeStart_;
    std::unique_ptr<MainLayerGirl> girl_;
};
