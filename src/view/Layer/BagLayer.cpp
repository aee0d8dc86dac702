/*
 * Shows the player's items as a scrolling grid of cells under five tabs, with the part bag's
 * capacity and its expansion on the first. A touch on a tab sets selectedQuality, and updateEquip
 * then discards the grid and builds a new one from the inventory; cells are created first and
 * placed only by the ordering step that follows. `equips` maps a cell's key to a NodeRef, while
 * the scroll view owns the cells. A touch on a cell moves the highlight and opens the item's
 * pop-up. The selection's name outlives a rebuild, so the new grid can scroll back to it.
 */
#include "view/Layer/BagLayer.h"

#include <algorithm>
#include <cmath>

#include "controller/bag_manager.h"
#include "controller/global_func.h"
#include "controller/item_manager.h"
#include "data/DiamondUpdateTable.h"
#include "data/ItemTable.h"
#include "data/constants.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/codec/Value.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "network/network.h"
#include "proto/Messages.h"
#include "proto/Results.h"
#include "view/Layer/PopLayer.h"
#include "view/Sprite/ItemSprite.h"

namespace {

constexpr engine::Vec2 kGridPosition{-70, -200};
constexpr engine::Vec2 kFullDotPosition{113, 60};
constexpr int kPartBag = 1;

// Indexed by tab - 1, so the order must follow the tab numbers: tab 1 gives "Bag/parts.png", or
// "Bag/parts_on.png" when lit.
const std::string kTabArt[BagLayer::kTabs] = {"parts", "baoshi", "kuangshi", "gift", "else"};

std::string tabImage(int tab, bool on) {
    return "Bag/" + kTabArt[tab - 1] + (on ? "_on.png" : ".png");
}

engine::Color4B color4(const data::Rgb& c) {
    // Clamping before the cast keeps an out-of-range channel from wrapping: 300 becomes 255, not
    // 44.
    auto ch = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
    return {ch(c.r), ch(c.g), ch(c.b), 255};
}

const data::ItemRow* itemRow(int itemid) {
    return data::item_data().tryFind(itemid);
}


}  // namespace

std::unique_ptr<BagLayer> BagLayer::create() {
    auto layer = std::make_unique<BagLayer>();
    // init() must run before the layer is used, since it finds the widgets and builds the first
    // grid.
    layer->init();
    return layer;
}

BagLayer::BagLayer() : Screen("BagLayer", kLayout) {}

const std::vector<int>& BagLayer::tabCategories(int tab) {
    // Index 0 is an empty list that also serves any tab number out of range. The table is static,
    // so the returned reference stays valid.
    static const std::vector<int> tabs[kTabs + 1] = {
        {},
        {data::kITEM_COMPONENT},
        {data::kITEM_HELPGIRL_CHIP},
        {data::kITEM_GIFT_FOR_FRIEND, data::kITEM_CLOTHES},
        {data::kITEM_HELPGIRL_EXE, data::kITEM_SUPPLY, data::kITEM_ENCHANT_DUST, data::kITEM_GIFT,
         data::kITEM_GOLD_BAG, data::kITEM_STRENGTHEN_STONE_BAG, data::kITEM_GEM_BAG,
         data::kITEM_HELPGIRL_BAG, data::kITEM_BOX_KEY, data::kITEM_BOX, data::kITEM_COMPONENT_GIFT,
         data::kITEM_BOSS_TICKET, data::kITEM_AWARD_TICKET, data::kITEM_ACTIVITY},
        {data::kITEM_GEM, data::kITEM_GIFT_BAG},
    };
    return tab >= 1 && tab <= kTabs ? tabs[tab] : tabs[0];
}

// Piece 2 of item 1203 gives "1203-2", and an item without pieces just "1203". The same key names
// the cell and indexes `equips`, which is how cellOf and the scroll back find it.
std::string BagLayer::cellKey(int itemid, std::optional<int> order) {
    return order ? std::to_string(itemid) + "-" + std::to_string(*order) : std::to_string(itemid);
}

// `k` counts from 1, row by row, so k = kColumns + 1 is the first cell of the second row. The y
// axis runs upwards, so the distance from the top is subtracted from the inner height.
engine::Vec2 BagLayer::cellPosition(int k, float inner) {
    const int column = (k - 1) % kColumns + 1;
    const int row = (k - 1) / kColumns + 1;
    return {kFirstColumnX + static_cast<float>(column - 1) * kPitch,
            inner - (kFirstRowTop + static_cast<float>(row - 1) * kPitch)};
}

