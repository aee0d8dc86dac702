#include "engine/archive/ZipReader.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <filesystem>
#include <set>

#include "engine/base/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

zip_t* zipOf(void* z) {
    return static_cast<zip_t*>(z);
}

std::string hexOf(const unsigned char* digest, unsigned length) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < length; ++i) {
        out += kDigits[digest[i] >> 4];
        out += kDigits[digest[i] & 0xf];
    }
    return out;
}

// The entry's file type from its Unix mode, where the archive recorded one: 0 when none.
unsigned unixFileType(zip_t* z, zip_uint64_t index) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(z, index, 0, &opsys, &attributes) != 0) return 0;
    if (opsys != ZIP_OPSYS_UNIX) return 0;
    return (attributes >> 16) & S_IFMT;
}

struct FdClose {
    int fd = -1;
    ~FdClose() {
        if (fd >= 0) ::close(fd);
    }
};

struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

// Little-endian fields of the zip format.
uint32_t le16(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}
uint32_t le32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool readAt(int fd, uint64_t offset, size_t size, std::string& out) {
    out.resize(size);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, out.data() + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool ZipReader::checkShape(const std::string& path, std::string& error) {
    constexpr size_t kEndRecord = 22, kDirectoryHeader = 46, kLongestComment = 0xffff;
    constexpr uint64_t kLongestDirectory = 16u << 20;
    FdClose file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    struct stat st {};
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "the archive cannot be read";
        return false;
    }
    const uint64_t size = static_cast<uint64_t>(st.st_size);
    if (size < kEndRecord) {
        error = "too short for a zip archive";
        return false;
    }
    // The end record: the last 22 bytes before a comment of up to 64 KiB that runs to the end.
    const uint64_t tailStart = size > kEndRecord + kLongestComment ? size - kEndRecord - kLongestComment : 0;
    std::string tail;
    if (!readAt(file.fd, tailStart, static_cast<size_t>(size - tailStart), tail)) {
        error = "the archive cannot be read";
        return false;
    }
    const auto* t = reinterpret_cast<const unsigned char*>(tail.data());
    size_t end = std::string::npos;
    for (size_t at = tail.size() - kEndRecord + 1; at-- > 0;) {
        if (le32(t + at) == 0x06054b50 && at + kEndRecord + le16(t + at + 20) == tail.size()) {
            end = at;
            break;
        }
    }
    if (end == std::string::npos) {
        error = "no end record of a zip archive";
        return false;
    }
    const unsigned char* e = t + end;
    const uint32_t entries = le16(e + 10), directorySize = le32(e + 12), directoryOffset = le32(e + 16);
    const uint64_t endOffset = tailStart + end;
    if (le16(e + 4) != 0 || le16(e + 6) != 0 || le16(e + 8) != entries) {
        error = "a zip archive over several disks";
        return false;
    }
    if (entries == 0xffff || directorySize == 0xffffffff || directoryOffset == 0xffffffff) {
        error = "a zip64 archive";
        return false;
    }
    if (uint64_t(directoryOffset) + directorySize != endOffset || directorySize > kLongestDirectory) {
        error = "the central directory does not end where the end record starts";
        return false;
    }
    std::string directory;
    if (!readAt(file.fd, directoryOffset, directorySize, directory)) {
        error = "the archive cannot be read";
        return false;
    }
    // Every directory entry whole, the count as the end record says, each local header before it.
    const auto* d = reinterpret_cast<const unsigned char*>(directory.data());
    size_t at = 0;
    for (uint32_t i = 0; i < entries; ++i) {
        if (directory.size() - at < kDirectoryHeader || le32(d + at) != 0x02014b50) {
            error = "central directory entry " + std::to_string(i) + " is broken";
            return false;
        }
        const unsigned char* h = d + at;
        const size_t length = kDirectoryHeader + le16(h + 28) + le16(h + 30) + le16(h + 32);
        const uint32_t packed = le32(h + 20), unpacked = le32(h + 24), local = le32(h + 42);
        if (directory.size() - at < length || le16(h + 28) == 0 || packed == 0xffffffff ||
            unpacked == 0xffffffff || local == 0xffffffff ||
            uint64_t(local) + 30 + packed > directoryOffset) {
            error = "central directory entry " + std::to_string(i) + " lies outside the archive";
            return false;
        }
        at += length;
    }
    if (at != directory.size()) {
        error = "the central directory holds more than its entries";
        return false;
    }
    return true;
}

