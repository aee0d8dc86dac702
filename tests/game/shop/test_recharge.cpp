// Diamond purchases on each platform's client against the local server: the
// recharge screen's rows, the binding check, the payment service's answers,
// the server's receipt check and the confirmation's resends.
#include "ShopTest.h"
#include "controller/recharge/recharge_manager.h"
#include "engine/armature/ArmatureNode.h"
#include "engine/sdk/HeadlessPaymentService.h"
#include "engine/ui/Text.h"
#include "view/Layer/DialogLayer.h"
#include "view/Layer/PopLayer.h"
#include "view/Layer/shop/RechargeLayer.h"

namespace {

// Runs purchases from a tapped row to credited diamonds, with the payment service and the server
// both in process so a test decides when and how each answers. A purchase passes the account
// binding check, then the platform's payment step, then a `get_recharge` confirmation, and only
// that last answer adds diamonds. The fixtures differ by platform, which selects the payment
// client and so the middle step: a dialog, a sheet of payment buttons or the store. The overlay
// covers the wait, so its disappearance also serves as the sign that a purchase has ended.
std::string textOf(engine::Node* root, const std::string& name) {
    auto* t = dynamic_cast<engine::Text*>(shoptest::ShopTest::widget(root, name));
    return t ? t->getString() : "(none)";
}
// A widget that does not exist counts as not shown, the same as a hidden one.
bool shows(engine::Node* root, const std::string& name) {
    engine::Widget* w = shoptest::ShopTest::widget(root, name);
    return w && w->isVisible();
}

// Shared by the platform fixtures below, which pass their platform to its constructor and inherit
// the rest.
class RechargeTest : public shoptest::ShopTest {
protected:
    // The platform is set here and not in `SetUp` because the constructor runs first, so the
    // option is in place before the base fixture starts the game.
    explicit RechargeTest(engine::TargetPlatform platform = engine::TargetPlatform::Linux) {
        game_.options().platform = platform;
    }
    engine::HeadlessPaymentService& payments() { return engine::headlessPaymentService(); }
    // The second of play time lets the screen's requests be answered and its rows be filled before
    // a test reads or taps them.
    RechargeLayer* openRecharge() {
        RechargeLayer* screen = game_.scene()->addChild(RechargeLayer::create());
        game_.advance(1);
        return screen;
    }
    // Replaces the server's answer to the binding check: 1 lets a purchase go on, 0 stops it. It
    // has to be called before the row is tapped.
    void bound(bool yes) {
        script<proto::get_account_info>([yes](const proto::get_account_info::Request&) {
            return proto::get_account_info::Answer{yes ? 1 : 0};
        });
    }
    // Null when there is no overlay, which the tests read as nothing being waited for.
    engine::Node* overlay() { return game_.scene()->getChildByName(RECHARGE_OVERLAY_NAME); }
    PopLayer* resultPop() {
        return dynamic_cast<PopLayer*>(game_.scene()->getChildByName(RECHARGE_RESULT_NAME));
    }
};

TEST_F(RechargeTest, TheRowsShowEachProductsState) {
    playerWith("fresh", [](devserver::Player&) {});
    RechargeLayer* screen = openRecharge();
    ASSERT_EQ(screen->products().size(), 7u);
    // Rows are 220 points apart, counted downwards: row 0 lies at 1435 and row 2 at 995.
    EXPECT_FLOAT_EQ(screen->row(0)->getPositionY(), 1540 - 105);
    EXPECT_FLOAT_EQ(screen->row(2)->getPositionY(), 1540 - 105 - 440);
    EXPECT_EQ(textOf(screen->row(0), "item_name"), "月卡");  // no days left
    EXPECT_EQ(textOf(screen->row(1), "item_name"), "×60钻石");
    // `des` is visible as long as the product was never bought; the purchase tests below expect it
    // to be gone after the first one.
    EXPECT_TRUE(shows(screen->row(1), "des"));
    EXPECT_EQ(textOf(screen->row(1), "count_now"), "6元");
    EXPECT_TRUE(shows(screen->row(1), "recommend"));
    EXPECT_FALSE(shows(screen->row(2), "recommend"));
    tap(widget(screen->layoutRoot(), "button_return"));
    EXPECT_EQ(switches_.back().layerName, "MallLayer");
}

TEST_F(RechargeTest, TheOverlaysSpinnerPlaysFromATenthOfASecondOn) {
    playerWith("fresh", [](devserver::Player&) {});
    // Called twice on purpose: the second call must find the first overlay and not stack another
    // on it, or one removal would leave the screen covered.
    recharge_manager::showOverlay();
    recharge_manager::showOverlay();
    int overlays = 0;
    for (engine::Node* child : game_.scene()->getChildren())
        overlays += child->getName() == RECHARGE_OVERLAY_NAME;
    EXPECT_EQ(overlays, 1) << "at most one";
    // Five frames are about 0.083 s, just short of the tenth of a second; the sixth reaches it and
    // the spinner appears.
    game_.stepFrames(5);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->getChildByName(RECHARGE_SPINNER_NAME), nullptr);
    game_.stepFrames(1);
    auto* spinner = overlay()->getChildByName<engine::ArmatureNode>(RECHARGE_SPINNER_NAME);
    ASSERT_TRUE(spinner && spinner->hasArmature());
    EXPECT_EQ(spinner->getPosition(), engine::Vec2(320, 568));
    EXPECT_EQ(spinner->getCurrentAnimation(), RECHARGE_SPINNER_ANIMATION);
    // Nine frames are 0.15 s, an eighth of the 1.2 s turn.
    game_.stepFrames(9);  // the ring turns once in 1.2 s: 45 degrees
    EXPECT_NEAR(spinner->getBone("ring")->getRotation(), 45, 1e-3);
    recharge_manager::removeOverlay();
    EXPECT_EQ(overlay(), nullptr);
}

