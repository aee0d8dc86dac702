/*
 * Grid effects store only the progress given to update and derive tile or row state from it when
 * asked. Nothing accumulates between frames, so playing them backwards just means feeding falling
 * progress, which reverse does by wrapping a clone in ReverseTime.
 */
#include "engine/action/ActionGrid.h"

#include <algorithm>
#include <numeric>

#include "engine/action/ActionComposite.h"
#include "engine/base/Time.h"
#include "engine/director/Director.h"
#include "engine/platform/Random.h"

namespace engine {

GridAction::GridAction(double duration, GridSize grid)
    : grid_{std::max(1, grid.columns), std::max(1, grid.rows)} {
    setDuration(duration);
}

std::unique_ptr<Action> GridAction::reverse() const {
    return ReverseTime::create(clone());
}

TurnOffTiles::TurnOffTiles(double duration, GridSize grid, unsigned seed) : GridAction(duration, grid) {
    const int n = grid_.columns * grid_.rows;
    std::vector<int> tiles(n);
    std::iota(tiles.begin(), tiles.end(), 0);
    Random r(seed);
    for (int i = n - 1; i > 0; --i) std::swap(tiles[i], tiles[r.nextInt(0, i)]);  // Fisher-Yates
    order_.assign(n, 0);
    // Inverts the shuffle so isTileOn is a plain lookup: tiles {2, 0, 1} give order_ {1, 2, 0}.
    for (int rank = 0; rank < n; ++rank) order_[tiles[rank]] = rank;
}

int TurnOffTiles::getTilesOff() const {
    // Tile k goes off k tile-lengths into the action, by the timing rule.
    const int n = static_cast<int>(order_.size());
    const double d = getDuration();
    if (!(d > 0)) return progress_ >= 1 ? n : 0;
    // With 10 tiles over 5 seconds, progress 0.5 asks for the 0.5 second steps reached at 2.5,
    // which is 5.
    return static_cast<int>(std::min<int64_t>(n, stepsReached(progress_ * d, d / n)));
}

bool TurnOffTiles::isTileOn(int column, int row) const {
    if (column < 0 || row < 0 || column >= grid_.columns || row >= grid_.rows) return false;
    return order_[row * grid_.columns + column] >= getTilesOff();
}

SplitRows::SplitRows(double duration, int rows) : GridAction(duration, {1, rows}) {}

float SplitRows::getRowOffset(int row) const {
    const float width = Director::getInstance()->getWinSize().width;
    const float shift = static_cast<float>(progress_ * width);
    return row % 2 == 0 ? shift : -shift;
}

}  // namespace engine
