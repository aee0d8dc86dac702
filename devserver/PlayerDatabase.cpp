/*
 * Keeps players, sessions and stored answers in one SQLite file through a single connection. The
 * constructor opens the file and creates the tables, the load methods read them back, and save
 * writes a run of batches in one transaction, so either all of it is kept or none. Player texts
 * are made by addRows before the transaction begins, possibly on several threads, and write then
 * sends rows and session changes through statements that are prepared once and reused. A null db_
 * means the file could not be used: loads then return nothing and saves fail. The write and
 * checkpoint paths leave the cause of a failure in lastError_.
 */
#include "devserver/PlayerDatabase.h"

#include <sqlite3.h>

#include <map>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

namespace devserver {

namespace {

// A prepared statement that finalises itself.
class Statement {
public:
    // A failed prepare leaves a null statement, which callers test through the bool conversion
    // before use.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    // Finalising a null statement does nothing, so a failed prepare needs no special case.
    ~Statement() { sqlite3_finalize(stmt_); }
    // A copy would finalise the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }

    // Runs the statement once more with the values bound by `bind`; true when it completed.
    template <class Bind>
    bool run(Bind&& bind) {
        // SQLite refuses new bindings on a statement that has been stepped and not reset. The
        // result is ignored because it only repeats the failure of the previous run.
        sqlite3_reset(stmt_);
        // Reset keeps the old values, so without this a parameter left unbound would carry over
        // from the previous row. The session write relies on it to store NULL.
        sqlite3_clear_bindings(stmt_);
        bind(stmt_);
        // Fits statements that return no rows, since a row would count as failure. Memory handed
        // over by bind must stay alive until this step returns.
        return sqlite3_step(stmt_) == SQLITE_DONE;
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Binds without copying, so the bytes must outlive the step that follows. An empty string is
// stored as an empty blob, not NULL, and so satisfies the NOT NULL columns.
void bindBlob(sqlite3_stmt* s, int at, const std::string& bytes) {
    sqlite3_bind_blob(s, at, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
}

// Copies the bytes, because SQLite's pointer is good only until the next step. Both NULL and an
// empty blob give a null pointer and come back as an empty string.
std::string blobColumn(sqlite3_stmt* s, int at) {
    const void* data = sqlite3_column_blob(s, at);
    const int size = sqlite3_column_bytes(s, at);
    return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
}

// Run at every open, hence IF NOT EXISTS. A session's playerid may be NULL, meaning it has no
// player yet; an answer is identified by its session and number together.
constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS players (playerid INTEGER PRIMARY KEY, state TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS sessions (id INTEGER PRIMARY KEY, key_digest BLOB NOT NULL UNIQUE, "
    "playerid INTEGER)",
    "CREATE TABLE IF NOT EXISTS answers (session INTEGER NOT NULL, number INTEGER NOT NULL, "
    "request BLOB NOT NULL, answer BLOB NOT NULL, PRIMARY KEY (session, number))",
};

}  // namespace

// The statements of a save, prepared once and kept for the connection's life. Each write is an
// upsert: a row already there is updated in place, which costs a fraction of the delete and
// insert of a replace (a session's key never changes, so its update leaves the key's index alone).
struct PlayerDatabase::Writes {
    // Preparing checks table and column names, so the schema must exist before this is built.
    explicit Writes(sqlite3* db)
        : player(db,
                 "INSERT INTO players (playerid, state) VALUES (?1, ?2) "
                 "ON CONFLICT (playerid) DO UPDATE SET state = excluded.state"),
          meta(db,
               "INSERT INTO meta (key, value) VALUES ('next_player_id', ?1) "
               "ON CONFLICT (key) DO UPDATE SET value = excluded.value"),
          forget(db, "DELETE FROM sessions WHERE id = ?1"),
          forgetAnswers(db, "DELETE FROM answers WHERE session = ?1"),
          session(db,
                  "INSERT INTO sessions (id, key_digest, playerid) VALUES (?1, ?2, ?3) "
                  "ON CONFLICT (id) DO UPDATE SET playerid = excluded.playerid"),
          answer(db,
                 "INSERT INTO answers (session, number, request, answer) VALUES (?1, ?2, ?3, ?4) "
                 "ON CONFLICT (session, number) DO UPDATE SET request = excluded.request, "
                 "answer = excluded.answer"),
          trim(db, "DELETE FROM answers WHERE session = ?1 AND number < ?2") {}

    // One statement that failed to prepare makes the whole set unusable.
    bool prepared() const { return player && meta && forget && forgetAnswers && session && answer && trim; }

    Statement player, meta, forget, forgetAnswers, session, answer, trim;
};

void SessionChanges::clear() {
    saved.clear();
    forgotten.clear();
    answers.clear();
    keptFrom.clear();
}

// Opens or creates the file, sets it up and creates missing tables. The page size comes before WAL
// mode because it cannot be changed once WAL is on. With synchronous=NORMAL a power cut may lose
// the latest commits but does not corrupt the file. On failure the object stays usable with db_
// null.
PlayerDatabase::PlayerDatabase(const std::string& path, int busyMilliseconds) : path_(path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        engine::logf("devserver: cannot open the player file %s: %s", path.c_str(),
                     db_ ? sqlite3_errmsg(db_) : "out of memory");
        // SQLite usually hands back a connection even when opening fails, and it must still be
        // closed.
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Lets a statement wait up to this long for another connection's lock before it fails as busy.
    sqlite3_busy_timeout(db_, busyMilliseconds);
    // The page size counts only while the file is still empty.
    bool ok = exec("PRAGMA page_size=16384") && exec("PRAGMA journal_mode=WAL") &&
              exec("PRAGMA synchronous=NORMAL");
    // Stops at the first failure, so lastError_ still names its cause.
    for (const char* sql : kSchema) ok = ok && exec(sql);
    if (!ok) {
        engine::logf("devserver: the player file %s cannot be used: %s", path.c_str(), lastError_.c_str());
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

PlayerDatabase::~PlayerDatabase() {
    writes_.reset();  // a connection closes only once its statements are finalised
    sqlite3_close(db_);
}

// From here on commits no longer copy the log into the main file, so the log grows until
// checkpoint is called. The hook notes the log's page count in walPages_ after each commit. It
// holds a raw pointer to this object, which must therefore not move while the connection is open.
void PlayerDatabase::stopCheckpoints() {
    if (!db_) return;
    // A hook of our own replaces the one that checkpoints.
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3*, const char*, int pages) {
            static_cast<PlayerDatabase*>(self)->walPages_ = pages;
            return SQLITE_OK;
        },
        this);
}

// True means the checkpoint ran, not that the log is now empty: pages a reader still needs are
// left for a later call.
bool PlayerDatabase::checkpoint() {
    if (!db_) return false;
    // Passive: copies what no reader needs and never waits for the writer.
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK)
        return true;
    lastError_ = std::string("checkpoint: ") + sqlite3_errmsg(db_);
    return false;
}

bool PlayerDatabase::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    // The message belongs to SQLite, so it is copied before being freed.
    lastError_ = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    return false;
}

// Returns false each time, so a caller can record the cause and leave in one statement.
bool PlayerDatabase::fail(const char* what) {
    lastError_ = std::string(what) + ": " + sqlite3_errmsg(db_);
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
        // The try covers one row, so a player that does not read is logged and skipped while the
        // others still load.
        try {
            Player p = playerFromJson(nlohmann::json::parse(text ? text : ""));
            // The key column decides the id, whatever the stored text says.
            p.playerid = id;
            players.push_back(std::move(p));
        } catch (const std::exception& e) {
            engine::logf("devserver: player %lld of %s does not read (%s); skipped",
                         static_cast<long long>(id), path_.c_str(), e.what());
        }
    }
    return players;
}

// Empty when the file is not open, the query fails, or no save has written the value yet.
std::optional<int64_t> PlayerDatabase::nextPlayerId() {
    if (!db_) return std::nullopt;
    Statement select(db_, "SELECT value FROM meta WHERE key = 'next_player_id'");
    if (!select || sqlite3_step(select.get()) != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int64(select.get(), 0);
}

std::vector<StoredSession> PlayerDatabase::loadSessions() {
    std::vector<StoredSession> sessions;
    if (!db_) return sessions;
    Statement select(db_, "SELECT id, key_digest, playerid FROM sessions ORDER BY id");
    if (!select) return sessions;
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        StoredSession s;
        s.id = sqlite3_column_int64(select.get(), 0);
        s.keyDigest = blobColumn(select.get(), 1);
        // Reading NULL as an integer would give 0, so the type is checked first to keep "no
        // player" apart from an id.
        if (sqlite3_column_type(select.get(), 2) != SQLITE_NULL)
            s.playerid = sqlite3_column_int64(select.get(), 2);
        sessions.push_back(std::move(s));
    }
    return sessions;
}

// Ordered by session and then number, so each session's answers come together, lowest number
// first.
std::vector<StoredAnswer> PlayerDatabase::loadAnswers() {
    std::vector<StoredAnswer> answers;
    if (!db_) return answers;
    Statement select(db_, "SELECT session, number, request, answer FROM answers ORDER BY session, number");
    if (!select) return answers;
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        answers.push_back(StoredAnswer{sqlite3_column_int64(select.get(), 0),
                                       sqlite3_column_int64(select.get(), 1), blobColumn(select.get(), 2),
                                       blobColumn(select.get(), 3), 0});
    }
    return answers;
}

// Makes the texts first and only then starts the transaction, so the write lock is not held during
// that work.
bool PlayerDatabase::save(const std::vector<PlayerBatch>& batches, WorkerPool* workers) {
    Rows rows;
    addRows(batches, rows, workers);
    return save(batches, rows);
}

// Expects rows to hold the texts of the batches' players already, as addRows makes them; players
// in the batches are not looked at here.
bool PlayerDatabase::save(const std::vector<PlayerBatch>& batches, const Rows& rows) {
    if (!db_) {
        lastError_ = "the file is not open";
        return false;
    }
    // Nothing is written without a batch, even if rows has entries; write needs a last batch for
    // the next id.
    if (batches.empty()) return true;
    // Takes the write lock at once, so waiting for another writer happens here and not halfway
    // through the rows.
    if (!exec("BEGIN IMMEDIATE")) return false;
    if (write(rows, batches) && exec("COMMIT")) return true;
    // A failed statement or commit leaves the transaction open: end it, so the next save starts clean.
    const std::string cause = lastError_;
    // SQLite ends the transaction by itself on some errors. Autocommit is then on again, and a
    // ROLLBACK would only fail.
    if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
    // The rollback may have overwritten the message, so the first cause is put back.
    lastError_ = cause;
    return false;
}

// Adds to rows, which may already hold texts from earlier calls. The pointers gathered here borrow
// from the batches, which must stay alive until the call returns.
void PlayerDatabase::addRows(const std::vector<PlayerBatch>& batches, Rows& rows, WorkerPool* workers) {
    // Each player once, in her latest state.
    std::map<int64_t, const Player*> latest;
    // Later batches overwrite earlier ones: if player 7 is in batches 1 and 3, only the state from
    // batch 3 becomes text.
    for (const PlayerBatch& b : batches)
        for (const std::shared_ptr<const Player>& p : b.players) latest[p->playerid] = p.get();
    std::vector<const Player*> players;
    players.reserve(latest.size());
    for (const auto& [id, p] : latest) players.push_back(p);
    // Each text reads one player only: they are made side by side.
    std::vector<std::string> texts(players.size());
    // The vector has its full size beforehand and each job writes only its own element, so no lock
    // is needed.
    auto text = [&](size_t i) { texts[i] = playerText(*players[i]); };
    if (workers) {
        // All texts must be finished when this returns, as they are moved out right below.
        workers->run(players.size(), text);
    } else {
        for (size_t i = 0; i < players.size(); ++i) text(i);
    }
    for (size_t i = 0; i < players.size(); ++i)
        rows.insert_or_assign(players[i]->playerid, std::move(texts[i]));
}

// Runs inside the transaction save has opened and stops at the first failure, leaving the rollback
// to save.
bool PlayerDatabase::write(const Rows& rows, const std::vector<PlayerBatch>& batches) {
    // Prepared at the first save that has something to write, then reused.
    if (!writes_) writes_ = std::make_unique<Writes>(db_);
    if (!writes_->prepared()) {
        writes_.reset();  // prepared again by the next save
        return fail("preparing the writes");
    }
    Writes& w = *writes_;
    for (const auto& row : rows) {
        const std::string& state = row.second;
        // The text is bound without a copy; it lives in rows, which outlasts the step.
        const bool ok = w.player.run([&](sqlite3_stmt* s) {
            sqlite3_bind_int64(s, 1, row.first);
            sqlite3_bind_text(s, 2, state.data(), static_cast<int>(state.size()), SQLITE_STATIC);
        });
        if (!ok) return fail("writing a player");
    }
    // Only the last batch's value matters: batches carrying 41 and then 42 store 42.
    if (!w.meta.run([&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, batches.back().nextId); }))
        return fail("writing the next player id");

