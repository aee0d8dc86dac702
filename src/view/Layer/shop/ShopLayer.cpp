/*
 * Shows one shop tab at a time and carries a purchase from the goods cell through the count dialog
 * to the server's answer. switchPanel asks shop_manager for a tab's goods, and refreshShopPanel
 * turns the answer into goods_ and cells_, two parallel lists in which index k means the same
 * good. A tap hands that k to openBuyPop and from there to buy, whose result code decides whether
 * a cell is redrawn, the tab is reloaded or another dialog opens. Answers can arrive after the
 * screen has closed, so those callbacks hold a NodeRef and stop when it is empty.
 */
#include "view/Layer/shop/ShopLayer.h"

#include <algorithm>
#include <array>
#include <utility>

#include "controller/item_manager.h"
#include "controller/shop/shop_manager.h"
#include "data/ItemTable.h"
#include "data/constants.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "model/playermodel.h"
#include "view/Layer/PopLayer.h"
#include "view/Sprite/ItemSprite.h"
#include "view/Layer/Widgets.h"
#include "view/Layer/shop/ShopWidgets.h"

namespace {

// Entry k belongs to the tab id SHOP_TYPE_TOOL + k, so the order here has to follow the order of
// the shop type ids.
const std::vector<ShopTabs::Look> kTabs{{"market/Prop.png", "market/Prop_on.png"},
                                         {"market/supply.png", "market/supply_on.png"},
                                         {"market/clothing.png", "market/clothing_on.png"}};

using widgets::picture;
using widgets::setText;
using widgets::show;

// A good without buy_limit is never sold out. With a limit of 5 the mark appears from have_bought
// 5 on.
bool soldOut(const proto::shop_good& good) {
    return good.buy_limit && good.have_bought >= *good.buy_limit;
}
// What is left of the limit: 5 with 2 already bought gives 3. A good without a limit gets 100 for
// a single purchase.
int quantityLimit(const proto::shop_good& good) {
    return good.buy_limit ? static_cast<int>(*good.buy_limit - good.have_bought) : 100;
}
void drawTag(engine::Widget* cell, const proto::shop_good& good) {
    // A good without a tag and one whose tag the table does not know both end up at end(), so one
    // test hides "discount" for either.
    auto tag =
        good.tag ? data::MARKET_TAG_TYPE.find(static_cast<int>(*good.tag)) : data::MARKET_TAG_TYPE.end();
    show(cell, "discount", tag != data::MARKET_TAG_TYPE.end());
    if (tag != data::MARKET_TAG_TYPE.end()) setText(cell, "discount_num", tag->second);
    show(cell, "sold_out_word", soldOut(good));
}

// The price of a dress good: its currency item and cost, else diamonds.
PopCostIcon dressPrice(const data::ItemRow& row) {
    if (row.currencytype) {
        // The dress ticket has a picture constant of its own; another currency item, say 1234, is
        // drawn from "public/1234.png". A missing cost counts as 0.
        const std::string icon = *row.currencytype == data::CLOTHES_TICKET
                                     ? std::string(data::IMAGE_CLOTHESTICKET)
                                     : "public/" + std::to_string(*row.currencytype) + ".png";
        return {icon, static_cast<double>(row.cost.value_or(0))};
    }
    return {data::IMAGE_DIAMOND, static_cast<double>(row.price_diamond.value_or(0))};
}

}  // namespace

std::unique_ptr<ShopLayer> ShopLayer::create(std::any initparam) {
    std::optional<int> shoptype;
    std::optional<std::string> returnlayer;
    // The pointer form of any_cast gives null instead of throwing when initparam is empty or holds
    // another type. Both values then stay unset and the constructor's defaults apply.
    if (const auto* p = std::any_cast<SwitchInitParam>(&initparam)) {
        shoptype = p->shoptype;
        returnlayer = p->returnlayer;
    }
    return std::make_unique<ShopLayer>(shoptype, std::move(returnlayer));
}

