// The binding pop-ups while the game runs: a guest registers its account by
// name or by phone, a registered player binds a phone.
#include "LoginTest.h"
#include "devserver/DefaultHandlers.h"
#include "engine/sdk/HeadlessSmsService.h"
#include "proto/Results.h"
#include "view/Layer/AccountbindingLayer.h"
#include "view/Layer/BindphoneLayer.h"
#include "view/Layer/DialogLayer.h"
#include "view/Scene/LoadingScene.h"

namespace logintest {
namespace {

// Node name of the account pop-up. find() with it gives null once the pop-up has removed itself.
constexpr const char* kPopupZ = "AccountbindingLayer";
// panel_regsiter is the node's real name and must be kept as spelled. panel_register is a
// different panel, the one that offers the choice between name and phone.
constexpr const char* kNameBox = "AccountbindingLayer/login_root/panel_regsiter/input_name/editbox";
// On the two registration forms input_code holds the password. The SMS code has its own box there,
// input_phone_code.
constexpr const char* kNamePassword = "AccountbindingLayer/login_root/panel_regsiter/input_code/editbox";
constexpr const char* kNameConfirm = "AccountbindingLayer/login_root/panel_regsiter/confirm_code/editbox";
constexpr const char* kPhoneBox = "AccountbindingLayer/login_root/panel_phone_register/input_name/editbox";
constexpr const char* kCodeBox =
    "AccountbindingLayer/login_root/panel_phone_register/input_phone_code/editbox";
constexpr const char* kPhonePassword =
    "AccountbindingLayer/login_root/panel_phone_register/input_code/editbox";
constexpr const char* kPhoneConfirm =
    "AccountbindingLayer/login_root/panel_phone_register/confirm_code/editbox";
constexpr const char* kBindPhoneBox = "BindphoneLayer/login_root/panel_bind/input_name/editbox";
// In this pop-up input_code is the box for the SMS code, unlike in the registration forms.
constexpr const char* kBindCodeBox = "BindphoneLayer/login_root/panel_bind/input_code/editbox";

// Fixture that plays through the login into the game and then opens a pop-up on a plain scene.
// Both pop-ups get a callback that counts up done_, so a test sees whether the callback ran, how
// often, and whether that was before or after the pop-up went away.
class BindingScreens : public LoginTest {
protected:
    // In the game as a guest made at the choose panel, on a plain scene.
    void inGameAsGuest() {
        bootToLogin();
        ASSERT_TRUE(waitForPanel("choose"));
        game_.tap("panel_login/button_fastlogin");
        enter();
    }
    void inGameAsAccount() {
        // The server account and the stored record both have to exist before the boot, whose
        // automatic login uses them.
        server().addAccount(kName, kPassword);
        storeRegistered(kName, kPassword);
        bootToLogin();
        enter();
    }
    void enter() {
        ASSERT_TRUE(waitForPanel("enter"));
        game_.tap("panel_enter/button_login_0");
        ASSERT_TRUE(runUntil([&] { return game_.sceneName() == LoadingScene::kName; }));
        rktest::showMainSceneStandIn(game_);
    }
    AccountbindingLayer* openAccountBinding() {
        // The scene owns the layer, and the returned pointer is good just as long as the pop-up is
        // open. The tests look it up by name instead, which also works after it has closed.
        return game_.scene()->addChild(AccountbindingLayer::create([this] { ++done_; }), 999);
    }
    BindphoneLayer* openPhoneBinding() {
        return game_.scene()->addChild(BindphoneLayer::create([this] { ++done_; }), 2);
    }
    // Gives an empty string when no code was sent to the phone, which then types as an empty
    // field.
    std::string code(const std::string& phone) { return server().smsCodeFor(phone).value_or(""); }
    int done_ = 0;
};

TEST_F(BindingScreens, AGuestRegistersByNameAndConfirmsTheMessageBox) {
    inGameAsGuest();
    // Read before the registration, which puts the new account's data into accountInfo.
    const int64_t guest = account_manager::getInstance().accountInfo.userid;
    openAccountBinding();
    EXPECT_TRUE(game_.find("AccountbindingLayer/login_root/panel_register")->isVisible());
    EXPECT_FALSE(game_.find("AccountbindingLayer/login_root/panel_regsiter")->isVisible());
    // On the choice panel button_fastlogin leads to the form by name and button_login to the form
    // by phone.
    game_.tap("AccountbindingLayer/login_root/panel_register/button_fastlogin");
    EXPECT_FALSE(button("AccountbindingLayer/login_root/panel_regsiter/button_return")->isVisible());
    game_.type(kNameBox, kName);
    game_.type(kNamePassword, kPassword);
    game_.type(kNameConfirm, kPassword);
    game_.tap("AccountbindingLayer/login_root/panel_regsiter/button_login");
    // The box appears when the server has answered, so finding it also tells that the request is
    // over.
    ASSERT_TRUE(runUntil([&] { return game_.find(AccountbindingLayer::kDoneBoxName) != nullptr; }));
    EXPECT_EQ(showing("绑定账号成功"), 1);
    EXPECT_EQ(showing(std::string("玩家账号：") + kName), 1);
    EXPECT_FALSE(game_.find("AccountbindingLayer/login_root/panel_regsiter")->isVisible());
    // The registration is done, but the callback waits until the player confirms the box.
    EXPECT_EQ(done_, 0);
    game_.advance(0.3);
    game_.tap(DialogLayer::kConfirmName);
    game_.advance(0.5);
    EXPECT_EQ(done_, 1);
    EXPECT_EQ(game_.find(kPopupZ), nullptr);
    ASSERT_NE(server().accounts().byName(kName), nullptr);
    // The new account points to the guest's player, so nothing the guest played is lost.
    EXPECT_EQ(server().accounts().byName(kName)->playerid, guest) << "the guest played on this connection";
}

TEST_F(BindingScreens, RefusedRegistrationsByName) {
    inGameAsGuest();
    // The name is taken by another account before the guest tries it.
    server().addAccount(kName, "other999");
    openAccountBinding();
    game_.tap("AccountbindingLayer/login_root/panel_register/button_fastlogin");
    game_.type(kNameBox, kName);
    game_.type(kNamePassword, kPassword);
    game_.type(kNameConfirm, kPassword);
    const char* submit = "AccountbindingLayer/login_root/panel_regsiter/button_login";
    game_.tap(submit);
    // The button is dimmed while the answer is on its way, which keeps a second tap from sending
    // the request twice. Its return to bright is the sign that the answer came.
    EXPECT_FALSE(button(submit)->isBright());
    ASSERT_TRUE(runUntil([&] { return button(submit)->isBright(); }));
    // The shake of the name box points the player to the field that was refused.
    EXPECT_EQ(riseOverATenth({kNameBox}), std::vector<float>{5});
    EXPECT_EQ(showing("该用户名已被使用！"), 1);

    // Replaces the server's rule with a plain result 0, to reach the text for a failure without a
    // known reason.
    server().on<proto::register_zembra_player>(
        [](devserver::Context&, const proto::register_zembra_player::Request&) {
            return proto::register_zembra_player::Answer{0, ""};
        },
        devserver::Access::Session);
    game_.type(kNameBox, "pilot02");
    game_.tap(submit);
    ASSERT_TRUE(runUntil([&] { return button(submit)->isBright(); }));
    game_.advance(0.1);
    EXPECT_EQ(showing("注册失败~~~"), 1);
    EXPECT_EQ(done_, 0);
    // After both refusals the pop-up is still open and its callback has not run, so the player can
    // try again.
    EXPECT_NE(game_.find(kPopupZ), nullptr);
}

// Unlike the registration by name, this path shows no box to confirm: the callback runs as soon as
// the registration succeeds.
TEST_F(BindingScreens, AGuestRegistersByPhoneAndTheCountdownGoesOnAcrossPanels) {
    inGameAsGuest();
    openAccountBinding();
    game_.tap("AccountbindingLayer/login_root/panel_register/button_login");
    game_.type(kPhoneBox, kPhone);
    const char* codeButton = "AccountbindingLayer/login_root/panel_phone_register/button_code";
    game_.tap(codeButton);
    game_.advance(1);
    // One second after the tap the label has made its first step, from its normal text to 59s.
    EXPECT_EQ(textOf(std::string(codeButton) + "/Label_338"), "59s");
    // Back to the choice and in again: the countdown went on.
    game_.tap("AccountbindingLayer/login_root/panel_phone_register/return");
    game_.tap("AccountbindingLayer/login_root/panel_register/button_login");
    // Leaving the form and coming back took less than a second, so the same number stands there. A
    // countdown that was reset would show the normal text again.
    EXPECT_EQ(textOf(std::string(codeButton) + "/Label_338"), "59s");

    // The code can be read only after the tap above, which had it sent.
    game_.type(kCodeBox, code(kPhone));
    game_.type(kPhonePassword, kPassword);
    game_.type(kPhoneConfirm, kPassword);
    game_.tap("AccountbindingLayer/login_root/panel_phone_register/button_login");
    ASSERT_TRUE(runUntil([&] { return done_ == 1; }));
    game_.advance(0.5);
    EXPECT_EQ(showing("账号绑定成功"), 1);
    EXPECT_EQ(game_.find(kPopupZ), nullptr);
    EXPECT_NE(server().accounts().byPhone(kPhone), nullptr);
}

// Lays a button over the whole scene beneath the pop-up and counts its clicks, then leaves through
// the choice panel's return.
TEST_F(BindingScreens, TheChoicesReturnClosesWithoutTheCallbackAndNothingBelowTakesATouch) {
    inGameAsGuest();
    int below = 0;
    auto under = engine::Button::create();
    under->setName("under");
    // Without this the button would keep its own size and ignore the one set next.
    under->ignoreContentAdaptWithSize(false);
    under->setContentSize({640, 1136});
    // With the anchor in the corner the button covers the area from 0,0 to 640,1136, so the tap at
    // 20,20 would hit it if the pop-up let touches through.
    under->setAnchorPoint({0, 0});
    under->addClickEventListener([&](engine::Widget*) { ++below; });
    game_.scene()->addChild(std::move(under));
    openAccountBinding();
    game_.tapAt({20, 20});
    EXPECT_EQ(below, 0);
    game_.tap("AccountbindingLayer/login_root/panel_register/return");
    game_.advance(0.1);
    EXPECT_EQ(game_.find(kPopupZ), nullptr);
    // Leaving without an account is no success, so the callback must not run.
    EXPECT_EQ(done_, 0);
}

#ifdef RK_TEST_ACCOUNT_BACKEND
TEST_F(BindingScreens, ThePhoneFeaturesOnTheTestBuild) {
    // Has to come before the boot inside inGameAsGuest(), where the backend is chosen.
    useTestBackend();
    inGameAsGuest();
    openAccountBinding();
    game_.tap("AccountbindingLayer/login_root/panel_register/button_login");
    game_.type(kPhoneBox, kPhone);
    const char* codeButton = "AccountbindingLayer/login_root/panel_phone_register/button_code";
    game_.tap(codeButton);
    // The refusal comes at once, so the button can be checked without waiting for a frame.
    EXPECT_TRUE(button(codeButton)->isBright()) << "no countdown";
    game_.advance(0.1);
    EXPECT_EQ(showing("win32 不支持发送验证码==="), 1);
    // Any code will do, because this backend refuses the registration without asking the server.
    game_.type(kCodeBox, "123456");
    game_.type(kPhonePassword, kPassword);
    game_.type(kPhoneConfirm, kPassword);
    game_.tap("AccountbindingLayer/login_root/panel_phone_register/button_login");
    game_.advance(0.1);
    EXPECT_EQ(showing("win32 不支持手机注册==="), 1);
    EXPECT_TRUE(game_.smsService().getSends().empty());
    EXPECT_TRUE(server().requestsNamed("verify_smscode").empty());

    // The form by name still works on this build: it goes to the server and ends in the same box
    // as on the channel.
    game_.tap("AccountbindingLayer/login_root/panel_phone_register/return");
    game_.tap("AccountbindingLayer/login_root/panel_register/button_fastlogin");
    game_.type(kNameBox, kName);
    game_.type(kNamePassword, kPassword);
    game_.type(kNameConfirm, kPassword);
    game_.tap("AccountbindingLayer/login_root/panel_regsiter/button_login");
    ASSERT_TRUE(runUntil([&] { return game_.find(AccountbindingLayer::kDoneBoxName) != nullptr; }));
}
#endif

// ---- Phone binding

TEST_F(BindingScreens, ARegisteredPlayerBindsAPhone) {
    inGameAsAccount();
    openPhoneBinding();
    EXPECT_TRUE(game_.find("BindphoneLayer/login_root/panel_bind")->isVisible());
    // This pop-up has a second panel, which stays hidden for a registered player.
    EXPECT_FALSE(game_.find("BindphoneLayer/login_root/panel_login")->isVisible());
    game_.type(kBindPhoneBox, kPhone);
    game_.tap("BindphoneLayer/login_root/panel_bind/button_code");
    game_.type(kBindCodeBox, code(kPhone));
    game_.tap("BindphoneLayer/login_root/panel_bind/button_login");
    // The callback runs while the pop-up is still in the scene. Code called from it must not
    // expect the layer to be gone, which takes about another quarter of a second.
    ASSERT_TRUE(runUntil([&] { return done_ == 1; }));
    EXPECT_NE(game_.find("BindphoneLayer"), nullptr) << "fading out";
    game_.advance(0.25);
    EXPECT_EQ(game_.find("BindphoneLayer"), nullptr);
    EXPECT_EQ(server().accounts().byName(kName)->phone, kPhone);
}

// Goes through the refusals in the order the form meets them: first the number, then the empty
// code, both without a request, and last the server's answer.
TEST_F(BindingScreens, ARefusedBindingLeavesBothButtonsUsable) {
    inGameAsAccount();
    openPhoneBinding();
    const char* codeButton = "BindphoneLayer/login_root/panel_bind/button_code";
    const char* bind = "BindphoneLayer/login_root/panel_bind/button_login";

    // One digit short, so the number is refused on the device.
    game_.type(kBindPhoneBox, "1381234567");
    game_.tap(bind);
    EXPECT_EQ(riseOverATenth({kBindPhoneBox}), std::vector<float>{5});
    EXPECT_EQ(showing("手机号错误"), 1);
    game_.type(kBindPhoneBox, kPhone);
    // The number is good now, so the check gets as far as the empty code.
    game_.type(kBindCodeBox, "");
    game_.tap(bind);
    game_.advance(0.1);
    EXPECT_EQ(showing("请输入验证码..."), 1);
    EXPECT_TRUE(server().requestsNamed("verify_smscode").empty());

    // Another account takes the phone just before the code is requested, so the number and the
    // code are right and the server still refuses.
    server().addAccount("pilot02", kPassword, "fresh", kPhone);
    game_.tap(codeButton);
    game_.type(kBindCodeBox, code(kPhone));
    game_.tap(bind);
    ASSERT_TRUE(runUntil([&] { return button(bind)->isBright(); }));
    game_.advance(0.1);
    EXPECT_EQ(showing("手机号已被绑定==="), 1);
    // A refused binding also ends the countdown: the code button is bright and has its normal
    // text, so a new code can be asked for at once.
    EXPECT_TRUE(button(codeButton)->isBright());
    EXPECT_EQ(textOf(std::string(codeButton) + "/Label_338"), "获取验证码");
    EXPECT_EQ(done_, 0);

    // Here return does run the callback, whereas the account pop-up closes without it. A caller
    // therefore cannot tell from the callback alone that a phone was bound.
    game_.tap("BindphoneLayer/login_root/panel_bind/return");
    EXPECT_EQ(done_, 1) << "leaving runs the callback as a binding does";
    game_.advance(0.25);
    EXPECT_EQ(game_.find("BindphoneLayer"), nullptr);
}

TEST_F(BindingScreens, AGuestCannotBindAPhone) {
    inGameAsGuest();
    openPhoneBinding();
    // Number and code both have the right form, so being a guest is the sole reason left for the
    // refusal.
    game_.type(kBindPhoneBox, kPhone);
    game_.type(kBindCodeBox, "123456");
    game_.tap("BindphoneLayer/login_root/panel_bind/button_login");
    game_.advance(0.1);
    EXPECT_EQ(showing("当前为游客账号, 不能绑定手机==="), 1);
    // The guest is turned away on the device, before anything is sent.
    EXPECT_TRUE(server().requestsNamed("verify_smscode").empty());
    EXPECT_EQ(done_, 0);
}

}  // namespace
}  // namespace logintest
