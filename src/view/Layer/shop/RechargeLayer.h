#pragma once
// The recharge screen ("RechargeLayer"): the products with their states, and
// the account-binding check before any payment. Its return button always leads
// to the mall hub. The purchase itself is recharge_manager's; the screen tells
// it that it is open (from entering the scene until it leaves) and shows the
// payment choice sheet and the confirmation it asks for.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/recharge/RechargeScreen.h"
#include "proto/Messages.h"
#include "view/Layer/ScreenLayer.h"

namespace engine {
class ScrollView;
class Widget;
}  // namespace engine

class RechargeLayer final : public Screen<RechargeLayer>, public RechargeScreen {
public:
    static constexpr const char* kLayout = "StageRes/recharge.UiJson";
    static constexpr float kInnerWidth = 580;
    static constexpr float kInnerHeight = 1540;
    static constexpr float kFirstRowTop = 105;
    static constexpr float kRowStep = 220;
    static constexpr const char* kBindDialogName = "recharge_bind_dialog";
    static constexpr const char* kPaySheetLayout = "StageRes/Pay.UiJson";
    static constexpr int kPurchaseZ = 20;  // the pay sheet and the confirmation
    static constexpr double kSheetFadeSeconds = 0.2;
    static constexpr const char* kConfirmTitle = "         确认消费";  // nine leading blanks

    static std::unique_ptr<RechargeLayer> create(std::any = {}) { return std::make_unique<RechargeLayer>(); }
    RechargeLayer();
    ~RechargeLayer() override;

    void showProducts(const std::vector<proto::recharge_status>& products);
    // The row of the k-th product shown; null past the list.
    engine::Widget* row(size_t k) const { return k < rows_.size() ? rows_[k].get() : nullptr; }
    const std::vector<proto::recharge_status>& products() const { return products_; }

    void openPaySheet(const data::RechargeRow& product,
                      std::function<void(const std::string& plugin)> pay) override;
    void confirmPurchase(const data::RechargeRow& product, std::function<void()> sure) override;

private:
    void onScreenEnter() override;
    void onScreenExit() override;
    void initProduct(size_t k);
    void tapRow(size_t k);

    std::unique_ptr<engine::Widget> template_;
    engine::ScrollView* scroll_ = nullptr;
    std::vector<proto::recharge_status> products_;
    std::vector<engine::NodeRef<engine::Widget>> rows_;
};
