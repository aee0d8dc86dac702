#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/storage/FileCredentialStore.h"

namespace fs = std::filesystem;
using engine::FileCredentialStore;

namespace {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "rk-cred-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

mode_t modeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Leaves the process umask as it found it.
class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : old_(::umask(mask)) {}
    ~UmaskScope() { ::umask(old_); }

private:
    mode_t old_;
};

class StorageCredential : public ::testing::Test {
protected:
    TempFolder parent_;
    FileCredentialStore store_{parent_.path()};
};

TEST_F(StorageCredential, SetGetOverwriteAndRemove) {
    EXPECT_FALSE(store_.get("password").has_value());
    ASSERT_TRUE(store_.set("password", "first secret"));
    EXPECT_EQ(store_.get("password").value_or(""), "first secret");
    ASSERT_TRUE(store_.set("password", std::string("bin\0ary", 7)));
    EXPECT_EQ(store_.get("password").value_or(""), std::string("bin\0ary", 7));
    ASSERT_TRUE(store_.set("password", ""));
    EXPECT_EQ(store_.get("password"), std::optional<std::string>(""));  // empty, but present

    EXPECT_TRUE(store_.remove("password"));
    EXPECT_FALSE(store_.get("password").has_value());
    EXPECT_TRUE(store_.remove("password"));

    // Another store on the same folder sees what this one wrote.
    store_.set("password", "shared");
    FileCredentialStore other(parent_.path());
    EXPECT_EQ(other.get("password").value_or(""), "shared");
}

TEST_F(StorageCredential, EntryIsOwnerOnlyWhateverTheUmaskAndNoTempFileRemains) {
    UmaskScope openUmask(0);
    ASSERT_TRUE(store_.set("password", "s3cret"));
    EXPECT_EQ(modeOf(store_.folder()), 0700u);
    EXPECT_EQ(modeOf(store_.entryPath("password")), 0600u);
    ASSERT_TRUE(store_.set("password", "s3cret-2"));
    EXPECT_EQ(modeOf(store_.entryPath("password")), 0600u);
    int files = 0;
    for (const auto& e : fs::directory_iterator(store_.folder())) {
        ++files;
        EXPECT_EQ(e.path().extension(), ".cred") << e.path();
    }
    EXPECT_EQ(files, 1);
}

TEST_F(StorageCredential, LooseModesLeftByOthersAreTightened) {
    ASSERT_TRUE(store_.set("password", "s3cret"));
    ::chmod(store_.folder().c_str(), 0755);
    ::chmod(store_.entryPath("password").c_str(), 0644);
    EXPECT_EQ(store_.get("password").value_or(""), "s3cret");
    EXPECT_EQ(modeOf(store_.entryPath("password")), 0600u);
    ASSERT_TRUE(store_.set("other", "x"));
    EXPECT_EQ(modeOf(store_.folder()), 0700u);
}

TEST_F(StorageCredential, SecretAppearsInNoLogLine) {
    const std::string secret = "hunter2-PASSWORD-9f8e";
    engine::LogCapture log;
    store_.set("password", secret);
    store_.get("password");
    ::chmod(store_.entryPath("password").c_str(), 0644);  // provokes a warning on read
    store_.get("password");
    store_.remove("password");
    // Failing writes log too: a store whose folder cannot exist.
    std::ofstream(parent_.path() + "/blocker") << "x";
    FileCredentialStore broken(parent_.path() + "/blocker");
    EXPECT_FALSE(broken.set("password", secret));
    EXPECT_FALSE(log.lines().empty());
    EXPECT_FALSE(log.contains(secret)) << log.text();
}

TEST_F(StorageCredential, KeysNeverNameAPathOutsideTheFolder) {
    const char* keys[] = {"../../escape", "/etc/passwd", "a/b", ".", ".."};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(store_.set(key, "v"));
        EXPECT_EQ(fs::path(store_.entryPath(key)).parent_path(), fs::path(store_.folder()));
        EXPECT_EQ(store_.get(key).value_or(""), "v");
    }
    EXPECT_FALSE(fs::exists(fs::path(parent_.path()).parent_path() / "escape"));
    EXPECT_FALSE(store_.set("", "v"));
}

TEST_F(StorageCredential, PlantedLinksAndStaleTempFilesAreNotFollowed) {
    ASSERT_TRUE(store_.set("seed", "x"));  // creates the folder
    std::string outside = parent_.path() + "/outside.txt";
    std::ofstream(outside) << "untouched";

    // A symlink in place of the entry is not read through, and a write replaces the link itself.
    fs::create_symlink(outside, store_.entryPath("password"));
    EXPECT_FALSE(store_.get("password").has_value());
    ASSERT_TRUE(store_.set("password", "new"));
    EXPECT_EQ(readFile(outside), "untouched");
    EXPECT_FALSE(fs::is_symlink(store_.entryPath("password")));

    // A temp file left by a writer killed before its rename does not block the next write,
    // nor does a link planted in its place.
    std::ofstream(store_.entryPath("password") + ".tmp") << "stale";
    ASSERT_TRUE(store_.set("password", "after-crash"));
    fs::create_symlink(outside, store_.entryPath("password") + ".tmp");
    ASSERT_TRUE(store_.set("password", "after-link"));
    EXPECT_EQ(store_.get("password").value_or(""), "after-link");
    EXPECT_EQ(readFile(outside), "untouched");
}

// A writer killed before its rename leaves its temporary file, secret and all: the next open of
// the store removes it (a planted link too, without touching what it points at), and the entry
// holds the secret before or after that write.
TEST_F(StorageCredential, AKilledWriteLeavesNoSecretInATemporaryFilePastTheNextOpen) {
    ASSERT_TRUE(store_.set("password", "before"));
    const std::string temp = store_.entryPath("password") + ".tmp";
    std::ofstream(temp) << "half-written-secret";
    const std::string outside = parent_.path() + "/outside.txt";
    std::ofstream(outside) << "untouched";
    fs::create_symlink(outside, store_.entryPath("other") + ".tmp");

    FileCredentialStore reopened(parent_.path());
    for (const auto& entry : fs::directory_iterator(store_.folder()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
    EXPECT_EQ(reopened.get("password").value_or(""), "before");
    EXPECT_EQ(readFile(outside), "untouched");

    // A real writer, killed while it rewrites the entry over and over.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        FileCredentialStore writer(parent_.path());
        for (;;) writer.set("password", "after");
    }
    ::usleep(20000);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    FileCredentialStore afterKill(parent_.path());
    for (const auto& entry : fs::directory_iterator(store_.folder()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
    const std::string secret = afterKill.get("password").value_or("");
    EXPECT_TRUE(secret == "before" || secret == "after") << secret;
}

}  // namespace
