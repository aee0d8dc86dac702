// One run through every account flow, then a scan of everything the client
// leaves readable: the whole log, tree dumps taken along the way and the
// key-value store's files hold no password, no Base64 of one, no token that
// was sent and no SMS code.
#include <filesystem>
#include <fstream>
#include <set>

#include "LoginTest.h"
#include "controller/global_logout.h"
#include "engine/sdk/HeadlessSmsService.h"
#include "network/network.h"
#include "settings.h"
#include "view/Layer/BindphoneLayer.h"
#include "view/Scene/LoadingScene.h"

namespace logintest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSecondPhone = "13912345678";
// The passwords differ from flow to flow, so a hit in the scan tells which flow left it behind.
constexpr const char* kNewPassword = "newpass77";
constexpr const char* kPhonePassword = "phonepw88";

// Collects evidence while the flows run: dumps_ grows with each tree dump and codes_ with each SMS
// code read from the server. The scan at the end of the test searches the first and takes the
// second as part of its search terms.
class LoginSecrets : public LoginTest {
protected:
    void dump() { dumps_ += game_.dumpTree(); }
    // Dumps only after the panel has arrived, so each step adds the tree of its target panel. A
    // failed wait returns from here without a dump, and the test itself goes on.
    void tapAndWait(const std::string& path, const std::string& panel) {
        game_.tap(path);
        ASSERT_TRUE(waitForPanel(panel)) << path;
        dump();
    }
    // Reads the code the server holds for the phone, or "" if there is none. An empty code is kept
    // out of the set because find("") matches at position 0 of any text and would fail the scan.
    // Reading the same code twice leaves one entry.
    std::string codeFor(const std::string& phone) {
        std::string code = server().smsCodeFor(phone).value_or("");
        if (!code.empty()) codes_.insert(code);
        return code;
    }
    // Needs the "enter" panel and ends on the "login" panel. The logout raises a dialog, and the
    // login panel appears only once that is confirmed.
    void enterAndLogOut() {
        game_.tap("panel_enter/button_login_0");
        ASSERT_TRUE(runUntil([&] { return game_.sceneName() == LoadingScene::kName; }));
        game_.advance(1);
        dump();
        global_logout(LOGOUT_ELSEWHERE);
        game_.tap(LOGOUT_CONFIRM_PATH);
        ASSERT_TRUE(waitForPanel("login"));
        dump();
    }
    std::string keyValueFiles() const {
        std::string bytes;
        for (const fs::directory_entry& f : fs::directory_iterator(game_.writablePath())) {
            // rfind with position 0 is a test for the start of the name, so files that add a
            // suffix to the default name are read too.
            if (f.path().filename().string().rfind(engine::KeyValueStore::kDefaultFileName, 0) != 0) continue;
            std::ifstream in(f.path(), std::ios::binary);
            bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return bytes;
    }

    std::string dumps_;
    std::set<std::string> codes_;
};

TEST_F(LoginSecrets, NoFlowLeavesASecretInTheLogTheTreeOrTheKeyValueStore) {
    // Set before the boot, with values distinctive enough that a match in the log cannot be
    // chance.
    game_.options().settings.set(Settings::kSmsAppKey, "sms-key-4f1c");
    game_.options().settings.set(Settings::kSmsAppSecret, "sms-secret-93ab");
    bootToLogin();
    // Without this the search for the two SMS values would pass even if the client had never
    // received them.
    ASSERT_TRUE(game_.smsService().hasAppKey() && game_.smsService().hasAppSecret());
    ASSERT_TRUE(waitForPanel("choose"));
    // Registration by name, then a phone bound from the user centre.
    tapAndWait("panel_login/button_login", "login");
    tapAndWait("panel_login_into/button_register", "registerchoose");
    tapAndWait("panel_register/button_fastlogin", "register");
    game_.type(kRegisterName, kName);
    game_.type(kRegisterPassword, kPassword);
    typeAndFinish(kRegisterConfirm, kPassword);
    dump();
    tapAndWait("panel_regsiter/button_login", "enter");
    tapAndWait("panel_enter/Button_7", "usercenter");
    // The bind button is not there at once when the user centre opens, so a tap without this wait
    // could miss it.
    ASSERT_TRUE(runUntil([&] { return button("panel_user_center/bind")->isVisible(); }));
    tapAndWait("panel_user_center/bind", "bind");
    game_.type(kBindPhone, kPhone);
    game_.tap("panel_bind/button_code");
    game_.type(kBindCode, codeFor(kPhone));
    dump();
    tapAndWait("panel_bind/button_login", "enter");

    // The game, a logout, a login by phone, and a full login in place.
    enterAndLogOut();
    // Only the name is typed. The password box must already be filled after the logout, or the
    // login could not reach the "enter" panel.
    game_.type(kLoginName, kPhone);
    dump();
    tapAndWait("panel_login_into/button_login", "enter");
    game_.tap("panel_enter/button_login_0");
    ASSERT_TRUE(runUntil([&] { return game_.sceneName() == LoadingScene::kName; }));
    game_.advance(3);
    net_->background(130);
    // The third game login: one came from enterAndLogOut(), one from the tap above, and this one
    // from the client itself after its time in the background.
    ASSERT_TRUE(runUntil([&] { return server().requestsNamed("player_login").size() == 3; }));
    game_.advance(1);

    // A phone binding pop-up in the game.
    rktest::showMainSceneStandIn(game_);
    game_.scene()->addChild(BindphoneLayer::create(), 2);
    game_.type("BindphoneLayer/login_root/panel_bind/input_name/editbox", kPhone);
    game_.type("BindphoneLayer/login_root/panel_bind/input_code/editbox", "909090");  // a wrong code
    dump();
    game_.tap("BindphoneLayer/login_root/panel_bind/button_login");
    game_.advance(1);

    // Recovery with a code.
    global_logout(LOGOUT_MAINTENANCE);
    game_.tap(LOGOUT_CONFIRM_PATH);
    ASSERT_TRUE(waitForPanel("login"));
    tapAndWait("panel_login_into/button_forget_code", "find");
    game_.type(kFindPhone, kPhone);
    game_.tap("panel_find/button_code");
    // The wait goes through codeFor(), so the code is noted for the scan as soon as it is seen.
    ASSERT_TRUE(runUntil([&] { return !codeFor(kPhone).empty(); }));
    game_.type(kFindCode, codeFor(kPhone));
    game_.type(kFindPassword, kNewPassword);
    typeAndFinish(kFindConfirm, kNewPassword);
    dump();
    tapAndWait("panel_find/button_return", "enter");

    // Registration by a second phone, from the user centre's switch of account.
    tapAndWait("panel_enter/Button_7", "usercenter");
    tapAndWait("panel_user_center/button_register", "login");
    tapAndWait("panel_login_into/button_register", "registerchoose");
    tapAndWait("panel_register/button_login", "phoneregister");
    game_.type(kPhoneRegisterPhone, kSecondPhone);
    game_.tap("panel_phone_register/button_code");
    game_.type(kPhoneRegisterCode, codeFor(kSecondPhone));
    game_.type(kPhoneRegisterPassword, kPhonePassword);
    typeAndFinish(kPhoneRegisterConfirm, kPhonePassword);
    dump();
    tapAndWait("panel_phone_register/button_login", "enter");
    // Takes the account registered by phone through a game login and a logout as well, so its
    // password and token get the same chances to leak as the first account's.
    enterAndLogOut();

    // What was secret in the run.
    std::set<std::string> secrets{"sms-key-4f1c", "sms-secret-93ab"};
    // Base64 hides nothing, so the encoded form of each password counts as a secret of its own.
    for (const char* password : {kPassword, kNewPassword, kPhonePassword}) {
        secrets.insert(password);
        secrets.insert(engine::base64Encode(password));
    }
    size_t tokens = 0;
    // Adds the values as they went over the wire, in whatever form the client sent them. Empty
    // fields are skipped for the same reason as empty codes. The count rises with each token sent,
    // repeats included.
    for (const devserver::ReceivedRequest& r : server().requests()) {
        for (const char* field : {"token", "password", "verifycode"}) {
            const std::string& value = r.fields.getText(field);
            if (value.empty()) continue;
            secrets.insert(value);
            tokens += std::string(field) == "token";
        }
    }
    secrets.insert(codes_.begin(), codes_.end());
    // These checks keep the scan from passing on nothing: enough tokens were sent, and the
    // binding, the recovery and the phone registration each gave a different code.
    ASSERT_GE(tokens, 8u);
    ASSERT_EQ(codes_.size(), 3u);
    ASSERT_NE(dumps_.find("text=\"********\""), std::string::npos) << "the dumps hold typed boxes, masked";

    const std::string log = game_.log().text();
    const std::string store = keyValueFiles();
    // An empty string would contain no secret either, so the store must have been found and read.
    ASSERT_FALSE(store.empty());
    for (const std::string& secret : secrets) {
        SCOPED_TRACE(secret);
        EXPECT_EQ(log.find(secret), std::string::npos) << "in the log";
        EXPECT_EQ(dumps_.find(secret), std::string::npos) << "in a tree dump";
        EXPECT_EQ(store.find(secret), std::string::npos) << "in the key-value store";
    }
}

}  // namespace
}  // namespace logintest
