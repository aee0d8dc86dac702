// Heartbeats on the server's clock, pushes, and the fault controls that
// tests of the client's session use.

#include <gtest/gtest.h>

#include "RawClient.h"

using devserver::Server;
using devserver_test::RawClient;
using engine::Dispatched;
using engine::Record;

namespace {

// Every test starts at time 0 with one client that has done the handshake and the game login. The
// server acts when a client pumps it with a time, so tests decide exactly when heartbeats and
// delayed answers fall due.
class DevServerFaults : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        player = server.addPlayer();
        ASSERT_TRUE(client.connect(now));
        key = client.login(now);
        ASSERT_TRUE(client.call("guest_login", Record{{"playerid", player}}, now).getInteger("result") == 1);
        // Drops the records of the setup's own login traffic, so the tests can count requests and
        // pushes from zero.
        server.clearRecords();
    }

    // Pumps once a second from `from` to `to`, both included.
    void runSeconds(double from, double to) {
        // Whole seconds are exact in a double, so the recorded heartbeat times can be compared
        // with ==.
        for (double t = from; t <= to; t += 1) client.pump(t, 1);
    }
    // The server's side: when it sent each heartbeat, whether or not the client has read it.
    // heartbeatsReceived() counts what arrived.
    std::vector<double> heartbeatTimes() const {
        std::vector<double> out;
        for (const devserver::SentPush& p : server.pushesNamed("heartbeat")) out.push_back(p.time);
        return out;
    }
    size_t heartbeatsReceived() {
        size_t n = 0;
        for (const devserver_test::Incoming& in : client.inbox()) {
            // A push reaches the client as a Request, which sets it apart from the answers in the
            // same inbox.
            n += in.message.kind == Dispatched::Kind::Request && in.message.name == "heartbeat" ? 1 : 0;
        }
        return n;
    }

    // The server must stay declared before the client, which is built from it; members are
    // constructed in this order and destroyed in reverse.
    Server server{devserver_test::testConfig()};
    RawClient client{server};
    int64_t player = 0;
    std::string key;
    double now = 0;
};

}  // namespace

TEST_F(DevServerFaults, HeartbeatsFollowTheServersClockAndCarryASession) {
    runSeconds(1, 21);
    EXPECT_EQ(heartbeatTimes(), (std::vector<double>{5, 10, 15, 20}));
    EXPECT_EQ(heartbeatsReceived(), 4u);

    // The client answers with the push's session; the server keeps the answer.
    const devserver_test::Incoming& beat = client.inbox().back();
    ASSERT_TRUE(beat.message.session);
    // The push brings its own encoder, which ties the answer to the push's session. The body still
    // has to be packed into a frame before it is sent.
    std::optional<std::string> body =
        beat.message.answer.encode(Record{{"msg", 1700000000}, {"power", "0"}, {"platform", "windows"}});
    ASSERT_TRUE(body);
    client.sendBytes(*engine::packFrame(*body));
    client.pump(21);
    ASSERT_EQ(server.pushAnswers().size(), 1u);
    EXPECT_EQ(server.pushAnswers()[0].name, "heartbeat");
    EXPECT_EQ(server.pushAnswers()[0].session, *beat.message.session);
    EXPECT_EQ(server.pushAnswers()[0].fields.getText("platform"), "windows");
    EXPECT_TRUE(server.isOpen(client.connection()));
}

