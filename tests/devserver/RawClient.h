#pragma once
// A client end for server tests, made of the engine's socket and codec only:
// one codec host for its whole life (as one client process), one connection
// at a time, session numbers counting from 1 across reconnects.
//
// Waiting pumps the server at the test's `now` and reads the socket, for a
// bounded number of rounds; a short poll between rounds lets the loopback
// deliver. Nothing here measures time.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "devserver/Server.h"
#include "engine/codec/Frame.h"
#include "engine/codec/MessageHost.h"
#include "engine/codec/RecordCodec.h"
#include "engine/net/TcpSocket.h"
#include "proto/Catalogue.h"

namespace devserver_test {

inline constexpr const char* kTestIdentity = "rk-test-identity-0021";  // 21 characters, tests only

// A server on a free loopback port with the repository's resources.
devserver::ServerConfig testConfig();

struct Incoming {
    std::string body;
    engine::Dispatched message;  // Invalid for a body the client's codec refuses (a second answer)
};

class RawClient {
public:
    explicit RawClient(devserver::Server& server);
    // A client of a server in another process: waiting only reads.
    explicit RawClient(uint16_t port);

    // A new connection (the old one closed); the server accepts it at its next pump.
    bool connect(double now);
    void disconnect() { socket_.close(); }
    bool isConnected() const { return socket_.isOpen() && !closed_; }
    devserver::ConnectionId connection() const { return connection_; }  // the server's id of it
    int nativeHandle() const { return socket_.nativeHandle(); }

    // --- sending
    int64_t send(std::string_view name, const engine::Record& fields = {});  // the next session number
    void sendAs(std::string_view name, const engine::Record& fields, int64_t session);
    void sendBytes(const std::string& bytes);
    // The frame of a request under the next session number, not sent.
    std::string frameFor(std::string_view name, const engine::Record& fields = {});
    const std::string& lastFrame() const { return lastFrame_; }  // bytes of the last request, for a resend
    int64_t nextSession() const { return nextSession_; }
    void setNextSession(int64_t session) {
        nextSession_ = session;
    }  // to stand in for another client's socket

    // --- receiving
    // Pumps and reads for `rounds` rounds; what came is in inbox().
    void pump(double now, int rounds = 3);
    // The answer of `session`, pumping until it comes (bounded); nullopt when it never came.
    std::optional<engine::Record> awaitAnswer(int64_t session, double now);
    // send + awaitAnswer; a missing answer fails the test and gives an empty record.
    engine::Record call(std::string_view name, const engine::Record& fields, double now);
    // The same through the catalogue's structs; a missing or unreadable answer fails the test.
    template <class M>
    typename M::Answer call(const typename M::Request& request, double now) {
        int64_t session = nextSession_++;
        std::optional<std::string> body =
            requests_.encode(M::kName, catalogue_.request<M>(), request, session);
        EXPECT_TRUE(body) << M::kName;
        if (body) sendBytes(engine::packFrame(*body).value_or(""));
        typename M::Answer out;
        std::optional<engine::Record> fields = awaitAnswer(session, now);
        if (!fields) {
            ADD_FAILURE() << "no answer to " << M::kName;
            return out;
        }
        // The host has read the answer as fields already; read the same bytes into the struct.
        const engine::Schema& c2s = *catalogue_.c2s();
        std::string bytes;
        std::string error;
        EXPECT_TRUE(
            engine::RecordCodec::encode(c2s, c2s.findMessage(M::kName)->responseType, *fields, bytes, &error))
            << error;
        std::string_view in = bytes;
        EXPECT_TRUE(catalogue_.answer<M>().decode(in, out, &error)) << error;
        return out;
    }
    // Pumps until the server closes this connection (bounded); true when it did.
    bool awaitClose(double now);
    std::deque<Incoming>& inbox() { return inbox_; }
    size_t answersWaiting() const;                           // inbox items that are not pushes
    const std::string& rawReceived() const { return raw_; }  // every byte received on this connection

    // --- the usual steps
    // LOGIN; the session key (raw bytes) or "" after a test failure.
    std::string login(double now, std::string_view identity = kTestIdentity);
    // RECONNECT on the current connection; the handshake's result.
    int64_t reconnect(double now, std::string_view key, int64_t playerid);
    // LOGIN, then guest_login of an existing player; false after a test failure.
    bool enterAsGuest(double now, int64_t playerid);

    engine::MessageHost& host() { return host_; }

private:
    void read();

    devserver::Server* server_ = nullptr;
    uint16_t port_ = 0;
    proto::Catalogue catalogue_;
    engine::MessageHost host_;
    engine::RequestEncoder requests_;
    engine::TcpSocket socket_;
    engine::FrameReader reader_;
    bool closed_ = false;
    devserver::ConnectionId connection_ = 0;
    std::deque<Incoming> inbox_;
    std::string raw_;
    std::string lastFrame_;
    int64_t nextSession_ = 1;
};

// The Base64 handshake type texts.
std::string loginType();
std::string reconnectType();
// Base64(key) "@" Base64(decimal player id).
std::string reconnectToken(std::string_view key, int64_t playerid);

}  // namespace devserver_test
