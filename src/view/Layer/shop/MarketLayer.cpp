/*
 * Fills the market tabs, takes their purchases and paid refreshes, and wires the three buttons of
 * the mall hub. Each tab change goes through switchPanel, which raises wait_, asks shop_manager
 * for the goods and, on the answer, has refreshShopPanel rebuild the list. One index k then ties
 * goods_, cells_, the tap on a cell, its buy pop-up and afterBuy together, so both vectors must be
 * refilled as a pair. Answers may arrive after the screen is gone or the list has changed, so
 * callbacks hold a NodeRef and check k again.
 */
#include "view/Layer/shop/MarketLayer.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <utility>

#include "controller/alert_manager.h"
#include "controller/global_func.h"
#include "data/DiamondUpdateTable.h"
#include "data/ItemTable.h"
#include "data/MarketTable.h"
#include "data/constants.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "model/playermodel.h"
#include "network/network.h"
#include "view/Layer/PopLayer.h"
#include "view/Layer/Widgets.h"
#include "view/Layer/shop/ShopLayer.h"
#include "view/Sprite/ItemSprite.h"

namespace {

const std::vector<ShopTabs::Look> kTabs{{"market/miaojiang.png", "market/miaojiang_on.png"},
                                         {"market/jingji.png", "market/jingji_on.png"},
                                         {"market/gonghui.png", "market/gonghui_on.png"}};

using widgets::setText;
using widgets::show;

// Price of a market good: its currency and base price, by tab.
struct MarketPrice {
    // False for honour as well as gold; only the icon tells those two apart.
    bool diamond = false;
    std::string icon;
    // Price before the discount; 0 when the item's row has none for the chosen currency.
    int64_t base = 0;
};
// The arena tab is decided first, so soldbydiamond counts only on the other tabs, where an absent
// flag means gold.
MarketPrice priceOf(int markettype, const proto::market_good& good, const data::ItemRow& row) {
    if (markettype == data::MARKET_TYPE_JINGJI)
        return {false, data::IMAGE_HONOR, row.price_honor.value_or(0)};
    if (good.soldbydiamond.value_or(false)) return {true, data::IMAGE_DIAMOND, row.price_diamond.value_or(0)};
    return {false, data::IMAGE_GOLD, row.price.value_or(0)};
}

}  // namespace

// With "09 12 18 00" the sorted hours are 0, 9, 12, 18: at hour 12 the next is "18" today, at hour
// 20 it is "00" tomorrow.
MarketNextRefresh marketNextRefresh(const std::string& hours, int hour) {
    std::istringstream in(hours);
    std::vector<std::string> listed;
    for (std::string h; in >> h;) listed.push_back(h);
    // The renewal hours in the order of the day, whatever the order listed ("09 12 18 00"):
    // the first one after now is today's; past the last, the earliest one is tomorrow's.
    std::vector<std::pair<int, std::string>> day;
    for (const std::string& h : listed) {
        // A word that doesn't start with a number makes stoi throw; it is dropped and the other
        // hours still count.
        try {
            day.emplace_back(std::stoi(h), h);
        } catch (const std::exception&) {
        }
    }
    // Pairs sort by their number first, so "00" comes before "09" while the listed text travels
    // along for display.
    std::sort(day.begin(), day.end());
    MarketNextRefresh next;
    for (const auto& [value, text] : day) {
        // Strictly greater: during hour 12 the renewal of 12 has already begun, so it can't be the
        // next one.
        if (value > hour) {
            next.today = true;
            next.hourText = text;
            return next;
        }
    }
    // No hour is left today, so `today` stays false and the earliest hour is taken.
    if (!day.empty()) next.hourText = day.front().second;
    return next;
}

// ============================================================ markets

std::unique_ptr<MarketLayer> MarketLayer::create(std::any) {
    return std::make_unique<MarketLayer>();
}