ZipFailure createFoldersBelow(const std::string& root, const std::string& relative, std::string& error) {
    fs::path at = root;
    for (const auto& part : fs::path(relative)) {
        if (part.has_root_path() || part == ".." || part == ".") {
            error = "\"" + relative + "\" leaves \"" + root + "\"";
            return ZipFailure::BadEntry;
        }
        at /= part;
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(at, ec);
        if (fs::is_symlink(st) || (fs::exists(st) && !fs::is_directory(st))) {
            error = "\"" + at.string() + "\" is a link or not a folder";
            return ZipFailure::BadEntry;
        }
        if (fs::exists(st)) continue;
        if (!fs::create_directory(at, ec) && ec) {
            error = "cannot create \"" + at.string() + "\": " + ec.message();
            return ZipFailure::Write;
        }
    }
    return ZipFailure::None;
}

struct ZipReader::Stream {
    zip_file_t* file = nullptr;
    ~Stream() {
        if (file) zip_fclose(file);
    }
};

bool ZipReader::isSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    if (name.back() == '/') name.remove_suffix(1);  // a folder entry
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string_view::npos) slash = name.size();
        const std::string_view part = name.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

std::unique_ptr<ZipReader> ZipReader::open(const std::string& path, const ZipLimits& limits,
                                           std::string& error) {
    if (!checkShape(path, error)) {
        error = "not a readable zip archive: " + error;
        return nullptr;
    }
    int code = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        error = std::string("not a readable zip archive: ") + zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return nullptr;
    }
    std::unique_ptr<ZipReader> reader(new ZipReader);
    reader->zip_ = z;

    const zip_int64_t count = zip_get_num_entries(z, 0);
    uint64_t total = 0;
    std::set<std::string> seen;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE)) {
            error = "entry " + std::to_string(i) + " cannot be read";
            return nullptr;
        }
        ZipEntry entry;
        entry.name = st.name;
        entry.size = st.size;
        entry.folder = !entry.name.empty() && entry.name.back() == '/';
        if (!isSafeName(entry.name)) {
            error = "entry \"" + entry.name + "\" has an unsafe name";
            return nullptr;
        }
        const unsigned type = unixFileType(z, static_cast<zip_uint64_t>(i));
        if (type != 0 && type != (entry.folder ? S_IFDIR : S_IFREG)) {
            error = "entry \"" + entry.name + "\" is a link or a special file";
            return nullptr;
        }
        if (!seen.insert(entry.name).second) {
            error = "entry \"" + entry.name + "\" appears twice";
            return nullptr;
        }
        if (entry.size > limits.maxEntryBytes) {
            error = "entry \"" + entry.name + "\" is larger than " + std::to_string(limits.maxEntryBytes) +
                    " bytes";
            return nullptr;
        }
        total += entry.size;
        if (total > limits.maxTotalBytes) {
            error = "entries add up to more than " + std::to_string(limits.maxTotalBytes) + " bytes";
            return nullptr;
        }
        reader->entries_.push_back(std::move(entry));
        reader->indexes_.push_back(static_cast<uint64_t>(i));
    }
    return reader;
}

ZipReader::~ZipReader() {
    if (zip_) zip_discard(zipOf(zip_));
}

