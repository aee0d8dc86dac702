/*
 * Turns account actions into requests to the game server and keeps the resulting account both in
 * memory (accountInfo) and in the key-value store (store_). Control runs in two stages: an account
 * step settles the user id and the kind of login, and login() then enters the game with them,
 * sending nothing while currenttype is unset. Successful registrations by name or phone, account
 * logins and password recoveries meet in completeRegisteredAccount, and both forms of game login
 * end in finishGameLogin. On a relogin, runReloginStep goes through the same two stages for a
 * registered account, using the name and password held in memory.
 */
#include "controller/account/account_zembra.h"

#include <charconv>
#include <optional>
#include <vector>

#include "controller/global_func.h"
#include "controller/global_logout.h"
#include "controller/net_feedback.h"
#include "engine/base/Log.h"
#include "engine/net/Base64.h"
#include "engine/sdk/SmsService.h"
#include "network/net_recovery.h"
#include "network/network.h"
#include "proto/Results.h"
#include "settings.h"

namespace {

namespace result = proto::result;

constexpr const char* kRegisterNameTakenText = "该用户名已被使用！";
constexpr const char* kPhoneRegisteredText = "手机注册成功: ";
constexpr const char* kPhoneBoundText = "手机号已被绑定===";
constexpr const char* kWrongPasswordText = "用户名或密码错误>_<";
constexpr const char* kGuestCannotBindText = "当前为游客账号, 不能绑定手机===";
constexpr const char* kAccountInvalidText = "账号无效。。。";
constexpr const char* kNotLoggedInText = "当前账号未登录。。。";
constexpr const char* kPhoneBindDoneText = "手机绑定成功: ";
constexpr const char* kOtherPhoneText = "账号已绑定其他手机";
constexpr const char* kBadPhoneText = "电话格式不正确";
constexpr const char* kPhoneNotBoundText = "电话号码未被绑定";
constexpr const char* kPasswordChangedText = "密码修改成功";
constexpr const char* kBadPasswordFormatText = "密码格式错误";
constexpr const char* kVerifyFailedText = "验证失败";

constexpr const char* kNewGuestNickname = "new";

template <class F, class... A>
void call(const F& f, A&&... args) {
    // An empty callback is skipped, so callers may pass none when they do not need the outcome.
    if (f) f(std::forward<A>(args)...);
}

// Reads the whole text as one signed number or gives nothing: "-1" reads as -1, while "12a" fails
// because parsing stops before the end, and a value beyond 64 bits fails with a range error.
// Leading spaces and a plus sign are refused as well.
std::optional<int64_t> decimal(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || text.empty()) return std::nullopt;
    return value;
}

// A number carried as Base64 of its decimal text.
std::optional<int64_t> base64Number(const std::string& text) {
    std::optional<std::string> digits = engine::base64Decode(text);
    return digits ? decimal(*digits) : std::nullopt;
}

// The three pieces of a reply token name "@" password ":" user id, each still Base64.
struct TokenPieces {
    std::string name;
    std::string password;
    std::string userid;
};
// Cuts at the first "@" and at the first ":" after it; neither character belongs to the Base64
// alphabet, so a piece cannot contain one. "YQ==@Yg==:NQ==" has them at 4 and 9 and gives "YQ==",
// "Yg==" and "NQ==". The pieces themselves are not checked here and may be empty.
std::optional<TokenPieces> splitToken(const std::string& token) {
    const size_t at = token.find('@');
    if (at == std::string::npos) return std::nullopt;
    const size_t colon = token.find(':', at + 1);
    if (colon == std::string::npos) return std::nullopt;
    return TokenPieces{token.substr(0, at), token.substr(at + 1, colon - at - 1), token.substr(colon + 1)};
}

