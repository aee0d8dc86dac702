#pragma once
// The platform's payment service: a payment plug-in of the channel SDK or the
// platform's in-app store. A purchase is handed over as an order; the service
// answers it once, on the UI thread, with its state and, on success, the
// order (transaction) id and a receipt that only the service could have made.
// The client never trusts a receipt itself: it hands it to the game server,
// which verifies it. The process-wide instance is paymentService(); a headless
// backend serves until a platform backend is installed.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct PaymentOrder {
    std::string channel;                      // the plug-in's id ("387"), or "store"
    std::string product;                      // the product's id at that channel
    std::map<std::string, std::string> info;  // what the plug-in's pay call takes
    std::string payload;                      // the store's application payload
    std::string buyer;                        // the account the order is opened for
};

enum class PaymentState { Succeeded, Failed, Cancelled, NetworkError, InProgress };

struct PaymentResult {
    PaymentState state = PaymentState::Failed;
    std::string orderId;  // set on success
    std::string receipt;  // set on success: the service's proof for the game server
};

using PaymentCallback = std::function<void(const PaymentResult& result)>;

class PaymentService {
public:
    virtual ~PaymentService() = default;
    // Which of the store ids the store sells; answered once.
    virtual void requestProducts(const std::vector<std::string>& ids,
                                 std::function<void(const std::vector<std::string>& known)> done) = 0;
    virtual void pay(const PaymentOrder& order, PaymentCallback done) = 0;
    // The store forgets a transaction once the game has taken it.
    virtual void finish(const std::string& orderId) = 0;
};

PaymentService& paymentService();                                 // headless by default
void setPaymentService(std::unique_ptr<PaymentService> service);  // null restores a fresh headless one

// The receipt a payment service signs: the product, the order and its buyer,
// keyed by the service's secret shared with the game server
// ("product:signature"), so that a receipt credits only the buyer it was
// issued to.
std::string paymentReceipt(const std::string& key, const std::string& orderId, const std::string& product,
                           const std::string& buyer);
// Whether a receipt is one the key signed for this order and this buyer; the product it names.
bool verifyPaymentReceipt(const std::string& key, const std::string& orderId, const std::string& buyer,
                          const std::string& receipt, std::string* product);

}  // namespace engine
