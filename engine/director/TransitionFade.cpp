/*
 * Derives the cover colour's opacity from the transition's progress alone, so a renderer can ask
 * at any moment and no fade state is stored.
 */
#include "engine/director/TransitionFade.h"

#include <cmath>

namespace engine {

std::unique_ptr<TransitionFade> TransitionFade::create(double duration, std::unique_ptr<Scene> scene,
                                                       Color3B color) {
    return std::make_unique<TransitionFade>(duration, std::move(scene), color);
}

TransitionFade::TransitionFade(double duration, std::unique_ptr<Scene> scene, Color3B color)
    : TransitionScene(duration, std::move(scene)), color_(color) {}

uint8_t TransitionFade::getCoverOpacity() const {
    double p = getProgress();
    // Rises over the first half and falls over the second: progress 0.25 and 0.75 both give 0.5,
    // which rounds to 128, and 0.5 gives the full 255.
    double cover = isShowingInScene() ? (1 - p) * 2 : p * 2;
    return static_cast<uint8_t>(std::lround(cover * 255));
}

}  // namespace engine
