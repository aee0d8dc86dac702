// Fair service: a client that floods gets its share of each pump and no
// more, so a well-behaved client is answered in the pump that read its
// request; a client that sends without reading is dropped once its unread
// answers pass the limit; nothing of a request outlives its answer unless
// the server records, and the record is bounded; out of file descriptors the
// server stops trying to accept until one frees, and says so once.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "RawClient.h"
#include "devserver/Connection.h"
#include "devserver/PassLevelRules.h"
#include "engine/base/Log.h"

using devserver::Connection;
using devserver_test::RawClient;
using engine::Record;

namespace {

class FairService : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }

    // A client logged in as a new guest.
    std::unique_ptr<RawClient> guest() {
        auto c = std::make_unique<RawClient>(server);
        const int64_t id = server.addPlayer("fresh");
        EXPECT_TRUE(c->connect(now));
        EXPECT_TRUE(c->enterAsGuest(now, id));
        return c;
    }
    // `count` requests of `name` under new numbers, written at once as far as the socket takes them.
    static void flood(RawClient& c, const char* name, int count) {
        std::string bytes;
        for (int i = 0; i < count; ++i) bytes += c.frameFor(name);
        ::send(c.nativeHandle(), bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    }
    size_t requestsOf(const RawClient& c) const {
        size_t n = 0;
        for (const auto& r : server.requests()) n += r.connection == c.connection() ? 1 : 0;
        return n;
    }

    devserver::ServerConfig config() {
        devserver::ServerConfig c = devserver_test::testConfig();
        c.heartbeatSeconds = 0;
        return c;
    }
    devserver::Server server{config()};
    double now = 0;
};

// A flood of 3,000 requests takes many pumps at its share each; the well-behaved client's request,
// sent after the flood, is answered by the first pump, and the flood's answers come in order.
TEST_F(FairService, AFloodingClientWaitsItsTurnAndAWellBehavedOneIsAnsweredAtOnce) {
    auto flooder = guest();
    auto polite = guest();
    const int64_t first = flooder->nextSession();
    flood(*flooder, "get_server_time", 3000);
    const int64_t mine = polite->send("get_server_time");
    ::poll(nullptr, 0, 5);  // the loopback delivers both
    server.pump(now);
    EXPECT_LE(requestsOf(*flooder), size_t(Connection::kRequestsPerTurn) + 3) << "more than its share";
    polite->pump(now, 1);
    EXPECT_TRUE(polite->awaitAnswer(mine, now)) << "the well-behaved client waited behind the flood";

    const size_t all = 3000 + 2;  // and the handshake and the game login
    for (int pump = 0; pump < 200 && requestsOf(*flooder) < all; ++pump) {
        const size_t before = requestsOf(*flooder);
        flooder->pump(now, 1);
        EXPECT_LE(requestsOf(*flooder) - before, size_t(Connection::kRequestsPerTurn));
    }
    ASSERT_EQ(requestsOf(*flooder), all) << "the flood was not served to its end";
    flooder->pump(now, 5);
    int64_t expected = first;
    for (const auto& in : flooder->inbox()) {
        if (in.message.kind != engine::Dispatched::Kind::Response) continue;
        EXPECT_EQ(in.message.session, expected) << "answers out of order";
        ++expected;
    }
    EXPECT_EQ(expected, first + 3000);
}

// One number resent without end and never read: each pump handles only the flooder's share, the
// resends wait for the one answer that has not gone out, and the other client goes on.
TEST_F(FairService, AResendFloodCostsOnlyItsShare) {
    auto flooder = guest();
    auto polite = guest();
    const std::string frame = flooder->frameFor("get_server_time");
    std::string bytes;
    for (int i = 0; i < 2000; ++i) bytes += frame;
    flooder->sendBytes(bytes);
    ::poll(nullptr, 0, 5);
    for (int pump = 0; pump < 10; ++pump) {
        const size_t before = requestsOf(*flooder);
        const int64_t mine = polite->send("get_server_time");
        polite->pump(now, 1);
        EXPECT_LE(requestsOf(*flooder) - before, size_t(Connection::kRequestsPerTurn));
        EXPECT_TRUE(polite->awaitAnswer(mine, now));
    }
}

