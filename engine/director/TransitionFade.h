#pragma once
// The old scene fades out to a colour during the first half, the new scene
// fades in from it during the second half.

#include "engine/base/Color.h"
#include "engine/director/TransitionScene.h"

namespace engine {

class TransitionFade : public TransitionScene {
public:
    static std::unique_ptr<TransitionFade> create(double duration, std::unique_ptr<Scene> scene,
                                                  Color3B color = Color3B::black());
    TransitionFade(double duration, std::unique_ptr<Scene> scene, Color3B color);

    Color3B getColor() const { return color_; }
    // Opacity of the colour over the scenes: 0 at the ends, 255 in the middle.
    uint8_t getCoverOpacity() const;
    // The new scene shows from the half time on (0.5 s of a 1 s fade: frame 30).
    bool isShowingInScene() const { return hasReached(0.5); }

private:
    Color3B color_;
};

}  // namespace engine