// The preset is only obeyed between the cat and the arena type, which relies on the order of these
// constants; any other value, or none, opens the cat tab.
MarketLayer::MarketLayer()
    : Screen("MarketLayer", kLayout),
      curType_(preset_ && *preset_ >= data::MARKET_TYPE_MIAOJIANG && *preset_ <= data::MARKET_TYPE_JINGJI
                   ? *preset_
                   : data::MARKET_TYPE_MIAOJIANG) {
    auto* product = require<engine::Widget>("info_total");
    // The layout's sample cell is cloned before it is detached: the screen owns the clone, and the
    // list starts without the sample.
    productTemplate_ = product->clone();
    product->removeFromParent();
    require<engine::Widget>("cloth")->removeFromParent();
    timer_ = require<engine::Widget>("timer_bg");
    timer_->setTouchEnabled(true);
    currencyPanel_ = require<engine::Widget>("panel_rewards_now");
    currencyPanel_->setLocalZOrder(20);

    // preset_ is read at the tap, not when the screen is built. It is still set then, since only
    // onScreenExit clears it.
    onClick(require<engine::Widget>("button_return"), [](engine::Widget*) {
        dispatchSwitchShowLayer({preset_ ? "ArenaLayer" : "MallLayer", std::nullopt, std::nullopt});
    });
    onClick(timer_, [this](engine::Widget*) { refreshMarket(curType_); });
    initSwitchButton();

    list_ = require<engine::ListView>("pageview");
    list_->setBounceEnabled(true);
    list_->setItemsMargin(ShopLayer::kItemsMargin);
    // Comes last because it writes to currencyPanel_ and timer_, and its answer fills list_; all
    // three must be found by then.
    switchPanel(curType_);
}

MarketLayer::~MarketLayer() = default;

void MarketLayer::onScreenExit() {
    if (auto* events = engine::Director::getInstance()->getEventDispatcher())
        events->dispatchCustomEvent(ALERT_SYSTEM_EVENT, alert_system_event{data::ALERT_MARKET, false});
    // preset_ is static and would outlive the screen: the next visit from the mall would open the
    // arena's tab and return to "ArenaLayer".
    preset_.reset();
}

void MarketLayer::initSwitchButton() {
    tabs_ = std::make_unique<ShopTabs>(*this, data::MARKET_TYPE_MIAOJIANG, kTabs);
    tabs_->onChoose([this](int type) {
        // Taps are dropped while goods are awaited and on the tab already shown. The check sits
        // here and not in switchPanel, because reloadLayer and the paid refresh must be able to
        // load the current tab again.
        if (wait_ || type == curType_) return;
        // Returns before markTab, so the mark stays on the tab whose goods are shown.
        if (type == data::MARKET_TYPE_GONGHUI) {
            global_ShowBlockWords("社团系统尚未开启!!");
            return;
        }
        markTab(type);
        switchPanel(type);
    });
    markTab(curType_);
}

void MarketLayer::markTab(int type) {
    tabs_->mark(type);
}

// Sets the tab, its currency panel and its renewal time at once; the goods follow with the answer,
// which also lowers wait_ and so lets the tabs react again.
void MarketLayer::switchPanel(int markettype) {
    wait_ = true;
    curType_ = markettype;
    currencyPanel_->setVisible(markettype == data::MARKET_TYPE_JINGJI);
    if (markettype == data::MARKET_TYPE_JINGJI) {
        // The honour is a copy taken now; afterBuy has to write the label again once some is
        // spent.
        setText(currencyPanel_, "Label_69", std::to_string(playermodel::getInstance().honor));
        widgets::picture(currencyPanel_, "Image_70", data::IMAGE_HONOR);
    }
    getRefreshTime(markettype);
    engine::NodeRef<MarketLayer> self(this);
    shop_manager::getInstance().get_market_data(markettype,
                                                [self](const std::vector<market_good_info>& goods) {
                                                    MarketLayer* market = self.get();
                                                    // The request can outlast the screen; without this
                                                    // check the answer would write to a destroyed
                                                    // object.
                                                    if (!market) return;
                                                    market->wait_ = false;
                                                    market->refreshShopPanel(goods);
                                                });
}

// The gap in the sentence of label_time is where label_time_num puts the hour. A market without a
// row gives an empty list, hence the text for tomorrow with no number.
void MarketLayer::getRefreshTime(int markettype) {
    const data::MarketRow* row = data::market_data().find(markettype);
    const MarketNextRefresh next = marketNextRefresh(row ? row->time : std::string(),
                                                     global_local_hour(network::getInstance().unixTime()));
    setText(timer_, "label_time", next.today ? "下次刷新时间：今日   点" : "下次刷新时间：明日   点");
    setText(timer_, "label_time_num", next.hourText);
}

