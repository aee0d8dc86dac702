#pragma once
// ChangeFigureLayer: a head picker for the arena's defence lineup (layout
// StageRes/change_figure.UiJson). It lists the heads of the girls the player
// owns, four to a row, marks the ones setSelectedIDs names, and hands a tapped
// head's soul id to outTouchCallFunc. A tap on the panel removes the picker,
// unless addTouchEventListener gave the panel another handler. No screen opens
// it.

#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/ListView.h"
#include "view/Layer/ScreenLayer.h"

class ChangeFigureLayer final : public Screen<ChangeFigureLayer> {
public:
    static constexpr const char* kLayoutFile = "StageRes/change_figure.UiJson";
    static constexpr int kHeadsARow = 4;

    static std::unique_ptr<ChangeFigureLayer> create();
    ChangeFigureLayer();

    // Called with the soul id of a tapped head.
    std::function<void(int soulid)> outTouchCallFunc;
    // Shows the "selected" mark on exactly the heads of these girls.
    void setSelectedIDs(const std::vector<int>& soulids);
    // Replaces the panel's tap handler.
    void addTouchEventListener(std::function<void(engine::Widget* sender)> handler);

    // The soul ids shown, in order.
    const std::vector<int>& heads() const { return heads_; }

private:
    engine::Widget* panel_ = nullptr;
    engine::ListView* list_ = nullptr;
    std::vector<int> heads_;
    std::vector<engine::Widget*> headWidgets_;  // one a soul id of heads_, same order
};
