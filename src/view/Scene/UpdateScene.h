#pragma once
// The first scene of every launch: asks the update server through the asset
// manager whether newer packages exist, downloads and unpacks them into the
// writable folder (ahead of the packaged files in the search paths), asks the
// player first when the update is large, offers the download page when only a
// new client will do, and fades (0.5 s) to the login scene with the
// configuration loaded again after an update.
//
// One error counter serves every error kind. Network errors start the update
// again while the counter is at most 10; the 11th shows "网络连接失败" with a
// retry button that starts the count again. File and unpack errors retry the
// same way and, past 10, go on to the login scene with the files already there.
//
// Without an update server in the settings the check answers "no new version".
//
// Dialogs are plain widgets at z 5 (a layer named kAskDialog, kNewClientDialog
// or kRetryDialog holding "box", "text" and the button). The three runners are
// skeleton nodes (runnerName(i)) looping kRunnerAnimation, hidden at first.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Scene.h"

namespace engine {
class AssetsManager;
class LoadingBar;
class Node;
class Sprite;
class Text;
enum class UpdateErrorCode;
}  // namespace engine

class UpdateScene : public engine::Scene {
public:
    static constexpr const char* kName = "UpdateScene";
    static constexpr const char* kVersionKey = "current-version-code";  // device key-value storage
    static constexpr uint64_t kAskAboveBytes = 10485760;                // larger updates ask first
    static constexpr int kMaxErrors = 10;                               // the 11th error acts
    static constexpr int kErrorNewClient = 4;                           // beside the engine's own codes
    static constexpr double kConnectionTimeout = 300;                   // seconds
    static constexpr double kFadeSeconds = 0.5;                         // to the login scene
    static constexpr double kSuccessWaitSeconds = 0.5;
    static constexpr double kLogoFadeSeconds = 0.2;
    static constexpr double kRunnerMoveSeconds = 0.1;
    static constexpr int kDialogZ = 5;
    static constexpr float kBarWidth = 500;  // points; the bar picture is stretched to it
    static constexpr float kBarHeight = 20;
    static constexpr const char* kRunnerFigures[3] = {"20400", "21100", "21200"};  // skeletons in "update/"
    static constexpr const char* kRunnerAnimation = "run";                         // looped
    static constexpr float kRunnerScale = 0.2f;

    // Node names.
    static constexpr const char* kLogo = "logo";
    static constexpr const char* kBar = "bar";
    static constexpr const char* kSlider = "slider";
    static constexpr const char* kStatus = "status";
    static constexpr const char* kAskDialog = "ask_dialog";
    static constexpr const char* kNewClientDialog = "newclient_dialog";
    static constexpr const char* kRetryDialog = "retry_dialog";
    static constexpr const char* kDownloadButton = "btn_download";
    static constexpr const char* kRetryButton = "btn_retry";
    static std::string runnerName(int index);  // "runner_20400", ...

    static std::unique_ptr<engine::Scene> createScene();
    UpdateScene();
    ~UpdateScene() override;

    bool init() override;
    void onEnter() override;
    void update(double dt) override;  // moves the asset manager's transfers on

    int getErrorCount() const { return errors_; }
    int getCurrentRunner() const { return currentRunner_; }  // 0..2

private:
    void buildView();
    void setUpAssetsManager();
    void askAboutUpdate();
    void onUpdateSize(bool fetched, const std::string& text);
    void startUpdate();
    void onProgress(int percent);
    void onError(engine::UpdateErrorCode code);
    void onSuccess();
    void goToLogin();
    void hideLogo();
    void fadeLogo();
    void setStatus(const std::string& text);
    void setBar(float percent);

    engine::Node* showDialog(const char* name, const std::string& text, const char* buttonName,
                             const std::string& buttonTitle);
    void showAskDialog(uint64_t bytes);
    void showNewClientDialog();
    void showRetryDialog();

    std::unique_ptr<engine::AssetsManager> assets_;
    engine::Sprite* logo_ = nullptr;
    engine::LoadingBar* bar_ = nullptr;
    engine::Sprite* slider_ = nullptr;
    engine::Text* status_ = nullptr;
    std::array<engine::Node*, 3> runners_{};
    std::array<float, 3> runnerPercent_{};  // where each runner was last placed
    int currentRunner_ = 0;
    int errors_ = 0;
    bool leaving_ = false;
};
