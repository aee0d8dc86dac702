#pragma once
// A picture: a whole texture file or a sprite frame of an atlas. Its content
// size is the picture's size (the PNG header's, or the frame's original size);
// a missing file or frame is logged and leaves an empty sprite of size 0 x 0
// that still records what was asked for. Anchored at its centre.

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture2D.h"

namespace engine {

class Sprite : public Node {
public:
    static std::unique_ptr<Sprite> create();
    static std::unique_ptr<Sprite> create(const std::string& file);
    static std::unique_ptr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    static std::unique_ptr<Sprite> createWithSpriteFrame(const SpriteFrame& frame);
    Sprite();

    // Shows a whole texture file; the frame name is cleared.
    void setTexture(const std::string& file);
    // Shows a frame of the frame cache; a missing frame is logged and changes nothing.
    void setSpriteFrame(const std::string& frameName);
    void setSpriteFrame(const SpriteFrame& frame);

    const std::string& getTexturePath() const { return texturePath_; }    // file or atlas texture
    const std::string& getSpriteFrameName() const { return frameName_; }  // "" for a whole file
    std::shared_ptr<Texture2D> getTexture() const { return texture_; }
    const Rect& getTextureRect() const { return textureRect_; }
    bool isTextureRectRotated() const { return rotated_; }

    void setFlippedX(bool f) { flippedX_ = f; }
    void setFlippedY(bool f) { flippedY_ = f; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

private:
    std::shared_ptr<Texture2D> texture_;
    std::string texturePath_;
    std::string frameName_;
    Rect textureRect_;
    bool rotated_ = false;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace engine