float BagLayer::contentHeight(int cells) {
    // An empty grid is measured as one row. kColumns cells still fill one row, and one cell more
    // starts the second.
    const int rows = cells > 0 ? 1 + (cells - 1) / kColumns : 1;
    return kFirstRowTop + kPitch / 2 + static_cast<float>(rows - 1) * kPitch;
}

std::optional<float> BagLayer::scrollBackPercent(int k, float inner) {
    const int row = (k - 1) / kColumns + 1;
    // `m` is the distance from the top of the content to the lower edge of the cell's row. With a
    // view of 500 and an inner height of 1500, m = 400 needs no scrolling, m = 700 gives (700 -
    // 250) * 100 / 1000 = 45 %, and m = 1300 goes to the end. The division is reached only when
    // the inner height exceeds the view, so it is never by zero.
    const float m = kFirstRowTop + static_cast<float>(row - 1) * kPitch + kPitch / 2;
    if (m <= kViewHeight) return std::nullopt;
    if (m + kViewHeight / 2 >= inner) return 100.0f;
    return (m - kViewHeight / 2) * 100 / (inner - kViewHeight);
}

bool BagLayer::init() {
    equips.clear();
    selectedQuality = 1;
    lastSelected.reset();
    haveSelected.reset();
    if (layoutRoot()) layoutRoot()->setLocalZOrder(1);
    // Must be set before initBag, which attaches its click handler and shows or hides it.
    bagContent = require<engine::Button>("button_add_num");
    initBag();
    return true;
}

void BagLayer::initBag() {
    // The list has to be filled before showFullDot and updateEquip run below, as both reach the
    // tabs through it.
    switchButtons.clear();
    for (int tab = 1; tab <= kTabs; ++tab) {
        engine::Button* button =
            require<engine::Button>("panel_right/panel_right_icon/button_itempage_" + std::to_string(tab));
        switchButtons.push_back(button);
        button->addClickEventListener([this, tab](engine::Widget*) {
            // A touch on the tab already shown is ignored, so the grid keeps its scroll position.
            // For another tab selectedQuality must change first, because updateEquip reads it.
            if (tab == selectedQuality) return;
            selectedQuality = tab;
            updateEquip();
            updatebagContent(tab);
        });
    }
    const playermodel& model = playermodel::getInstance();
    showFullDot(model.component_count >= model.component_limit);
    onClick(bagContent, [this](engine::Widget*) { askBagContent(); });
    updateEquip();
    updatebagContent(1);
}

void BagLayer::showFullDot(bool show) {
    engine::Button* tab1 = switchButtons.empty() ? nullptr : switchButtons.front();
    if (!tab1) return;
    // The old dot is removed first, so repeated calls leave at most one.
    tab1->removeChildByName(kFullTag);
    if (!show) return;
    auto dot = engine::Sprite::create(kFullDot);
    dot->setPosition(kFullDotPosition);
    tab1->addChild(std::move(dot), 2, kFullTag);
}

void BagLayer::setTabArt() {
    for (int tab = 1; tab <= static_cast<int>(switchButtons.size()); ++tab) {
        engine::Button* button = switchButtons[static_cast<size_t>(tab - 1)];
        const bool current = tab == selectedQuality;
        button->loadTextureNormal(tabImage(tab, current));
        // The pressed picture shows the opposite state, so a touched tab changes its look at once.
        button->loadTexturePressed(tabImage(tab, !current));
        button->loadTextureDisabled(tabImage(tab, true));
    }
}

BagCell* BagLayer::cellOf(const std::string& key) const {
    auto it = equips.find(key);
    // Gives null both for an unknown key and for a cell that has since been destroyed.
    return it == equips.end() ? nullptr : it->second.get();
}

