// The account messages of the login scene: guest creation and login,
// registration by name or by phone with an SMS code, account login, phone
// binding, password recovery, the game login that binds a player to the
// client session, and the published notices.
//
// Result codes are those the client's account backends act on; where the
// client folds several refusals into "other" the server answers 0.
// Passwords, tokens and codes never reach the log.

#include "devserver/ClientSession.h"
#include "devserver/Context.h"
#include "devserver/DefaultHandlers.h"
#include "devserver/PlayerAnswers.h"
#include "devserver/Server.h"
#include "devserver/Tokens.h"
#include "engine/base/Log.h"
#include "engine/net/Base64.h"

namespace devserver {

using engine::List;
using engine::Record;

namespace {

// register_zembra_player, login_zembra_player
constexpr int64_t kNameTaken = 2;
constexpr int64_t kWrongNameOrPassword = 2;
// player_login, guest_login
constexpr int64_t kLoginRefused = 2;
// check_phone_number
constexpr int64_t kBadPhone = 2;
constexpr int64_t kPhoneNotBound = 3;
// check_account_bind
constexpr int64_t kAccountHasPhone = 2;
constexpr int64_t kNoSuchAccount = 3;
// verify_smscode
constexpr int64_t kVerifyBindPhone = 1;
constexpr int64_t kVerifyFindPassword = 2;
constexpr int64_t kVerifyPhoneRegister = 3;
constexpr int64_t kPhoneAlreadyBound = 2;         // kind 3
constexpr int64_t kBindAccountInvalid = 2;        // kind 1
constexpr int64_t kBindPhoneTaken = 4;            // kind 1
constexpr int64_t kBindAccountHasOtherPhone = 5;  // kind 1
constexpr int64_t kBadPasswordFormat = 2;         // kind 2

Record result(int64_t code) {
    return Record{{"result", code}};
}

Record refuse(Context& ctx, const char* why, int64_t code = kResultFailed) {
    engine::logf("devserver: connection %lld %s refused: %s", static_cast<long long>(ctx.connection()),
                 ctx.message().c_str(), why);
    return result(code);
}

// The player a new account plays: the carried guest's, when that guest exists
// and no account owns it yet, else a new one.
int64_t playerForNewAccount(Server& server, const std::string& carriedUserid) {
    std::optional<int64_t> guest = parseDecimal(carriedUserid);
    if (guest && *guest > 0 && server.player(*guest) && !server.accounts().ownerOf(*guest)) return *guest;
    return server.addPlayer();
}

// token: name "@" password ":" the client's current user id (a guest id or -1).
Record registerPlayer(Context& ctx, const Record& request) {
    auto pieces = decodeToken(request.getText("token"), 3);
    if (!pieces) return refuse(ctx, "the token does not parse");
    const std::string& name = (*pieces)[0];
    const std::string& password = (*pieces)[1];
    if (name.empty() || password.empty()) return refuse(ctx, "empty name or password");
    Server& server = ctx.server();
    if (server.accounts().byNameOrPhone(name)) return refuse(ctx, "the name is taken", kNameTaken);
    int64_t playerid = playerForNewAccount(server, (*pieces)[2]);
    Account* account = playerid ? server.accounts().create(name, password, playerid) : nullptr;
    if (!account) return refuse(ctx, "the account could not be made");
    engine::logf("devserver: user %lld registered, player %lld", static_cast<long long>(account->userid),
                 static_cast<long long>(playerid));
    return Record{{"result", kResultOk}, {"userid", engine::base64Encode(std::to_string(account->userid))}};
}

// token: account (name or phone) "@" password.
Record loginPlayer(Context& ctx, const Record& request) {
    auto pieces = decodeToken(request.getText("token"), 2);
    if (!pieces) return refuse(ctx, "the token does not parse");
    Accounts& accounts = ctx.server().accounts();
    Account* account = accounts.byNameOrPhone((*pieces)[0]);
    if (!account || !accounts.checkPassword(*account, (*pieces)[1])) {
        return refuse(ctx, "wrong name or password", kWrongNameOrPassword);
    }
    return Record{{"result", kResultOk},
                  {"userid", engine::base64Encode(std::to_string(account->userid))},
                  {"playername", engine::base64Encode(account->name)}};
}

Record createNewPlayer(Context& ctx, const Record& request) {
    int64_t playerid = ctx.server().addPlayer(PlayerStore::kFreshFixture, request.getText("nickname"));
    if (playerid == 0) return refuse(ctx, "no player could be made");
    engine::logf("devserver: guest player %lld created", static_cast<long long>(playerid));
    return Record{{"result", kResultOk}, {"playerid", playerid}};
}

Record enterGame(Context& ctx, int64_t playerid) {
    ctx.bindPlayer(playerid);
    ctx.player().last_login_time = ctx.unixTime();
    return Record{{"result", kResultOk}, {"playerid", playerid}};
}

// token: user id "@" channel id. The protocol carries no password here: the
// user id comes from an account step (or, after a relogin, from the client's
// memory).
Record playerLogin(Context& ctx, const Record& request) {
    auto pieces = decodeToken(request.getText("token"), 2);
    std::optional<int64_t> userid = pieces ? parseDecimal((*pieces)[0]) : std::nullopt;
    if (!userid) return refuse(ctx, "the token does not parse", kLoginRefused);
    Account* account = ctx.server().accounts().byUserId(*userid);
    if (!account || !ctx.server().player(account->playerid))
        return refuse(ctx, "no such user", kLoginRefused);
    return enterGame(ctx, account->playerid);
}

// A guest is a player no account owns; a guest that registered plays through its account.
Record guestLogin(Context& ctx, const Record& request) {
    int64_t playerid = request.getInteger("playerid", 0);
    Server& server = ctx.server();
    if (!server.player(playerid)) return refuse(ctx, "no such guest", kLoginRefused);
    if (server.accounts().ownerOf(playerid))
        return refuse(ctx, "the guest has become an account", kLoginRefused);
    return enterGame(ctx, playerid);
}

Record checkAccountBind(Context& ctx, const Record& request) {
    Account* account = ctx.server().accounts().byName(request.getText("playername"));
    if (!account) return result(kNoSuchAccount);
    if (!account->phone.empty()) return result(kAccountHasPhone);
    return result(kResultOk);
}

Record checkPhoneNumber(Context& ctx, const Record& request) {
    const std::string& phone = request.getText("phone");
    if (!isPhoneNumber(phone)) return result(kBadPhone);
    if (!ctx.server().accounts().byPhone(phone)) return result(kPhoneNotBound);
    return result(kResultOk);
}

// --- verify_smscode, by kind. The code is checked first and used up only by
// a change that succeeds, so a refused attempt can be made again with it.

// token: password "@" the client's current user id. The account's name is the phone.
Record registerWithPhone(Context& ctx, const std::string& phone, const Record& request) {
    auto pieces = decodeToken(request.getText("token"), 2);
    if (!pieces || (*pieces)[0].empty()) return refuse(ctx, "the token does not parse");
    Server& server = ctx.server();
    if (server.accounts().byNameOrPhone(phone)) return refuse(ctx, "the phone is bound", kPhoneAlreadyBound);
    const std::string& password = (*pieces)[0];
    int64_t playerid = playerForNewAccount(server, (*pieces)[1]);
    Account* account = playerid ? server.accounts().create(phone, password, playerid, phone) : nullptr;
    if (!account) return refuse(ctx, "the account could not be made");
    server.sms().consume(phone);
    engine::logf("devserver: user %lld registered by phone, player %lld",
                 static_cast<long long>(account->userid), static_cast<long long>(playerid));
    return Record{{"result", kResultOk},
                  {"token", encodeToken(account->name, password, std::to_string(account->userid))}};
}

// token: account name "@" password.
Record bindPhone(Context& ctx, const std::string& phone, const Record& request) {
    auto pieces = decodeToken(request.getText("token"), 2);
    if (!pieces) return refuse(ctx, "the token does not parse");
    Accounts& accounts = ctx.server().accounts();
    Account* account = accounts.byName((*pieces)[0]);
    if (!account || !accounts.checkPassword(*account, (*pieces)[1])) {
        return refuse(ctx, "wrong account or password", kBindAccountInvalid);
    }
    if (!account->phone.empty() && account->phone != phone) {
        return refuse(ctx, "the account has another phone", kBindAccountHasOtherPhone);
    }
    if (!accounts.bindPhone(*account, phone))
        return refuse(ctx, "another account has the phone", kBindPhoneTaken);
    ctx.server().sms().consume(phone);
    return result(kResultOk);
}

// password: the new password as text.
Record findPassword(Context& ctx, const std::string& phone, const Record& request) {
    Accounts& accounts = ctx.server().accounts();
    Account* account = accounts.byPhone(phone);
    if (!account) return refuse(ctx, "no account has the phone");
    const std::string& password = request.getText("password");
    if (!isAccountPassword(password))
        return refuse(ctx, "the new password is not 6-24 letters and digits", kBadPasswordFormat);
    if (!accounts.setPassword(*account, password)) return refuse(ctx, "the password could not be set");
    ctx.server().sms().consume(phone);
    return Record{{"result", kResultOk},
                  {"token", encodeToken(account->name, password, std::to_string(account->userid))}};
}

Record verifySmsCode(Context& ctx, const Record& request) {
    const std::string& phone = request.getText("phone");
    if (!isPhoneNumber(phone)) return refuse(ctx, "not a phone number");
    if (!ctx.server().sms().matches(phone, request.getText("verifycode"), ctx.now())) {
        return refuse(ctx, "the code is wrong or has expired");
    }
    switch (request.getInteger("verifytype", 0)) {
        case kVerifyBindPhone:
            return bindPhone(ctx, phone, request);
        case kVerifyFindPassword:
            return findPassword(ctx, phone, request);
        case kVerifyPhoneRegister:
            return registerWithPhone(ctx, phone, request);
        default:
            return refuse(ctx, "unknown verify type");
    }
}

Record noticeList(Context& ctx, const Record&) {
    List list;
    for (const Notice& n : ctx.server().notices()) {
        list.emplace_back(
            Record{{"id", n.id}, {"noticetype", n.noticetype}, {"title", n.title}, {"time", n.time}});
    }
    return Record{{"result", kResultOk}, {"notice_tbl", std::move(list)}};
}

}  // namespace

void registerAccountHandlers(Server& server) {
    server.on("register_zembra_player", registerPlayer, Access::Session);
    server.on("login_zembra_player", loginPlayer, Access::Session);
    server.on("verify_smscode", verifySmsCode, Access::Session);
    server.on("create_new_player", createNewPlayer, Access::Session);
    server.on("player_login", playerLogin, Access::Session);
    server.on("guest_login", guestLogin, Access::Session);
    server.on("check_account_bind", checkAccountBind, Access::Session);
    server.on("check_phone_number", checkPhoneNumber, Access::Session);
    server.on("get_notice_id", noticeList, Access::Session);
}

}  // namespace devserver
