#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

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

void writeRound(KeyValueStore& store, int round, int flushEvery) {
    int n = 0;
    for (int i = 0; i < kKeys; ++i) {
        std::string k = std::to_string(i);
        store.setInt("i" + k, intFor(round, i));
        store.setString("s" + k, textFor(round, i));
        store.setBool("b" + k, boolFor(round, i));
        if (flushEvery > 0 && ++n % flushEvery == 0) store.flush();
    }
}

// Runs in the forked child: writes the round over and over until killed.
[[noreturn]] void writerChild(const std::string& folder, int round, int readyFd) {
    KeyValueStore store(folder);
    if (!store.isPersistent()) _exit(3);
    if (::write(readyFd, "r", 1) != 1) _exit(4);
    for (;;) writeRound(store, round, 37);
}

TEST_F(StorageKeyValue, WriterKilledMidWriteLeavesEveryValueOldOrNew) {
    constexpr int kRounds = 6;
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(pipeFds[0]);
            writerChild(folder_.path(), round, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        char ready = 0;
        ASSERT_EQ(::read(pipeFds[0], &ready, 1), 1);
        ::close(pipeFds[0]);
        // Kill at a different point of the pass each round.
        ::usleep(static_cast<useconds_t>(1000 + round * 15000));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer ended with status " << status;

        engine::LogCapture log;
        KeyValueStore store(folder_.path());
        ASSERT_TRUE(store.isPersistent());
        EXPECT_FALSE(log.contains("damaged")) << log.text();
        for (int i = 0; i < kKeys; ++i) {
            std::string k = std::to_string(i);
            int iv = store.getInt("i" + k, -1);
            EXPECT_TRUE(iv == intFor(round - 1, i) || iv == intFor(round, i)) << "i" << k << " = " << iv;
            std::string sv = store.getString("s" + k);
            EXPECT_TRUE(sv == textFor(round - 1, i) || sv == textFor(round, i)) << "s" << k << " = " << sv;
            bool bv = store.getBool("b" + k, false);
            EXPECT_TRUE(bv == boolFor(round - 1, i) || bv == boolFor(round, i)) << "b" << k;
        }
        // Complete the round so the next one starts from a known state.
        writeRound(store, round, 0);
    }
}

}  // namespace
