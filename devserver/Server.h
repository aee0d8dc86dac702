#pragma once
// The local stand-in for the game server, run inside a test (or by the
// rkdevserver program). It listens on a loopback port, speaks the message
// codec and framing of engine/codec, keeps accounts and players in memory and
// answers requests through handlers registered by message name.
//
//     devserver::ServerConfig config;
//     config.clientIdentity = settings.clientIdentity;   // shared with the client
//     config.resourceRoot = RK_RES_DIR;
//     devserver::Server server(config);
//     server.start();                                    // a free loopback port: server.port()
//     ... each frame of the test: server.pump(clock.now());
//
// pump(now) does all the work and never blocks: it accepts the connections
// waiting, reads what arrived, runs the handlers, hands what they changed to
// the player file's writer, releases the answers, sends heartbeats and writes
// what the sockets take, so an answer leaves in the pump that read its request
// (with a player file and ServerConfig::commitBehind, in the first pump after
// what it reports is in the file; see "Commit before answer"). `now` is the caller's
// clock in seconds (a test passes its virtual time, the program the wall
// clock); every timer of the server runs on it. Call everything from the
// thread that pumps: the file's writer thread touches only the file.
//
// Service is shared out: each pump reads at most Connection::kReadBudget
// bytes and handles at most Connection::kRequestsPerTurn requests of every
// ready connection, so a client that floods waits its turn like the others;
// what it sent beyond its share is handled by the next pumps. A connection
// whose unread answers or unanswered requests pass Connection's limits, or
// whose unsent bytes pass 8 MiB, is dropped (logged).
//
// Commit before answer: with a player file (ServerConfig::databasePath) the
// changes of all requests a pump handled go to the file's writer thread as one
// batch, with the client sessions and the answers given to requests that need
// a game login (the handshake and the account steps, which carry keys and
// passwords, are kept in memory only). An answer leaves only once the batches
// that hold what it may report are durable: its own request's changes, the
// writes still on the way of every player its request looked up, and those of
// its client session. An answer that depends on nothing on the way leaves at
// once, so a commit holds up only the answers it holds. The writer commits
// what waits in one transaction while the pumps go on, and tries a commit that
// failed again (logged once) until it goes through; the answers it holds wait
// meanwhile, and the answers queued behind them on their connection too, so
// answers keep their order. stop() waits for the file. Unless
// ServerConfig::commitBehind is set (the program sets it), each pump waits
// for its own batch, so its answers leave in that pump as before.

// A program that runs in real time waits between pumps instead of sleeping:
//
//     for (;;) {
//         server.pump(wallSeconds());
//         server.wait(std::clamp(server.nextTimer() - wallSeconds(), 0.0, 0.5));
//     }
//
// wait() returns once a socket has something for the pump (a connection to
// accept, bytes to read, room for bytes waiting to go out) or the time is up.
// Either way a pump looks only at the sockets that have something: after a
// wait the ones it reported, otherwise the ones the system reports ready at
// the pump's start, so an idle listener or connection costs nothing.
//
// Out of file descriptors, the server stops accepting (logged once) until a
// connection of its own closes or kAcceptRetrySeconds pass, instead of trying
// again at every pump.
//
// Rules of the conversation:
// - The first request on a connection must be the "handshake". LOGIN opens a
//   client session with a fresh session key; RECONNECT resumes one on a new
//   connection. Anything sent before it is refused (see refusal()).
// - Each connection's answers go out in the order its requests came.
// - A request that carries a session number already answered in this client
//   session, with the same bytes (a resend by the client's retry pool, also
//   after a RECONNECT), is answered again with the bytes it got the first
//   time; its handler does not run again. Other bytes under a used number are
//   refused (logged) without running.
// - A request of a message that is answered, sent without a session number,
//   is refused (logged) before its handler runs: nothing could answer it.
// - A LOGIN handshake on a connection whose client session has a game login
//   is refused (logged); the session and its game login stay.
// - A body that does not decode closes that connection (logged); other
//   connections go on.
// - The log names connections and messages, never field values: no session
//   key, password, token, code or client identity reaches it.
//
// Adding a message: give it its tag in res/proto/c2s.schema (append only),
// run tools/gen_proto.py for its structs, write a handler, and register it
// where the server installs its handlers (installHandlers in
// DefaultHandlers.cpp) or from a test:
//
//     server.on<proto::use_gift_bag>([](devserver::Context& ctx, const proto::use_gift_bag::Request& req) {
//         devserver::Player& p = ctx.player();
//         ...
//         return proto::use_gift_bag::Answer{proto::result::kDone};
//     });
//
// A handler returns the answer's struct (proto::NoAnswer for a message that
// is never answered). Registering a message again replaces its handler, so a
// test can script any answer; on(name, Handler) scripts one as Records. A
// handler that throws is reported through the engine's error boundary and
// the request is refused.
//
// Start-up checks the message catalogue against the schemas it read: a
// server whose catalogue does not fit (a schema changed without
// tools/gen_proto.py) logs every problem and does not start.

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "devserver/Accounts.h"
#include "devserver/Connection.h"
#include "devserver/MessageSlot.h"
#include "devserver/Player.h"
#include "devserver/PlayerStore.h"
#include "devserver/Poller.h"
#include "devserver/ServerConfig.h"
#include "devserver/SmsCodes.h"
#include "devserver/WorkerPool.h"
#include "engine/base/Log.h"
#include "engine/codec/MessageHost.h"
#include "engine/codec/Schema.h"
#include "engine/codec/Value.h"
#include "engine/net/TcpListener.h"
#include "proto/Catalogue.h"
#include "proto/Results.h"

