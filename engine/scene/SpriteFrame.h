#pragma once
// One named picture inside an atlas texture.

#include <string>

#include "engine/base/Geometry.h"

namespace engine {

struct SpriteFrame {
    std::string name;
    std::string texturePath;  // the atlas texture, as the cache names it
    Rect rect;                // in the texture, pixels
    bool rotated = false;     // stored turned by 90 degrees in the texture
    Vec2 offset;              // of the trimmed rect's centre from the original's centre
    Size originalSize;        // before trimming; the sprite's content size
};

}  // namespace engine