// A reply token read whole: the decoded name, the Base64 name as received, and the user id.
struct ReplyAccount {
    std::string name;
    std::string storedName;
    int64_t userid = -1;
};
// Accepts a token only when all three pieces decode, the name is not empty and the id is a number,
// so a caller can store the result without further tests. The password is decoded just to prove
// that the token is well formed; its text is dropped.
std::optional<ReplyAccount> readReplyToken(const std::string& token) {
    std::optional<TokenPieces> pieces = splitToken(token);
    if (!pieces) return std::nullopt;
    std::optional<std::string> name = engine::base64Decode(pieces->name);
    std::optional<int64_t> userid = base64Number(pieces->userid);
    if (!name || name->empty() || !userid || !engine::base64Decode(pieces->password)) return std::nullopt;
    // The name is kept in both forms because memory wants it decoded and the store wants the
    // Base64 text.
    return ReplyAccount{*name, pieces->name, *userid};
}

}  // namespace

// Encoding each piece first lets a name or password contain "@" or ":" without breaking the split:
// "a" and "b" become "YQ==@Yg==".
std::string accountToken(const std::string& a, const std::string& b) {
    return engine::base64Encode(a) + "@" + engine::base64Encode(b);
}

std::string accountToken(const std::string& a, const std::string& b, const std::string& c) {
    return accountToken(a, b) + ":" + engine::base64Encode(c);
}

// Accepts exactly 11 digits that start with 13, 14, 15, 17 or 18. The length is tested first,
// which makes the fixed indexes below valid, and the loop starts at 2 because the first two
// characters are already known to be digits.
bool isPhoneNumber(const std::string& phone) {
    if (phone.size() != 11 || phone[0] != '1') return false;
    const char second = phone[1];
    if (second != '3' && second != '4' && second != '5' && second != '7' && second != '8') return false;
    for (size_t i = 2; i < phone.size(); ++i) {
        if (phone[i] < '0' || phone[i] > '9') return false;
    }
    return true;
}

// ============================================================ construction

account_zembra::account_zembra(Services services) : session_(services.session), settings_(services.settings) {
    // The step is registered at construction, so a relogin can call it from then on. It reads
    // currenttype and accountInfo when it runs, not now.
    session_.recovery().addReloginStep(RELOGIN_ORDER_ACCOUNT, owner_,
                                       [this](const relogin_run& run) { runReloginStep(run); });
}

account_zembra::~account_zembra() = default;

void account_zembra::init() {
    readStoredAccount(kFirstGuestId);
    startSmsService();
}

// Overwrites the four account fields in memory from the store. With a limit of 50000, a stored
// 49999 becomes -1 in both places and a stored 50000 is kept. currenttype is not set here, so a
// player or guest login must still follow before login() sends anything.
void account_zembra::readStoredAccount(int64_t firstGuestId) {
    accountInfo.registerstatus = store_.registerStatus();
    int64_t userid = store_.userid();
    if (userid < firstGuestId) {
        // -1 already means that no guest id is stored, so only a real id that gets dropped is
        // worth a log line.
        if (userid != -1)
            engine::logf("account: a stored guest id below %lld is discarded",
                         static_cast<long long>(firstGuestId));
        userid = -1;
        store_.setUserid(-1);
    }
    accountInfo.userid = userid;
    accountInfo.playername = store_.playername();
    accountInfo.password = store_.password();
}

void account_zembra::startSmsService() {
    engine::smsService().start(
        {settings_.getOr(Settings::kSmsAppKey, ""), settings_.getOr(Settings::kSmsAppSecret, "")});
}

// ============================================================ the stored account

void account_zembra::getAccountInfo(AccountCallback done) {
    // Answers before returning, without asking the server: 1 for a registered account with name
    // and password, 2 for a guest id, 3 when there is nothing to log in with.
    if (accountInfo.registerstatus) {
        if (!accountInfo.playername.empty() && !accountInfo.password.empty()) {
            call(done, 1, accountInfo);
            return;
        }
        // A registered flag without a name or password cannot be used for a login, so it is
        // cleared in memory and in the store. This call answers 3 even if a user id is held; a
        // later call finds the flag cleared and goes by the id.
        accountInfo.registerstatus = false;
        store_.setRegisterStatus(false);
        call(done, 3, accountInfo);
        return;
    }
    if (accountInfo.userid > 0) {
        call(done, 2, accountInfo);
        return;
    }
    call(done, 3, accountInfo);
}

