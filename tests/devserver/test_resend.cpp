// Resent requests: the client's retry pool sends the same bytes under the same
// session number until an answer arrives. The server answers a resend with
// the answer it gave and never runs the request twice, also when the resend
// comes on a new connection after a RECONNECT.

#include <gtest/gtest.h>

#include "RawClient.h"
#include "engine/base/Log.h"
#include "engine/codec/RecordCodec.h"

using devserver::Server;
using devserver_test::RawClient;
using engine::Record;

namespace {

class DevServerSessionResend : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(client.connect(now));
        key = client.login(now);
        ASSERT_FALSE(key.empty());
    }

    // Sends "create_new_player", whose every run makes a player.
    int64_t sendCreate() { return client.send("create_new_player", Record{{"nickname", "new"}}); }

    Server server{devserver_test::testConfig()};
    RawClient client{server};
    std::string key;
    double now = 10;
};

}  // namespace

TEST_F(DevServerSessionResend, AResendIsAnsweredWithTheSameBytesAndRunsOnce) {
    size_t players = server.players().size();
    int64_t session = sendCreate();
    std::string frame = client.lastFrame();
    ASSERT_TRUE(client.awaitAnswer(session, now));
    std::string before = client.rawReceived();

    client.sendBytes(frame);
    client.pump(now);
    ASSERT_EQ(client.inbox().size(), 1u);
    // The client's codec already closed the session, so it refuses the copy.
    EXPECT_EQ(client.inbox().front().message.kind, engine::Dispatched::Kind::Invalid);
    // The frame that came is the one that answered the first send, byte for byte.
    std::string again = client.rawReceived().substr(before.size());
    ASSERT_FALSE(again.empty());
    ASSERT_GE(before.size(), again.size());
    EXPECT_EQ(before.substr(before.size() - again.size()), again);

    EXPECT_EQ(server.players().size(), players + 1);
    auto sent = server.requestsNamed("create_new_player");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FALSE(sent[0].replayed);
    EXPECT_TRUE(sent[1].replayed);
    EXPECT_EQ(sent[1].session, session);
}

TEST_F(DevServerSessionResend, ALostAnswerReachesTheClientWithTheResend) {
    size_t players = server.players().size();
    server.dropNextAnswers(1);
    int64_t session = sendCreate();
    std::string frame = client.lastFrame();
    client.pump(now, 5);
    EXPECT_EQ(client.answersWaiting(), 0u);
    EXPECT_EQ(server.players().size(), players + 1);  // it ran; only the answer was lost

    client.sendBytes(frame);
    std::optional<Record> answer = client.awaitAnswer(session, now + 6);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->getInteger("result"), 1);
    EXPECT_EQ(server.players().size(), players + 1);
}

TEST_F(DevServerSessionResend, AResendAfterReconnectIsAnsweredFromTheSessionAndRunsOnce) {
    int64_t player = server.addPlayer();
    ASSERT_EQ(client.call("guest_login", Record{{"playerid", player}}, now).getInteger("result"), 1);
    size_t players = server.players().size();

    // The answer is lost with the connection.
    server.dropNextAnswers(1);
    int64_t session = sendCreate();
    std::string frame = client.lastFrame();
    client.pump(now);
    ASSERT_TRUE(client.connect(now + 12));  // closes the old socket first
    ASSERT_EQ(client.reconnect(now + 12, key, player), 1);

    // The retry pool resends everything pending once the RECONNECT is answered.
    client.sendBytes(frame);
    std::optional<Record> answer = client.awaitAnswer(session, now + 12);
    ASSERT_TRUE(answer);
    int64_t created = answer->getInteger("playerid");
    EXPECT_GT(created, 0);
    EXPECT_EQ(server.players().size(), players + 1);
    auto sent = server.requestsNamed("create_new_player");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[0].connection, sent[1].connection);
    EXPECT_TRUE(sent[1].replayed);

    // A request the old connection never delivered runs normally on the new one.
    EXPECT_EQ(client.call("create_new_player", Record{{"nickname", "new"}}, now + 12).getInteger("playerid"),
              created + 1);
}

TEST_F(DevServerSessionResend, AResendWhileTheAnswerIsHeldBackIsNotAnsweredTwice) {
    server.delayNextAnswers(1, 5);
    int64_t session = sendCreate();
    std::string frame = client.lastFrame();
    client.pump(now);
    client.sendBytes(frame);
    client.pump(now + 1);
    EXPECT_EQ(client.answersWaiting(), 0u);
    ASSERT_TRUE(client.awaitAnswer(session, now + 5));
    client.pump(now + 6);
    EXPECT_EQ(client.answersWaiting(), 0u) << "one answer only";
}

