#pragma once
// A picture shown by a widget: a whole texture file or a frame of a loaded
// atlas, with what a renderer needs to draw it. A missing picture is empty
// (0 x 0) but keeps the name that was asked for.

#include <string>

#include "engine/base/Geometry.h"

namespace engine {

enum class ImageSource { File, Frame };

struct UiImage {
    std::string name;  // file path or frame name; "" for none
    ImageSource source = ImageSource::File;
    std::string texturePath;  // the texture drawn from (the atlas texture for a frame)
    Rect textureRect;         // in the texture, pixels
    bool rotated = false;     // stored turned in the atlas
    Size size;                // the picture's own size; 0 x 0 when missing
    bool found = false;

    bool isEmpty() const { return name.empty(); }
    bool operator==(const UiImage&) const = default;

    // Looks the picture up (file through the search paths, frame in the frame cache).
    // A miss is logged by the cache and gives an empty picture of that name.
    static UiImage load(const std::string& name, ImageSource source);
    // Whether the picture can be found; logs nothing.
    static bool exists(const std::string& name, ImageSource source);
};

// The centre rectangle of a nine-slice picture: the insets when they have an
// area, else the middle third of the picture.
Rect effectiveCapInsets(const Rect& capInsets, const Size& pictureSize);

}  // namespace engine
