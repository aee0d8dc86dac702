#pragma once
// One client connection of the server: its socket, the frames being read,
// its own codec host (pushes it sent wait for their answers there), and what
// waits to be written. Nothing here blocks: reads take what has arrived,
// writes put out what the socket accepts and keep the rest for the next pump,
// so one slow client never holds up the others.
//
// Answers wait in a queue in the order their requests came; each may carry a
// time before which it must not go out (a delayed answer), and holds back
// every answer behind it, so a connection's answers always leave in request
// order. Pushes do not wait behind answers: they go to the out buffer at once
// (always whole frames, so they never split another frame).

#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>

#include "engine/codec/Frame.h"
#include "engine/codec/MessageHost.h"
#include "engine/net/TcpSocket.h"

namespace devserver {

using ConnectionId = int64_t;
struct ClientSession;

class Connection {
public:
    // Bytes read per pump and connection before the others get their turn.
    static constexpr size_t kReadBudget = 1 << 20;
    // Unsent bytes beyond which a client that does not read is dropped.
    static constexpr size_t kOutLimit = 8u << 20;

    Connection(ConnectionId id, engine::TcpSocket socket, engine::MessageHost host,
               engine::RequestEncoder pushes);

    ConnectionId id() const { return id_; }
    engine::MessageHost& host() { return host_; }
    const engine::RequestEncoder& pushEncoder() const { return pushes_; }

    // --- reading
    // Reads what has arrived into the frame reader; false when the peer closed
    // the connection or the socket failed (bytes read before that are kept).
    bool receive();
    std::optional<std::string> nextBody() { return reader_.next(); }

    // --- writing
    void queueAnswer(std::string frame, int64_t session, double releaseAt);
    bool hasQueuedAnswer(int64_t session) const;
    void queueFrame(const std::string& frame) { out_ += frame; }
    void releaseAnswers(double now);  // due answers, in order, to the out buffer
    // When the first answer held back is due (server clock); nothing when none waits.
    std::optional<double> nextRelease() const;
    // Writes what the socket takes: everything, or one byte when `oneByte`.
    // False when the socket failed.
    bool flush(bool oneByte);
    size_t unsentBytes() const { return out_.size() - outStart_; }

    // Session numbers of our pushes that expect an answer; the oldest are
    // forgotten by the host once many are open, so a client that never
    // answers costs nothing.
    int64_t nextPushSession();

    // --- state
    ClientSession* session = nullptr;  // owned by the server; set by a handshake
    double nextHeartbeat = 0;          // server clock, seconds
    bool closing = false;              // closed at the end of the pump
    std::string closeReason;
    bool watchingWrites = false;  // the server's Poller waits for room to write
    // What the account steps on this connection proved: the user ids of its registrations,
    // account logins and recoveries, and the guests it created or logged in as.
    std::set<int64_t> provenUsers;
    std::set<int64_t> provenGuests;

    int nativeHandle() const { return socket_.nativeHandle(); }
    void closeSocket() { socket_.close(); }

private:
    struct QueuedAnswer {
        std::string frame;
        int64_t session = 0;
        double releaseAt = 0;
    };
    static constexpr size_t kOpenPushLimit = 64;

    ConnectionId id_;
    engine::TcpSocket socket_;
    engine::MessageHost host_;
    engine::RequestEncoder pushes_;
    engine::FrameReader reader_;
    std::deque<QueuedAnswer> answers_;
    std::string out_;
    size_t outStart_ = 0;  // bytes of out_ already written, dropped lazily
    int64_t pushSession_ = 0;
    std::deque<int64_t> openPushes_;
};

}  // namespace devserver
