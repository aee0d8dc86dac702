#pragma once
// Finds the picture behind what a node shows (a texture file, an atlas frame,
// a widget's picture) in the texture store. A picture that cannot be drawn
// comes back missing, with the name that was asked for kept by the caller for
// its placeholder.

#include <string>

#include "engine/render/Painter.h"

namespace engine {

class Sprite;
class TextureStore;
struct UiImage;

class Pictures {
public:
    explicit Pictures(TextureStore& store) : store_(store) {}

    Picture ofFile(const std::string& texturePath);  // the whole texture
    Picture ofFrame(const std::string& frameName);   // a frame of the frame cache
    Picture ofTexture(const std::string& texturePath, const Rect& rect, bool rotated);
    Picture ofImage(const UiImage& image);
    Picture ofSprite(const Sprite& sprite);
    // The offset of a trimmed frame's centre from its original's centre (0 for others).
    static Vec2 frameOffset(const std::string& frameName);

private:
    TextureStore& store_;
};

}  // namespace engine
