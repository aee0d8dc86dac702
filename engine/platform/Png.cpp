/*
 * Reads a PNG's size and writes RGBA buffers as PNG files through libpng's simplified API, where
 * one png_image struct carries the description, the state and the error text of a call. Writing
 * checks the buffer first, then encodes in memory, then hands the bytes to FileUtils.
 */
#include "engine/platform/Png.h"

#include <png.h>

#include <climits>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

std::optional<Size> readPngSize(const std::string& fullPath) {
    // The simplified API reads the signature and the header, no pixels.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, fullPath.c_str())) return std::nullopt;
    const Size size(static_cast<float>(png.width), static_cast<float>(png.height));
    // A successful begin leaves read state allocated inside `png`; as no finishing read follows,
    // it has to be freed here.
    png_image_free(&png);
    return size;
}

bool writePng(const std::string& fullPath, int width, int height, const std::vector<uint8_t>& rgba) {
    // libpng gets a bare pointer, so the exact byte count is what keeps it from reading past the
    // end of `rgba`.
    if (width <= 0 || height <= 0 || width > INT_MAX / 4 ||
        rgba.size() != size_t(width) * size_t(height) * 4) {
        logf("writePng: bad image %d x %d with %zu bytes for \"%s\"", width, height, rgba.size(),
             fullPath.c_str());
        return false;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_RGBA;
    // The whole file is made in memory first, so it is written whole or not at all.
    png_alloc_size_t bytes = 0;
    // With a null buffer this call just works out the encoded size; the next one fills the buffer.
    if (!png_image_write_to_memory(&png, nullptr, &bytes, 0, rgba.data(), 0, nullptr)) {
        logf("writePng: cannot encode \"%s\": %s", fullPath.c_str(), png.message);
        return false;
    }
    std::vector<uint8_t> file(bytes);
    if (!png_image_write_to_memory(&png, file.data(), &bytes, 0, rgba.data(), 0, nullptr)) {
        logf("writePng: cannot encode \"%s\": %s", fullPath.c_str(), png.message);
        return false;
    }
    file.resize(bytes);
    return FileUtils::getInstance()->writeDataToFile(file, fullPath);
}

}  // namespace engine
