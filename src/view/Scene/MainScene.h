#pragma once
// The one scene in which the game is played after login, from the loading
// scene's fade until a logout returns to the login scene or the program ends.
// Named kName like the other scenes, so that logs and scripts can tell it.
// Children by z-order: the screen switcher (0, with the home
// screen and the battle stage at once) and the new-character reveal (0), the
// touch feedback overlay (10), the speed-up chest and the offline barrage
// (9999), the offline report button and result panel (10000), the payment
// notices (10004) and the quit dialog "BACK_LAYER" (10005).
//
// One second after it is built it asks for the offline gains and shows their
// report, lets the payment state show its notices (Android, iOS) and, on a
// player's first login (tutorial step "0_0_0"), stores the step "0_0_1" and
// reveals the squad's girls one by one, 2 s apart. A chest comes every 600 to
// 660 s (the interval drawn anew after each) while the highest stage reached is
// 0 or more. The back key (or backspace) opens the quit dialog, one at a time
// and none over a logout dialog; confirming sends "quit" and ends the program.
// After a full login in place the offline report runs again 1 s later.
//
// The offline report is the hang-up summary (view/Layer/HangupSummary.h).

#include <memory>

#include "engine/scene/NodeRef.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "view/Layer/HangupSummary.h"

struct idle_report;

class MainScene final : public engine::Scene {
public:
    static constexpr const char* kName = "MainScene";
    static constexpr int kSwitcherZ = 0;
    static constexpr int kRevealZ = 0;
    static constexpr int kTouchEffectZ = 10;
    static constexpr int kChestZ = 9999;
    static constexpr int kBarrageZ = hangup_summary::kBarrageZ;
    static constexpr int kReportZ = hangup_summary::kReportZ;
    static constexpr int kQuitDialogZ = 10005;
    static constexpr const char* kQuitDialogName = "BACK_LAYER";
    static constexpr const char* kQuitTitle = "确定退出";
    static constexpr const char* kQuitText = "灵械师大人，确定离开灵械书苑吗？";
    static constexpr float kQuitWidth = 500;
    static constexpr float kQuitHeight = 200;
    static constexpr const char* kReportButtonName = hangup_summary::kButtonName;
    static constexpr const char* kReportCaption = hangup_summary::kOfflineCaption;
    static constexpr const char* kBarrageName = hangup_summary::kBarrageName;
    static constexpr const char* kResultName = hangup_summary::kResultName;
    static constexpr double kAfterBuildSeconds = 1;
    static constexpr double kRevealSeconds = 2;   // between two girls
    static constexpr double kChestSeconds = 600;  // plus up to kChestSpreadSeconds
    static constexpr double kChestSpreadSeconds = 60;
    static constexpr const char* kNewPlayerStep = "0_0_0";
    static constexpr const char* kFirstLoginDoneStep = "0_0_1";

    static std::unique_ptr<engine::Scene> createScene();
    MainScene();

    // Asks for the offline gains and shows their report (on result 1).
    void calOfflineAwards();
    // Arms the chest timer with a new interval.
    void initChestlayer();
    double chestInterval() const { return chestInterval_; }  // seconds, as last drawn

    void onEnter() override;
    void onExit() override;

private:
    void afterBuild();
    void revealSquad();
    void onChestTimer();
    void onBackKey();
    void showOfflineReport(const idle_report& report);
    void listenToSession();

    engine::TimerHandle chestTimer_;
    double chestInterval_ = 0;
};

// The main scene while one exists; cleared when it leaves.
inline engine::NodeRef<MainScene> global_basic_scene;
