// The item picker: the grid fed one row a frame, the scrolled area, selection,
// the action button by type and state, and the strengthen button.
#include <gtest/gtest.h>

#include "UikitTest.h"
#include "engine/ui/Text.h"
#include "model/playermodel.h"
#include "view/Sprite/ItemsPanel.h"

namespace {

using uikittest::UikitTest;

constexpr int kPart = 5011100;     // quality 1: strengthen levels 1 to 7
constexpr int kCrystal = 1100001;  // a gem

// The panel reports through callbacks, so the fixture records what they receive: the two lists
// take the action button's reports, and completion_ keeps the answer function of a strengthen
// request until a test calls it.
class ItemsPanelTest : public UikitTest {
protected:
    // The player holds `pieces` pieces of kPart at strengthen level `level`.
    void holdParts(int pieces, int level = 0) {
        inventory_entry entry;
        entry.itemid = kPart;
        entry.itemtype = data::kITEM_COMPONENT;
        entry.number = pieces;
        // There is one attribute record per piece, so the orders 1 to `pieces` made by parts()
        // each have a record to refer to.
        entry.component_attrs.assign(static_cast<size_t>(pieces), proto::component_attr{});
        for (auto& piece : entry.component_attrs) piece.extra = level;
        playermodel::getInstance().items[kPart] = entry;
    }
    // Gives one entry per piece, with orders counted from 1. Calling it with more entries than
    // holdParts() stored would name pieces the player does not hold.
    std::vector<ItemsPanelEntry> parts(int n) {
        std::vector<ItemsPanelEntry> out;
        for (int i = 1; i <= n; ++i) {
            ItemsPanelEntry& entry = out.emplace_back();
            entry.itemid = kPart;
            // PartOrder holds either a number or a text such as "2@4"; naming int here builds the
            // number form in place.
            entry.order.emplace(std::in_place_type<int>, i);
        }
        return out;
    }
    // Opens a picker on the scene, which owns it from then on. The returned pointer is valid only
    // until the panel closes, so tests that close it themselves hold a NodeRef.
    ItemsPanel* open(std::vector<ItemsPanelEntry> entries, int type, ItemsPanelCurrent current = {},
                     int category = data::kITEM_COMPONENT) {
        ItemsPanelCallbacks callbacks;
        // `used` reports an action on the item the open slot already holds, the "卸下" button.
        // `unused` reports one on an item that is not in it, the "更换" or "选择" button.
        callbacks.used = [this](int id, const std::optional<PartOrder>& order) {
            used_.push_back({id, order});
        };
        callbacks.unused = [this](int id, const std::optional<PartOrder>& order) {
            unused_.push_back({id, order});
        };
        // The answer function is stored and not called, so a test can look at the panel while the
        // request is pending and then answer with success or failure.
        callbacks.extra = [this](int, const PartOrder&, std::function<void(bool)> done) {
            completion_ = std::move(done);
        };
        return scene_->addChild(
            ItemsPanel::create(category, std::move(entries), std::move(current), std::move(callbacks), type),
            10);
    }
    // The caption is a child named "name". The cast is unchecked and a missing child is not
    // handled, so this works only for the panel's own buttons.
    static std::string textOf(engine::Button* b) {
        return static_cast<engine::Text*>(b->findByPath("name"))->getString();
    }

