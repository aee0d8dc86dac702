#pragma once
// The little of PNG the headless engine needs, on libpng: the size from a
// file's header, and writing an RGBA image.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// Width and height from the IHDR chunk, or nothing when the file is missing or not a PNG.
std::optional<Size> readPngSize(const std::string& fullPath);

// `rgba` holds width * height * 4 bytes, rows top first. Written whole or not at all.
bool writePng(const std::string& fullPath, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine
