#pragma once
// A picture known to the engine. Headless it holds no pixels: only the name it
// was loaded under, the file it came from and its size in pixels (from the PNG
// header; 0 x 0 when the file is missing or not a PNG).

#include <string>

#include "engine/base/Geometry.h"

namespace engine {

class Texture2D {
public:
    Texture2D(std::string path, std::string fullPath, Size size)
        : path_(std::move(path)), fullPath_(std::move(fullPath)), size_(size) {}

    const std::string& getPath() const { return path_; }          // the name it was asked for
    const std::string& getFullPath() const { return fullPath_; }  // "" when no file was found
    Size getContentSize() const { return size_; }
    float getPixelsWide() const { return size_.width; }
    float getPixelsHigh() const { return size_.height; }

private:
    std::string path_;
    std::string fullPath_;
    Size size_;
};

}  // namespace engine
