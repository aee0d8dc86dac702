#pragma once
// What the payment state asks of the open recharge screen. The screen
// registers itself with recharge_manager::setScreen while it is in the scene
// (as the battle stage does with the fight), so the manager knows whether it
// is open without looking for it; the screen owns what it shows for a
// purchase: the payment choice sheet and the confirmation pop-up.

#include <functional>
#include <string>

namespace data {
struct RechargeRow;
}  // namespace data

class RechargeScreen {
public:
    virtual ~RechargeScreen() = default;

    // Android: the payment choice sheet of `product`; a choice closes it and runs `pay` with
    // the plug-in's id, a tap beside the choices closes it unpaid.
    virtual void openPaySheet(const data::RechargeRow& product,
                              std::function<void(const std::string& plugin)> pay) = 0;
    // The test client: the confirmation pop-up of `product`; its confirm runs `sure`.
    virtual void confirmPurchase(const data::RechargeRow& product, std::function<void()> sure) = 0;
};
