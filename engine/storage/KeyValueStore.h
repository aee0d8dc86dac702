#pragma once
// The device key-value store: booleans, integers and texts under string keys,
// kept in one SQLite file in a folder the caller chooses (the game passes its
// writable folder).
//
// Writing behind the frame: a set or remove takes effect at once for every
// read of this store and returns without touching the disk; a writer thread
// of the store puts the changes into the file in the order they were made,
// each batch in one transaction in WAL mode with synchronous=FULL, so no
// frame waits on a disk sync. Durability: a change is in the file (and
// survives a kill or a power cut) once writtenCount() has counted it or
// waitUntilWritten() returned true; a crash or a kill at any point leaves the
// file holding a prefix of the changes made: every change written, then
// perhaps some of those in flight, never a part of one. Destroying the store
// writes what waits first.
//
// A file that SQLite reports as corrupt, or that is not a database, is moved
// aside to "<file>.corrupt" and replaced by an empty store; a file that cannot
// be opened for another reason (locked, unreadable folder) is left untouched
// and the store runs in memory for this run. A write that fails is logged
// once and tried again; the value stays readable meanwhile. None of these
// throws.
//
// Calls from one thread: the engine's. Not copyable.

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
public:
    static constexpr const char* kDefaultFileName = "keyvalue.db";

    // Opens (or creates) folder/fileName; the folder is created when missing.
    explicit KeyValueStore(const std::string& folder, const std::string& fileName = kDefaultFileName);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // --- Reading: a missing key gives the default; a key that holds a text read
    // as a number (or the reverse) logs and gives the default.
    bool getBool(std::string_view key, bool defaultValue = false);
    int getInt(std::string_view key, int defaultValue = 0);
    std::string getString(std::string_view key, std::string_view defaultValue = {});
    bool contains(std::string_view key);

    // --- Writing: true when the change is taken (reads see it at once); it reaches the file
    // behind the frame. False only when the store has no database at all.
    bool setBool(std::string_view key, bool value);
    bool setInt(std::string_view key, int value);
    bool setString(std::string_view key, std::string_view value);
    bool remove(std::string_view key);  // true also when the key was absent

    // Changes taken so far, and of those the ones in the file, counted from 1 in the order made.
    uint64_t changeCount() const;
    uint64_t writtenCount() const;
    // Blocks until every change taken so far is in the file; false when a write failed meanwhile
    // (it is tried again later).
    bool waitUntilWritten();

    // Writes what waits, then folds the write-ahead log into the main file. Only keeps the log
    // short: what is written is already durable.
    void flush();

    // --- State
    const std::string& path() const { return path_; }
    bool isPersistent() const { return persistent_; }  // false: running in memory after an open failure

private:
    enum class Slot { Get, Set, Remove, Count };
    enum class OpenOutcome { Ok, Corrupt, Failed };
    struct Change {
        uint64_t serial = 0;
        std::string key;
        bool removed = false;
        int type = 0;  // SQLite storage class of the value
        long long number = 0;
        std::string text;
    };
    struct Statements {
        sqlite3_stmt* at[static_cast<int>(Slot::Count)] = {};
    };

    OpenOutcome openFile();
    int prepareSchema(sqlite3* db, Statements& statements);
    void openInMemory();
    void closeDb();
    void moveCorruptFileAside();
    sqlite3_stmt* statement(Slot slot);
    bool setValue(std::string_view key, int type, long long number, std::string_view text);
    bool take(Change change);
    std::optional<Change> pendingChange(std::string_view key);
    void logDbError(const char* what, std::string_view key) const;

    // --- the writer thread
    void startWriter();
    void stopWriter();
    void writerLoop();
    bool writeBatch(const std::vector<Change>& batch);
    static bool applyChange(sqlite3* db, Statements& statements, const Change& change);

    std::string path_;
    sqlite3* db_ = nullptr;  // the engine thread's: reads, and writes when running in memory
    Statements statements_;
    bool persistent_ = false;

    sqlite3* writerDb_ = nullptr;  // the writer thread's own connection
    Statements writerStatements_;
    std::thread writer_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;                    // a change waits, or the store closes
    std::condition_variable written_;                    // a batch was written or failed
    std::vector<Change> queue_;                          // taken, not yet handed to the writer
    std::map<std::string, Change, std::less<>> latest_;  // by key: the newest change not yet written
    uint64_t taken_ = 0;
    uint64_t writtenUpTo_ = 0;
    uint64_t failures_ = 0;  // batches that failed, for waitUntilWritten
    bool stopping_ = false;
};

}  // namespace engine
