#pragma once
// Grid effects on a node. Headless they keep their timing and their progress
// (0..1) plus the per-tile or per-row state a renderer needs. Reversed
// (reverse(), or ReverseTime) they play backwards: tiles come back on, rows
// join again.

#include <vector>

#include "engine/action/Action.h"

namespace engine {

struct GridSize {
    int columns = 1;
    int rows = 1;
};

class GridAction : public ActionInterval {
public:
    double getProgress() const { return progress_; }
    GridSize getGridSize() const { return grid_; }
    std::unique_ptr<Action> reverse() const override;
    void update(double t) override { progress_ = t; }

protected:
    GridAction(double duration, GridSize grid);
    GridAction(const GridAction&) = default;
    GridSize grid_;
    double progress_ = 0;
};

// Tiles switch off one by one in a shuffled order (fixed by the seed) until none shows.
class TurnOffTiles : public GridAction {
public:
    TurnOffTiles(double duration, GridSize grid, unsigned seed = 0);
    static std::unique_ptr<TurnOffTiles> create(double duration, GridSize grid, unsigned seed = 0) {
        return std::make_unique<TurnOffTiles>(duration, grid, seed);
    }
    std::unique_ptr<Action> clone() const override { return std::make_unique<TurnOffTiles>(*this); }
    int getTilesOff() const;  // tile k is off once k / count of the duration passed (the timing rule)
    bool isTileOn(int column, int row) const;

private:
    std::vector<int> order_;  // turn-off rank of each tile, row major
};

// Alternate rows slide out to the left and right until they leave the screen.
class SplitRows : public GridAction {
public:
    SplitRows(double duration, int rows);
    static std::unique_ptr<SplitRows> create(double duration, int rows) {
        return std::make_unique<SplitRows>(duration, rows);
    }
    std::unique_ptr<Action> clone() const override { return std::make_unique<SplitRows>(*this); }
    // Horizontal shift of a row in points: even rows go right, odd rows left, by progress x screen width.
    float getRowOffset(int row) const;
};

}  // namespace engine