// A shoptype outside SHOP_TYPE_TOOL to SHOP_TYPE_DRESS is treated like a missing one, so curType_
// is within the range from the start.
ShopLayer::ShopLayer(std::optional<int> shoptype, std::optional<std::string> returnlayer)
    : Screen("ShopLayer", kLayout),
      curType_(shoptype && *shoptype >= data::SHOP_TYPE_TOOL && *shoptype <= data::SHOP_TYPE_DRESS
                   ? *shoptype
                   : data::SHOP_TYPE_TOOL),
      returnLayer_(returnlayer.value_or("MallLayer")) {
    // The layout carries one sample of each cell kind. The screen keeps a clone, taken while the
    // sample is still in the tree, and later clones that for each good, so the sample itself never
    // shows among the goods.
    auto* product = require<engine::Widget>("info_total");
    productTemplate_ = product->clone();
    product->removeFromParent();
    auto* dress = require<engine::Widget>("cloth");
    dressTemplate_ = dress->clone();
    dress->removeFromParent();
    currencyPanel_ = require<engine::Widget>("panel_rewards_now");
    currencyPanel_->setLocalZOrder(20);
    require<engine::Widget>("timer_bg")->setVisible(false);

    onClick(require<engine::Widget>("button_getAwards"), [](engine::Widget*) {
        dispatchSwitchShowLayer({"RechargeLayer", std::string("ShopLayer"), std::nullopt});
    });
    onClick(require<engine::Widget>("button_return"), [this](engine::Widget*) {
        dispatchSwitchShowLayer({returnLayer_, std::nullopt, std::nullopt});
    });
    initSwitchButton();

    list_ = require<engine::ListView>("pageview");
    list_->setBounceEnabled(true);
    list_->setItemsMargin(kItemsMargin);
    // Has to come last: it uses currencyPanel_ at once, and its answer fills list_ from the two
    // templates.
    switchPanel(curType_);
}

ShopLayer::~ShopLayer() = default;

void ShopLayer::initSwitchButton() {
    tabs_ = std::make_unique<ShopTabs>(*this, data::SHOP_TYPE_TOOL, kTabs);
    tabs_->onChoose([this](int type) {
        // While a list is awaited a tab click is dropped, so clicks cannot start overlapping
        // requests. A click on the current tab does not reload it either.
        if (wait_ || type == curType_) return;
        markTab(type);
        switchPanel(type);
    });
    // Sets the pictures only; the goods are requested at the end of the constructor, when list_
    // exists.
    markTab(curType_);
}

void ShopLayer::markTab(int type) {
    tabs_->mark(type);
}

// Reads the number of tickets held at the moment of the call, so it has to run again after a dress
// purchase to keep the label right.
void ShopLayer::showTickets() {
    setText(currencyPanel_, "Label_69",
            std::to_string(item_manager::getInstance().getItemNumber(data::CLOTHES_TICKET)));
}

// Starts loading a tab; the old cells stay until the answer reaches refreshShopPanel. It leaves
// the tab pictures alone, so a caller that changes the tab also calls markTab. wait_ stays set
// until the answer arrives.
void ShopLayer::switchPanel(int type) {
    wait_ = true;
    curType_ = type;
    currencyPanel_->setVisible(false);
    if (type == data::SHOP_TYPE_DRESS) {
        currencyPanel_->setVisible(true);
        showTickets();
        if (auto* icon = widgets::find<engine::ImageView>(currencyPanel_, "Image_70")) {
            icon->loadTexture(data::IMAGE_CLOTHESTICKET);
            icon->setScale(0.4f);
        }
    }
    engine::NodeRef<ShopLayer> self(this);
    shop_manager::getInstance().get_shop_data(type, [self, type](const std::vector<proto::shop_good>& goods) {
        ShopLayer* shop = self.get();
        if (!shop) return;
        shop->wait_ = false;
        shop->refreshShopPanel(type, goods);
    });
}

