/*
 * Moves pictures between PNG files and memory and reads single pixels. Loading takes two libpng
 * steps, header and then pixels, so that the size is checked before memory is taken for it.
 */
#include "engine/render/Image.h"

#include <png.h>

#include "engine/base/Log.h"
#include "engine/platform/Png.h"

namespace engine {

Color4B Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // Widened before multiplying so that int cannot overflow. At width 100, pixel (3, 2) starts at
    // byte (200 + 3) * 4 = 812.
    const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

std::optional<Image> loadPngImage(const std::string& fullPath) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, fullPath.c_str())) {
        logf("loadPngImage: \"%s\": %s", fullPath.c_str(), png.message);
        return std::nullopt;
    }
    if (png.width == 0 || png.height == 0 || png.width > kMaxImageSide || png.height > kMaxImageSide) {
        logf("loadPngImage: \"%s\": %u x %u pixels refused", fullPath.c_str(), png.width, png.height);
        // The first step left the decoder open, so leaving before the second has to free it.
        png_image_free(&png);
        return std::nullopt;
    }
    // Set before the buffer is sized: PNG_IMAGE_SIZE depends on it, and it makes libpng convert to
    // four 8-bit channels.
    png.format = PNG_FORMAT_RGBA;
    Image image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        logf("loadPngImage: \"%s\": %s", fullPath.c_str(), png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

bool savePngImage(const Image& image, const std::string& fullPath) {
    return writePng(fullPath, image.width, image.height, image.rgba);
}

}  // namespace engine