// Answers pile up when a client sends and never reads: past the limit it is dropped, with a line
// that says why; the other connection stays.
TEST_F(FairService, AClientThatNeverReadsIsDroppedWithALogLine) {
    auto reader = guest();
    auto flooder = guest();
    const int small = 4096;
    ::setsockopt(flooder->nativeHandle(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    engine::LogCapture log;
    bool dropped = false;
    for (int round = 0; round < 400 && !dropped; ++round) {
        flood(*flooder, "get_player_soul", 200);
        for (int pump = 0; pump < 4; ++pump) server.pump(now);
        dropped = !server.isOpen(flooder->connection());
    }
    EXPECT_TRUE(dropped) << "a client that never reads kept its connection";
    EXPECT_TRUE(log.contains("does not read")) << log.text();
    EXPECT_TRUE(server.isOpen(reader->connection()));
    reader->call("get_server_time", {}, now);
}

// Refused kill reports: with recording off nothing of them is kept; with it on, at most the
// rules' limit of decisions.
TEST_F(FairService, RefusedReportsKeepNothingUnlessRecordedAndTheRecordIsBounded) {
    for (bool recording : {false, true}) {
        SCOPED_TRACE(recording ? "recording" : "not recording");
        devserver::ServerConfig c = config();
        c.recording = recording;
        devserver::Server quiet(c);
        ASSERT_TRUE(quiet.start());
        auto rules = devserver::installPassLevelRules(quiet);
        RawClient client(quiet);
        ASSERT_TRUE(client.connect(now));
        ASSERT_TRUE(client.enterAsGuest(now, quiet.addPlayer("fresh")));
        const size_t reports = devserver::PassLevelRules::kLogLimit + 500;
        std::string bytes;
        for (size_t i = 0; i < reports; ++i)
            bytes += client.frameFor("pass_level", Record{{"mode", 1}, {"level", 9}, {"monster", 1011}});
        client.sendBytes(bytes);
        for (int pump = 0; pump < 1000 && client.answersWaiting() < reports; ++pump) client.pump(now, 1);
        ASSERT_EQ(client.answersWaiting(), reports);
        EXPECT_EQ(rules->log().size(), recording ? devserver::PassLevelRules::kLogLimit : 0u);
        EXPECT_EQ(quiet.requests().empty(), !recording);
        EXPECT_LE(quiet.requests().size(), devserver::Server::kRecordLimit);
    }
}

// Out of descriptors: the server in a child process with a low descriptor limit. Clients beyond
// it wait in the listener's queue; the server logs the shortage once, stops watching the listener
// (so a wait sleeps instead of waking at once, again and again), and accepts the waiting client
// when a connection of its own closes.
TEST(FairServiceDescriptors, OutOfDescriptorsTheServerBacksOffLogsOnceAndAcceptsWhenOneFrees) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's own descriptors change the count; open";
#endif

    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        ::close(go[1]);
        int lines = 0;
        engine::setLogSink([&lines](std::string_view line) {
            if (line.find("file descriptors") != std::string_view::npos) ++lines;
        });
        devserver::ServerConfig c = devserver_test::testConfig();
        c.heartbeatSeconds = 0;
        c.recording = false;
        devserver::Server server(c);
        if (!server.start()) _exit(3);
        // Room for three more descriptors: the lowest free one and two above it.
        const int lowest = ::dup(0);
        ::close(lowest);
        rlimit limit{static_cast<rlim_t>(lowest + 3), static_cast<rlim_t>(lowest + 3)};
        ::setrlimit(RLIMIT_NOFILE, &limit);
        uint16_t port = server.port();
        if (::write(report[1], &port, sizeof port) != sizeof port) _exit(4);
        char step = 0;
        if (::read(go[0], &step, 1) != 1) _exit(5);  // the parent's clients are in the queue
        double now = 0;
        auto serve = [&](int pumps) {
            for (int i = 0; i < pumps; ++i) {
                server.pump(now += 0.01);
                server.wait(0.01);
            }
        };
        serve(50);
        const int open = static_cast<int>(server.connections().size());
        int result[3] = {open, server.isAccepting() ? 1 : 0, lines};
        if (::write(report[1], result, sizeof result) != sizeof result) _exit(6);
        if (::read(go[0], &step, 1) != 1) _exit(7);  // the parent closed one client
        serve(50);
        int after[3] = {static_cast<int>(server.connections().size()), server.isAccepting() ? 1 : 0, lines};
        if (::write(report[1], after, sizeof after) != sizeof after) _exit(8);
        _exit(0);
    }
    ::close(report[1]);
    ::close(go[0]);
    uint16_t port = 0;
    ASSERT_EQ(::read(report[0], &port, sizeof port), static_cast<ssize_t>(sizeof port));
    std::vector<engine::TcpSocket> clients;
    for (int i = 0; i < 6; ++i) {
        engine::ConnectResult r = engine::TcpSocket::connect(
            "127.0.0.1", port, std::chrono::milliseconds(2000), engine::AddressFamily::IPv4);
        ASSERT_TRUE(r) << r.detail;
        clients.push_back(std::move(r.socket));
    }
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    int first[3] = {};
    ASSERT_EQ(::read(report[0], first, sizeof first), static_cast<ssize_t>(sizeof first));
    EXPECT_GT(first[0], 0) << "no connection was accepted";
    EXPECT_LT(first[0], 6) << "the limit did not bite";
    EXPECT_EQ(first[1], 0) << "still accepting with no descriptor left";
    EXPECT_EQ(first[2], 1) << "the shortage is logged once";

    // A connection of the server closes: a descriptor frees and a waiting client is taken.
    clients.front().close();
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    int after[3] = {};
    ASSERT_EQ(::read(report[0], after, sizeof after), static_cast<ssize_t>(sizeof after));
    EXPECT_EQ(after[0], first[0]) << "the freed descriptor went to a waiting client";
    EXPECT_EQ(after[2], 1) << "the shortage is still logged once";
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