// No binding answer is scripted, so the server's own answer for a fresh player applies. The tap
// must end at the dialog, before any payment or confirmation, and leave the row bright so it can
// be tapped again.
TEST_F(RechargeTest, AnUnboundAccountIsSentToTheBindingDialog) {
    playerWith("fresh", [](devserver::Player&) {});
    RechargeLayer* screen = openRecharge();
    tap(screen->row(1));
    game_.advance(0.5);
    engine::Node* dialog = named(screen, RechargeLayer::kBindDialogName);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 100);
    EXPECT_EQ(textsShowing("充值需绑定账号，是否前往绑定？"), 1);
    EXPECT_TRUE(screen->row(1)->isBright());
    EXPECT_EQ(requests("get_recharge"), 0u);
}

#ifdef RK_TEST_PAYMENT_CLIENT
TEST_F(RechargeTest, TheTestClientConfirmsAndTheServerCreditsTheFirstPurchaseBonus) {
    const int64_t id = playerWith("fresh", [](devserver::Player& p) { p.diamond = 10; });
    bound(true);
    RechargeLayer* screen = openRecharge();
    tap(screen->row(1));
    game_.advance(0.5);
    auto* confirm = dynamic_cast<PopLayer*>(screen->getChildByName(RECHARGE_CONFIRM_NAME));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->params()->labels->title, "         确认消费");
    EXPECT_EQ(confirm->params()->labels->des, "获得60钻石");
    tap(named(confirm, "button_sure"));
    game_.advance(1);
    // The first purchase of this product brings its 60 diamonds and a bonus of 300 on top of the
    // 10 already held, 370 in all. The client's model and the server's player must agree on it.
    EXPECT_EQ(model().diamond, 10 + 60 + 300);
    EXPECT_EQ(serverPlayer(id).diamond, model().diamond);
    ASSERT_NE(resultPop(), nullptr);
    // The first purchase is used up, so the open screen has to drop the bonus text without being
    // opened again.
    EXPECT_FALSE(shows(screen->row(1), "des"));
    ASSERT_EQ(net_->server().requestsOf<proto::get_recharge>().size(), 1u);
    EXPECT_EQ(net_->server().requestsOf<proto::get_recharge>()[0].client, RECHARGE_CLIENT_TEST);
}
#else
// A build without the test payment client buys through the plug-ins on the desktop too.
TEST_F(RechargeTest, WithoutTheTestPaymentClientTheDesktopGetsThePluginClient) {
    EXPECT_EQ(recharge_manager::getInstance().client(), RECHARGE_CLIENT_ANDROID);
    // This client has its receipts checked by the server, so a payment answer alone credits
    // nothing.
    EXPECT_TRUE(recharge_manager::getInstance().checksWithServer());
}
#endif

