#pragma once
// The payment service of a machine without one: it records every purchase and
// waits until a test (or a scripted player) answers it. A success gets an
// order id "headless-R-N" (R drawn once per service, so ids stay unique from
// one run to the next) and a receipt signed with the key given for the
// order's buyer (no key: an unsigned receipt no server accepts). Every store
// id is known unless listed as unknown.

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "engine/sdk/PaymentService.h"

namespace engine {

class HeadlessPaymentService : public PaymentService {
public:
    void requestProducts(const std::vector<std::string>& ids,
                         std::function<void(const std::vector<std::string>& known)> done) override;
    void pay(const PaymentOrder& order, PaymentCallback done) override;
    void finish(const std::string& orderId) override { finished_.push_back(orderId); }

    void setReceiptKey(std::string key) { key_ = std::move(key); }
    void setUnknownProducts(std::set<std::string> ids) { unknown_ = std::move(ids); }

    const std::vector<PaymentOrder>& orders() const { return orders_; }  // every pay call, in order
    size_t pending() const { return pending_.size(); }
    // Answers the oldest pending purchase; false when none waits.
    bool answer(PaymentState state);
    const std::vector<std::string>& finished() const { return finished_; }

private:
    struct Pending {
        PaymentOrder order;
        PaymentCallback done;
    };
    std::string key_;
    std::set<std::string> unknown_;
    std::vector<PaymentOrder> orders_;
    std::vector<Pending> pending_;
    std::vector<std::string> finished_;
    size_t issued_ = 0;
    std::string run_;  // R of the order ids
};

HeadlessPaymentService& headlessPaymentService();  // the current service, made headless when it is not

}  // namespace engine