void ShopLayer::refreshShopPanel(int type, std::vector<proto::shop_good> goods) {
    // The cells belong to the list, and cells_ only refers to them, so both are emptied together
    // before new indices are given out.
    list_->removeAllItems();
    cells_.clear();
    // The stable sort keeps the server's order among goods with the same pos.
    std::stable_sort(goods.begin(), goods.end(), [](const auto& a, const auto& b) { return a.pos < b.pos; });
    goods_.clear();
    // Goods missing from the item table are dropped before any cell is built, so k counts only the
    // goods shown. If the second of three is unknown, the third becomes k = 1.
    for (const proto::shop_good& g : goods) {
        if (data::item_data().tryFind(static_cast<int>(g.itemtype))) goods_.push_back(g);
    }
    if (type != data::SHOP_TYPE_DRESS) {
        for (size_t k = 0; k < goods_.size(); ++k)
            cells_.emplace_back(list_->pushBackCustomItem(createProduct(k)));
        return;
    }
    const engine::Size cellSize = dressTemplate_->getContentSize();
    // Dress goods stand three to a row: seven of them give rows with k 0 to 2, 3 to 5, and 6
    // alone.
    for (size_t first = 0; first < goods_.size(); first += 3) {
        auto row = engine::Layout::create();
        row->setContentSize({list_->getContentSize().width, cellSize.height});
        for (size_t k = first; k < std::min(first + 3, goods_.size()); ++k) {
            auto cell = createDress(k);
            cell->setAnchorPoint({0.5f, 0});
            // The anchor is the middle of the bottom edge, so the columns are centred at x = 96,
            // 290 and 484.
            cell->setPosition(kDressFirstX + kDressStepX * static_cast<float>(k - first), 0);
            // Refers to the cell inside the row, not the row itself, which keeps cells_[k] in step
            // with goods_[k].
            cells_.emplace_back(row->addChild(std::move(cell)));
        }
        list_->pushBackCustomItem(std::move(row));
    }
}

// Sets every part that depends on the good, so the same method serves a fresh clone and a cell
// whose have_bought has just changed.
void ShopLayer::drawProduct(engine::Widget* cell, const proto::shop_good& good) {
    const data::ItemRow* row = data::item_data().tryFind(static_cast<int>(good.itemtype));
    if (!row) return;
    shopFillItem(cell, static_cast<int>(good.itemtype), good.item_number);
    show(cell, "limit_des", good.buy_limit.has_value());
    // Shows what is left against the limit: a limit of 5 with 2 bought reads 3/5.
    if (good.buy_limit)
        setText(cell, "limit_des",
                "单人限购：" + std::to_string(*good.buy_limit - good.have_bought) + "/" +
                    std::to_string(*good.buy_limit));
    shopFillCost(cell, true, data::IMAGE_DIAMOND, row->price_diamond.value_or(0), std::nullopt);
    show(cell, "recommend", false);
    drawTag(cell, good);
}

// The dress counterpart of drawProduct, also run again after a purchase. The picture comes from
// the row's image_id, so 12 loads "role/shop_image/12.png", and the price may be in a currency
// item.
void ShopLayer::drawDress(engine::Widget* cell, const proto::shop_good& good) {
    const data::ItemRow* row = data::item_data().tryFind(static_cast<int>(good.itemtype));
    if (!row) return;
    picture(cell, "role", "role/shop_image/" + std::to_string(row->image_id.value_or(0)) + ".png");
    setText(cell, "item_name", row->name);
    const PopCostIcon price = dressPrice(*row);
    shopFillCost(cell, true, price.costtype, static_cast<int64_t>(price.costnum), std::nullopt);
    drawTag(cell, good);
}

std::unique_ptr<engine::Widget> ShopLayer::createProduct(size_t k) {
    auto cell = productTemplate_->clone();
    cell->setName("info_total");
    drawProduct(cell.get(), goods_[k]);
    cell->setTouchEnabled(true);
    // The whole cell is the button here. The handler keeps k rather than the good, so the dialog
    // reads the current goods_[k] with purchases made since the cell was built.
    onClick(cell.get(), [this, k](engine::Widget*) { openBuyPop(k, 999); });
    return cell;
}

std::unique_ptr<engine::Widget> ShopLayer::createDress(size_t k) {
    auto cell = dressTemplate_->clone();
    cell->setName("cloth");
    drawDress(cell.get(), goods_[k]);
    // On a dress cell only the child "button" opens the dialog.
    onClick(widgets::find(cell.get(), "button"), [this, k](engine::Widget*) { openBuyPop(k, 1000); });
    return cell;
}