// Here the payment step is a sheet of payment buttons, and the receipt that follows is checked by
// the server.
class AndroidRechargeTest : public RechargeTest {
protected:
    AndroidRechargeTest() : RechargeTest(engine::TargetPlatform::Android) {}
    // Opens the recharge screen, taps row k and pays with the first plug-in.
    RechargeLayer* payRow(size_t k) {
        // Without a bound account the tap would lead to the binding dialog and no sheet would
        // appear.
        bound(true);
        RechargeLayer* screen = openRecharge();
        tap(screen->row(k));
        game_.advance(0.5);
        engine::Node* sheet = screen->getChildByName(RECHARGE_PAY_SHEET_NAME);
        EXPECT_NE(sheet, nullptr);
        // An `ASSERT` cannot be used in a function that returns a value, so a missing sheet is
        // reported above and the helper returns before touching it.
        if (!sheet) return screen;
        EXPECT_EQ(sheet->getLocalZOrder(), 20);
        tap(named(sheet, "pay_1"));
        // By now the sheet has closed, but the payment is only pending: the test still has to
        // answer it through `payments()`.
        game_.advance(0.3);
        EXPECT_EQ(screen->getChildByName(RECHARGE_PAY_SHEET_NAME), nullptr);
        return screen;
    }
};

TEST_F(AndroidRechargeTest, APluginPaymentIsCreditedOnceTheServerVerifiedItsReceipt) {
    const int64_t id = playerWith("fresh", [](devserver::Player& p) { p.diamond = 10; });
    RechargeLayer* screen = payRow(1);
    ASSERT_EQ(payments().orders().size(), 1u);
    const engine::PaymentOrder& order = payments().orders()[0];
    EXPECT_EQ(order.channel, "387");
    // Row 1 is product 2, because product ids count from 1 and rows from 0.
    EXPECT_EQ(order.info.at("Product_Id"), "2");
    EXPECT_EQ(order.info.at("Product_Price"), "6");
    // The balance sent is the one before the purchase.
    EXPECT_EQ(order.info.at("Role_Balance"), "10");
    EXPECT_EQ(order.info.at("Server_Name"), "世界服");
    EXPECT_EQ(order.info.size(), 15u);
    // The payment service is done at this point but the server is not, so the overlay must be up
    // and stay until the confirmation is answered.
    ASSERT_TRUE(payments().answer(engine::PaymentState::Succeeded));
    EXPECT_NE(overlay(), nullptr);
    game_.advance(1);
    EXPECT_EQ(overlay(), nullptr);
    // 10 held, 60 bought and 300 as the first purchase bonus.
    EXPECT_EQ(model().diamond, 370);
    EXPECT_EQ(serverPlayer(id).diamond, 370);
    EXPECT_NE(resultPop(), nullptr);
    EXPECT_FALSE(shows(screen->row(1), "des"));
}

