#pragma once
// One client connection of the server: its socket, the frames being read,
// its own codec host (pushes it sent wait for their answers there), and what
// waits to be written. Nothing here blocks: reads take what has arrived,
// writes put out what the socket accepts and keep the rest for the next pump,
// so one slow client never holds up the others.
//
// Answers wait in a queue in the order their requests came; each may carry a
// time before which it must not go out (a delayed answer) and the batch of
// the player file that must be durable first (see Server::commit); either
// holds back every answer behind it, so a connection's answers always leave
// in request order. Pushes do not wait behind answers: they go to the out buffer at once
// (always whole frames, so they never split another frame).
//
// What the client owes: every answer still in the queue or in the out buffer
// is unread, and every request it answers (a resend merged into an answer that
// has not gone out counts too) is unanswered. The server drops a connection
// whose counts pass kUnreadLimit or kUnansweredLimit.

#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/codec/Frame.h"
#include "engine/codec/MessageHost.h"
#include "engine/net/TcpSocket.h"

namespace devserver {

using ConnectionId = int64_t;
struct ClientSession;

class Connection {
public:
    // Bytes read per pump and connection, and the most a connection's frame
    // reader holds before the socket is read again (room for the largest frame).
    static constexpr size_t kReadBudget = 128u << 10;
    // Requests handled per pump and connection before the others get their turn.
    static constexpr int kRequestsPerTurn = 64;
    // Unsent bytes beyond which a client that does not read is dropped.
    static constexpr size_t kOutLimit = 8u << 20;
    // Answers not yet taken by the socket, and requests they answer, beyond which a client is dropped.
    static constexpr size_t kUnreadLimit = 1024;
    static constexpr size_t kUnansweredLimit = 2048;

    Connection(ConnectionId id, engine::TcpSocket socket, engine::MessageHost host,
               engine::RequestEncoder pushes);

    ConnectionId id() const { return id_; }
    engine::MessageHost& host() { return host_; }
    const engine::RequestEncoder& pushEncoder() const { return pushes_; }

    // --- reading
    // Reads what has arrived into the frame reader, at most kReadBudget bytes and
    // only while the reader holds less than that; false when the peer closed the
    // connection or the socket failed (bytes read before that are kept).
    bool receive();
    std::optional<std::string> nextBody() { return reader_.next(); }
    // Whether a whole body waits in the frame reader.
    bool hasBody() const { return reader_.held() > 0 && reader_.wanted() == 0; }

    // --- writing
    // `waitsForFile`: held until resolve() names the batch it waits for. Its serial number on
    // this connection.
    uint64_t queueAnswer(std::string frame, int64_t session, double releaseAt, bool waitsForFile);
    // The answer `serial` may go once the player file's batch `batch` is durable (0: at once).
    void resolve(uint64_t serial, uint64_t batch);
    // A resend of `session` whose answer has not been taken by the socket yet is
    // merged into it (counted as unanswered); false when no such answer waits.
    bool mergeResend(int64_t session);
    void queueFrame(const std::string& frame);
    // Due answers whose batch is durable (`durable` and below), in order, to the out buffer.
    void releaseAnswers(double now, uint64_t durable);
    // When the first answer held back is due (server clock); nothing when none waits or it
    // waits for the file.
    std::optional<double> nextRelease(uint64_t durable) const;
    bool hasQueuedAnswers() const { return !answers_.empty(); }
    // Writes what the socket takes: everything, or one byte when `oneByte`.
    // False when the socket failed.
    bool flush(bool oneByte);
    size_t unsentBytes() const { return out_.size() - outStart_; }
    size_t unreadAnswers() const { return answers_.size() + sent_.size(); }
    size_t unansweredRequests() const { return unanswered_; }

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
    bool dirty = false;           // in the server's list of connections with something to write
    // What the account steps on this connection proved: the user ids of its registrations,
    // account logins and recoveries, and the guests it created or logged in as.
    std::set<int64_t> provenUsers;
    std::set<int64_t> provenGuests;
    std::vector<int64_t> listedUnder;  // the players the server lists this connection under

    int nativeHandle() const { return socket_.nativeHandle(); }
    void closeSocket() { socket_.close(); }

private:
    struct QueuedAnswer {
        std::string frame;
        int64_t session = 0;
        double releaseAt = 0;
        uint64_t serial = 0;
        bool unresolved = false;  // its batch is not known yet
        uint64_t batch = 0;       // of the player file, to be durable before it goes
        size_t requests = 1;      // the request and the resends merged into it
    };
    // An answer in the out buffer, until the socket has taken its last byte.
    struct SentAnswer {
        uint64_t end = 0;  // of its frame, counted in bytes ever put in the out buffer
        int64_t session = 0;
        size_t requests = 1;
    };
    static constexpr size_t kOpenPushLimit = 64;

    ConnectionId id_;
    engine::TcpSocket socket_;
    engine::MessageHost host_;
    engine::RequestEncoder pushes_;
    engine::FrameReader reader_;
    std::deque<QueuedAnswer> answers_;
    std::deque<SentAnswer> sent_;
    size_t unanswered_ = 0;
    std::string out_;
    size_t outStart_ = 0;    // bytes of out_ already written, dropped lazily
    uint64_t written_ = 0;   // bytes ever written to the socket
    uint64_t appended_ = 0;  // bytes ever put in the out buffer, up to out_'s end
    uint64_t nextSerial_ = 0;
    int64_t pushSession_ = 0;
    std::deque<int64_t> openPushes_;
};

}  // namespace devserver
