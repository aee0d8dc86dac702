#pragma once
// The markets ("MarketLayer"): the cat shop (renewed at fixed hours and by a
// paid refresh; discounts; gold or diamonds), the arena shop (honour, renewed
// once a day) and the closed guild tab. Shares its layout with the item shop.
// The arena screen presets its tab with setMarketPanel before the switch;
// while a preset is set the return button leads back to "ArenaLayer". On exit
// the screen clears the preset and the market badge.
//
// And the mall hub ("MallLayer"): three buttons to the shop, the markets and
// the recharge screen, the market badge on the second.

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/SwitchManageLayerEvents.h"
#include "controller/shop/shop_manager.h"
#include "view/Layer/ScreenLayer.h"
#include "view/Layer/shop/ShopWidgets.h"

namespace engine {
class ListView;
class Widget;
}  // namespace engine

// The next renewal of a market after `hour` (0..23, local): the first listed
// hour above it, today; else the first listed hour, tomorrow. `hourText` as
// listed ("09"); empty when the list holds no hour.
struct MarketNextRefresh {
    bool today = false;
    std::string hourText;
};
MarketNextRefresh marketNextRefresh(const std::string& hours, int hour);

inline constexpr int MARKET_CAT_REFRESHES_A_DAY = 20;

class MarketLayer final : public Screen<MarketLayer>, public ReloadableLayer {
public:
    static constexpr const char* kLayout = "StageRes/market.UiJson";
    static constexpr const char* kBuyPopName = "popBuyLayer";

    static std::unique_ptr<MarketLayer> create(std::any initparam = {});
    MarketLayer();
    ~MarketLayer() override;

    static void setMarketPanel(int markettype) { preset_ = markettype; }
    static std::optional<int> marketPanelPreset() { return preset_; }

    void reloadLayer() override { switchPanel(curType_); }
    void switchPanel(int markettype);
    void refreshMarket(int markettype);
    void getRefreshTime(int markettype);

    int curType() const { return curType_; }
    bool waiting() const { return wait_; }
    const std::vector<market_good_info>& goods() const { return goods_; }
    engine::Widget* cell(size_t k) const { return k < cells_.size() ? cells_[k].get() : nullptr; }

protected:
    void onScreenExit() override;

private:
    void initSwitchButton();
    void markTab(int type);
    void refreshShopPanel(std::vector<market_good_info> goods);
    std::unique_ptr<engine::Widget> createProduct(size_t k);
    void drawProduct(engine::Widget* cell, const market_good_info& info);
    void buyArena(size_t k);
    void buyCat(size_t k);
    void afterBuy(size_t k, int count, int result, bool arena);
    bool partBagFull(const market_good_info& info);
    void removeBuyPops();

    inline static std::optional<int> preset_;

    int curType_;
    bool wait_ = false;
    std::unique_ptr<ShopTabs> tabs_;
    std::unique_ptr<engine::Widget> productTemplate_;
    engine::ListView* list_ = nullptr;
    engine::Widget* currencyPanel_ = nullptr;
    engine::Widget* timer_ = nullptr;
    std::vector<market_good_info> goods_;
    std::vector<engine::NodeRef<engine::Widget>> cells_;
};

class MallLayer final : public Screen<MallLayer> {
public:
    static constexpr const char* kLayout = "StageRes/Mall.UiJson";

    static std::unique_ptr<MallLayer> create(std::any = {}) { return std::make_unique<MallLayer>(); }
    MallLayer();

    // Asks for the screen of a mall button (MALL_TYPE_SHOP, _MARKET, _RECHARGE).
    static void switchPanel(int malltype);
};