// None of these states may reach the server. `InProgress` has no text of its own and gets the
// general request to try again.
TEST_F(AndroidRechargeTest, PaymentFailuresShowTheirTextAndConfirmNothing) {
    playerWith("fresh", [](devserver::Player& p) { p.diamond = 10; });
    struct Case {
        engine::PaymentState state;
        const char* text;
    } cases[] = {{engine::PaymentState::Cancelled, "支付取消"},
                 {engine::PaymentState::Failed, "支付失败"},
                 {engine::PaymentState::NetworkError, "网络连接错误"},
                 {engine::PaymentState::InProgress, "支付失败，请重新尝试"}};
    RechargeLayer* screen = payRow(1);
    for (const Case& c : cases) {
        // An answer uses up the pending order. The first case takes the one `payRow` opened, and
        // each later case has to tap the row and pay again, this time with the second button.
        if (payments().pending() == 0) {
            tap(screen->row(1));
            game_.advance(0.5);
            tap(named(screen->getChildByName(RECHARGE_PAY_SHEET_NAME), "pay_2"));
            game_.advance(0.3);
        }
        ASSERT_TRUE(payments().answer(c.state)) << c.text;
        EXPECT_GE(textsShowing(c.text), 1);
        EXPECT_EQ(overlay(), nullptr);
        game_.advance(3.5);
    }
    EXPECT_EQ(requests("get_recharge"), 0u);
    EXPECT_EQ(model().diamond, 10);
}

TEST_F(AndroidRechargeTest, TappingBesideThePaymentButtonsClosesTheSheetUnpaid) {
    playerWith("fresh", [](devserver::Player&) {});
    bound(true);
    RechargeLayer* screen = openRecharge();
    tap(screen->row(1));
    game_.advance(0.5);
    ASSERT_NE(screen->getChildByName(RECHARGE_PAY_SHEET_NAME), nullptr);
    // A point outside the payment buttons; it closes the sheet before any order is placed.
    game_.tapAt({320, 1000});
    game_.advance(0.3);
    EXPECT_EQ(screen->getChildByName(RECHARGE_PAY_SHEET_NAME), nullptr);
    EXPECT_TRUE(payments().orders().empty());
}

// An answer of 0 means not confirmed yet, and the client asks again up to ten times after the
// first request. With 100 zeros it gives up after 11 requests and no diamonds. With 3 zeros the
// fourth request is answered 1 and credits 60 + 300 = 360.
TEST_F(AndroidRechargeTest, AConfirmationAnsweredZeroIsSentElevenTimesAtMost) {
    playerWith("fresh", [](devserver::Player& p) { p.diamond = 0; });
    for (auto [zeros, requestsMade, diamonds] : {std::tuple{100, 11, 0}, std::tuple{3, 4, 360}}) {
        int asked = 0;
        // `zeros` is copied under its own name because C++17 does not let a lambda capture a
        // structured binding directly. `asked` is taken by reference so the count can be read
        // after the run.
        script<proto::get_recharge>([&asked, zeros = zeros](const proto::get_recharge::Request&) {
            proto::get_recharge::Answer a;
            // Up to `zeros` requests get the default answer, which the client treats as 0.
            if (++asked > zeros) a = {1, 60, 300, std::nullopt, 2};
            return a;
        });
        RechargeLayer* screen = payRow(1);
        ASSERT_TRUE(payments().answer(engine::PaymentState::Succeeded));
        // The overlay stays up through the resends, so its removal marks the end of both the
        // confirmed and the abandoned purchase.
        runUntil([&] { return overlay() == nullptr; });
        game_.advance(1);
        EXPECT_EQ(asked, requestsMade);
        EXPECT_EQ(overlay(), nullptr);
        EXPECT_EQ(model().diamond, diamonds);
        // The next round opens its own screen, so this one must not stay in the scene and take its
        // taps.
        screen->removeFromParent();
    }
}

