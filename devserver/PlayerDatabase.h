#pragma once
// The server's file of players: one SQLite database holding each player's
// state as the JSON of its fixture form (Player.h), the next player id, and
// the client sessions with the answers they were given, so players, session
// keys and resends outlive a run of the server. Statements are prepared with
// bound values; nothing a client sends becomes SQL text.
//
// The file is in WAL mode with synchronous=NORMAL: a commit is in the file
// once it returns, so it survives a kill of the server at any moment (a power
// cut may lose the last commits, never the file's integrity), and a reader
// of the file never holds up a commit. A new file has pages of 16 KiB, so a
// player's row fits in one. Checkpoints (copying the log into the file, with
// its disk syncs) run after a commit that grows the log past 1,000 pages,
// unless the connection leaves them to another one (stopCheckpoints()). A commit that finds the file locked
// waits up to the busy time-out; one that fails is rolled back whole, so the
// next commit starts clean and carries the same changes again.
//
// Session keys are kept only as their SHA-256 digest: the file holds no key.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devserver/Player.h"
#include "devserver/WorkerPool.h"

struct sqlite3;

namespace devserver {

// A client session as the file keeps it.
struct StoredSession {
    int64_t id = 0;
    std::string keyDigest;            // SHA-256 of the session key, raw bytes
    std::optional<int64_t> playerid;  // after the game login
};

// One answer a client session was given, with the request it answered.
struct StoredAnswer {
    int64_t session = 0;
    int64_t number = 0;  // the request's session number
    std::string request;
    std::string answer;
    int64_t playerid = 0;  // the session's player when it answered (not in the file)
};

// What changed in the client sessions since the last commit.
struct SessionChanges {
    std::vector<StoredSession> saved;  // opened, or bound to a player
    std::vector<int64_t> forgotten;    // with their answers
    std::vector<StoredAnswer> answers;
    std::vector<std::pair<int64_t, int64_t>> keptFrom;  // (session, lowest number kept): older answers go

    bool empty() const { return saved.empty() && forgotten.empty() && answers.empty() && keptFrom.empty(); }
    void clear();
};

// What one pump changed: the players in their new state, the next player id, the session changes.
struct PlayerBatch {
    std::vector<std::shared_ptr<const Player>> players;  // as they were when handed
    int64_t nextId = 0;
    SessionChanges sessions;
};

class PlayerDatabase {
public:
    static constexpr int kBusyMilliseconds = 250;

    // Opens (creating when missing) the file at `path`; isOpen() is false, logged, when it cannot.
    explicit PlayerDatabase(const std::string& path, int busyMilliseconds = kBusyMilliseconds);
    ~PlayerDatabase();
    PlayerDatabase(const PlayerDatabase&) = delete;
    PlayerDatabase& operator=(const PlayerDatabase&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

    // Every player of the file; a row that does not read is logged and skipped.
    std::vector<Player> loadAll();
    std::optional<int64_t> nextPlayerId();
    std::vector<StoredSession> loadSessions();
    std::vector<StoredAnswer> loadAnswers();  // by session, then number

    // The texts of the players of `batches`, oldest first, added to `rows`: a player of several
    // (or already in `rows`) has the text of her latest state. `workers` share them.
    using Rows = std::map<int64_t, std::string>;  // player id -> her text, in the table's order
    static void addRows(const std::vector<PlayerBatch>& batches, Rows& rows, WorkerPool* workers = nullptr);

    // Writes the batches, oldest first, in one transaction: a player of several is written once,
    // in her state of the latest. False when it failed: nothing of it is in the file and
    // lastError() says why (the caller logs it).
    bool save(const std::vector<PlayerBatch>& batches, WorkerPool* workers = nullptr);
    // The same with the players' texts made already (addRows of the same batches).
    bool save(const std::vector<PlayerBatch>& batches, const Rows& rows);
    const std::string& lastError() const { return lastError_; }

    // This connection's commits no longer checkpoint; walPages() tells how long the log has grown
    // by the last one, and checkpoint() (on another connection, another thread) copies what it can.
    void stopCheckpoints();
    int walPages() const { return walPages_; }
    bool checkpoint();

private:
    bool exec(const char* sql);
    bool write(const Rows& rows, const std::vector<PlayerBatch>& batches);
    bool fail(const char* what);

    struct Writes;

    std::string path_;
    sqlite3* db_ = nullptr;
    std::string lastError_;
    int walPages_ = 0;
    std::unique_ptr<Writes> writes_;  // prepared at the first save
};

}  // namespace devserver
