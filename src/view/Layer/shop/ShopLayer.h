#pragma once
// The item shop: three tabs of goods the server lists (tools, supplies, dress),
// bought in a chosen quantity with diamonds or, on the dress tab, with the
// currency item the good's row names (the dress ticket). A switcher screen
// ("ShopLayer"); its initparam {shoptype, returnlayer} picks the first tab and
// the screen the return button leads to (tools and "MallLayer" without one).
// Shares its layout with the markets.

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/SwitchManageLayerEvents.h"
#include "proto/Messages.h"
#include "view/Layer/ScreenLayer.h"
#include "view/Layer/shop/ShopWidgets.h"

namespace engine {
class Button;
class ListView;
class Widget;
}  // namespace engine

class ShopLayer final : public Screen<ShopLayer>, public ReloadableLayer {
public:
    static constexpr const char* kLayout = "StageRes/market.UiJson";
    static constexpr const char* kBuyPopName = "popBuyLayer";
    static constexpr float kDressFirstX = 96;
    static constexpr float kDressStepX = 194;
    static constexpr float kItemsMargin = 15;

    static std::unique_ptr<ShopLayer> create(std::any initparam = {});
    ShopLayer(std::optional<int> shoptype, std::optional<std::string> returnlayer);
    ~ShopLayer() override;

    void reloadLayer() override { switchPanel(curType_); }

    void switchPanel(int type);
    void refreshShopPanel(int type, std::vector<proto::shop_good> goods);

    int curType() const { return curType_; }
    bool waiting() const { return wait_; }
    const std::string& returnLayer() const { return returnLayer_; }
    const std::vector<proto::shop_good>& goods() const { return goods_; }
    // The cell of good k in display order (a row's cell on the dress tab); null past the list.
    engine::Widget* cell(size_t k) const { return k < cells_.size() ? cells_[k].get() : nullptr; }

private:
    void initSwitchButton();
    void markTab(int type);
    std::unique_ptr<engine::Widget> createProduct(size_t k);
    std::unique_ptr<engine::Widget> createDress(size_t k);
    void drawProduct(engine::Widget* cell, const proto::shop_good& good);
    void drawDress(engine::Widget* cell, const proto::shop_good& good);
    void openBuyPop(size_t k, int z);
    void buy(size_t k, int count);
    void showTickets();
    void removeBuyPops();

    int curType_;
    std::string returnLayer_;
    bool wait_ = false;
    std::unique_ptr<ShopTabs> tabs_;
    std::unique_ptr<engine::Widget> productTemplate_;
    std::unique_ptr<engine::Widget> dressTemplate_;
    engine::ListView* list_ = nullptr;
    engine::Widget* currencyPanel_ = nullptr;
    std::vector<proto::shop_good> goods_;
    std::vector<engine::NodeRef<engine::Widget>> cells_;
};
