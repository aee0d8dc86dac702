// The handshake that opens every connection: LOGIN hands out a session key,
// RECONNECT resumes the session on a new connection, and nothing else is
// served before one of them.

#include <gtest/gtest.h>

#include "RawClient.h"
#include "engine/base/Log.h"
#include "engine/net/Base64.h"

using devserver::Server;
using devserver_test::RawClient;
using engine::Record;

namespace {

// Each test gets its own running server. Time does not pass by itself: tests hand `now` to every
// client call, so a span of time is whatever a test adds to it.
class DevServerSession : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }

    Server server{devserver_test::testConfig()};
    double now = 100;
};

// Builds the handshake by hand so that a single field can be made wrong. The LOGIN cases keep the
// default token; the RECONNECT cases pass a token built from a key and a player id.
Record handshake(std::string_view identity, std::string_view type, std::string_view token = "dG9rZW4=") {
    return Record{{"msg", identity}, {"type", type}, {"token", token}};
}

}  // namespace

TEST_F(DevServerSession, LoginHandsOutAFreshRandomKeyEachTime) {
    // Both connections are open at the same time, so the two keys belong to sessions that exist
    // side by side and must tell them apart.
    RawClient a(server), b(server);
    ASSERT_TRUE(a.connect(now));
    std::string keyA = a.login(now);
    ASSERT_TRUE(b.connect(now));
    std::string keyB = b.login(now);
    EXPECT_EQ(keyA.size(), 16u);
    EXPECT_EQ(keyB.size(), 16u);
    EXPECT_NE(keyA, keyB);
}