TEST_F(DevServerFaults, HeartbeatsStopRestartAndChangePeriod) {
    runSeconds(1, 5);
    server.stopHeartbeats();
    runSeconds(6, 30);
    EXPECT_EQ(heartbeatTimes(), (std::vector<double>{5}));

    // The period counts from the restart at 30 and not from the last beat at 5, so the next beat
    // comes at 35.
    server.startHeartbeats();  // at 30: the next one a period later
    runSeconds(31, 36);
    EXPECT_EQ(heartbeatTimes(), (std::vector<double>{5, 35}));

    // A new period also counts from the moment it is set: 36 + 2 gives 38, where counting from the
    // beat at 35 would give 37.
    server.setHeartbeatPeriod(2);  // at 36
    runSeconds(37, 42);
    EXPECT_EQ(heartbeatTimes(), (std::vector<double>{5, 35, 38, 40, 42}));

    // A long pause gives one beat, not a burst.
    client.pump(100, 1);
    client.pump(101, 1);
    EXPECT_EQ(heartbeatTimes().size(), 6u);
    EXPECT_EQ(heartbeatTimes().back(), 100);
}

TEST_F(DevServerFaults, HeartbeatsGoOnlyToConnectionsWithAHandshake) {
    // Connected but never logged in. The run to 11 covers the beats of 5 and 10, and neither may
    // reach this client.
    RawClient bare(server);
    ASSERT_TRUE(bare.connect(0));
    runSeconds(1, 11);
    for (const devserver::SentPush& p : server.pushes()) EXPECT_EQ(p.connection, client.connection());
    EXPECT_EQ(bare.inbox().size(), 0u);
}

TEST_F(DevServerFaults, PushesReachAConnectionOrEveryConnectionOfAPlayer) {
    server.stopHeartbeats();
    EXPECT_TRUE(server.push(client.connection(), "logout_order", Record{{"order", 2}}));
    // The return value is the number of connections reached; a player id without a connection
    // gives 0 and is not an error.
    EXPECT_EQ(server.pushToPlayer(player, "alert_main", Record{{"system", 7}}), 1u);
    EXPECT_EQ(server.pushToPlayer(player + 1, "alert_main", Record{{"system", 7}}), 0u);
    // push() reports false for an unknown name as well as for an unknown connection, and neither
    // attempt is recorded, which is why two pushes are counted below.
    EXPECT_FALSE(server.push(client.connection(), "no_such_push"));
    EXPECT_FALSE(server.push(client.connection() + 100, "heartbeat"));
    client.pump(now);
    ASSERT_EQ(client.inbox().size(), 2u);
    EXPECT_EQ(client.inbox()[0].message.name, "logout_order");
    EXPECT_EQ(client.inbox()[0].message.fields, (Record{{"order", 2}}));
    EXPECT_FALSE(client.inbox()[0].message.session) << "a push without an answer carries no session";
    EXPECT_EQ(client.inbox()[1].message.fields, (Record{{"system", 7}}));
    ASSERT_EQ(server.pushes().size(), 2u);
    EXPECT_EQ(server.pushes()[1].name, "alert_main");
}

TEST_F(DevServerFaults, SplitFramesArriveOneBytePerPump) {
    server.stopHeartbeats();
    server.setSplitFrames(true);
    int64_t session = client.send("get_guide_step");
    size_t before = client.rawReceived().size();
    std::vector<size_t> arrived;
    // The loop ends when the whole answer has arrived; the cap of 40 turns an answer that never
    // completes into a failure instead of an endless loop.
    for (int i = 0; i < 40 && client.answersWaiting() == 0; ++i) {
        client.pump(now, 1);
        arrived.push_back(client.rawReceived().size() - before);
    }
    ASSERT_EQ(client.answersWaiting(), 1u);
    // After pump i at most i + 1 bytes may have come in. Fewer is allowed, since a pump may bring
    // nothing.
    for (size_t i = 0; i < arrived.size(); ++i) EXPECT_LE(arrived[i], i + 1) << "pump " << i;
    EXPECT_GE(arrived.size(), 5u) << "several pumps for one frame";
    EXPECT_EQ(client.inbox().back().message.session, session);
    EXPECT_EQ(client.inbox().back().message.fields, (Record{{"result", 1}, {"step", "0_0_0"}}));

    server.setSplitFrames(false);
    EXPECT_EQ(client.call("get_guide_step", {}, now).getInteger("result"), 1);
}

