/*
 * Serves reads from memory or from SQLite and lets a background thread do the disk writes. A
 * change gets a serial number and goes both into the queue and into a map of the newest unwritten
 * change by key; reads ask that map first and the database second. The writer takes the whole
 * queue as one transaction on its own connection, then drops from the map what it has written. One
 * mutex guards the queue, the map and the counters, while the two connections are not shared
 * between the threads. Without a writer, changes are applied directly on the caller's connection.
 */
#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace {

// How long a connection waits for another one's lock before SQLite answers SQLITE_BUSY.
constexpr int kBusyTimeoutMs = 2000;
constexpr int kRetryMs = 200;  // after a write that failed

bool isCorruptionCode(int rc) {
    // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
    // 779 & 0xff is 11, SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Resets a statement when the scope ends, so a read never holds its snapshot
// (which would block checkpoints) and bindings never leak into the next call.
class StatementScope {
public:
    explicit StatementScope(sqlite3_stmt* s) : s_(s) {}
    ~StatementScope() {
        if (s_) {
            sqlite3_reset(s_);
            sqlite3_clear_bindings(s_);
        }
    }
    // A copy would reset the same statement twice, perhaps in the middle of another use.
    StatementScope(const StatementScope&) = delete;
    StatementScope& operator=(const StatementScope&) = delete;

private:
    sqlite3_stmt* s_;
};

bool bindKey(sqlite3_stmt* s, std::string_view key) {
    // The length is passed because a string_view need not end in a zero byte, and SQLITE_TRANSIENT
    // makes SQLite take its own copy, so the key may go away after the call.
    return sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

std::string quoted(std::string_view key) {
    std::string out = "\"";
    out.append(key);
    out += '"';
    return out;
}

// Value column storage classes written by this store.
constexpr int kTypeInteger = SQLITE_INTEGER;
constexpr int kTypeText = SQLITE_TEXT;

}  // namespace

KeyValueStore::KeyValueStore(const std::string& folder, const std::string& fileName) {
    std::filesystem::path dir(folder);
    path_ = (dir / fileName).string();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(dir, ec);

    OpenOutcome outcome = openFile();
    if (outcome == OpenOutcome::Corrupt) {
        logf("keyvalue: %s is damaged or not a database; starting with an empty store", path_.c_str());
        // The connection has to be closed before its file is renamed, and closing also clears the
        // statements for the second attempt.
        closeDb();
        moveCorruptFileAside();
        outcome = openFile();
    }
    // There is one fresh start only. If the file still reads as damaged after the move, the store
    // falls back to memory instead of trying again.
    if (outcome == OpenOutcome::Corrupt) outcome = OpenOutcome::Failed;
    if (outcome == OpenOutcome::Failed) {
        logf("keyvalue: cannot open %s (%s); values set in this run are kept in memory only", path_.c_str(),
             db_ ? sqlite3_errmsg(db_) : "out of memory");
        closeDb();
        openInMemory();
        // No writer is started for a store in memory, which makes take() apply changes at once.
        return;
    }
    startWriter();
}

KeyValueStore::~KeyValueStore() {
    // The writer goes first: joining it lets the waiting changes reach the file while the store's
    // members still exist.
    stopWriter();
    closeDb();
}

// On failure db_ stays open so the caller can log its error message.
KeyValueStore::OpenOutcome KeyValueStore::openFile() {
    auto failed = [](int rc) { return isCorruptionCode(rc) ? OpenOutcome::Corrupt : OpenOutcome::Failed; };
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // WAL keeps the last committed state intact through a kill; FULL syncs the
    // log at every commit so a committed value also survives a power cut.
    rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    // SQLite reads the file lazily, so opening can succeed on something that is not a database,
    // and the error may first show in these statements.
    if (rc != SQLITE_OK) return failed(rc);
    rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc);

    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    // A sound file gives a single row "ok"; otherwise the rows describe damage, so the first row
    // is enough to decide.
    rc = sqlite3_step(check);
    const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    bool healthy = verdict && std::string_view(reinterpret_cast<const char*>(verdict)) == "ok";
    // The text belongs to the statement and is gone after this call, which is why it is compared
    // beforehand.
    sqlite3_finalize(check);
    if (rc == SQLITE_ROW && !healthy) return OpenOutcome::Corrupt;
    if (rc != SQLITE_ROW) return failed(rc);

    rc = prepareSchema(db_, statements_);
    if (rc != SQLITE_OK) return failed(rc);
    persistent_ = true;
    return OpenOutcome::Ok;
}

