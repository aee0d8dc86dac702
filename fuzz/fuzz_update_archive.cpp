// Fuzz target over the update archive (ZipReader): the check of its outer
// shape and libzip's reading behind it, then every entry's checks, reads and
// extraction. Raw bytes seldom get past the shape check, so half of the inputs
// are turned into a well-formed archive first: the input names the entries,
// their bytes, their methods and attributes, and the sizes and offsets the
// headers claim (true or false), so libzip and the entry checks see archives
// that look right and lie in their details.
//
// Input: the first byte's low bit picks raw (0) or built (1). Beyond "no
// crash": nothing is written outside the extraction folder, a read never
// yields more bytes than its entry claims, and an entry that extracts has the
// digest of the bytes read.

#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "engine/archive/ZipReader.h"
#include "engine/base/Log.h"
#include "engine/net/Sha256.h"

namespace fs = std::filesystem;

namespace {

struct Paths {
    std::string root;
    std::string archive;
    std::string out;
};

Paths& paths() {
    static Paths p = [] {
        const std::string root = makeFuzzFolder("rk-fuzz-zip");
        return Paths{root, root + "/in.zip", root + "/out"};
    }();
    return p;
}

// Reads from the input, giving 0s once it runs out.
class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    uint16_t u16() { return static_cast<uint16_t>(byte() | byte() << 8); }
    std::string bytes(size_t n) {
        std::string out;
        while (n-- > 0 && at_ < size_) out += static_cast<char>(data_[at_++]);
        return out;
    }
    bool empty() const { return at_ >= size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

void put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}
void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// An archive of up to eight entries, each field true unless the input says to lie.
std::string buildArchive(Input& in) {
    static const char* const kNames[] = {"a.txt", "res/b.json", "res/", "../up",
                                         "/abs",  "res/./c",    "d\\e", ""};
    std::string local, directory;
    const int count = in.byte() % 9;
    for (int i = 0; i < count; ++i) {
        const uint8_t flags = in.byte();
        std::string name = flags & 1 ? in.bytes(in.byte() % 24) : kNames[in.byte() % 8];
        std::string plain = in.bytes(in.byte());
        const bool deflate = flags & 2;
        std::string packed = plain;
        if (deflate) {
            uLongf n = compressBound(static_cast<uLong>(plain.size()));
            std::string z(n, '\0');
            compress2(reinterpret_cast<Bytef*>(z.data()), &n, reinterpret_cast<const Bytef*>(plain.data()),
                      static_cast<uLong>(plain.size()), 6);
            packed = z.substr(2, n > 6 ? n - 6 : 0);  // raw deflate: no zlib header and checksum
        }
        const uint32_t crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(plain.data()), static_cast<uInt>(plain.size())));
        uint32_t claimedSize = static_cast<uint32_t>(plain.size()),
                 claimedPacked = static_cast<uint32_t>(packed.size());
        if (flags & 4) claimedSize = in.u16() | uint32_t(in.byte()) << 16;
        if (flags & 8) claimedPacked = in.u16();
        const uint32_t crcClaim = flags & 16 ? crc ^ in.u16() : crc;
        const uint32_t attributes = flags & 32 ? uint32_t(in.u16()) << 16 : 0100644u << 16;
        const uint32_t offset = static_cast<uint32_t>(local.size()) + (flags & 64 ? in.byte() : 0);
        const uint16_t method = deflate ? 8 : (flags & 128 ? in.byte() : 0);

        local += "PK\x03\x04";
        put16(local, 20);
        put16(local, 0);
        put16(local, method);
        put32(local, 0);
        put32(local, crcClaim);
        put32(local, claimedPacked);
        put32(local, claimedSize);
        put16(local, static_cast<uint32_t>(name.size()));
        put16(local, 0);
        local += name;
        local += packed;

        directory += "PK\x01\x02";
        put16(directory, 3 << 8 | 20);  // made on Unix
        put16(directory, 20);
        put16(directory, 0);
        put16(directory, method);
        put32(directory, 0);
        put32(directory, crcClaim);
        put32(directory, claimedPacked);
        put32(directory, claimedSize);
        put16(directory, static_cast<uint32_t>(name.size()));
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, attributes);
        put32(directory, offset);
        directory += name;
    }
    std::string archive = local + directory;
    archive += "PK\x05\x06";
    put16(archive, 0);
    put16(archive, 0);
    put16(archive, static_cast<uint32_t>(count));
    put16(archive, static_cast<uint32_t>(count));
    put32(archive, static_cast<uint32_t>(directory.size()));
    put32(archive, static_cast<uint32_t>(local.size()));
    put16(archive, 0);
    return archive;
}

// Every file below `folder`, and whether anything lies elsewhere in the fuzz folder.
void checkNothingEscaped(const Paths& p) {
    for (const auto& e : fs::recursive_directory_iterator(p.root)) {
        const std::string path = e.path().string();
        if (path == p.archive || path == p.out) continue;
        if (path.rfind(p.out + "/", 0) != 0) std::abort();
        if (fs::is_symlink(e.symlink_status())) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](std::string_view) {});
    paths();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Paths& p = paths();
    Input in(data + 1, size - 1);
    const std::string archive =
        data[0] & 1 ? buildArchive(in) : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    {
        std::ofstream f(p.archive, std::ios::binary | std::ios::trunc);
        f.write(archive.data(), static_cast<std::streamsize>(archive.size()));
    }
    std::error_code ec;
    fs::remove_all(p.out, ec);
    fs::create_directory(p.out, ec);

    engine::ZipLimits limits;
    limits.maxEntryBytes = 1 << 20;
    limits.maxTotalBytes = 4 << 20;
    std::string error;
    std::unique_ptr<engine::ZipReader> reader = engine::ZipReader::open(p.archive, limits, error);
    if (!reader) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const engine::ZipEntry& entry : reader->entries()) {
        if (!engine::ZipReader::isSafeName(entry.name) || entry.size > limits.maxEntryBytes) std::abort();
        std::optional<std::string> bytes = reader->read(entry.name, error);
        if (bytes && bytes->size() != entry.size) std::abort();
        std::string digest;
        if (reader->extract(entry.name, p.out, digest, error) == engine::ZipFailure::None) {
            if (!bytes || digest != engine::sha256Hex(*bytes)) std::abort();
        }
    }
    checkNothingEscaped(p);
    return 0;
}
