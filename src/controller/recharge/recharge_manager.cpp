/*
 * Takes a purchase from the player's choice to credited diamonds. confirmPayment branches on
 * client_, which is set at construction: the store and plug-in paths pay through the payment
 * service and pass the receipt to requestPayingProduct, which asks the server, resends on result 0
 * and credits on result 1. An overlay blocks the scene while that exchange runs. On the store
 * client, results that arrive before the main scene has called popMsg wait in msgstack_. Callbacks
 * given to the payment service check life_ before they touch the manager.
 */
#include "controller/recharge/recharge_manager.h"

#include <utility>

#include "controller/global_func.h"
#include "controller/recharge/RechargeScreen.h"
#include "data/RechargeTable.h"
#include "data/constants.h"
#include "engine/armature/ArmatureNode.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/LayerColor.h"
#include "engine/sdk/PaymentService.h"
#include "model/playermodel.h"
#include "network/network.h"
#include "network/scene_util.h"
#include "proto/Results.h"

namespace {

constexpr const char* kTestRefusedText = "正式服不接受测试版客户端请求";

// Any platform text other than the two named here depends on the build: with
// RK_TEST_PAYMENT_CLIENT it selects the test client, without it the plug-in client, after a log
// line. RECHARGE_CLIENT_TEST therefore never occurs in a build that lacks the test code.
int clientOf(const std::string& platform) {
    if (platform == "android") return RECHARGE_CLIENT_ANDROID;
    if (platform == "ios") return RECHARGE_CLIENT_IOS;
#ifdef RK_TEST_PAYMENT_CLIENT
    return RECHARGE_CLIENT_TEST;
#else
    engine::logf("recharge: this build has no test payment client; the plug-in client serves \"%s\"",
                 platform.c_str());
    return RECHARGE_CLIENT_ANDROID;
#endif
}

std::string productName(int productId) {
    // An unknown id gives an empty name instead of a failure, so credit can still book the
    // diamonds of a product the table lacks.
    const data::RechargeRow* row = data::recharge_data().tryFind(productId);
    return row ? row->name : std::string();
}

}  // namespace

recharge_manager::recharge_manager(network& session, std::string platform, int clientmode,
                                   ManagerFeedback& feedback)
    : session_(session),
      feedback_(feedback),
      platform_(std::move(platform)),
      client_(clientOf(platform_)),
      clientmode_(clientmode) {
    // The relogin goes on when run.next() is called, so init has to run its callback on every path
    // on which the manager still exists. The run is copied into the callback because the answer
    // may come after this step has returned.
    session_.recovery().addReloginStep(RELOGIN_ORDER_RECHARGE, owner_,
                                       [this](const relogin_run& run) { init([run] { run.next(); }); });
    session_.recovery().addBackgroundExemption(owner_, [this] { return isScreenOpen(); });
}

void recharge_manager::init(std::function<void()> done) {
    if (client_ == RECHARGE_CLIENT_TEST) {
        if (done) done();
        return;
    }
    // The store client first asks which products the store knows and checks for undelivered
    // purchases after that; the plug-in client goes straight to the check.
    if (client_ == RECHARGE_CLIENT_IOS) {
        std::vector<std::string> ids;
        for (const data::RechargeRow& row : data::recharge_data().rows()) ids.push_back(row.appstore_ID);
        // The payment service is not given owner_, so its callback could run after the manager is
        // gone. The weak copy of life_ detects that, and no member may be used before the test.
        std::weak_ptr<int> alive = life_;
        engine::paymentService().requestProducts(
            ids, [this, alive, done = std::move(done)](const std::vector<std::string>& known) {
                if (alive.expired()) return;
                // The set is replaced as a whole on each login. If the store reports no product,
                // it is empty and getRechargeInfo lists nothing on this client.
                loaded_ = std::set<std::string>(known.begin(), known.end());
                checkForm(done);
            });
        return;
    }
    checkForm(std::move(done));
}

// Records that purchases are waiting but shows nothing itself, since it runs during the login;
// checkalert shows the notice later.
void recharge_manager::checkForm(std::function<void()> done) {
    session_.rpc<proto::check_uncomplete_form>(
        {}, owner_, [this, done = std::move(done)](const proto::check_uncomplete_form::Answer& answer) {
            // Any answer lets the login go on; only 1 reports undelivered purchases.
            if (answer.result == proto::result::check_uncomplete_form::kWaiting) formalert_ = true;
            if (done) done();
        });
}

