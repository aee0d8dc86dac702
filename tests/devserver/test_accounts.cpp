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
std::string token(std::string_view a, std::string_view b) {
    return b64(a) + "@" + b64(b);
}
std::string token(std::string_view a, std::string_view b, std::string_view c) {
    return token(a, b) + ":" + b64(c);
}
std::string decoded(const Record& r, const char* field) {
    return engine::base64Decode(r.getText(field)).value_or("<not Base64>");
}

constexpr const char* kPhone = "13812345678";

class DevServerAccounts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(client.connect(now));
        ASSERT_FALSE(client.login(now).empty());
    }

    Record call(std::string_view name, const Record& fields) { return client.call(name, fields, now); }
    int64_t result(std::string_view name, const Record& fields) {
        return call(name, fields).getInteger("result", -1);
    }

    // Registers by name; the user id.
    int64_t registerName(const std::string& name, const std::string& password,
                         const std::string& userid = "-1") {
        Record r = call("register_zembra_player", Record{{"token", token(name, password, userid)}});
        EXPECT_EQ(r.getInteger("result"), 1) << name;
        return std::stoll(decoded(r, "userid"));
    }
    // Enters the game with a user id; the player id (0 when refused).
    int64_t playerLogin(int64_t userid) {
        Record r = call("player_login", Record{{"token", token(std::to_string(userid), "zembra")}});
        return r.getInteger("result") == 1 ? r.getInteger("playerid") : 0;
    }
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
    EXPECT_EQ(server.player(guest)->nickname, "new");

    EXPECT_EQ(result("guest_login", Record{{"playerid", guest + 1}}), 2);
    EXPECT_FALSE(server.playerOf(client.connection()));
    EXPECT_EQ(client.call<proto::guest_login>({guest}, now), (proto::guest_login::Answer{1, guest, ""}));
    EXPECT_EQ(server.playerOf(client.connection()), guest);
}

TEST_F(DevServerAccounts, ARegisteredAccountLogsInByNameOrPhoneAndEntersTheGame) {
    int64_t userid = server.addAccount("pilot01", "secret99", "developed", kPhone);
    ASSERT_NE(userid, 0);
    for (const char* account : {"pilot01", kPhone}) {
        SCOPED_TRACE(account);
        Record r = call("login_zembra_player", Record{{"token", token(account, "secret99")}});
        ASSERT_EQ(r.getInteger("result"), 1);
        EXPECT_EQ(decoded(r, "userid"), std::to_string(userid));
        EXPECT_EQ(decoded(r, "playername"), "pilot01");
    }
    int64_t player = playerLogin(userid);
    ASSERT_NE(player, 0);
    EXPECT_EQ(server.playerOf(client.connection()), player);
    EXPECT_EQ(server.player(player)->grade, 40);
}

TEST_F(DevServerAccounts, RefusalsOfRegistrationAndLogin) {
    int64_t userid = registerName("pilot01", "secret99");
    struct Row {
        const char* what;
        const char* message;
        std::string token;
        int64_t result;
    };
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
    EXPECT_EQ(server.accounts().size(), 1u);
    EXPECT_FALSE(server.playerOf(client.connection()));
}