    // Batch by batch, in order: a session is saved before it is forgotten, an answer stored before
    // it is trimmed.
    for (const PlayerBatch& b : batches) {
        const SessionChanges& sessions = b.sessions;
        for (const StoredSession& s : sessions.saved) {
            const bool ok = w.session.run([&](sqlite3_stmt* st) {
                sqlite3_bind_int64(st, 1, s.id);
                bindBlob(st, 2, s.keyDigest);
                // Left unbound for a session without a player, which stores NULL.
                if (s.playerid) sqlite3_bind_int64(st, 3, *s.playerid);
            });
            if (!ok) return fail("writing a session");
        }
        for (const StoredAnswer& a : sessions.answers) {
            const bool ok = w.answer.run([&](sqlite3_stmt* st) {
                sqlite3_bind_int64(st, 1, a.session);
                sqlite3_bind_int64(st, 2, a.number);
                bindBlob(st, 3, a.request);
                bindBlob(st, 4, a.answer);
            });
            if (!ok) return fail("writing an answer");
        }
        // The bound itself is kept: with 5 as the lowest number, answers 4 and below go and 5
        // stays.
        for (const std::pair<int64_t, int64_t>& kept : sessions.keptFrom) {
            const bool ok = w.trim.run([&](sqlite3_stmt* st) {
                sqlite3_bind_int64(st, 1, kept.first);   // the session
                sqlite3_bind_int64(st, 2, kept.second);  // its lowest number kept
            });
            if (!ok) return fail("trimming a session's answers");
        }
        // Comes last in the batch, so answers stored just above for a forgotten session go too.
        // The tables have no foreign key, so the answers need their own delete.
        for (int64_t id : sessions.forgotten) {
            auto bindId = [&](sqlite3_stmt* st) { sqlite3_bind_int64(st, 1, id); };
            if (!w.forget.run(bindId) || !w.forgetAnswers.run(bindId)) return fail("forgetting a session");
        }
    }
    return true;
}

}  // namespace devserver
