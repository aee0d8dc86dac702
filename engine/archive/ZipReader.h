#pragma once
// Reads zip archives (libzip) that come from outside, so that no entry can
// write anywhere but below the folder it is extracted to.
//
// open() refuses the whole archive when any entry is unsafe: a name that is
// empty, absolute, holds a drive letter, a backslash, a NUL, an empty, "." or
// ".." component; an entry that is a symbolic link or any other non-regular
// file; an entry larger than ZipLimits::maxEntryBytes; entries that add up to
// more than ZipLimits::maxTotalBytes. Sizes are the archive's own claims, and
// reading never yields more bytes than an entry claims.
//
// Entry names ending in '/' are folders; they are listed and never extracted.
//
// Before libzip reads the archive, its outer shape is checked from the file's
// bytes (checkShape): one end record, one disk, no zip64, a central directory
// that ends where the end record starts and holds exactly the entries it
// counts, each whole, with its local header and data before the directory.
// Update packages are far below zip64's sizes; anything else is refused.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ZipLimits {
    uint64_t maxEntryBytes = 64ull << 20;   // one entry, uncompressed
    uint64_t maxTotalBytes = 256ull << 20;  // all entries, uncompressed
};

// Why an extraction failed: the archive's fault, or the disk's.
enum class ZipFailure { None, BadEntry, Write };

struct ZipEntry {
    std::string name;
    uint64_t size = 0;  // uncompressed bytes
    bool folder = false;
};

// Creates root/relative one folder at a time; a component that already exists
// as a link or a file is refused (BadEntry), a folder that cannot be made is Write.
ZipFailure createFoldersBelow(const std::string& root, const std::string& relative, std::string& error);

class ZipReader {
public:
    // The archive at `path`, or nothing with `error` saying why it was refused.
    static std::unique_ptr<ZipReader> open(const std::string& path, const ZipLimits& limits,
                                           std::string& error);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    const std::vector<ZipEntry>& entries() const { return entries_; }
    const ZipEntry* find(std::string_view name) const;

    // The bytes of one file entry; nothing (error set) when missing, a folder,
    // unreadable, or not of its claimed size.
    std::optional<std::string> read(std::string_view name, std::string& error) const;

    // Writes one file entry to folder/name (parents created; a temporary file
    // renamed into place) and sets `sha256` to the digest of its bytes as
    // lower-case hex. BadEntry when the entry is missing, damaged, or its path
    // would leave `folder` (also through a link that already exists below it);
    // Write when the disk refused. Nothing is left at the target on failure.
    ZipFailure extract(std::string_view name, const std::string& folder, std::string& sha256,
                       std::string& error) const;

    // Whether a name passes the rules above (a trailing '/' allowed for folders).
    static bool isSafeName(std::string_view name);
    // Whether the file has the outer shape above; `error` says why not.
    static bool checkShape(const std::string& path, std::string& error);

private:
    ZipReader() = default;
    struct Stream;
    template <class Sink>
    ZipFailure copyEntry(std::string_view name, Sink&& sink, std::string& error) const;

    void* zip_ = nullptr;  // zip_t*
    std::vector<ZipEntry> entries_;
    std::vector<uint64_t> indexes_;  // libzip index of each entry
};

}  // namespace engine
