#pragma once
// The login scene's panels that work with a phone number and an SMS code:
// registration by phone (phoneregister, code kind 3), password recovery
// (find, kind 2) and phone binding (bind, kind 1). Each has a code button
// whose countdown (CodeCountdown.h) keeps running when the player goes to
// another panel and stops when the scene leaves.
//
// Code button: dims itself and asks the account backend for a code with the
// phone box's text; code 1 starts the countdown, any other code lights it up
// again (2 and 3 also shake the phone field). Submit: the phone rule, then a
// code must be typed ("请输入验证码..."), then, where a password is set, the
// password rule; the submit button dims until the backend answers. Code 1
// shows the enter panel; a running countdown stops after every answer except
// the recovery's code 2.
//
// The recovery panel can be reached without a connection (after a logout or a
// failed connection): it connects before it sends anything.

#include "view/Layer/AccountFields.h"
#include "view/Layer/CodeCountdown.h"
#include "view/Layer/LoginPanelHost.h"

class LoginPhonePanels {
public:
    explicit LoginPhonePanels(LoginPanelHost& host);

    void initPanelphoneregister(const PanelArgs& args);
    void initPanelfind(const PanelArgs& args);
    void initPanelbind(const PanelArgs& args);

    CodeCountdown& countdown(const std::string& key);  // "phoneregister", "find" or "bind"
    void stopCountdowns();

private:
    struct CodePanel {
        const char* key;
        int kind;  // VERIFY_*
        AccountField phone;
        AccountField code;
        CodeCountdown countdown;
    };
    void makeCodeFields(CodePanel& panel, const char* phoneHolder, const char* phoneHint,
                        const char* codeHolder, AccountFieldOptions codeOptions);
    void bindCodeButton(CodePanel& panel, bool connectFirst);
    // The phone rule and a typed code; false (texts and shakes shown) when either fails.
    bool checkPhoneAndCode(CodePanel& panel);
    void bindReturn(const char* widget, const PanelArgs& args);

    LoginPanelHost& host_;
    CodePanel register_{"phoneregister", VERIFY_PHONE_REGISTER, {}, {}, {}};
    CodePanel find_{"find", VERIFY_FIND_PASSWORD, {}, {}, {}};
    CodePanel bind_{"bind", VERIFY_BIND_PHONE, {}, {}, {}};
    AccountField registerPassword_;
    AccountField registerConfirm_;
    AccountField findPassword_;
    AccountField findConfirm_;
};
