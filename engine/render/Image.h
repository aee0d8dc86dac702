#pragma once
// An RGBA picture in memory, rows top first: what the PNG decoder gives the
// renderer and what a screenshot gives its caller.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    bool isEmpty() const { return width <= 0 || height <= 0; }
    // The pixel at (x, y), y down from the top row; outside the image: transparent black.
    Color4B at(int x, int y) const;
};

// Pictures larger than this on either side are refused (a bad file cannot ask for gigabytes).
inline constexpr int kMaxImageSide = 8192;

// Decodes a PNG file of any colour type into RGBA; nothing (logged) when the file is
// missing, not a PNG, damaged or too large.
std::optional<Image> loadPngImage(const std::string& fullPath);

// Writes the picture as a PNG, whole or not at all; false (logged) on failure.
bool savePngImage(const Image& image, const std::string& fullPath);

}  // namespace engine
