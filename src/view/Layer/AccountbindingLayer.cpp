/*
 * Lets a player bind an account by user name or by phone, through panels of one layout of which
 * one shows at a time. Each panel gets its fields and handlers when first opened. Submitting
 * checks the fields, dims the button and sends the request; the reply either lights the button
 * again or leads to done_ and then close. Replies arrive later, so they reach the layer through a
 * NodeRef and do nothing if it has gone.
 */
#include "view/Layer/AccountbindingLayer.h"

#include "controller/account/account_manager.h"
#include "controller/global_func.h"
#include "view/Layer/DialogLayer.h"
#include "view/Layer/LoginPanelHost.h"

namespace {

// These strings are lookup keys for the layout's children. The first two differ only in the order
// of two letters yet name different panels, so keep each exactly as spelled.
constexpr const char* kChoice = "panel_register";
constexpr const char* kNamePanel = "panel_regsiter";
constexpr const char* kPhonePanel = "panel_phone_register";
constexpr const char* kPasswordHint = "密码由数字与字母组成， 6-24位";
constexpr float kCodeBoxWidth = 220;
constexpr float kDoneBoxWidth = 500;
constexpr float kDoneBoxHeight = 250;

// Widgets are looked up by panel and name because names such as "input_name", "return" and
// "button_login" occur in both forms.
std::string at(const char* panel, const char* widget) {
    return std::string(panel) + "/" + widget;
}

}  // namespace

std::unique_ptr<AccountbindingLayer> AccountbindingLayer::create(std::function<void()> done) {
    return std::make_unique<AccountbindingLayer>(std::move(done));
}

AccountbindingLayer::AccountbindingLayer(std::function<void()> done)
    : Screen("AccountbindingLayer", kLayout), done_(std::move(done)) {
    setCascadeOpacityEnabled(true);
    // The choice panel comes first; the two forms stay without edit boxes until their button is
    // pressed.
    show(kChoice);
    onClick(require<engine::Button>(at(kChoice, "return")), [this](engine::Widget*) { close(); });
    onClick(require<engine::Button>(at(kChoice, "button_fastlogin")),
            [this](engine::Widget*) { openNamePanel(); });
    onClick(require<engine::Button>(at(kChoice, "button_login")),
            [this](engine::Widget*) { openPhonePanel(); });
}

// Shows the child with this name and hides its siblings, so a name that matches no child hides
// them all. Text typed in a hidden form stays, as its boxes are not rebuilt.
void AccountbindingLayer::show(const char* panel) {
    engine::Widget* root = layoutRoot();
    if (!root) return;
    for (engine::Node* child : root->getChildren()) {
        const bool shown = child->getName() == panel;
        child->setVisible(shown);
        child->setOpacity(shown ? 255 : 0);
    }
}

void AccountbindingLayer::onScreenExit() {
    if (countdown_.isRunning()) countdown_.stop();
}

void AccountbindingLayer::close() {
    // close is called from click handlers and reply callbacks of this very layer, so removal waits
    // for the end of the frame and the running callback keeps its objects.
    removeFromParentAtFrameEnd();
}

// ============================================================ by name

void AccountbindingLayer::openNamePanel() {
    show(kNamePanel);
    // Built once: on later visits only show runs, which keeps the typed text and avoids adding a
    // second set of boxes and listeners.
    if (!name_.exists()) {
        name_.create(require<engine::Widget>(at(kNamePanel, "input_name")),
                     {"用户名由数字与字母组成，6-24位", false, true});
        namePassword_.create(require<engine::Widget>(at(kNamePanel, "input_code")), {kPasswordHint, true});
        nameConfirm_.create(require<engine::Widget>(at(kNamePanel, "confirm_code")), {kPasswordHint, true});
        name_.onEditingEnded([this] { showVerdict(checkAccountName(name_.text()), &name_); });
        // Only the confirmation box checks the pair. Checking when the first password box closes
        // would report a mismatch before the player could repeat the password.
        nameConfirm_.onEditingEnded([this] {
            showVerdict(checkAccountPassword(namePassword_.text(), nameConfirm_.text()), &namePassword_,
                        &nameConfirm_);
        });
        require<engine::Button>(at(kNamePanel, "button_return"))->setVisible(false);
        onClick(require<engine::Button>(at(kNamePanel, "return")),
                [this](engine::Widget*) { show(kChoice); });
        onClick(require<engine::Button>(at(kNamePanel, "button_login")),
                [this](engine::Widget*) { registerByName(); });
    }
}