// The cat tab's refresh takes three steps: ask how many were used today, let the player confirm
// the price, then refresh and load the goods anew. The arena tab only gets a notice, as it can't
// be refreshed by hand.
void MarketLayer::refreshMarket(int markettype) {
    if (markettype == data::MARKET_TYPE_JINGJI) {
        global_ShowBlockWords("到点自动刷新");
        return;
    }
    if (markettype != data::MARKET_TYPE_MIAOJIANG) return;
    rpc<proto::get_market_refresh_time>(
        {data::MARKET_TYPE_MIAOJIANG},
        [this](const proto::get_market_refresh_time::Answer& a) {
            if (a.result != 1) return;
            const int used = static_cast<int>(a.time);
            // The count used is compared with >=, so the 20th refresh still goes through and the
            // 21st is refused before a pop-up opens.
            if (used >= MARKET_CAT_REFRESHES_A_DAY) {
                global_ShowBlockWords("今日刷新次数已用完");
                return;
            }
            auto params = std::make_shared<PopParams>();
            params->costtype = "diamond";
            params->markettype = data::MARKET_TYPE_MIAOJIANG;
            // With 3 used, the pop-up gets 17 left of 20, and the cost is looked up with 3, the
            // number already used. A missing cost becomes 0.
            params->remaintimes = MARKET_CAT_REFRESHES_A_DAY - used;
            params->totaltimes = MARKET_CAT_REFRESHES_A_DAY;
            params->own = static_cast<double>(playermodel::getInstance().diamond);
            params->cost =
                static_cast<double>(data::marketRefreshCost(data::MARKET_TYPE_MIAOJIANG, used).value_or(0));
            engine::NodeRef<MarketLayer> self(this);
            params->surecallback = [self] {
                shop_manager::getInstance().refresh_market(data::MARKET_TYPE_MIAOJIANG, [self](int result) {
                    MarketLayer* market = self.get();
                    if (result != 1 || !market) return;
                    // Loads the tab shown now, which may no longer be the cat tab if the player
                    // switched while the refresh was under way.
                    market->switchPanel(market->curType_);
                    global_ShowBlockWords("刷新成功!!",
                                          BlockWordsOptions().withColor(data::RISE_WORDS_SUCCESS));
                });
            };
            addChild(PopLayer::Refresh_Market(params), 1000);
        },
        timer_);
}

// Takes the goods by value because it sorts them. The known ones are stored in goods_ before any
// cell is made, since createProduct reads goods_[k].
void MarketLayer::refreshShopPanel(std::vector<market_good_info> goods) {
    list_->removeAllItems();
    cells_.clear();
    // Stable, so goods with the same pos keep the order in which they came.
    std::stable_sort(goods.begin(), goods.end(),
                     [](const auto& a, const auto& b) { return a.good.pos < b.good.pos; });
    goods_.clear();
    for (const market_good_info& g : goods)
        if (data::item_data().tryFind(static_cast<int>(g.good.itemtype))) goods_.push_back(g);
    for (size_t k = 0; k < goods_.size(); ++k)
        cells_.emplace_back(list_->pushBackCustomItem(createProduct(k)));
}

// Runs on a fresh cell and again on the same cell after a purchase, so each mark is set both ways,
// shown or hidden, rather than only switched on.
void MarketLayer::drawProduct(engine::Widget* cell, const market_good_info& info) {
    const proto::market_good& good = info.good;
    const data::ItemRow* row = data::item_data().tryFind(static_cast<int>(good.itemtype));
    if (!row) return;
    shopFillItem(cell, static_cast<int>(good.itemtype), good.item_number);
    // Shows what is left over the limit: with a limit of 5 and 2 bought it reads 3/5.
    setText(cell, "limit_des",
            "单人限购：" + std::to_string(info.buy_limit - good.have_bought) + "/" +
                std::to_string(info.buy_limit));
    const MarketPrice price = priceOf(curType_, good, *row);
    // The discount counts tenths, 10 being full price. A base of 255 at 7 gives 1785 / 10 = 178:
    // multiplying first loses only the last fraction, which is cut off.
    const int64_t now = good.discount * price.base / 10;
    const bool discounted = good.discount != 10;
    // The base price goes along only when it differs from the price to pay; nullopt means there is
    // no old price to show.
    shopFillCost(cell, price.diamond, price.icon, now,
                 discounted ? std::optional<int64_t>(price.base) : std::nullopt);
    show(cell, "discount", discounted);
    if (discounted) setText(cell, "discount_num", std::to_string(good.discount) + "折");
    show(cell, "recommend", false);
    show(cell, "sold_out_word", good.have_bought >= info.buy_limit);
}

