#pragma once
// What the login panels use of the scene and of the layer that holds them, as
// interfaces, so that the scene, the layer and the phone panels do not include
// one another: LoginScene gives the roads (LoginRoads), LoginLayer the panel
// services (LoginPanelHost).

#include <functional>
#include <optional>
#include <string>

#include "controller/account/account_manager.h"
#include "engine/ui/Button.h"

namespace engine {
class Node;
class Text;
class Widget;
}  // namespace engine

// What a panel's set-up gets: the account record it shows and the way back to where the
// player came from; either may be absent.
struct PanelArgs {
    std::optional<AccountInfo> account;
    std::function<void()> back;
};

// A handshake or game login answer may take this long (seconds) before the panel gives up.
inline constexpr double LOGIN_ANSWER_SECONDS = 10;

// The login scene's roads (view/Scene/LoginScene.h says what each does).
class LoginRoads {
public:
    virtual ~LoginRoads() = default;
    virtual void guestLogin(std::function<void()> done) = 0;
    virtual void playerLogin(std::optional<AccountInfo> info, std::function<void()> done,
                             std::function<void()> back) = 0;
    virtual void connectThen(std::function<void()> connected, std::function<void()> failed) = 0;
};

// The layer's services to the panels it delegates to.
class LoginPanelHost {
public:
    virtual ~LoginPanelHost() = default;
    virtual engine::Node* hostNode() = 0;  // owns the panels' timers; gone with the scene
    virtual LoginRoads& roads() = 0;
    virtual void switchPanel(const std::string& key, PanelArgs args) = 0;
    // Widgets by path in the layout (a miss gives a harmless stand-in).
    virtual engine::Button* button(const std::string& path) = 0;
    virtual engine::Widget* holder(const std::string& path) = 0;
    virtual engine::Text* text(const std::string& path) = 0;
    // `action` on a click of `button`; replaces what it did before.
    virtual void bindClick(engine::Button* button, std::function<void()> action) = 0;
};

// A button whose work is under way is dimmed: not bright, so touches on it do nothing.
inline void dimButton(engine::Button* button) {
    if (button) button->setBright(false);
}
inline void lightButton(engine::Button* button) {
    if (button) button->setBright(true);
}
