#pragma once
// The device key-value store: booleans, integers and texts under string keys,
// kept in one SQLite file in a folder the caller chooses (the game passes its
// writable folder).
//
// Durability: every set or remove is one autocommitted statement in WAL mode
// with synchronous=FULL, so a crash or a kill at any point leaves each key
// holding either its old or its new value. A file that SQLite reports as
// corrupt, or that is not a database, is moved aside to "<file>.corrupt" and
// replaced by an empty store; a file that cannot be opened for another reason
// (locked, unreadable folder) is left untouched and the store runs in memory
// for this run. Both are logged; neither throws.
//
// One thread: the engine's. Not copyable.

#include <memory>
#include <string>
#include <string_view>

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

    // --- Writing: each call is atomic and durable when it returns true.
    bool setBool(std::string_view key, bool value);
    bool setInt(std::string_view key, int value);
    bool setString(std::string_view key, std::string_view value);
    bool remove(std::string_view key);  // true also when the key was absent

    // Folds the write-ahead log into the main file. Values are already durable
    // after each set; this only keeps the log short.
    void flush();

    // --- State
    const std::string& path() const { return path_; }
    bool isPersistent() const { return persistent_; }  // false: running in memory after an open failure

private:
    enum class Slot { Get, Set, Remove, Count };
    enum class OpenOutcome { Ok, Corrupt, Failed };

    OpenOutcome openFile();
    int prepareSchema();  // SQLite result code
    void openInMemory();
    void closeDb();
    void moveCorruptFileAside();
    sqlite3_stmt* statement(Slot slot);
    bool setValue(std::string_view key, int type, long long number, std::string_view text);
    void logDbError(const char* what, std::string_view key) const;

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statements_[static_cast<int>(Slot::Count)] = {};
    bool persistent_ = false;
};

}  // namespace engine