// Requests go straight to the server, past the client's own checks, so each refusal is the
// server's. A result of 0 is a refusal, 1 a credit and 2 a receipt that was credited before.
TEST_F(AndroidRechargeTest, TheServerRefusesForgedAndRepeatedReceipts) {
    const int64_t id = playerWith("fresh", [](devserver::Player& p) { p.diamond = 0; });
    // Waits for the answer and returns its result, or -1 if none came, a value that matches none
    // of the expected ones.
    auto confirm = [&](proto::get_recharge::Request request) {
        std::optional<int64_t> result;
        network::getInstance().rpc<proto::get_recharge>(request, Owner(),
                                                        [&](const auto& a) { result = a.result; });
        runUntil([&] { return result.has_value(); });
        return result.value_or(-1);
    };
    const std::string key = "not the server's key";
    // Order, product and player all match the request; only the key is wrong, so the refusal rests
    // on the signature alone.
    proto::get_recharge::Request forged{2, std::string("o-1"), 1, std::nullopt,
                                        engine::paymentReceipt(key, "o-1", "2", std::to_string(id))};
    EXPECT_EQ(confirm(forged), 0);
    // The same request with no receipt at all.
    proto::get_recharge::Request unsigned_{2, std::string("o-1"), 1, std::nullopt, std::nullopt};
    EXPECT_EQ(confirm(unsigned_), 0);
    // Signed with the right key, but for no order: every such receipt would name the same one.
    const std::string serverKey = net_->server().config().paymentReceiptKey;
    proto::get_recharge::Request noOrder{2, std::string(), 1, std::nullopt,
                                         engine::paymentReceipt(serverKey, "", "2", std::to_string(id))};
    EXPECT_EQ(confirm(noOrder), 0);
    // A genuine receipt from the payment service, for product 2.
    payments().pay({"387", "2", {}, "", std::to_string(id)}, [&](const engine::PaymentResult& r) {
        proto::get_recharge::Request real{2, r.orderId, 1, std::nullopt, r.receipt};
        EXPECT_EQ(confirm(real), 1);
        EXPECT_EQ(confirm(real), 2);  // already credited
        // The order and receipt are genuine, but the request claims product 7. The server must
        // compare the product with the receipt and not trust the number in the request.
        proto::get_recharge::Request other{7, r.orderId, 1, std::nullopt, r.receipt};
        EXPECT_EQ(confirm(other), 0);  // the receipt names product 2
    });
    // The callback above runs only now, and with it the three confirmations of the genuine
    // receipt.
    ASSERT_TRUE(payments().answer(engine::PaymentState::Succeeded));
    // Six confirmations were sent and one was credited: 60 + 300. The repeat and the refused ones
    // added nothing.
    EXPECT_EQ(serverPlayer(id).diamond, 360);
}

// Purchases go through the platform's store, which holds each transaction until it is told that it
// is finished.
class IosRechargeTest : public RechargeTest {
protected:
    IosRechargeTest() : RechargeTest(engine::TargetPlatform::IPhone) {}
};

// Order matters here: the transaction is finished only after the server has confirmed it. If it
// were finished earlier, a lost confirmation would leave a paid purchase with nothing to deliver
// it again.
TEST_F(IosRechargeTest, AStorePurchaseIsConfirmedByItsTransactionAndQueuedBeforeTheMainScene) {
    playerWith("fresh", [](devserver::Player& p) { p.diamond = 0; });
    bool ready = false;
    // Has to come before `init`, which learns from the store what it sells. The screen opened at
    // the end then lists 6 products and not 7.
    payments().setUnknownProducts({"rk.quellmir.6480dimond"});
    recharge_manager::getInstance().init([&] { ready = true; });
    ASSERT_TRUE(runUntil([&] { return ready; }));
    std::optional<int> got;
    // Calls the manager directly, because no recharge screen is open yet. The callback's first
    // argument is the confirmation's result.
    recharge_manager::getInstance().confirmPayment(2, [&](int r, std::optional<int64_t>) { got = r; });
    EXPECT_NE(overlay(), nullptr);
    ASSERT_EQ(payments().orders().size(), 1u);
    EXPECT_EQ(payments().orders()[0].product, "rk.quellmir.60dimond");
    // The payload ties the transaction to the player and the product.
    EXPECT_EQ(payments().orders()[0].payload,
              "playerid=" + std::to_string(model().playerid) + "&product=rk.quellmir.60dimond");
    EXPECT_EQ(payments().orders()[0].buyer, std::to_string(model().playerid));
    ASSERT_TRUE(payments().answer(engine::PaymentState::Succeeded));
    EXPECT_TRUE(payments().finished().empty()) << "the store keeps it until the server has it";
    ASSERT_TRUE(runUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got, 1);
    EXPECT_EQ(payments().finished().size(), 1u);
    EXPECT_EQ(model().diamond, 360);
    EXPECT_EQ(overlay(), nullptr);
    // No main scene yet: the result waits for it.
    EXPECT_EQ(resultPop(), nullptr);
    ASSERT_EQ(recharge_manager::getInstance().queuedResults().size(), 1u);
    // Shows the waiting result and takes it off the queue, so it cannot appear a second time.
    recharge_manager::getInstance().popMsg();
    EXPECT_NE(resultPop(), nullptr);
    EXPECT_TRUE(recharge_manager::getInstance().queuedResults().empty());

    RechargeLayer* screen = openRecharge();
    EXPECT_EQ(screen->products().size(), 6u);  // the store does not sell the last
}

