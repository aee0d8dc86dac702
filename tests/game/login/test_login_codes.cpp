// The panels with an SMS code: the code button and its countdown, registration
// by phone with the code the player received, password recovery (which
// connects first), and the binding of a phone from the user centre.
#include "LoginTest.h"
#include "controller/global_logout.h"
#include "devserver/DefaultHandlers.h"
#include "engine/sdk/HeadlessSmsService.h"
#include "engine/ui/TextField.h"
#include "network/network.h"
#include "proto/Results.h"
#include "view/Layer/DialogLayer.h"

namespace logintest {
namespace {

constexpr const char* kRegisterCodeButton = "panel_phone_register/button_code";
constexpr const char* kRegisterCodeLabel = "panel_phone_register/button_code/Label_338";

// Fixture that reaches each panel by the taps a player would make. The names waitForPanel() takes
// differ from the node names: choose is panel_login, login is panel_login_into, registerchoose is
// panel_register, and register is panel_regsiter.
class LoginCodes : public LoginTest {
protected:
    // The login panel with a connection, reached from the choose panel.
    void toLoginPanel() {
        bootToLogin();
        ASSERT_TRUE(waitForPanel("choose"));
        game_.tap("panel_login/button_login");
        ASSERT_TRUE(waitForPanel("login"));
    }
    // Builds on toLoginPanel(), so the form is reached with an open connection and no stored
    // account.
    void toPhoneRegistration() {
        toLoginPanel();
        game_.tap("panel_login_into/button_register");
        ASSERT_TRUE(waitForPanel("registerchoose"));
        game_.tap("panel_register/button_login");
        ASSERT_TRUE(waitForPanel("phoneregister"));
    }
    // A registered account on the enter panel, logged in by the automatic step.
    int64_t toEnterPanel() {
        // The account has to be on the server and the record on the device before the boot, or the
        // automatic login would not lead to the enter panel.
        const int64_t userid = server().addAccount(kName, kPassword);
        storeRegistered(kName, kPassword);
        bootToLogin();
        // EXPECT_ because the function returns a value, which ASSERT_ does not allow.
        EXPECT_TRUE(waitForPanel("enter"));
        return userid;
    }
    std::string codeFor(const std::string& phone) { return server().smsCodeFor(phone).value_or(""); }
};

TEST_F(LoginCodes, TheCodeButtonCountsDownSixtySecondsAndSendsNoServerMessage) {
    toPhoneRegistration();
    server().clearRecords();
    game_.type(kPhoneRegisterPhone, kPhone);
    game_.tap(kRegisterCodeButton);
    // The frames below are counted from this one. Each step is worked out as the target minus the
    // current frame, so the unknown time the panel changes take does not shift the later checks.
    const uint64_t tapped = game_.frame();
    ASSERT_EQ(game_.smsService().getSends().size(), 1u);
    EXPECT_EQ(game_.smsService().getSends()[0].phone, kPhone);
    EXPECT_EQ(game_.smsService().getSends()[0].zone, "86");
    EXPECT_FALSE(button(kRegisterCodeButton)->isBright());

    // The game runs 60 frames a second here: at frame 59 after the tap the label is unchanged, and
    // at frame 60 it shows 59s.
    game_.stepFrames(static_cast<int>(tapped + 59 - game_.frame()));
    EXPECT_EQ(textOf(kRegisterCodeLabel), "获取验证码") << "the label keeps its text for the first second";
    game_.stepFrames(1);
    EXPECT_EQ(textOf(kRegisterCodeLabel), "59s");

    // Another panel and back: the count stands where it runs.
    game_.tap("panel_phone_register/return");
    ASSERT_TRUE(waitForPanel("registerchoose"));
    game_.tap("panel_register/button_login");
    ASSERT_TRUE(waitForPanel("phoneregister"));
    // How long the two panel changes took is not fixed, so this checks just that the label is
    // still counting.
    EXPECT_NE(textOf(kRegisterCodeLabel), "获取验证码");

    // 3540 frames are 59 seconds, which leaves 1s on the label. The full 3600 frames end the
    // countdown and make the button usable again.
    game_.stepFrames(static_cast<int>(tapped + 3540 - game_.frame()));
    EXPECT_EQ(textOf(kRegisterCodeLabel), "1s");
    game_.tap(kRegisterCodeButton);  // dimmed: nothing
    EXPECT_EQ(game_.smsService().getSends().size(), 1u);
    game_.stepFrames(static_cast<int>(tapped + 3600 - game_.frame()));
    EXPECT_EQ(textOf(kRegisterCodeLabel), "获取验证码");
    EXPECT_TRUE(button(kRegisterCodeButton)->isBright());
    // Codes are sent through the SMS service, not through the game server, although a connection
    // is open.
    EXPECT_TRUE(server().requests().empty());
}

TEST_F(LoginCodes, ARefusedNumberShakesThePhoneFieldAndStartsNoCountdown) {
    toPhoneRegistration();
    // Ten digits instead of eleven.
    game_.type(kPhoneRegisterPhone, "1381234567");
    game_.tap(kRegisterCodeButton);
    EXPECT_EQ(riseOverATenth({kPhoneRegisterPhone}), std::vector<float>{5});
    // The button must stay usable, or the player would have to wait a minute to correct a typing
    // error.
    EXPECT_TRUE(button(kRegisterCodeButton)->isBright());
    EXPECT_EQ(textOf(kRegisterCodeLabel), "获取验证码");
    EXPECT_EQ(showing("手机号错误"), 0) << "the backend shows no text for a number it refuses itself";
    EXPECT_TRUE(game_.smsService().getSends().empty());
}

TEST_F(LoginCodes, RegisteringByPhoneWithTheCodeThatArrived) {
    toPhoneRegistration();
    game_.type(kPhoneRegisterPhone, kPhone);
    game_.tap(kRegisterCodeButton);
    // The code exists once the tap above has sent it, so the order of these lines matters.
    game_.type(kPhoneRegisterCode, codeFor(kPhone));
    game_.type(kPhoneRegisterPassword, kPassword);
    game_.type(kPhoneRegisterConfirm, kPassword);
    game_.tap("panel_phone_register/button_login");
    ASSERT_TRUE(waitForPanel("enter"));
    // An account registered by phone has the phone number as its name.
    EXPECT_EQ(textOf("panel_enter/account_label/name"), kPhone);
    EXPECT_EQ(showing(std::string("手机注册成功: ") + kPhone), 1);
    EXPECT_EQ(textOf(kRegisterCodeLabel), "获取验证码") << "the countdown stopped";
    const AccountInfo& info = account_manager::getInstance().accountInfo;
    EXPECT_TRUE(info.registerstatus);
    EXPECT_EQ(info.password, kPassword);
    ASSERT_NE(server().accounts().byPhone(kPhone), nullptr);
    // The id comes from the server's reply, so both sides must hold the same one.
    EXPECT_EQ(info.userid, server().accounts().byPhone(kPhone)->userid);
}

// Recovery reached after a logout: no connection is open, so the panel connects first.
TEST_F(LoginCodes, RecoveryConnectsFirstAndKeepsTheCountdownOnABadPasswordFormat) {
    toEnterPanel();
    // byName() gives access to the server's own record, so this binds the phone without going
    // through the screens.
    server().accounts().byName(kName)->phone = kPhone;
    global_logout(LOGOUT_MAINTENANCE);  // on the login scene: the scene's logout
    ASSERT_TRUE(waitForPanel("login"));
    ASSERT_EQ(network::getInstance().status, NETSTATUS_DISCONNECTED);
    // From here on the records hold what the recovery itself sends, which the list below depends
    // on.
    server().clearRecords();
    game_.tap("panel_login_into/button_forget_code");
    ASSERT_TRUE(waitForPanel("find"));
    game_.type(kFindPhone, kPhone);
    game_.tap("panel_find/button_code");
    // The tap sets off a chain: connect, ask the server about the phone, then send the SMS. The
    // wait ends when the button is dimmed and a code is there, which is the end of that chain.
    ASSERT_TRUE(
        runUntil([&] { return !button("panel_find/button_code")->isBright() && !codeFor(kPhone).empty(); }));
    EXPECT_EQ(requestNames(), (std::vector<std::string>{"handshake", "check_phone_number"}));

    // The server finds the new password malformed: the code is still good, the countdown goes on.
    server().on<proto::verify_smscode>(
        [](devserver::Context&, const proto::verify_smscode::Request&) {
            return proto::verify_smscode::Answer{proto::result::verify_smscode::kBadPasswordFormat, ""};
        },
        devserver::Access::Session);
    game_.type(kFindCode, codeFor(kPhone));
    game_.type(kFindPassword, "newpass1");
    game_.type(kFindConfirm, "newpass1");
    // On this panel button_return is the button that submits, not the way back.
    game_.tap("panel_find/button_return");
    ASSERT_TRUE(runUntil([&] { return showing("密码格式错误") == 1; }));
    EXPECT_TRUE(button("panel_find/button_return")->isBright());
    EXPECT_FALSE(button("panel_find/button_code")->isBright()) << "the countdown goes on";

    // Puts the server's own handler back in place of the fixed answer.
    devserver::registerAccountHandlers(server());  // the server's own rules again
    // The same code is sent once more. The fixed answer did not use it up, which is why the
    // countdown had to go on.
    game_.tap("panel_find/button_return");
    ASSERT_TRUE(waitForPanel("enter"));
    EXPECT_EQ(showing("密码修改成功"), 1);
    // Success stops the countdown, though its minute is not over.
    EXPECT_EQ(textOf("panel_find/button_code/Label_338"), "获取验证码");
    EXPECT_EQ(account_manager::getInstance().accountInfo.password, "newpass1");
    // The device and the server must both have the new password, or the next automatic login would
    // fail.
    EXPECT_TRUE(server().accounts().checkPassword(*server().accounts().byName(kName), "newpass1"));
}

// The user centre's bind button shows only when the server says a phone may be bound.
TEST_F(LoginCodes, TheBindButtonFollowsTheBindCheck) {
    toEnterPanel();
    // Of the three answers only 1 lets the button show.
    for (const int64_t answer : {1, 2, 3}) {
        SCOPED_TRACE(answer);
        server().on<proto::check_account_bind>(
            [answer](devserver::Context&, const proto::check_account_bind::Request&) {
                return proto::check_account_bind::Answer{answer};
            },
            devserver::Access::Session);
        game_.tap("panel_enter/Button_7");
        ASSERT_TRUE(waitForPanel("usercenter"));
        // For 2 and 3 nothing on the panel changes, so there is no event to wait for. A second
        // gives the reply time to arrive before the button is checked.
        game_.advance(1);
        EXPECT_EQ(button("panel_user_center/bind")->isVisible(), answer == 1);
        // The account name stands in the field as its placeholder and not as typed text.
        EXPECT_EQ(dynamic_cast<engine::TextField*>(game_.find("panel_user_center/input_name/input_describle"))
                      ->getPlaceHolder(),
                  kName);
        game_.tap("panel_user_center/return");
        ASSERT_TRUE(waitForPanel("enter"));
    }
}

TEST_F(LoginCodes, BindingAPhoneShowsTheTextOfEachResult) {
    toEnterPanel();
    game_.tap("panel_enter/Button_7");
    ASSERT_TRUE(waitForPanel("usercenter"));
    // The button appears once the server's bind check has come back. The account has no phone yet,
    // so the check allows it.
    ASSERT_TRUE(runUntil([&] { return button("panel_user_center/bind")->isVisible(); }));
    game_.tap("panel_user_center/bind");
    ASSERT_TRUE(waitForPanel("bind"));

    struct Row {
        int64_t result;
        const char* text;
    };
    // The last row, result 0, has no text to check, but the state of the panel is checked for it
    // as for the others.
    const Row refusals[] = {
        {2, "账号无效。。。"}, {4, "手机号已被绑定==="}, {5, "账号已绑定其他手机"}, {0, nullptr}};
    for (const Row& row : refusals) {
        SCOPED_TRACE(row.result);
        server().on<proto::verify_smscode>(
            [row](devserver::Context&, const proto::verify_smscode::Request&) {
                return proto::verify_smscode::Answer{row.result, ""};
            },
            devserver::Access::Session);
        game_.type(kBindPhone, kPhone);
        game_.tap("panel_bind/button_code");
        // Shows that the countdown runs before the refusal. Without this the later check for a
        // bright button would prove nothing.
        ASSERT_FALSE(button("panel_bind/button_code")->isBright());
        // Any code will do here, because the handler above answers without looking at it.
        game_.type(kBindCode, "123456");
        game_.tap("panel_bind/button_login");
        ASSERT_TRUE(runUntil([&] { return button("panel_bind/button_login")->isBright(); }));
        if (row.text) {
            EXPECT_EQ(showing(row.text), 1);
        }
        EXPECT_EQ(layer()->curpanel(), "bind");
        EXPECT_TRUE(button("panel_bind/button_code")->isBright()) << "the countdown stopped";
        // Waits until the message is gone, so that it is not on screen in the next round.
        game_.advance(3.5);
    }
    // None of the refusals may leave the phone on the account.
    EXPECT_TRUE(server().accounts().byName(kName)->phone.empty());

    devserver::registerAccountHandlers(server());
    // The phone field still holds the number from the last round, so a fresh code is all that is
    // needed.
    game_.tap("panel_bind/button_code");
    game_.type(kBindCode, codeFor(kPhone));
    game_.tap("panel_bind/button_login");
    ASSERT_TRUE(waitForPanel("enter"));
    EXPECT_EQ(showing(std::string("手机绑定成功: ") + kPhone), 1);
    EXPECT_EQ(server().accounts().byName(kName)->phone, kPhone);
}

// A guest's user centre leads to registration, whose return comes back; switching away asks first.
TEST_F(LoginCodes, AGuestsUserCentre) {
    // The guest's player has to exist on the server before its id is stored on the device, so that
    // the automatic login finds it.
    const int64_t guest = server().addPlayer("fresh");
    storeGuest(guest);
    bootToLogin();
    ASSERT_TRUE(waitForPanel("enter"));
    game_.tap("panel_enter/Button_7");
    ASSERT_TRUE(waitForPanel("usercenter"));
    EXPECT_TRUE(button("panel_user_center/bind")->isVisible());
    // For a guest the bind button leads to the choice of registration, where a registered player
    // gets the form for a phone.
    game_.tap("panel_user_center/bind");
    ASSERT_TRUE(waitForPanel("registerchoose"));
    game_.tap("panel_register/return");
    ASSERT_TRUE(waitForPanel("usercenter"));

    // In the user centre this button switches to another account. For a guest it opens a box first
    // and leaves the panel as it is.
    game_.tap("panel_user_center/button_register");
    game_.advance(0.5);
    EXPECT_EQ(layer()->curpanel(), "usercenter");
    ASSERT_NE(game_.find(LoginLayer::kSwitchGuestBoxName), nullptr);
    // A tap outside the box counts as no: the box closes and the user centre stays.
    game_.tapAt({10, 10});  // beside the box: no switch
    game_.advance(0.5);
    EXPECT_EQ(game_.find(LoginLayer::kSwitchGuestBoxName), nullptr);
    EXPECT_EQ(layer()->curpanel(), "usercenter");

    game_.tap("panel_user_center/button_register");
    game_.advance(0.5);
    game_.tap(DialogLayer::kConfirmName);
    ASSERT_TRUE(waitForPanel("login"));
    EXPECT_TRUE(button("panel_login_into/return")->isVisible());
}

// Registration from a guest's user centre takes the guest's player along.
TEST_F(LoginCodes, AGuestRegistersFromTheUserCentreAndKeepsItsPlayer) {
    bootToLogin();
    ASSERT_TRUE(waitForPanel("choose"));
    game_.tap("panel_login/button_fastlogin");
    ASSERT_TRUE(waitForPanel("enter"));
    // Kept before the registration, which puts the new account's id into accountInfo.
    const int64_t guest = account_manager::getInstance().accountInfo.userid;
    // Without a real guest id the comparison at the end would say nothing.
    ASSERT_GT(guest, 0);
    game_.tap("panel_enter/Button_7");
    ASSERT_TRUE(waitForPanel("usercenter"));
    game_.tap("panel_user_center/bind");
    ASSERT_TRUE(waitForPanel("registerchoose"));
    // On this panel button_fastlogin opens the form by name, while button_login opens the one by
    // phone.
    game_.tap("panel_register/button_fastlogin");
    ASSERT_TRUE(waitForPanel("register"));
    game_.type(kRegisterName, kName);
    game_.type(kRegisterPassword, kPassword);
    game_.type(kRegisterConfirm, kPassword);
    game_.tap("panel_regsiter/button_login");
    ASSERT_TRUE(waitForPanel("enter"));
    EXPECT_EQ(textOf("panel_enter/account_label/name"), kName);
    ASSERT_NE(server().accounts().byName(kName), nullptr);
    // The account must own the guest's player and not a new one, or the guest's progress would be
    // left behind.
    EXPECT_EQ(server().accounts().byName(kName)->playerid, guest);
}

}  // namespace
}  // namespace logintest