TEST_F(DevServerSession, LoginWithAWrongIdentityOrTypeIsRefusedAndTheConnectionStays) {
    struct Row {
        const char* what;
        std::string identity;
        std::string type;
    };
    // Each row spoils either the identity or the type and keeps the other good, so a refusal can
    // have one cause. substr(0, 20) is one short only while the test identity has 21 characters.
    const std::string good = devserver_test::kTestIdentity;
    const Row rows[] = {
        {"another identity", "rk-test-identity-0022", devserver_test::loginType()},
        {"identity one short", good.substr(0, 20), devserver_test::loginType()},
        {"identity one long", good + "x", devserver_test::loginType()},
        {"no identity", "", devserver_test::loginType()},
        {"type not Base64", good, "LOGIN"},
        {"type of another word", good, engine::base64Encode("LOGON")},
        {"no type", good, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new connection for each row keeps the login that ends one row from helping the next.
        RawClient c(server);
        ASSERT_TRUE(c.connect(now));
        Record answer = c.call("handshake", handshake(row.identity, row.type), now);
        EXPECT_EQ(answer.getInteger("result"), proto::result::handshake::kRefused);
        EXPECT_EQ(answer.getText("msg"), "") << "no session key";
        // Still connected, still without a session: a good LOGIN works afterwards.
        EXPECT_TRUE(server.isOpen(c.connection()));
        // The refused handshake must not count as a handshake: an account message is still
        // answered with 0 on the same connection, which then logs in normally.
        EXPECT_EQ(c.call("create_new_player", Record{{"nickname", "new"}}, now).getInteger("result"), 0);
        EXPECT_EQ(c.login(now).size(), 16u);
    }
}

TEST_F(DevServerSession, RequestsBeforeTheHandshakeAreRefusedWithoutRunning) {
    RawClient c(server);
    ASSERT_TRUE(c.connect(now));
    // An answer of 0 alone would not prove that nothing ran. The unchanged number of players shows
    // that create_new_player did not add one before it was refused.
    size_t players = server.players().size();
    EXPECT_EQ(c.call("create_new_player", Record{{"nickname", "new"}}, now), (Record{{"result", 0}}));
    EXPECT_EQ(c.call("get_guide_step", Record{}, now), (Record{{"result", 0}}));
    EXPECT_EQ(server.players().size(), players);
    // An answer without `result` is refused with no fields.
    EXPECT_EQ(c.call("get_quick_pass_used_time", Record{}, now), Record{});

    // After LOGIN account messages run, player messages wait for the game login.
    c.login(now);
    // LOGIN opens the first of two gates. Account messages such as create_new_player and
    // guest_login pass it, while get_guide_step needs a player bound by guest_login and gets its
    // first real answer at the end of this test.
    EXPECT_EQ(c.call("get_guide_step", Record{}, now), (Record{{"result", 0}}));
    Record created = c.call("create_new_player", Record{{"nickname", "new"}}, now);
    ASSERT_EQ(created.getInteger("result"), 1);
    EXPECT_EQ(
        c.call("guest_login", Record{{"playerid", created.getInteger("playerid")}}, now).getInteger("result"),
        1);
    EXPECT_EQ(c.call("get_guide_step", Record{}, now), (Record{{"result", 1}, {"step", "0_0_0"}}));
}

TEST_F(DevServerSession, ALoginOnAConnectionThatPlaysIsRefusedAndItsGameLoginStays) {
    RawClient c(server);
    ASSERT_TRUE(c.connect(now));
    std::string first = c.login(now);
    // Before a game login another LOGIN starts a fresh client session.
    std::string key = c.login(now);
    EXPECT_NE(key, first);
    int64_t player = c.call("create_new_player", Record{{"nickname", "new"}}, now).getInteger("playerid");
    ASSERT_EQ(c.call("guest_login", Record{{"playerid", player}}, now).getInteger("result"), 1);

    // The capture has to exist before the refused call, since the reason for the refusal is
    // checked through the log as well as through the answer.
    engine::LogCapture log;
    Record answer =
        c.call("handshake", handshake(devserver_test::kTestIdentity, devserver_test::loginType()), now);
    EXPECT_EQ(answer.getInteger("result"), proto::result::handshake::kRefused);
    EXPECT_EQ(answer.getText("msg"), "") << "no new session key";
    EXPECT_TRUE(log.contains("handshake refused: LOGIN on a connection whose session has a game login"))
        << log.text();
    // The refusal must leave the connection both bound and served: the server still names the
    // player, and a player message still runs.
    EXPECT_EQ(server.playerOf(c.connection()), player);
    EXPECT_EQ(c.call("get_guide_step", Record{}, now).getInteger("result"), 1);

    // The session it kept still resumes with its key.
    RawClient again(server);
    // The new client carries on with the old one's request numbers instead of starting its own
    // count, as a client resuming the same session would.
    again.setNextSession(c.nextSession());
    ASSERT_TRUE(again.connect(now));
    EXPECT_EQ(again.reconnect(now, key, player), proto::result::kDone);
}

TEST_F(DevServerSession, ReconnectResumesTheSessionOnANewConnectionAndDropsTheOldOne) {
    // A "developed" player answers guide step 0_0_1 where a newly created one answers 0_0_0, so
    // the last check shows that the resumed session reads this player's data.
    int64_t player = server.addPlayer("developed");
    RawClient c(server);
    ASSERT_TRUE(c.connect(now));
    std::string key = c.login(now);
    ASSERT_TRUE(c.call("guest_login", Record{{"playerid", player}}, now).getInteger("result") == 1);
    // Kept because the test must later ask about the old connection, which `c` never closes
    // itself. The server has to end it when the session moves.
    devserver::ConnectionId first = c.connection();

    // The client lost the connection without the server seeing it close; its
    // new socket goes on with its session numbers.
    RawClient again(server);
    again.setNextSession(c.nextSession());
    ASSERT_TRUE(again.connect(now));
    EXPECT_EQ(again.reconnect(now, key, player), proto::result::kDone);
    EXPECT_EQ(server.playerOf(again.connection()), player);
    EXPECT_FALSE(server.isOpen(first));
    // Exactly one connection may remain for the player. If the old one stayed listed, pushes to
    // the player would go to both.
    EXPECT_EQ(server.connectionsOf(player), std::vector<devserver::ConnectionId>{again.connection()});
    EXPECT_EQ(again.call("get_guide_step", Record{}, now).getText("step"), "0_0_1");
}

TEST_F(DevServerSession, ReconnectIsRefusedUnlessKeyAndPlayerMatch) {
    int64_t player = server.addPlayer();
    int64_t other = server.addPlayer();
    RawClient c(server);
    ASSERT_TRUE(c.connect(now));
    std::string key = c.login(now);
    RawClient unbound(server);
    ASSERT_TRUE(unbound.connect(now));
    // This session is real and its key is valid, but no player is bound to it, which makes it a
    // different case from a key that belongs to no session.
    std::string unboundKey = unbound.login(now);  // a session without a game login
    ASSERT_EQ(c.call("guest_login", Record{{"playerid", player}}, now).getInteger("result"), 1);

    std::string wrongKey = key;
    // Flipping the lowest bit of one character keeps the length and is sure to give a different
    // key, so this row tests the lookup and not the length check.
    wrongKey[0] = static_cast<char>(wrongKey[0] ^ 1);
    struct Row {
        const char* what;
        std::string token;
        int64_t result;
    };
    // The two codes separate two stages. kRefused means the token could not be read or its key
    // matches no session; kWrongPlayer means the session was found but is bound to another player
    // or to none. A token is the key and the player id, each in Base64, joined by "@".
    const Row rows[] = {
        {"key of no session", devserver_test::reconnectToken(wrongKey, player),
         proto::result::handshake::kRefused},
        {"key cut short", devserver_test::reconnectToken(key.substr(0, 15), player),
         proto::result::handshake::kRefused},
        {"another player", devserver_test::reconnectToken(key, other),
         proto::result::handshake::kWrongPlayer},
        {"session never logged in", devserver_test::reconnectToken(unboundKey, player),
         proto::result::handshake::kWrongPlayer},
        {"no separator", engine::base64Encode(key), proto::result::handshake::kRefused},
        {"player id not digits", engine::base64Encode(key) + "@" + engine::base64Encode("12a"),
         proto::result::handshake::kRefused},
        {"pieces not Base64", "!!!@???", proto::result::handshake::kRefused},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RawClient r(server);
        ASSERT_TRUE(r.connect(now));
        Record answer =
            r.call("handshake",
                   handshake(devserver_test::kTestIdentity, devserver_test::reconnectType(), row.token), now);
        EXPECT_EQ(answer.getInteger("result"), row.result);
        // A refused resume must bind nobody, so the player message that follows is still answered
        // with 0.
        EXPECT_FALSE(server.playerOf(r.connection()));
        EXPECT_EQ(r.call("get_guide_step", Record{}, now).getInteger("result"), 0);
    }
    // The refusals left the real session alone.
    EXPECT_TRUE(server.isOpen(c.connection()));
    EXPECT_EQ(c.call("get_guide_step", Record{}, now).getInteger("result"), 1);

    // A wrong identity is refused even with the right key.
    RawClient r(server);
    // Key and player are the right pair here, so the identity alone decides the refusal.
    ASSERT_TRUE(r.connect(now));
    EXPECT_EQ(r.call("handshake",
                     handshake("rk-test-identity-9999", devserver_test::reconnectType(),
                               devserver_test::reconnectToken(key, player)),
                     now)
                  .getInteger("result"),
              proto::result::handshake::kRefused);
}

TEST_F(DevServerSession, ASessionWithoutAConnectionForTooLongCanNoLongerResume) {
    // Read from the configuration so that the limits tested below move with the setting.
    const double idle = server.config().sessionIdleSeconds;
    int64_t player = server.addPlayer();
    RawClient c(server);
    ASSERT_TRUE(c.connect(now));
    std::string key = c.login(now);
    ASSERT_EQ(c.call("guest_login", Record{{"playerid", player}}, now).getInteger("result"), 1);

    c.disconnect();
    // Coming back exactly `idle` seconds later is still in time: the limit itself is included.
    ASSERT_TRUE(c.connect(now + idle));
    EXPECT_EQ(c.reconnect(now + idle, key, player), proto::result::kDone);

    c.disconnect();
    // The session was last resumed at now + idle, so this attempt comes idle + 1 seconds later,
    // one second past the limit. With an idle time of 60 the resumes would be tried at 160 and
    // 221.
    ASSERT_TRUE(c.connect(now + 2 * idle + 1));
    EXPECT_EQ(c.reconnect(now + 2 * idle + 1, key, player), proto::result::handshake::kRefused);
}
