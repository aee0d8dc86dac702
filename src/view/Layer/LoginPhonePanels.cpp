/*
 * Sets up three login panels that take a phone number and a code. Each set-up goes through
 * makeCodeFields, binds the code button, then the submit button and the way back. A submit checks
 * the boxes' text, dims its button, sends through account_manager and lets the answer's code
 * choose what follows. Fields and countdowns are members, so they outlast a panel switch, while
 * the buttons are looked up by path and bound again on each showing. Answers test the host node
 * before they touch this object.
 */
#include "view/Layer/LoginPhonePanels.h"

#include "controller/global_func.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kPasswordHint = "密码由数字与字母组成， 6-24位";
constexpr const char* kCodeHint = "请输入验证码";
constexpr float kCodeBoxWidth = 220;  // the code box is narrower than the others

// A key other than the first two gives panel_bind, so a further panel needs a line of its own
// here. The std::string makes the comparison go by content instead of by pointer.
const char* panelWidget(const char* key) {
    if (std::string(key) == "phoneregister") return "panel_phone_register";
    if (std::string(key) == "find") return "panel_find";
    return "panel_bind";
}

std::string path(const char* panel, const char* widget) {
    return std::string(panel) + "/" + widget;
}

}  // namespace

LoginPhonePanels::LoginPhonePanels(LoginPanelHost& host) : host_(host) {}

// An unknown key gives the registration countdown, because a reference has to be returned.
CodeCountdown& LoginPhonePanels::countdown(const std::string& key) {
    if (key == find_.key) return find_.countdown;
    if (key == bind_.key) return bind_.countdown;
    return register_.countdown;
}

void LoginPhonePanels::stopCountdowns() {
    for (CodePanel* p : {&register_, &find_, &bind_}) {
        if (p->countdown.isRunning()) p->countdown.stop();
    }
}

void LoginPhonePanels::makeCodeFields(CodePanel& panel, const char* phoneHolder, const char* phoneHint,
                                      const char* codeHolder, AccountFieldOptions codeOptions) {
    const char* widget = panelWidget(panel.key);
    // exists() tells a first showing from a later one, so the countdown is attached once and a
    // running one is left alone when the player comes back. The test has to stay above
    // panel.phone.create, which makes the box exist.
    if (!panel.phone.exists()) {
        engine::Button* button = host_.button(path(widget, "button_code"));
        panel.countdown.attach(host_.hostNode(), button, host_.text(path(widget, "button_code/Label_338")));
    }
    panel.phone.create(host_.holder(path(widget, phoneHolder)), {phoneHint});
    codeOptions.placeholder = kCodeHint;
    // A width of zero or less means the caller chose none and becomes 220. The caller's name and
    // background pass through unchanged, but its placeholder is overwritten just above.
    if (codeOptions.width <= 0) codeOptions.width = kCodeBoxWidth;
    panel.code.create(host_.holder(path(widget, codeHolder)), codeOptions);
    // The listener keeps a reference to `panel` beyond this call, so callers must pass a member
    // and not a local.
    panel.phone.onEditingEnded([&panel] { showVerdict(checkPhone(panel.phone.text()), &panel.phone); });
}

// With connectFirst the code is asked for from the connection's success callback; without it,
// straight from the click.
void LoginPhonePanels::bindCodeButton(CodePanel& panel, bool connectFirst) {
    engine::Button* codeButton = host_.button(path(panelWidget(panel.key), "button_code"));
    host_.bindClick(codeButton,
                    [this, &panel, connectFirst, ref = engine::NodeRef<engine::Button>(codeButton)] {
                        auto ask = [this, &panel, ref] {
                            askForCode(host_.hostNode(), panel.phone, panel.countdown, ref.get(), panel.kind);
                        };
                        if (!connectFirst) {
                            ask();
                            return;
                        }
                        // Dimmed before the connection starts, so that a second touch cannot start
                        // another one. If the connection fails no code is asked for, and the
                        // failure callback has to light the button again.
                        dimButton(ref.get());
                        engine::NodeRef<engine::Node> self(host_.hostNode());
                        host_.roads().connectThen(
                            [self, ask] {
                                // The host layer owns this object, so a live host node also means
                                // that `this` and `panel` inside `ask` are still valid.
                                if (self) ask();
                            },
                            [ref] { lightButton(ref.get()); });
                    });
}

// Stops at the first failure, so a bad phone number and an empty code are not reported together.
// The code is tested for emptiness alone; whether it is right is for the backend to say.
bool LoginPhonePanels::checkPhoneAndCode(CodePanel& panel) {
    if (!showVerdict(checkPhone(panel.phone.text()), &panel.phone)) return false;
    if (panel.code.text().empty()) {
        global_riseWord(EMPTY_CODE_TEXT);
        return false;
    }
    return true;
}

void LoginPhonePanels::bindReturn(const char* widget, const PanelArgs& args) {
    // `back` is copied because `args` is a reference that need not last until the click. It may be
    // empty, and calling an empty std::function throws.
    host_.bindClick(host_.button(path(widget, "return")), [back = args.back] {
        if (back) back();
    });
}

// ============================================================ phone registration

