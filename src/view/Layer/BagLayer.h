#pragma once
// The bag: what the player holds, in five tabs, as a grid of item cells
// (layout "StageRes/BagScene.UiJson", at z 1). A tap on a cell opens the item
// pop-up with the actions of its category (BagItemActions.cpp); a successful
// action rebuilds the list. On the parts tab the capacity button shows how
// full the part bag is and sells expansions for diamonds.
//
// Every visit is a new screen that starts on tab 1; the list is read from the
// inventory each time it is built (opening, a tab change, after an action).
// Requests of the bag are owned by the session's pool, not by the screen: an
// answer that comes after the screen left still changes the player model and
// the inventory, and touches no widget of the gone screen (the callbacks hold
// a NodeRef of it).
//
// Widgets: "panel_right" with "panel_right_icon/button_itempage_1".."_5";
// "button_add_num" with its text "num". Built here: the grid "bag_grid" (a
// scroll view in "panel_right" at (-70, -200), z 2) whose cells are named by
// their key ("5011201-2", "1000000"), the full dot "fulltag" of tab 1.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/NodeRef.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "model/playermodel.h"
#include "view/Layer/ScreenLayer.h"

class ItemSprite;
class PopLayer;
struct PopParams;

// One cell of the grid: a transparent button with the item's icon.
class BagCell : public engine::Button {
public:
    int itemid = 0;
    std::optional<int> order;  // a part piece: its 1-based order in the entry's component_attrs
    component_piece attr;      // a part piece's record as the list was built
    bool lock = false;
    ItemSprite* sp = nullptr;             // child
    engine::Sprite* highLight = nullptr;  // child
    bool selected = false;
};

class BagLayer final : public Screen<BagLayer> {
public:
    static constexpr const char* kLayout = "StageRes/BagScene.UiJson";
    static constexpr int kTabs = 5;
    static constexpr int kColumns = 5;
    static constexpr float kPitch = 120;        // column and row pitch
    static constexpr float kFirstColumnX = 73;  // centre of column 1
    static constexpr float kFirstRowTop = 61;   // centre of row 1 below the grid's top
    static constexpr float kViewWidth = 600;
    static constexpr float kViewHeight = 850;
    static constexpr int kPopZ = 900;  // the item pop-up and the bag's own pop-ups
    static constexpr const char* kGridName = "bag_grid";
    static constexpr const char* kFullTag = "fulltag";
    static constexpr const char* kLockTag = "locktag";
    static constexpr const char* kFullDot = "reddot/reddot2.png";
    static constexpr const char* kLockBadge = "levelScene/suo.png";

    static std::unique_ptr<BagLayer> create();
    BagLayer();

    // The categories listed by tab 1..5; empty for another tab.
    static const std::vector<int>& tabCategories(int tab);
    // The cell key: the item id, or for a part piece the part key "id-order".
    static std::string cellKey(int itemid, std::optional<int> order);
    // The cell's centre for the k-th of the order (from 1) in an inner area of height `inner`.
    static engine::Vec2 cellPosition(int k, float inner);
    // Content height of `cells` cells; the inner height is the larger of it and the view's.
    static float contentHeight(int cells);
    // Where the grid jumps (vertical percent) to show the k-th cell again; nullopt: no jump.
    static std::optional<float> scrollBackPercent(int k, float inner);

    bool init() override;
    void initBag();
    void updateEquip();
    void updatebagContent(int tab);
    void orderEquips();
    void orderComponents();
    BagCell* createEquip(int itemid);
    BagCell* createComponent(int itemid, int order, const component_piece& attr);
    void selectEquipCallback(BagCell* cell, engine::TouchEventType type, int itemid,
                             std::optional<int> order);
    void createInfoPanel(int itemid, std::optional<int> order);

    // Two helpers without a caller (kept with the screen): a rising text on the layout, and a
    // cell for a newly dropped item when it belongs to the current tab.
    void riseWord(const std::string& text, const data::Rgb& colour, float dy = 0, double delay = 0);
    void refreshWhenDropNewEquip(int itemid);

    // ---- State (read by tests and the pop-up actions).
    int selectedQuality = 1;
    std::map<std::string, engine::NodeRef<BagCell>> equips;
    int equipCount = 0;
    engine::NodeRef<BagCell> lastSelected;
    std::optional<std::string> haveSelected;
    engine::ScrollView* scrollView = nullptr;
    std::vector<engine::Button*> switchButtons;
    engine::Button* bagContent = nullptr;

    // The cell of a key in the current list, or null.
    BagCell* cellOf(const std::string& key) const;

private:
    // ---- Item pop-up actions (BagItemActions.cpp).
    void addBagButtons(int itemid, int category, PopParams& params);
    void addComponentButtons(int itemid, int order, PopParams& params);
    void openGift(int itemid, int category);
    void openGoldBag(int itemid, bool ten);
    void openStoneBag(int itemid, bool ten);
    void openBox(int itemid, bool ten);
    void toggleLock(int itemid, int order);
    void openStrengthen(int itemid, int order);

    void setTabArt();
    void placeCells(const std::vector<BagCell*>& ordered);
    BagCell* addCell(int itemid, std::optional<int> order);
    void showFullDot(bool show);
    void askBagContent();
    void buyBagContent();
    engine::Text* capacityText();

    float innerHeight_ = kViewHeight;
};
