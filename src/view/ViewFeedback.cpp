#include "view/ViewFeedback.h"

#include <utility>

#include "controller/global_func.h"
#include "controller/global_gain.h"
#include "controller/global_logout.h"
#include "controller/recharge/recharge_manager.h"
#include "data/constants.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "view/Layer/DialogLayer.h"
#include "view/Layer/PopLayer.h"

namespace {

constexpr float kNoticeWidth = 500;
constexpr float kNoticeHeight = 250;

constexpr float kBoxWidth = 500;
constexpr float kBoxHeight = 250;
constexpr const char* kDialogFont = "fonts/new1.ttf";
constexpr float kTitleSize = 30;
constexpr float kTextSize = 25;
constexpr const char* kConfirmText = "确定";

// The logout box: a shade that takes every touch, a box with the title, the text
// and one confirm button that acts once.
std::unique_ptr<engine::Node> makeLogoutDialog(int code, std::function<void()> confirmed) {
    const LogoutTexts texts = logoutTexts(code);
    const float w = static_cast<float>(data::SCREEN_WIDTH);
    const float h = static_cast<float>(data::SCREEN_HEIGHT);

    auto shade = engine::Layout::create();
    shade->setName(LOGOUT_DIALOG_NAME);
    shade->setContentSize({w, h});
    shade->setTouchEnabled(true);
    shade->setSwallowTouches(true);

    auto box = engine::Layout::create();
    box->setName("box");
    box->setContentSize({kBoxWidth, kBoxHeight});
    box->setPosition((w - kBoxWidth) / 2, (h - kBoxHeight) / 2);

    auto title = engine::Text::create(texts.title, kDialogFont, kTitleSize);
    title->setName("title");
    title->setPosition(kBoxWidth / 2, kBoxHeight - 30);
    box->addChild(std::move(title));

    auto text = engine::Text::create(texts.text, kDialogFont, kTextSize);
    text->setName("text");
    text->setTextAreaSize({kBoxWidth - 40, 0});
    text->setPosition(kBoxWidth / 2, kBoxHeight / 2);
    box->addChild(std::move(text));

    auto button = engine::Button::create();
    button->setName("button_confirm");
    button->setTitleText(kConfirmText);
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize({160, 60});
    button->setPosition(kBoxWidth / 2 - 80, 20);
    engine::NodeRef<engine::Node> dialog(shade.get());
    button->addClickEventListener([dialog, confirmed = std::move(confirmed)](engine::Widget* sender) {
        sender->setTouchEnabled(false);  // acts once
        if (engine::Node* node = dialog.get()) node->removeFromParentAtFrameEnd();
        if (confirmed) confirmed();
    });
    box->addChild(std::move(button));

    shade->addChild(std::move(box));
    return shade;
}

}  // namespace

std::shared_ptr<PopParams> ViewFeedback::rewardPopupParams(const gained_reward& reward) {
    auto params = std::make_shared<PopParams>();
    params->gold = reward.gold;
    params->diamond = reward.diamond;
    params->honor = reward.honor;
    for (const drop_entry& e : reward.items) {
        PopDrop drop{e.dropid, e.dropNum, std::nullopt};
        if (e.droporder) drop.droporder = PartOrder(*e.droporder);
        params->items.push_back(std::move(drop));
    }
    return params;
}

void ViewFeedback::showReward(const gained_reward& reward) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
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
    if (!scene) return;
    auto pop = PopLayer::PurchaseResult(record);
    pop->setName(RECHARGE_RESULT_NAME);
    scene->addChild(std::move(pop), RECHARGE_RESULT_Z);
}

void ViewFeedback::showUndeliveredPurchases(engine::Scene& scene) {
    auto notice =
        DialogLayer::create(RECHARGE_NOTICE_TITLE, RECHARGE_NOTICE_TEXT, kNoticeWidth, kNoticeHeight);
    notice->setName(RECHARGE_NOTICE_NAME);
    scene.addChild(std::move(notice), RECHARGE_NOTICE_Z);
}

void ViewFeedback::showLogoutDialog(engine::Scene& scene, int code, std::function<void()> confirmed) {
    scene.addChild(makeLogoutDialog(code, std::move(confirmed)), LOGOUT_DIALOG_Z);
}