namespace devserver {

class Context;
struct ClientSession;

// A published notice, as "get_notice_id" lists it.
struct Notice {
    int64_t id = 0;
    int64_t noticetype = 2;  // 1 pinned, 2 announcement, 3 event
    std::string title;
    std::string time;  // "2024-05-01 10:00:00"
    std::string info;  // the text "get_notice_info" answers
};

// --- what the server saw and sent, for tests (ServerConfig::recording)
struct ReceivedRequest {
    ConnectionId connection = 0;
    std::string name;
    engine::Record fields;           // as decoded: may hold passwords and tokens, never log it
    std::optional<int64_t> session;  // absent for a message that is never answered
    double time = 0;                 // the pump's `now`
    bool replayed = false;           // answered from the session's answers, handler not run
    std::string body;                // as received, for requestsOf(); secret like `fields`
};

struct SentPush {
    ConnectionId connection = 0;
    std::string name;
    engine::Record fields;
    std::optional<int64_t> session;  // present when the push expects an answer
    double time = 0;
};

struct PushAnswer {
    ConnectionId connection = 0;
    std::string name;  // the push answered
    engine::Record fields;
    int64_t session = 0;
    double time = 0;
};

class Server {
public:
    explicit Server(ServerConfig config);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // =========================================================== running
    // Binds the loopback address of `family` (port 0: a free one). False,
    // logged, when the identity setting is not 21 printable ASCII characters,
    // a schema cannot be read, or the port cannot be bound.
    bool start(uint16_t port = 0, engine::AddressFamily family = engine::AddressFamily::IPv4);
    void stop();  // closes every connection and the listener; state stays
    bool isRunning() const { return listener_.isOpen(); }
    uint16_t port() const { return listener_.port(); }
    void pump(double now);
    // Blocks until a socket has something for the next pump or `seconds` pass (a signal ends it
    // early); see the top of this file.
    void wait(double seconds);
    // When the next timer is due on the pump's clock: a heartbeat, an answer held back, a client
    // session to forget, requests left from a connection's share. Infinity when none runs (a
    // commit of the player file wakes wait()).
    double nextTimer() const;
    // False while the server is out of file descriptors and waits before it accepts again.
    bool isAccepting() const { return accepting_; }
    static constexpr double kAcceptRetrySeconds = 1.0;
    // Records of requests, pushes and push answers kept (ServerConfig::recording); the oldest go.
    static constexpr size_t kRecordLimit = 100000;
    double now() const { return now_; }  // of the last pump
    int64_t unixTime() const;            // now + ServerConfig::unixTimeOffset, whole seconds
    const ServerConfig& config() const { return config_; }

