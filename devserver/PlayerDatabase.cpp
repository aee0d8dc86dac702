#include "devserver/PlayerDatabase.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

namespace devserver {

namespace {

// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            engine::logf("devserver: player file statement failed to prepare: %s", sqlite3_errmsg(db));
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

PlayerDatabase::PlayerDatabase(const std::string& path) : path_(path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        engine::logf("devserver: cannot open the player file %s: %s", path.c_str(),
                     db_ ? sqlite3_errmsg(db_) : "out of memory");
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    if (!exec("CREATE TABLE IF NOT EXISTS players (playerid INTEGER PRIMARY KEY, state TEXT NOT NULL)") ||
        !exec("CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL)")) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

PlayerDatabase::~PlayerDatabase() {
    sqlite3_close(db_);
}

bool PlayerDatabase::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    engine::logf("devserver: player file %s: %s", path_.c_str(), error ? error : "failed");
    sqlite3_free(error);
    return false;
}

std::vector<Player> PlayerDatabase::loadAll() {
    std::vector<Player> players;
    if (!db_) return players;
    Statement select(db_, "SELECT playerid, state FROM players ORDER BY playerid");
    if (!select) return players;
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        const int64_t id = sqlite3_column_int64(select.get(), 0);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
        try {
            Player p = playerFromJson(nlohmann::json::parse(text ? text : ""));
            p.playerid = id;
            players.push_back(std::move(p));
        } catch (const std::exception& e) {
            engine::logf("devserver: player %lld of %s does not read (%s); skipped",
                         static_cast<long long>(id), path_.c_str(), e.what());
        }
    }
    return players;
}

std::optional<int64_t> PlayerDatabase::nextPlayerId() {
    if (!db_) return std::nullopt;
    Statement select(db_, "SELECT value FROM meta WHERE key = 'next_player_id'");
    if (!select || sqlite3_step(select.get()) != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int64(select.get(), 0);
}

bool PlayerDatabase::save(const std::vector<const Player*>& players, int64_t nextId) {
    if (!db_) return false;
    if (!exec("BEGIN")) return false;
    bool ok = true;
    {
        Statement upsert(db_, "INSERT OR REPLACE INTO players (playerid, state) VALUES (?1, ?2)");
        ok = static_cast<bool>(upsert);
        for (const Player* p : players) {
            if (!ok) break;
            const std::string state = playerToJson(*p).dump();
            sqlite3_bind_int64(upsert.get(), 1, p->playerid);
            sqlite3_bind_text(upsert.get(), 2, state.data(), static_cast<int>(state.size()),
                              SQLITE_TRANSIENT);
            ok = sqlite3_step(upsert.get()) == SQLITE_DONE;
            sqlite3_reset(upsert.get());
        }
        Statement meta(db_, "INSERT OR REPLACE INTO meta (key, value) VALUES ('next_player_id', ?1)");
        if (ok && meta) {
            sqlite3_bind_int64(meta.get(), 1, nextId);
            ok = sqlite3_step(meta.get()) == SQLITE_DONE;
        }
    }
    if (!ok) {
        engine::logf("devserver: writing the player file %s failed: %s", path_.c_str(), sqlite3_errmsg(db_));
        exec("ROLLBACK");
        return false;
    }
    return exec("COMMIT");
}

}  // namespace devserver
