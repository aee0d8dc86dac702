#pragma once
// What a handler sees of the request it answers: the connection, the client
// session and its player, the server's stores and clock. Made by the server
// for one handler call; do not keep it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "devserver/Player.h"
#include "engine/codec/Value.h"

namespace devserver {

class Server;
class Connection;
struct ClientSession;

class Context {
public:
    Context(Server& server, Connection& connection, std::string_view message, std::optional<int64_t> session);

    Server& server() { return server_; }
    int64_t connection() const;
    const std::string& message() const { return message_; }
    std::optional<int64_t> requestSession() const { return session_; }  // the request's number
    double now() const;                                                 // the pump's clock, seconds
    int64_t unixTime() const;  // the server's Unix time, whole seconds

    // The client session this connection runs; null before a handshake opened or resumed one.
    ClientSession* clientSession();

    // --- the player of this client session (set by the game login)
    bool hasPlayer() const;
    std::optional<int64_t> playerId() const;
    // The session's player. Handlers registered with Access::Player always
    // have one; elsewhere, without one, this throws std::logic_error (the
    // request is then refused).
    Player& player();
    // The same for a handler that only reads her: the player file does not look for a change.
    const Player& readPlayer();
    // The game login: this client session plays `playerid` from now on.
    void bindPlayer(int64_t playerid);

    // --- what the account steps on this connection proved (see Connection)
    void proveUser(int64_t userid);
    bool provedUser(int64_t userid) const;
    void proveGuest(int64_t playerid);
    bool provedGuest(int64_t playerid) const;

    // Queues a push to this connection (before this request's answer).
    template <class M>
    bool push(const typename M::Request& fields = {});
    bool push(std::string_view name, const engine::Record& fields = {});

    // --- the handshake's needs
    bool hasSession() const;
    bool identityMatches(std::string_view identity) const;  // constant time
    // A new client session for this connection; its key (raw bytes), or
    // nullopt (logged) when the random source failed.
    std::optional<std::string> openSession();
    enum class Resume { Resumed, UnknownKey, WrongPlayer };
    // Attaches this connection to the session of `key` when it plays `playerid`.
    Resume resumeSession(std::string_view key, int64_t playerid);
    // The result a fault control wants the next RECONNECT refused with.
    std::optional<int64_t> takeReconnectRefusal();

private:
    Server& server_;
    Connection& connection_;
    std::string message_;
    std::optional<int64_t> session_;
};

}  // namespace devserver

#include "devserver/Server.h"

namespace devserver {

template <class M>
bool Context::push(const typename M::Request& fields) {
    return server_.push<M>(connection(), fields);
}

}  // namespace devserver