void LoginPhonePanels::initPanelphoneregister(const PanelArgs& args) {
    const char* widget = panelWidget(register_.key);
    makeCodeFields(register_, "input_name", "请输入手机号码", "input_phone_code", {});
    // On this panel the holder input_code takes the password and input_phone_code the SMS code; on
    // the bind panel input_code takes the SMS code.
    registerPassword_.create(host_.holder(path(widget, "input_code")), {kPasswordHint, true});
    registerConfirm_.create(host_.holder(path(widget, "confirm_code")), {kPasswordHint, true});
    registerConfirm_.onEditingEnded([this] {
        showVerdict(checkAccountPassword(registerPassword_.text(), registerConfirm_.text()),
                    &registerPassword_, &registerConfirm_);
    });
    bindCodeButton(register_, false);

    engine::Button* submit = host_.button(path(widget, "button_login"));
    // A button left dimmed by an earlier showing starts this one lit.
    lightButton(submit);
    engine::NodeRef<engine::Node> self(host_.hostNode());
    host_.bindClick(submit, [this, self, ref = engine::NodeRef<engine::Button>(submit)] {
        if (!checkPhoneAndCode(register_)) return;
        // The password is checked before anything is sent: the server keeps what it is given.
        const std::string password = registerPassword_.text();
        if (!showVerdict(checkAccountPassword(password, registerConfirm_.text()), &registerPassword_,
                         &registerConfirm_))
            return;
        dimButton(ref.get());
        account_manager::getInstance().playerRegisterWithPhone(
            {register_.phone.text(), register_.code.text(), password},
            [this, self, ref](int code, const AccountInfo& account) {
                if (!self) return;
                // The record is handed on for the enter panel to show; the empty second member
                // means no way back.
                if (code == 1) host_.switchPanel("enter", {account, {}});
                lightButton(ref.get());
                register_.countdown.stop();
            });
    });
    bindReturn(widget, args);
}

// ============================================================ password recovery

void LoginPhonePanels::initPanelfind(const PanelArgs& args) {
    const char* widget = panelWidget(find_.key);
    AccountFieldOptions codeOptions;
    codeOptions.name = "editbox_1";
    codeOptions.background = "name_bg_1";
    // Both boxes go into the one holder input_name, so the code box gets a name and a background
    // of its own to be told apart from the phone box.
    makeCodeFields(find_, "input_name", "请输入手机号", "input_name", codeOptions);
    findPassword_.create(host_.holder(path(widget, "input_code")),
                         {"请输入新密码,由数字与字母组成,6-24位", true});
    findConfirm_.create(host_.holder(path(widget, "confirm_code")), {"请再次输入密码", true});
    findConfirm_.onEditingEnded([this] {
        showVerdict(checkAccountPassword(findPassword_.text(), findConfirm_.text()), &findPassword_,
                    &findConfirm_);
    });
    bindCodeButton(find_, true);

    // Despite its path, button_return submits this panel; the way back is the widget "return",
    // bound at the end.
    engine::Button* confirm = host_.button(path(widget, "button_return"));
    lightButton(confirm);
    engine::NodeRef<engine::Node> self(host_.hostNode());
    host_.bindClick(confirm, [this, self, ref = engine::NodeRef<engine::Button>(confirm)] {
        if (!checkPhoneAndCode(find_)) return;
        // The texts are copied once, before connecting. What was checked is then what is sent,
        // even if the player edits a box while the connection is being made.
        const FindPasswordInfo info{find_.phone.text(), find_.code.text(), findPassword_.text()};
        if (!showVerdict(checkAccountPassword(info.password, findConfirm_.text()), &findPassword_,
                         &findConfirm_))
            return;
        dimButton(ref.get());
        host_.roads().connectThen(
            [this, self, ref, info] {
                if (!self) return;
                account_manager::getInstance().findbackPassword(
                    info, [this, self, ref](int code, const AccountInfo& account) {
                        if (!self) return;
                        // Comes before the test for code 2, so the button is lit after each
                        // answer. Code 1 leads to the enter panel and stops the countdown, code 2
                        // leaves the panel and the countdown as they are, and another code stays
                        // here but stops the countdown.
                        lightButton(ref.get());
                        if (code == 2) return;  // the countdown goes on: the code is still good
                        if (code == 1) host_.switchPanel("enter", {account, {}});
                        find_.countdown.stop();
                    });
            },
            [ref] { lightButton(ref.get()); });
    });
    bindReturn(widget, args);
}

// ============================================================ phone binding

void LoginPhonePanels::initPanelbind(const PanelArgs& args) {
    const char* widget = panelWidget(bind_.key);
    makeCodeFields(bind_, "input_name", "请输入手机号码", "input_code", {});
    bindCodeButton(bind_, false);

    engine::Button* submit = host_.button(path(widget, "button_login"));
    lightButton(submit);
    engine::NodeRef<engine::Node> self(host_.hostNode());
    host_.bindClick(submit, [this, self, ref = engine::NodeRef<engine::Button>(submit)] {
        if (!checkPhoneAndCode(bind_)) return;
        // Sends without connectThen, unlike the recovery panel, so a connection is expected to be
        // there already.
        dimButton(ref.get());
        account_manager::getInstance().accountBind({bind_.phone.text(), bind_.code.text()},
                                                   [this, self, ref](int code, const AccountInfo& account) {
                                                       if (!self) return;
                                                       if (code == 1)
                                                           host_.switchPanel("enter", {account, {}});
                                                       lightButton(ref.get());
                                                       bind_.countdown.stop();
                                                   });
    });
    bindReturn(widget, args);
}