// The handler keeps the index and not the good, so a tap sees the purchases counted since the cell
// was made.
std::unique_ptr<engine::Widget> MarketLayer::createProduct(size_t k) {
    auto cell = productTemplate_->clone();
    cell->setName("info_total");
    drawProduct(cell.get(), goods_[k]);
    cell->setTouchEnabled(true);
    onClick(cell.get(), [this, k](engine::Widget*) {
        if (curType_ == data::MARKET_TYPE_JINGJI) {
            buyArena(k);
        } else {
            buyCat(k);
        }
    });
    return cell;
}

// Not a pure check: when the component bag is at its limit it also opens the pop-up for a larger
// one. Callers must stop on true; other kinds of items aren't limited here.
bool MarketLayer::partBagFull(const market_good_info& info) {
    const data::ItemRow* row = data::item_data().tryFind(static_cast<int>(info.good.itemtype));
    playermodel& model = playermodel::getInstance();
    if (row && row->bag_item_type == data::kITEM_COMPONENT &&
        model.component_count >= model.component_limit) {
        addChild(PopLayer::Go_Buy_Baglimit_Component(), 1000);
        return true;
    }
    return false;
}

// Loops because getChildByName gives one node at a time and several pop-ups can bear this name.
void MarketLayer::removeBuyPops() {
    while (engine::Node* pop = getChildByName(kBuyPopName)) pop->removeFromParent();
}

void MarketLayer::buyArena(size_t k) {
    if (k >= goods_.size()) return;
    const market_good_info info = goods_[k];
    const data::ItemRow* row = data::item_data().tryFind(static_cast<int>(info.good.itemtype));
    if (!row) return;
    auto params = std::make_shared<PopParams>();
    params->itemid = static_cast<int>(info.good.itemtype);
    // With a limit of 5 and 2 already bought, 3 is passed on as the most that can be chosen.
    params->limitNum = static_cast<int>(info.buy_limit - info.good.have_bought);
    params->slidecost = PopCostIcon{data::IMAGE_HONOR, static_cast<double>(row->price_honor.value_or(0))};
    engine::NodeRef<MarketLayer> self(this);
    params->ShopSliderCallback = [self, k](engine::Widget* sender, engine::TouchEventType type) {
        MarketLayer* market = self.get();
        // k is tested again because the list may have been rebuilt, perhaps shorter, while the
        // pop-up was open. Touch phases other than Ended are ignored, so one press sends one
        // purchase.
        if (!market || type != engine::TouchEventType::Ended || k >= market->goods_.size()) return;
        if (market->partBagFull(market->goods_[k])) return;
        auto* button = dynamic_cast<PopCountButton*>(sender);
        // The count comes from the button itself; a sender of another kind means a single piece.
        const int count = button ? button->nowNum : 1;
        // This lambda captures by reference, so sendFrom has to run it before the handler returns.
        // The answer comes later, and its callback therefore copies self, k and count.
        market->sendFrom(sender, [&] {
            shop_manager::getInstance().market_buy(
                data::MARKET_TYPE_JINGJI, market->goods_[k].good.pos,
                [self, k, count](int result) {
                    if (MarketLayer* m = self.get()) m->afterBuy(k, count, result, true);
                },
                count);
        });
    };
    addChild(PopLayer::Item(params), 999, kBuyPopName);
}