void ShopLayer::openBuyPop(size_t k, int z) {
    if (k >= goods_.size()) return;
    const proto::shop_good& good = goods_[k];
    const data::ItemRow* row = data::item_data().tryFind(static_cast<int>(good.itemtype));
    if (!row) return;
    auto params = std::make_shared<PopParams>();
    params->itemid = static_cast<int>(good.itemtype);
    params->limitNum = quantityLimit(good);
    // Takes the price from the same source as the cell, so the cell and the dialog show the same
    // currency and amount.
    params->slidecost =
        curType_ == data::SHOP_TYPE_DRESS
            ? dressPrice(*row)
            : PopCostIcon{data::IMAGE_DIAMOND, static_cast<double>(row->price_diamond.value_or(0))};
    engine::NodeRef<ShopLayer> self(this);
    params->ShopSliderCallback = [self, k](engine::Widget* sender, engine::TouchEventType type) {
        ShopLayer* shop = self.get();
        if (!shop || type != engine::TouchEventType::Ended) return;
        auto* button = dynamic_cast<PopCountButton*>(sender);
        // The count is read from the pressed button when the touch ends; a sender that is not a
        // PopCountButton counts as one piece. The inner lambda captures by reference, so it has to
        // run before this callback returns.
        shop->sendFrom(sender, [&] { shop->buy(k, button ? button->nowNum : 1); });
    };
    addChild(PopLayer::Item(params), z, kBuyPopName);
}

// Looks the name up again after each removal until none is left, so several dialogs with this name
// all go.
void ShopLayer::removeBuyPops() {
    while (engine::Node* pop = getChildByName(kBuyPopName)) pop->removeFromParent();
}

void ShopLayer::buy(size_t k, int count) {
    if (k >= goods_.size()) return;
    const proto::shop_good good = goods_[k];
    const data::ItemRow* row = data::item_data().tryFind(static_cast<int>(good.itemtype));
    playermodel& model = playermodel::getInstance();
    // A full component bag is caught before the server is asked: at 100 of 100 the dialog about
    // the limit opens and no request is sent.
    if (row && row->bag_item_type == data::kITEM_COMPONENT &&
        model.component_count >= model.component_limit) {
        addChild(PopLayer::Go_Buy_Baglimit_Component(), 1000);
        return;
    }
    // Kept from the moment of the request, because curType_ may name another tab by the time the
    // answer comes.
    const int type = curType_;
    engine::NodeRef<ShopLayer> self(this);
    shop_manager::getInstance().shop_buy(
        type, good.shopid,
        [self, k, count, type, currency = row ? row->currencytype : std::nullopt](int result) {
            ShopLayer* shop = self.get();
            if (!shop) return;
            switch (result) {
                // Success is applied locally instead of fetching the list again: have_bought grows
                // by count and the one cell is redrawn with its new remainder. The index is
                // checked against both lists because they may have been rebuilt meanwhile.
                case 1:
                    if (k < shop->goods_.size() && k < shop->cells_.size()) {
                        shop->goods_[k].have_bought += count;
                        if (engine::Widget* cell = shop->cells_[k].get()) {
                            if (type == data::SHOP_TYPE_DRESS) {
                                shop->drawDress(cell, shop->goods_[k]);
                            } else {
                                shop->drawProduct(cell, shop->goods_[k]);
                            }
                        }
                    }
                    // Only this result closes the count dialog directly; codes 4 and 5 leave it
                    // open beneath the dialog they add.
                    shop->removeBuyPops();
                    if (type == data::SHOP_TYPE_DRESS) shop->showTickets();
                    break;
                // Reloads the tab shown now, which need not be the one the purchase was made on.
                case 2:
                    shop->switchPanel(shop->curType_);
                    break;
                case 4:
                    shop->addChild(PopLayer::Go_Buy_Diamond(), 999);
                    break;
                case 5: {
                    // The dialog is about the currency item of the good, so without one there is
                    // nothing to show.
                    if (!currency) break;
                    auto params = std::make_shared<PopParams>();
                    params->item = *currency;
                    params->surecallback = [self](const std::string& target) {
                        ShopLayer* s = self.get();
                        if (!s) return;
                        s->removeBuyPops();
                        // The chosen target is this very screen, so it changes to the tools tab in
                        // place.
                        if (target == "ShopLayer") {
                            s->markTab(data::SHOP_TYPE_TOOL);
                            s->switchPanel(data::SHOP_TYPE_TOOL);
                        }
                    };
                    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
                        scene->addChild(PopLayer::Go_Gain_Layer(params), 999);
                    break;
                }
                default:
                    break;
            }
        },
        count);
}