// Must run before the caller's callback, which is handed accountInfo. The user id is kept
// differently in the two places: for a server id of 70000 memory holds 70000, while the store gets
// -1 (or keeps its old value without storeUserid). After a restart the id therefore has to come
// from a new account login.
void account_zembra::completeRegisteredAccount(const std::string& name, const std::string& storedName,
                                               const std::string& password, int64_t userid,
                                               bool storeUserid) {
    store_.setPlayernameBase64(storedName);
    store_.setPassword(password);
    if (storeUserid) store_.setUserid(-1);
    store_.setRegisterStatus(true);
    accountInfo.playername = name;
    accountInfo.password = password;
    accountInfo.registerstatus = true;
    accountInfo.userid = userid;
    // Makes the following login() take the player branch rather than the guest one.
    currenttype = LOGINTYPE_PLAYER;
}

// ============================================================ registration

void account_zembra::playerRegister(const PlayerRegisterInfo& info, AccountCallback done) {
    // The id held in memory goes along as the third piece; without one it is -1, which travels as
    // "LTE=".
    const std::string token =
        accountToken(info.playername, info.password, std::to_string(accountInfo.userid));
    session_.rpc<proto::register_zembra_player>(
        {token}, owner_, [this, info, done](const proto::register_zembra_player::Answer& answer) {
            if (answer.result == result::kDone) {
                std::optional<int64_t> userid = base64Number(answer.userid);
                // Success without a readable id is treated as a failure before anything is
                // written, so the account in memory and in the store stays as it was.
                if (!userid) {
                    engine::logf("account: a registration was answered without a readable user id");
                    call(done, 0, accountInfo);
                    return;
                }
                // This answer supplies only the user id, so the typed name is encoded here to
                // match the form the store expects.
                completeRegisteredAccount(info.playername, engine::base64Encode(info.playername),
                                          info.password, *userid);
                call(done, 1, accountInfo);
            } else if (answer.result == result::register_zembra_player::kNameTaken) {
                global_riseWord(kRegisterNameTakenText);
                call(done, 2, accountInfo);
            } else {
                call(done, 0, accountInfo);
            }
        });
}

void account_zembra::playerRegisterWithPhone(const PhoneRegisterInfo& info, AccountCallback done) {
    proto::verify_smscode::Request request;
    request.verifytype = VERIFY_PHONE_REGISTER;
    request.phone = info.phone;
    request.verifycode = info.verifycode;
    // The token has two pieces, the password and the current user id. No name is sent, because the
    // player typed none; it arrives in the reply token.
    request.token = accountToken(info.password, std::to_string(accountInfo.userid));
    session_.rpc<proto::verify_smscode>(
        request, owner_, [this, info, done](const proto::verify_smscode::Answer& answer) {
            if (answer.result == result::kDone) {
                std::optional<ReplyAccount> reply = readReplyToken(answer.token);
                if (!reply) {
                    engine::logf(
                        "account: a phone registration was answered with a token that does not read");
                    call(done, 0, accountInfo);
                    return;
                }
                global_riseWord(kPhoneRegisteredText + info.phone);
                completeRegisteredAccount(reply->name, reply->storedName, info.password, reply->userid);
                call(done, 1, accountInfo);
            } else if (answer.result == result::verify_smscode::kPhoneAlreadyBound) {
                global_riseWord(kPhoneBoundText);
                call(done, 2, accountInfo);
            } else {
                call(done, 0, accountInfo);
            }
        });
}

// On success the new player id becomes the guest's user id in the store and in memory; any other
// result changes neither. It leaves currenttype alone, which guestLogin sets before coming here,
// so a direct caller cannot go straight on to login() on the strength of this call.
void account_zembra::guestRegister(AccountCallback done) {
    session_.rpc<proto::create_new_player>({kNewGuestNickname}, owner_,
                                           [this, done](const proto::create_new_player::Answer& answer) {
                                               if (answer.result != result::kDone) {
                                                   call(done, 0, accountInfo);
                                                   return;
                                               }
                                               store_.setUserid(answer.playerid);
                                               accountInfo.userid = answer.playerid;
                                               call(done, 1, accountInfo);
                                           });
}

