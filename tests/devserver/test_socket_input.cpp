// Bytes from a client: frames in any pieces are put together, a body the codec
// refuses closes that connection with a log line, and the other connections
// never notice.

#include <gtest/gtest.h>

#include "RawClient.h"
#include "engine/base/Log.h"

using devserver::Server;
using devserver_test::RawClient;
using engine::Record;

namespace {

class DevServerSocketInput : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        // Without heartbeats, no periodic pushes mix with the answers these tests wait for.
        server.stopHeartbeats();
    }

    Server server{devserver_test::testConfig()};
    double now = 0;
};

// Puts the two-byte length in front of a body. The result is dereferenced unchecked, so the body
// has to be short enough for that length.
std::string frameOf(const std::string& body) {
    return *engine::packFrame(body);
}

// A request body of a message the server's schema does not have.
std::string unknownTagBody() {
    // The message is well formed under this schema of its own, so tag 9999 is what the server has
    // to refuse.
    auto schema = engine::Schema::parse(
        "type package { type 0 : integer session 1 : integer }\n"
        "message bogus 9999 { request { x 0 : integer } response { result 0 : integer } }\n");
    engine::MessageHost host(schema, "package");
    return *host.attach(schema).encode("bogus", Record{{"x", 1}}, 4);
}

}  // namespace

TEST_F(DevServerSocketInput, ABadBodyClosesOnlyItsConnection) {
    RawClient probe(server);
    ASSERT_TRUE(probe.connect(now));
    // A real request is sent to obtain valid bytes. Dropping the two length bytes leaves a body
    // that the rows below can damage.
    int64_t session = probe.nextSession();
    probe.sendAs("get_guide_step", {}, session);
    const std::string good = probe.lastFrame().substr(2);
    probe.disconnect();

    struct Row {
        const char* what;
        std::string frame;
    };
    // frameOf computes the length after the damage, so the frame itself is whole and the codec
    // meets the fault. Explicit sizes keep the zero bytes, where a plain C string would end. The
    // literal is split before "A" because A is a hex digit and would be read as part of \x01. A
    // byte of 0xff says that more follow, and a 64-bit varint takes at most ten bytes, so twelve
    // never finish it.
    const Row rows[] = {
        {"empty body", std::string("\x00\x00", 2)},
        {"unknown tag", frameOf(unknownTagBody())},
        {"body cut short", frameOf(good.substr(0, good.size() - 1))},
        {"bytes after the message", frameOf(good + std::string("\x00", 1))},
        {"answer to a push never sent", frameOf(std::string("\x01\x08\x0a\x00", 4))},
        {"tag written as a text", frameOf(std::string("\x01\x04\x01"
                                                      "A\x00",
                                                      5))},
        {"a varint that never ends", frameOf(std::string(12, '\xff'))},
    };
    // This connection stays open through all the rows and makes a request after each bad frame,
    // while every row spoils a fresh connection of its own.
    RawClient other(server);
    ASSERT_TRUE(other.connect(now));
    ASSERT_FALSE(other.login(now).empty());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RawClient bad(server);
        ASSERT_TRUE(bad.connect(now));
        ASSERT_FALSE(bad.login(now).empty());
        // Started after the login and anew for each row, so an earlier row's log line cannot
        // satisfy the check.
        engine::LogCapture log;
        bad.sendBytes(row.frame);
        EXPECT_TRUE(bad.awaitClose(now));
        EXPECT_FALSE(server.isOpen(bad.connection()));
        EXPECT_TRUE(log.contains("bad frame")) << log.text();
        EXPECT_EQ(other.call("create_new_player", Record{{"nickname", "new"}}, now).getInteger("result"), 1);
    }
}

TEST_F(DevServerSocketInput, FramesInAnyPiecesAreAnsweredOnceEachInOrder) {
    RawClient c(server);
    ASSERT_TRUE(c.connect(now));
    ASSERT_FALSE(c.login(now).empty());
    size_t players = server.players().size();

    // One request a byte at a time, with pumps in between.
    int64_t single = c.nextSession();
    // Even the two length bytes arrive apart, and the pump after each byte lets the server read an
    // unfinished frame.
    for (char byte : c.frameFor("create_new_player", Record{{"nickname", "new"}})) {
        c.sendBytes(std::string(1, byte));
        c.pump(now, 1);
    }
    ASSERT_TRUE(c.awaitAnswer(single, now));
    EXPECT_EQ(server.players().size(), players + 1);

    // Three requests in one write come back in order.
    std::vector<int64_t> sessions;
    std::string all;
    for (const char* name : {"create_new_player", "get_notice_id", "create_new_player"}) {
        // The number is read before the frame is built, because frameFor uses it for that request.
        sessions.push_back(c.nextSession());
        all += c.frameFor(name);
    }
    c.sendBytes(all);
    std::vector<int64_t> order;
    for (int round = 0; round < 100 && order.size() < sessions.size(); ++round) {
        c.pump(now, 1);
        while (!c.inbox().empty()) {
            // Messages without a session are pushes, not answers, so they are dropped without
            // being counted.
            if (c.inbox().front().message.session) order.push_back(*c.inbox().front().message.session);
            c.inbox().pop_front();
        }
    }
    EXPECT_EQ(order, sessions);
    // One player came from the request sent in pieces and two from this write; get_notice_id adds
    // none.
    EXPECT_EQ(server.players().size(), players + 3);
}

TEST_F(DevServerSocketInput, AClientThatLeavesMidFrameIsDroppedQuietly) {
    RawClient c(server);
    ASSERT_TRUE(c.connect(now));
    ASSERT_FALSE(c.login(now).empty());
    c.sendBytes(std::string("\xff\xff\x01\x02\x03", 5));  // announces 65,535 bytes, sends 3
    c.pump(now);
    EXPECT_TRUE(server.isOpen(c.connection())) << "the rest may still come";
    // The id is kept before disconnecting, as the server is asked about it afterwards.
    devserver::ConnectionId id = c.connection();
    c.disconnect();
    // The server notices the closed socket only while it is pumped, so it gets up to 50 rounds.
    for (int i = 0; i < 50 && server.isOpen(id); ++i) server.pump(now);
    EXPECT_FALSE(server.isOpen(id));
}
