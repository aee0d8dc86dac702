#pragma once
// The scene between a successful login and the main scene. The login scene
// replaces itself with it (no transition) and hands it the player id. It shows
// the login background, the logo and a turning spinner, and runs a chain:
//   1. the player model's login load of that player (playermodel::init);
//   2. the payment state's initialisation (recharge_manager::init);
//   3. the sprite sheets, three every 0.1 s; the first tick that finds none
//      left (the 14th for 38 sheets, 84 frames after step 2 called back)
//      replaces the scene with a new main scene through a 0.5 s tile fade.
// Alert flags of another player than the last one are cleared before the load.
//
// The load is bounded: when steps 1 and 2 have not called back within
// kLoadBoundSeconds (an answer lost for good, an undelivered-purchase check
// answered with neither 1 nor 2), the session ends with the logout dialog of
// code 4, whose confirm leads back to the login scene.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

class LoadingScene : public engine::Scene {
public:
    static constexpr const char* kName = "LoadingScene";
    static std::unique_ptr<engine::Scene> createScene(int64_t playerid);

    static constexpr double kSheetTickSeconds = 0.1;
    static constexpr size_t kSheetsPerTick = 3;
    static constexpr double kTransitionSeconds = 0.5;
    static constexpr double kLoadBoundSeconds = 30;
    static constexpr float kSpinnerBelowCentre = 378;
    static constexpr float kLogoScale = 0.85f;
    static constexpr const char* kSpinnerSkeleton = "skel/ui/UIzhuanquan.json";
    static constexpr const char* kSpinnerAtlas = "skel/ui/UIzhuanquan.atlas";
    static constexpr const char* kSpinnerAnimation = "animation";
    static constexpr const char* kLogoFrame = "login/logo.png";
    static constexpr const char* kBackgroundName = "loading_bg";
    static constexpr const char* kSpinnerName = "loading_spinner";
    static constexpr const char* kLogoName = "loading_logo";
    // The sprite sheets, in loading order.
    static const std::array<const char*, 38> kSheets;

    enum class Step { PlayerModel, Recharge, Sheets, Done, GaveUp };

    explicit LoadingScene(int64_t playerid);

    Step step() const { return step_; }
    size_t sheetsLoaded() const { return sheetsLoaded_; }
    int sheetTicks() const { return sheetTicks_; }

private:
    void build();
    void start();
    void loadSheets();
    void onSheetTick();
    void giveUp();

    int64_t playerid_;
    Step step_ = Step::PlayerModel;
    size_t sheetsLoaded_ = 0;
    int sheetTicks_ = 0;
    engine::TimerHandle sheetTimer_;
    engine::TimerHandle bound_;
};
