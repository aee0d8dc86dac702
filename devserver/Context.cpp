/*
 * Answers a handler's questions by forwarding to the server and the connection; the context itself
 * keeps only the message name and the request's number. The player is found afresh on each call,
 * from the connection to its session, to the player id, to the server's stores, so a session
 * opened or resumed earlier in the same handler counts at once. Until a session exists and a
 * player is bound to it, player() and readPlayer() throw.
 */
#include "devserver/Context.h"

#include <openssl/crypto.h>

#include <stdexcept>
#include <utility>

#include "devserver/ClientSession.h"
#include "devserver/Connection.h"
#include "devserver/Server.h"
#include "engine/base/Log.h"
#include "engine/net/RandomKey.h"

namespace devserver {

namespace {
constexpr size_t kSessionKeyBytes = 16;
}

Context::Context(Server& server, Connection& connection, std::string_view message,
                 std::optional<int64_t> session)
    : server_(server), connection_(connection), message_(message), session_(session) {}

int64_t Context::connection() const {
    return connection_.id();
}

double Context::now() const {
    return server_.now();
}

int64_t Context::unixTime() const {
    return server_.unixTime();
}

ClientSession* Context::clientSession() {
    return connection_.session;
}

bool Context::hasPlayer() const {
    return playerId().has_value();
}

std::optional<int64_t> Context::playerId() const {
    if (!connection_.session) return std::nullopt;
    return connection_.session->playerid;
}

// An id alone is not enough: this also throws when the session names a player the server does not
// find, so hasPlayer() being true does not rule the exception out.
Player& Context::player() {
    std::optional<int64_t> id = playerId();
    Player* p = id ? server_.player(*id) : nullptr;
    if (!p) throw std::logic_error("devserver: " + message_ + " needs a logged-in player");
    return *p;
}

const Player& Context::readPlayer() {
    std::optional<int64_t> id = playerId();
    const Player* p = id ? std::as_const(server_.players()).find(*id) : nullptr;
    if (!p) throw std::logic_error("devserver: " + message_ + " needs a logged-in player");
    return *p;
}

void Context::bindPlayer(int64_t playerid) {
    server_.bindPlayer(connection_, playerid);
}

// Proofs sit on the connection, not the session, so a client that reconnects starts without them
// although its session keeps its player.
void Context::proveUser(int64_t userid) {
    connection_.provenUsers.insert(userid);
}

bool Context::provedUser(int64_t userid) const {
    return connection_.provenUsers.count(userid) != 0;
}

void Context::proveGuest(int64_t playerid) {
    connection_.provenGuests.insert(playerid);
}

bool Context::provedGuest(int64_t playerid) const {
    return connection_.provenGuests.count(playerid) != 0;
}

bool Context::push(std::string_view name, const engine::Record& fields) {
    return server_.push(connection_.id(), name, fields);
}

bool Context::hasSession() const {
    return connection_.session != nullptr;
}

bool Context::identityMatches(std::string_view identity) const {
    const std::string& expected = server_.config().clientIdentity;
    // The sizes must agree first, since CRYPTO_memcmp reads the same number of bytes from both
    // sides.
    return identity.size() == expected.size() &&
           CRYPTO_memcmp(identity.data(), expected.data(), expected.size()) == 0;
}

std::optional<std::string> Context::openSession() {
    // The key is drawn before the session is made, so a failed random source leaves no session
    // behind.
    std::optional<std::string> key = engine::randomKey(kSessionKeyBytes);
    if (!key) {
        engine::logLine("devserver: no random source for a session key");
        return std::nullopt;
    }
    ClientSession& s = server_.openSession(connection_, *key);
    engine::logf("devserver: connection %lld opened client session %lld",
                 static_cast<long long>(connection_.id()), static_cast<long long>(s.id));
    return key;
}

Context::Resume Context::resumeSession(std::string_view key, int64_t playerid) {
    ClientSession* s = server_.sessionByKey(key);
    if (!s) return Resume::UnknownKey;
    // A session with no player bound yet differs from every number, so it ends here too. Attaching
    // comes last: a refused resume leaves the connection with the session it had.
    if (s->playerid != playerid) return Resume::WrongPlayer;
    server_.attach(connection_, *s);
    engine::logf("devserver: connection %lld resumed client session %lld",
                 static_cast<long long>(connection_.id()), static_cast<long long>(s->id));
    return Resume::Resumed;
}

// Each call that returns a result uses one refusal up: with a count of 2, two calls return it and
// the third returns nothing. Call it once per request.
std::optional<int64_t> Context::takeReconnectRefusal() {
    if (server_.refuseReconnectCount_ <= 0) return std::nullopt;
    --server_.refuseReconnectCount_;
    return server_.refuseReconnectResult_;
}

}  // namespace devserver
