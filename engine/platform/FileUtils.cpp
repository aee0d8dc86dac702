/*
 * Turns resource names into full paths, reads files whole and replaces them through a temporary.
 * Every lookup goes through resolve, which tests the disk each time and remembers nothing. Callers
 * that do cache results rely on filesGeneration_, which the setters and successful writes raise.
 * Folder strings are stored with their final slash, so a lookup is plain concatenation.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"

namespace engine {
namespace {

// An empty path stays empty: adding a slash would turn the current folder into the file system
// root.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

std::string defaultWritablePath() {
    // A variable that is set but empty counts as unset, and the next one is tried.
    if (const char* dir = std::getenv("RK_WRITABLE_DIR"); dir && *dir) return withSlash(dir);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return withSlash(xdg) + "rk/";
    if (const char* home = std::getenv("HOME"); home && *home) return withSlash(home) + ".local/share/rk/";
    return "./rk-data/";
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

template <class Container>
bool readWhole(const std::string& path, Container& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    // tellg gives -1 when the position cannot be had, which must not reach resize as a huge
    // unsigned size.
    if (size < 0) return false;
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<size_t>(size));
    if (size > 0) in.read(reinterpret_cast<char*>(out.data()), size);
    // A read that comes up short sets the stream's fail bit, so a file that shrank meanwhile gives
    // false.
    return static_cast<bool>(in);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils;
    return instance;
}

FileUtils::FileUtils() {
    reset();
}

void FileUtils::reset() {
    ++filesGeneration_;
    defaultRoot_.clear();
    searchPaths_.clear();
    writablePath_ = defaultWritablePath();
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
    ++filesGeneration_;
    // Search paths added earlier were already joined to the old root and do not follow this
    // change, so set the root before them.
    defaultRoot_ = withSlash(path);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    ++filesGeneration_;
    searchPaths_.clear();
    for (const auto& p : paths) addSearchPath(p);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    ++filesGeneration_;
    // With the root "/app/", "maps" becomes "/app/maps/", while "/data" becomes "/data/" whatever
    // the root is. Only an empty path with an empty root stays empty, and the next line makes it
    // "./".
    std::string full = withSlash(isAbsolutePath(path) ? path : defaultRoot_ + path);
    if (full.empty()) full = "./";
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), full);
    } else {
        searchPaths_.push_back(full);
    }
}

void FileUtils::setWritablePath(const std::string& path) {
    if (path.empty()) {
        logLine("FileUtils::setWritablePath: empty path ignored");
        return;
    }
    ++filesGeneration_;
    writablePath_ = withSlash(path);
}

std::string FileUtils::resolve(const std::string& filename) const {
    if (filename.empty()) return {};
    // An absolute name is tested as it is and never falls back to the search paths.
    if (isAbsolutePath(filename)) return isRegularFile(filename) ? filename : std::string();
    std::string candidate = defaultRoot_ + filename;
    if (isRegularFile(candidate)) return candidate;
    for (const auto& dir : searchPaths_) {
        candidate = dir + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    std::string found = resolve(filename);
    if (found.empty()) logf("FileUtils: file not found: \"%s\"", filename.c_str());
    return found;
}

std::string FileUtils::findFullPath(const std::string& filename) const {
    return resolve(filename);
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !resolve(filename).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An empty string comes back for an empty file as well as for a missing or unreadable one; use
// isFileExist to tell them apart.
std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    std::string out;
    if (!path.empty() && !readWhole(path, out)) {
        logf("FileUtils: cannot read \"%s\"", path.c_str());
        out.clear();
    }
    return out;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    std::vector<uint8_t> out;
    if (!path.empty() && !readWhole(path, out)) {
        logf("FileUtils: cannot read \"%s\"", path.c_str());
        out.clear();
    }
    return out;
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    return writeBytes(data.data(), data.size(), fullPath);
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const {
    return writeBytes(reinterpret_cast<const char*>(data.data()), data.size(), fullPath);
}

bool FileUtils::writeBytes(const char* data, size_t size, const std::string& fullPath) const {
    if (fullPath.empty()) {
        logLine("FileUtils: write to an empty path refused");
        return false;
    }
    // A crash mid-write leaves the old file whole: write a temporary, flush it, rename it over.
    std::string temp = fullPath + ".tmp" + std::to_string(::getpid());
    // The temporary lies beside the target, because rename cannot cross file systems, and the
    // process id keeps two processes from writing to the same one.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logf("FileUtils: cannot write \"%s\": %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    size_t done = 0;
    while (done < size) {
        // write may take only part of the data, so the loop carries on from `done`.
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // The data must be on disk before the rename, or a crash could leave the new name on
    // incomplete content. close runs even when a step before it failed, so the descriptor does not
    // leak.
    bool ok = done == size && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), fullPath.c_str()) != 0) ok = false;
    // Raised only after the rename, when the new content is what readers find. The counter is
    // mutable because writing is const.
    if (ok) ++filesGeneration_;
    if (!ok) {
        logf("FileUtils: cannot write \"%s\": %s", fullPath.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
    }
    return ok;
}

bool FileUtils::createDirectory(const std::string& path) const {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // The folder's existence decides, not ec, so a folder that was already there counts as
    // success.
    if (isDirectoryExist(path)) return true;
    logf("FileUtils: cannot create folder \"%s\": %s", path.c_str(), ec.message().c_str());
    return false;
}

}  // namespace engine