void recharge_manager::checkalert() {
    if (!formalert_) return;
    engine::Scene* scene = shownScene();
    if (!scene) return;
    // The flag is cleared only once a scene is there to carry the notice. Without a scene it stays
    // set and the next call tries again.
    formalert_ = false;
    feedback_.showUndeliveredPurchases(*scene);
}

void recharge_manager::popMsg() {
    mainScene_ = shownScene();  // the main scene calls this once it is built
    // The queue is taken over and emptied before the first result is shown, so each record appears
    // once and the loop walks a vector that nothing else can change.
    std::vector<purchase_record> queued = std::move(msgstack_);
    msgstack_.clear();
    for (const purchase_record& record : queued) feedback_.showPurchaseResult(record);
}

void recharge_manager::getRechargeInfo(InfoCallback done) {
    session_.rpc<proto::get_recharge_info>(
        {clientmode_}, owner_, [this, done = std::move(done)](const proto::get_recharge_info::Answer& a) {
            if (a.result == 1) {
                std::vector<proto::recharge_status> products;
                for (const proto::recharge_status& p : a.products) {
                    const data::RechargeRow* row = data::recharge_data().tryFind(static_cast<int>(p.id));
                    // On the store client a product needs a table row and an ID the store has
                    // confirmed. The row is tested first because the lookup of the ID reads it.
                    // Other clients get the server's list unfiltered, including products without a
                    // row.
                    if (client_ == RECHARGE_CLIENT_IOS && (!row || !loaded_.count(row->appstore_ID)))
                        continue;
                    products.push_back(p);
                }
                if (done) done(1, products);
            } else if (a.result == proto::result::get_recharge_info::kTestClientRefused) {
                global_riseWord(kTestRefusedText);
                if (done) done(2, {});
            } else if (done) {
                done(0, {});
            }
        });
}

// ---------------------------------------------------------------- overlay and results

void recharge_manager::showOverlay() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The name marks the overlay, so a second call while one is up adds no further layer.
    if (!scene || scene->getChildByName(RECHARGE_OVERLAY_NAME)) return;
    auto overlay = engine::LayerColor::create({15, 15, 15, 200}, 640, 1136);
    engine::TouchListener swallow;
    swallow.swallowTouches = true;
    // Returning true claims the touch, and together with swallowTouches this keeps it from the
    // buttons under the overlay.
    swallow.onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Node* added = scene->addChild(std::move(overlay), RECHARGE_OVERLAY_Z, RECHARGE_OVERLAY_NAME);
    engine::Director::getInstance()->getEventDispatcher()->addTouchListener(std::move(swallow), added);
    // The dimming and the touch block hold from the start; just the spinner waits for the delay.
    added->scheduleOnce(
        [added](double) {
            auto spinner = engine::ArmatureNode::create(RECHARGE_SPINNER_FILE, RECHARGE_SPINNER_NAME);
            spinner->play(RECHARGE_SPINNER_ANIMATION);
            spinner->setPosition(data::SCREEN_WIDTH / 2.0f, data::SCREEN_HEIGHT / 2.0f);
            added->addChild(std::move(spinner));
        },
        RECHARGE_SPINNER_DELAY);
}

// Does nothing without a scene or an overlay, so the result handlers call it without knowing
// whether showOverlay ran before.
void recharge_manager::removeOverlay() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    while (engine::Node* overlay = scene->getChildByName(RECHARGE_OVERLAY_NAME)) overlay->removeFromParent();
}

purchase_record recharge_manager::credit(const proto::get_recharge::Answer& a, int productId) {
    playermodel& model = playermodel::getInstance();
    // Amounts of zero or less leave the balance alone. With diamond 60 and extradiamond 6 the
    // model gains 66, while the record keeps the two apart for display.
    if (a.diamond > 0) model.diamond += a.diamond;
    if (a.extradiamond > 0) model.diamond += a.extradiamond;
    purchase_record record;
    record.name = productName(productId);
    record.diamond = a.diamond;
    record.extradiamond = a.extradiamond;
    if (a.remain) record.remain = static_cast<int>(*a.remain);
    return record;
}