void BagLayer::updateEquip() {
    equips.clear();
    equipCount = 0;
    // Only the reference to the cell is dropped; haveSelected keeps its name for placeCells to
    // find the new cell.
    lastSelected.reset();
    engine::Widget* panel = require<engine::Widget>("panel_right");
    // Removing the old grid takes its cells with it, and the pointer is cleared before the new
    // view replaces it.
    if (scrollView) panel->removeChild(scrollView);
    scrollView = nullptr;
    setTabArt();

    item_filter filter;
    filter.categories = tabCategories(selectedQuality);
    const std::vector<int> ids = item_manager::getInstance().filterItem(filter).value_or(std::vector<int>{});
    auto view = engine::ScrollView::create();
    view->setDirection(engine::ScrollView::Direction::Vertical);
    view->setContentSize({kViewWidth, kViewHeight});
    view->setPosition(kGridPosition);
    scrollView = panel->addChild(std::move(view), 2, kGridName);

    std::vector<std::pair<int, std::optional<int>>> cells;
    for (int id : ids) {
        const inventory_entry* entry = item_manager::getInstance().findItem(id);
        if (!entry) continue;
        if (entry->itemtype == data::kITEM_COMPONENT) {
            // Each piece of a part gets its own cell, numbered from 1: three pieces make three
            // cells, and an entry without pieces makes none. Other items get one cell whatever
            // their number.
            for (size_t k = 0; k < entry->component_attrs.size(); ++k)
                cells.emplace_back(id, static_cast<int>(k + 1));
        } else {
            cells.emplace_back(id, std::nullopt);
        }
    }
    // The cells are listed before any is created because their count sets the inner height, from
    // which every position is measured.
    equipCount = static_cast<int>(cells.size());
    const float h = contentHeight(equipCount);
    // Never less than the view, so that a few cells sit at the top of the panel and not at its
    // bottom.
    innerHeight_ = std::max(h, kViewHeight);
    scrollView->setInnerContainerSize({kViewWidth, innerHeight_});
    scrollView->setBounceEnabled(h >= kViewHeight);
    scrollView->setInertiaScrollEnabled(h >= kViewHeight);
    for (const auto& [id, order] : cells) addCell(id, order);

    if (selectedQuality == 1) {
        orderComponents();
    } else {
        orderEquips();
    }
}

BagCell* BagLayer::addCell(int itemid, std::optional<int> order) {
    if (!order) return createEquip(itemid);
    const inventory_entry* entry = item_manager::getInstance().findItem(itemid);
    // The piece is read from the inventory again, and a number past its last piece yields no cell.
    if (!entry || *order > static_cast<int>(entry->component_attrs.size())) return nullptr;
    return createComponent(itemid, *order, entry->component_attrs[static_cast<size_t>(*order - 1)]);
}

namespace {

std::unique_ptr<BagCell> blankCell() {
    auto cell = std::make_unique<BagCell>();
    cell->loadTextureNormal(data::ITEM_BUTTON_DEFAULT_IMAGE);
    cell->loadTexturePressed(data::ITEM_BUTTON_DEFAULT_IMAGE);
    cell->loadTextureDisabled(data::ITEM_BUTTON_DEFAULT_IMAGE);
    cell->ignoreContentAdaptWithSize(false);
    cell->setContentSize({BagLayer::kPitch - 10, BagLayer::kPitch - 10});
    // The button itself is invisible and only takes touches; the item is drawn by its children.
    // The cell is 10 smaller than the pitch, which leaves a gap between neighbours.
    cell->setOpacity(0);
    cell->setCascadeOpacityEnabled(false);  // the icon keeps its own opacity
    return cell;
}

// Every cell must pass through here before it can be touched, since selectEquipCallback uses
// highLight without a null test. It lies at order 1, above the icon at 0.
void addHighlight(BagCell& cell) {
    auto light = engine::Sprite::createWithSpriteFrameName(data::ITEM_BOX_HIGHLIGHT_IMAGE);
    const engine::Size size = cell.getContentSize();
    light->setPosition(size.width / 2, size.height / 2);
    light->setVisible(false);
    cell.highLight = cell.addChild(std::move(light), 1, "highLight");
}

}  // namespace

BagCell* BagLayer::createEquip(int itemid) {
    auto cell = blankCell();
    cell->itemid = itemid;
    const engine::Size size = cell->getContentSize();
    auto icon = ItemSprite::createWithItemId(itemid, item_manager::getInstance().getItemNumber(itemid));
    icon->setPosition(size.width / 2, size.height / 2);
    cell->sp = cell->addChild(std::move(icon), 0, "sp");
    addHighlight(*cell);
    const std::string key = cellKey(itemid, std::nullopt);
    cell->setName(key);
    // The scroll view takes ownership here; `raw` stays usable in the listener because the
    // listener belongs to that same cell.
    BagCell* raw = scrollView->addChild(std::move(cell));
    raw->addTouchEventListener([this, raw, itemid](engine::Widget*, engine::TouchEventType type) {
        selectEquipCallback(raw, type, itemid, std::nullopt);
    });
    equips[key] = engine::NodeRef<BagCell>(raw);
    return raw;
}

