/*
 * Computes each tile's opacity on demand from the progress and the tile's diagonal, column + row,
 * so no per-tile state is kept.
 */
#include "engine/director/TransitionFadeTR.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::unique_ptr<TransitionFadeTR> TransitionFadeTR::create(double duration, std::unique_ptr<Scene> scene) {
    return std::make_unique<TransitionFadeTR>(duration, std::move(scene), kDefaultColumns, kDefaultRows);
}

// Sizes below 1 are raised to 1, which keeps the divisor in getTileOpacity() at 2 or more.
TransitionFadeTR::TransitionFadeTR(double duration, std::unique_ptr<Scene> scene, int columns, int rows)
    : TransitionScene(duration, std::move(scene)), columns_(std::max(1, columns)), rows_(std::max(1, rows)) {}

uint8_t TransitionFadeTR::getTileOpacity(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return 0;
    const double n = columns_ + rows_;
    if (hasReached((column + row + 1) / n)) return 0;
    // With the default grid n is 32: at progress 0.5 the product is 16, so diagonal 15 is gone,
    // diagonal 16 is still opaque and just about to fade.
    const double shown = 1.0 - std::clamp(getProgress() * n - (column + row), 0.0, 1.0);
    return static_cast<uint8_t>(std::lround(shown * 255));
}

}  // namespace engine
