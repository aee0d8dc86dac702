#pragma once
// The recharge screen ("RechargeLayer"): the products with their states, and
// the account-binding check before any payment. Its return button always leads
// to the mall hub. The purchase itself is recharge_manager's.

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "proto/Messages.h"
#include "view/Layer/ScreenLayer.h"

namespace engine {
class ScrollView;
class Widget;
}  // namespace engine

class RechargeLayer final : public Screen<RechargeLayer> {
public:
    static constexpr const char* kLayout = "StageRes/recharge.UiJson";
    static constexpr float kInnerWidth = 580;
    static constexpr float kInnerHeight = 1540;
    static constexpr float kFirstRowTop = 105;
    static constexpr float kRowStep = 220;
    static constexpr const char* kBindDialogName = "recharge_bind_dialog";

    static std::unique_ptr<RechargeLayer> create(std::any = {}) { return std::make_unique<RechargeLayer>(); }
    RechargeLayer();
    ~RechargeLayer() override;

    void showProducts(const std::vector<proto::recharge_status>& products);
    // The row of the k-th product shown; null past the list.
    engine::Widget* row(size_t k) const { return k < rows_.size() ? rows_[k].get() : nullptr; }
    const std::vector<proto::recharge_status>& products() const { return products_; }

private:
    void initProduct(size_t k);
    void tapRow(size_t k);

    std::unique_ptr<engine::Widget> template_;
    engine::ScrollView* scroll_ = nullptr;
    std::vector<proto::recharge_status> products_;
    std::vector<engine::NodeRef<engine::Widget>> rows_;
};
