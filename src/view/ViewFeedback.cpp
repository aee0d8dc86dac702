/*
 * Puts the pop-ups and dialogs for rewards, purchases, logout and a lost fight onto a scene. The
 * reward, purchase result and lost fight calls look up the running scene themselves and show
 * nothing without one; the other two are given their scene. Each window is handed over to the
 * scene, which owns it from then on.
 */
#include "view/ViewFeedback.h"

#include <utility>

#include "controller/global_func.h"
#include "controller/global_gain.h"
#include "controller/global_logout.h"
#include "controller/recharge/recharge_manager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "view/Layer/DialogLayer.h"
#include "view/Layer/PopLayer.h"

namespace {

constexpr float kDialogWidth = 500;
constexpr float kDialogHeight = 250;

}  // namespace

// Copies the reward into the pop-up's own form, so the parameters do not depend on `reward`
// afterwards.
std::shared_ptr<PopParams> ViewFeedback::rewardPopupParams(const gained_reward& reward) {
    auto params = std::make_shared<PopParams>();
    params->gold = reward.gold;
    params->diamond = reward.diamond;
    params->honor = reward.honor;
    for (const drop_entry& e : reward.items) {
        PopDrop drop{e.dropid, e.dropNum, std::nullopt};
        // The order is set only when the entry has one; otherwise it stays empty, which is
        // distinct from an order of 0 or an empty text.
        if (e.droporder) drop.droporder = PartOrder(*e.droporder);
        params->items.push_back(std::move(drop));
    }
    return params;
}

void ViewFeedback::showReward(const gained_reward& reward) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Without a scene there is no parent for the pop-up, so the call only logs; the reward itself
    // is not touched here.
    if (!scene) {
        engine::logf("global_gain: no running scene, no reward pop-up");
        return;
    }
    std::unique_ptr<PopLayer> popup = PopLayer::Gain(rewardPopupParams(reward));
    popup->setName(REWARD_POPUP_NAME);
    scene->addChild(std::move(popup), REWARD_POPUP_Z);
}

void ViewFeedback::showPurchaseResult(const purchase_record& record) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Unlike the reward pop-up, a missing scene is passed over without a log line.
    if (!scene) return;
    auto pop = PopLayer::PurchaseResult(record);
    pop->setName(RECHARGE_RESULT_NAME);
    scene->addChild(std::move(pop), RECHARGE_RESULT_Z);
}

void ViewFeedback::showUndeliveredPurchases(engine::Scene& scene) {
    auto notice =
        DialogLayer::create(RECHARGE_NOTICE_TITLE, RECHARGE_NOTICE_TEXT, kDialogWidth, kDialogHeight);
    notice->setName(RECHARGE_NOTICE_NAME);
    scene.addChild(std::move(notice), RECHARGE_NOTICE_Z);
}

void ViewFeedback::showLogoutDialog(engine::Scene& scene, int code, std::function<void()> confirmed) {
    // The code's message box: one confirm button, no closing by a tap beside it.
    const LogoutTexts texts = logoutTexts(code);
    // `confirmed` is moved into the dialog, so it must not be used in this function after this
    // call.
    auto dialog = DialogLayer::create(texts.title, texts.text, kDialogWidth, kDialogHeight, std::move(confirmed));
    dialog->setName(LOGOUT_DIALOG_NAME);
    scene.addChild(std::move(dialog), LOGOUT_DIALOG_Z);
}

void ViewFeedback::showFightLost(const std::string& title, const std::string& des, std::function<void()> back) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // Uses the same pop-up builder and z-order as a reward, but fills only the title, the
    // description and the way back; gold, diamonds, honor and items are left at their defaults.
    auto params = std::make_shared<PopParams>();
    params->labels = PopLabels{title, des, std::nullopt, std::nullopt, std::nullopt};
    params->backcallback = std::move(back);
    scene->addChild(PopLayer::Gain(params), REWARD_POPUP_Z);
}
