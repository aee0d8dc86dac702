#pragma once
// The modal picker in which the player chooses one owned thing for a slot: a
// part for a girl's part slot (ITEMPANEL_TYPE_ROLE_COMPONENT), a part for a
// smelting slot (..._SMELT_COMPONENT), a gem for the compound slot
// (..._COMPOUND) or a costume (..._DRESS). A grid of item icons, a detail panel
// for the selected one, one action button whose meaning depends on whether the
// candidate is in use, and for a girl's parts a strengthen button.
//
// The picker decides nothing: the caller's callbacks do the work and call
// exit() when done. The action and strengthen buttons act when a touch ends and
// only while bright; with a callback to call they first dim, so a second tap
// does nothing while the caller's request runs. A strengthen's completion makes
// its button bright again (dim at the top level); a caller whose action was
// refused makes the action button bright again with brightenActionButton().
//
// The grid is fed one row of at most five cells per frame (the first row shows
// after one frame, its first cell selected); closing the picker stops the feed.
// Callers add the picker over their screen at z 10.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NodeRef.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "view/Sprite/ItemSprite.h"

// A candidate: a part piece (item id and order) or, for gems and costumes, an item id.
struct ItemsPanelEntry {
    int itemid = 0;
    std::optional<PartOrder> order;
};

// A part already in a smelting slot.
struct ItemsPanelSmeltPart {
    int itemid = 0;
    PartOrder order;
    int pos = 0;
};

// What the slot holds now: for gems and costumes the id in the slot; for the
// smelting picker the slot being filled and the parts in all the slots.
struct ItemsPanelCurrent {
    std::optional<int> id;
    std::optional<int> pos;
    std::vector<ItemsPanelSmeltPart> components;
};

struct ItemsPanelCallbacks {
    // A candidate in use (take it off) and one not in use (choose or change to it).
    // Parts get their order; gems and costumes none.
    std::function<void(int itemid, const std::optional<PartOrder>& order)> used;
    std::function<void(int itemid, const std::optional<PartOrder>& order)> unused;
    // A girl's parts: strengthen; `completion(true)` after a successful strengthen.
    std::function<void(int itemid, const PartOrder& order, std::function<void(bool success)> completion)>
        extra;
};

// One cell of the grid.
class ItemsPanelCell : public engine::Button {
public:
    int itemtype = 0;
    int itemid = 0;
    std::optional<PartOrder> order;
    int used = 0;  // 0 not in use; 1 in use (type 3: in the slot being filled); 2 in another smelting slot
    bool selected = false;
    ItemSprite* sp = nullptr;             // child
    engine::Sprite* highLight = nullptr;  // child
};

class ItemsPanel : public engine::Layer {
public:
    static constexpr const char* kLayout = "StageRes/Change_items.UiJson";
    static constexpr const char* kTickFrame = "public/fragment_tic.png";
    static constexpr int kColumns = 5;
    static constexpr float kCellStep = 110;
    static constexpr float kFirstColumnX = 73;
    static constexpr float kFirstRowDepth = 61;  // below the top of the scrolled area
    static constexpr float kAreaWidth = 600;
    static constexpr float kMinAreaHeight = 710;

    static std::unique_ptr<ItemsPanel> create(int category, std::vector<ItemsPanelEntry> entries,
                                              ItemsPanelCurrent current, ItemsPanelCallbacks callbacks,
                                              int panelType);
    void exit();

    // The action button bright again while the picker is open (after a refused request).
    void brightenActionButton();

    // ---- What it shows (tests and callers).
    engine::ScrollView* getList() const { return list_; }
    std::vector<ItemsPanelCell*> getCells() const { return cells_; }
    ItemsPanelCell* getSelected() const { return selected_.get(); }
    engine::Button* getActionButton() const { return action_; }
    engine::Button* getStrengthenButton() const { return strengthen_; }
    engine::Label* getNameLabel() const { return name_; }
    engine::Label* getIntroLabel() const { return intro_; }
    engine::Label* getInfoLabel() const { return info_; }
    bool isFeeding() const { return nextEntry_ < entries_.size(); }

    // ---- The picker's steps.
    void initDetailPanel();
    void initListItems();
    ItemsPanelCell* createItem(const ItemsPanelEntry& entry, int column, int row);
    void selectEquipCallback(ItemsPanelCell* cell);
    void updateItemInfo(ItemsPanelCell* cell);

private:
    bool isPartPicker() const;
    void feedRow();
    int usedValue(const ItemsPanelEntry& entry) const;
    void setButton(engine::Button* button, const char* text, std::function<void()> action);
    void showStrengthen(ItemsPanelCell* cell);

    int category_ = 0;
    int type_ = 0;
    std::vector<ItemsPanelEntry> entries_;
    ItemsPanelCurrent current_;
    ItemsPanelCallbacks callbacks_;
    bool strengthenInUse_ = false;

    engine::Widget* root_ = nullptr;  // children of this picker, alive as long as it is
    engine::ScrollView* list_ = nullptr;
    engine::Widget* detail_ = nullptr;
    engine::Button* action_ = nullptr;
    engine::Button* strengthen_ = nullptr;
    engine::Label* name_ = nullptr;
    engine::Label* intro_ = nullptr;
    engine::Label* info_ = nullptr;

    float areaHeight_ = kMinAreaHeight;
    size_t nextEntry_ = 0;
    int nextRow_ = 1;
    std::vector<ItemsPanelCell*> cells_;
    engine::NodeRef<ItemsPanelCell> selected_;
};