void AccountbindingLayer::registerByName() {
    const std::string name = name_.text();
    const std::string password = namePassword_.text();
    // The checks run again here because those at the end of editing only give feedback and block
    // nothing. The name comes first, and a failure stops before the password is looked at.
    if (!showVerdict(checkAccountName(name), &name_)) return;
    if (!showVerdict(checkAccountPassword(password, nameConfirm_.text()), &namePassword_, &nameConfirm_))
        return;
    engine::Button* submit = require<engine::Button>(at(kNamePanel, "button_login"));
    // Dimmed before the request goes out, so that a reply, however quick, finds the button in the
    // state it has to undo.
    dimButton(submit);
    // The player can leave while the request is under way. The reference then yields null and the
    // reply is dropped, where a bare this would dangle.
    engine::NodeRef<AccountbindingLayer> self(this);
    account_manager::getInstance().playerRegister(
        {name, password},
        [self, ref = engine::NodeRef<engine::Button>(submit)](int code, const AccountInfo& account) {
            AccountbindingLayer* layer = self.get();
            if (!layer) return;
            if (code == 1) {
                // The panels are hidden but the layer stays, since the dialog is its child. done_
                // and close wait for the dialog's callback.
                layer->show("");
                auto box = DialogLayer::create("绑定账号成功", "玩家账号：" + account.playername,
                                               kDoneBoxWidth, kDoneBoxHeight, [self] {
                                                   AccountbindingLayer* closing = self.get();
                                                   if (!closing) return;
                                                   // done_ runs before close, while the layer that owns
                                                   // it is still in place.
                                                   if (closing->done_) closing->done_();
                                                   closing->close();
                                               });
                box->setName(kDoneBoxName);
                layer->addChild(std::move(box), kDoneBoxZ);
                return;
            }
            // Name taken: the backend has shown "该用户名已被使用！".
            if (code == 2) {
                layer->name_.shake();
            } else {
                global_riseWord("注册失败~~~");
            }
            // Both failure branches end here, so the player can correct the form and submit again.
            lightButton(ref.get());
        });
}

// ============================================================ by phone

void AccountbindingLayer::openPhonePanel() {
    show(kPhonePanel);
    if (phone_.exists()) return;
    phone_.create(require<engine::Widget>(at(kPhonePanel, "input_name")), {"请输入手机号码"});
    AccountFieldOptions codeOptions{"请输入验证码"};
    // A width above zero replaces the default taken from the background; the other options keep
    // their defaults.
    codeOptions.width = kCodeBoxWidth;
    code_.create(require<engine::Widget>(at(kPhonePanel, "input_phone_code")), codeOptions);
    phonePassword_.create(require<engine::Widget>(at(kPhonePanel, "input_code")), {kPasswordHint, true});
    phoneConfirm_.create(require<engine::Widget>(at(kPhonePanel, "confirm_code")), {kPasswordHint, true});
    phone_.onEditingEnded([this] { showVerdict(checkPhone(phone_.text()), &phone_); });
    phoneConfirm_.onEditingEnded([this] {
        showVerdict(checkAccountPassword(phonePassword_.text(), phoneConfirm_.text()), &phonePassword_,
                    &phoneConfirm_);
    });
    engine::Button* codeButton = require<engine::Button>(at(kPhonePanel, "button_code"));
    // Attached before the click handler is set, because that handler passes countdown_ on to
    // askForCode.
    countdown_.attach(this, codeButton, require<engine::Text>(at(kPhonePanel, "button_code/Label_338")));
    onClick(codeButton, [this](engine::Widget* sender) {
        askForCode(this, phone_, countdown_, dynamic_cast<engine::Button*>(sender), VERIFY_PHONE_REGISTER);
    });
    onClick(require<engine::Button>(at(kPhonePanel, "return")), [this](engine::Widget*) { show(kChoice); });
    onClick(require<engine::Button>(at(kPhonePanel, "button_login")),
            [this](engine::Widget*) { registerByPhone(); });
}

void AccountbindingLayer::registerByPhone() {
    if (!showVerdict(checkPhone(phone_.text()), &phone_)) return;
    // The code is only tested for being present; whether it is right shows in the reply.
    if (code_.text().empty()) {
        global_riseWord(EMPTY_CODE_TEXT);
        return;
    }
    // The password is checked before anything is sent: the server keeps what it is given.
    const std::string password = phonePassword_.text();
    if (!showVerdict(checkAccountPassword(password, phoneConfirm_.text()), &phonePassword_, &phoneConfirm_))
        return;
    engine::Button* submit = require<engine::Button>(at(kPhonePanel, "button_login"));
    dimButton(submit);
    engine::NodeRef<AccountbindingLayer> self(this);
    account_manager::getInstance().playerRegisterWithPhone(
        {phone_.text(), code_.text(), password},
        [self, ref = engine::NodeRef<engine::Button>(submit)](int code, const AccountInfo&) {
            AccountbindingLayer* layer = self.get();
            if (!layer) return;
            // Stopped before the result is looked at, so the countdown ends on failure as well as
            // on success.
            layer->countdown_.stop();
            if (code != 1) {
                lightButton(ref.get());
                return;
            }
            // Unlike binding by name, no dialog has to be confirmed here, so done_ and close
            // follow at once.
            global_ShowBlockWords("账号绑定成功");
            if (layer->done_) layer->done_();
            layer->close();
        });
}