void recharge_manager::requestPayingProduct(proto::get_recharge::Request request, PayCallback done,
                                            int resendsLeft) {
    // The answer handler and the give-up handler both need the one callback, so they share it. A
    // resend moves it on to the next attempt.
    auto finish = std::make_shared<PayCallback>(std::move(done));
    session_.rpc<proto::get_recharge>(
        request, owner_,
        [this, request, finish, resendsLeft](const proto::get_recharge::Answer& a) {
            // Result 0 sends the same request again at once, with one resend fewer. Starting with
            // 2, up to three requests go out, and the third answer is final even if it is 0 again.
            // The return comes before removeOverlay, so the overlay stays up between attempts.
            if (a.result == 0 && resendsLeft > 0) {
                requestPayingProduct(request, std::move(*finish), resendsLeft - 1);
                return;
            }
            removeOverlay();
            if (a.result == 1) {
                // The product named in the answer comes first, then the one in the request. Store
                // requests carry no id, so there the answer decides, and 0 stands in if it names
                // none.
                const int product = static_cast<int>(a.product.value_or(request.id.value_or(0)));
                const purchase_record record = credit(a, product);
                // The diamonds are in the model by now; only their display waits. Before the main
                // scene exists, the record is queued for popMsg and the top bar is not refreshed.
                if (client_ == RECHARGE_CLIENT_IOS && !mainScene_) {
                    msgstack_.push_back(record);
                } else {
                    global_update_gold_stone_diamond(0, 0, static_cast<double>(a.diamond));
                    feedback_.showPurchaseResult(record);
                }
            } else if (a.result == proto::result::get_recharge::kAlreadyCredited) {
                global_riseWord("钻石已发放");
            }
            // The caller sees just 1, 2 or 0: any other code, such as 3, is reported as 0. The
            // remaining count is passed on as it came, present or not.
            if (*finish) (*finish)(a.result == 1 || a.result == 2 ? static_cast<int>(a.result) : 0, a.remain);
        },
        [finish] {
            removeOverlay();
            // A request given up unanswered looks to the caller like result 0 without a remaining
            // count.
            if (*finish) (*finish)(0, std::nullopt);
        });
}

// ---------------------------------------------------------------- purchases

void recharge_manager::confirmPayment(int productId, PayCallback done) {
    const data::RechargeRow* row = data::recharge_data().tryFind(productId);
    // A product missing from the table ends the call here, and done is not run.
    if (!row) return;
    switch (client_) {
#ifdef RK_TEST_PAYMENT_CLIENT
        case RECHARGE_CLIENT_TEST:
            if (screen_) confirmTest(productId, std::move(done));
            return;
#endif
        case RECHARGE_CLIENT_ANDROID: {
            if (!screen_) return;
            // The sheet's callback passes on a copy of the stored function, so it stays usable if
            // it runs more than once.
            auto shared = std::make_shared<PayCallback>(std::move(done));
            screen_->openPaySheet(*row, [this, productId, shared](const std::string& plugin) {
                payWithPlugin(productId, plugin, *shared);
            });
            return;
        }
        // Reached by the store client alone, as the other clients have their own cases. It needs
        // no open screen, since no sheet or pop-up of the game comes first.
        default: {
            engine::PaymentOrder order;
            order.channel = "store";
            order.product = row->appstore_ID;
            // For player 7 and store ID abc the payload reads playerid=7&product=abc.
            order.payload = "playerid=" + std::to_string(playermodel::getInstance().playerid) +
                            "&product=" + row->appstore_ID;
            order.buyer = std::to_string(playermodel::getInstance().playerid);
            purchaseCallback_ = std::move(done);  // a later purchase replaces it
            showOverlay();
            std::weak_ptr<int> alive = life_;
            engine::paymentService().pay(order,
                                         [this, alive, productId](const engine::PaymentResult& result) {
                                             if (!alive.expired()) onStoreResult(productId, result);
                                         });
            return;
        }
    }
}

void recharge_manager::onStoreResult(int productId, const engine::PaymentResult& result) {
    (void)productId;
    switch (result.state) {
        case engine::PaymentState::Succeeded: {
            proto::get_recharge::Request request;
            request.client = RECHARGE_CLIENT_IOS;
            // The form id is the store's order id with a fixed prefix: order 42 becomes ios42.
            request.formid = "ios" + result.orderId;
            request.receipt = result.receipt;
            // The store keeps the transaction, and delivers it again at the next start, until the
            // server has it: finished once credited (1) or known as credited (2).
            requestPayingProduct(
                request,
                [this, orderId = result.orderId](int r, std::optional<int64_t> remain) {
                    if (r == 1 || r == 2) engine::paymentService().finish(orderId);
                    // The callback is moved out and the member cleared before it runs. If it
                    // starts another purchase, the new callback is stored in the member and must
                    // not be wiped afterwards.
                    PayCallback pending = std::move(purchaseCallback_);
                    purchaseCallback_ = nullptr;
                    if (pending) pending(r, remain);
                },
                RECHARGE_CONFIRM_RESENDS);
            return;
        }
        case engine::PaymentState::Cancelled:
            removeOverlay();
            // A cancelled order is finished without asking the server, while a failed one only
            // loses its overlay.
            engine::paymentService().finish(result.orderId);
            return;
        case engine::PaymentState::Failed:
            removeOverlay();
            return;
        default:
            return;
    }
}

