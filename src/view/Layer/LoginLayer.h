#pragma once
// The panels of the login scene, on the layout "StageRes/login.UiJson" with
// the background LOGINBG. One panel shows at a time: switchPanel fades the
// shown one out (0.2 s, then hidden), and the new one waits 0.2 s, shows and
// fades in over 0.2 s; its set-up (initPanel + key) runs at once with the
// arguments given and binds its buttons anew on every showing. Input boxes
// are made on a panel's first showing and keep their text for the scene's life.
//
//   key             widget                 set-up
//   choose          panel_login            guest start, account login
//   login           panel_login_into       name and password, register, forgotten password
//   registerchoose  panel_register         register by name or by phone
//   register        panel_regsiter         name, password, confirmation
//   usercenter      panel_user_center      the account shown, switch account, binding
//   enter           panel_enter            the game login, notices, user centre
//   phoneregister, find, bind              LoginPhonePanels.h
//
// Buttons: a touch acts when it ends; a button whose work is under way is
// dimmed (not bright: touches do nothing) until that work ends. Rule failures
// show their rising texts and shakes (AccountRules.h) and send nothing.
//
// The code countdowns of the phone panels stop when the layer leaves the scene.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "controller/account/account_manager.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "view/Layer/AccountFields.h"
#include "view/Layer/LoginPanelHost.h"
#include "view/Layer/ScreenLayer.h"

class LoginPhonePanels;

inline constexpr const char* GUEST_NAME_PREFIX = "游客#";
inline constexpr const char* SWITCH_GUEST_TITLE = "切换账号";
inline constexpr const char* SWITCH_GUEST_TEXT =
    "当前为游客账号，游客编号是找回它的唯一凭证，切换后无法再登录该游客。确定切换吗？";

class LoginLayer : public Screen<LoginLayer>, public LoginPanelHost {
public:
    static constexpr const char* kLayout = "StageRes/login.UiJson";
    static constexpr double kFadeSeconds = 0.2;
    static constexpr const char* kAccountLabelFrame = "login/Load strip-bg4.png";
    static constexpr const char* kAccountLabelName = "account_label";  // in panel_enter, holds "name"
    static constexpr const char* kBindPhonePicture = "login/bind_phone.png";
    static constexpr const char* kBindPicture = "login/bind.png";
    // The question before a guest is switched away from (a DialogLayer; a tap beside it cancels).
    static constexpr const char* kSwitchGuestBoxName = "switch_guest_box";

    static constexpr int kNoticeBoardZ = 20;  // in the scene

    explicit LoginLayer(LoginRoads& roads);
    ~LoginLayer() override;

    // ---- Panels.
    void switchPanel(const std::string& key, PanelArgs args = {}) override;
    const std::string& curpanel() const { return curpanel_; }
    engine::Widget* panel(const std::string& key) const;  // nullptr for an unknown key
    static const char* panelWidget(const std::string& key);

    void initPanelchoose();
    void initPanellogin(const PanelArgs& args);
    void initPanelregisterchoose(const PanelArgs& args);
    void initPanelregister(const PanelArgs& args);
    void initPanelusercenter(const PanelArgs& args);
    void initPanelenter(const PanelArgs& args);

    // Sends "get_notice_id" and opens the notice board on result 1; `sender` stays dimmed until
    // the answer (or the give-up).
    void get_notice(engine::Widget* sender);

    // The text a record is shown by: the account's name, or "游客#" and the guest id.
    static std::string accountTitle(const AccountInfo& account);

    // ---- LoginPanelHost.
    engine::Node* hostNode() override { return this; }
    LoginRoads& roads() override { return roads_; }
    engine::Button* button(const std::string& path) override { return require<engine::Button>(path); }
    engine::Widget* holder(const std::string& path) override { return require<engine::Widget>(path); }
    engine::Text* text(const std::string& path) override { return require<engine::Text>(path); }
    void bindClick(engine::Button* button, std::function<void()> action) override;

protected:
    void onScreenExit() override;

private:
    void lookUpPanels();
    void runSetUp(const std::string& key, const PanelArgs& args);
    void confirmSwitchingGuest(std::function<void()> proceed);
    void enterGame();
    void finishEnterAttempt(bool lightButtons);

    LoginRoads& roads_;
    std::map<std::string, engine::Widget*> panelList_;
    std::string curpanel_;
    std::unique_ptr<LoginPhonePanels> phonePanels_;

    AccountField loginName_;
    AccountField loginPassword_;
    AccountField registerName_;
    AccountField registerPassword_;
    AccountField registerConfirm_;

    engine::Text* accountLabel_ = nullptr;  // made on the enter panel's first showing
    uint64_t userCenterShowing_ = 0;        // answers for an older showing are dropped
    uint64_t enterAttempt_ = 0;  // the game login under way; a late answer of an older one is dropped
    engine::TimerHandle enterTimeout_;
};
