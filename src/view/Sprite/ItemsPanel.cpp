/*
 * Fills a modal picker from a layout and keeps its grid, detail labels and buttons in step with
 * one selected cell. create() stores the caller's data before it sets up the widgets, because the
 * row feed reads the entries and the panel type later, frame by frame. A tap on a cell goes
 * through selectEquipCallback() to updateItemInfo(), which rewrites the labels and binds the
 * buttons to that cell's id and order. The buttons run the caller's callbacks, and only the
 * strengthen path reports back here, through a completion.
 */
#include "view/Sprite/ItemsPanel.h"

#include <algorithm>

#include "controller/component_manager.h"
#include "controller/item_manager.h"
#include "data/ItemTable.h"
#include "data/constants.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kFont = "fonts/new1.ttf";
constexpr float kLabelX = 80;
constexpr float kInfoWidth = 400;
constexpr double kRowDelay = 1.0 / 60;  // one row a frame
constexpr float kTickScale = 1.2f;
constexpr float kCellSize = 104;  // when the cell picture is missing

// The anchor decides how the text grows: {0, 0.5} keeps the left edge in place, while {0, 1} also
// pins the top, so wrapped lines run downward.
std::unique_ptr<engine::Label> detailLabel(float size, engine::Vec2 at, engine::Vec2 anchor, float wrap = 0) {
    auto label = engine::Label::createWithTTF("", kFont, size, {wrap, 0});
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    return label;
}

}  // namespace

std::unique_ptr<ItemsPanel> ItemsPanel::create(int category, std::vector<ItemsPanelEntry> entries,
                                               ItemsPanelCurrent current, ItemsPanelCallbacks callbacks,
                                               int panelType) {
    auto panel = std::make_unique<ItemsPanel>();
    panel->category_ = category;
    panel->type_ = panelType;
    panel->entries_ = std::move(entries);
    panel->current_ = std::move(current);
    panel->callbacks_ = std::move(callbacks);
    panel->strengthenInUse_ = panelType == data::ITEMPANEL_TYPE_ROLE_COMPONENT;

    auto root = engine::LayoutLoader::load(kLayout);
    // Without the layout the widget pointers stay null and no row is fed; the caller still gets a
    // panel, but its list and button getters return null.
    if (!root) {
        engine::logf("ItemsPanel: %s did not load; the picker is empty", kLayout);
        return panel;
    }
    panel->root_ = panel->addChild(std::move(root));
    // The listeners hold a plain pointer, which works because their widgets are children of the
    // panel.
    ItemsPanel* self = panel.get();
    panel->root_->addClickEventListener([self](engine::Widget*) { self->exit(); });
    if (auto* back = dynamic_cast<engine::Button*>(panel->root_->seekWidgetByName("button_return")))
        back->addClickEventListener([self](engine::Widget*) { self->exit(); });
    panel->list_ = dynamic_cast<engine::ScrollView*>(panel->root_->seekWidgetByName("listview_ranklist"));
    panel->detail_ = panel->root_->seekWidgetByName("detail_bg");
    if (panel->detail_) {
        panel->action_ = dynamic_cast<engine::Button*>(panel->detail_->seekWidgetByName("button"));
        panel->strengthen_ = dynamic_cast<engine::Button*>(panel->detail_->seekWidgetByName("button_strong"));
    }
    // Comes after the button lookups, since it hides those buttons, and before the feed, whose
    // first selection writes into the labels made here.
    panel->initDetailPanel();
    panel->initListItems();
    return panel;
}

// Only in these two types does a cell carry a part order and the detail panel a third label; in
// the others an entry's order is dropped.
bool ItemsPanel::isPartPicker() const {
    return type_ == data::ITEMPANEL_TYPE_ROLE_COMPONENT || type_ == data::ITEMPANEL_TYPE_SMELT_COMPONENT;
}

void ItemsPanel::exit() {
    if (getParent()) removeFromParent();
}

// A hidden button is left alone: it has no candidate to act on, or the selected part sits in
// another smelting slot.
void ItemsPanel::brightenActionButton() {
    if (action_ && action_->isVisible()) action_->setBright(true);
}