    // =========================================================== handlers
    // The handler of message M (a struct of proto::Messages).
    template <class M>
    void on(TypedHandler<M> handler, Access access = Access::Player) {
        if (!handler) {
            engine::logf("devserver: empty handler for %s; ignored", M::kName.data());
            return;
        }
        if (auto* slot = dynamic_cast<TypedSlot<M>*>(slotNamed(M::kName))) {
            slot->set(std::move(handler), access);
        } else {
            engine::logf("devserver: handler for %s, which the schema does not have", M::kName.data());
        }
    }
    // A handler on Records (tests that script raw fields; tools).
    void on(const std::string& name, Handler handler, Access access = Access::Player);
    bool hasHandler(std::string_view name) const;
    // The answer of a refused request: {result 0} when the message's answer
    // has a `result`, otherwise no fields.
    engine::Record refusal(std::string_view message) const;
    // The catalogue the server reads and writes its messages with.
    const proto::Catalogue& catalogue() const { return catalogue_; }

    // =========================================================== players and accounts
    PlayerStore& players() { return players_; }
    Accounts& accounts() { return accounts_; }
    SmsCodes& sms() { return sms_; }
    Player* player(int64_t playerid) { return players_.find(playerid); }
    // A new player from a fixture ("fresh", "developed"); 0 when the fixture
    // cannot be read. Nobody owns it, so it logs in as a guest by its id.
    int64_t addPlayer(const std::string& fixture = PlayerStore::kFreshFixture,
                      const std::string& nickname = {});
    // A registered account with a new player from `fixture`; its user id, 0
    // when the name or phone is taken or the fixture cannot be read.
    int64_t addAccount(const std::string& name, const std::string& password,
                       const std::string& fixture = PlayerStore::kFreshFixture,
                       const std::string& phone = {});
    // The SMS service: "sends" a fresh code to `phone` now; tests read it
    // back with smsCodeFor() until it expires.
    std::optional<std::string> sendSmsCode(const std::string& phone);
    std::optional<std::string> smsCodeFor(const std::string& phone) const;
    const std::vector<Notice>& notices() const { return notices_; }
    void setNotices(std::vector<Notice> notices) { notices_ = std::move(notices); }

    // =========================================================== connections
    std::vector<ConnectionId> connections() const;  // open ones, oldest first
    bool isOpen(ConnectionId connection) const;
    std::optional<int64_t> playerOf(ConnectionId connection) const;  // after the game login
    std::vector<ConnectionId> connectionsOf(int64_t playerid) const;

    // =========================================================== pushes
    // Encodes `name` of the server-to-client schema and queues it for the
    // connection (written by the next pump). False, logged, for a closed
    // connection, one without a handshake, or fields that do not fit.
    template <class M>
    bool push(ConnectionId connection, const typename M::Request& fields = {}) {
        Connection* conn = pushTarget(connection, M::kName);
        if (!conn) return false;
        std::optional<int64_t> session;
        if constexpr (M::kAnswered) session = conn->nextPushSession();
        return queuePush(
            *conn, M::kName,
            conn->pushEncoder().encode(M::kName, catalogue_.request<M>(), fields, session.value_or(0)),
            session);
    }
    // To every connection of the player; how many took it.
    template <class M>
    size_t pushToPlayer(int64_t playerid, const typename M::Request& fields = {}) {
        size_t count = 0;
        for (ConnectionId id : connectionsOf(playerid)) count += push<M>(id, fields) ? 1 : 0;
        return count;
    }
    // The same with the fields as a Record (tests that script raw fields).
    bool push(ConnectionId connection, std::string_view name, const engine::Record& fields = {});
    size_t pushToPlayer(int64_t playerid, std::string_view name, const engine::Record& fields = {});