// ============================================================ account login

void account_zembra::sendAccountLogin(
    const PlayerLoginInfo& info, std::function<void(const proto::login_zembra_player::Answer&)> answered) {
    // Only sends; what a reply does to the account is left to the caller. accountLogin stores the
    // whole account, while runReloginStep takes over just the user id.
    session_.rpc<proto::login_zembra_player>({accountToken(info.account, info.password)}, owner_,
                                             std::move(answered));
}

void account_zembra::playerLogin(const PlayerLoginInfo& info, AccountCallback done) {
    // The two flags follow the order of AccountLoginRules: show the wrong password text, then
    // reset the stored user id.
    accountLogin(info, std::move(done), {true, true});
}

void account_zembra::accountLogin(const PlayerLoginInfo& info, AccountCallback done,
                                  AccountLoginRules rules) {
    sendAccountLogin(info, [this, info, done, rules](const proto::login_zembra_player::Answer& answer) {
        if (answer.result == result::kDone) {
            std::optional<int64_t> userid = base64Number(answer.userid);
            std::optional<std::string> name = engine::base64Decode(answer.playername);
            // Both values are checked before the first write, so a half-readable answer cannot
            // leave a mixture of old and new account data.
            if (!userid || !name || name->empty()) {
                engine::logf("account: an account login was answered without a readable user id or name");
                call(done, 0, accountInfo);
                return;
            }
            // The name from the answer replaces the one the player typed, and its Base64 text goes
            // to the store as received.
            completeRegisteredAccount(*name, answer.playername, info.password, *userid, rules.storeUserid);
            call(done, 1, accountInfo);
        } else if (answer.result == result::login_zembra_player::kWrongNameOrPassword) {
            if (rules.showWrongPassword) global_riseWord(kWrongPasswordText);
            call(done, 2, accountInfo);
        } else {
            call(done, 0, accountInfo);
        }
    });
}

// Reuses a positive id without asking the server and answers 1 at once; 0 or -1 leads to a
// registration, whose result the callback then gets. currenttype is set first, so it says guest
// even if that registration fails.
void account_zembra::guestLogin(AccountCallback done) {
    currenttype = LOGINTYPE_GUEST;
    if (accountInfo.userid > 0) {
        call(done, 1, accountInfo);
        return;
    }
    guestRegister(std::move(done));
}

// ============================================================ game login

void account_zembra::login(AccountLoginDone done) {
    // Neither of these two early exits calls done: a negative id ends in a logout, an unset login
    // type only in a log line.
    if (accountInfo.userid < 0) {
        engine::logf("account: a game login without a user id");
        global_logout(LOGOUT_REJECTED);
        return;
    }
    if (!currenttype) {
        engine::logf("account: a game login before an account step; nothing sent");
        return;
    }
    // The two requests carry the id differently: a player sends it as Base64 text joined with the
    // channel id, a guest as a plain number. Both answers have the same fields and share
    // finishGameLogin.
    if (*currenttype == LOGINTYPE_PLAYER) {
        const std::string token = accountToken(std::to_string(accountInfo.userid), accountInfo.channelid);
        session_.rpc<proto::player_login>({token}, owner_,
                                          [this, done](const proto::player_login::Answer& a) {
                                              finishGameLogin(a.result, a.playerid, a.errmsg, false, done);
                                          });
    } else {
        session_.rpc<proto::guest_login>({accountInfo.userid}, owner_,
                                         [this, done](const proto::guest_login::Answer& a) {
                                             finishGameLogin(a.result, a.playerid, a.errmsg, true, done);
                                         });
    }
}

