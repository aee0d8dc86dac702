// A server that waits on its sockets between pumps, as the rkdevserver program
// runs it: the pump after a wait serves every connection that had something,
// and nextTimer() says when a pump is due for the server's own timers.

#include <gtest/gtest.h>

#include <limits>

#include "RawClient.h"

using devserver::Server;
using devserver_test::RawClient;
using engine::Record;

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

// Waits and pumps as the program does until `session` is answered on `client`, a client that
// only reads; bounded, nothing is timed.
std::optional<Record> serve(Server& server, RawClient& client, int64_t session, double now) {
    for (int i = 0; i < 200; ++i) {
        server.wait(0.05);
        server.pump(now);
        client.pump(now, 1);
        auto& inbox = client.inbox();
        for (auto it = inbox.begin(); it != inbox.end(); ++it) {
            if (it->message.kind == engine::Dispatched::Kind::Response && it->message.session == session) {
                Record fields = it->message.fields;
                inbox.erase(it);
                return fields;
            }
        }
    }
    return std::nullopt;
}

Record loginRequest() {
    return Record{
        {"msg", devserver_test::kTestIdentity}, {"type", devserver_test::loginType()}, {"token", "dG9rZW4="}};
}

}  // namespace

TEST(DevServerWaiting, ThePumpAfterAWaitServesEveryConnectionThatSentSomething) {
    Server server(devserver_test::testConfig());
    ASSERT_TRUE(server.start());
    const double now = 10;
    // Clients of the port alone: nothing pumps the server but the loop in serve().
    RawClient a(server.port()), b(server.port()), quiet(server.port());
    for (RawClient* c : {&a, &b, &quiet}) ASSERT_TRUE(c->connect(now));

    int64_t first = a.send("handshake", loginRequest());
    ASSERT_TRUE(serve(server, a, first, now));
    EXPECT_EQ(server.connections().size(), 3u) << "the whole queue was accepted";

    // Requests on two connections at once, the third says nothing.
    int64_t fromA = a.send("create_new_player", Record{{"nickname", "a"}});
    int64_t fromB = b.send("handshake", loginRequest());
    std::optional<Record> answerA = serve(server, a, fromA, now);
    std::optional<Record> answerB = serve(server, b, fromB, now);
    ASSERT_TRUE(answerA);
    ASSERT_TRUE(answerB);
    EXPECT_EQ(answerA->getInteger("result"), 1);
    EXPECT_EQ(answerB->getInteger("result"), 1);
    EXPECT_EQ(quiet.inbox().size(), 0u);
}

TEST(DevServerWaiting, TheNextTimerIsTheFirstHeartbeatHeldAnswerOrSessionToForget) {
    Server server(devserver_test::testConfig());
    ASSERT_TRUE(server.start());
    const double idle = server.config().sessionIdleSeconds;
    EXPECT_EQ(server.nextTimer(), kNever);

    RawClient c(server);
    ASSERT_TRUE(c.connect(100));
    EXPECT_EQ(server.nextTimer(), kNever) << "no heartbeat before the handshake";
    ASSERT_FALSE(c.login(100).empty());
    EXPECT_DOUBLE_EQ(server.nextTimer(), 100 + server.heartbeatPeriod());

    server.delayNextAnswers(1, 2);
    int64_t held = c.send("create_new_player", Record{{"nickname", "new"}});
    c.pump(101, 3);
    EXPECT_DOUBLE_EQ(server.nextTimer(), 103);
    ASSERT_TRUE(c.awaitAnswer(held, 103));
    EXPECT_DOUBLE_EQ(server.nextTimer(), 105);

    server.stopHeartbeats();
    EXPECT_DOUBLE_EQ(server.nextTimer(), 103 + idle) << "the session, last seen at 103";
    c.disconnect();
    for (int i = 0; i < 400 && !server.connections().empty(); ++i) server.pump(103);
    ASSERT_TRUE(server.connections().empty());
    EXPECT_DOUBLE_EQ(server.nextTimer(), 103 + idle);
    server.pump(103 + idle + 0.5);
    EXPECT_EQ(server.nextTimer(), kNever) << "the session was forgotten";
}