const ZipEntry* ZipReader::find(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

template <class Sink>
ZipFailure ZipReader::copyEntry(std::string_view name, Sink&& sink, std::string& error) const {
    size_t at = 0;
    while (at < entries_.size() && entries_[at].name != name) ++at;
    if (at == entries_.size()) {
        error = "no entry \"" + std::string(name) + "\"";
        return ZipFailure::BadEntry;
    }
    const ZipEntry& entry = entries_[at];
    if (entry.folder) {
        error = "\"" + entry.name + "\" is a folder";
        return ZipFailure::BadEntry;
    }
    Stream stream;
    stream.file = zip_fopen_index(zipOf(zip_), indexes_[at], 0);
    if (!stream.file) {
        error = "cannot open \"" + entry.name + "\": " + zip_strerror(zipOf(zip_));
        return ZipFailure::BadEntry;
    }
    char buffer[64 * 1024];
    uint64_t done = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(stream.file, buffer, sizeof buffer);
        if (n < 0) {
            error = "cannot read \"" + entry.name + "\": " + zip_file_strerror(stream.file);
            return ZipFailure::BadEntry;
        }
        if (n == 0) break;
        done += static_cast<uint64_t>(n);
        if (done > entry.size) {
            error = "\"" + entry.name + "\" is longer than it claims";
            return ZipFailure::BadEntry;
        }
        if (!sink(buffer, static_cast<size_t>(n))) {
            error = "cannot write \"" + entry.name + "\"";
            return ZipFailure::Write;
        }
    }
    const int closed = zip_fclose(stream.file);  // reports a bad checksum
    stream.file = nullptr;
    if (closed != 0 || done != entry.size) {
        error = "\"" + entry.name + "\" is damaged";
        return ZipFailure::BadEntry;
    }
    return ZipFailure::None;
}

std::optional<std::string> ZipReader::read(std::string_view name, std::string& error) const {
    std::string bytes;
    const ZipFailure failure = copyEntry(
        name,
        [&](const char* data, size_t n) {
            bytes.append(data, n);
            return true;
        },
        error);
    if (failure != ZipFailure::None) return std::nullopt;
    return bytes;
}

ZipFailure ZipReader::extract(std::string_view name, const std::string& folder, std::string& sha256,
                              std::string& error) const {
    if (!isSafeName(name) || name.back() == '/') {
        error = "entry \"" + std::string(name) + "\" has an unsafe name";
        return ZipFailure::BadEntry;
    }
    const fs::path relative = fs::path(std::string(name)).lexically_normal();
    std::error_code ec;
    const fs::path root = fs::canonical(folder, ec);
    if (ec) {
        error = "no folder \"" + folder + "\"";
        return ZipFailure::Write;
    }
    if (ZipFailure f = createFoldersBelow(root.string(), relative.parent_path().string(), error);
        f != ZipFailure::None)
        return f;
    const fs::path target = root / relative;
    const fs::file_status existing = fs::symlink_status(target, ec);
    if (fs::is_symlink(existing) || fs::is_directory(existing)) {
        error = "\"" + target.string() + "\" is a link or a folder";
        return ZipFailure::BadEntry;
    }

    std::string temp = target.string() + ".XXXXXX";
    FdClose out;
    out.fd = ::mkstemp(temp.data());
    if (out.fd < 0) {
        error = "cannot write \"" + target.string() + "\"";
        return ZipFailure::Write;
    }
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> md(EVP_MD_CTX_new());
    if (!md || EVP_DigestInit_ex(md.get(), EVP_sha256(), nullptr) != 1) {
        ::unlink(temp.c_str());
        error = "no digest";
        return ZipFailure::Write;
    }
    ZipFailure failure = copyEntry(
        name,
        [&](const char* data, size_t n) {
            if (EVP_DigestUpdate(md.get(), data, n) != 1) return false;
            while (n > 0) {
                const ssize_t w = ::write(out.fd, data, n);
                if (w <= 0) return false;
                data += w;
                n -= static_cast<size_t>(w);
            }
            return true;
        },
        error);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    if (failure == ZipFailure::None && (EVP_DigestFinal_ex(md.get(), digest, &length) != 1 ||
                                        ::fchmod(out.fd, 0644) != 0 || ::fsync(out.fd) != 0)) {
        failure = ZipFailure::Write;
        error = "cannot write \"" + target.string() + "\"";
    }
    const int fd = out.fd;
    out.fd = -1;
    if (::close(fd) != 0 && failure == ZipFailure::None) {
        failure = ZipFailure::Write;
        error = "cannot write \"" + target.string() + "\"";
    }
    if (failure == ZipFailure::None) {
        fs::rename(temp, target, ec);
        if (ec) {
            failure = ZipFailure::Write;
            error = "cannot rename to \"" + target.string() + "\": " + ec.message();
        }
    }
    if (failure != ZipFailure::None) {
        fs::remove(temp, ec);
        return failure;
    }
    sha256 = hexOf(digest, length);
    return ZipFailure::None;
}

}  // namespace engine
