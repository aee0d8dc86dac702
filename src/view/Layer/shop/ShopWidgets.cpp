/*
 * Fills the parts of the shared shop layout from plain values, keeping no state about the goods.
 * ShopTabs ties each tab id to a button and a look through one offset from first_, and leaves the
 * choice of the marked tab to its owner. The two fill functions can be run again on a cell already
 * filled.
 */
#include "view/Layer/shop/ShopWidgets.h"

#include <utility>

#include "data/ItemTable.h"
#include "engine/ui/Button.h"
#include "view/Layer/ScreenLayer.h"
#include "view/Layer/Widgets.h"
#include "view/Sprite/ItemSprite.h"

ShopTabs::ShopTabs(ScreenLayer& screen, int first, std::vector<Look> looks)
    : screen_(screen), first_(first), looks_(std::move(looks)) {
    // buttons_ and looks_ stay parallel: with first 1 and three looks, the layout must have
    // "shop_type_1" to "shop_type_3".
    for (size_t k = 0; k < looks_.size(); ++k)
        buttons_.push_back(screen_.require<engine::Button>("shop_type_" + std::to_string(first_ + int(k))));
}

void ShopTabs::onChoose(const std::function<void(int id)>& chosen) {
    for (size_t k = 0; k < buttons_.size(); ++k) {
        const int id = first_ + static_cast<int>(k);
        // Each handler holds its own copy of `chosen` and its id, so the caller's function object
        // need not outlive this call.
        screen_.onClick(buttons_[k], [chosen, id](engine::Widget*) { chosen(id); });
    }
}

void ShopTabs::mark(int id) {
    for (size_t k = 0; k < buttons_.size(); ++k) {
        const Look& look = looks_[k];
        buttons_[k]->loadTextureNormal(first_ + static_cast<int>(k) == id ? look.on : look.off,
                                       engine::ImageSource::Frame);
        buttons_[k]->loadTexturePressed(look.on, engine::ImageSource::Frame);
    }
}

engine::Button* ShopTabs::button(int id) const {
    // Computed as a signed number, so an id below first_ gives a negative k and null instead of a
    // huge index.
    const int k = id - first_;
    return k >= 0 && k < static_cast<int>(buttons_.size()) ? buttons_[static_cast<size_t>(k)] : nullptr;
}

void shopFillItem(engine::Widget* cell, int itemtype, int64_t number) {
    const data::ItemRow* row = data::item_data().tryFind(itemtype);
    if (!row) return;
    if (engine::Widget* slot = widgets::find(cell, "item_icon")) {
        // Removes the icon of an earlier fill; without this, each redraw of the cell would stack
        // another one.
        slot->removeAllChildren();
        auto icon = ItemSprite::create(itemtype, number);
        const engine::Size size = slot->getContentSize();
        icon->setPosition(size.width / 2, size.height / 2);
        slot->addChild(std::move(icon), 0, "icon");
    }
    widgets::setText(cell, "item_name", row->name);
    widgets::setText(cell, "describe", row->intro.value_or(""));
}

void shopFillCost(engine::Widget* cell, bool diamond, const std::string& icon, int64_t now,
                  std::optional<int64_t> before) {
    engine::Widget* cost = widgets::find(cell, "cost");
    widgets::show(cost, "icon_now_dia", diamond);
    widgets::show(cost, "icon_now_gold", !diamond);
    widgets::picture(cost, diamond ? "icon_now_dia" : "icon_now_gold", icon);
    widgets::setText(cost, "count_now", std::to_string(now));
    engine::Widget* bef = widgets::find(cost, "cost_bef");
    if (bef) bef->setVisible(before.has_value());
    // Without a former price the block is hidden and its contents are left as they are. With one,
    // it uses the same currency icon as the current price.
    if (before) {
        widgets::show(bef, "icon_bef_dia", diamond);
        widgets::show(bef, "icon_bef_gold", !diamond);
        widgets::picture(bef, diamond ? "icon_bef_dia" : "icon_bef_gold", icon);
        widgets::setText(bef, "count_bef", std::to_string(*before));
    }
}