    // =========================================================== recording
    const std::vector<ReceivedRequest>& requests() const { return requests_; }
    std::vector<ReceivedRequest> requestsNamed(std::string_view name) const;
    // The requests of message M received, as their structs, oldest first.
    template <class M>
    std::vector<typename M::Request> requestsOf() const {
        std::vector<typename M::Request> out;
        for (const ReceivedRequest& r : requests_) {
            if (r.name != M::kName) continue;
            out.emplace_back();
            recordReader_.decodeRequest(r.body, catalogue_.request<M>(), out.back());
        }
        return out;
    }
    const std::vector<SentPush>& pushes() const { return pushes_; }
    std::vector<SentPush> pushesNamed(std::string_view name) const;
    const std::vector<PushAnswer>& pushAnswers() const { return pushAnswers_; }
    void clearRecords();

    // =========================================================== faults
    // Heartbeats go to every connection with a handshake, one period after
    // the handshake and then every period. Restarting or changing the period
    // starts each connection's next period at the last pump's time.
    void stopHeartbeats() { heartbeats_ = false; }
    void startHeartbeats();
    bool heartbeatsRunning() const { return heartbeats_; }
    void setHeartbeatPeriod(double seconds);  // 0 or less: none
    double heartbeatPeriod() const { return heartbeatPeriod_; }
    // Every pump writes at most one byte to each connection.
    void setSplitFrames(bool on) { splitFrames_ = on; }
    // The next `count` answers (on any connection, replays included) go out
    // `seconds` later than they would; answers behind them wait too.
    void delayNextAnswers(int count, double seconds);
    // The next `count` answers are lost on the way: the request has run and
    // its answer is kept for a resend, but nothing is written.
    void dropNextAnswers(int count);
    // The next `count` answers are written twice.
    void answerNextTwice(int count = 1);
    // Closes the connection at once; what was not written is lost.
    void closeConnection(ConnectionId connection);
    // The pushes a running game hears from the server: "alert_main" (a system has
    // something waiting) and "logout_order" (the player is put out with that
    // logout code), to every connection of the player; how many took it.
    size_t raiseAlert(int64_t playerid, int64_t system);
    size_t orderLogout(int64_t playerid, int64_t order);
    // The next `count` RECONNECT handshakes are refused with `result`
    // whatever they carry.
    void refuseNextReconnects(int count = 1, int64_t result = proto::result::handshake::kRefused);

private:
    friend class Context;

    // An answer queued in this pump, waiting to learn which batch of the player file it waits for.
    struct WaitingAnswer {
        ConnectionId connection = 0;
        uint64_t serial = 0;
        size_t lookupsFrom = 0, lookupsTo = 0;  // the players its request looked up (PlayerStore::lookups)
        int64_t clientSession = 0;              // 0: none
        int64_t player = 0;                     // the session's player; 0: none
    };

    void makeSlots();
    MessageSlot* slotNamed(std::string_view name);
    const MessageSlot* slotNamed(std::string_view name) const;
    void pollReady();
    void acceptConnections();
    void pauseAccepting(int error);
    void resumeAccepting();
    void serveConnections();
    void readConnection(Connection& conn, bool readable);
    void commit();
    uint64_t batchFor(const WaitingAnswer& answer) const;
    void checkLimits(Connection& conn);
    void release(ClientSession& session, double lastSeen);
    void markDirty(Connection& conn);
    void handleBody(Connection& conn, const std::string& body);
    void handleRequest(Connection& conn, const engine::BodyHeader& header, const std::string& body);
    void replayAnswer(Connection& conn, int64_t session, const std::string& answer);
    std::optional<std::string> runHandler(Connection& conn, MessageSlot& slot, const std::string& body,
                                          const engine::AnswerEncoder& answer);
    std::optional<std::string> refuse(const engine::AnswerEncoder& answer) const;
    Connection* pushTarget(ConnectionId id, std::string_view name);
    bool queuePush(Connection& conn, std::string_view name, std::optional<std::string> body,
                   std::optional<int64_t> session);
    void sendAnswer(Connection& conn, const std::string& body, int64_t session);
    void sendHeartbeats();
    void writeConnections();
    void reapConnections();
    void forgetIdleSessions();
    void markClosed(Connection& conn, std::string reason);
    void loadNotices();

