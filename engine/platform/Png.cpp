#include "engine/platform/Png.h"

#include <zlib.h>

#include <array>
#include <cstring>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t readBE32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void putBE32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void putChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    putBE32(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    putBE32(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::optional<Size> readPngSize(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return std::nullopt;
    uint8_t head[24];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    if (std::memcmp(head, kSignature.data(), kSignature.size()) != 0 ||
        std::memcmp(head + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    return Size(static_cast<float>(readBE32(head + 16)), static_cast<float>(readBE32(head + 20)));
}

bool writePng(const std::string& fullPath, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        logf("writePng: bad image %d x %d with %zu bytes for \"%s\"", width, height, rgba.size(),
             fullPath.c_str());
        return false;
    }
    // Each row is prefixed with filter type 0 (none).
    const size_t rowBytes = size_t(width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rgba.begin() + y * rowBytes, rgba.begin() + (y + 1) * rowBytes);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED) !=
        Z_OK) {
        logf("writePng: compression failed for \"%s\"", fullPath.c_str());
        return false;
    }
    packed.resize(packedSize);

    std::vector<uint8_t> file(kSignature.begin(), kSignature.end());
    std::vector<uint8_t> ihdr;
    putBE32(ihdr, static_cast<uint32_t>(width));
    putBE32(ihdr, static_cast<uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    putChunk(file, "IHDR", ihdr);
    putChunk(file, "IDAT", packed);
    putChunk(file, "IEND", {});
    return FileUtils::getInstance()->writeDataToFile(file, fullPath);
}

}  // namespace engine