// Calls done with 1 and the player id, or with 3 and the server's message; a refusal logs out and
// an unknown code is only logged, both without calling done. A caller must therefore choose how to
// read the value by the code.
void account_zembra::finishGameLogin(int64_t code, int64_t playerid, const std::string& errmsg, bool guest,
                                     const AccountLoginDone& done) {
    switch (code) {
        case result::kDone:
            // The player id is in the session before the connection check is scheduled and before
            // the callback runs, so both can rely on it.
            session_.set_login_info(LOGININFO_PLAYERID, playerid);
            if (!guest) store_.setRegisterStatus(true);
            session_.connect_check_schedule();
            call(done, 1, engine::Value(playerid));
            return;
        case result::game_login::kRefused:
            global_logout(LOGOUT_REJECTED);
            return;
        case result::game_login::kShowMessage:
            call(done, 3, engine::Value(errmsg));
            return;
        default:
            engine::logf("account: the game login was answered with %lld; nothing follows",
                         static_cast<long long>(code));
            return;
    }
}

// A registered account proves itself again on the new connection, then logs in.
void account_zembra::runReloginStep(const relogin_run& run) {
    // Captures run by value because the answers arrive after this method has returned. login()
    // reports 1 or 3, so the other branch always holds the server's message as text.
    auto gameLogin = [this, run] {
        login([run](int code, const engine::Value& value) {
            if (code == 1) {
                run.setPlayerId(value.asInteger());
                run.next();
            } else {
                run.fail(value.asText());
            }
        });
    };
    // A guest, or a player whose name or password is missing, has nothing to prove and goes
    // directly to the game login with the id in memory.
    const bool registered =
        currenttype == LOGINTYPE_PLAYER && !accountInfo.playername.empty() && !accountInfo.password.empty();
    if (!registered) {
        gameLogin();
        return;
    }
    sendAccountLogin({accountInfo.playername, accountInfo.password},
                     [this, run, gameLogin](const proto::login_zembra_player::Answer& answer) {
                         std::optional<int64_t> userid = base64Number(answer.userid);
                         if (answer.result != result::kDone || !userid) {
                             // Only a rejected name or password gets its own text; any other
                             // result, and a success with an unreadable id, fails with the general
                             // connection text.
                             run.fail(answer.result == result::login_zembra_player::kWrongNameOrPassword
                                          ? kWrongPasswordText
                                          : NET_CONNECT_FAILED_TEXT);
                             return;
                         }
                         // Must precede gameLogin, which builds its token from this field. The
                         // store is not touched, since the name and password are the ones already
                         // in use.
                         accountInfo.userid = *userid;
                         gameLogin();
                     });
}

// ============================================================ binding

void account_zembra::checkAccountbind(AccountResultCallback done) {
    // A guest or an account without a name is answered 0 at once, with no request sent.
    if (!accountInfo.registerstatus || accountInfo.playername.empty()) {
        call(done, 0);
        return;
    }
    session_.rpc<proto::check_account_bind>(
        {accountInfo.playername}, owner_, [done](const proto::check_account_bind::Answer& answer) {
            const int64_t code = answer.result;
            // The range is tested on the 64-bit value before the cast: 4294967297 cut to 32 bits
            // would pass for 1, but here it becomes 0, as 4 or -1 does.
            call(done, code >= 1 && code <= 3 ? static_cast<int>(code) : 0);
        });
}

// Checks in a fixed order, so a guest without a name is told about being a guest. The codes share
// one range with the server's answers in accountBind, where 4 and 5 are used and 2 means an
// invalid account in both.
int account_zembra::refuseBind() {
    if (!accountInfo.registerstatus) {
        global_riseWord(kGuestCannotBindText);
        return 3;
    }
    if (accountInfo.playername.empty()) {
        global_riseWord(kAccountInvalidText);
        return 2;
    }
    if (accountInfo.userid < 0) {
        global_riseWord(kNotLoggedInText);
        return 6;
    }
    return 0;
}

