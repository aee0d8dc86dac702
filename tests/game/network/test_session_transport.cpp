// Connection, request numbering and the frame reader of the session.
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "controller/global_logout.h"
#include "engine/codec/MessageHost.h"
#include "engine/net/TcpListener.h"
#include "engine/net/TcpSocket.h"
#include "proto/Results.h"

namespace sessiontest {
namespace {

std::vector<int64_t> sessionsOf(const std::vector<devserver::ReceivedRequest>& requests) {
    std::vector<int64_t> out;
    for (const auto& r : requests) out.push_back(r.session.value_or(-1));
    return out;
}

using SessionTransport = SessionTest;

TEST_F(SessionTransport, SessionNumbersStartAtOneAndGoOnAcrossALogout) {
    connect();
    EXPECT_EQ(sessionsOf(received("handshake")), (std::vector<int64_t>{1}));

    session().rpc<proto::quit>({});             // never answered: its number stays off the wire
    session().rpc<proto::get_server_time>({});  // answered, but nobody waits for it
    int answers = 0;
    session().rpc<proto::get_server_time>({}, Owner(),
                                          [&](const proto::get_server_time::Answer&) { ++answers; });
    EXPECT_EQ(session().session_id_can_use, 5);
    ASSERT_TRUE(runUntil([&] { return answers == 1; }));
    EXPECT_EQ(received("quit").size(), 1u);
    EXPECT_FALSE(received("quit")[0].session.has_value());
    EXPECT_EQ(sessionsOf(received("get_server_time")), (std::vector<int64_t>{3, 4}));

    // A second connect while connected runs its callback at once and sends no handshake.
    bool again = false;
    EXPECT_TRUE(session().connect([&] { again = true; }));
    EXPECT_TRUE(again);
    game_.advance(0.5);
    EXPECT_EQ(received("handshake").size(), 1u);

    global_logout(LOGOUT_MAINTENANCE);
    EXPECT_EQ(session().status, NETSTATUS_DISCONNECTED);
    connect();
    EXPECT_EQ(sessionsOf(received("handshake")), (std::vector<int64_t>{1, 5}));
}

TEST_F(SessionTransport, AFailedConnectReturnsFalseWithStatusZero) {
    session().port = server().port();
    server().stop();
    EXPECT_FALSE(session().connect());
    EXPECT_EQ(session().status, NETSTATUS_DISCONNECTED);
    EXPECT_FALSE(session().hasSocket());
}

// A listener that never accepts, whose queue is full: the kernel drops new handshakes, so a
// connect to it stays in progress until its time-out. Empty when this kernel refuses instead.
struct FullListener {
    engine::TcpListener listener = engine::TcpListener::listenLoopback(engine::AddressFamily::IPv4, 0, 0);
    std::vector<engine::TcpSocket> queued;