// ============================================================ opening

void ItemsPanel::initDetailPanel() {
    if (!detail_) return;
    if (isPartPicker()) {
        name_ = detail_->addChild(detailLabel(18, {kLabelX, 180}, {0, 0.5f}), 1, "detail_name");
        intro_ = detail_->addChild(detailLabel(18, {kLabelX, 150}, {0, 0.5f}), 1, "detail_intro");
        info_ = detail_->addChild(detailLabel(18, {kLabelX, 130}, {0, 1}, kInfoWidth), 1, "detail_info");
    } else {
        name_ = detail_->addChild(detailLabel(22, {kLabelX, 180}, {0, 0.5f}), 1, "detail_name");
        intro_ = detail_->addChild(detailLabel(22, {kLabelX, 140}, {0, 0.5f}), 1, "detail_intro");
    }
    // Nothing to act on until a cell is selected.
    if (action_) action_->setVisible(false);
    if (strengthen_) strengthen_->setVisible(false);
}

void ItemsPanel::initListItems() {
    if (!list_) return;
    // Rounds up to whole rows: 12 entries give (12 + 4) / 5 = 3. No entries give 0 rows, which the
    // minimum height below covers.
    const int rows = static_cast<int>((entries_.size() + kColumns - 1) / kColumns);
    // Depth of the last row plus 55. Six rows give 61 + 55 + 550 = 666, so the area stays at 710
    // and does not scroll; seven give 776 and scroll.
    const float content = kFirstRowDepth + 55 + static_cast<float>(rows - 1) * kCellStep;
    const bool scrolls = content >= kMinAreaHeight;
    // createItem() measures rows down from this height, so it must be set before the first row is
    // made.
    areaHeight_ = scrolls ? content : kMinAreaHeight;
    list_->setInnerContainerSize({kAreaWidth, areaHeight_});
    list_->setInertiaScrollEnabled(scrolls);
    list_->setBounceEnabled(scrolls);
    list_->jumpToTop();
    if (!entries_.empty()) feedRow();
}

// Waits one frame on the list, then makes the next row's cells and goes on.
void ItemsPanel::feedRow() {
    list_->runAction(
        engine::Sequence::create(engine::DelayTime::create(kRowDelay), engine::CallFunc::create([this] {
                                     // The last row may be short: 12 entries are made as 5, 5 and
                                     // 2. The cursor is a member because it has to survive from
                                     // one frame to the next.
                                     const size_t end = std::min(entries_.size(), nextEntry_ + kColumns);
                                     // Read before the loop moves the cursor, so only the first
                                     // row selects a cell by itself and later rows leave the
                                     // player's choice alone.
                                     const bool first = nextEntry_ == 0;
                                     for (int column = 1; nextEntry_ < end; ++column, ++nextEntry_)
                                         createItem(entries_[nextEntry_], column, nextRow_);
                                     ++nextRow_;
                                     if (first && !cells_.empty()) selectEquipCallback(cells_.front());
                                     if (nextEntry_ < entries_.size()) feedRow();
                                 })));
}

// ============================================================ cells

int ItemsPanel::usedValue(const ItemsPanelEntry& entry) const {
    switch (type_) {
        case data::ITEMPANEL_TYPE_ROLE_COMPONENT:
            // A worn piece has a text as its order and a spare one an index, so the entry itself
            // tells whether it is in use and current_ is not needed.
            return entry.order && std::holds_alternative<std::string>(*entry.order) ? 1 : 0;
        case data::ITEMPANEL_TYPE_SMELT_COMPONENT:
            // Both id and order must match, since pieces of one kind share the id. While slot 2 is
            // being filled, a match at pos 2 gives 1 and a match at pos 3 gives 2; without a
            // current pos a match gives 2.
            for (const ItemsPanelSmeltPart& part : current_.components) {
                if (part.itemid == entry.itemid && entry.order && part.order == *entry.order)
                    return current_.pos && part.pos == *current_.pos ? 1 : 2;
            }
            return 0;
        default:
            return current_.id && *current_.id == entry.itemid ? 1 : 0;
    }
}

