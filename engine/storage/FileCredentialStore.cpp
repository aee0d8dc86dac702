/*
 * Keeps secrets as files of one folder, named after the hex form of their key and readable by
 * their owner only. Constructing the store clears half-written leftovers. A set first makes sure
 * of the folder, then writes, syncs and renames a temporary file and syncs the folder, while get
 * and remove go straight to the entry's path and report a missing entry without a log line. The
 * object holds just the folder's path, so the files themselves are the state.
 */
#include "engine/storage/FileCredentialStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;
// At the limit the hex form is 200 characters, and the longer suffix of 9 makes it 209, below the
// 255 bytes that common file systems allow for a name.
constexpr size_t kMaxKeyBytes = 100;                   // hex doubles it; stays well inside a file name
constexpr const char* kTemporarySuffix = ".cred.tmp";  // an entry's name while it is written

std::string hexOf(std::string_view bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The bytes are taken as unsigned because a signed char of 0x80 or more would give a negative
    // index. As an example, the key "a/" becomes "612f", with no slash left in it.
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 0xf];
    }
    return out;
}

bool validKey(std::string_view key, const char* op) {
    if (key.empty() || key.size() > kMaxKeyBytes) {
        logf("credentials: %s with a key of %zu bytes refused (1 to %zu)", op, key.size(), kMaxKeyBytes);
        return false;
    }
    return true;
}

// A write may take fewer bytes than asked for, so this goes on from where the last one stopped
// until nothing is left. A call interrupted by a signal is repeated; an empty secret writes
// nothing and succeeds.
bool writeAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// A rename or an unlink changes the folder, not the file, so the folder needs its own sync to keep
// that change through a power cut. This is best effort: its failure does not change the caller's
// result.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileCredentialStore::FileCredentialStore(const std::string& parentFolder)
    : folder_((std::filesystem::path(parentFolder) / kFolderName).string()) {
    removeStaleTemporaries();
}

// A writer killed between writing its temporary file and the rename leaves a secret in it; it
// goes when the store is next opened. Links are removed, never followed.
void FileCredentialStore::removeStaleTemporaries() {
    struct stat st {};
    // With lstat a link standing in for the folder fails the S_ISDIR test, so nothing behind it is
    // deleted. On a first run the folder does not exist yet and there is nothing to do.
    if (::lstat(folder_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        // The length test comes first so the subtraction below cannot wrap around. Finished
        // entries end in ".cred" and do not match.
        if (name.size() > std::strlen(kTemporarySuffix) &&
            name.compare(name.size() - std::strlen(kTemporarySuffix), std::string::npos, kTemporarySuffix) ==
                0) {
            ::unlink(entry.path().c_str());
        }
    }
}

// The key "ab" gives "6162.cred" inside the folder. Different keys have different hex forms, so
// two keys cannot share an entry.
std::string FileCredentialStore::entryPath(std::string_view key) const {
    return folder_ + "/" + hexOf(key) + ".cred";
}

// The folder must be ours and closed to others; a wider mode is tightened.
bool FileCredentialStore::ensureFolder() {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(folder_).parent_path();
    // The error is not looked at here: without a parent the mkdir below fails and reports it.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // An existing name is accepted at this point, whatever it is; the lstat below decides whether
    // it is usable.
    if (::mkdir(folder_.c_str(), kFolderMode) != 0 && errno != EEXIST) {
        int err = errno;
        logf("credentials: cannot create %s: %s", folder_.c_str(), std::strerror(err));
        return false;
    }
    struct stat st {};
    if (::lstat(folder_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
        logf("credentials: %s is not a folder owned by this user; refused", folder_.c_str());
        return false;
    }
    // A folder of mode 0755 is brought to 0700 here, and so is one that is narrower than 0700.
    if ((st.st_mode & 0777) != kFolderMode) {
        if (::chmod(folder_.c_str(), kFolderMode) != 0) {
            logf("credentials: cannot restrict %s: %s", folder_.c_str(), std::strerror(errno));
            return false;
        }
        logf("credentials: %s was open to others; restricted to its owner", folder_.c_str());
    }
    return true;
}

bool FileCredentialStore::set(std::string_view key, std::string_view secret) {
    if (!validKey(key, "set") || !ensureFolder()) return false;
    std::string target = entryPath(key);
    std::string temp = folder_ + "/" + hexOf(key) + kTemporarySuffix;

    // O_EXCL makes the open fail unless it creates the file itself, so the secret never goes into
    // a file or link that was already there.
    int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temp.c_str(), flags, kFileMode);
    if (fd < 0 && errno == EEXIST) {
        // Left by a writer that died before its rename.
        ::unlink(temp.c_str());
        fd = ::open(temp.c_str(), flags, kFileMode);
    }
    if (fd < 0) {
        int err = errno;
        logf("credentials: cannot create an entry for key \"%s\": %s", std::string(key).c_str(),
             std::strerror(err));
        return false;
    }
    // The umask can only narrow the mode; make it exact before the secret goes in.
    bool ok = ::fchmod(fd, kFileMode) == 0 && writeAll(fd, secret) && ::fsync(fd) == 0;
    // Saved before close, which may overwrite errno.
    int savedErrno = errno;
    // The close stands on the left of the && so that it runs even when an earlier step failed.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        logf("credentials: cannot store key \"%s\": %s", std::string(key).c_str(), std::strerror(savedErrno));
        return false;
    }
    // Only after this sync should the new name be expected to survive a power cut.
    syncFolder(folder_);
    return true;
}

std::optional<std::string> FileCredentialStore::get(std::string_view key) {
    if (!validKey(key, "get")) return std::nullopt;
    std::string path = entryPath(key);
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        // An absent entry is an ordinary answer, so it is not logged.
        if (err != ENOENT)
            logf("credentials: cannot read key \"%s\": %s", std::string(key).c_str(), std::strerror(err));
        return std::nullopt;
    }
    struct stat st {};
    // The checks use the open descriptor, not the path, so they hold for the very file that is
    // read below even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        logf("credentials: entry for key \"%s\" is not a file owned by this user; ignored",
             std::string(key).c_str());
        ::close(fd);
        return std::nullopt;
    }
    if ((st.st_mode & 0777) != kFileMode) {
        ::fchmod(fd, kFileMode);
        logf("credentials: entry for key \"%s\" was open to others; restricted to its owner",
             std::string(key).c_str());
    }
    std::string secret;
    char buffer[4096];
    // Reads to the end of the file, whatever bytes it holds. An empty file gives an empty secret,
    // which differs from no value.
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            logf("credentials: cannot read key \"%s\": %s", std::string(key).c_str(), std::strerror(err));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        secret.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return secret;
}

bool FileCredentialStore::remove(std::string_view key) {
    if (!validKey(key, "remove")) return false;
    std::string path = entryPath(key);
    if (::unlink(path.c_str()) != 0) {
        int err = errno;
        if (err == ENOENT) return true;
        logf("credentials: cannot remove key \"%s\": %s", std::string(key).c_str(), std::strerror(err));
        return false;
    }
    syncFolder(folder_);
    return true;
}

}  // namespace engine