void account_zembra::accountBind(const AccountBindInfo& info, AccountCallback done) {
    if (int refused = refuseBind()) {
        call(done, refused, accountInfo);
        return;
    }
    proto::verify_smscode::Request request;
    request.verifytype = VERIFY_BIND_PHONE;
    request.phone = info.phone;
    request.verifycode = info.verifycode;
    // The account is identified by the name and password in memory, which is why refuseBind has to
    // run first. A successful bind changes nothing in accountInfo.
    request.token = accountToken(accountInfo.playername, accountInfo.password);
    session_.rpc<proto::verify_smscode>(request, owner_,
                                        [this, info, done](const proto::verify_smscode::Answer& answer) {
                                            switch (answer.result) {
                                                case result::kDone:
                                                    global_riseWord(kPhoneBindDoneText + info.phone);
                                                    call(done, 1, accountInfo);
                                                    return;
                                                case result::verify_smscode::kBindAccountInvalid:
                                                    global_riseWord(kAccountInvalidText);
                                                    call(done, 2, accountInfo);
                                                    return;
                                                case result::verify_smscode::kBindPhoneTaken:
                                                    global_riseWord(kPhoneBoundText);
                                                    call(done, 4, accountInfo);
                                                    return;
                                                case result::verify_smscode::kBindAccountHasOtherPhone:
                                                    global_riseWord(kOtherPhoneText);
                                                    call(done, 5, accountInfo);
                                                    return;
                                                default:
                                                    call(done, 0, accountInfo);
                                                    return;
                                            }
                                        });
}

// ============================================================ SMS codes

void account_zembra::requestSmsCode(const std::string& phone) {
    // No outcome is reported from here, so a 1 from getVerifyCode means that a code was asked for,
    // not that it reached the phone.
    engine::smsService().sendCode(phone, SMS_ZONE);
}

// A number of the wrong form is answered 2 without a text or any request; the same code comes with
// a text when the server finds the number bad.
void account_zembra::getVerifyCode(const std::string& phone, int kind, AccountResultCallback done) {
    if (!isPhoneNumber(phone)) {
        call(done, 2);
        return;
    }
    // For a password recovery the server must confirm first that the number is bound, so an
    // unbound number is answered 3 and no SMS is requested. Other kinds skip that question.
    if (kind != VERIFY_FIND_PASSWORD) {
        requestSmsCode(phone);
        call(done, 1);
        return;
    }
    session_.rpc<proto::check_phone_number>(
        {phone}, owner_, [this, phone, done](const proto::check_phone_number::Answer& answer) {
            switch (answer.result) {
                case result::kDone:
                    requestSmsCode(phone);
                    call(done, 1);
                    return;
                case result::check_phone_number::kBadPhone:
                    global_riseWord(kBadPhoneText);
                    call(done, 2);
                    return;
                case result::check_phone_number::kNotBound:
                    global_riseWord(kPhoneNotBoundText);
                    call(done, 3);
                    return;
                default:
                    call(done, 0);
                    return;
            }
        });
}

// Needs no account in memory: phone, code and new password travel in the request, and the reply
// token says which account they belong to.
void account_zembra::findbackPassword(const FindPasswordInfo& info, AccountCallback done) {
    proto::verify_smscode::Request request;
    request.verifytype = VERIFY_FIND_PASSWORD;
    request.phone = info.phone;
    request.verifycode = info.verifycode;
    request.password = info.password;
    session_.rpc<proto::verify_smscode>(
        request, owner_, [this, info, done](const proto::verify_smscode::Answer& answer) {
            if (answer.result == result::kDone) {
                std::optional<ReplyAccount> reply = readReplyToken(answer.token);
                if (!reply) {
                    engine::logf("account: a password recovery was answered with a token that does not read");
                    global_riseWord(kVerifyFailedText);
                    call(done, 0, accountInfo);
                    return;
                }
                // A recovery also makes the account the current one, with the new password as
                // typed, so login() can follow without a separate account login.
                completeRegisteredAccount(reply->name, reply->storedName, info.password, reply->userid);
                global_riseWord(kPasswordChangedText);
                call(done, 1, accountInfo);
            } else if (answer.result == result::verify_smscode::kBadPasswordFormat) {
                global_riseWord(kBadPasswordFormatText);
                call(done, 2, accountInfo);
            } else {
                global_riseWord(kVerifyFailedText);
                call(done, 0, accountInfo);
            }
        });
}
