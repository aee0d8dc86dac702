#pragma once
// The pop-up that turns the guest the player is logged in with into a
// registered account, by name and password or by phone, SMS code and
// password, while the game runs. It shows the login layout with only its
// choice panel at first (the layout's root takes every touch, so nothing
// below can be touched):
//   choice  panel_register        return closes without the callback; button_fastlogin: by name;
//                                 button_login: by phone
//   name    panel_regsiter        return: back to the choice; button_login registers
//   phone   panel_phone_register  return: back to the choice; button_code asks for a code;
//                                 button_login registers
// Boxes are made the first time their panel opens and keep their text for the
// pop-up's life. The rules (AccountRules.h) run when the player leaves the
// name, confirmation or phone box and again on register; nothing is sent
// while one fails.
//
// By name: the message box "绑定账号成功" / "玩家账号：" + name inside the pop-up
// (z 5, 500 x 250); confirming runs the completion callback and closes it.
// By phone: the boxed notice "账号绑定成功", the callback, and it closes. The
// code countdown keeps running across panels and stops when the pop-up leaves.
// Answers that come after it closed do nothing.

#include <functional>
#include <memory>

#include "view/Layer/AccountFields.h"
#include "view/Layer/CodeCountdown.h"
#include "view/Layer/ScreenLayer.h"

class AccountbindingLayer : public Screen<AccountbindingLayer> {
public:
    static constexpr const char* kLayout = "StageRes/login.UiJson";
    static constexpr const char* kDoneBoxName =
        "bind_done_box";  // the message box after a registration by name
    static constexpr int kDoneBoxZ = 5;

    // `done` runs once a registration succeeded, just before the pop-up closes.
    static std::unique_ptr<AccountbindingLayer> create(std::function<void()> done = {});
    explicit AccountbindingLayer(std::function<void()> done);

protected:
    void onScreenExit() override;

private:
    void show(const char* panel);
    void openNamePanel();
    void openPhonePanel();
    void registerByName();
    void registerByPhone();
    void close();

    std::function<void()> done_;
    AccountField name_;
    AccountField namePassword_;
    AccountField nameConfirm_;
    AccountField phone_;
    AccountField code_;
    AccountField phonePassword_;
    AccountField phoneConfirm_;
    CodeCountdown countdown_;
};
