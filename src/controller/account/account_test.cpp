/*
 * Backend for desktop testing that answers phone registration, binding, SMS codes and password
 * recovery locally, with an on-screen text and a failure code instead of a request. Stored-account
 * reading and name login go through shared helpers.
 */
#include "controller/account/account_test.h"

#include <limits>

#include "controller/global_func.h"

namespace {

constexpr const char* kNoPhoneRegisterText = "win32 不支持手机注册===";
constexpr const char* kNoBindText = "win32 不支持绑定账号===";
constexpr const char* kNoSmsText = "win32 不支持发送验证码===";
constexpr const char* kNoRecoveryText = "去死吧，测试版不给你找回账号===";

}  // namespace

void account_test::init() {
    readStoredAccount(std::numeric_limits<int64_t>::min());
}

void account_test::playerRegisterWithPhone(const PhoneRegisterInfo&, AccountCallback done) {
    global_riseWord(kNoPhoneRegisterText);
    // Callbacks are optional, and calling an empty std::function throws, hence the test.
    if (done) done(0, accountInfo);
}

void account_test::playerLogin(const PlayerLoginInfo& info, AccountCallback done) {
    accountLogin(info, std::move(done), {false, false});
}

void account_test::accountBind(const AccountBindInfo&, AccountCallback done) {
    // A nonzero refusal goes to the caller as it is; only 0 shows the text.
    int code = refuseBind();
    if (code == 0) global_riseWord(kNoBindText);
    if (done) done(code, accountInfo);
}

void account_test::getVerifyCode(const std::string& phone, int, AccountResultCallback done) {
    // Checked first, so a malformed number yields 2 without any text.
    if (!isPhoneNumber(phone)) {
        if (done) done(2);
        return;
    }
    global_riseWord(kNoSmsText);
    if (done) done(0);
}

void account_test::findbackPassword(const FindPasswordInfo&, AccountCallback done) {
    global_riseWord(kNoRecoveryText);
    if (done) done(0, accountInfo);
}