    // Session handling for the handshake (through Context).
    ClientSession& openSession(Connection& conn, std::string_view key);
    ClientSession* sessionByKey(std::string_view key);
    void loadSessions();
    void saveSession(const ClientSession& session);
    void storeAnswer(ClientSession& session, int64_t number, const std::string& request,
                     const std::string& answer, bool keepInFile);
    template <class Record>
    void keepRecord(std::vector<Record>& records, Record record);
    void attach(Connection& conn, ClientSession& session);
    void bindPlayer(Connection& conn, int64_t playerid);
    void notePlayerConnection(Connection& conn);
    Connection* connection(ConnectionId id);
    const Connection* connection(ConnectionId id) const;

    ServerConfig config_;
    std::shared_ptr<const engine::Schema> c2s_;
    std::shared_ptr<const engine::Schema> s2c_;
    proto::Catalogue catalogue_;
    std::vector<std::unique_ptr<MessageSlot>> slots_;  // by message index of c2s
    engine::MessageHost recordReader_;                 // reads recorded requests again
    engine::MessageHost pushReader_;                   // reads our pushes back into Records for the record
    engine::TcpListener listener_;
    Poller poller_;
    // Connections that had something at the last wait(); absent: the pump asks the Poller.
    std::optional<std::vector<ConnectionId>> ready_;
    bool listenerReady_ = false;
    std::set<ConnectionId> backlog_;     // requests read and waiting beyond a pump's share
    std::vector<Connection*> dirty_;     // with answers queued or bytes to write (Connection::dirty)
    std::vector<ConnectionId> closing_;  // marked closed, reaped at the pump's end
    std::unique_ptr<WorkerPool> workers_;
    double heartbeatDue_ = std::numeric_limits<double>::infinity();  // the earliest of any connection
    double now_ = 0;
    double previousPump_ = 0;
    bool pumping_ = false;
    bool clockStarted_ = false;  // sessions read from the file are seen at the first pump
    bool accepting_ = true;
    double acceptRetryAt_ = 0;
    static constexpr double kShortageQuietSeconds = 60;  // a shortage this long after the last is logged
    double lastShortage_ = -1e300;                       // a shortage long after the last one is logged again
    std::vector<WaitingAnswer> waiting_;
    uint64_t releasedDurable_ = 0;  // the file's durable batch when answers were last released
    size_t requestLookups_ = 0;     // where the request being handled began
    std::unordered_map<int64_t, uint64_t> sessionWrites_;  // client session -> its newest batch

    std::map<ConnectionId, std::unique_ptr<Connection>> connections_;
    std::unordered_map<ConnectionId, Connection*> byId_;  // the same, for lookups
    // Connections that may play a player: every connection whose session plays her is here (added
    // at the game login and when a session moves); connectionsOf() checks each.
    std::unordered_map<int64_t, std::vector<ConnectionId>> byPlayer_;
    ConnectionId nextConnection_ = 1;
    std::map<int64_t, std::unique_ptr<ClientSession>> sessions_;
    std::map<std::string, ClientSession*> sessionsByDigest_;
    std::set<std::pair<double, int64_t>>
        idle_;  // (when it is forgotten, id) of sessions without a connection
    size_t attachedSessions_ = 0;
    int64_t nextSession_ = 1;
    SessionChanges sessionChanges_;  // for the player file's next commit

    PlayerStore players_;
    Accounts accounts_;
    SmsCodes sms_;
    std::vector<Notice> notices_;

    std::vector<ReceivedRequest> requests_;
    std::vector<SentPush> pushes_;
    std::vector<PushAnswer> pushAnswers_;

    bool heartbeats_ = true;
    double heartbeatPeriod_ = 5.0;
    bool splitFrames_ = false;
    int delayCount_ = 0;
    double delaySeconds_ = 0;
    int dropCount_ = 0;
    int twiceCount_ = 0;
    int refuseReconnectCount_ = 0;
    int64_t refuseReconnectResult_ = proto::result::handshake::kRefused;
};

}  // namespace devserver
