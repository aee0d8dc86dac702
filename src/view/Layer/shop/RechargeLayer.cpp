/*
 * Lists the products on sale and carries a tap through the account check and the payment to the
 * update of its row. The constructor asks recharge_manager for the products, and showProducts
 * turns them into rows_ and products_, two vectors sharing one index that tapRow and its answers
 * rely on. While on show the screen is registered with recharge_manager. It also builds the pay
 * sheet and the confirmation box, each of which reports the player's choice through a callback.
 */
#include "view/Layer/shop/RechargeLayer.h"

#include <utility>

#include "controller/SwitchManageLayerEvents.h"
#include "controller/recharge/recharge_manager.h"
#include "data/RechargeTable.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "view/Layer/AccountbindingLayer.h"
#include "view/Layer/DialogLayer.h"
#include "view/Layer/PopLayer.h"
#include "view/Layer/Widgets.h"

namespace {

using widgets::setText;
using widgets::show;

// Fades the sheet out and removes it.
void closeSheet(engine::Node* sheet) {
    // Callers pass what a NodeRef gives, which is null once the sheet is gone.
    if (!sheet) return;
    // The removal must come last in the sequence, or there would be nothing left to fade. Until
    // then the sheet has a running action, which the pay buttons test.
    sheet->runAction(engine::Sequence::create(engine::FadeOut::create(RechargeLayer::kSheetFadeSeconds),
                                              engine::RemoveSelf::create()));
}

}  // namespace

RechargeLayer::RechargeLayer() : Screen("RechargeLayer", kLayout) {
    onClick(require<engine::Widget>("button_return"), [](engine::Widget*) {
        dispatchSwitchShowLayer({"MallLayer", std::nullopt, std::nullopt});
    });
    scroll_ = require<engine::ScrollView>("ScrollView");
    scroll_->setInnerContainerSize({kInnerWidth, kInnerHeight});
    auto* row = require<engine::Widget>("info_total");
    template_ = row->clone();
    row->removeFromParent();
    engine::NodeRef<RechargeLayer> self(this);
    recharge_manager::getInstance().getRechargeInfo(
        [self](int result, const std::vector<proto::recharge_status>& products) {
            RechargeLayer* screen = self.get();
            // Tested before the result: otherwise a late failure would send the player to the mall
            // from whatever screen is open by then.
            if (!screen) return;
            if (result == 1) {
                screen->showProducts(products);
            } else {
                dispatchSwitchShowLayer({"MallLayer", std::nullopt, std::nullopt});
            }
        });
}

RechargeLayer::~RechargeLayer() = default;

void RechargeLayer::onScreenEnter() {
    recharge_manager::getInstance().setScreen(this);
}

void RechargeLayer::onScreenExit() {
    recharge_manager& payments = recharge_manager::getInstance();
    // Another recharge screen may have registered itself before this one exits; clearing without
    // the comparison would unregister that one.
    if (payments.screen() == this) payments.setScreen(nullptr);
}

// A tap on the sheet itself closes it without calling pay; a button closes it and passes its
// plugin id, "387" for pay_1 and "388" for pay_2. If the layout fails to load, nothing opens and
// pay isn't called.
void RechargeLayer::openPaySheet(const data::RechargeRow&, std::function<void(const std::string& plugin)> pay) {
    auto loaded = engine::LayoutLoader::load(kPaySheetLayout);
    if (!loaded) return;
    engine::Widget* sheet = addChild(std::move(loaded), kPurchaseZ, RECHARGE_PAY_SHEET_NAME);
    // Starts transparent, so that the fade-in doesn't begin with a flash of the full sheet.
    sheet->setOpacity(0);
    sheet->runAction(engine::FadeIn::create(kSheetFadeSeconds));
    engine::NodeRef<engine::Widget> ref(sheet);
    // Both button handlers need the one callback, so it is moved into shared ownership instead of
    // being copied for each.
    auto shared = std::make_shared<std::function<void(const std::string&)>>(std::move(pay));
    sheet->setTouchEnabled(true);
    sheet->addClickEventListener([ref](engine::Widget*) { closeSheet(ref.get()); });
    for (auto [button, plugin] : {std::pair{"pay_1", "387"}, std::pair{"pay_2", "388"}}) {
        engine::Widget* b = sheet->seekWidgetByName(button);
        if (!b) continue;
        const std::string id = plugin;
        b->setTouchEnabled(true);
        b->addClickEventListener([ref, id, shared](engine::Widget*) {
            engine::Widget* s = ref.get();
            // The fade-in is a running action too, so the buttons react only once the sheet is
            // fully shown. During the fade-out this keeps a second tap from paying twice.
            if (!s || s->getNumberOfRunningActions() > 0) return;  // closing
            closeSheet(s);
            if (*shared) (*shared)(id);
        });
    }
}

