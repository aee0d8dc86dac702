#pragma once
// Ends the session when the server, the network or the account backend puts
// the player out, with a message box by code:
//   1 maintenance, 2 logged in elsewhere, 3 account flagged (confirming ends
//   the program), 4 connection lost, 5 login refused; any other code as 5.
// On the login scene the code goes to the scene's own logout and nothing else
// happens. Elsewhere the session closes (network::closeForLogout: every
// recovery loop stops, the connection closes, the retry pool stops and
// forgets every request, and net_closed tells the battle to release its
// fighters), and the box waits on the running scene at z 10001; confirming
// opens a login scene after a logout. One box at a time: a logout while one
// is shown closes the session again and adds no second box.
//
// The box is the view's (ManagerFeedback::showLogoutDialog): a DialogLayer (500 x 250,
// one confirm button, no closing by a tap beside it) named LOGOUT_DIALOG_NAME; its
// button is at LOGOUT_CONFIRM_PATH.

#include <functional>
#include <memory>

#include "engine/scene/Scene.h"
#include "network/net_events.h"  // the LOGOUT_ codes
#include "network/net_owner.h"

inline constexpr int LOGOUT_DIALOG_Z = 10001;
inline constexpr const char* LOGOUT_DIALOG_NAME = "logout_dialog";
inline constexpr const char* LOGOUT_CONFIRM_PATH = "logout_dialog/dialog_panel/dialog_confirm";

struct LogoutTexts {
    const char* title;
    const char* text;
};
LogoutTexts logoutTexts(int code);

void global_logout(int code);

// What the login scene lends the logout while it exists: its own logout, and
// how a new one is made. The scene registers itself as the owner; once it is
// gone the session's part of the logout (network::defaultLoginSceneLogout) and
// a bare scene named "LoginScene" stand in. Owned by the Game.
class login_scene_routes {
public:
    static login_scene_routes& getInstance();  // the Game's

    void setLogout(Owner owner, std::function<void(int code)> logout);
    void setCreate(Owner owner, std::function<std::unique_ptr<engine::Scene>(bool fromLogout)> create);

    // Runs the scene's logout; false when none is registered or its owner is gone.
    bool logout(int code) const;
    std::unique_ptr<engine::Scene> create(bool fromLogout) const;

private:
    Owner logoutOwner_;
    std::function<void(int)> logout_;
    Owner createOwner_;
    std::function<std::unique_ptr<engine::Scene>(bool)> create_;
};
