#pragma once
// The server's file of players: one SQLite database holding each player's
// state as the JSON of its fixture form (Player.h), and the next player id,
// so players outlive a run of the server. Statements are prepared with bound
// values; nothing a client sends becomes SQL text.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "devserver/Player.h"

struct sqlite3;

namespace devserver {

class PlayerDatabase {
public:
    // Opens (creating when missing) the file at `path`; isOpen() is false, logged, when it cannot.
    explicit PlayerDatabase(const std::string& path);
    ~PlayerDatabase();
    PlayerDatabase(const PlayerDatabase&) = delete;
    PlayerDatabase& operator=(const PlayerDatabase&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

    // Every player of the file; a row that does not read is logged and skipped.
    std::vector<Player> loadAll();
    std::optional<int64_t> nextPlayerId();
    // Writes the players and the next id in one transaction; false (logged) when it failed.
    bool save(const std::vector<const Player*>& players, int64_t nextId);

private:
    bool exec(const char* sql);

    std::string path_;
    sqlite3* db_ = nullptr;
};

}  // namespace devserver
