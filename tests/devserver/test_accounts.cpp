// Accounts as the login scene uses them: guests, registration and login by
// name or phone, the game login, SMS codes for phone registration, binding
// and password recovery, the binding checks and the notice list.

#include <gtest/gtest.h>

#include "RawClient.h"
#include "engine/net/Base64.h"

using devserver::Server;
using devserver_test::RawClient;
using engine::base64Encode;
using engine::Record;

namespace {

std::string b64(std::string_view s) {
    return base64Encode(s);
}
// Joins the encoded pieces with characters that Base64 does not use, so a piece may itself contain
// '@' or ':' and the token still splits in one way only.
std::string token(std::string_view a, std::string_view b) {
    return b64(a) + "@" + b64(b);
}
std::string token(std::string_view a, std::string_view b, std::string_view c) {
    return token(a, b) + ":" + b64(c);
}
// The fallback is readable in a failed comparison and is no number, so std::stoll on it throws and
// does not yield a false id.
std::string decoded(const Record& r, const char* field) {
    return engine::base64Decode(r.getText(field)).value_or("<not Base64>");
}

constexpr const char* kPhone = "13812345678";

// Each test starts on a connection that has passed the LOGIN handshake but has no player yet. The
// server is declared before the client because the client is built from it and must be destroyed
// first. Time stands at 50 unless a test moves `now`, since calls pump the server at that value.
class DevServerAccounts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(client.connect(now));
        ASSERT_FALSE(client.login(now).empty());
    }

    Record call(std::string_view name, const Record& fields) { return client.call(name, fields, now); }
    // Gives -1 when the answer has no result, which keeps a missing field apart from the 0 that
    // the server uses as a refusal.
    int64_t result(std::string_view name, const Record& fields) {
        return call(name, fields).getInteger("result", -1);
    }

    // Registers by name; the user id.
    int64_t registerName(const std::string& name, const std::string& password,
                         const std::string& userid = "-1") {
        // The third piece names the guest whose player the account should take over; the default
        // "-1" names none.
        Record r = call("register_zembra_player", Record{{"token", token(name, password, userid)}});
        EXPECT_EQ(r.getInteger("result"), 1) << name;
        return std::stoll(decoded(r, "userid"));
    }
    // Enters the game with a user id; the player id (0 when refused).
    int64_t playerLogin(int64_t userid) {
        // Works only after this connection has registered or logged in to the account, so tests
        // call it after such a step. The token carries the user id as decimal text, not the player
        // id that comes back.
        Record r = call("player_login", Record{{"token", token(std::to_string(userid), "zembra")}});
        return r.getInteger("result") == 1 ? r.getInteger("playerid") : 0;
    }
    // `kind` selects what the code is spent on: 1 binds the phone to the account in the token, 2
    // sets a new password, 3 registers the phone as an account. What differs between them, a token
    // or a password, comes in `more`, which is copied so that the shared default stays empty.
    Record verify(int64_t kind, const std::string& phone, const std::string& code, const Record& more = {}) {
        Record fields = more;
        fields.set("verifytype", kind);
        fields.set("phone", phone);
        fields.set("verifycode", code);
        return call("verify_smscode", fields);
    }
    std::string sendCode(const std::string& phone) { return server.sendSmsCode(phone).value_or(""); }

    Server server{devserver_test::testConfig()};
    RawClient client{server};
    double now = 50;
};

}  // namespace

TEST_F(DevServerAccounts, AGuestIsCreatedAndEntersTheGameByItsId) {
    Record created = call("create_new_player", Record{{"nickname", "new"}});
    ASSERT_EQ(created.getInteger("result"), 1);
    int64_t guest = created.getInteger("playerid");
    EXPECT_GE(guest, 50000) << "a client discards stored guest ids below 50000";
    EXPECT_EQ(server.player(guest)->nickname, "新晋灵械师")
        << "the fresh fixture's name, not the client's \"new\"";

    // The id after the guest's own belongs to no player here. The refusal must also leave the
    // connection without a player, which is checked before the right id is tried on the same
    // connection.
    EXPECT_EQ(result("guest_login", Record{{"playerid", guest + 1}}), 2);
    EXPECT_FALSE(server.playerOf(client.connection()));
    EXPECT_EQ(client.call<proto::guest_login>({guest}, now), (proto::guest_login::Answer{1, guest, ""}));
    EXPECT_EQ(server.playerOf(client.connection()), guest);
}