// Column and row count from 1. The list must exist and areaHeight_ must be final; the list owns
// the new cell, and cells_ keeps plain pointers in feed order.
ItemsPanelCell* ItemsPanel::createItem(const ItemsPanelEntry& entry, int column, int row) {
    auto cell = std::make_unique<ItemsPanelCell>();
    cell->loadTextures(data::ITEM_BUTTON_DEFAULT_IMAGE, data::ITEM_BUTTON_DEFAULT_IMAGE,
                       data::ITEM_BUTTON_DEFAULT_IMAGE, engine::ImageSource::Frame);
    if (cell->getContentSize().width <= 0) {  // keep a missing picture tappable
        cell->setScale9Enabled(true);
        cell->setContentSize({kCellSize, kCellSize});
    }
    // The button's own picture is made invisible but still gives the cell its size. With cascading
    // left on, the icon, tick and highlight would fade out with it.
    cell->setCascadeOpacityEnabled(false);
    cell->setOpacity(0);
    cell->itemtype = category_;
    cell->itemid = entry.itemid;
    cell->order = isPartPicker() ? entry.order : std::nullopt;
    cell->used = usedValue(entry);
    const engine::Size size = cell->getContentSize();

    std::unique_ptr<ItemSprite> icon;
    // A part key lets the icon show that piece's strengthen label, and a count of 1 draws no count
    // text. Otherwise the icon is given the number item_manager reports for the id.
    if (isPartPicker() && entry.order) {
        icon = ItemSprite::create(component_part_key(entry.itemid, *entry.order), 1);
    } else {
        icon = ItemSprite::create(entry.itemid, item_manager::getInstance().getItemNumber(entry.itemid));
    }
    icon->setPosition(size.width / 2, size.height / 2);
    cell->sp = cell->addChild(std::move(icon), 1, "cell_icon");
    // Both in-use values, 1 and 2, get the tick.
    if (cell->used) {
        auto tick = engine::Sprite::createWithSpriteFrameName(kTickFrame);
        tick->setScale(kTickScale);
        tick->setPosition(size.width * 0.75f, size.height * 0.25f);
        cell->addChild(std::move(tick), 2, "cell_tick");
    }
    auto highlight = engine::Sprite::createWithSpriteFrameName(data::ITEM_BOX_HIGHLIGHT_IMAGE);
    highlight->setPosition(size.width / 2, size.height / 2);
    highlight->setVisible(false);
    cell->highLight = cell->addChild(std::move(highlight), 3, "cell_highlight");

    // Depth is subtracted because y grows upward: in an area 710 high, column 2 of row 1 lands at
    // (183, 649).
    cell->setPosition(kFirstColumnX + static_cast<float>(column - 1) * kCellStep,
                      areaHeight_ - (kFirstRowDepth + static_cast<float>(row - 1) * kCellStep));
    ItemsPanelCell* raw = list_->addChild(std::move(cell), 0, "cell");
    // The highlight appears as soon as the touch begins. A cancelled touch takes it back unless
    // the cell was already selected; a completed one leaves the rest to selectEquipCallback().
    raw->addTouchEventListener([this, raw](engine::Widget*, engine::TouchEventType type) {
        switch (type) {
            case engine::TouchEventType::Began:
                raw->highLight->setVisible(true);
                break;
            case engine::TouchEventType::Ended:
                if (!raw->selected) selectEquipCallback(raw);
                break;
            case engine::TouchEventType::Cancelled:
                if (!raw->selected) raw->highLight->setVisible(false);
                break;
            default:
                break;
        }
    });
    cells_.push_back(raw);
    return raw;
}

// Keeps at most one cell selected. Selecting the current cell again returns early, so it does not
// brighten a button that is dimmed for a running request.
void ItemsPanel::selectEquipCallback(ItemsPanelCell* cell) {
    if (cell->selected) return;
    if (ItemsPanelCell* previous = selected_.get()) {
        previous->selected = false;
        previous->highLight->setVisible(false);
    }
    cell->selected = true;
    cell->highLight->setVisible(true);
    selected_ = cell;
    updateItemInfo(cell);
}

// ============================================================ the detail panel

