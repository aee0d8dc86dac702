// The rules the account panels check before they send anything: their texts,
// which fields shake, and that nothing reaches the server or the SMS service.
#include "LoginTest.h"
#include "engine/sdk/HeadlessSmsService.h"

namespace logintest {
namespace {

// The fixture leaves each test on the "login" panel of a client with no stored account, reached
// through the "choose" panel. A fatal failure in SetUp keeps the test body from running, so the
// bodies may take that panel for granted.
class LoginRules : public LoginTest {
protected:
    void SetUp() override {
        bootToLogin();
        ASSERT_TRUE(waitForPanel("choose"));
        game_.tap("panel_login/button_login");
        ASSERT_TRUE(waitForPanel("login"));
    }
    // Call this only while the "login" panel is up, because the first tap goes to one of its
    // buttons. The two registration panels lie behind "registerchoose", while "find" is one tap
    // away. A failed ASSERT here returns from this helper alone, and the calling test runs on with
    // the failure recorded.
    void open(const std::string& key) {
        if (key == "register" || key == "phoneregister") {
            game_.tap("panel_login_into/button_register");
            ASSERT_TRUE(waitForPanel("registerchoose"));
            game_.tap(key == "register" ? "panel_register/button_fastlogin" : "panel_register/button_login");
        } else if (key == "find") {
            game_.tap("panel_login_into/button_forget_code");
        }
        ASSERT_TRUE(waitForPanel(key));
    }
};

// An input box and the picture behind it, which have to move together: a rule that shakes only one
// of the two fails the test.
struct Field {
    const char* box;
    const char* background;
};
const Field kName{kRegisterName, "panel_regsiter/input_name/name_bg"};
const Field kPassword{kRegisterPassword, "panel_regsiter/input_code/name_bg"};
const Field kConfirm{kRegisterConfirm, "panel_regsiter/confirm_code/name_bg"};
const Field kPhone{kPhoneRegisterPhone, "panel_phone_register/input_name/name_bg"};
const Field kPhonePassword{kPhoneRegisterPassword, "panel_phone_register/input_code/name_bg"};
const Field kPhoneConfirm{kPhoneRegisterConfirm, "panel_phone_register/confirm_code/name_bg"};

// One row of the table. Only the boxes listed in typed are filled, so a later row on the same
// panel builds on what earlier rows left in the others. The list must not be empty, since the loop
// takes its last entry to end the editing.
struct RuleCase {
    const char* what;
    const char* panel;
    std::vector<std::pair<const char*, std::string>> typed;  // box, text
    const char* submit;
    const char* text;
    std::vector<Field> shaken;
    // Boxes that must keep their place although the rule shows a text. They catch a rule that
    // shakes too much, such as the name box moving when only the passwords are wrong.
    std::vector<Field> still;
};

TEST_F(LoginRules, EachRuleShowsItsTextShakesItsFieldsAndSendsNothing) {
    const std::string okName = "pilot01";
    const std::string okPhone = logintest::kPhone;
    const char* registerButton = "panel_regsiter/button_login";
    const char* phoneButton = "panel_phone_register/button_login";
    // Several rows pin the order of the checks. "abc12" against "abc1" breaks both the length rule
    // and the equality rule, and the text about the difference has to win. "-12345" is long enough
    // at 6 characters and counts as a number, not as a name with a bad sign. In "no code" the
    // password boxes have not been filled yet, so the code is asked for before they are looked at.
    const RuleCase cases[] = {
        {"name of 5",
         "register",
         {{kRegisterName, "abcde"}},
         registerButton,
         "用户名长度需要6-24位",
         {kName},
         {}},
        {"name of digits",
         "register",
         {{kRegisterName, "123456"}},
         registerButton,
         "用户名不能为纯数字",
         {},
         {kName}},
        {"name of a sign and digits",
         "register",
         {{kRegisterName, "-12345"}},
         registerButton,
         "用户名不能为纯数字",
         {},
         {kName}},
        {"name with an underscore",
         "register",
         {{kRegisterName, "pilot_01"}},
         registerButton,
         "用户名须由字母和数字组成",
         {},
         {kName}},
        {"passwords differ and are short",
         "register",
         {{kRegisterName, okName}, {kRegisterPassword, "abc12"}, {kRegisterConfirm, "abc1"}},
         registerButton,
         "两次输入密码不一致！！！",
         {kPassword, kConfirm},
         {kName}},
        {"password of 5",
         "register",
         {{kRegisterName, okName}, {kRegisterPassword, "abc12"}, {kRegisterConfirm, "abc12"}},
         registerButton,
         "密码长度需要6-24位",
         {kPassword, kConfirm},
         {kName}},
        {"password with a dot",
         "register",
         {{kRegisterName, okName}, {kRegisterPassword, "abc.1234"}, {kRegisterConfirm, "abc.1234"}},
         registerButton,
         "密码须由字母和数字组成",
         {},
         {kPassword, kConfirm}},
        {"phone of 10 digits",
         "phoneregister",
         {{kPhoneRegisterPhone, "1381234567"}},
         phoneButton,
         "手机号错误",
         {kPhone},
         {}},
        {"phone with 2 second",
         "phoneregister",
         {{kPhoneRegisterPhone, "12812345678"}},
         phoneButton,
         "手机号错误",
         {kPhone},
         {}},
        {"phone with a letter",
         "phoneregister",
         {{kPhoneRegisterPhone, "1381234567x"}},
         phoneButton,
         "手机号错误",
         {kPhone},
         {}},
        {"no code",
         "phoneregister",
         {{kPhoneRegisterPhone, okPhone}, {kPhoneRegisterCode, ""}},
         phoneButton,
         "请输入验证码...",
         {},
         {kPhone}},
        {"phone registration, passwords differ",
         "phoneregister",
         {{kPhoneRegisterPhone, okPhone},
          {kPhoneRegisterCode, "123456"},
          {kPhoneRegisterPassword, "abc12345"},
          {kPhoneRegisterConfirm, "abc12346"}},
         phoneButton,
         "两次输入密码不一致！！！",
         {kPhonePassword, kPhoneConfirm},
         {kPhone}},
    };
    // Drops what the walk to the login panel sent, so that the check after the loop sees only
    // requests caused by the rows.
    server().clearRecords();
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows of one panel stand together, so the walk happens twice: from "login" to "register"
        // for the first row, and from "register" back through "registerchoose" to "login" and on
        // to "phoneregister" for the eighth.
        if (layer()->curpanel() != c.panel) {
            while (layer()->curpanel() != "login") {  // each return leads one panel back
                game_.tap(std::string(LoginLayer::panelWidget(layer()->curpanel())) + "/return");
                game_.advance(0.5);
            }
            open(c.panel);
        }
        for (const auto& [path, text] : c.typed) game_.type(path, text);
        game_.tap(c.submit);
        // The shaken fields go in first, two paths each, so the index alone tells what to expect.
        // With both passwords shaken and the name still, paths 0 to 3 must rise by 5 and paths 4
        // and 5 by 0.
        std::vector<std::string> paths;
        for (const Field& f : c.shaken) paths.insert(paths.end(), {f.box, f.background});
        for (const Field& f : c.still) paths.insert(paths.end(), {f.box, f.background});
        const std::vector<float> rise = riseOverATenth(paths);
        for (size_t i = 0; i < paths.size(); ++i) {
            SCOPED_TRACE(paths[i]);
            EXPECT_EQ(rise[i], i < 2 * c.shaken.size() ? 5.0f : 0.0f);
        }
        EXPECT_EQ(showing(c.text), 1);
        // Done before the wait, so that a text raised by leaving the box is gone as well when the
        // next row counts. The three wrong phone numbers share one text, and a leftover would make
        // the count 2.
        game_.endEditing(c.typed.back().first);  // the box last typed in: its own rule may run now
        game_.advance(3.5);                      // the texts have risen away
    }
    // Checked once after the loop, which covers all rows: a single request or SMS from one of them
    // would still be on record here.
    EXPECT_TRUE(server().requests().empty());
    EXPECT_TRUE(game_.smsService().getSends().empty());
}

// The rules run when the player leaves a box: the name box, the confirmation, the phone box.
TEST_F(LoginRules, LeavingABoxRunsItsRule) {
    open("register");
    typeAndFinish(kRegisterName, "abc");
    EXPECT_EQ(riseOverATenth({kRegisterName}), std::vector<float>{5});
    EXPECT_EQ(showing("用户名长度需要6-24位"), 1);
    // Typed without finishing, as the comparison belongs to the confirmation box. Both passwords
    // have 6 letters and digits, so the difference is the only rule they break.
    game_.type(kRegisterPassword, "abc123");
    typeAndFinish(kRegisterConfirm, "abc124");
    EXPECT_EQ(riseOverATenth({kRegisterPassword, kRegisterConfirm}), (std::vector<float>{5, 5}));
    EXPECT_EQ(showing("两次输入密码不一致！！！"), 1);
    // One return leads to "registerchoose", where the phone panel can be opened directly; open()
    // would need the "login" panel.
    game_.tap("panel_regsiter/return");
    ASSERT_TRUE(waitForPanel("registerchoose"));
    game_.tap("panel_register/button_login");
    ASSERT_TRUE(waitForPanel("phoneregister"));
    typeAndFinish(kPhoneRegisterPhone, "1381234567");
    EXPECT_EQ(riseOverATenth({kPhoneRegisterPhone}), std::vector<float>{5});
    EXPECT_EQ(showing("手机号错误"), 1);
}

// Every box takes what the rules allow, 24 characters, and no more.
TEST_F(LoginRules, TheBoxesTakeTwentyFourCharacters) {
    // 26 letters and 4 digits make 30 characters, so a cut at 24 leaves "a" to "x".
    const std::string long30 = "abcdefghijklmnopqrstuvwxyz0123";
    game_.type(kLoginName, long30);
    EXPECT_EQ(box(kLoginName)->getText(), long30.substr(0, 24));
    open("register");
    for (const char* path : {kRegisterName, kRegisterPassword, kRegisterConfirm}) {
        SCOPED_TRACE(path);
        game_.type(path, long30);
        EXPECT_EQ(box(path)->getText(), long30.substr(0, ACCOUNT_TEXT_MAX));
    }
    // The upper end of the range is allowed: a name of exactly 24 characters must not raise the
    // length text.
    typeAndFinish(kRegisterName, long30.substr(0, 24));
    EXPECT_EQ(showing("用户名长度需要6-24位"), 0);
}

// An account login with an empty box shakes it once the connection is open, and sends no login.
TEST_F(LoginRules, AnEmptyLoginBoxShakesAfterTheConnectionOpened) {
    struct Row {
        const char* name;
        const char* password;
        const char* shaken;
    };
    // Both boxes are typed in each round, the empty one too, so the second row does not inherit
    // the password of the first.
    for (const Row row : {Row{"", "secret99", kLoginName}, Row{"pilot01", "", kLoginPassword}}) {
        SCOPED_TRACE(row.shaken);
        game_.type(kLoginName, row.name);
        game_.type(kLoginPassword, row.password);
        game_.tap("panel_login_into/button_login");  // connected already: the check runs at once
        EXPECT_EQ(riseOverATenth({row.shaken}), std::vector<float>{5});
        // The button has to be usable again at once, and the second row relies on it for its own
        // tap.
        EXPECT_TRUE(button("panel_login_into/button_login")->isBright());
        game_.advance(1);
    }
    // Looks for the login request alone, because opening the connection may have put other
    // requests on record.
    EXPECT_TRUE(server().requestsNamed("login_zembra_player").empty());
}

}  // namespace
}  // namespace logintest
