/*
 * Drives non-blocking TCP sockets, a loopback listener and the host resolver against the real
 * kernel, with client and server ends both living in one thread. The parameterised fixture opens a
 * listener, connects to it and accepts, and its tests then push bytes, closes and resets through
 * that pair for IPv4 and IPv6. The plain tests cover connecting, queueing and resolving without
 * the fixture. Since one thread plays both sides, nothing may block for long: a test sends, waits
 * for readability with a time limit, then reads. Transfers report a status and a byte count
 * together, and both have to be looked at.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "engine/net/Resolver.h"
#include "engine/net/TcpListener.h"
#include "engine/net/TcpSocket.h"

using namespace std::chrono_literals;
using engine::AddressFamily;
using engine::ConnectError;
using engine::IoStatus;
using engine::TcpListener;
using engine::TcpSocket;

namespace {

// Waits (bounded) until fd has something to read or accept; the sockets under test never block.
bool waitReadable(int fd, int ms = 2000) {
    // POLLHUP and POLLERR are reported without being asked for, so a closed or reset peer also
    // ends the wait and the caller's next read finds out which it was.
    pollfd p{fd, POLLIN, 0};
    // A timeout gives 0 and a failed poll gives -1; both count as not readable.
    return ::poll(&p, 1, ms) > 0;
}

// Takes one pending connection. If none arrives in time the result is a default socket, so callers
// check isOpen() before using it.
TcpSocket acceptOne(TcpListener& listener) {
    if (!waitReadable(listener.nativeHandle())) return {};
    return listener.accept();
}

// Reads exactly n bytes, waiting between partial reads; what the session's reader does over ticks.
std::string receiveExactly(TcpSocket& s, size_t n) {
    // Sized up front because receive writes straight into the string; the unused tail is cut off
    // at the end, so a short result means the bytes did not all come.
    std::string out(n, '\0');
    size_t have = 0;
    for (int tries = 0; have < n && tries < 100; ++tries) {
        auto r = s.receive(out.data() + have, n - have);
        // Counted before the status is looked at: WouldBlock and Closed can both come with bytes
        // already delivered.
        have += r.bytes;
        if (r.status == IoStatus::Ok) break;
        // A close ends the loop at once, and so does a wait that runs out; otherwise the next pass
        // asks for just the missing part.
        if (r.status != IoStatus::WouldBlock || !waitReadable(s.nativeHandle())) break;
    }
    out.resize(have);
    return out;
}

struct Loopback {
    AddressFamily family;
    const char* host;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Loopback. It makes failure messages show the host instead of raw bytes.
void PrintTo(const Loopback& l, std::ostream* os) {
    *os << l.host;
}

class SocketLoopback : public ::testing::TestWithParam<Loopback> {
protected:
    // Builds a connected pair before each test. A machine without the address family skips the
    // test, while a failed connect or accept is a real failure; in both cases the test body does
    // not run.
    void SetUp() override {
        listener_ = TcpListener::listenLoopback(GetParam().family);
        if (!listener_.isOpen()) GTEST_SKIP() << "no loopback for " << engine::familyName(GetParam().family);
        ASSERT_NE(listener_.port(), 0);
        // This can finish before anyone accepts, because the kernel completes the handshake and
        // queues the connection. That is what lets a single thread connect first and accept
        // afterwards.
        auto r = TcpSocket::connect(GetParam().host, listener_.port(), 2000ms, GetParam().family);
        ASSERT_TRUE(r) << engine::connectErrorName(r.error) << " " << r.detail;
        client_ = std::move(r.socket);
        server_ = acceptOne(listener_);
        ASSERT_TRUE(server_.isOpen());
    }

    TcpListener listener_;
    TcpSocket client_;
    TcpSocket server_;
};

TEST_P(SocketLoopback, BytesTravelBothWays) {
    EXPECT_EQ(client_.family(), GetParam().family);
    EXPECT_NE(client_.localPort(), 0);
    char nothing[4];
    // With nothing sent yet, an open connection must answer WouldBlock with zero bytes and not
    // look like a close.
    auto idle = server_.receive(nothing, sizeof nothing);
    EXPECT_EQ(idle.status, IoStatus::WouldBlock);
    EXPECT_EQ(idle.bytes, 0u);

    // The explicit length is needed because the first byte is zero: a plain C string would end
    // there. Two prefix bytes and five letters make 7.
    const std::string hello("\x00\x05hello", 7);
    ASSERT_EQ(client_.send(hello.data(), hello.size()).status, IoStatus::Ok);
    EXPECT_EQ(receiveExactly(server_, hello.size()), hello);

    // Large data sent without waiting, so partial sends occur when the buffers fill; read as it comes.
    std::string big(3'000'000, '\0');
    // The i / 7 term keeps the pattern from repeating every 256 bytes: byte 0 is 0 but byte 256 is
    // 36, so a block lost or delivered twice shows up in the comparison.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 + i / 7);
    std::string got;
    size_t offset = 0;
    std::vector<char> buf(65536);
    // Sending and reading take turns, since a send that waited for all 3,000,000 bytes would wait
    // for a reader in this same thread. The pass limit turns a stall into a failed comparison
    // instead of a hang.
    for (int i = 0; i < 100000 && got.size() < big.size(); ++i) {
        if (offset < big.size()) {
            auto s = server_.send(big.data() + offset, big.size() - offset, 0ms);
            ASSERT_TRUE(s.status == IoStatus::Ok || s.status == IoStatus::WouldBlock);
            // Ok must mean that the whole remainder went out, and WouldBlock that some of it is
            // left. The offset moves by the reported bytes in both cases.
            EXPECT_EQ(s.status == IoStatus::Ok, offset + s.bytes == big.size());
            offset += s.bytes;
        }
        auto r = client_.receive(buf.data(), buf.size());
        ASSERT_TRUE(r.status == IoStatus::Ok || r.status == IoStatus::WouldBlock);
        got.append(buf.data(), r.bytes);
        // Sleeps only when a read came back empty; the result is ignored because the next pass
        // tries again anyway.
        if (r.bytes == 0) waitReadable(client_.nativeHandle(), 100);
    }
    EXPECT_TRUE(got == big) << "received " << got.size() << " of " << big.size();
}

TEST_P(SocketLoopback, SendToAPeerThatDoesNotReadReportsWhatWentOut) {
    // Meant to be far more than the socket buffers on both ends hold, so the send runs out of room
    // with nobody reading and has to give up after its 50 ms.
    std::string flood(16'000'000, 'f');
    auto r = client_.send(flood.data(), flood.size(), 50ms);
    EXPECT_EQ(r.status, IoStatus::WouldBlock);
    EXPECT_GT(r.bytes, 0u);
    EXPECT_LT(r.bytes, flood.size());
}

TEST_P(SocketLoopback, FrameSentInChunksIsReadAsItArrives) {
    std::string body(300, 'b');
    // The values wrap after 255, so the last byte, at index 299, is 43. Misplaced chunks would
    // therefore not compare equal.
    for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i);
    const std::string header = {'\x01', '\x2c'};  // 300

    ASSERT_EQ(client_.send(header.data(), 1).status, IoStatus::Ok);
    ASSERT_TRUE(waitReadable(server_.nativeHandle()));
    char head[2] = {};
    auto r = server_.receive(head, 2);
    EXPECT_EQ(r.status, IoStatus::WouldBlock);  // one of two bytes
    EXPECT_EQ(r.bytes, 1u);
    ASSERT_EQ(client_.send(header.data() + 1, 1).status, IoStatus::Ok);
    ASSERT_TRUE(waitReadable(server_.nativeHandle()));
    // Asks for just the missing byte, written behind the first one, so this time the request is
    // filled and the status is Ok.
    r = server_.receive(head + 1, 1);
    EXPECT_EQ(r.status, IoStatus::Ok);
    // The high byte comes first: 1 * 256 + 44 = 300. The casts keep bytes of 0x80 and above from
    // turning negative where char is signed.
    size_t length = static_cast<unsigned char>(head[0]) * 256u + static_cast<unsigned char>(head[1]);
    ASSERT_EQ(length, 300u);

    std::string got(length, '\0');
    size_t have = 0;
    // Running totals, not chunk sizes: the pieces sent are 7, 143 and 150 bytes long.
    for (size_t cut : {size_t{7}, size_t{150}, size_t{300}}) {
        ASSERT_EQ(client_.send(body.data() + have, cut - have).status, IoStatus::Ok);
        ASSERT_TRUE(waitReadable(server_.nativeHandle()));
        size_t before = have;
        while (have < cut) {
            // Asks for the whole rest of the frame each time, not just the current chunk. That is
            // why the first two rounds end in WouldBlock and the last, with the frame filled, in
            // Ok.
            r = server_.receive(got.data() + have, length - have);
            have += r.bytes;
            // Waits only while this chunk is incomplete; once it is all read nothing more is on
            // its way, and a wait would run to its full time limit.
            if (have < cut && !waitReadable(server_.nativeHandle())) break;
        }
        EXPECT_EQ(have, cut);
        EXPECT_GT(have, before);
        EXPECT_EQ(r.status, cut < length ? IoStatus::WouldBlock : IoStatus::Ok);
    }
    EXPECT_EQ(got, body);
}

TEST_P(SocketLoopback, OneReadHandsOverWhatThereIsAndTheNextReadsTheClose) {
    ASSERT_EQ(client_.send("abc", 3).status, IoStatus::Ok);
    ASSERT_TRUE(waitReadable(server_.nativeHandle()));
    char buf[16];
    // Unlike receive, which reports WouldBlock when it cannot fill the buffer, receiveSome answers
    // Ok for 3 bytes out of 16.
    auto r = server_.receiveSome(buf, sizeof buf);
    EXPECT_EQ(r.status, IoStatus::Ok);
    EXPECT_EQ(r.bytes, 3u);
    EXPECT_EQ(std::string(buf, 3), "abc");
    EXPECT_EQ(server_.receiveSome(buf, sizeof buf).status, IoStatus::WouldBlock);
    client_.close();
    ASSERT_TRUE(waitReadable(server_.nativeHandle()));
    EXPECT_EQ(server_.receiveSome(buf, sizeof buf).status, IoStatus::Closed);
}

TEST_P(SocketLoopback, PeerCloseIsToldApartFromNoDataYet) {
    ASSERT_EQ(client_.send("ab", 2).status, IoStatus::Ok);
    client_.close();
    ASSERT_TRUE(waitReadable(server_.nativeHandle()));
    char buf[16];
    auto r = server_.receive(buf, sizeof buf);
    EXPECT_EQ(r.status, IoStatus::Closed);
    EXPECT_EQ(r.bytes, 2u);  // the bytes before the close are handed over
    EXPECT_EQ(std::string(buf, 2), "ab");

    // Writing to the gone peer reports Closed and raises no SIGPIPE (which would end this test).
    IoStatus last = IoStatus::Ok;
    // The first send after the close can still succeed, as the kernel takes the bytes before the
    // peer's reset comes back. The loop repeats until the failure surfaces, at most 50 times.
    for (int i = 0; i < 50 && last == IoStatus::Ok; ++i) last = server_.send("xxxxxxxx", 8).status;
    EXPECT_EQ(last, IoStatus::Closed);
}

TEST_P(SocketLoopback, ResetByPeerCountsAsClosed) {
    linger hard{1, 0};  // close with RST
    // Has to be set before close(). The read on the other side then fails with a connection reset
    // instead of reaching a normal end of stream, and both must come out as Closed.
    ASSERT_EQ(::setsockopt(client_.nativeHandle(), SOL_SOCKET, SO_LINGER, &hard, sizeof hard), 0);
    client_.close();
    ASSERT_TRUE(waitReadable(server_.nativeHandle()));
    char buf[4];
    auto r = server_.receive(buf, sizeof buf);
    EXPECT_EQ(r.status, IoStatus::Closed);
}

TEST_P(SocketLoopback, ShutdownEndsBothDirectionsButKeepsTheSocket) {
    client_.shutdown();
    EXPECT_TRUE(client_.isOpen());
    char buf[4];
    EXPECT_EQ(client_.receive(buf, sizeof buf).status, IoStatus::Closed);
    // Only success is ruled out here; the exact status is checked further down, once the socket
    // has been closed.
    EXPECT_NE(client_.send("x", 1).status, IoStatus::Ok);
    ASSERT_TRUE(waitReadable(server_.nativeHandle()));
    EXPECT_EQ(server_.receive(buf, sizeof buf).status, IoStatus::Closed);
    client_.close();
    EXPECT_FALSE(client_.isOpen());
    EXPECT_EQ(client_.receive(buf, sizeof buf).status, IoStatus::Closed);
    EXPECT_EQ(client_.send("x", 1).status, IoStatus::Closed);
}

// The last argument names each run after its address family, such as inet6, so a failure tells
// which loopback it hit. GoogleTest needs these names to be unique and valid in a test name.
INSTANTIATE_TEST_SUITE_P(Socket, SocketLoopback,
                         ::testing::Values(Loopback{AddressFamily::IPv4, "127.0.0.1"},
                                           Loopback{AddressFamily::IPv6, "::1"}),
                         [](const auto& info) { return std::string(engine::familyName(info.param.family)); });

TEST(SocketConnect, RefusedPortIsReportedAsRefused) {
    uint16_t port = 0;
    {
        auto l = TcpListener::listenLoopback(AddressFamily::IPv4);
        ASSERT_TRUE(l.isOpen());
        // The system picks a free port and the listener is closed at the end of the block, which
        // leaves a port number with nobody behind it.
        port = l.port();
    }  // closed: nobody listens there now
    auto r = TcpSocket::connect("127.0.0.1", port, 2000ms);
    EXPECT_EQ(r.error, ConnectError::Refused) << r.detail;
    EXPECT_FALSE(r.socket.isOpen());
}

// Reads the Linux setting that makes a full accept queue answer with a reset. Where the file
// cannot be opened or parsed the result is false, and the tests that depend on dropped handshakes
// run.
bool kernelResetsOnFullBacklog() {
    std::ifstream in("/proc/sys/net/ipv4/tcp_abort_on_overflow");
    int v = 0;
    return (in >> v) && v != 0;
}

TEST(SocketConnect, PeerThatNeverAnswersTimesOut) {
    if (kernelResetsOnFullBacklog()) GTEST_SKIP() << "this kernel refuses instead of dropping";
    // A listener that never accepts and has no room left drops new handshakes, like a dead host.
    auto l = TcpListener::listenLoopback(AddressFamily::IPv4, 0, 0);
    ASSERT_TRUE(l.isOpen());
    std::vector<TcpSocket> queued;
    ConnectError last = ConnectError::None;
    // The first connects may still fit in the queue, so up to four are tried until one fails. That
    // one must fail by running out its 200 ms.
    for (int i = 0; i < 4 && last == ConnectError::None; ++i) {
        auto r = TcpSocket::connect("127.0.0.1", l.port(), 200ms);
        last = r.error;
        if (r) queued.push_back(std::move(r.socket));
    }
    EXPECT_EQ(last, ConnectError::TimedOut);
}

TEST(SocketConnect, MissingHostOrPortIsRefusedBeforeAnyTraffic) {
    EXPECT_EQ(TcpSocket::connect("", 8888, 100ms).error, ConnectError::InvalidArgument);
    EXPECT_EQ(TcpSocket::connect("127.0.0.1", 0, 100ms).error, ConnectError::InvalidArgument);
    auto l = TcpListener::listenLoopback(AddressFamily::IPv4);
    EXPECT_FALSE(l.accept().isOpen());  // nothing pending: returns at once
}

TEST(SocketConnect, HostNameReachesTheListener) {
    auto l = TcpListener::listenLoopback(AddressFamily::IPv4);
    ASSERT_TRUE(l.isOpen());
    // The family is fixed to IPv4 because localhost may also resolve to ::1, where this listener
    // is not reachable.
    auto r = TcpSocket::connect("localhost", l.port(), 2000ms, AddressFamily::IPv4);
    ASSERT_TRUE(r) << r.detail;
    EXPECT_TRUE(acceptOne(l).isOpen());
}

// A burst of clients bigger than a small fixed backlog all complete their handshake while the
// server is busy, and one call takes every one of them.
TEST(SocketListen, ABurstOfClientsQueuesAndOneCallAcceptsThemAll) {
    auto l = TcpListener::listenLoopback(AddressFamily::IPv4);
    ASSERT_TRUE(l.isOpen());
    // The 100 clients below are all left waiting unaccepted, so the queue has to hold at least
    // that many.
    EXPECT_GE(TcpListener::systemBacklog(), 128);
    constexpr int kClients = 100;
    std::vector<TcpSocket> clients;
    for (int i = 0; i < kClients; ++i) {
        auto r = TcpSocket::connect("127.0.0.1", l.port(), 2000ms);
        ASSERT_TRUE(r) << "client " << i << ": " << engine::connectErrorName(r.error);
        clients.push_back(std::move(r.socket));
    }
    ASSERT_TRUE(waitReadable(l.nativeHandle()));
    std::vector<TcpSocket> accepted = l.acceptAll();
    EXPECT_EQ(accepted.size(), static_cast<size_t>(kClients));
    for (const auto& s : accepted) EXPECT_TRUE(s.isOpen());
    EXPECT_TRUE(l.acceptAll().empty());
}

TEST(SocketConnectWithoutWaiting, CompletesAndCarriesBytes) {
    auto l = TcpListener::listenLoopback(AddressFamily::IPv4);
    ASSERT_TRUE(l.isOpen());
    auto r = TcpSocket::startConnect("127.0.0.1", l.port(), 2000ms);
    ASSERT_TRUE(r) << r.detail;
    // Nobody has accepted yet; the kernel finishes the handshake by itself, so the connect can
    // complete before acceptOne runs.
    EXPECT_EQ(r.socket.pollConnect(2000ms), engine::ConnectState::Connected);
    EXPECT_FALSE(r.socket.isConnecting());
    EXPECT_EQ(r.socket.connectError(), ConnectError::None);
    TcpSocket server = acceptOne(l);
    ASSERT_TRUE(server.isOpen());
    ASSERT_EQ(r.socket.send("ping", 4).status, IoStatus::Ok);
    EXPECT_EQ(receiveExactly(server, 4), "ping");
}

TEST(SocketConnectWithoutWaiting, RefusedPortFails) {
    uint16_t port = 0;
    {
        auto l = TcpListener::listenLoopback(AddressFamily::IPv4);
        ASSERT_TRUE(l.isOpen());
        port = l.port();
    }
    auto r = TcpSocket::startConnect("127.0.0.1", port, 2000ms);
    // On loopback the refusal may arrive inside startConnect or only while polling, and both ways
    // are valid. In the second case the failed poll closes the socket but leaves the error
    // readable.
    if (!r) {  // refused before the call returned
        EXPECT_EQ(r.error, ConnectError::Refused) << r.detail;
        return;
    }
    EXPECT_EQ(r.socket.pollConnect(2000ms), engine::ConnectState::Failed);
    EXPECT_EQ(r.socket.connectError(), ConnectError::Refused) << r.socket.connectDetail();
    EXPECT_FALSE(r.socket.isOpen());
    EXPECT_FALSE(r.socket.isConnecting());
    EXPECT_EQ(r.socket.send("x", 1).status, IoStatus::Closed);
}

// A listener with no room drops handshakes: the connect stays in progress, moves no bytes, and
// completes once the listener makes room (the client resends its handshake), or times out.
TEST(SocketConnectWithoutWaiting, InProgressUntilTheHandshakeCompletes) {
    if (kernelResetsOnFullBacklog()) GTEST_SKIP() << "this kernel refuses instead of dropping";
    auto l = TcpListener::listenLoopback(AddressFamily::IPv4, 0, 0);
    ASSERT_TRUE(l.isOpen());
    std::vector<TcpSocket> filling;
    engine::ConnectResult pending;
    for (int i = 0; i < 4; ++i) {
        // The 10 second limit has to outlast the filling of the queue and the whole check of the
        // late client below, or this attempt would time out before room is made.
        pending = TcpSocket::startConnect("127.0.0.1", l.port(), 10000ms);
        ASSERT_TRUE(pending) << pending.detail;
        // Breaking out leaves the stuck connect in pending. Completed ones are moved away, so if
        // all four complete, the isConnecting check after the loop fails with its message.
        if (pending.socket.pollConnect(300ms) == engine::ConnectState::Connecting) break;
        filling.push_back(std::move(pending.socket));
    }
    TcpSocket& s = pending.socket;
    ASSERT_TRUE(s.isConnecting()) << "the queue never filled";
    EXPECT_EQ(s.pollConnect(), engine::ConnectState::Connecting);
    char byte = 0;
    EXPECT_EQ(s.receive(&byte, 1).status, IoStatus::WouldBlock);
    EXPECT_EQ(s.send("x", 1).status, IoStatus::WouldBlock);

    auto late = TcpSocket::startConnect("127.0.0.1", l.port(), 200ms);
    ASSERT_TRUE(late);
    // The poll may wait 2 seconds, but the connect's own 200 ms limit ends it first and turns the
    // state to Failed.
    EXPECT_EQ(late.socket.pollConnect(2000ms), engine::ConnectState::Failed);
    EXPECT_EQ(late.socket.connectError(), ConnectError::TimedOut);
    EXPECT_FALSE(late.socket.isOpen());

    l.acceptAll();  // room again: the next resent handshake is taken
    engine::ConnectState state = engine::ConnectState::Connecting;
    // Resent handshakes come at growing intervals, so the connection may take seconds to complete
    // after room is made; hence up to ten polls of a second each.
    for (int i = 0; i < 10 && state == engine::ConnectState::Connecting; ++i) state = s.pollConnect(1000ms);
    EXPECT_EQ(state, engine::ConnectState::Connected);
    EXPECT_EQ(s.send("x", 1).status, IoStatus::Ok);
}

TEST(SocketResolve, AddressesCarryTheirFamily) {
    struct Row {
        const char* host;
        AddressFamily family;
        const char* address;
    };
    const Row rows[] = {{"127.0.0.1", AddressFamily::IPv4, "127.0.0.1"}, {"::1", AddressFamily::IPv6, "::1"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.host);
        auto list = engine::resolveHost(row.host, 8888);
        // A numeric address stands for itself and must give exactly one entry, whichever family it
        // belongs to.
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].family, row.family);
        EXPECT_EQ(list[0].address, row.address);
        EXPECT_EQ(list[0].port, 8888);
        EXPECT_EQ(engine::hasIPv6(list), row.family == AddressFamily::IPv6);
    }
    EXPECT_STREQ(engine::familyName(AddressFamily::IPv6), "inet6");
    EXPECT_FALSE(engine::resolveHost("localhost").empty());
    std::string why;
    EXPECT_TRUE(engine::resolveHost("", 1, AddressFamily::Any, &why).empty());
    EXPECT_FALSE(why.empty());
    // An IPv4 literal is not mapped into IPv6: asking for the other family yields an empty list.
    EXPECT_TRUE(engine::resolveHost("127.0.0.1", 1, AddressFamily::IPv6).empty());
}

}  // namespace