TEST_F(DevServerAccounts, ARegistrationCarriesTheGuestsPlayerAlong) {
    int64_t guest = call("create_new_player", Record{{"nickname", "new"}}).getInteger("playerid");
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

TEST_F(DevServerAccounts, RegisteringByPhoneUsesUpAValidCode) {
    EXPECT_EQ(verify(3, kPhone, "000000", Record{{"token", token("secret99", "-1")}}).getInteger("result"), 0)
        << "no code was sent";
    std::string code = sendCode(kPhone);
    ASSERT_EQ(code.size(), 6u);
    std::string wrong = code;
    wrong[0] = code[0] == '9' ? '0' : static_cast<char>(code[0] + 1);
    EXPECT_EQ(verify(3, kPhone, wrong, Record{{"token", token("secret99", "-1")}}).getInteger("result"), 0);

    Record r = verify(3, kPhone, code, Record{{"token", token("secret99", "-1")}});
    ASSERT_EQ(r.getInteger("result"), 1);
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
    EXPECT_EQ(
        verify(3, kPhone, sendCode(kPhone), Record{{"token", token("other123", "-1")}}).getInteger("result"),
        2);
}

TEST_F(DevServerAccounts, CodesExpireAfterTheirLifetime) {
    std::string code = sendCode(kPhone);
    EXPECT_EQ(server.smsCodeFor(kPhone), code);
    client.pump(now + devserver::SmsCodes::kDefaultLifetime - 0.5);
    EXPECT_EQ(server.smsCodeFor(kPhone), code);
    client.pump(now + devserver::SmsCodes::kDefaultLifetime);
    EXPECT_FALSE(server.smsCodeFor(kPhone));
    now += devserver::SmsCodes::kDefaultLifetime;
    EXPECT_EQ(verify(3, kPhone, code, Record{{"token", token("secret99", "-1")}}).getInteger("result"), 0);
}

TEST_F(DevServerAccounts, BindingAPhoneToARegisteredAccount) {
    server.addAccount("pilot01", "secret99");
    server.addAccount("pilot02", "secret99", "fresh", "13900000000");
    EXPECT_EQ(result("check_account_bind", Record{{"playername", "pilot01"}}), 1);
    EXPECT_EQ(result("check_account_bind", Record{{"playername", "pilot02"}}), 2);
    EXPECT_EQ(result("check_account_bind", Record{{"playername", "nobody99"}}), 3);

    struct Row {
        const char* what;
        std::string phone;
        std::string token;
        int64_t result;
    };
    const Row rows[] = {
        {"wrong password", kPhone, token("pilot01", "secret98"), 2},
        {"unknown account", kPhone, token("nobody99", "secret99"), 2},
        {"phone of another account", "13900000000", token("pilot01", "secret99"), 4},
        {"account with another phone", kPhone, token("pilot02", "secret99"), 5},
        {"bound", kPhone, token("pilot01", "secret99"), 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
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
    EXPECT_EQ(result("check_phone_number", Record{{"phone", "12812345678"}}), 2);
    EXPECT_EQ(result("check_phone_number", Record{{"phone", "13800000000"}}), 3);
    EXPECT_EQ(result("check_phone_number", Record{{"phone", kPhone}}), 1);
    EXPECT_EQ(verify(2, "13800000000", sendCode("13800000000"), Record{{"password", "newpass1"}})
                  .getInteger("result"),
              0)
        << "no account has that phone";

    std::string code = sendCode(kPhone);
    for (const char* bad : {"short", "has space 1", "x234567890123456789012345"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(verify(2, kPhone, code, Record{{"password", bad}}).getInteger("result"), 2);
    }
    Record r = verify(2, kPhone, code, Record{{"password", "newpass1"}});
    ASSERT_EQ(r.getInteger("result"), 1);
    EXPECT_EQ(r.getText("token"), token("pilot01", "newpass1", std::to_string(userid)));
    EXPECT_EQ(result("login_zembra_player", Record{{"token", token("pilot01", "secret99")}}), 2);
    EXPECT_EQ(result("login_zembra_player", Record{{"token", token("pilot01", "newpass1")}}), 1);
    EXPECT_EQ(verify(2, kPhone, code, Record{{"password", "newpass2"}}).getInteger("result"), 0) << "used up";
}

TEST_F(DevServerAccounts, TheNoticeListComesFromTheServersNotices) {
    Record r = call("get_notice_id", {});
    EXPECT_EQ(r.getInteger("result"), 1);
    ASSERT_EQ(r.getList("notice_tbl").size(), server.notices().size());
    ASSERT_FALSE(server.notices().empty()) << "res/devserver/notices.json publishes some";
    EXPECT_EQ(r.getList("notice_tbl")[0].asRecord().getText("title"), server.notices()[0].title);

    server.setNotices({});
    r = call("get_notice_id", {});
    EXPECT_EQ(r.getInteger("result"), 1);
    EXPECT_TRUE(r.has("notice_tbl"));
    EXPECT_TRUE(r.getList("notice_tbl").empty());
}