TEST_F(DevServerFaults, DelayedAnswersHoldBackTheAnswersBehindThem) {
    server.stopHeartbeats();
    // One answer is held for 3 seconds. Both requests run at once, so the delay affects the
    // writing of the answer and not the work behind it.
    server.delayNextAnswers(1, 3);
    int64_t first = client.send("get_guide_step");
    int64_t second = client.send("get_server_time");
    client.pump(0);  // both run now; the first answer is due at 3
    EXPECT_EQ(server.requests().size(), 2u);
    client.pump(2.9);
    EXPECT_EQ(client.answersWaiting(), 0u);
    // The second answer has no delay of its own but waits behind the first, so both come at 3 and
    // in the order of the requests.
    client.pump(3);
    ASSERT_EQ(client.answersWaiting(), 2u);
    EXPECT_EQ(client.inbox()[0].message.session, first);
    EXPECT_EQ(client.inbox()[1].message.session, second);
    client.inbox().clear();
    // Only the next one was delayed.
    EXPECT_EQ(client.call("get_guide_step", {}, 3).getInteger("result"), 1);
}

TEST_F(DevServerFaults, DroppedAnswersAreNeverWritten) {
    server.stopHeartbeats();
    server.dropNextAnswers(2);
    client.send("get_guide_step");
    client.send("get_guide_step");
    int64_t third = client.send("get_guide_step");
    std::optional<Record> answer = client.awaitAnswer(third, now);
    ASSERT_TRUE(answer);
    // awaitAnswer() takes its answer out of the inbox, so anything still waiting would be one of
    // the two dropped answers. Those requests did run, as the count of 3 shows.
    EXPECT_EQ(client.answersWaiting(), 0u) << "only the third answer came";
    EXPECT_EQ(server.requestsNamed("get_guide_step").size(), 3u);
}

TEST_F(DevServerFaults, AnAnswerWrittenTwiceArrivesAsTwoEqualFrames) {
    server.stopHeartbeats();
    server.answerNextTwice();
    int64_t session = client.send("get_guide_step");
    // Taking the first answer closes its session. The equal second frame then matches no open
    // session and is dispatched as Invalid.
    ASSERT_TRUE(client.awaitAnswer(session, now));
    client.pump(now);
    ASSERT_EQ(client.inbox().size(), 1u);
    EXPECT_EQ(client.inbox()[0].message.kind, Dispatched::Kind::Invalid)
        << "a second answer to a closed session";
    int64_t next = client.send("get_guide_step");
    ASSERT_TRUE(client.awaitAnswer(next, now));
    client.pump(now);
    // The one entry is the Invalid frame left from before; a second doubled answer would make it
    // two.
    EXPECT_EQ(client.inbox().size(), 1u) << "only one answer was doubled";
}

TEST_F(DevServerFaults, ClosingAConnectionEndsItAtOnce) {
    server.closeConnection(client.connection());
    // Checked before the client pumps again: the server forgets the connection at the call itself,
    // and the client notices the close afterwards.
    EXPECT_FALSE(server.isOpen(client.connection()));
    EXPECT_TRUE(client.awaitClose(now));
    EXPECT_TRUE(server.connectionsOf(player).empty());
}

TEST_F(DevServerFaults, RefusedReconnectsUseTheGivenResultThenResumeAgain) {
    // Two refusals, each answering 3. Key and player are right in every attempt, so the refusal
    // comes from this control alone.
    server.refuseNextReconnects(2, 3);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(client.connect(now));
        EXPECT_EQ(client.reconnect(now, key, player), 3);
    }
    ASSERT_TRUE(client.connect(now));
    // The forced refusals must not have used up the session: the same key resumes it on the third
    // connection and binds the player again.
    EXPECT_EQ(client.reconnect(now, key, player), 1);
    EXPECT_EQ(server.playerOf(client.connection()), player);
}