    bool fill() {
        std::ifstream abortOnOverflow("/proc/sys/net/ipv4/tcp_abort_on_overflow");
        int resets = 0;
        if ((abortOnOverflow >> resets) && resets != 0) return false;
        for (int i = 0; i < 8; ++i) {
            auto r = engine::TcpSocket::startConnect("127.0.0.1", listener.port(), std::chrono::seconds(10));
            if (!r) return false;
            if (r.socket.pollConnect(std::chrono::milliseconds(300)) == engine::ConnectState::Connecting) {
                return true;  // this one found no room: the next ones will not either
            }
            queued.push_back(std::move(r.socket));
        }
        return false;
    }
};

TEST_F(SessionTransport, AConnectStillInProgressWhenTheTimeIsUpIsAFailedConnect) {
    FullListener full;
    if (!full.fill()) GTEST_SKIP() << "this kernel does not leave a connect in progress";
    session().port = full.listener.port();
    session().login_timeout = 0.3;
    bool called = false;
    EXPECT_FALSE(session().connect([&] { called = true; }));
    EXPECT_EQ(session().status, NETSTATUS_DISCONNECTED);
    EXPECT_FALSE(session().hasSocket());
    EXPECT_FALSE(session().isNetScheduled());
    EXPECT_TRUE(pool().requestingPool().empty()) << "no LOGIN handshake was filed";
    game_.advance(1);
    EXPECT_FALSE(called);

    // A reconnect attempt of a resume fails the same way and leaves the resume's status.
    session().status = NETSTATUS_RECONNECTING;
    EXPECT_FALSE(session().reconnect());
    EXPECT_EQ(session().status, NETSTATUS_RECONNECTING);
    EXPECT_FALSE(session().hasSocket());

    // With room again the same attempt completes and counts.
    full.queued.clear();
    full.listener.acceptAll();
    session().login_timeout = 5;
    EXPECT_TRUE(session().reconnect());
    EXPECT_EQ(session().status, NETSTATUS_CONNECTED);
    EXPECT_TRUE(session().hasSocket());
}

TEST_F(SessionTransport, ARefusedLoginHandshakeShowsItsTextAndNeverCallsBack) {
    server().on(
        "handshake",
        [](devserver::Context&, const engine::Record&) {
            return engine::Record{{"result", 2}};
        },
        devserver::Access::Connection);
    bool called = false;
    ASSERT_TRUE(session().connect([&] { called = true; }));
    ASSERT_TRUE(runUntil([&] { return labelsShowing(NET_CONNECT_FAILED_TEXT) == 1; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(session().status, NETSTATUS_CONNECTED);  // the connection stays up
}

TEST(SessionFrame, A300ByteBodyIsAnnouncedByTheBytes1And44) {
    const std::string frame = network::pack(std::string(300, 'x')).value();
    ASSERT_EQ(frame.size(), 302u);
    EXPECT_EQ(static_cast<unsigned char>(frame[0]), 1);
    EXPECT_EQ(static_cast<unsigned char>(frame[1]), 44);
    EXPECT_FALSE(network::pack(std::string(65536, 'x')).has_value());
    EXPECT_EQ(network::pack(std::string(65535, 'x'))->size(), 65537u);
}

// The text of an "offline_alert" whose body is `size` bytes.
std::string alertTextForBody(const devserver::Server& server, size_t size) {
    engine::MessageHost serverSide(server.catalogue().c2s(), "package");
    engine::RequestEncoder pushes = serverSide.attach(server.catalogue().s2c());
    for (size_t n = 0; n < size; ++n) {
        std::string text(n, 'a');
        auto body = pushes.encode("offline_alert", engine::Record{{"msg", text}}, 0);
        if (body && body->size() == size) return text;
    }
    return {};
}

// One byte reaches the client per frame. The reader takes the 2 length bytes
// on one tick and the 300 body bytes over the following ticks; the push runs
// once, on the first tick by which all 302 bytes are there, whole.
TEST_F(SessionTransport, ABodyArrivingOverManyTicksIsDispatchedOnceWhole) {
    connect();
    server().stopHeartbeats();
    server().setSplitFrames(true);
    const std::string text = alertTextForBody(server(), 300);
    ASSERT_EQ(text.size() > 0, true);
    ASSERT_TRUE(server().push(*clientConnection(), "offline_alert", engine::Record{{"msg", text}}));

    const uint64_t first = game_.frame() + 1;  // the pump before this frame writes byte 1
    const uint64_t allThere = first + 301;     // byte 302 arrives before this frame
    const uint64_t dispatched = nextTick(allThere);
    stepTo(dispatched - 1);
    EXPECT_EQ(labelsShowing(text), 0);
    game_.stepFrames(1);
    EXPECT_EQ(labelsShowing(text), 1);
    game_.advance(1);
    EXPECT_EQ(labelsShowing(text), 1);
}

// A length and its body never complete in the same tick: a whole frame that
// is there at once still takes two ticks.
TEST_F(SessionTransport, AFrameThatIsThereAtOnceTakesTwoTicks) {
    connect();
    server().stopHeartbeats();
    int answered = 0;
    uint64_t at = 0;
    session().rpc<proto::get_server_time>({}, Owner(), [&](const proto::get_server_time::Answer& a) {
        ++answered;
        at = game_.frame();
        EXPECT_EQ(a.result, proto::result::kDone);
    });
    // Written in this frame's pump; read as a length on the next tick, as a body on the one after.
    const uint64_t sent = game_.frame() + 1;
    ASSERT_TRUE(runUntil([&] { return answered == 1; }));
    EXPECT_EQ(at, nextTick(sent) + kTickFrames);
}

TEST_F(SessionTransport, ADoubledAnswerRunsItsCallbackOnceAndTheNextFrameStillReads) {
    connect();
    server().answerNextTwice(1);
    int first = 0, second = 0;
    session().rpc<proto::get_server_time>({}, Owner(),
                                          [&](const proto::get_server_time::Answer&) { ++first; });
    ASSERT_TRUE(runUntil([&] { return first == 1; }));
    game_.advance(1);  // the copy arrives and is dropped
    EXPECT_TRUE(game_.log().contains("dropped a frame that does not decode"));
    session().rpc<proto::get_server_time>({}, Owner(),
                                          [&](const proto::get_server_time::Answer&) { ++second; });
    ASSERT_TRUE(runUntil([&] { return second == 1; }));
    EXPECT_EQ(first, 1);
}

}  // namespace
}  // namespace sessiontest
