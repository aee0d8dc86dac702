#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <sqlite3.h>

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace fs = std::filesystem;
using engine::KeyValueStore;

namespace {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "rk-kv-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return (fs::path(path_) / name).string(); }

private:
    std::string path_;
};

class StorageKeyValue : public ::testing::Test {
protected:
    std::string dbPath() const { return folder_.file(KeyValueStore::kDefaultFileName); }
    TempFolder folder_;
};

TEST_F(StorageKeyValue, EachTypeGivesItsDefaultUntilSetAndCanBeRemoved) {
    KeyValueStore store(folder_.path());
    ASSERT_TRUE(store.isPersistent());

    EXPECT_TRUE(store.getBool("playmusic", true));
    EXPECT_FALSE(store.getBool("playmusic", false));
    EXPECT_EQ(store.getInt("userid", -1), -1);
    EXPECT_EQ(store.getString("playername", "none"), "none");
    EXPECT_FALSE(store.contains("userid"));

    EXPECT_TRUE(store.setBool("playmusic", false));
    EXPECT_TRUE(store.setInt("userid", 50000));
    EXPECT_TRUE(store.setString("playername", "bmFtZQ=="));
    EXPECT_FALSE(store.getBool("playmusic", true));
    EXPECT_EQ(store.getInt("userid", -1), 50000);
    EXPECT_EQ(store.getString("playername"), "bmFtZQ==");
    EXPECT_TRUE(store.contains("userid"));

    // Overwrite, including with another type.
    EXPECT_TRUE(store.setInt("userid", -1));
    EXPECT_EQ(store.getInt("userid", 7), -1);
    EXPECT_TRUE(store.setString("playmusic", ""));
    EXPECT_EQ(store.getString("playmusic", "x"), "");

    EXPECT_TRUE(store.remove("userid"));
    EXPECT_TRUE(store.remove("never-set"));
    EXPECT_EQ(store.getInt("userid", 3), 3);
    EXPECT_FALSE(store.contains("userid"));
}

TEST_F(StorageKeyValue, ReadingAValueAsTheWrongKindLogsAndGivesTheDefault) {
    KeyValueStore store(folder_.path());
    store.setString("current-version-code", "1.2.0");
    store.setInt("showgirlid", 4);
    engine::LogCapture log;
    EXPECT_EQ(store.getInt("current-version-code", 9), 9);
    EXPECT_TRUE(log.contains("current-version-code"));
    EXPECT_EQ(store.getString("showgirlid", "d"), "d");
    EXPECT_TRUE(log.contains("showgirlid"));
    // Booleans and integers share one kind.
    EXPECT_TRUE(store.getBool("showgirlid", false));
    store.setBool("fightauto", true);
    EXPECT_EQ(store.getInt("fightauto", 0), 1);
}

TEST_F(StorageKeyValue, ValuesSurviveReopenAndFlush) {
    {
        KeyValueStore store(folder_.path());
        store.setBool("rig2d", false);
        store.setInt("enemycount_hard", 2);
        store.setString("current-version-code", "1.0.3");
        store.setInt("gone", 1);
        store.remove("gone");
        store.flush();
        store.setInt("enemycount_easy", 3);  // after the flush: still durable
    }
    KeyValueStore store(folder_.path());
    EXPECT_FALSE(store.getBool("rig2d", true));
    EXPECT_EQ(store.getInt("enemycount_hard"), 2);
    EXPECT_EQ(store.getInt("enemycount_easy"), 3);
    EXPECT_EQ(store.getString("current-version-code"), "1.0.3");
    EXPECT_FALSE(store.contains("gone"));
}

TEST_F(StorageKeyValue, KeysAndTextsAreStoredAsDataNeverAsSql) {
    const std::string hostileKey = "x'); DROP TABLE kv; --";
    const std::string text = std::string("quote ' and \" and nul \0 inside ", 32) + "灵械师";
    {
        KeyValueStore store(folder_.path());
        store.setInt("userid", 50001);
        EXPECT_TRUE(store.setString(hostileKey, text));
        EXPECT_TRUE(store.setString("k%_*", "wild"));
    }
    KeyValueStore store(folder_.path());
    EXPECT_EQ(store.getString(hostileKey), text);
    EXPECT_EQ(store.getInt("userid"), 50001);
    EXPECT_EQ(store.getString("k%_*"), "wild");
    EXPECT_FALSE(store.contains("kxx*"));  // no pattern matching on keys
}

