// The server's log names connections and messages; the secrets that pass
// through a login and a reconnect never reach it.

#include <gtest/gtest.h>

#include "RawClient.h"
#include "engine/base/Log.h"
#include "engine/net/Base64.h"

using devserver::Server;
using devserver_test::RawClient;
using engine::base64Encode;
using engine::Record;

TEST(DevServerLog, ALoginAndAReconnectLogNoSecret) {
    Server server(devserver_test::testConfig());
    // Set up before the server starts, so the lines of its start and of each connection are
    // captured.
    engine::LogCapture log;
    ASSERT_TRUE(server.start());
    const std::string password = "Zq8secretPw";
    const std::string phone = "13912345678";
    // The password is looked for both as typed and in Base64, the form in which the login tokens
    // carry it.
    std::vector<std::string> secrets{devserver_test::kTestIdentity, password, base64Encode(password)};

    RawClient c(server);
    ASSERT_TRUE(c.connect(0));
    std::string key = c.login(0);
    ASSERT_FALSE(key.empty());
    // The key is raw bytes, so its Base64 form joins the list and the bytes themselves are looked
    // for separately at the end.
    secrets.push_back(base64Encode(key));

    // A registration token is name, `@`, password, `:` and a third field, each part in Base64; the
    // login token below stops after the password.
    std::string registerToken =
        base64Encode("pilot01") + "@" + base64Encode(password) + ":" + base64Encode("-1");
    Record reg = c.call("register_zembra_player", Record{{"token", registerToken}}, 0);
    ASSERT_EQ(reg.getInteger("result"), 1);
    // The user id arrives in Base64. It is decoded here and encoded again when the token of
    // `player_login` is built.
    std::string userid = *engine::base64Decode(reg.getText("userid"));
    std::string loginToken = base64Encode("pilot01") + "@" + base64Encode(password);
    ASSERT_EQ(c.call("login_zembra_player", Record{{"token", loginToken}}, 0).getInteger("result"), 1);

    std::string code = server.sendSmsCode(phone).value_or("");
    // An empty string is found in any text, so a code that was not sent must stop the test here
    // and not show up later as a leak.
    ASSERT_FALSE(code.empty());
    secrets.push_back(code);
    ASSERT_EQ(
        c.call("verify_smscode",
               Record{{"verifytype", 1}, {"phone", phone}, {"verifycode", code}, {"token", loginToken}}, 0)
            .getInteger("result"),
        1);
    // Verify type 2 sets a new password with a fresh code. The new password, the code and the
    // token in the answer all become secrets to look for.
    std::string newPassword = "Nw7otherPw";
    secrets.push_back(newPassword);
    std::string recoveryCode = server.sendSmsCode(phone).value_or("");
    secrets.push_back(recoveryCode);
    Record recovered = c.call(
        "verify_smscode",
        Record{{"verifytype", 2}, {"phone", phone}, {"verifycode", recoveryCode}, {"password", newPassword}},
        0);
    ASSERT_EQ(recovered.getInteger("result"), 1);
    secrets.push_back(recovered.getText("token"));

    Record entered =
        c.call("player_login", Record{{"token", base64Encode(userid) + "@" + base64Encode("zembra")}}, 0);
    ASSERT_EQ(entered.getInteger("result"), 1);
    int64_t player = entered.getInteger("playerid");

    // Built from the same key and player as the call below, so the log can be searched for the
    // token that the reconnect sends.
    std::string reconnectToken = devserver_test::reconnectToken(key, player);
    secrets.push_back(reconnectToken);
    ASSERT_TRUE(c.connect(1));
    ASSERT_EQ(c.reconnect(1, key, player), 1);
    // A refused one too: its reason is logged, not what it carried.
    RawClient wrong(server);
    ASSERT_TRUE(wrong.connect(1));
    std::string otherKey = key;
    // Flipping one bit of the fourth byte keeps the key's length but makes it a different key, so
    // the server answers 2, refused, where the right key got 1.
    otherKey[3] = static_cast<char>(otherKey[3] ^ 0x40);
    secrets.push_back(base64Encode(otherKey));
    EXPECT_EQ(wrong.reconnect(1, otherKey, player), 2);

    std::string text = log.text();
    // These names must be present, or the search for secrets would also pass on a log that
    // captured nothing.
    for (const char* expected : {"handshake", "register_zembra_player", "login_zembra_player",
                                 "verify_smscode", "player_login", "resumed", "refused"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << "the log names " << expected;
    }
    for (const std::string& secret : secrets) {
        EXPECT_EQ(text.find(secret), std::string::npos) << "a secret in the log";
    }
    EXPECT_EQ(text.find(key), std::string::npos) << "the raw key in the log";
}

// Where nobody reads the log, requests and pushes add no line to it; openings and faults still do.
TEST(DevServerLog, RequestLinesOnlyWhenTheLogIsRead) {
    for (bool logRequests : {true, false}) {
        SCOPED_TRACE(logRequests ? "log read" : "log discarded");
        devserver::ServerConfig config = devserver_test::testConfig();
        config.logRequests = logRequests;
        Server server(config);
        engine::LogCapture log;
        ASSERT_TRUE(server.start());
        RawClient c(server);
        ASSERT_TRUE(c.connect(0));
        ASSERT_FALSE(c.login(0).empty());
        // One client is connected at this point, so the front connection is the one that has just
        // logged in.
        ASSERT_TRUE(server.push(server.connections().front(), "heartbeat"));
        // A second client that skips the login, to show that a refusal is logged under both
        // settings.
        RawClient early(server);
        ASSERT_TRUE(early.connect(0));
        early.call("get_server_time", Record{}, 0);  // before its handshake: refused, logged
        c.pump(0);
        // Each of these lines must be present when requests are logged and absent when they are
        // not. The request sent before the handshake counts as well: its line is written although
        // it is refused.
        EXPECT_EQ(log.contains("request handshake session"), logRequests) << log.text();
        EXPECT_EQ(log.contains("request get_server_time"), logRequests);
        EXPECT_EQ(log.contains("push heartbeat"), logRequests);
        EXPECT_TRUE(log.contains("opened"));
        EXPECT_TRUE(log.contains("sent get_server_time before the handshake; refused"));
    }
}
