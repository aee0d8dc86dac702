#pragma once
// One client's logical session: opened by a LOGIN handshake, resumed by a
// RECONNECT handshake on a new connection, bound to a player by the game
// login. It outlives its connections, so what it holds (the player, the
// answers given) carries over a reconnect; with a player file it outlives a
// restart of the server too (PlayerDatabase.h).

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "devserver/AnswerCache.h"

namespace devserver {

class Connection;

struct ClientSession {
    int64_t id = 0;                   // the server's own number, for logs
    std::string keyDigest;            // SHA-256 of the session key; the key itself is not kept
    std::optional<int64_t> playerid;  // set by the game login
    AnswerCache answers;
    Connection* connection = nullptr;  // the one it runs on now; none while it waits to be resumed
    double lastSeen = 0;               // server clock of the pump it last had a connection
    // Dungeon families whose status this session was answered since its last report of a won
    // fight of that family: the fights it may report (AdventureRules.h).
    std::set<int64_t> adventureStarts;

    explicit ClientSession(size_t cacheCapacity) : answers(cacheCapacity) {}
};

}  // namespace devserver
