#pragma once
// The login scene, between the hot update and the loading scene. On a cold
// start it logs a stored account in by itself; otherwise, and after every
// logout, it offers the account panels (view/Layer/LoginLayer.h). Every road
// ends on the enter panel, whose game login replaces the scene by the loading
// scene with the player id.
//
// Start (init): the loading music, the account backend's init, the panels, the
// logo (shown at scale 2, shrinking to 0.85 in 0.3 s), the relay of the
// "alert_main" push (one per Game, kept for the run: it raises "alert_system"
// as an alert_system_event {system, show = true}, then "updateRedDot"), and
// kAutoLoginDelay after the scene starts (the transition into it ended) the
// stored account decides:
//   stored account       cold start            after a logout
//   1 registered         playerLogin with it   the login panel filled in, no return button
//   2 known guest        guestLogin            the choose panel
//   3 nothing usable     the choose panel      the choose panel
//
// Connecting: a socket that does not open, or a LOGIN handshake that gets no
// answer within LOGIN_ANSWER_SECONDS (the session is then closed), shows the boxed
// notice "灵械终端连接失败，请检查网络>_<" and takes the caller's way out, so no
// button stays dimmed.
//
// While the scene runs, global_logout() lands in logout(): the session closes
// and the panels of the stored account show, with no dialog.

#include <functional>
#include <memory>
#include <optional>

#include "controller/account/account_manager.h"
#include "data/audio_constants.h"
#include "engine/scene/Scene.h"
#include "view/Layer/LoginPanelHost.h"

class LoginLayer;

class LoginScene : public engine::Scene, public LoginRoads {
public:
    static constexpr const char* kName = "LoginScene";
    static constexpr const char* kMusic = data::LOADING_BGM;
    static constexpr float kMusicVolume = 0.8f;
    static constexpr const char* kLogoName = "logo";
    static constexpr const char* kLogoFrame = "login/logo.png";
    // The atlases of the login pictures and the shared panels and buttons, loaded here: the scene
    // shows before the loading scene loads the rest.
    static constexpr const char* kSheets[] = {"login.plist", "public0.plist"};
    static constexpr double kAutoLoginDelay = 0.1;  // seconds after the start

    // The scene with init run; `fromLogout` when the logout dialog opens it.
    static std::unique_ptr<engine::Scene> createScene(bool fromLogout = false);
    LoginScene();
    ~LoginScene() override;
    bool init(bool fromLogout);

    bool isFromLogout() const { return fromLogout_; }
    LoginLayer* layer() const { return layer_; }

    // Connect, then the guest's account step: the enter panel on code 1; a socket failure shows
    // the notice and the choose panel. `done` runs when the road ends.
    void guestLogin(std::function<void()> done = {}) override;
    // Connect, then with `info` the account login (the enter panel on code 1, else the login panel
    // with info and back), without it the login panel with back. A socket failure shows the
    // notice and the login panel with info and back.
    void playerLogin(std::optional<AccountInfo> info = {}, std::function<void()> done = {},
                     std::function<void()> back = {}) override;
    // The scene's part of a logout, whatever the code (see above).
    void logout(int code);
    // Connects; `connected` runs after the LOGIN handshake (at once when connected already), or
    // `failed` after the notice when the socket does not open or the handshake is not answered in
    // time. A scene gone meanwhile runs neither.
    void connectThen(std::function<void()> connected, std::function<void()> failed) override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

private:
    void startMusic();
    void addLogo();
    void relayAlerts();
    void autoLogin();

    LoginLayer* layer_ = nullptr;
    bool fromLogout_ = false;
    bool started_ = false;
};