void RechargeLayer::confirmPurchase(const data::RechargeRow& product, std::function<void()> sure) {
    auto params = std::make_shared<PopParams>();
    PopLabels labels;
    labels.title = kConfirmTitle;
    labels.des = "获得" + product.name;
    params->labels = labels;
    params->photo = product.imagePath();
    params->surecallback = std::move(sure);
    auto pop = PopLayer::Do(params);
    // Named before the move below, after which pop no longer owns the box.
    pop->setName(RECHARGE_CONFIRM_NAME);
    addChild(std::move(pop), kPurchaseZ);
}

// Can be called again: the old rows are taken off first, through references that may already be
// empty.
void RechargeLayer::showProducts(const std::vector<proto::recharge_status>& products) {
    for (auto& r : rows_)
        if (engine::Widget* w = r.get()) w->removeFromParent();
    rows_.clear();
    products_.clear();
    for (const proto::recharge_status& p : products) {
        // Products missing from the table are skipped before anything is stored, so they leave no
        // gap in the column and no shift between rows_ and products_.
        if (!data::recharge_data().tryFind(static_cast<int>(p.id))) continue;
        products_.push_back(p);
        auto made = template_->clone();
        made->setName("info_total");
        // Places rows downwards from the top: the product has just been added, so the third one
        // has size 3 and sits two steps below the first.
        made->setPosition(made->getPositionX(),
                          kInnerHeight - kFirstRowTop - kRowStep * static_cast<float>(products_.size() - 1));
        rows_.emplace_back(scroll_->addChild(std::move(made)));
        // Needs both the product and its row stored, as it looks them up by index.
        initProduct(products_.size() - 1);
    }
}

void RechargeLayer::initProduct(size_t k) {
    engine::Widget* r = row(k);
    const proto::recharge_status& p = products_[k];
    const data::RechargeRow* product = data::recharge_data().tryFind(static_cast<int>(p.id));
    if (!r || !product) return;
    widgets::picture(r, "item_icon", product->imagePath());
    // Type 2 runs for days: with 12 remaining the row's name gives way to the days left, at 0 the
    // product's name returns, and the description always shows.
    if (product->type == 2) {
        setText(r, "item_name", p.remain > 0 ? "剩余" + std::to_string(p.remain) + "天" : product->name);
        show(r, "des", true);
    } else {
        setText(r, "item_name", "×" + product->name);
        // For other types the description shows only while the product has not been bought, that
        // is while time is 0.
        show(r, "des", p.time == 0);
    }
    setText(r, "des", product->des);
    show(r, "recommend", product->recommended());
    show(r, "num", product->recommended());
    if (product->recommended()) setText(r, "num", "推荐");
    setText(r, "count_now", std::to_string(product->rmb) + "元");
    r->setTouchEnabled(true);
    onClick(r, [this, k](engine::Widget*) { tapRow(k); });
}

// The payment starts only if the account check answers 1; any other result offers to bind an
// account instead.
void RechargeLayer::tapRow(size_t k) {
    engine::Widget* r = row(k);
    // A dimmed row still has a check under way, so a further tap is ignored.
    if (!r || !r->isBright()) return;
    // Taken now, so the payment is for the product tapped even if the list changes before the
    // answer.
    const int productId = static_cast<int>(products_[k].id);
    // The row stays dim until the binding check answers (ScreenLayer dims the sender).
    rpc<proto::get_account_info>(
        {2},
        [this, k, productId](const proto::get_account_info::Answer& a) {
            if (a.result == 1) {
                engine::NodeRef<RechargeLayer> self(this);
                recharge_manager::getInstance().confirmPayment(
                    productId, [self, k](int result, std::optional<int64_t> remain) {
                        RechargeLayer* screen = self.get();
                        // Only a successful payment changes the row, and only if the rebuilt list
                        // still has this index.
                        if (!screen || result != 1 || k >= screen->products_.size()) return;
                        engine::Widget* r = screen->row(k);
                        const data::RechargeRow* product =
                            data::recharge_data().tryFind(static_cast<int>(screen->products_[k].id));
                        if (!r || !product) return;
                        if (product->type == 2) {
                            // An answer without a number of days keeps the one already known.
                            screen->products_[k].remain = remain.value_or(screen->products_[k].remain);
                            setText(r, "item_name",
                                    "剩余" + std::to_string(screen->products_[k].remain) + "天");
                        } else {
                            // Keeps the local count in step with the purchase, so that
                            // initProduct's test for 0 would agree with the hidden description.
                            ++screen->products_[k].time;
                            show(r, "des", false);  // the first-purchase bonus is used
                        }
                    });
                return;
            }
            auto dialog = DialogLayer::create(
                "绑定账号", "充值需绑定账号，是否前往绑定？", 600, 300,
                [] {
                    // Added to the running scene rather than to this screen, so the binding layer
                    // isn't tied to the screen's life.
                    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
                        scene->addChild(AccountbindingLayer::create(), 999);
                },
                {}, true);
            dialog->setName(kBindDialogName);
            // Without a layout root the dialog is simply dropped.
            if (engine::Widget* root = layoutRoot()) root->addChild(std::move(dialog), 100);
        },
        r);
}