void writeFile(const std::string& path, const std::string& bytes, std::ios::openmode mode = std::ios::trunc) {
    std::ofstream out(path, std::ios::binary | std::ios::out | mode);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void overwriteAt(const std::string& path, std::streamoff offset, const std::string& bytes) {
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(offset);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(StorageKeyValue, DamagedFileIsSetAsideAndReplacedByAnEmptyStore) {
    struct Damage {
        const char* name;
        void (*apply)(const std::string& path);
    };
    const Damage cases[] = {
        {"not a database",
         [](const std::string& p) { writeFile(p, "this is a text file, not a database\n"); }},
        {"header wiped", [](const std::string& p) { overwriteAt(p, 0, std::string(100, '\xee')); }},
        {"pages overwritten", [](const std::string& p) { overwriteAt(p, 4096, std::string(8192, '\x5a')); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        std::string path = folder.file(KeyValueStore::kDefaultFileName);
        {
            KeyValueStore store(folder.path());
            for (int i = 0; i < 400; ++i) store.setString("key" + std::to_string(i), std::string(64, 'v'));
        }
        c.apply(path);

        engine::LogCapture log;
        KeyValueStore store(folder.path());
        EXPECT_TRUE(log.contains("damaged")) << log.text();
        EXPECT_TRUE(store.isPersistent());
        EXPECT_FALSE(store.contains("key1"));
        EXPECT_TRUE(fs::exists(path + ".corrupt"));
        EXPECT_TRUE(store.setInt("userid", 60000));
        EXPECT_EQ(store.getInt("userid"), 60000);
    }
}

TEST_F(StorageKeyValue, UnopenableLocationRunsInMemoryAndTouchesNothing) {
    // The "folder" is a regular file, so no database can be created inside it.
    std::string notAFolder = folder_.file("plain-file");
    writeFile(notAFolder, "keep me");
    engine::LogCapture log;
    KeyValueStore store(notAFolder);
    EXPECT_FALSE(store.isPersistent());
    EXPECT_TRUE(log.contains("memory")) << log.text();
    EXPECT_TRUE(store.setInt("userid", 50005));
    EXPECT_EQ(store.getInt("userid"), 50005);
    std::ifstream in(notAFolder);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "keep me");
}

// A set returns before the disk: reads see the value at once, also while another connection
// holds the file locked, and the value reaches the file once the lock goes.
TEST_F(StorageKeyValue, ASetIsReadAtOnceAndWrittenBehindALockedFile) {
    KeyValueStore store(folder_.path());
    ASSERT_TRUE(store.setInt("before", 1));
    ASSERT_TRUE(store.waitUntilWritten());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    ASSERT_TRUE(store.setInt("wave", 42));
    ASSERT_TRUE(store.setString("name", "abc"));
    ASSERT_TRUE(store.remove("before"));
    EXPECT_EQ(store.getInt("wave"), 42);
    EXPECT_EQ(store.getString("name"), "abc");
    EXPECT_FALSE(store.contains("before"));
    EXPECT_EQ(store.changeCount(), 4u);
    EXPECT_EQ(store.writtenCount(), 1u);

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    ASSERT_TRUE(store.waitUntilWritten());
    EXPECT_EQ(store.writtenCount(), 4u);
    KeyValueStore reopened(folder_.path());
    EXPECT_EQ(reopened.getInt("wave"), 42);
    EXPECT_EQ(reopened.getString("name"), "abc");
    EXPECT_FALSE(reopened.contains("before"));
}

// --- Crash safety: a writer killed with SIGKILL at an arbitrary point.

constexpr int kKeys = 150;

int intFor(int round, int i) {
    return round == 0 ? -1 : round * 100000 + i;
}
bool boolFor(int round, int i) {
    return round == 0 ? false : (round + i) % 2 == 0;
}
std::string textFor(int round, int i) {
    if (round == 0) return "";
    // Lengths vary so that rewrites move rows between pages.
    return std::string(static_cast<size_t>(20 + (round * 53 + i * 17) % 400),
                       static_cast<char>('a' + round % 26)) +
           ":" + std::to_string(round) + ":" + std::to_string(i);
}

// Set number s (from 1) of a round writes key (s - 1) / 3, as an integer, a text, then a boolean.
constexpr int kSetsPerRound = kKeys * 3;

bool writeSet(KeyValueStore& store, int round, int set) {
    const int i = (set - 1) / 3;
    const std::string k = std::to_string(i);
    switch ((set - 1) % 3) {
        case 0:
            return store.setInt("i" + k, intFor(round, i));
        case 1:
            return store.setString("s" + k, textFor(round, i));
        default:
            return store.setBool("b" + k, boolFor(round, i));
    }
}

// Whether set number `set` holds its value of `round`.
bool holds(KeyValueStore& store, int round, int set) {
    const int i = (set - 1) / 3;
    const std::string k = std::to_string(i);
    switch ((set - 1) % 3) {
        case 0:
            return store.getInt("i" + k, -1) == intFor(round, i);
        case 1:
            return store.getString("s" + k) == textFor(round, i);
        default:
            return store.getBool("b" + k, false) == boolFor(round, i);
    }
}

// Runs in the forked child: writes the round's sets in order, over and over, and whenever more of
// them are in the file (acknowledged: durable) sends the count to the parent, until killed. Every
// few sets it waits for the writer, so kills land with none, some or many changes in flight.
[[noreturn]] void writerChild(const std::string& folder, int round, int ackFd) {
    KeyValueStore store(folder);
    if (!store.isPersistent()) _exit(3);
    uint32_t reported = 0;
    auto report = [&] {
        const auto written = static_cast<uint32_t>(store.writtenCount());
        if (written == reported) return;
        reported = written;
        if (::write(ackFd, &reported, sizeof reported) != static_cast<ssize_t>(sizeof reported)) _exit(5);
    };
    for (int pass = 0;; ++pass) {
        for (int set = 1; set <= kSetsPerRound; ++set) {
            if (!writeSet(store, round, set)) _exit(4);
            if (set % (7 + pass % 5) == 0 && !store.waitUntilWritten()) _exit(6);
            report();
            if (set % 111 == 0) store.flush();  // checkpoints land at varied points too
        }
    }
}

// Reads acknowledgements until one reaches `count` or the writer is gone; the last one read.
uint32_t readAcks(int fd, uint32_t count) {
    uint32_t last = 0;
    while (count == 0 || last < count) {
        if (::read(fd, &last, sizeof last) != static_cast<ssize_t>(sizeof last)) break;
    }
    return last;
}

// After the kill the file holds a prefix of the round's sets: every acknowledged one, then perhaps
// some that were in flight, and past them the previous round's values, none torn.
TEST_F(StorageKeyValue, WriterKilledAtVariedMomentsKeepsEveryAcknowledgedValue) {
    // Kill once this many sets are acknowledged: at the first set, early, mid-key, around
    // checkpoints, near the end of the pass.
    const uint32_t killAfter[] = {1, 2, 10, 110, 112, 223, 300, 333, 449};
    int round = 0;
    for (uint32_t acks : killAfter) {
        ++round;
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after ack " + std::to_string(acks));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(pipeFds[0]);
            writerChild(folder_.path(), round, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        uint32_t last = readAcks(pipeFds[0], acks);
        ASSERT_GE(last, acks) << "the writer stopped early";
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer ended with status " << status;
        // Acknowledgements sent between our last read and the kill count too.
        if (uint32_t more = readAcks(pipeFds[0], 0)) last = more;
        ::close(pipeFds[0]);

        engine::LogCapture log;
        KeyValueStore store(folder_.path());
        ASSERT_TRUE(store.isPersistent());
        EXPECT_FALSE(log.contains("damaged")) << log.text();
        const int acknowledged = static_cast<int>(std::min<uint32_t>(last, kSetsPerRound));
        int prefix = 0;  // sets holding this round's value, from the first
        while (prefix < kSetsPerRound && holds(store, round, prefix + 1)) ++prefix;
        EXPECT_GE(prefix, acknowledged) << "acknowledged but lost";
        for (int set = prefix + 1; set <= kSetsPerRound; ++set) {
            SCOPED_TRACE("set " + std::to_string(set));
            EXPECT_TRUE(holds(store, round - 1, set)) << "not written in order, or torn";
        }
        // Complete the round so the next one starts from a known state.
        for (int set = 1; set <= kSetsPerRound; ++set) ASSERT_TRUE(writeSet(store, round, set));
        ASSERT_TRUE(store.waitUntilWritten());
    }
}

}  // namespace
