#pragma once
// The assist card (DisplayRoleLayer) over the assist menu: one girl's figure,
// stars, element, class, skill, chips, level and experience. From it the
// player builds a girl not owned from her chips, raises an owned girl's star,
// and opens the experience-item chooser (ChooseItem) to feed her. After a
// build or a star-up the card redraws itself and the menu rebuilds its grid.
// Touching the backdrop closes the card, except while a build or star-up runs.
// The parts rest in place when made; the opener slides them in (AnimationPlay).

#include <any>
#include <memory>
#include <string>

#include "engine/scene/NodeRef.h"
#include "engine/ui/Button.h"
#include "view/Layer/ScreenLayer.h"

namespace data {
struct HelpGirlRow;
}

class DisplayRoleLayer final : public Screen<DisplayRoleLayer> {
public:
    static constexpr const char* kLayoutFile = "StageRes/HelperCover.UiJson";

    // The card of a grid cell, whose name is the row to show.
    static std::unique_ptr<DisplayRoleLayer> create(engine::Widget* cell);
    // The card of a row id (int) given as a switch request's initparam.
    static std::unique_ptr<DisplayRoleLayer> create(const std::any& initparam);
    explicit DisplayRoleLayer(int rowId);

    int rowId() const { return row_; }
    // Slides the parts in (false) or back out (true) in 0.2 s.
    void AnimationPlay(bool out = false);
    // Redraws the level panel after a feeding.
    void FeedRes(int family);

private:
    void fill(int rowId, bool built);
    void fillLevel(bool owned, int level, int exp);
    void upStar();
    void answered(int result, bool build, int nextRow);
    void openChooser();

    int row_ = 0;
    bool busy_ = false;
    engine::Button* starButton_;
    engine::Button* feedButton_;
    enum class FeedAction { Chooser, Full, NotOwned } feedAction_ = FeedAction::NotOwned;
    enum class StarAction { Build, None, Rise } starAction_ = StarAction::None;
};

// The experience-item chooser of one girl (layout StageRes/market_feed.UiJson), on the card.
class ChooseItem final : public Screen<ChooseItem> {
public:
    static constexpr const char* kLayoutFile = "StageRes/market_feed.UiJson";

    static std::unique_ptr<ChooseItem> create(int family);
    static std::unique_ptr<ChooseItem> create(const std::any& initparam);  // family (int)
    explicit ChooseItem(int family);

    // One row per experience item held, in inventory order.
    void refreshShopPanel(const std::vector<int>& itemIds);
    std::unique_ptr<engine::Widget> createProduct(int itemId);

private:
    void close();
    void openItem(int itemId);

    int family_ = 0;
    std::unique_ptr<engine::Widget> template_;
};
