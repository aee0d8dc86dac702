// Diamond purchases: the product states, the binding check before paying and
// the confirmation of a payment. A paid purchase (plug-in or store) is
// credited only for a receipt the payment service signed with the shared key
// (ServerConfig::paymentReceiptKey) for that order and the player it was
// opened for, and once per order: a receipt presented by another player is
// refused and stays the buyer's to claim. The test client's purchases, which
// nothing paid, are credited only while the setting test_payments allows them
// (never on a production server). Diamond packs pay their diamonds and, on the
// first purchase, their first award; the month card adds 30 days. What a
// player bought and the orders credited to it are the player's
// (Player::trade) and are saved with it.

#include <string>

#include "data/RechargeTable.h"
#include "devserver/Accounts.h"
#include "devserver/Context.h"
#include "devserver/DefaultHandlers.h"
#include "devserver/Server.h"
#include "engine/base/Log.h"
#include "engine/sdk/PaymentService.h"
#include "proto/Results.h"

namespace devserver {

namespace {

constexpr int64_t kClientTest = 0;
constexpr int64_t kClientAndroid = 1;
constexpr int64_t kClientIos = 2;
constexpr int64_t kMonthCardDays = 30;

const data::RechargeRow* productByStoreId(const std::string& storeId) {
    for (const data::RechargeRow& row : data::recharge_data().rows())
        if (row.appstore_ID == storeId) return &row;
    return nullptr;
}

proto::get_recharge::Answer credit(Player& p, const data::RechargeRow& row) {
    RechargeState& bought = p.trade.recharge;
    proto::get_recharge::Answer a;
    int64_t& times = bought.times[row.id];
    if (row.type == 2) {
        bought.cardDays += kMonthCardDays;
        a.remain = bought.cardDays;
    } else {
        a.diamond = row.diamond.value_or(0);
        a.extradiamond = times == 0 ? row.first_award.value_or(0) : 0;
    }
    ++times;
    p.diamond += a.diamond + a.extradiamond;
    a.product = row.id;
    a.result = proto::result::kDone;
    return a;
}

}  // namespace

void registerRechargeHandlers(Server& server) {
    server.on<proto::get_account_info>([](Context& ctx, const proto::get_account_info::Request&) {
        const bool bound = ctx.server().accounts().ownerOf(ctx.player().playerid) != nullptr;
        return proto::get_account_info::Answer{bound ? proto::result::kDone : proto::result::kOther};
    });
    server.on<proto::get_recharge_info>([](Context& ctx, const proto::get_recharge_info::Request& req) {
        proto::get_recharge_info::Answer a;
        if (req.client == kClientTest && ctx.server().config().production) {
            a.result = proto::result::get_recharge_info::kTestClientRefused;
            return a;
        }
        const RechargeState& bought = ctx.player().trade.recharge;
        for (const data::RechargeRow& row : data::recharge_data().rows()) {
            auto t = bought.times.find(row.id);
            a.products.push_back(
                {row.id, t == bought.times.end() ? 0 : t->second, row.type == 2 ? bought.cardDays : 0});
        }
        a.result = proto::result::kDone;
        return a;
    });
    server.on<proto::get_recharge>([](Context& ctx, const proto::get_recharge::Request& req) {
        proto::get_recharge::Answer a;
        Player& p = ctx.player();
        const auto refuse = [&](const char* why) {
            engine::logf("devserver: connection %lld: get_recharge refused: %s",
                         static_cast<long long>(ctx.connection()), why);
            return a;
        };
        if (req.client == kClientTest) {
            const ServerConfig& config = ctx.server().config();
            if (config.production || !config.testPayments) {
                refuse("the test client's purchases are not credited here");
                a.result =
                    proto::result::get_recharge::kAlreadyCredited;  // the test client reads 2 as refused
                return a;
            }
            const data::RechargeRow* row =
                req.id ? data::recharge_data().tryFind(static_cast<int>(*req.id)) : nullptr;
            return row ? credit(p, *row) : refuse("no such product");
        }
        std::string order;
        if (req.client == kClientAndroid && req.orderid) {
            order = *req.orderid;
        } else if (req.client == kClientIos && req.formid && req.formid->rfind("ios", 0) == 0) {
            order = req.formid->substr(3);
        } else {
            return refuse("no order");
        }
        if (order.empty()) return refuse("an empty order id");
        std::string product;
        if (!req.receipt || !engine::verifyPaymentReceipt(ctx.server().config().paymentReceiptKey, order,
                                                          std::to_string(p.playerid), *req.receipt, &product))
            return refuse("the receipt does not verify for this player");
        const data::RechargeRow* row = nullptr;
        if (req.client == kClientAndroid) {
            row = req.id && product == std::to_string(*req.id)
                      ? data::recharge_data().tryFind(static_cast<int>(*req.id))
                      : nullptr;
        } else {
            row = productByStoreId(product);
        }
        if (!row) return refuse("the receipt names another product");
        if (!p.trade.recharge.credited.insert(req.client == kClientIos ? "ios" + order : order).second) {
            a.result = proto::result::get_recharge::kAlreadyCredited;
            return a;
        }
        return credit(p, *row);
    });
}

}  // namespace devserver
