#pragma once
// The old scene's tiles fade out one diagonal after another, from the bottom
// left corner to the top right, uncovering the new scene underneath.
// Tile (column c, row r) of a C x R grid, with n = C + R, is fully shown while
// progress p <= (c + r) / n and gone once p >= (c + r + 1) / n.

#include "engine/director/TransitionScene.h"

namespace engine {

class TransitionFadeTR : public TransitionScene {
public:
    static constexpr int kDefaultColumns = 12;
    static constexpr int kDefaultRows = 20;

    static std::unique_ptr<TransitionFadeTR> create(double duration, std::unique_ptr<Scene> scene);
    TransitionFadeTR(double duration, std::unique_ptr<Scene> scene, int columns, int rows);

    int getColumns() const { return columns_; }
    int getRows() const { return rows_; }
    // 255 while the old scene's tile still shows, 0 once it is gone; out of range: 0.
    uint8_t getTileOpacity(int column, int row) const;

private:
    int columns_;
    int rows_;
};

}  // namespace engine
