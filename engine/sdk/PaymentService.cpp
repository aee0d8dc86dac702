/*
 * Holds the process-wide payment service, makes and checks receipts, and implements the headless
 * service. A purchase goes from pay() into a queue and stays there until answer() takes the oldest
 * one, builds its result and calls the callback that came with the order. Signing and checking
 * both go through signedPart(), so they hash the same text.
 */
#include "engine/sdk/PaymentService.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/net/RandomKey.h"
#include "engine/net/Sha256.h"
#include "engine/sdk/HeadlessPaymentService.h"

namespace engine {

namespace {

std::unique_ptr<PaymentService>& instance() {
    static std::unique_ptr<PaymentService> service;
    return service;
}

// The order of the fields is part of the signature: changing it makes receipts issued earlier fail
// the check.
std::string signedPart(const std::string& orderId, const std::string& product, const std::string& buyer) {
    return product + "\n" + orderId + "\n" + buyer;
}

}  // namespace

PaymentService& paymentService() {
    auto& s = instance();
    if (!s) s = std::make_unique<HeadlessPaymentService>();
    return *s;
}

void setPaymentService(std::unique_ptr<PaymentService> service) {
    instance() = service ? std::move(service) : std::make_unique<HeadlessPaymentService>();
}

HeadlessPaymentService& headlessPaymentService() {
    // A service of another kind is destroyed and replaced below, which ends the life of references
    // to it.
    if (auto* headless = dynamic_cast<HeadlessPaymentService*>(&paymentService())) return *headless;
    setPaymentService(nullptr);
    return static_cast<HeadlessPaymentService&>(paymentService());
}

std::string paymentReceipt(const std::string& key, const std::string& orderId, const std::string& product,
                           const std::string& buyer) {
    // Without a key the receipt is just "product:", which verifyPaymentReceipt() refuses under any
    // key.
    return product + ":" +
           (key.empty() ? std::string() : hmacSha256Hex(key, signedPart(orderId, product, buyer)));
}

bool verifyPaymentReceipt(const std::string& key, const std::string& orderId, const std::string& buyer,
                          const std::string& receipt, std::string* product) {
    // The last colon is the separator, since a hex signature has none but a product id may:
    // "shop:gem:ab12" names "shop:gem".
    const size_t colon = receipt.rfind(':');
    if (key.empty() || colon == std::string::npos) return false;
    const std::string named = receipt.substr(0, colon);
    if (!constantTimeEquals(receipt.substr(colon + 1), hmacSha256Hex(key, signedPart(orderId, named, buyer))))
        return false;
    // Written only after the signature matched, so on a refusal the caller's string keeps its old
    // value.
    if (product) *product = named;
    return true;
}

// ---------------------------------------------------------------- headless

void HeadlessPaymentService::requestProducts(
    const std::vector<std::string>& ids, std::function<void(const std::vector<std::string>& known)> done) {
    std::vector<std::string> known;
    for (const std::string& id : ids)
        if (!unknown_.count(id)) known.push_back(id);
    if (done) done(known);
}

void HeadlessPaymentService::pay(const PaymentOrder& order, PaymentCallback done) {
    orders_.push_back(order);
    pending_.push_back({order, std::move(done)});
}

bool HeadlessPaymentService::answer(PaymentState state) {
    if (pending_.empty()) return false;
    // Taken off the queue before its callback runs, so the callback may itself call pay() or
    // answer().
    Pending next = std::move(pending_.front());
    pending_.erase(pending_.begin());
    PaymentResult result;
    result.state = state;
    if (state == PaymentState::Succeeded) {
        // Drawn at the first success and then kept, so the ids run headless-R-1, headless-R-2;
        // other outcomes use up no number.
        if (run_.empty()) run_ = sha256Hex(randomKey(16).value_or(std::to_string(issued_))).substr(0, 8);
        result.orderId = "headless-" + run_ + "-" + std::to_string(++issued_);
        result.receipt = paymentReceipt(key_, result.orderId, next.order.product, next.order.buyer);
    }
    if (next.done) next.done(result);
    return true;
}

}  // namespace engine