BagCell* BagLayer::createComponent(int itemid, int order, const component_piece& attr) {
    auto cell = blankCell();
    cell->itemid = itemid;
    cell->order = order;
    // The cell keeps its own copy of the piece, which lets orderComponents sort without going back
    // to the inventory.
    cell->attr = attr;
    cell->lock = attr.lock;
    const engine::Size size = cell->getContentSize();
    const std::string key = cellKey(itemid, order);
    auto icon = ItemSprite::create(key, 1);
    icon->setPosition(size.width / 2, size.height / 2);
    cell->sp = cell->addChild(std::move(icon), 0, "sp");
    // Name, scale and place match the badge toggleLock adds, which finds this one by kLockTag to
    // remove it.
    if (attr.lock) {
        auto badge = engine::Sprite::create(kLockBadge);
        badge->setScale(0.5f);
        badge->setPosition(size.width - 15, size.height - 20);
        cell->addChild(std::move(badge), 1, kLockTag);
    }
    addHighlight(*cell);
    cell->setName(key);
    BagCell* raw = scrollView->addChild(std::move(cell));
    raw->addTouchEventListener([this, raw, itemid, order](engine::Widget*, engine::TouchEventType type) {
        selectEquipCallback(raw, type, itemid, order);
    });
    equips[key] = engine::NodeRef<BagCell>(raw);
    return raw;
}

void BagLayer::placeCells(const std::vector<BagCell*>& ordered) {
    std::optional<float> jump;
    for (size_t i = 0; i < ordered.size(); ++i) {
        const int k = static_cast<int>(i + 1);
        ordered[i]->setPosition(cellPosition(k, innerHeight_));
        // The cell is recognised by name, since the one selected earlier may belong to a discarded
        // grid. The jump waits until all cells are placed, and a cell within the first view needs
        // none.
        if (haveSelected && ordered[i]->getName() == *haveSelected) jump = scrollBackPercent(k, innerHeight_);
    }
    if (jump) scrollView->jumpToPercentVertical(*jump);
}

void BagLayer::orderComponents() {
    std::vector<BagCell*> cells;
    for (auto& [key, ref] : equips)
        if (ref) cells.push_back(ref.get());
    auto quality = [](const BagCell* c) {
        const data::ItemRow* row = itemRow(c->itemid);
        return row ? row->equip_quality : 0;
    };
    // Higher quality comes first, then higher `extra`, then the lower item id, then the lower
    // piece number. std::sort does not keep the order of equals, so the last two keys are what
    // make the order the same on each rebuild: "101-1", "101-2", "102-1".
    std::sort(cells.begin(), cells.end(), [&](const BagCell* a, const BagCell* b) {
        if (quality(a) != quality(b)) return quality(a) > quality(b);
        if (a->attr.extra != b->attr.extra) return a->attr.extra > b->attr.extra;
        if (a->itemid != b->itemid) return a->itemid < b->itemid;
        return a->order.value_or(0) < b->order.value_or(0);
    });
    placeCells(cells);
}

void BagLayer::orderEquips() {
    std::vector<BagCell*> cells;
    for (auto& [key, ref] : equips)
        if (ref) cells.push_back(ref.get());
    // These cells have one entry per item id, so the id alone settles the order.
    std::sort(cells.begin(), cells.end(),
              [](const BagCell* a, const BagCell* b) { return a->itemid < b->itemid; });
    placeCells(cells);
}

void BagLayer::selectEquipCallback(BagCell* cell, engine::TouchEventType type, int itemid,
                                   std::optional<int> order) {
    switch (type) {
        case engine::TouchEventType::Began:
            // The highlight follows the finger from the start; `selected` changes only when the
            // touch ends on the cell.
            cell->highLight->setVisible(true);
            break;
        case engine::TouchEventType::Ended:
            // lastSelected is empty after a rebuild, so no destroyed cell is reached. Touching the
            // selected cell again leaves its highlight on and opens the pop-up once more.
            if (BagCell* before = lastSelected.get(); before && before != cell) {
                before->selected = false;
                before->highLight->setVisible(false);
            }
            cell->selected = true;
            cell->highLight->setVisible(true);
            lastSelected = engine::NodeRef<BagCell>(cell);
            haveSelected = cell->getName();
            createInfoPanel(itemid, order);
            break;
        case engine::TouchEventType::Cancelled:
            // A cancelled touch takes back the highlight given at its start, unless the cell was
            // already the selected one.
            if (!cell->selected) cell->highLight->setVisible(false);
            break;
        default:
            break;
    }
}

