#pragma once
// A picture cut in nine parts by its cap insets so that it stretches to any
// size with its corners kept. The cap insets are the centre part's rectangle
// in the picture's pixels; an empty rectangle means the middle third. The
// preferred size is the size it is stretched to (its content size).

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Scale9Sprite : public Node {
public:
    static std::unique_ptr<Scale9Sprite> create(const std::string& file, const Rect& capInsets = {});
    static std::unique_ptr<Scale9Sprite> createWithSpriteFrameName(const std::string& frameName,
                                                                   const Rect& capInsets = {});
    Scale9Sprite();

    const std::string& getTexturePath() const { return texturePath_; }
    const std::string& getSpriteFrameName() const { return frameName_; }
    Size getOriginalSize() const { return originalSize_; }  // the picture's own size

    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    Rect getCapInsets() const;  // the effective centre rectangle
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }

private:
    std::string texturePath_;
    std::string frameName_;
    Size originalSize_;
    Rect capInsets_;
};

}  // namespace engine
