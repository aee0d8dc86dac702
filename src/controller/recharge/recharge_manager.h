#pragma once
// The payment state of the economy: the purchase client chosen once by
// platform ("android": the channel SDK's payment plug-ins; "ios": the in-app
// store; anything else: the test client, which credits without payment, in
// builds made with RK_TEST_PAYMENT_CLIENT only; elsewhere the plug-ins), over
// the platform's payment service (engine/sdk/PaymentService.h). Every paid
// purchase is confirmed with the game server, which verifies the service's
// receipt and credits the diamonds; the client credits only what the server's
// answer names.
//
// init runs at every login (the loading scene and the full login in place).
// On "android" and "ios" it asks the server whether paid purchases wait
// undelivered ("check_uncomplete_form"; iOS first asks the store which
// products it sells): 1 sets the flag; every answer runs the callback, so a
// refusal never holds up the login. The test client runs the callback at once. checkalert shows the
// undelivered-purchase notice once (z 10004 on the running scene) and clears the flag; popMsg, which the main
// scene calls once it is built, shows the iOS purchase results confirmed
// before (they wait until then) and from then on they show at once.
//
// Every order names its buyer (the player id), whose receipt the server
// credits to that player only. A store transaction is finished once the server
// has credited it (or reports it credited before); until then the store keeps
// it. A confirmation ("get_recharge") answered 0 is sent again at once, 11
// requests at most; while it runs the recharge overlay (z 9999, swallowing
// every touch, its spinner from 0.1 s on) keeps the player from starting another. When the session gives
// the request up unanswered, the confirmation ends as unconfirmed (0) and the
// overlay goes, so input is never left blocked.
//
// It also takes its place in the full login in place (after the player model),
// and keeps the session as it is while the recharge screen is open and the
// game goes to the background (the payment app takes the foreground). The
// open screen registers itself (setScreen, RechargeScreen.h) and shows the
// payment choice and the confirmation; the result pop-ups and the notice go
// through the view's seam (ManagerFeedback). Owned by the Game.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "controller/ManagerFeedback.h"
#include "engine/scene/NodeRef.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/PaymentService.h"
#include "network/net_owner.h"
#include "proto/Messages.h"

class network;
class RechargeScreen;

inline constexpr int RECHARGE_NOTICE_Z = 10004;
inline constexpr const char* RECHARGE_NOTICE_NAME = "recharge_notice";
inline constexpr const char* RECHARGE_NOTICE_TITLE = "充值物品发放提醒";
inline constexpr const char* RECHARGE_NOTICE_TEXT = "您有尚未领取的充值物品, 请前往邮箱查收";

inline constexpr int RECHARGE_CLIENT_TEST = 0;
inline constexpr int RECHARGE_CLIENT_ANDROID = 1;
inline constexpr int RECHARGE_CLIENT_IOS = 2;

inline constexpr const char* RECHARGE_OVERLAY_NAME = "recharge_overlay";
inline constexpr int RECHARGE_OVERLAY_Z = 9999;
// The overlay's spinner, added 0.1 s after the overlay at the screen centre.
inline constexpr const char* RECHARGE_SPINNER_NAME = "loading_recharge";  // the armature
inline constexpr const char* RECHARGE_SPINNER_FILE = "effect/loading_recharge/loading_recharge.UiJson";
inline constexpr const char* RECHARGE_SPINNER_ANIMATION = "Animation1";
inline constexpr double RECHARGE_SPINNER_DELAY = 0.1;
inline constexpr int RECHARGE_RESULT_Z = 10004;
inline constexpr const char* RECHARGE_RESULT_NAME = "recharge_result";
inline constexpr const char* RECHARGE_PAY_SHEET_NAME = "recharge_pay_sheet";
inline constexpr const char* RECHARGE_CONFIRM_NAME = "recharge_confirm";
inline constexpr int RECHARGE_CONFIRM_RESENDS = 10;  // after the first request

class recharge_manager {
public:
    static recharge_manager& getInstance();  // the Game's

    // `platform`: device_manager::platform, which chooses the purchase client;
    // `clientmode`: the configuration's, sent with "get_recharge_info"; `feedback` shows the
    // purchase results and the notice.
    recharge_manager(network& session, std::string platform, int clientmode, ManagerFeedback& feedback);
    recharge_manager(const recharge_manager&) = delete;
    recharge_manager& operator=(const recharge_manager&) = delete;

    void init(std::function<void()> done);
    void checkalert();
    void popMsg();

    bool formalert() const { return formalert_; }  // undelivered purchases were reported
    bool checksWithServer() const { return client_ != RECHARGE_CLIENT_TEST; }
    int client() const { return client_; }

    // (1, product states), (2) a production server refuses the test client, or (0).
    using InfoCallback = std::function<void(int result, const std::vector<proto::recharge_status>& products)>;
    void getRechargeInfo(InfoCallback done);
    // (1, month-card days) credited, (2) already credited, (0) not confirmed. Nothing runs
    // when the purchase never reaches a confirmation (cancelled, failed, sheet closed).
    using PayCallback = std::function<void(int result, std::optional<int64_t> remain)>;
    void confirmPayment(int productId, PayCallback done);

    // The open recharge screen, from its entering the scene until it leaves; null: none.
    void setScreen(RechargeScreen* screen) { screen_ = screen; }
    RechargeScreen* screen() const { return screen_; }
    bool isScreenOpen() const { return screen_ != nullptr; }

    // The iOS results confirmed while no main scene existed.
    const std::vector<purchase_record>& queuedResults() const { return msgstack_; }
    // Store ids the store sells (iOS, after init).
    const std::set<std::string>& storeProducts() const { return loaded_; }

    static void showOverlay();
    static void removeOverlay();

private:
    void checkForm(std::function<void()> done);
    void payWithPlugin(int productId, const std::string& plugin, PayCallback done);
#ifdef RK_TEST_PAYMENT_CLIENT
    void confirmTest(int productId, PayCallback done);  // the test client: no payment
#endif
    void onStoreResult(int productId, const engine::PaymentResult& result);
    void requestPayingProduct(proto::get_recharge::Request request, PayCallback done, int resendsLeft);
    // Applies a credited answer; the result record to show.
    purchase_record credit(const proto::get_recharge::Answer& answer, int productId);

    network& session_;
    ManagerFeedback& feedback_;
    RechargeScreen* screen_ = nullptr;
    std::string platform_;
    int client_ = RECHARGE_CLIENT_TEST;
    int clientmode_ = 1;
    bool formalert_ = false;
    std::set<std::string> loaded_;
    PayCallback purchaseCallback_;  // iOS: the one pending purchase
    std::vector<purchase_record> msgstack_;
    // The main scene, known from its popMsg call: results wait in msgstack_ until then.
    engine::NodeRef<engine::Scene> mainScene_;
    OwnerToken owner_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);  // the payment service's callbacks check it
};