// ============================================================ capacity

engine::Text* BagLayer::capacityText() {
    return require<engine::Text>("button_add_num/num");
}

void BagLayer::updatebagContent(int tab) {
    // Capacity concerns only the part pieces of tab 1, so the button is hidden on the others.
    if (tab != 1) {
        bagContent->setVisible(false);
        return;
    }
    bagContent->setVisible(true);
    const playermodel& model = playermodel::getInstance();
    capacityText()->setString(std::to_string(model.component_count) + "/" +
                              std::to_string(model.component_limit));
    // A full bag brings up this pop-up each time tab 1 is entered, and also when the bag opens.
    if (model.component_count >= model.component_limit) addChild(PopLayer::Go_Lab_Smelt(), kPopZ);
}

void BagLayer::askBagContent() {
    rpc<proto::get_bag_content_status>({kPartBag}, [this](const proto::get_bag_content_status::Answer& a) {
        if (a.result != proto::result::kDone) return;
        // `content` counts the expansions already made. At the maximum nothing is offered; below
        // it the pop-up gets the remainder, so with a maximum of 10 and 4 made it shows 6 of 10,
        // and the price is looked up for 4.
        if (a.content >= data::COMPONENT_MAX_ADD_TIME) {
            global_ShowBlockWords("零件背包已达上限");
            return;
        }
        auto params = std::make_shared<PopParams>();
        params->costtype = "diamond";
        params->remaintimes = data::COMPONENT_MAX_ADD_TIME - static_cast<int>(a.content);
        params->totaltimes = data::COMPONENT_MAX_ADD_TIME;
        params->own = static_cast<double>(playermodel::getInstance().diamond);
        params->cost = static_cast<double>(data::partBagExpansionCost(static_cast<int>(a.content)).value_or(0));
        engine::NodeRef<BagLayer> self(this);
        params->surecallback = [self] {
            if (self) self->buyBagContent();
        };
        addChild(PopLayer::Add_Baglimit_Component(params), kPopZ);
    });
}

void BagLayer::buyBagContent() {
    engine::NodeRef<BagLayer> self(this);
    bag_manager::getInstance().add_bag_content([self](int64_t result) {
        if (result != proto::result::kDone || !self) return;
        // The player model is read when the answer arrives, not when the purchase is asked for, so
        // the text shows the new limit.
        const playermodel& model = playermodel::getInstance();
        self->capacityText()->setString(std::to_string(model.component_count) + "/" +
                                        std::to_string(model.component_limit));
        self->showFullDot(false);
    });
}

// ============================================================ helpers without a caller

void BagLayer::riseWord(const std::string& text, const data::Rgb& colour, float dy, double delay) {
    engine::Widget* root = layoutRoot();
    if (!root) return;
    auto label = engine::Label::createWithTTF(text, FEEDBACK_FONT, 32);
    label->setTextColor(color4(colour));
    label->enableOutline(
        color4({data::RISE_WORDS_OUTLINE.r, data::RISE_WORDS_OUTLINE.g, data::RISE_WORDS_OUTLINE.b}), 2);
    label->setPosition(data::SCREEN_WIDTH / 2.0f, data::SCREEN_HEIGHT / 2.0f + dy);
    engine::Label* raw = root->addChild(std::move(label), 1000);
    // After the delay the label rises 200 and fades to an opacity of 100 over the same 3 seconds,
    // then removes itself, so no caller has to keep or delete it.
    raw->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::Spawn::create(engine::FadeTo::create(3, 100), engine::MoveBy::create(3, {0, 200})),
        engine::RemoveSelf::create()));
}

void BagLayer::refreshWhenDropNewEquip(int itemid) {
    const data::ItemRow* row = itemRow(itemid);
    if (!row || !scrollView) return;
    const bool equipment = row->bag_item_type == data::kITEM_EQUIPMENT;
    // For equipment the last two digits of the id are compared with the shown tab: 1203 gives 3
    // and is added only while tab 3 is open.
    if ((equipment && itemid % 100 == selectedQuality) ||
        (!equipment && selectedQuality > data::TOTAL_QUALITY)) {
        createEquip(itemid);
        ++equipCount;
        orderEquips();
    }
}