    std::vector<std::pair<int, std::optional<PartOrder>>> used_, unused_;
    std::function<void(bool)> completion_;
};

// Six entries at five to a row need two frames: none are there on opening, five after the first
// step and the sixth after the second. The first cell is selected as soon as its row exists,
// without waiting for the rest.
TEST_F(ItemsPanelTest, TheGridGrowsOneRowAFrameWithItsFirstCellSelected) {
    holdParts(6);
    ItemsPanel* panel = open(parts(6), data::ITEMPANEL_TYPE_SMELT_COMPONENT);
    EXPECT_TRUE(panel->getCells().empty());
    steps(1);
    ASSERT_EQ(panel->getCells().size(), 5u);
    ASSERT_EQ(panel->getSelected(), panel->getCells()[0]);
    EXPECT_TRUE(panel->getCells()[0]->highLight->isVisible());
    EXPECT_EQ(panel->getNameLabel()->getString(), "万用零件[S1]");
    steps(1);
    ASSERT_EQ(panel->getCells().size(), 6u);
    EXPECT_FALSE(panel->isFeeding());
    const float top = panel->getList()->getInnerContainerSize().height;
    // Cells lie 110 apart, starting 73 from the left and 61 below the top. Cell 1 is at x = 73 +
    // 110 = 183 in the first row; cell 5 starts the second row at x = 73, 61 + 110 = 171 below the
    // top.
    EXPECT_EQ(panel->getCells()[1]->getPosition(), engine::Vec2(183, top - 61));
    EXPECT_EQ(panel->getCells()[5]->getPosition(), engine::Vec2(73, top - 171));
    ItemsPanelCell* cell = panel->getCells()[1];
    EXPECT_EQ(cell->order, PartOrder(2));
    // The cell itself is transparent and only its icon is seen, so the two opacities differ on
    // purpose.
    EXPECT_EQ(cell->getOpacity(), 0);
    EXPECT_EQ(cell->sp->getOpacity(), 255);
    EXPECT_EQ(cell->sp->getCountLabel(), nullptr);
    EXPECT_EQ(cell->sp->order, PartOrder(2));
}

TEST_F(ItemsPanelTest, TheScrolledAreaIsAtLeast710HighAndScrollsOnlyWhenTheRowsNeedMore) {
    holdParts(35);
    struct Case {
        int entries;
        float height;
        bool scrolls;
    };
    // Thirty entries make six rows, which at 110 a row fit into 710. Thirty-five make seven: the
    // last row's centre is 61 + 660 = 721 below the top, and 55 more for its lower half gives 776.
    // Bounce and inertia come on only then.
    for (const Case c : {Case{0, 710, false}, Case{30, 710, false}, Case{35, 776, true}}) {
        SCOPED_TRACE(c.entries);
        ItemsPanel* panel = open(parts(c.entries), data::ITEMPANEL_TYPE_SMELT_COMPONENT);
        engine::ScrollView* list = panel->getList();
        EXPECT_EQ(list->getInnerContainerSize().height, c.height);
        EXPECT_EQ(list->isBounceEnabled(), c.scrolls);
        EXPECT_EQ(list->isInertiaScrollEnabled(), c.scrolls);
        // Seven rows take seven frames, so eight steps finish the longest case.
        steps(8);
        EXPECT_EQ(panel->getCells().size(), static_cast<size_t>(c.entries));
        // With nothing to select, the detail side stays blank and the action button is hidden,
        // since there is no item it could act on.
        if (c.entries == 0) {
            EXPECT_EQ(panel->getSelected(), nullptr);
            EXPECT_EQ(panel->getNameLabel()->getString(), "");
            EXPECT_FALSE(panel->getActionButton()->isVisible());
        }
        // The panel is closed before the next case, or the pickers would pile up on the scene.
        panel->exit();
    }
}

TEST_F(ItemsPanelTest, SelectingMovesTheHighlightAndTappingTheSelectedCellChangesNothing) {
    holdParts(3);
    ItemsPanel* panel = open(parts(3), data::ITEMPANEL_TYPE_SMELT_COMPONENT);
    steps(1);
    // The feed is over after one step for three entries, so these pointers name the whole grid for
    // the rest of the test.
    std::vector<ItemsPanelCell*> cells = panel->getCells();
    tap(cells[2]);
    EXPECT_EQ(panel->getSelected(), cells[2]);
    EXPECT_FALSE(cells[0]->highLight->isVisible());
    EXPECT_TRUE(cells[2]->highLight->isVisible());

    engine::Button* action = panel->getActionButton();
    EXPECT_EQ(textOf(action), "更换");
    // The first tap reports the item and dulls the button, and a dull button ignores taps. If
    // tapping the selected cell filled the panel again, the button would be bright and the last
    // tap would add a second report.
    tap(action);
    EXPECT_FALSE(action->isBright());
    tap(cells[2]);  // already selected: the panel is not filled again
    EXPECT_FALSE(action->isBright());
    tap(action);
    ASSERT_EQ(unused_.size(), 1u);
    EXPECT_EQ(unused_[0].first, kPart);
    EXPECT_EQ(unused_[0].second, PartOrder(3));

    panel->brightenActionButton();  // the caller's request was refused
    EXPECT_TRUE(action->isBright());
}

TEST_F(ItemsPanelTest, SmeltingSlotsTickTheirPartsAndAPartInAnotherSlotHasNoAction) {
    holdParts(3);
    ItemsPanelCurrent current;
    current.pos = 1;
    // Each entry is a part's id, its order and the slot it lies in. The picker is open for slot 1,
    // so part 1 is in this slot, part 2 in another one and part 3 in none.
    current.components = {{kPart, PartOrder(1), 1}, {kPart, PartOrder(2), 2}};
    ItemsPanel* panel = open(parts(3), data::ITEMPANEL_TYPE_SMELT_COMPONENT, current);
    steps(1);
    std::vector<ItemsPanelCell*> cells = panel->getCells();
    // `used` carries the slot number, and 0 means the part lies in no slot.
    EXPECT_EQ(cells[0]->used, 1);
    EXPECT_EQ(cells[1]->used, 2);
    EXPECT_EQ(cells[2]->used, 0);
    auto* tick = find<engine::Sprite>("cell_tick", cells[1]);
    ASSERT_NE(tick, nullptr);
    EXPECT_FLOAT_EQ(tick->getScale(), 1.2f);
    // The tick is placed in the cell's lower right quarter, at three quarters of the width and one
    // quarter of the height.
    EXPECT_EQ(tick->getPosition(), engine::Vec2(cells[1]->getContentSize().width * 0.75f,
                                                cells[1]->getContentSize().height * 0.25f));
    EXPECT_EQ(find("cell_tick", cells[2]), nullptr);

    // The first cell is selected on opening and its part lies in the open slot, so the button
    // offers to take it out and reports through `used`.
    EXPECT_EQ(textOf(panel->getActionButton()), "卸下");
    tap(panel->getActionButton());
    ASSERT_EQ(used_.size(), 1u);
    tap(cells[1]);
    // The part in slot 2 can neither be taken out nor chosen from here, so the button is hidden,
    // not just dulled.
    EXPECT_FALSE(panel->getActionButton()->isVisible());
    EXPECT_FALSE(panel->getStrengthenButton()->isVisible());  // only a girl's parts strengthen
}

TEST_F(ItemsPanelTest, AGirlsPartStrengthensUntilItsTopLevelAndAFailureBrightensTheButton) {
    holdParts(1, 5);
    // The text order names a worn part by its place: "2@4" is read from component[2][4], not from
    // the pieces in the inventory. The second entry, order 1, is the inventory piece at level 5.
    PartOrder worn = std::string("2@4");
    equipped_part part;
    part.pos = 4;
    part.id = kPart;
    part.component_attr.extra = 6;
    playermodel::getInstance().component[2][4] = part;
    ItemsPanel* panel = open({{kPart, worn}, {kPart, PartOrder(1)}}, data::ITEMPANEL_TYPE_ROLE_COMPONENT);
    steps(1);
    engine::Button* strong = panel->getStrengthenButton();
    std::vector<ItemsPanelCell*> cells = panel->getCells();
    EXPECT_EQ(textOf(panel->getActionButton()), "卸下");  // worn by the girl
    EXPECT_EQ(textOf(strong), "强化");
    EXPECT_TRUE(strong->isBright());
    // rfind with start 0 compares only the beginning of the text, so the number after the "+" is
    // left open.
    EXPECT_EQ(panel->getInfoLabel()->getString().rfind("主属性: \n   防御 + ", 0), 0u);

    tap(strong);
    EXPECT_FALSE(strong->isBright());
    // Calling an empty std::function throws, so the test stops here if the tap made no request.
    ASSERT_TRUE(completion_);
    completion_(false);
    EXPECT_TRUE(strong->isBright());

    tap(strong);
    // The new level must be in the player's data before the success answer, because the answer
    // makes the panel read the level again. At 7, the top for this part, the caption changes and
    // the button stays dull.
    playermodel::getInstance().component[2][4].component_attr.extra = 7;
    completion_(true);
    EXPECT_EQ(cells[0]->sp->componentLabel->getString(), "+7");
    EXPECT_EQ(textOf(strong), "已满级");
    EXPECT_FALSE(strong->isBright());

    // Selecting another cell sets both buttons anew for that piece, so the dull state left by the
    // worn part does not carry over.
    tap(cells[1]);  // a piece at level 5: not worn, not at the top
    EXPECT_EQ(textOf(panel->getActionButton()), "选择");
    EXPECT_EQ(textOf(strong), "强化");
    EXPECT_TRUE(strong->isBright());
}

TEST_F(ItemsPanelTest, GemsAndCostumesNameTheirActionByWhetherTheSlotHoldsThem) {
    inventory_entry gems;
    gems.itemid = kCrystal;
    gems.itemtype = data::kITEM_GEM;
    gems.number = 7;
    playermodel::getInstance().items[kCrystal] = gems;
    ItemsPanelCurrent current;
    // For gems the slot's content is given by id alone, without a part order. That is why the
    // recorded order is nullopt further down.
    current.id = kCrystal;
    ItemsPanel* panel =
        open({{kCrystal, {}}, {1100002, {}}}, data::ITEMPANEL_TYPE_COMPOUND, current, data::kITEM_GEM);
    steps(1);
    std::vector<ItemsPanelCell*> cells = panel->getCells();
    EXPECT_EQ(cells[0]->sp->getCountLabel()->getString(), "x7");
    EXPECT_EQ(panel->getNameLabel()->getFontSize(), 22);
    EXPECT_EQ(textOf(panel->getActionButton()), "卸下");
    tap(panel->getActionButton());
    // The action button was dulled by the tap before. Moving to another cell fills the panel
    // again, which makes the button take the next tap.
    tap(cells[1]);
    EXPECT_EQ(textOf(panel->getActionButton()), "选择");
    tap(panel->getActionButton());
    ASSERT_EQ(used_.size(), 1u);
    ASSERT_EQ(unused_.size(), 1u);
    EXPECT_EQ(used_[0], (std::pair<int, std::optional<PartOrder>>{kCrystal, std::nullopt}));
    EXPECT_EQ(unused_[0].first, 1100002);
    panel->exit();

    // No current costume is given, so the button offers a change. Costumes say "更换" where a gem
    // that is not in the slot says "选择".
    ItemsPanel* dress = open({{6620101, {}}}, data::ITEMPANEL_TYPE_DRESS, {}, data::kITEM_CLOTHES);
    steps(1);
    EXPECT_EQ(textOf(dress->getActionButton()), "更换");
}

TEST_F(ItemsPanelTest, TheBackdropAndTheReturnButtonCloseThePickerAndStopTheFeed) {
    holdParts(35);
    for (const char* where : {"backdrop", "button_return"}) {
        SCOPED_TRACE(where);
        // The NodeRef turns false once the panel is gone, so it can be tested after closing where
        // a plain pointer would dangle.
        engine::NodeRef<ItemsPanel> panel(open(parts(35), data::ITEMPANEL_TYPE_SMELT_COMPONENT));
        // Two frames feed two of the seven rows, so the panel is closed while its feed is still
        // running.
        steps(2);
        if (std::string(where) == "backdrop") {
            tapAt({320, 20});
        } else {
            tap(find("button_return", panel.get()));
        }
        EXPECT_FALSE(panel);
        // These frames would have fed the remaining rows. A feed that outlived its panel would
        // work on a destroyed node here.
        steps(10);
        EXPECT_TRUE(used_.empty() && unused_.empty());
    }
    // Taps on the list and the detail panel do not close it.
    engine::NodeRef<ItemsPanel> panel(open(parts(2), data::ITEMPANEL_TYPE_SMELT_COMPONENT));
    steps(1);
    tapAt({320, 100});
    EXPECT_TRUE(panel);
}

TEST_F(ItemsPanelTest, ADragThatScrollsTheListCancelsTheCellsHighlight) {
    // Thirty-five entries are needed because a shorter list does not scroll, and the drag would
    // then have nothing to move.
    holdParts(35);
    ItemsPanel* panel = open(parts(35), data::ITEMPANEL_TYPE_SMELT_COMPONENT);
    steps(8);
    ItemsPanelCell* cell = panel->getCells()[7];
    const engine::Vec2 at = centreOf(*cell);
    auto* events = director()->getEventDispatcher();
    events->dispatchTouchBegan(0, director()->convertToUI(at));
    EXPECT_TRUE(cell->highLight->isVisible());
    // Touching down lights the cell at once, before it is known whether this is a tap or a drag.
    // Moving by 30 makes it a drag, so the highlight goes out and the selection stays where it
    // was.
    events->dispatchTouchMoved(0, director()->convertToUI({at.x, at.y + 30}));
    events->dispatchTouchEnded(0, director()->convertToUI({at.x, at.y + 30}));
    EXPECT_FALSE(cell->highLight->isVisible());
    EXPECT_NE(panel->getSelected(), cell);
}

}  // namespace