// Runs once for each connection, since a prepared statement belongs to the connection that made
// it. The value column has no declared type, so SQLite keeps values as they were bound: the text
// "12" stays a text and the getters can tell it from the number 12. On failure the statements made
// so far stay in the array for the caller to finalize.
int KeyValueStore::prepareSchema(sqlite3* db, Statements& statements) {
    int rc = sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value)", nullptr,
                          nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    // The order must follow the Slot enum, whose values index this array and the prepared
    // statements.
    static const char* const kSql[] = {
        "SELECT value FROM kv WHERE key = ?1",
        "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
        "DELETE FROM kv WHERE key = ?1",
    };
    for (int i = 0; i < static_cast<int>(Slot::Count); ++i) {
        rc = sqlite3_prepare_v3(db, kSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements.at[i], nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

void KeyValueStore::openInMemory() {
    persistent_ = false;
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK || prepareSchema(db_, statements_) != SQLITE_OK) {
        logf("keyvalue: in-memory store unavailable; reads give defaults and writes are dropped");
        // Leaves db_ null, which statement() and take() test for, so calls on the store remain
        // possible without a database.
        closeDb();
    }
}

void KeyValueStore::closeDb() {
    // Statements are finalized first because sqlite3_close refuses to close a connection that
    // still has some. Finalizing null does nothing, so a second call is harmless.
    for (auto& s : statements_.at) {
        sqlite3_finalize(s);
        s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void KeyValueStore::moveCorruptFileAside() {
    std::error_code ec;
    std::string aside = path_ + ".corrupt";
    // On POSIX systems a rename replaces an existing target, so a ".corrupt" file from an earlier
    // run gives way to the newest one.
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        logf("keyvalue: cannot move %s aside (%s); removing it", path_.c_str(), ec.message().c_str());
        std::filesystem::remove(path_, ec);
    } else {
        logf("keyvalue: damaged file kept as %s", aside.c_str());
    }
    // The damaged file's log and journal go with it, so they are never replayed
    // into the new store; the shared-memory index is rebuilt by SQLite.
    for (const char* suffix : {"-wal", "-journal"}) {
        std::filesystem::rename(path_ + suffix, aside + suffix, ec);
        if (ec) std::filesystem::remove(path_ + suffix, ec);
    }
    std::filesystem::remove(path_ + "-shm", ec);
}

sqlite3_stmt* KeyValueStore::statement(Slot slot) {
    return db_ ? statements_.at[static_cast<int>(slot)] : nullptr;
}

void KeyValueStore::logDbError(const char* what, std::string_view key) const {
    logf("keyvalue: %s %s failed: %s (%s)", what, quoted(key).c_str(),
         db_ ? sqlite3_errmsg(db_) : "no database", path_.c_str());
}

bool KeyValueStore::getBool(std::string_view key, bool defaultValue) {
    // Booleans are stored as the integers 0 and 1, so any stored number other than 0 reads as
    // true.
    return getInt(key, defaultValue ? 1 : 0) != 0;
}

int KeyValueStore::getInt(std::string_view key, int defaultValue) {
    // The unwritten change is asked first because the file may still hold the older value. A
    // pending removal must give the default even though the row still exists.
    if (std::optional<Change> c = pendingChange(key)) {
        if (c->removed) return defaultValue;
        if (c->type != kTypeInteger) {
            logf("keyvalue: %s holds a text, read as a number; using the default", quoted(key).c_str());
            return defaultValue;
        }
        return static_cast<int>(c->number);
    }
    sqlite3_stmt* s = statement(Slot::Get);
    if (!s) return defaultValue;
    StatementScope scope(s);
    if (!bindKey(s, key)) {
        logDbError("read", key);
        return defaultValue;
    }
    int rc = sqlite3_step(s);
    // SQLITE_DONE without a row means the key is absent, which is not an error.
    if (rc == SQLITE_DONE) return defaultValue;
    if (rc != SQLITE_ROW) {
        logDbError("read", key);
        return defaultValue;
    }
    int type = sqlite3_column_type(s, 0);
    if (type == SQLITE_NULL) return defaultValue;
    if (type != kTypeInteger) {
        logf("keyvalue: %s holds a text, read as a number; using the default", quoted(key).c_str());
        return defaultValue;
    }
    sqlite3_int64 v = sqlite3_column_int64(s, 0);
    // SQLite integers have 64 bits. A stored 3000000000 does not fit an int and gives the default
    // rather than a truncated number.
    if (v < INT_MIN || v > INT_MAX) {
        logf("keyvalue: %s holds %lld, out of range; using the default", quoted(key).c_str(),
             static_cast<long long>(v));
        return defaultValue;
    }
    return static_cast<int>(v);
}

std::string KeyValueStore::getString(std::string_view key, std::string_view defaultValue) {
    if (std::optional<Change> c = pendingChange(key)) {
        if (c->removed) return std::string(defaultValue);
        if (c->type != kTypeText) {
            logf("keyvalue: %s holds a number, read as a text; using the default", quoted(key).c_str());
            return std::string(defaultValue);
        }
        return c->text;
    }
    sqlite3_stmt* s = statement(Slot::Get);
    if (!s) return std::string(defaultValue);
    StatementScope scope(s);
    if (!bindKey(s, key)) {
        logDbError("read", key);
        return std::string(defaultValue);
    }
    int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) return std::string(defaultValue);
    if (rc != SQLITE_ROW) {
        logDbError("read", key);
        return std::string(defaultValue);
    }
    int type = sqlite3_column_type(s, 0);
    if (type == SQLITE_NULL) return std::string(defaultValue);
    if (type != kTypeText) {
        logf("keyvalue: %s holds a number, read as a text; using the default", quoted(key).c_str());
        return std::string(defaultValue);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    // Asked after sqlite3_column_text, so the count is that of the UTF-8 text just returned. The
    // string is built from both before the scope resets the statement, which would invalidate the
    // pointer.
    int bytes = sqlite3_column_bytes(s, 0);
    return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

bool KeyValueStore::contains(std::string_view key) {
    // A pending change settles the question alone: a removal counts as absent even while the row
    // is still in the file.
    if (std::optional<Change> c = pendingChange(key)) return !c->removed;
    sqlite3_stmt* s = statement(Slot::Get);
    if (!s) return false;
    StatementScope scope(s);
    if (!bindKey(s, key)) return false;
    int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) logDbError("read", key);
    // A row with a NULL value counts as absent, in line with the getters, which give the default
    // for it.
    return rc == SQLITE_ROW && sqlite3_column_type(s, 0) != SQLITE_NULL;
}

bool KeyValueStore::setBool(std::string_view key, bool value) {
    return setValue(key, kTypeInteger, value, {});
}

bool KeyValueStore::setInt(std::string_view key, int value) {
    return setValue(key, kTypeInteger, value, {});
}

bool KeyValueStore::setString(std::string_view key, std::string_view value) {
    return setValue(key, kTypeText, 0, value);
}

bool KeyValueStore::setValue(std::string_view key, int type, long long number, std::string_view text) {
    Change change;
    change.key = std::string(key);
    change.type = type;
    change.number = number;
    change.text = std::string(text);
    return take(std::move(change));
}

bool KeyValueStore::remove(std::string_view key) {
    Change change;
    change.key = std::string(key);
    change.removed = true;
    return take(std::move(change));
}

// Hands the change to the writer; without one (a store in memory) it is applied here and now.
bool KeyValueStore::take(Change change) {
    // This branch also serves a store on disk whose writer could not be started; the change then
    // goes into the file before the call returns.
    if (!writer_.joinable()) {
        if (!db_) {
            logDbError(change.removed ? "remove" : "write", change.key);
            return false;
        }
        if (!applyChange(db_, statements_, change)) {
            logDbError(change.removed ? "remove" : "write", change.key);
            return false;
        }
        std::lock_guard lock(mutex_);
        // Both counters move together, so waitUntilWritten() finds nothing outstanding.
        writtenUpTo_ = ++taken_;
        return true;
    }
    {
        std::lock_guard lock(mutex_);
        // The serial is given under the same lock as the push, so the queue stays in ascending
        // order. The map gets its copy before the change is moved away.
        change.serial = ++taken_;
        latest_[change.key] = change;
        queue_.push_back(std::move(change));
    }
    changed_.notify_one();
    return true;
}

std::optional<KeyValueStore::Change> KeyValueStore::pendingChange(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = latest_.find(key);
    if (it == latest_.end()) return std::nullopt;
    // Returned as a copy, because the writer may erase the entry as soon as the lock is released.
    return it->second;
}

// Works on whichever connection the statements belong to, so both take() and the writer use it.
// Removing an absent key also ends in SQLITE_DONE and counts as success.
bool KeyValueStore::applyChange(sqlite3* db, Statements& statements, const Change& change) {
    sqlite3_stmt* s = statements.at[static_cast<int>(change.removed ? Slot::Remove : Slot::Set)];
    if (!s) return false;
    StatementScope scope(s);
    int rc = bindKey(s, change.key) ? SQLITE_OK : SQLITE_ERROR;
    if (rc == SQLITE_OK && !change.removed) {
        rc = change.type == kTypeText
                 ? sqlite3_bind_text(s, 2, change.text.data(), static_cast<int>(change.text.size()),
                                     SQLITE_TRANSIENT)
                 : sqlite3_bind_int64(s, 2, change.number);
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    (void)db;
    return rc == SQLITE_DONE;
}

uint64_t KeyValueStore::changeCount() const {
    std::lock_guard lock(mutex_);
    return taken_;
}

uint64_t KeyValueStore::writtenCount() const {
    std::lock_guard lock(mutex_);
    return writtenUpTo_;
}

bool KeyValueStore::waitUntilWritten() {
    std::unique_lock lock(mutex_);
    // Both numbers are fixed at the start. With 7 changes taken and 5 written, the wait ends when
    // writtenUpTo_ reaches 7, or earlier with false when a batch fails after this point.
    const uint64_t target = taken_;
    const uint64_t failures = failures_;
    written_.wait(lock,
                  [&] { return writtenUpTo_ >= target || failures_ != failures || !writer_.joinable(); });
    return writtenUpTo_ >= target;
}

// ============================================================ the writer thread

void KeyValueStore::startWriter() {
    if (!sqlite3_threadsafe()) return;  // a library built without threads: every write waits
    // There is no SQLITE_OPEN_CREATE because openFile() has already made the file. WAL mode is
    // recorded in the file itself, but synchronous belongs to the connection and is set again
    // below.
    int rc = sqlite3_open_v2(path_.c_str(), &writerDb_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(writerDb_, 1);
        sqlite3_busy_timeout(writerDb_, kBusyTimeoutMs);
        rc = sqlite3_exec(writerDb_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) rc = prepareSchema(writerDb_, writerStatements_);
    if (rc != SQLITE_OK) {
        logf("keyvalue: no writer for %s (%s); writes wait for the disk", path_.c_str(),
             writerDb_ ? sqlite3_errmsg(writerDb_) : "out of memory");
        // After this clean-up writer_ stays unjoinable, which is what sends take() down its direct
        // path.
        for (auto& st : writerStatements_.at) {
            sqlite3_finalize(st);
            st = nullptr;
        }
        sqlite3_close(writerDb_);
        writerDb_ = nullptr;
        return;
    }
    // Started last, since the thread uses the connection and its statements without a lock.
    writer_ = std::thread([this] { writerLoop(); });
}

void KeyValueStore::stopWriter() {
    if (!writer_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so the writer cannot test its condition, miss the flag and then
        // sleep through the notification.
        stopping_ = true;
    }
    changed_.notify_all();
    // The thread empties the queue before it ends, or gives up after a failed batch. Its
    // statements and connection may be freed only after the join.
    writer_.join();
    for (auto& st : writerStatements_.at) {
        sqlite3_finalize(st);
        st = nullptr;
    }
    sqlite3_close(writerDb_);
    writerDb_ = nullptr;
    std::lock_guard lock(mutex_);
    latest_.clear();
    queue_.clear();
}

void KeyValueStore::writerLoop() {
    bool failing = false;
    std::unique_lock lock(mutex_);
    for (;;) {
        // Closing does not end the loop by itself: while changes wait they are written first, and
        // the thread returns once the queue is empty.
        changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // closing, everything written
        // Everything that waits goes in one transaction: a burst costs one sync.
        std::vector<Change> batch;
        batch.swap(queue_);
        // The disk work runs unlocked, so reads and new changes do not wait for it. What arrives
        // meanwhile collects in the now empty queue for the next batch.
        lock.unlock();
        const bool ok = writeBatch(batch);
        lock.lock();
        if (ok) {
            // The batch is in ascending order and not empty, so its last serial covers all of it.
            writtenUpTo_ = batch.back().serial;
            for (const Change& c : batch) {
                auto it = latest_.find(c.key);
                // A newer change may have arrived during the write. If the batch ended at serial 3
                // and the key was set again as serial 5, the entry must stay, or reads would fall
                // back to the older value in the file.
                if (it != latest_.end() && it->second.serial <= writtenUpTo_) latest_.erase(it);
            }
            if (failing) logf("keyvalue: %s is written again", path_.c_str());
            failing = false;
            written_.notify_all();
            continue;
        }
        // Counted for each failed attempt, so a waiting waitUntilWritten() returns even though the
        // log line appears only for the first failure in a row.
        ++failures_;
        if (!failing) {
            logf("keyvalue: writing %s failed (%s); the values stay readable and are written again later",
                 path_.c_str(), sqlite3_errmsg(writerDb_));
        }
        failing = true;
        written_.notify_all();
        if (stopping_) {
            logf("keyvalue: %zu changes to %s could not be written before it closed", batch.size(),
                 path_.c_str());
            return;
        }
        // The failed batch goes back in front of what arrived meanwhile. Serials stay ascending
        // and later changes cannot reach the file before earlier ones.
        queue_.insert(queue_.begin(), std::make_move_iterator(batch.begin()),
                      std::make_move_iterator(batch.end()));
        // Only closing cuts this pause short; a new change does not. After a wake-up for closing,
        // the loop tries the queue one more time.
        changed_.wait_for(lock, std::chrono::milliseconds(kRetryMs), [&] { return stopping_; });
    }
}

bool KeyValueStore::writeBatch(const std::vector<Change>& batch) {
    // IMMEDIATE takes the write lock at the start, so waiting for another connection happens here
    // and not halfway through the batch.
    if (sqlite3_exec(writerDb_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    for (const Change& c : batch) {
        if (!applyChange(writerDb_, writerStatements_, c)) {
            // Undoes the changes of this batch that did succeed, so the file never shows a part of
            // it and the whole batch can be repeated.
            sqlite3_exec(writerDb_, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    if (sqlite3_exec(writerDb_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    // A failed COMMIT may leave the transaction open or may already have rolled it back.
    // Autocommit is off only in the first case, and an open transaction would make the next BEGIN
    // fail.
    if (!sqlite3_get_autocommit(writerDb_)) sqlite3_exec(writerDb_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

void KeyValueStore::flush() {
    if (!db_ || !persistent_) return;
    // The result is not needed: after a failed write the checkpoint still folds in what was
    // committed before.
    waitUntilWritten();
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // SQLITE_BUSY means another connection is using the database. That is not logged, since the
    // log merely stays longer until a later checkpoint.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
        logf("keyvalue: flush of %s failed: %s", path_.c_str(), sqlite3_errmsg(db_));
    }
}

}  // namespace engine
