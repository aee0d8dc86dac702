/*
 * Runs the game server from a single pump: each pump() takes the ready sockets, reads them side by
 * side, runs their requests one after another, commits the changes as a batch, then writes and
 * reaps. An answer is queued by sendAnswer(), tied by commit() to the newest batch it may report,
 * and released by writeConnections() once that batch is durable. Client sessions outlive their
 * connections, keeping answers for resends, and wait in idle_ to be resumed or forgotten.
 * Connections are only marked closed during a pump and destroyed at its end, because turns and
 * lists hold plain pointers to them. start() must succeed before pump() serves anything.
 */
#include "devserver/Server.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "devserver/ClientSession.h"
#include "devserver/Context.h"
#include "devserver/DefaultHandlers.h"
#include "devserver/PlayerAnswers.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/codec/Frame.h"
#include "engine/net/Sha256.h"

namespace devserver {

using engine::Dispatched;
using engine::Record;

namespace {

// Opened as binary so the bytes arrive unchanged. Only a file that cannot be opened gives nullopt;
// an empty one gives an empty string.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A null schema does not stop the constructor: the code that uses it tests for null, and start()
// refuses to run without both.
std::shared_ptr<const engine::Schema> loadSchema(const std::string& root, const char* name) {
    std::string path = root + "/proto/" + name + ".schema";
    std::optional<std::string> text = readFile(path);
    if (!text) {
        engine::logf("devserver: cannot read the schema %s", path.c_str());
        return nullptr;
    }
    return engine::Schema::parse(*text, nullptr, path);
}

}  // namespace

// ============================================================ construction

Server::Server(ServerConfig config)
    : config_(std::move(config)),
      c2s_(loadSchema(config_.resourceRoot, "c2s")),
      s2c_(loadSchema(config_.resourceRoot, "s2c")),
      catalogue_(c2s_, s2c_),
      recordReader_(c2s_, "package"),
      pushReader_(s2c_, "package"),
      players_(config_.resourceRoot + "/devserver", config_.databasePath),
      sms_(config_.smsCodeSeconds),
      heartbeatPeriod_(config_.heartbeatSeconds) {
    // The slots must exist before installHandlers(), because on() looks a message up by its slot
    // and ignores a handler that finds none.
    makeSlots();
    loadNotices();
    loadSessions();
    installHandlers(*this);
}

namespace {

// The tuple pointer only carries the list of message types and is not dereferenced, so the caller
// passes null. A type whose name the schema lacks is skipped; a schema message without a type
// keeps a null slot, which handleRequest() answers by closing the connection as for a bad frame.
template <class... M>
void makeTypedSlots(std::tuple<M...>*, const engine::Schema& c2s, const proto::Catalogue& catalogue,
                    std::vector<std::unique_ptr<MessageSlot>>& slots) {
    auto make = [&]<class One>() {
        const int index = c2s.messageIndex(One::kName);
        if (index >= 0) slots[static_cast<size_t>(index)] = std::make_unique<TypedSlot<One>>(catalogue);
    };
    (make.template operator()<M>(), ...);
}

}  // namespace

// slots_ is indexed by the message's number in the client schema, the same number a request's
// header carries, so finding a handler needs no lookup by name.
void Server::makeSlots() {
    if (!c2s_) return;
    slots_.resize(c2s_->messages().size());
    makeTypedSlots(static_cast<proto::Messages*>(nullptr), *c2s_, catalogue_, slots_);
}

// Null for an unknown name, for a message that has no struct and when the schema could not be
// read.
MessageSlot* Server::slotNamed(std::string_view name) {
    const int index = c2s_ ? c2s_->messageIndex(name) : -1;
    return index >= 0 ? slots_[static_cast<size_t>(index)].get() : nullptr;
}

const MessageSlot* Server::slotNamed(std::string_view name) const {
    const int index = c2s_ ? c2s_->messageIndex(name) : -1;
    return index >= 0 ? slots_[static_cast<size_t>(index)].get() : nullptr;
}

bool Server::hasHandler(std::string_view name) const {
    const MessageSlot* slot = slotNamed(name);
    return slot && slot->hasHandler();
}

// Goes through stop() so that pending changes are handed to the player file and waited for while
// the members are still alive.
Server::~Server() {
    stop();
}

void Server::loadNotices() {
    std::string path = config_.resourceRoot + "/devserver/notices.json";
    std::optional<std::string> text = readFile(path);
    if (!text) return;  // no notices published
    try {
        nlohmann::json list = nlohmann::json::parse(*text);
        std::vector<Notice> notices;
        for (const auto& n : list.at("notices")) {
            notices.push_back(Notice{n.at("id").get<int64_t>(), n.at("noticetype").get<int64_t>(),
                                     n.at("title").get<std::string>(), n.at("time").get<std::string>(),
                                     n.value("info", std::string())});
        }
        // Assigned only after the whole list has been read. An entry lacking one of its required
        // fields throws before this, so a broken file publishes no notices instead of half of
        // them; only "info" may be missing.
        notices_ = std::move(notices);
    } catch (const std::exception& e) {
        engine::logf("devserver: %s is broken, no notices: %s", path.c_str(), e.what());
    }
}

// ============================================================ running

bool Server::start(uint16_t port, engine::AddressFamily family) {
    // A second start keeps the port already in use, even if another is asked for, and still
    // returns true.
    if (isRunning()) {
        engine::logf("devserver: start while running on port %u; ignored",
                     static_cast<unsigned>(listener_.port()));
        return true;
    }
    // The configuration checks come before the listener opens, so a refused start has nothing to
    // undo.
    if (!config_.hasValidIdentity()) {
        engine::logLine(
            "devserver: the client identity setting is not 21 printable ASCII characters; not started");
        return false;
    }
    if (!c2s_ || !s2c_) {
        engine::logLine("devserver: the message schemas are missing; not started");
        return false;
    }
    if (!catalogue_.isValid()) {
        for (const std::string& p : catalogue_.problems())
            engine::logf("devserver: catalogue: %s", p.c_str());
        engine::logLine("devserver: the message catalogue does not fit the schemas; not started");
        return false;
    }
    listener_ = engine::TcpListener::listenLoopback(family, port);  // the system's longest queue
    if (!listener_.isOpen()) return false;
    // The workers are made once and outlive stop(), so a later start reuses them. A negative
    // thread setting counts as 0.
    if (!workers_) workers_ = std::make_unique<WorkerPool>(std::max(0, config_.ioThreads));
    // The listener and the writer's wake handle are watched under their reserved numbers; wait()
    // and pollReady() tell them from connections by these.
    poller_.add(listener_.nativeHandle(), Poller::kListener);
    if (players_.wakeHandle() >= 0) poller_.add(players_.wakeHandle(), Poller::kWake);
    engine::logf("devserver: listening on %s port %u", engine::familyName(family),
                 static_cast<unsigned>(listener_.port()));
    return true;
}

// The last changes are committed and waited for before the connections go. Calling it again finds
// the listener closed and no connection left, so nothing is closed twice.
void Server::stop() {
    commit();
    if (!players_.drain()) engine::logLine("devserver: stopped with changes the player file does not hold");
    for (auto& [id, conn] : connections_) markClosed(*conn, "the server stopped");
    // A handler may call stop() while serveConnections() still holds pointers to connections;
    // destroying them here would leave those pointers dangling.
    if (!pumping_) reapConnections();  // inside the pump (a handler) the pump's end reaps
    if (listener_.isOpen()) {
        // Both handles leave the poller while the listener is still open, as Poller::remove()
        // requires.
        if (players_.wakeHandle() >= 0) poller_.remove(players_.wakeHandle());
        poller_.remove(listener_.nativeHandle());
        listener_.close();
        engine::logLine("devserver: stopped");
    }
}

// The clock is that of the last pump, so all requests of one pump see the same second. The sum is
// floored, not its parts: 0.6 + 1000.6 gives 1001, where flooring each first would give 1000.
int64_t Server::unixTime() const {
    return static_cast<int64_t>(std::floor(now_ + config_.unixTimeOffset));
}

void Server::pump(double now) {
    // Remembers when the pump before this one ran, which reapConnections() takes as the time a
    // closed connection was last seen. On the first pump there is none, so it is the present.
    previousPump_ = clockStarted_ ? now_ : now;
    now_ = now;
    if (!isRunning()) return;
    pumping_ = true;
    // Sessions read from the player file have no time on this clock yet. Their idle time starts at
    // the first pump, so a client gets the full period to reconnect after a restart.
    if (!clockStarted_) {
        clockStarted_ = true;
        for (auto& [id, session] : sessions_) {
            if (session->connection) continue;
            session->lastSeen = now_;
            idle_.emplace(now_ + config_.sessionIdleSeconds, id);
        }
    }
    // wait() may already have left its findings in ready_; polling again is only needed when it
    // has not. serveConnections() empties it for the next round.
    if (!ready_) pollReady();
    if (!accepting_ && (now_ >= acceptRetryAt_)) resumeAccepting();
    if (accepting_ && listenerReady_) acceptConnections();
    // Answers held for commits that went through since the last pump leave before new requests
    // are served, not a pump's work later.
    if (players_.durable() > releasedDurable_) writeConnections();
    serveConnections();
    sendHeartbeats();
    // Must come before writeConnections(): until commit() has resolved an answer, it does not know
    // which batch it waits for. When commits are not left behind, the batch is durable on return
    // and the answers can leave in this same pump.
    commit();
    writeConnections();
    // Last of the steps that touch connections, since turns and dirty_ hold pointers to them until
    // here.
    reapConnections();
    forgetIdleSessions();
    // This also clears the mark resumeAccepting() may have set while reaping. Nothing is lost, as
    // the poller reports a listener with waiting connections again.
    listenerReady_ = false;
    pumping_ = false;
}

// The sockets that have something now, as wait() would report them without waiting.
void Server::pollReady() {
    if (!poller_.isValid()) {
        // Without epoll every socket is tried.
        ready_.emplace();
        for (auto& [id, conn] : connections_) ready_->push_back(id);
        listenerReady_ = true;
        return;
    }
    ready_.emplace();
    listenerReady_ = false;
    for (uint64_t id : poller_.wait(0)) {
        if (id == Poller::kListener) {
            listenerReady_ = true;
        } else if (id == Poller::kWake) {
            players_.takeWake();  // the pump lets the answers of what is durable go
        } else {
            ready_->push_back(static_cast<ConnectionId>(id));
        }
    }
}

void Server::serveConnections() {
    // Every connection with new bytes, and every one with requests left beyond its last share, in
    // the order they opened.
    struct Turn {
        ConnectionId id;
        bool readable;
        Connection* conn = nullptr;
        bool open = true;
    };
    std::vector<Turn> turns;
    turns.reserve(backlog_.size() + ready_->size());
    for (ConnectionId id : *ready_) turns.push_back(Turn{id, true});
    for (ConnectionId id : backlog_) turns.push_back(Turn{id, false});
    backlog_.clear();
    ready_.reset();
    // Within one id the readable turn sorts first, so unique() keeps that one. Ready {7} and
    // backlog {3, 7} become 3 (not readable), 7 (readable), 7 (not readable), and then 3 and 7,
    // with 7 still read from its socket.
    std::sort(turns.begin(), turns.end(), [](const Turn& a, const Turn& b) {
        return a.id != b.id ? a.id < b.id : a.readable > b.readable;
    });
    turns.erase(
        std::unique(turns.begin(), turns.end(), [](const Turn& a, const Turn& b) { return a.id == b.id; }),
        turns.end());
    // Fills in each turn's pointer and drops ids whose connection has gone or is closing since
    // they were noted.
    std::erase_if(turns, [&](Turn& t) { return !(t.conn = connection(t.id)); });
    // The reads touch one connection each: they run side by side; the requests then run in turn.
    workers_->run(turns.size(), [&turns](size_t i) {
        if (turns[i].readable) turns[i].open = turns[i].conn->receive();
    });
    // A request may close a connection whose turn is still to come, as when a session moves. The
    // pointer stays good until the reaping, and readConnection() sees the closing mark.
    for (const Turn& t : turns) readConnection(*t.conn, t.open);
}

void Server::forgetIdleSessions() {
    // idle_ is ordered by expiry, so the loop stops at the first session that still has time. The
    // comparison is strict: a session due at 100 survives a pump at exactly 100.
    while (!idle_.empty() && idle_.begin()->first < now_) {
        const int64_t id = idle_.begin()->second;
        idle_.erase(idle_.begin());
        auto it = sessions_.find(id);
        if (it == sessions_.end()) continue;
        engine::logf("devserver: client session %lld forgotten after %.0f s without a connection",
                     static_cast<long long>(id), config_.sessionIdleSeconds);
        // The digest is read out of the session and its map holds a plain pointer to it, so this
        // entry must go before the session does.
        sessionsByDigest_.erase(it->second->keyDigest);
        // Runs after this pump's commit(), so the removal reaches the file with the next one.
        if (players_.hasDatabase()) sessionChanges_.forgotten.push_back(id);
        sessions_.erase(it);
    }
}

// The session's connection went: from now on it waits to be resumed, or forgotten.
void Server::release(ClientSession& session, double lastSeen) {
    session.connection = nullptr;
    session.lastSeen = lastSeen;
    --attachedSessions_;
    // attach() finds this entry again by computing lastSeen plus the idle period, so the pair must
    // be built from the same two values.
    idle_.emplace(lastSeen + config_.sessionIdleSeconds, session.id);
}

// Sleeps until there is work and leaves the sockets found in ready_ for the next pump(). Waiting
// twice without a pump between replaces the first list; the poller reports sockets that still have
// bytes again.
void Server::wait(double seconds) {
    if (!isRunning()) return;
    if (!backlog_.empty()) seconds = 0;  // requests wait beyond a share: the next pump serves them
    std::vector<uint64_t> ready = poller_.wait(seconds);
    // ready_ stays unset here, which makes the pump call pollReady().
    if (!poller_.isValid()) return;  // it only slept: the pump tries every socket
    ready_.emplace();
    listenerReady_ = false;
    for (uint64_t id : ready) {
        if (id == Poller::kListener) {
            listenerReady_ = true;
        } else if (id == Poller::kWake) {
            players_.takeWake();
        } else {
            ready_->push_back(static_cast<ConnectionId>(id));
        }
    }
}

// The time on the pump's clock by which the next pump is needed even if no socket stirs, or
// infinity when nothing is due. Attached sessions count too: a closed connection's session is
// dated to the previous pump, so a pause longer than the idle period would have it forgotten at
// once.
double Server::nextTimer() const {
    double next = std::numeric_limits<double>::infinity();
    if (!backlog_.empty()) return now_;
    if (!accepting_) next = std::min(next, acceptRetryAt_);
    if (heartbeats_ && heartbeatPeriod_ > 0) next = std::min(next, heartbeatDue_);
    for (const Connection* conn : dirty_) {
        if (conn->closing) continue;
        if (std::optional<double> release = conn->nextRelease(players_.durable()))
            next = std::min(next, *release);
    }
    // A session with a connection is seen at every pump; one without is forgotten when its time is up.
    if (attachedSessions_ > 0) next = std::min(next, now_ + config_.sessionIdleSeconds);
    if (!idle_.empty()) next = std::min(next, idle_.begin()->first);
    return next;
}

void Server::acceptConnections() {
    for (engine::TcpSocket& socket : listener_.acceptAll()) {
        socket.setNoDelay();  // answers and split bytes leave when written
        // Requests are decoded with the client schema, while the encoder attached to the same host
        // writes pushes with the server's.
        engine::MessageHost host(c2s_, "package");
        engine::RequestEncoder pushes = host.attach(s2c_);
        // Numbers are counted up and not reused, so an old id held by a caller finds nothing
        // rather than a newer connection.
        ConnectionId id = nextConnection_++;
        // The handle is read before the socket is moved into the Connection below.
        poller_.add(socket.nativeHandle(), static_cast<uint64_t>(id));
        auto conn = std::make_unique<Connection>(id, std::move(socket), std::move(host), pushes);
        // byId_ borrows the pointer and connections_ owns it, so this line must come before the
        // move.
        byId_.emplace(id, conn.get());
        connections_.emplace(id, std::move(conn));
        ready_->push_back(id);  // its first request may be there already
        engine::logf("devserver: connection %lld opened", static_cast<long long>(id));
    }
    // Only a lack of descriptors, of the process or of the system, pauses accepting. Without the
    // pause a connection that cannot be taken would make each wait return at once.
    const int error = listener_.acceptError();
    if (error == EMFILE || error == ENFILE) pauseAccepting(error);
}

void Server::pauseAccepting(int error) {
    // Connections wait in the listener's queue meanwhile; a watched listener would wake every wait.
    accepting_ = false;
    acceptRetryAt_ = now_ + kAcceptRetrySeconds;
    poller_.remove(listener_.nativeHandle());
    // lastShortage_ moves with each failure, so a shortage that goes on is logged once; the line
    // comes again only after a quiet spell longer than kShortageQuietSeconds.
    if (now_ - lastShortage_ > kShortageQuietSeconds) {
        engine::logf("devserver: out of file descriptors (%s); new connections wait until one frees",
                     std::strerror(error));
    }
    lastShortage_ = now_;
}

void Server::resumeAccepting() {
    // Called whenever connections were reaped, mostly without a pause before; adding a listener
    // that is already watched is avoided here.
    if (accepting_ || !listener_.isOpen()) return;
    accepting_ = true;
    poller_.add(listener_.nativeHandle(), Poller::kListener);
    listenerReady_ = true;  // try at once: connections have been waiting
}

// Serves at most kRequestsPerTurn requests so that one busy client cannot hold up the others. A
// client that has closed gets no later turn, so all its complete requests are run now.
void Server::readConnection(Connection& conn, bool open) {
    for (int handled = 0; !conn.closing && (handled < Connection::kRequestsPerTurn || !open); ++handled) {
        std::optional<std::string> body = conn.nextBody();
        if (!body) break;
        handleBody(conn, *body);
    }
    if (!open) {
        markClosed(conn, "closed by the client");
        return;
    }
    // Bytes already taken from the socket no longer wake the poller, so requests left over must be
    // remembered here or they would wait for the client to send more.
    if (!conn.closing && conn.hasBody()) backlog_.insert(conn.id());
    checkLimits(conn);
}

// Three bounds on what a client can make the server keep: bytes not sent, answers not read and
// requests not answered. Standing exactly at a limit is allowed. It runs after reading and after
// writing, as either can change the counts.
void Server::checkLimits(Connection& conn) {
    if (conn.closing) return;
    if (conn.unsentBytes() > Connection::kOutLimit) {
        markClosed(conn, "the client does not read");
    } else if (conn.unreadAnswers() > Connection::kUnreadLimit) {
        markClosed(conn,
                   engine::formatf("the client does not read: %zu answers unread", conn.unreadAnswers()));
    } else if (conn.unansweredRequests() > Connection::kUnansweredLimit) {
        markClosed(conn, engine::formatf("%zu requests unanswered", conn.unansweredRequests()));
    }
}

// The pump's changes go to the player file's writer as one batch; each answer of the pump learns
// the batch it waits for.
void Server::commit() {
    if (!players_.hasDatabase()) return;
    const PlayerStore::Flushed flushed = players_.flush(std::move(sessionChanges_), workers_.get());
    // The flush took the contents by move; clearing puts the object back into a known empty state
    // for the next requests.
    sessionChanges_.clear();
    if (flushed.batch != 0) {
        const uint64_t durable = players_.durable();
        // Entries whose batch is durable hold no answer back and can go. They are swept only when
        // the map has outgrown the batch: with 10 sessions written, at more than 1044 entries, so
        // the full pass is not paid on each commit.
        if (sessionWrites_.size() > 2 * flushed.sessions.size() + 1024)
            std::erase_if(sessionWrites_, [&](const auto& w) { return w.second <= durable; });
        for (int64_t session : flushed.sessions) sessionWrites_[session] = flushed.batch;
    }
    // With commitBehind off the pump stands still here until the file has the batch.
    if (flushed.batch != 0 && !config_.commitBehind) players_.drain();
    // Must run before the lookups are forgotten below, because batchFor() reads them by position.
    for (const WaitingAnswer& w : waiting_) {
        if (Connection* conn = connection(w.connection)) conn->resolve(w.serial, batchFor(w));
    }
    waiting_.clear();
    players_.forgetLookups();
}

// The newest batch on the way to the file that holds what the answer may report: a write of a
// player its request looked up, of its client session, or of the session's player.
uint64_t Server::batchFor(const WaitingAnswer& w) const {
    const uint64_t durable = players_.durable();
    uint64_t batch = players_.pendingWrite(w.player);
    // The request's own lookups are the half-open range from lookupsFrom to lookupsTo. If the list
    // held 4 players before the request and 6 after it, entries 4 and 5 are its own.
    const std::vector<int64_t>& looked = players_.lookups();
    for (size_t i = w.lookupsFrom; i < w.lookupsTo; ++i)
        batch = std::max(batch, players_.pendingWrite(looked[i]));
    if (auto it = sessionWrites_.find(w.clientSession); it != sessionWrites_.end() && it->second > durable)
        batch = std::max(batch, it->second);
    // One number suffices: durable() is a single mark, so a file that has reached the highest
    // batch holds the earlier ones too.
    return batch;
}

// The flag keeps a connection from standing in dirty_ twice and must change together with the
// list.
void Server::markDirty(Connection& conn) {
    if (conn.dirty) return;
    conn.dirty = true;
    dirty_.push_back(&conn);
}

void Server::writeConnections() {
    const uint64_t durable = players_.durable();
    // pump() compares against this to see whether more has become durable since answers were last
    // released.
    releasedDurable_ = durable;
    std::vector<Connection*> writing;
    for (Connection* conn : dirty_) {
        if (conn->closing) continue;
        conn->releaseAnswers(now_, durable);
        if (conn->unsentBytes() > 0) writing.push_back(conn);
    }
    // The writes touch one connection each: they run side by side.
    std::vector<char> written(writing.size(), 1);
    // The results are chars, not a vector<bool>, because the workers write neighbouring elements
    // at the same time and packed bits would share a byte.
    workers_->run(writing.size(), [&](size_t i) { written[i] = writing[i]->flush(splitFrames_) ? 1 : 0; });
    for (size_t i = 0; i < writing.size(); ++i) {
        Connection& conn = *writing[i];
        if (!written[i]) {
            markClosed(conn, "a write failed");
            continue;
        }
        checkLimits(conn);
        // The poller is told only when the need changes. Write interest left on with nothing to
        // send would end each wait at once, since an idle socket is nearly always writable.
        if (!conn.closing && (conn.unsentBytes() > 0) != conn.watchingWrites) {
            conn.watchingWrites = !conn.watchingWrites;
            poller_.setWriting(conn.nativeHandle(), static_cast<uint64_t>(conn.id()), conn.watchingWrites);
        }
    }
    // A connection stays on the list while it has something to write, or until it is reaped.
    std::erase_if(dirty_, [](Connection* conn) {
        // A closing connection keeps its flag and its place, which is how reapConnections() knows
        // to take its pointer out of the list.
        conn->dirty = conn->closing || conn->hasQueuedAnswers() || conn->unsentBytes() > 0;
        return !conn->dirty;
    });
}

// Only marks: from here on connection() no longer finds it, but the object lives until the
// reaping. The first reason stands, and the id enters closing_ once.
void Server::markClosed(Connection& conn, std::string reason) {
    if (conn.closing) return;
    conn.closing = true;
    conn.closeReason = std::move(reason);
    closing_.push_back(conn.id());
}

void Server::reapConnections() {
    if (closing_.empty()) return;
    std::vector<ConnectionId> closing;
    closing.swap(closing_);
    bool freed = false;
    std::sort(closing.begin(), closing.end());  // logged in the order they opened
    for (ConnectionId id : closing) {
        auto it = connections_.find(id);
        if (it == connections_.end()) continue;
        Connection& conn = *it->second;
        // The handle must leave the poller before it closes; the system may give the same number
        // to the next socket accepted.
        poller_.remove(conn.nativeHandle());
        conn.closeSocket();
        freed = true;
        backlog_.erase(conn.id());
        // dirty_ and byId_ hold plain pointers, so both are cleared before the object is destroyed
        // at the end of the loop.
        if (conn.dirty) std::erase(dirty_, &conn);
        byId_.erase(conn.id());
        // listedUnder names each player the connection was ever filed under, including one it no
        // longer plays, so no stale id stays in byPlayer_.
        for (int64_t playerid : conn.listedUnder) {
            auto played = byPlayer_.find(playerid);
            if (played == byPlayer_.end()) continue;
            std::erase(played->second, conn.id());
            if (played->second.empty()) byPlayer_.erase(played);
        }
        // It was last seen open at the pump before this one.
        if (conn.session && conn.session->connection == &conn) release(*conn.session, previousPump_);
        engine::logf("devserver: connection %lld closed: %s", static_cast<long long>(conn.id()),
                     conn.closeReason.c_str());
        connections_.erase(it);
    }
    if (freed) resumeAccepting();  // a descriptor is free again
}

// ============================================================ requests

void Server::handleBody(Connection& conn, const std::string& body) {
    // Looks at the header first: a response belongs to an earlier push, a request goes to its
    // handler, and anything unreadable closes the connection.
    const engine::BodyHeader header = conn.host().peek(body);
    switch (header.kind) {
        case engine::BodyHeader::Kind::Invalid:
            // The codec's reason names a field path and an offset, never a value.
            engine::logf("devserver: connection %lld sent a bad frame (%s); closing it",
                         static_cast<long long>(conn.id()), header.error.c_str());
            markClosed(conn, "bad frame");
            return;
        case engine::BodyHeader::Kind::Response: {
            Dispatched in = conn.host().dispatch(body);
            if (in.kind != Dispatched::Kind::Response) {
                engine::logf("devserver: connection %lld sent a bad frame (%s); closing it",
                             static_cast<long long>(conn.id()), in.error.c_str());
                markClosed(conn, "bad frame");
                return;
            }
            if (config_.logRequests)
                engine::logf("devserver: connection %lld answered push %s", static_cast<long long>(conn.id()),
                             in.name.c_str());
            if (config_.recording) {
                keepRecord(pushAnswers_, PushAnswer{conn.id(), in.name, std::move(in.fields),
                                                    in.session.value_or(0), now_});
            }
            return;
        }
        case engine::BodyHeader::Kind::Request:
            handleRequest(conn, header, body);
            return;
    }
}

void Server::handleRequest(Connection& conn, const engine::BodyHeader& header, const std::string& body) {
    // Marks where this request's lookups begin. sendAnswer() stores the range from here, so the
    // answer waits only for players its own request touched.
    requestLookups_ = players_.lookups().size();
    MessageSlot* slot = header.message >= 0 && static_cast<size_t>(header.message) < slots_.size()
                            ? slots_[static_cast<size_t>(header.message)].get()
                            : nullptr;
    std::string error = "the message has no struct";
    std::optional<engine::AnswerEncoder> answer;
    if (slot) answer = slot->decode(conn.host(), body, error);
    if (!answer) {
        engine::logf("devserver: connection %lld sent a bad frame (%s); closing it",
                     static_cast<long long>(conn.id()), error.c_str());
        markClosed(conn, "bad frame");
        return;
    }
    const std::string& name = slot->name();
    const bool answered = answer->expectsAnswer();
    const std::optional<int64_t> session = answer->session();
    if (config_.logRequests && answered) {
        engine::logf("devserver: connection %lld request %s session %lld", static_cast<long long>(conn.id()),
                     name.c_str(), static_cast<long long>(*session));
    } else if (config_.logRequests) {
        engine::logf("devserver: connection %lld request %s", static_cast<long long>(conn.id()),
                     name.c_str());
    }
    if (config_.recording) {
        // The body is decoded a second time here, only for the recording, since the typed slot
        // does not yield named fields.
        keepRecord(requests_, ReceivedRequest{conn.id(), name, conn.host().dispatch(body).fields, session,
                                              now_, false, body});
    }
    // Taken after keepRecord(), which may move the vector's elements. The pointer is good until
    // the next request is recorded.
    ReceivedRequest* record = config_.recording ? &requests_.back() : nullptr;

    if (!session && c2s_->message(header.message).expectsAnswer()) {
        // Its answer could not reach the client, and its rule may change state: it does not run.
        engine::logf("devserver: connection %lld sent %s without a session number; refused",
                     static_cast<long long>(conn.id()), name.c_str());
        return;
    }
    // Looks for a resend before the handler runs. The same number with the same bytes gets the
    // stored answer, so a quick pass sent again after a lost answer is not charged twice.
    if (answered && conn.session) {
        if (const AnswerCache::Given* given = conn.session->answers.find(*session)) {
            if (given->request == body) {
                if (record) record->replayed = true;
                // A replay looks up no player, yet batchFor() still holds it for pending writes of
                // the session and of its player.
                replayAnswer(conn, *session, given->answer);
                return;
            }
            // Not a resend: another request under a number this session has used. The first
            // answer stays for resends of the first request.
            engine::logf(
                "devserver: connection %lld sent %s under session %lld, which answered another "
                "request; refused",
                static_cast<long long>(conn.id()), name.c_str(), static_cast<long long>(*session));
            // This refusal is sent but not stored, so the number keeps its first answer.
            if (std::optional<std::string> refused = refuse(*answer)) sendAnswer(conn, *refused, *session);
            return;
        }
    }
    std::optional<std::string> reply = runHandler(conn, *slot, body, *answer);
    if (!answered || !reply) return;
    // The session after the handler: a handshake may just have opened or resumed it.
    if (conn.session) storeAnswer(*conn.session, *session, body, *reply, slot->access() == Access::Player);
    sendAnswer(conn, *reply, *session);
}

void Server::replayAnswer(Connection& conn, int64_t session, const std::string& answer) {
    // If the first answer has not left yet it serves the resend as well, and no second copy is
    // queued.
    if (conn.mergeResend(session)) {
        engine::logf("devserver: connection %lld resent session %lld; its answer is still queued",
                     static_cast<long long>(conn.id()), static_cast<long long>(session));
        return;
    }
    engine::logf("devserver: connection %lld resent session %lld; answering it again",
                 static_cast<long long>(conn.id()), static_cast<long long>(session));
    sendAnswer(conn, answer, session);
}

// Checks, in this order, that there is a handler, that the handshake is done and that the player
// has logged in, each as far as the message's access asks for it. The login check reads
// conn.session and relies on the one before it having ruled out null.
std::optional<std::string> Server::runHandler(Connection& conn, MessageSlot& slot, const std::string& body,
                                              const engine::AnswerEncoder& answer) {
    const std::string& name = slot.name();
    if (!slot.hasHandler()) {
        engine::logf("devserver: no handler for %s", name.c_str());
        return refuse(answer);
    }
    if (slot.access() != Access::Connection && !conn.session) {
        engine::logf("devserver: connection %lld sent %s before the handshake; refused",
                     static_cast<long long>(conn.id()), name.c_str());
        return refuse(answer);
    }
    if (slot.access() == Access::Player && !conn.session->playerid) {
        engine::logf("devserver: connection %lld sent %s before the game login; refused",
                     static_cast<long long>(conn.id()), name.c_str());
        return refuse(answer);
    }
    Context ctx(*this, conn, name, answer.session());
    std::optional<std::string> reply;
    // A failed handler costs the client a refusal; the pump and the connection go on.
    if (!engine::guard([&] { reply = slot.run(ctx, conn.host(), body, answer); })) return refuse(answer);
    if (answer.expectsAnswer() && !reply) {
        engine::logf("devserver: the answer to %s does not fit its type; refusing instead", name.c_str());
        return refuse(answer);
    }
    return reply;
}

// A message that expects no answer gives nullopt, so callers can return this directly.
std::optional<std::string> Server::refuse(const engine::AnswerEncoder& answer) const {
    if (!answer.expectsAnswer()) return std::nullopt;
    return answer.encode(refusal(answer.messageName()));
}

void Server::sendAnswer(Connection& conn, const std::string& body, int64_t session) {
    std::optional<std::string> frame = engine::packFrame(body);
    if (!frame) return;
    // The faults are counted in this order, and a dropped answer uses up neither a delay nor a
    // doubling: with one of each set, the first answer is lost and the second is both late and
    // doubled. handleRequest() stored the answer already, so a resend can still fetch it.
    if (dropCount_ > 0) {
        --dropCount_;
        engine::logf("devserver: dropping the answer to session %lld", static_cast<long long>(session));
        return;
    }
    double releaseAt = now_;
    if (delayCount_ > 0) {
        --delayCount_;
        releaseAt += delaySeconds_;
    }
    int copies = 1;
    if (twiceCount_ > 0) {
        --twiceCount_;
        copies = 2;
    }
    // With a player file an answer waits for what it may report to be in the file.
    const bool waitsForFile = players_.hasDatabase();
    for (int i = 0; i < copies; ++i) {
        // Each copy has its own serial and its own place in waiting_, because commit() resolves
        // answers by serial.
        const uint64_t serial = conn.queueAnswer(*frame, session, releaseAt, waitsForFile);
        if (!waitsForFile) continue;
        waiting_.push_back(WaitingAnswer{conn.id(), serial, requestLookups_, players_.lookups().size(),
                                         conn.session ? conn.session->id : 0,
                                         conn.session ? conn.session->playerid.value_or(0) : 0});
    }
    markDirty(conn);
}

// The general refusal carries a result only where the response type has such a field; otherwise it
// is an empty record, which leaves out nothing the type lacks.
Record Server::refusal(std::string_view message) const {
    if (c2s_) {
        if (const engine::SchemaMessage* m = c2s_->findMessage(message); m && m->expectsAnswer()) {
            if (c2s_->type(m->responseType).findField("result"))
                return Record{{"result", proto::result::kOther}};
        }
    }
    return Record{};
}

void Server::on(const std::string& name, Handler handler, Access access) {
    // An empty handler leaves the slot as it was instead of clearing it.
    if (!handler) {
        engine::logf("devserver: empty handler for %s; ignored", name.c_str());
        return;
    }
    MessageSlot* slot = slotNamed(name);
    if (!slot) {
        engine::logf("devserver: handler for %s, which the schema does not have", name.c_str());
        return;
    }
    slot->setRecordHandler(std::move(handler), access);
}

// ============================================================ sessions

ClientSession& Server::openSession(Connection& conn, std::string_view key) {
    auto session = std::make_unique<ClientSession>(config_.answerCacheSize);
    session->id = nextSession_++;
    // Only the digest of the key is kept, in memory and in the file.
    session->keyDigest = engine::sha256Hex(key);
    session->lastSeen = now_;
    // The reference points at the object on the heap, so it stays good after the unique_ptr moves
    // into the map.
    ClientSession& s = *session;
    sessions_.emplace(s.id, std::move(session));
    sessionsByDigest_[s.keyDigest] = &s;
    // Saved without a player at first; bindPlayer() saves the session again once one is known.
    saveSession(s);
    attach(conn, s);
    return s;
}

ClientSession* Server::sessionByKey(std::string_view key) {
    // Keys are 16 random bytes: a lookup by their digest tells nothing of any key.
    auto it = sessionsByDigest_.find(engine::sha256Hex(key));
    return it == sessionsByDigest_.end() ? nullptr : it->second;
}

void Server::saveSession(const ClientSession& session) {
    if (players_.hasDatabase())
        sessionChanges_.saved.push_back(StoredSession{session.id, session.keyDigest, session.playerid});
}

// Keeps the answer for resends in memory and, where allowed, in the next batch. When the cache
// gives up an entry, the file is told the lowest number still held, so that both keep the same
// span.
void Server::storeAnswer(ClientSession& session, int64_t number, const std::string& request,
                         const std::string& answer, bool keepInFile) {
    const bool evicted = session.answers.store(number, request, answer);
    if (!players_.hasDatabase()) return;
    // The handshake and the account steps carry keys, passwords and codes: they stay in memory.
    if (keepInFile)
        sessionChanges_.answers.push_back(
            StoredAnswer{session.id, number, request, answer, session.playerid.value_or(0)});
    if (evicted) sessionChanges_.keptFrom.emplace_back(session.id, session.answers.lowest());
}

// The client sessions of the player file, with their answers, so a RECONNECT after a restart resumes.
void Server::loadSessions() {
    // Sessions come before answers, because an answer is placed by its session's id and one
    // without a session is passed over.
    for (StoredSession& stored : players_.takeStoredSessions()) {
        auto session = std::make_unique<ClientSession>(config_.answerCacheSize);
        session->id = stored.id;
        session->keyDigest = std::move(stored.keyDigest);
        session->playerid = stored.playerid;
        // New ids start above the highest stored one: after 4 and 9 the next session is 10.
        nextSession_ = std::max(nextSession_, stored.id + 1);
        sessionsByDigest_[session->keyDigest] = session.get();
        sessions_.emplace(stored.id, std::move(session));
    }
    for (StoredAnswer& a : players_.takeStoredAnswers()) {
        auto it = sessions_.find(a.session);
        if (it != sessions_.end())
            it->second->answers.store(a.number, std::move(a.request), std::move(a.answer));
    }
    if (!sessions_.empty())
        engine::logf("devserver: %zu client sessions read from the player file", sessions_.size());
}

template <class Record>
void Server::keepRecord(std::vector<Record>& records, Record record) {
    // A full list loses its older half in one go, so the shifting is paid once in many records.
    // Pointers into the list do not survive this.
    if (records.size() >= kRecordLimit) records.erase(records.begin(), records.begin() + kRecordLimit / 2);
    records.push_back(std::move(record));
}

void Server::attach(Connection& conn, ClientSession& session) {
    // One connection per client session: a resumed session drops the connection it had.
    if (session.connection && session.connection != &conn) {
        markClosed(*session.connection, "its session moved to a new connection");
        // The old connection must let go of the session. Otherwise its reaping, or a late request
        // on it, would still act on a session that now belongs to another connection.
        session.connection->session = nullptr;
        --attachedSessions_;
        session.connection = nullptr;
    }
    // This connection's session before (a LOGIN again before the game login) waits to be resumed.
    if (conn.session && conn.session != &session && conn.session->connection == &conn)
        release(*conn.session, now_);
    // Takes the waiting session off the idle list with the very pair it was entered under. A
    // session just taken from another connection, or just opened, has no entry, and the erase does
    // nothing.
    if (!session.connection) {
        idle_.erase({session.lastSeen + config_.sessionIdleSeconds, session.id});
        ++attachedSessions_;
    }
    session.connection = &conn;
    conn.session = &session;
    // A resumed session may already have a player, so the connection is filed under it without a
    // new login.
    notePlayerConnection(conn);
    conn.nextHeartbeat = now_ + heartbeatPeriod_;
    // heartbeatDue_ must not lie later than any attached connection's next beat, or
    // sendHeartbeats() would return too early to send it.
    heartbeatDue_ = std::min(heartbeatDue_, conn.nextHeartbeat);
}

void Server::bindPlayer(Connection& conn, int64_t playerid) {
    if (!conn.session) return;
    // Set before the next two calls, which both read it. Does nothing before the handshake, when
    // there is no session to hold a player.
    conn.session->playerid = playerid;
    notePlayerConnection(conn);
    saveSession(*conn.session);
    engine::logf("devserver: connection %lld plays player %lld", static_cast<long long>(conn.id()),
                 static_cast<long long>(playerid));
}

// A connection marked closed counts as gone here, although its object stays until it is reaped.
Connection* Server::connection(ConnectionId id) {
    auto it = byId_.find(id);
    return it == byId_.end() || it->second->closing ? nullptr : it->second;
}

const Connection* Server::connection(ConnectionId id) const {
    auto it = byId_.find(id);
    return it == byId_.end() || it->second->closing ? nullptr : it->second;
}

// ============================================================ players and accounts

int64_t Server::addPlayer(const std::string& fixture, const std::string& nickname) {
    Player* p = players_.create(fixture, nickname, unixTime());
    return p ? p->playerid : 0;
}

int64_t Server::addAccount(const std::string& name, const std::string& password, const std::string& fixture,
                           const std::string& phone) {
    // Checked before the player is created, so a name or phone already taken leaves no player
    // without an account. The name is compared with phones as well, since either can be used to
    // find an account.
    if (accounts_.byNameOrPhone(name) || (!phone.empty() && accounts_.byNameOrPhone(phone))) return 0;
    int64_t playerid = addPlayer(fixture, name);
    if (playerid == 0) return 0;
    Account* a = accounts_.create(name, password, playerid, phone);
    return a ? a->userid : 0;
}

std::optional<std::string> Server::sendSmsCode(const std::string& phone) {
    // Neither the phone nor the code is written to the log.
    engine::logLine("devserver: an SMS code was sent");
    return sms_.send(phone, now_);
}

std::optional<std::string> Server::smsCodeFor(const std::string& phone) const {
    return sms_.codeFor(phone, now_);
}

// ============================================================ connections

std::vector<ConnectionId> Server::connections() const {
    std::vector<ConnectionId> out;
    for (const auto& [id, conn] : connections_) {
        if (!conn->closing) out.push_back(id);
    }
    return out;
}

bool Server::isOpen(ConnectionId id) const {
    return connection(id) != nullptr;
}

// Gives nullopt alike for a closed connection, one without a handshake and one whose session has
// no player yet.
std::optional<int64_t> Server::playerOf(ConnectionId id) const {
    const Connection* conn = connection(id);
    if (!conn || !conn->session) return std::nullopt;
    return conn->session->playerid;
}

std::vector<ConnectionId> Server::connectionsOf(int64_t playerid) const {
    std::vector<ConnectionId> out;
    auto it = byPlayer_.find(playerid);
    if (it == byPlayer_.end()) return out;
    for (ConnectionId id : it->second) {
        const Connection* conn = connection(id);
        // byPlayer_ may still list a connection that has since moved to another player, so the
        // session has the last word.
        if (conn && conn->session && conn->session->playerid == playerid) out.push_back(id);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void Server::notePlayerConnection(Connection& conn) {
    if (!conn.session || !conn.session->playerid) return;
    const int64_t playerid = *conn.session->playerid;
    // attach() and bindPlayer() may both report the same pair; filing it once keeps a player's
    // list free of doubles.
    if (std::find(conn.listedUnder.begin(), conn.listedUnder.end(), playerid) != conn.listedUnder.end())
        return;
    conn.listedUnder.push_back(playerid);
    byPlayer_[playerid].push_back(conn.id());
}

void Server::closeConnection(ConnectionId id) {
    if (Connection* conn = connection(id)) {
        markClosed(*conn, "closed by the server");
        if (!pumping_) reapConnections();  // inside the pump the pump's end reaps it
    }
}

// ============================================================ pushes

Connection* Server::pushTarget(ConnectionId id, std::string_view name) {
    // Logs and returns null unless the connection is open with a session and the server schema
    // knows the message. push() relies on this when it reads the schema without testing it again.
    Connection* conn = connection(id);
    if (!conn || !conn->session) {
        engine::logf("devserver: push %.*s to connection %lld, which is not open or has no handshake",
                     static_cast<int>(name.size()), name.data(), static_cast<long long>(id));
        return nullptr;
    }
    if (!s2c_ || !s2c_->findMessage(name)) {
        engine::logf("devserver: push %.*s is not a server message", static_cast<int>(name.size()),
                     name.data());
        return nullptr;
    }
    return conn;
}

bool Server::queuePush(Connection& conn, std::string_view name, std::optional<std::string> body,
                       std::optional<int64_t> session) {
    if (!body) return false;
    std::optional<std::string> frame = engine::packFrame(*body);
    if (!frame) return false;
    // A push is not entered in waiting_, so it is not tied to a batch as answers are, and the
    // answer faults do not touch it.
    conn.queueFrame(*frame);
    markDirty(conn);
    if (config_.logRequests)
        engine::logf("devserver: connection %lld push %.*s", static_cast<long long>(conn.id()),
                     static_cast<int>(name.size()), name.data());
    if (config_.recording) {
        keepRecord(pushes_,
                   SentPush{conn.id(), std::string(name), pushReader_.dispatch(*body).fields, session, now_});
    }
    return true;
}

bool Server::push(ConnectionId id, std::string_view name, const Record& fields) {
    Connection* conn = pushTarget(id, name);
    if (!conn) return false;
    std::optional<int64_t> session;
    // Only a message the client must answer uses up a session number; the others are encoded with
    // 0 and recorded without one.
    if (s2c_->findMessage(name)->expectsAnswer()) session = conn->nextPushSession();
    return queuePush(*conn, name, conn->pushEncoder().encode(name, fields, session.value_or(0)), session);
}

size_t Server::pushToPlayer(int64_t playerid, std::string_view name, const Record& fields) {
    size_t count = 0;
    for (ConnectionId id : connectionsOf(playerid)) count += push(id, name, fields) ? 1 : 0;
    return count;
}

void Server::sendHeartbeats() {
    // heartbeatDue_ is the earliest beat of all connections, so most pumps return here without
    // walking them. The loop below works it out anew, and with no session attached it stays
    // infinite until attach() lowers it.
    if (!heartbeats_ || heartbeatPeriod_ <= 0 || now_ < heartbeatDue_) return;
    heartbeatDue_ = std::numeric_limits<double>::infinity();
    for (auto& [id, conn] : connections_) {
        if (conn->closing || !conn->session) continue;
        if (now_ >= conn->nextHeartbeat) {
            push<proto::push::heartbeat>(id);
            // Keep the period's phase; after a long pause send one beat, not a burst.
            conn->nextHeartbeat += heartbeatPeriod_;
            // With a period of 10 and a beat due at 20, a pump at 21 sets the next to 30. A pump
            // at 47 also gets 30 first, which has passed, so the next is 57.
            if (conn->nextHeartbeat <= now_) conn->nextHeartbeat = now_ + heartbeatPeriod_;
        }
        heartbeatDue_ = std::min(heartbeatDue_, conn->nextHeartbeat);
    }
}

// ============================================================ recording

std::vector<ReceivedRequest> Server::requestsNamed(std::string_view name) const {
    std::vector<ReceivedRequest> out;
    for (const ReceivedRequest& r : requests_) {
        if (r.name == name) out.push_back(r);
    }
    return out;
}

std::vector<SentPush> Server::pushesNamed(std::string_view name) const {
    std::vector<SentPush> out;
    for (const SentPush& p : pushes_) {
        if (p.name == name) out.push_back(p);
    }
    return out;
}

void Server::clearRecords() {
    requests_.clear();
    pushes_.clear();
    pushAnswers_.clear();
}

// ============================================================ faults

void Server::startHeartbeats() {
    heartbeats_ = true;
    for (auto& [id, conn] : connections_) conn->nextHeartbeat = now_ + heartbeatPeriod_;
    heartbeatDue_ = now_ + heartbeatPeriod_;
}

// Restarts the wait of each connection from now. A period of zero or less stops the beats, and
// this alone does not turn them on; startHeartbeats() does.
void Server::setHeartbeatPeriod(double seconds) {
    heartbeatPeriod_ = seconds;
    for (auto& [id, conn] : connections_) conn->nextHeartbeat = now_ + heartbeatPeriod_;
    heartbeatDue_ = now_ + heartbeatPeriod_;
}

// Replaces what is left of an earlier setting rather than adding to it, and a count of zero or
// less cancels it. A negative delay counts as none.
void Server::delayNextAnswers(int count, double seconds) {
    delayCount_ = count < 0 ? 0 : count;
    delaySeconds_ = seconds < 0 ? 0 : seconds;
}

void Server::dropNextAnswers(int count) {
    dropCount_ = count < 0 ? 0 : count;
}

void Server::answerNextTwice(int count) {
    twiceCount_ = count < 0 ? 0 : count;
}

void Server::refuseNextReconnects(int count, int64_t result) {
    refuseReconnectCount_ = count < 0 ? 0 : count;
    refuseReconnectResult_ = result;
}

}  // namespace devserver