TEST_F(DevServerAccounts, ARegisteredAccountLogsInByNameOrPhoneAndEntersTheGame) {
    int64_t userid = server.addAccount("pilot01", "secret99", "developed", kPhone);
    ASSERT_NE(userid, 0);
    // Both ways in must lead to the same user id, and the answer gives the account's name even
    // when the phone was typed.
    for (const char* account : {"pilot01", kPhone}) {
        SCOPED_TRACE(account);
        Record r = call("login_zembra_player", Record{{"token", token(account, "secret99")}});
        ASSERT_EQ(r.getInteger("result"), 1);
        EXPECT_EQ(decoded(r, "userid"), std::to_string(userid));
        EXPECT_EQ(decoded(r, "playername"), "pilot01");
    }
    // The account logins above have proved this user on the connection, which is what lets the
    // game login through. Grade 40 comes from the "developed" fixture the account was made with.
    int64_t player = playerLogin(userid);
    ASSERT_NE(player, 0);
    EXPECT_EQ(server.playerOf(client.connection()), player);
    EXPECT_EQ(server.player(player)->grade, 40);
}

TEST_F(DevServerAccounts, RefusalsOfRegistrationAndLogin) {
    // This account is the one that the "name taken" and "wrong password" rows run into, and its id
    // plus 7 serves as a user that does not exist.
    int64_t userid = registerName("pilot01", "secret99");
    struct Row {
        const char* what;
        const char* message;
        std::string token;
        int64_t result;
    };
    // For registration and account login, 0 means the token could not be used as it stands and 2
    // means it was read but refused. The game login answers 2 in each of its rows, even for an
    // empty token.
    const Row rows[] = {
        {"name taken", "register_zembra_player", token("pilot01", "other123", "-1"), 2},
        {"registration token of two pieces", "register_zembra_player", token("pilot02", "other123"), 0},
        {"registration with an empty name", "register_zembra_player", token("", "other123", "-1"), 0},
        {"wrong password", "login_zembra_player", token("pilot01", "secret98"), 2},
        {"unknown name", "login_zembra_player", token("pilot09", "secret99"), 2},
        {"login token without a separator", "login_zembra_player", b64("pilot01"), 0},
        {"login token not Base64", "login_zembra_player", "pilot_01@secret!99", 0},
        {"unknown user", "player_login", token(std::to_string(userid + 7), "zembra"), 2},
        {"user id not a number", "player_login", token("pilot01", "zembra"), 2},
        {"no token", "player_login", "", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(result(row.message, Record{{"token", row.token}}), row.result);
    }
    // One account is left, so no refused registration stored anything, and no row put a player on
    // the connection.
    EXPECT_EQ(server.accounts().size(), 1u);
    EXPECT_FALSE(server.playerOf(client.connection()));
}

TEST_F(DevServerAccounts, ARegistrationCarriesTheGuestsPlayerAlong) {
    int64_t guest = call("create_new_player", Record{{"nickname", "new"}}).getInteger("playerid");
    // Marks the guest's player, so that the last check can tell a player of its own (gold 0) from
    // a copy of this one.
    server.player(guest)->gold = 777;
    int64_t userid = registerName("pilot01", "secret99", std::to_string(guest));
    EXPECT_EQ(playerLogin(userid), guest);
    // The guest is an account now: its id alone no longer logs in.
    EXPECT_EQ(result("guest_login", Record{{"playerid", guest}}), 2);
    // A second registration naming the same guest gets a player of its own.
    int64_t second = registerName("pilot02", "secret99", std::to_string(guest));
    int64_t player = playerLogin(second);
    EXPECT_NE(player, guest);
    EXPECT_EQ(server.player(player)->gold, 0);
}

// Walks one phone through the life of a code: none sent, wrong, right, used up, and a fresh code
// for a phone that is already registered. The order matters, as each step relies on the state the
// one before it left.
TEST_F(DevServerAccounts, RegisteringByPhoneUsesUpAValidCode) {
    EXPECT_EQ(verify(3, kPhone, "000000", Record{{"token", token("secret99", "-1")}}).getInteger("result"), 0)
        << "no code was sent";
    std::string code = sendCode(kPhone);
    ASSERT_EQ(code.size(), 6u);
    std::string wrong = code;
    // Changes the first digit and keeps the length: 123456 becomes 223456, 923456 becomes 023456.
    // The refusal is then due to the value, not the form.
    wrong[0] = code[0] == '9' ? '0' : static_cast<char>(code[0] + 1);
    EXPECT_EQ(verify(3, kPhone, wrong, Record{{"token", token("secret99", "-1")}}).getInteger("result"), 0);

    Record r = verify(3, kPhone, code, Record{{"token", token("secret99", "-1")}});
    ASSERT_EQ(r.getInteger("result"), 1);
    // The answer's token is phone, password and user id. For this phone the first piece has 16
    // characters, so '@' is at 16; "secret99" takes 12 more, so ':' is at 29 and the middle piece
    // is substr(17, 12).
    auto at = r.getText("token").find('@');
    auto colon = r.getText("token").find(':');
    ASSERT_NE(at, std::string::npos);
    ASSERT_NE(colon, std::string::npos);
    EXPECT_EQ(engine::base64Decode(r.getText("token").substr(0, at)), kPhone);
    EXPECT_EQ(engine::base64Decode(r.getText("token").substr(at + 1, colon - at - 1)), "secret99");
    int64_t userid = std::stoll(engine::base64Decode(r.getText("token").substr(colon + 1)).value_or("0"));
    EXPECT_NE(playerLogin(userid), 0);
    EXPECT_EQ(result("login_zembra_player", Record{{"token", token(kPhone, "secret99")}}), 1);

    // Used up; and with a new code the phone is taken.
    EXPECT_EQ(verify(3, kPhone, code, Record{{"token", token("secret99", "-1")}}).getInteger("result"), 0);
    // The code is good this time, so the 2 comes from the phone being taken; a bad code would give
    // 0.
    EXPECT_EQ(
        verify(3, kPhone, sendCode(kPhone), Record{{"token", token("other123", "-1")}}).getInteger("result"),
        2);
}

// Pins down the edge of the lifetime: a code sent at 50 still stands half a second before 50 plus
// the lifetime and is gone exactly at it. The server learns the time from pump, so no real waiting
// is involved.
TEST_F(DevServerAccounts, CodesExpireAfterTheirLifetime) {
    std::string code = sendCode(kPhone);
    EXPECT_EQ(server.smsCodeFor(kPhone), code);
    client.pump(now + devserver::SmsCodes::kDefaultLifetime - 0.5);
    EXPECT_EQ(server.smsCodeFor(kPhone), code);
    client.pump(now + devserver::SmsCodes::kDefaultLifetime);
    EXPECT_FALSE(server.smsCodeFor(kPhone));
    // The next call pumps at `now`; without this step it would take the server back to a time at
    // which the code was still in force.
    now += devserver::SmsCodes::kDefaultLifetime;
    EXPECT_EQ(verify(3, kPhone, code, Record{{"token", token("secret99", "-1")}}).getInteger("result"), 0);
}

TEST_F(DevServerAccounts, BindingAPhoneToARegisteredAccount) {
    server.addAccount("pilot01", "secret99");
    server.addAccount("pilot02", "secret99", "fresh", "13900000000");
    // The three answers are 1 for an account without a phone, 2 for one that has a phone and 3 for
    // an unknown name.
    EXPECT_EQ(result("check_account_bind", Record{{"playername", "pilot01"}}), 1);
    EXPECT_EQ(result("check_account_bind", Record{{"playername", "pilot02"}}), 2);
    EXPECT_EQ(result("check_account_bind", Record{{"playername", "nobody99"}}), 3);

    struct Row {
        const char* what;
        std::string phone;
        std::string token;
        int64_t result;
    };
    // "bound" must stay last: the rows before it need pilot01 without a phone and kPhone free.
    // Moved up, it would give kPhone an owner and change what the later rows meet.
    const Row rows[] = {
        {"wrong password", kPhone, token("pilot01", "secret98"), 2},
        {"unknown account", kPhone, token("nobody99", "secret99"), 2},
        {"phone of another account", "13900000000", token("pilot01", "secret99"), 4},
        {"account with another phone", kPhone, token("pilot02", "secret99"), 5},
        {"bound", kPhone, token("pilot01", "secret99"), 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row gets a code of its own for its phone, so the results come from the account
        // checks and not from a used or missing code.
        EXPECT_EQ(
            verify(1, row.phone, sendCode(row.phone), Record{{"token", row.token}}).getInteger("result"),
            row.result);
    }
    EXPECT_EQ(result("check_account_bind", Record{{"playername", "pilot01"}}), 2);
    EXPECT_EQ(result("check_phone_number", Record{{"phone", kPhone}}), 1);
    EXPECT_EQ(result("login_zembra_player", Record{{"token", token(kPhone, "secret99")}}), 1);
}

TEST_F(DevServerAccounts, RecoveringAPasswordKeepsTheCodeUntilTheNewPasswordFits) {
    int64_t userid = server.addAccount("pilot01", "secret99", "fresh", kPhone);
    // 2 refuses the number itself, 3 is a number that no account has, and 1 is one that an account
    // has.
    EXPECT_EQ(result("check_phone_number", Record{{"phone", "12812345678"}}), 2);
    EXPECT_EQ(result("check_phone_number", Record{{"phone", "13800000000"}}), 3);
    EXPECT_EQ(result("check_phone_number", Record{{"phone", kPhone}}), 1);
    EXPECT_EQ(verify(2, "13800000000", sendCode("13800000000"), Record{{"password", "newpass1"}})
                  .getInteger("result"),
              0)
        << "no account has that phone";

    std::string code = sendCode(kPhone);
    // Too short with 5 characters, containing spaces, and too long with 25. All three use the same
    // code, and so does the success after them: a refused password must not spend it.
    for (const char* bad : {"short", "has space 1", "x234567890123456789012345"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(verify(2, kPhone, code, Record{{"password", bad}}).getInteger("result"), 2);
    }
    Record r = verify(2, kPhone, code, Record{{"password", "newpass1"}});
    ASSERT_EQ(r.getInteger("result"), 1);
    // The token holds the account's name, the new password and the user id, though the request
    // named only the phone.
    EXPECT_EQ(r.getText("token"), token("pilot01", "newpass1", std::to_string(userid)));
    // Both logins are needed: the first shows that the old password was replaced, the second that
    // the new one is in force.
    EXPECT_EQ(result("login_zembra_player", Record{{"token", token("pilot01", "secret99")}}), 2);
    EXPECT_EQ(result("login_zembra_player", Record{{"token", token("pilot01", "newpass1")}}), 1);
    EXPECT_EQ(verify(2, kPhone, code, Record{{"password", "newpass2"}}).getInteger("result"), 0) << "used up";
}

TEST_F(DevServerAccounts, TheNoticeListComesFromTheServersNotices) {
    Record r = call("get_notice_id", {});
    EXPECT_EQ(r.getInteger("result"), 1);
    // ASSERT stops the test here on a mismatch, so the [0] below cannot reach into an empty list.
    ASSERT_EQ(r.getList("notice_tbl").size(), server.notices().size());
    ASSERT_FALSE(server.notices().empty()) << "res/devserver/notices.json publishes some";
    EXPECT_EQ(r.getList("notice_tbl")[0].asRecord().getText("title"), server.notices()[0].title);

    server.setNotices({});
    r = call("get_notice_id", {});
    EXPECT_EQ(r.getInteger("result"), 1);
    // An empty list must still be sent as a field, so its presence is checked apart from its size.
    EXPECT_TRUE(r.has("notice_tbl"));
    EXPECT_TRUE(r.getList("notice_tbl").empty());
}

// The game login names a user id without a password: only an account step on
// the same connection makes it good, also for a relogin on a new connection.
TEST_F(DevServerAccounts, TheGameLoginTakesOnlyAUserThatThisConnectionProved) {
    const int64_t userid = server.addAccount("pilot01", "secret99", "developed");
    // The id is right and the account exists; all that is missing is a login or registration on
    // this connection.
    EXPECT_EQ(playerLogin(userid), 0) << "no account step yet";
    ASSERT_EQ(result("login_zembra_player", Record{{"token", token("pilot01", "secret99")}}), 1);
    const int64_t player = playerLogin(userid);
    EXPECT_NE(player, 0);

    RawClient other{server};
    ASSERT_TRUE(other.connect(now));
    ASSERT_FALSE(other.login(now).empty());
    // Sends the same user id each time, so the change from 2 to 1 can only come from the account
    // step made on `other` in between.
    auto otherLogin = [&] {
        return other.call("player_login", Record{{"token", token(std::to_string(userid), "zembra")}}, now)
            .getInteger("result");
    };
    EXPECT_EQ(otherLogin(), 2) << "proved on another connection only";
    EXPECT_EQ(other.call("login_zembra_player", Record{{"token", token("pilot01", "wrong999")}}, now)
                  .getInteger("result"),
              2);
    EXPECT_EQ(otherLogin(), 2) << "a wrong password proves nothing";
    other.call("login_zembra_player", Record{{"token", token("pilot01", "secret99")}}, now);
    EXPECT_EQ(otherLogin(), 1);
    // The second connection gets the account's existing player, not a new one.
    EXPECT_EQ(server.playerOf(other.connection()), player);
}

// A registration that names a guest takes the guest's player along only when
// this connection created that guest or logged in as it.
TEST_F(DevServerAccounts, ARegistrationTakesAlongOnlyAGuestThisConnectionPlayed) {
    // Added on the server directly, so no connection has created this guest or logged in as it.
    const int64_t stranger = server.addPlayer();
    server.player(stranger)->gold = 555;
    const int64_t first = registerName("pilot01", "secret99", std::to_string(stranger));
    // The registration itself succeeds. Only the claim on the guest is passed over, and the
    // account enters with a different player.
    EXPECT_NE(playerLogin(first), stranger);
    EXPECT_EQ(server.accounts().ownerOf(stranger), nullptr) << "the guest is still its own";

    // From here the main client has played the guest and `other` has not. The same claim must
    // therefore fail there and succeed here, and it has to be tried on `other` first, while the
    // guest is still unowned.
    ASSERT_EQ(result("guest_login", Record{{"playerid", stranger}}), 1);
    RawClient other{server};
    ASSERT_TRUE(other.connect(now));
    ASSERT_FALSE(other.login(now).empty());
    const Record elsewhere =
        other.call("register_zembra_player",
                   Record{{"token", token("pilot02", "secret99", std::to_string(stranger))}}, now);
    ASSERT_EQ(elsewhere.getInteger("result"), 1);
    EXPECT_EQ(server.accounts().ownerOf(stranger), nullptr) << "played on another connection only";

    const int64_t second = registerName("pilot03", "secret99", std::to_string(stranger));
    EXPECT_EQ(playerLogin(second), stranger);

    // The same rule for a registration by phone.
    const int64_t guest = call("create_new_player", Record{{"nickname", "new"}}).getInteger("playerid");
    // Here the connection qualifies by having created the guest, not by logging in as it. An
    // account registered by phone has the phone as its name.
    Record byPhone =
        verify(3, kPhone, sendCode(kPhone), Record{{"token", token("secret99", std::to_string(guest))}});
    ASSERT_EQ(byPhone.getInteger("result"), 1);
    ASSERT_NE(server.accounts().ownerOf(guest), nullptr);
    EXPECT_EQ(server.accounts().ownerOf(guest)->name, kPhone);
}

TEST_F(DevServerAccounts, FiveWrongTriesVoidACode) {
    // Changes the last of the six digits, so 123456 becomes 123457 and 123459 becomes 123450. It
    // needs a code of at least six characters.
    auto wrongOf = [](const std::string& code) {
        std::string wrong = code;
        wrong[5] = code[5] == '9' ? '0' : static_cast<char>(code[5] + 1);
        return wrong;
    };
    const Record registration{{"token", token("secret99", "-1")}};
    struct Row {
        int wrongTries;
        int64_t rightAfter;
    };
    // The two sides of the limit: after four wrong tries the right code still registers, after
    // five it is refused like a wrong one.
    for (const Row row : {Row{4, 1}, Row{5, 0}}) {
        SCOPED_TRACE(row.wrongTries);
        // Each row needs its own phone, because the first row ends by registering kPhone. The
        // second phone stays unregistered and is used again below.
        const std::string phone = row.wrongTries == 4 ? kPhone : "13912345678";
        const std::string code = sendCode(phone);
        for (int i = 0; i < row.wrongTries; ++i)
            EXPECT_EQ(verify(3, phone, wrongOf(code), registration).getInteger("result"), 0);
        EXPECT_EQ(verify(3, phone, code, registration).getInteger("result"), row.rightAfter);
    }
    EXPECT_FALSE(server.smsCodeFor("13912345678")) << "void until a new one is sent";
    // A new code starts with its tries uncounted: the five failures on the old one do not weigh on
    // it.
    const std::string fresh = sendCode("13912345678");
    EXPECT_EQ(verify(3, "13912345678", fresh, registration).getInteger("result"), 1);
}

TEST_F(DevServerAccounts, ANoticesTextComesByItsId) {
    ASSERT_FALSE(server.notices().empty());
    const devserver::Notice& first = server.notices().front();
    EXPECT_FALSE(first.info.empty()) << "res/devserver/notices.json gives each notice a text";
    EXPECT_EQ(client.call<proto::get_notice_info>({first.id}, now),
              (proto::get_notice_info::Answer{1, first.info}));
    // An id 1000 above the first stands for a notice that is not published; the answer is result
    // 0.
    EXPECT_EQ(client.call<proto::get_notice_info>({first.id + 1000}, now).result, 0);
}