void recharge_manager::payWithPlugin(int productId, const std::string& plugin, PayCallback done) {
    const data::RechargeRow* row = data::recharge_data().tryFind(productId);
    if (!row) return;
    const playermodel& model = playermodel::getInstance();
    engine::PaymentOrder order;
    order.channel = plugin;
    // Plug-ins get the table's product id as text, unlike the store path, which sends appstore_ID.
    order.product = std::to_string(productId);
    order.buyer = std::to_string(model.playerid);
    // Each value is sent as text, numbers included. Grade and balance are read when the payment
    // starts, so the balance is the one before this purchase.
    order.info = {{"Product_Id", std::to_string(productId)},
                  {"Product_Name", row->name},
                  {"Product_Price", std::to_string(row->rmb)},
                  {"Product_Count", "1"},
                  {"Coin_Name", "钻石"},
                  {"Coin_Rate", "10"},
                  {"Role_Id", std::to_string(model.playerid)},
                  {"Role_Name", std::to_string(model.playerid)},
                  {"Role_Grade", std::to_string(model.grade)},
                  {"Role_Balance", std::to_string(model.diamond)},
                  {"Vip_Level", "0"},
                  {"Party_Name", "0"},
                  {"Server_Id", "1"},
                  {"Server_Name", "世界服"},
                  {"EXT", ""}};
    std::weak_ptr<int> alive = life_;
    // The lambda is mutable because the success branch moves done out of its capture.
    engine::paymentService().pay(
        order, [this, alive, productId, done = std::move(done)](const engine::PaymentResult& result) mutable {
            if (alive.expired()) return;
            switch (result.state) {
                case engine::PaymentState::Succeeded: {
                    // The overlay comes up only after the plug-in reports success, to cover the
                    // wait for the server. The other branches therefore have none to remove and
                    // just show a text.
                    showOverlay();
                    proto::get_recharge::Request request;
                    request.id = productId;
                    request.orderid = result.orderId;
                    request.client = RECHARGE_CLIENT_ANDROID;
                    request.receipt = result.receipt;
                    requestPayingProduct(request, std::move(done), RECHARGE_CONFIRM_RESENDS);
                    return;
                }
                case engine::PaymentState::Failed:
                    global_riseWord("支付失败");
                    return;
                case engine::PaymentState::Cancelled:
                    global_riseWord("支付取消");
                    return;
                case engine::PaymentState::NetworkError:
                    global_riseWord("网络连接错误");
                    return;
                case engine::PaymentState::InProgress:
                    global_riseWord("支付失败，请重新尝试");
                    return;
            }
        });
}

#ifdef RK_TEST_PAYMENT_CLIENT
void recharge_manager::confirmTest(int productId, PayCallback done) {
    const data::RechargeRow* row = data::recharge_data().tryFind(productId);
    if (!row || !screen_) return;
    auto shared = std::make_shared<PayCallback>(std::move(done));
    screen_->confirmPurchase(*row, [this, productId, shared] {
        proto::get_recharge::Request request;
        request.id = productId;
        request.client = RECHARGE_CLIENT_TEST;
        // Sent directly instead of through requestPayingProduct, so this purchase has no receipt,
        // no overlay and no resend on result 0.
        session_.rpc<proto::get_recharge>(
            request, owner_, [this, productId, shared](const proto::get_recharge::Answer& a) {
                if (a.result == 1) {
                    // The product is the one the player confirmed; the answer's own product field
                    // is not consulted here.
                    const purchase_record record = credit(a, productId);
                    global_update_gold_stone_diamond(0, 0, static_cast<double>(a.diamond));
                    feedback_.showPurchaseResult(record);
                } else if (a.result == proto::result::get_recharge::kAlreadyCredited) {
                    // For this client the code the other paths treat as already credited brings up
                    // the refusal text, and the caller still gets it as 2.
                    global_riseWord(kTestRefusedText);
                }
                if (*shared)
                    (*shared)(a.result == 1 || a.result == 2 ? static_cast<int>(a.result) : 0, a.remain);
            });
    });
}
#endif