TEST_F(DevServerSessionResend, SessionNumbersOfAnotherClientSessionAreTheirOwn) {
    // Two clients both start at session 1: each has its own answers.
    RawClient other(server);
    ASSERT_TRUE(other.connect(now));
    ASSERT_FALSE(other.login(now).empty());
    size_t players = server.players().size();
    Record a = client.call("create_new_player", Record{{"nickname", "a"}}, now);
    Record b = other.call("create_new_player", Record{{"nickname", "b"}}, now);
    EXPECT_NE(a.getInteger("playerid"), b.getInteger("playerid"));
    EXPECT_EQ(server.players().size(), players + 2);
}

TEST_F(DevServerSessionResend, AnotherRequestUnderAUsedNumberIsRefusedAndTheFirstAnswerStays) {
    const size_t start = client.rawReceived().size();
    int64_t session = sendCreate();
    std::string frame = client.lastFrame();
    ASSERT_TRUE(client.awaitAnswer(session, now));
    const std::string firstAnswer = client.rawReceived().substr(start);
    const size_t players = server.players().size();

    struct Row {
        const char* what;
        const char* message;
        Record fields;
    };
    const Row rows[] = {
        {"the same message with other fields", "create_new_player", Record{{"nickname", "other"}}},
        {"another message", "get_server_time", Record{}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        engine::LogCapture log;
        client.sendAs(row.message, row.fields, session);
        std::optional<Record> answer = client.awaitAnswer(session, now);
        ASSERT_TRUE(answer);
        EXPECT_EQ(*answer, server.refusal(row.message));  // {result 0}, not the first answer
        EXPECT_TRUE(log.contains("under session " + std::to_string(session) + ", which answered another"))
            << log.text();
    }
    EXPECT_EQ(server.players().size(), players) << "no refused request ran";
    ASSERT_EQ(server.requestsNamed("get_server_time").size(), 1u);
    EXPECT_FALSE(server.requestsNamed("get_server_time")[0].replayed);

    // The first request's own resend still gets its first answer, byte for byte.
    const size_t before = client.rawReceived().size();
    client.sendBytes(frame);
    client.pump(now);
    EXPECT_EQ(client.rawReceived().substr(before), firstAnswer);
    EXPECT_EQ(server.players().size(), players);
    EXPECT_TRUE(server.requestsNamed("create_new_player").back().replayed);
}

TEST_F(DevServerSessionResend, AnAnsweredMessageWithoutASessionNumberIsRefusedBeforeItRuns) {
    int runs = 0;
    server.on(
        "quit",
        [&](devserver::Context&, const Record&) {
            ++runs;
            return Record{};
        },
        devserver::Access::Session);
    // A body whose header carries the message's tag and no session number.
    auto withoutSession = [&](const char* message, const Record& fields) {
        const engine::Schema& c2s = *server.catalogue().c2s();
        const engine::SchemaMessage* m = c2s.findMessage(message);
        std::string body;
        std::string error;
        EXPECT_TRUE(engine::RecordCodec::encode(c2s, c2s.typeIndex("package"), Record{{"type", m->tag}}, body,
                                                &error))
            << error;
        if (m->requestType >= 0) {
            EXPECT_TRUE(engine::RecordCodec::encode(c2s, m->requestType, fields, body, &error)) << error;
        } else {
            body += '\0';  // an empty record
        }
        return engine::packFrame(body).value_or("");
    };
    const size_t players = server.players().size();
    engine::LogCapture log;
    client.sendBytes(withoutSession("create_new_player", Record{{"nickname", "new"}}));
    client.sendBytes(withoutSession("quit", Record{}));
    client.pump(now, 5);
    EXPECT_EQ(client.answersWaiting(), 0u);
    EXPECT_EQ(server.players().size(), players);
    EXPECT_TRUE(log.contains("sent create_new_player without a session number; refused")) << log.text();
    EXPECT_EQ(runs, 1) << "a message that is never answered carries no number and runs";

    // The connection goes on.
    EXPECT_EQ(client.call("create_new_player", Record{{"nickname", "new"}}, now).getInteger("result"), 1);
    EXPECT_EQ(server.players().size(), players + 1);
}