void MarketLayer::buyCat(size_t k) {
    if (k >= goods_.size()) return;
    const market_good_info info = goods_[k];
    const data::ItemRow* row = data::item_data().tryFind(static_cast<int>(info.good.itemtype));
    if (!row) return;
    const MarketPrice price = priceOf(curType_, info.good, *row);
    auto params = std::make_shared<PopParams>();
    params->itemid = static_cast<int>(info.good.itemtype);
    // The same formula as in drawProduct, so that pop-up and cell show one price; change both
    // together.
    params->cost = PopCostIcon{price.icon, static_cast<double>(info.good.discount * price.base / 10)};
    engine::NodeRef<MarketLayer> self(this);
    // Fixed when the pop-up opens, and sent as the market of the purchase.
    const int type = curType_;
    // The pop-up closes itself once its button acted.
    params->button.push_back(
        {"购买", [self, k, type](engine::Widget*, engine::TouchEventType t) {
             MarketLayer* market = self.get();
             if (t != engine::TouchEventType::Ended || !market || k >= market->goods_.size()) return;
             if (market->partBagFull(market->goods_[k])) return;
             shop_manager::getInstance().market_buy(type, market->goods_[k].good.pos, [self, k](int result) {
                 if (MarketLayer* m = self.get()) m->afterBuy(k, 1, result, false);
             });
         }});
    auto pop = PopLayer::Item(params);
    addChild(std::move(pop), 1000, kBuyPopName);
}

// Handles the answer for both tabs. Results without a case here, and 3 on the arena tab, pass
// without a word.
void MarketLayer::afterBuy(size_t k, int count, int result, bool arena) {
    switch (result) {
        case 1:
            if (k < goods_.size() && k < cells_.size()) {
                // Raises the local count instead of asking for the goods again: with a limit of 5,
                // 2 bought and a count of 3, the cell is redrawn as 0/5 with the sold-out mark.
                goods_[k].good.have_bought += count;
                if (engine::Widget* cell = cells_[k].get()) drawProduct(cell, goods_[k]);
            }
            // The arena's pop-up stays open until the purchase succeeds, so it is removed here.
            if (arena) {
                removeBuyPops();
                setText(currencyPanel_, "Label_69", std::to_string(playermodel::getInstance().honor));
            }
            break;
        case 2:
            // Fetches the goods of the tab again instead of correcting a single cell.
            switchPanel(curType_);
            break;
        case 3:
            if (!arena) addChild(PopLayer::Go_Buy_Diamond(), 999);
            break;
        case 4:
            addChild(PopLayer::Go_Buy_Gold(), 999);
            break;
        default:
            break;
    }
}

// ============================================================ mall hub

MallLayer::MallLayer() : Screen("MallLayer", kLayout) {
    struct Entry {
        const char* button;
        int type;
    };
    for (const Entry& e :
         {Entry{"button_market", data::MALL_TYPE_SHOP}, Entry{"button_heishi", data::MALL_TYPE_MARKET},
          Entry{"button_recharge", data::MALL_TYPE_RECHARGE}}) {
        // Copied so that the handler holds its own value; e refers to the loop's temporary list,
        // which is gone by the time of a tap.
        const int type = e.type;
        onClick(require<engine::Widget>(e.button), [type](engine::Widget*) { switchPanel(type); });
    }
    // Held as a NodeRef because the button may be gone when the timer fires.
    engine::NodeRef<engine::Widget> market(require<engine::Widget>("button_heishi"));
    scheduleOnce(
        [market](double) {
            engine::Widget* button = market.get();
            if (!button || !alert_manager::getInstance().market) return;
            const engine::Size size = button->getContentSize();
            // The badge sits 20 below the full height: a button 100 high puts it at (30, 80).
            alert_manager::add_redDot(button, true, data::Point{30, static_cast<int>(size.height) - 20});
        },
        0.01);
}

// A type that is neither the shop nor the markets leads to the recharge screen.
void MallLayer::switchPanel(int malltype) {
    const char* name = malltype == data::MALL_TYPE_SHOP     ? "ShopLayer"
                       : malltype == data::MALL_TYPE_MARKET ? "MarketLayer"
                                                            : "RechargeLayer";
    dispatchSwitchShowLayer({name, std::nullopt, std::nullopt});
}