void ItemsPanel::setButton(engine::Button* button, const char* text, std::function<void()> action) {
    if (!button) return;
    button->setVisible(true);
    button->setBright(true);
    if (auto* name = dynamic_cast<engine::Text*>(button->findByPath("name"))) name->setString(text);
    // Brightness doubles as the busy flag. Dimming comes before the action because the action may
    // brighten the button again or close the picker. An empty action leaves the button bright and
    // does nothing.
    button->addClickEventListener([button, action = std::move(action)](engine::Widget*) {
        if (!action || !button->isBright()) return;
        button->setBright(false);
        action();
    });
}

void ItemsPanel::updateItemInfo(ItemsPanelCell* cell) {
    // An id the table lacks clears the labels, so the previous cell's text does not stay on show.
    const data::ItemRow* row = data::item_data().tryFind(cell->itemid);
    if (name_) name_->setString(row ? row->name : std::string());
    if (intro_) intro_->setString(row && row->intro ? *row->intro : std::string());
    const int id = cell->itemid;
    const std::optional<PartOrder> order = cell->order;
    // Gives an empty function when the caller set no callback, so that setButton() does not dim
    // for nothing. Otherwise callback, id and order are copied, and the button keeps acting on
    // this cell's values.
    auto call = [this, id, order](bool inUse) -> std::function<void()> {
        const auto& callback = inUse ? callbacks_.used : callbacks_.unused;
        if (!callback) return {};
        return [callback, id, order] { callback(id, order); };
    };

    if (!isPartPicker()) {
        const bool dress = type_ == data::ITEMPANEL_TYPE_DRESS;
        setButton(action_, cell->used ? "卸下" : dress ? "更换" : "选择", call(cell->used != 0));
        return;
    }
    if (info_) info_->setString(order ? component_manager::getInstance().initComponentIntro(id, *order) : std::string());
    if (type_ == data::ITEMPANEL_TYPE_ROLE_COMPONENT) {
        setButton(action_, cell->used ? "卸下" : "选择", call(cell->used != 0));
        showStrengthen(cell);
    } else if (cell->used == 2) {
        // A piece held by another smelting slot can be viewed but not acted on from here.
        // Selecting a cell with another state shows the button again through setButton().
        if (action_) {
            action_->setVisible(false);
            action_->addClickEventListener(nullptr);
        }
    } else {
        setButton(action_, cell->used ? "卸下" : "更换", call(cell->used != 0));
    }
}

void ItemsPanel::showStrengthen(ItemsPanelCell* cell) {
    if (!strengthenInUse_ || !strengthen_ || !cell->order) return;
    const int id = cell->itemid;
    const PartOrder order = *cell->order;
    if (!component_manager::getInstance().getStrengthenStatus(id, order)) {
        setButton(strengthen_, "已满级", {});
        // setButton() has just made the button bright, so the dimming has to follow it.
        strengthen_->setBright(false);
        return;
    }
    // The request may finish after the picker has closed, so the completion goes through these
    // references and stops when either gives null.
    engine::NodeRef<ItemsPanel> self(this);
    engine::NodeRef<ItemsPanelCell> cellRef(cell);
    std::function<void()> action;
    if (callbacks_.extra) {
        action = [this, self, cellRef, id, order] {
            callbacks_.extra(id, order, [self, cellRef, id, order](bool success) {
                ItemsPanel* panel = self.get();
                ItemsPanelCell* target = cellRef.get();
                if (!panel || !target) return;
                // The icon is redrawn even if the player has moved to another cell meanwhile; the
                // detail panel then describes that other cell, so the completion leaves it and the
                // button alone.
                if (success) target->sp->updateComponentInfo();
                if (panel->selected_.get() != target) return;
                if (success) {
                    if (panel->info_) panel->info_->setString(component_manager::getInstance().initComponentIntro(id, order));
                    // Asks for the strengthen status again: at the top level the button turns into
                    // its dimmed form, otherwise it is bright for another round.
                    panel->showStrengthen(target);
                } else {
                    panel->strengthen_->setBright(true);
                }
            });
        };
    }
    setButton(strengthen_, "强化", std::move(action));
}