TEST_F(IosRechargeTest, AStorePurchaseTheServerNeverConfirmsStaysWithTheStore) {
    playerWith("fresh", [](devserver::Player& p) { p.diamond = 0; });
    int asked = 0;
    // The default answer counts as 0, so the client sends all eleven requests and then gives up.
    script<proto::get_recharge>([&asked](const proto::get_recharge::Request&) {
        ++asked;
        return proto::get_recharge::Answer{};
    });
    std::optional<int> got;
    recharge_manager::getInstance().confirmPayment(2, [&](int r, std::optional<int64_t>) { got = r; });
    ASSERT_TRUE(payments().answer(engine::PaymentState::Succeeded));
    ASSERT_TRUE(runUntil([&] { return got.has_value(); }));
    // Giving up still reaches the caller, with 0 as the result, so whoever waits for the purchase
    // is not left hanging.
    EXPECT_EQ(got, 0);
    EXPECT_EQ(asked, 11);
    EXPECT_TRUE(payments().finished().empty()) << "an unconfirmed transaction is delivered again later";
    EXPECT_EQ(model().diamond, 0);
}

// The login waits for this callback. A refused check for undelivered purchases must still call it,
// or the player could not get in, and must not raise `formalert`.
TEST_F(IosRechargeTest, ARefusedUndeliveredCheckStillLetsTheLoginGoOn) {
    playerWith("fresh", [](devserver::Player&) {});
    script<proto::check_uncomplete_form>(
        [](const proto::check_uncomplete_form::Request&) { return proto::check_uncomplete_form::Answer{0}; });
    bool ready = false;
    recharge_manager::getInstance().init([&] { ready = true; });
    EXPECT_TRUE(runUntil([&] { return ready; }));
    EXPECT_FALSE(recharge_manager::getInstance().formalert());
}

// A cancelled purchase never gets as far as a confirmation, so the callback is not called at all,
// unlike an unconfirmed one, which reports 0. The overlay has to be removed on this path too, or
// it would go on covering the screen.
TEST_F(IosRechargeTest, ACancelledStorePurchaseRemovesTheOverlayAndCreditsNothing) {
    playerWith("fresh", [](devserver::Player& p) { p.diamond = 5; });
    bool called = false;
    recharge_manager::getInstance().confirmPayment(3, [&](int, std::optional<int64_t>) { called = true; });
    EXPECT_NE(overlay(), nullptr);
    ASSERT_TRUE(payments().answer(engine::PaymentState::Cancelled));
    EXPECT_EQ(overlay(), nullptr);
    game_.advance(1);
    EXPECT_FALSE(called);
    EXPECT_EQ(model().diamond, 5);
    EXPECT_EQ(requests("get_recharge"), 0u);
}

}  // namespace
