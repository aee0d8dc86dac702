// The account messages of the login scene: guest creation and login,
// registration by name or by phone with an SMS code, account login, phone
// binding, password recovery, the game login that binds a player to the
// client session, and the published notices.
//
// Result codes are those the client's account backends act on
// (proto/Results.h); where the client folds several refusals into "other"
// the server answers kOther. Passwords, tokens and codes never reach the log.

#include "devserver/ClientSession.h"
#include "devserver/Context.h"
#include "devserver/DefaultHandlers.h"
#include "devserver/Server.h"
#include "devserver/Tokens.h"
#include "engine/base/Log.h"
#include "engine/net/Base64.h"
#include "proto/Results.h"

namespace devserver {

namespace {

using proto::result::kDone;
using proto::result::kOther;
namespace sms = proto::result::verify_smscode;

// An answer that carries only its result; it becomes the answer struct of
// whichever message returns it.
struct Result {
    int64_t code = kOther;
    template <class Answer>
    operator Answer() const {
        Answer a{};
        a.result = code;
        return a;
    }
};

Result refuse(Context& ctx, const char* why, int64_t code = kOther) {
    engine::logf("devserver: connection %lld %s refused: %s", static_cast<long long>(ctx.connection()),
                 ctx.message().c_str(), why);
    return Result{code};
}

// The player a new account plays: the carried guest's, when this connection
// created or logged in as that guest and no account owns it yet, else a new one.
int64_t playerForNewAccount(Context& ctx, const std::string& carriedUserid) {
    Server& server = ctx.server();
    std::optional<int64_t> guest = parseDecimal(carriedUserid);
    if (guest && *guest > 0 && server.player(*guest) && !server.accounts().ownerOf(*guest)) {
        if (ctx.provedGuest(*guest)) return *guest;
        engine::logf("devserver: connection %lld carried a guest it did not log in as; a new player is made",
                     static_cast<long long>(ctx.connection()));
    }
    return server.addPlayer(server.config().newPlayerFixture);
}

// token: name "@" password ":" the client's current user id (a guest id or -1).
proto::register_zembra_player::Answer registerPlayer(Context& ctx,
                                                     const proto::register_zembra_player::Request& request) {
    auto pieces = decodeToken(request.token, 3);
    if (!pieces) return refuse(ctx, "the token does not parse");
    const std::string& name = (*pieces)[0];
    const std::string& password = (*pieces)[1];
    if (name.empty() || password.empty()) return refuse(ctx, "empty name or password");
    Server& server = ctx.server();
    if (server.accounts().byNameOrPhone(name))
        return refuse(ctx, "the name is taken", proto::result::register_zembra_player::kNameTaken);
    int64_t playerid = playerForNewAccount(ctx, (*pieces)[2]);
    Account* account = playerid ? server.accounts().create(name, password, playerid) : nullptr;
    if (!account) return refuse(ctx, "the account could not be made");
    ctx.proveUser(account->userid);
    engine::logf("devserver: user %lld registered, player %lld", static_cast<long long>(account->userid),
                 static_cast<long long>(playerid));
    return {kDone, engine::base64Encode(std::to_string(account->userid))};
}

// token: account (name or phone) "@" password.
proto::login_zembra_player::Answer loginPlayer(Context& ctx,
                                               const proto::login_zembra_player::Request& request) {
    auto pieces = decodeToken(request.token, 2);
    if (!pieces) return refuse(ctx, "the token does not parse");
    Accounts& accounts = ctx.server().accounts();
    Account* account = accounts.byNameOrPhone((*pieces)[0]);
    if (!account || !accounts.checkPassword(*account, (*pieces)[1])) {
        return refuse(ctx, "wrong name or password",
                      proto::result::login_zembra_player::kWrongNameOrPassword);
    }
    ctx.proveUser(account->userid);
    return {kDone, engine::base64Encode(std::to_string(account->userid)),
            engine::base64Encode(account->name)};
}

constexpr const char* kGuestPlaceholderNickname = "new";

proto::create_new_player::Answer createNewPlayer(Context& ctx,
                                                 const proto::create_new_player::Request& request) {
    // Every client asks with the same placeholder name "new"; the player keeps her fixture's name then.
    const std::string nickname = request.nickname == kGuestPlaceholderNickname ? "" : request.nickname;
    int64_t playerid = ctx.server().addPlayer(ctx.server().config().newPlayerFixture, nickname);
    if (playerid == 0) return refuse(ctx, "no player could be made");
    ctx.proveGuest(playerid);
    engine::logf("devserver: guest player %lld created", static_cast<long long>(playerid));
    return {kDone, playerid};
}

// The answer of player_login and guest_login.
struct Entered {
    int64_t playerid = 0;
    template <class Answer>
    operator Answer() const {
        return Answer{kDone, playerid, {}};
    }
};

// The logout code of "logout_order" for a player who logged in on another device.
constexpr int64_t kLoggedInElsewhere = 2;

// A game login puts the player's other connections out, as a game server does:
// each hears "logout_order" with the logged-in-elsewhere code.
void putOutOtherLogins(Context& ctx, int64_t playerid) {
    Server& server = ctx.server();
    for (ConnectionId id : server.connectionsOf(playerid)) {
        if (id == ctx.connection()) continue;
        engine::logf("devserver: connection %lld is put out: its player logged in on connection %lld",
                     static_cast<long long>(id), static_cast<long long>(ctx.connection()));
        server.push<proto::push::logout_order>(id, {kLoggedInElsewhere});
    }
}

Entered enterGame(Context& ctx, int64_t playerid) {
    putOutOtherLogins(ctx, playerid);
    ctx.bindPlayer(playerid);
    ctx.player().last_login_time = ctx.unixTime();
    return Entered{playerid};
}

// token: user id "@" channel id. The protocol carries no password here, so
// the user id must have been proven by an account step on this connection
// (a client's relogin repeats its account step first).
proto::player_login::Answer playerLogin(Context& ctx, const proto::player_login::Request& request) {
    auto pieces = decodeToken(request.token, 2);
    std::optional<int64_t> userid = pieces ? parseDecimal((*pieces)[0]) : std::nullopt;
    if (!userid) return refuse(ctx, "the token does not parse", proto::result::game_login::kRefused);
    Account* account = ctx.server().accounts().byUserId(*userid);
    if (!account || !ctx.server().player(account->playerid))
        return refuse(ctx, "no such user", proto::result::game_login::kRefused);
    if (!ctx.provedUser(*userid))
        return refuse(ctx, "no account step on this connection proved the user",
                      proto::result::game_login::kRefused);
    return enterGame(ctx, account->playerid);
}

// A guest is a player no account owns; a guest that registered plays through its account.
proto::guest_login::Answer guestLogin(Context& ctx, const proto::guest_login::Request& request) {
    Server& server = ctx.server();
    if (!server.player(request.playerid))
        return refuse(ctx, "no such guest", proto::result::game_login::kRefused);
    if (server.accounts().ownerOf(request.playerid))
        return refuse(ctx, "the guest has become an account", proto::result::game_login::kRefused);
    ctx.proveGuest(request.playerid);
    return enterGame(ctx, request.playerid);
}

proto::check_account_bind::Answer checkAccountBind(Context& ctx,
                                                   const proto::check_account_bind::Request& request) {
    Account* account = ctx.server().accounts().byName(request.playername);
    if (!account) return {proto::result::check_account_bind::kNoSuchAccount};
    if (!account->phone.empty()) return {proto::result::check_account_bind::kHasPhone};
    return {kDone};
}

proto::check_phone_number::Answer checkPhoneNumber(Context& ctx,
                                                   const proto::check_phone_number::Request& request) {
    if (!isPhoneNumber(request.phone)) return {proto::result::check_phone_number::kBadPhone};
    if (!ctx.server().accounts().byPhone(request.phone))
        return {proto::result::check_phone_number::kNotBound};
    return {kDone};
}

// --- verify_smscode, by kind. The code is checked first and used up only by
// a change that succeeds, so a refused attempt can be made again with it; a
// wrong code counts against the phone's code (SmsCodes::kMaxWrongTries).

using Verified = proto::verify_smscode::Answer;
using Verify = proto::verify_smscode::Request;

// token: password "@" the client's current user id. The account's name is the phone.
Verified registerWithPhone(Context& ctx, const Verify& request) {
    auto pieces = decodeToken(request.token, 2);
    if (!pieces || (*pieces)[0].empty()) return refuse(ctx, "the token does not parse");
    Server& server = ctx.server();
    const std::string& phone = request.phone;
    if (server.accounts().byNameOrPhone(phone))
        return refuse(ctx, "the phone is bound", sms::kPhoneAlreadyBound);
    const std::string& password = (*pieces)[0];
    int64_t playerid = playerForNewAccount(ctx, (*pieces)[1]);
    Account* account = playerid ? server.accounts().create(phone, password, playerid, phone) : nullptr;
    if (!account) return refuse(ctx, "the account could not be made");
    server.sms().consume(phone);
    ctx.proveUser(account->userid);
    engine::logf("devserver: user %lld registered by phone, player %lld",
                 static_cast<long long>(account->userid), static_cast<long long>(playerid));
    return {kDone, encodeToken(account->name, password, std::to_string(account->userid))};
}

// token: account name "@" password.
Verified bindPhone(Context& ctx, const Verify& request) {
    auto pieces = decodeToken(request.token, 2);
    if (!pieces) return refuse(ctx, "the token does not parse");
    Accounts& accounts = ctx.server().accounts();
    Account* account = accounts.byName((*pieces)[0]);
    if (!account || !accounts.checkPassword(*account, (*pieces)[1])) {
        return refuse(ctx, "wrong account or password", sms::kBindAccountInvalid);
    }
    if (!account->phone.empty() && account->phone != request.phone) {
        return refuse(ctx, "the account has another phone", sms::kBindAccountHasOtherPhone);
    }
    if (!accounts.bindPhone(*account, request.phone))
        return refuse(ctx, "another account has the phone", sms::kBindPhoneTaken);
    ctx.server().sms().consume(request.phone);
    return {kDone, {}};
}

// password: the new password as text.
Verified findPassword(Context& ctx, const Verify& request) {
    Accounts& accounts = ctx.server().accounts();
    Account* account = accounts.byPhone(request.phone);
    if (!account) return refuse(ctx, "no account has the phone");
    const std::string& password = request.password;
    if (!isAccountPassword(password))
        return refuse(ctx, "the new password is not 6-24 letters and digits", sms::kBadPasswordFormat);
    if (!accounts.setPassword(*account, password)) return refuse(ctx, "the password could not be set");
    ctx.server().sms().consume(request.phone);
    ctx.proveUser(account->userid);
    return {kDone, encodeToken(account->name, password, std::to_string(account->userid))};
}

Verified verifySmsCode(Context& ctx, const Verify& request) {
    if (!isPhoneNumber(request.phone)) return refuse(ctx, "not a phone number");
    if (!ctx.server().sms().check(request.phone, request.verifycode, ctx.now())) {
        return refuse(ctx, "the code is wrong or has expired");
    }
    switch (request.verifytype) {
        case sms::kKindBindPhone:
            return bindPhone(ctx, request);
        case sms::kKindFindPassword:
            return findPassword(ctx, request);
        case sms::kKindPhoneRegister:
            return registerWithPhone(ctx, request);
        default:
            return refuse(ctx, "unknown verify type");
    }
}

proto::get_notice_id::Answer noticeList(Context& ctx, const proto::get_notice_id::Request&) {
    proto::get_notice_id::Answer a{kDone, {}};
    for (const Notice& n : ctx.server().notices()) {
        a.notice_tbl.push_back(proto::notice_entry{n.id, n.noticetype, n.title, n.time});
    }
    return a;
}

proto::get_notice_info::Answer noticeInfo(Context& ctx, const proto::get_notice_info::Request& request) {
    for (const Notice& n : ctx.server().notices()) {
        if (n.id == request.id) return {kDone, n.info};
    }
    return refuse(ctx, "no such notice");
}

}  // namespace

void registerAccountHandlers(Server& server) {
    server.on<proto::register_zembra_player>(registerPlayer, Access::Session);
    server.on<proto::login_zembra_player>(loginPlayer, Access::Session);
    server.on<proto::verify_smscode>(verifySmsCode, Access::Session);
    server.on<proto::create_new_player>(createNewPlayer, Access::Session);
    server.on<proto::player_login>(playerLogin, Access::Session);
    server.on<proto::guest_login>(guestLogin, Access::Session);
    server.on<proto::check_account_bind>(checkAccountBind, Access::Session);
    server.on<proto::check_phone_number>(checkPhoneNumber, Access::Session);
    server.on<proto::get_notice_id>(noticeList, Access::Session);
    server.on<proto::get_notice_info>(noticeInfo, Access::Session);
}

}  // namespace devserver
