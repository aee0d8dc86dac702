#pragma once
// The one node of the main scene under which every full screen lives, and the
// only thing that changes the full screen. Any part of the game asks for a
// screen with the custom event "switchShowLayer" {layerName, returnLayer,
// initparam} (SwitchManageLayerEvents.h); the registry, whose rows
// (SwitchManageLayerInfo.h) live with the screens and reach the switcher
// through SwitchManageState, says how to build and place it. The switcher
// knows no screen class: the bars' parts of a switch are their entries' hooks.
//
// A switch from P to N requested at t = 0 (frames of 1/60 s):
//   0      touches and keys go off (a touch already claimed hears a cancel), P's
//          elements slide out over 0.2 s; further switch requests are ignored;
//   0.3 s  (frame 18) P is removed ("FightLayer" is only hidden), then: the shared
//          background, the bottom bar, the battle stage (shown under "FightLayer"
//          only), N built (or the kept home screen shown) and its elements sliding
//          in over 0.2 s, N's music, the bar's highlight, activeLayerName = N,
//          input back on, the top bar (slid in anew, or removed), "addreturnTitle";
//   0.4 s  (frame 24) the textures nobody holds any more are purged.
// The first switch, run by create, has no slide-out and no wait, and leaves input alone.
//
// Input goes off for touches and keys only: custom events still arrive, so an
// "alert_system" raised by a push during a switch sets its flag. Input comes back
// on every path: a screen whose create throws or yields nothing (logged), and the
// switcher leaving the scene mid-switch. A request without a name, for the active
// screen, for a name the registry lacks, or for an entry without a screen is
// logged (the last two) and ignored.
//
// It also relays "alert_system" to the alert flags (the hub, listening after
// it, marks its buttons), and hands "reloadLayer" (after a full login in place)
// to the active screen.

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "controller/SwitchManageLayerEvents.h"
#include "controller/SwitchManageLayerInfo.h"
#include "controller/SwitchManageState.h"
#include "controller/alert_manager.h"
#include "engine/scene/Layer.h"

class SwitchManageLayer final : public engine::Layer {
public:
    static constexpr const char* kName = "SwitchManageLayer";
    static constexpr double kSlideSeconds = 0.2;
    static constexpr double kSwitchSeconds = 0.3;  // from the request until N is in place
    static constexpr double kPurgeSeconds = 0.1;   // from N in place until the purge
    static constexpr int kBackgroundZ = 0;
    static constexpr const char* kBackgroundSprite = "bg";
    static constexpr float kBackgroundX = 320;
    static constexpr float kBackgroundY = 568;

    // Builds the switcher and runs the switch to `firstLayer` at once.
    static std::unique_ptr<SwitchManageLayer> create(const std::string& firstLayer = "MainLayer");
    SwitchManageLayer();

    // ---- Class-level fields (the Game's SwitchManageState); absent or null without a Game.
    static std::optional<std::string> activeLayerName();
    static const SwitchManageState::Background* bgLayer();
    static engine::Node* layerObject(std::string_view name);

    // Slides the elements of a registry screen in (show) or out. Works on the
    // registry and the screens' nodes alone, so it is called on the class.
    static void switchAniUIElemen(std::string_view name, bool show);

    // The switch; ignored (input untouched) for the active screen, a name without
    // an entry, an entry without a screen, or while a switch is under way.
    void switchLayer(const std::string& name, std::optional<std::string> returnLayer = std::nullopt,
                     std::any initparam = {});
    // From an accepted request until N is in place (input is off meanwhile).
    bool isSwitching() const { return switching_; }

    void onExit() override;

private:
    struct Request {
        std::string previous;
        std::string next;
        std::optional<std::string> returnLayer;
        std::any initparam;
    };

    void listen();
    void firstSwitch(const Request& request);
    void finishSwitch(const Request& request);  // steps B and C
    void removePrevious(const std::string& previous);
    void showNext(const LayerInfo& next, const Request& request);
    void showTopBar(const LayerInfo& next);
    void purge();
    void inputOff();
    void inputOn();

    engine::Node* createScreen(const LayerInfo& info, const std::any& initparam);
    void setBackground(const LayerInfo& next);
    void relayAlert(const alert_system_event& event);
    void reloadActive();

    bool switching_ = false;
    bool inputTakenOff_ = false;
};
