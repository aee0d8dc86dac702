/*
 * Runs the events panel as a chain from server answer to button: the constructor or a tab touch
 * asks for a tab's state, and the answer, arriving later, fills the title, figure and rewards and
 * picks what the action button does. lookFor only turns tab and answer into a look, and setButton
 * applies it to the one shared button. A tab touch hides the items before it asks and initPanel
 * shows them again, so the old tab's rewards do not stand under the new one while the answer is
 * awaited. The register and bind pop-ups get a callback that asks for their tab anew.
 */
#include "view/Layer/ActivityLayer.h"

#include <utility>
#include <vector>

#include "config.h"
#include "controller/SwitchManageLayerEvents.h"
#include "controller/account/account_manager.h"
#include "controller/alert_manager.h"
#include "controller/global_func.h"
#include "controller/services_manager.h"
#include "data/StageTables.h"
#include "data/constants.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "proto/Results.h"
#include "view/Layer/AccountbindingLayer.h"
#include "view/Layer/BindphoneLayer.h"
#include "view/Sprite/ItemSprite.h"

namespace {

struct TabInfo {
    const char* off;
    const char* on;
    // Key into drop_data; the reward icons are read from that row's rated drops.
    int drop;
    const char* title;
    const char* figure;
};
constexpr TabInfo kTabs[] = {
    {"Activity/firstcharge.png", "Activity/firstcharge_on.png", 18000001, "首次充值领取丰厚奖励",
     "role/20810.png"},
    {"Activity/reg_award.png", "Activity/reg_award_on.png", 18000002, "注册账号领取丰厚奖励",
     "role/21204.png"},
    {"Activity/combine_award.png", "Activity/combine_award_on.png", 18000003, "绑定手机领取丰厚奖励",
     "role/21104.png"},
    {"Activity/firstopen_award.png", "Activity/firstopen_award_on.png", 18000004, "开服领取丰厚奖励啦~",
     "role/20104.png"},
};
// Must equal the number of rows in kTabs, because info() checks a panel number against it before
// indexing.
constexpr int kPanels = 4;
constexpr const char* kClaim = "public/public/UI_public_button_7.png";
constexpr const char* kClaimOn = "public/public/UI_public_button_7_on.png";
constexpr const char* kOff = "public/public/UI_public_button_off.png";
constexpr const char* kClaimedNow = "public/public/UI_public_button_2_off.png";
constexpr const char* kContact = "mainScenebg/contact.png";
constexpr const char* kNotRegistered = "账号未注册,请先注册";
constexpr int kPopupZ = 2;

// Panels count from 1 and the table from 0: panel 3 reads kTabs[2], while 0 and 5 give null.
// Callers use the null as their range check.
const TabInfo* info(int panel) {
    return panel >= 1 && panel <= kPanels ? &kTabs[panel - 1] : nullptr;
}

// The third tab shows only in the editions that can bind a phone.
bool phoneTabActs() {
    const std::string& channel = config().packagechannel;
    return channel == "develop_win32" || channel == "zembra";
}

}  // namespace

// Claimable and claimed look the same on each of the four tabs, so they are settled before the
// switch; the switch holds what differs. Tab 4 has no case: "not earned" there falls through to
// the empty look, which hides the button.
ActivityLayer::ButtonLook ActivityLayer::lookFor(int panel, int64_t result, bool registered) {
    namespace r = proto::result::get_activity_info;
    const ButtonLook claim{Action::Claim, "领取", kClaim, kClaimOn, true};
    const ButtonLook claimed{Action::Claimed, "已领取", kOff, kOff, false};
    if (result == r::kClaimable && info(panel)) return claim;
    if (result == r::kClaimed && info(panel)) return claimed;
    switch (panel) {
        case 1:
            if (result == r::kNotEarned) return {Action::Recharge, "充值", kOff, kOff, true};
            break;
        case 2:
            if (result == r::kNotEarned) return {Action::Register, "注册", kOff, kOff, true};
            break;
        case 3:
            // An unearned phone reward needs a registered account first. With registered false the
            // button still reads "绑定" and takes touches, but it only shows the notice to register.
            if (result == r::kNotEarned)
                return {registered ? Action::Bind : Action::BindRefused, "绑定", kOff, kOff, true};
            if (result == r::kNotRegistered) return {Action::BindRefused, "绑定", kOff, kOff, true};
            break;
        default:
            break;
    }
    return {};
}

ActivityLayer::ButtonLook ActivityLayer::claimedNow() {
    return {Action::Claimed, "已领取", kClaimedNow, kClaimedNow, false};
}

std::unique_ptr<ActivityLayer> ActivityLayer::create(std::function<void()> onExit) {
    return std::make_unique<ActivityLayer>(std::move(onExit));
}

ActivityLayer::ActivityLayer(std::function<void()> onExit)
    : Screen("ActivityLayer", kLayout), onExit_(std::move(onExit)) {
    // Taken before anything else because hideItems, called at the end of this constructor, already
    // uses the pointer.
    action_ = require<engine::Button>("frame_detail/button_charge");
    if (engine::Widget* root = layoutRoot()) {
        root->setTouchEnabled(true);
        root->addClickEventListener([this](engine::Widget*) { exit(); });
    }
    engine::Widget* frame = require<engine::Widget>("frame_detail");
    auto contact = engine::Sprite::createWithSpriteFrameName(kContact);
    contact->setName("image_contact");  // a picture on the background: a touch on it closes the panel
    // Anchored by its top left corner, so the picture hangs down from a point 20 below the frame's
    // bottom edge and 15 left of its left edge.
    contact->setAnchorPoint({0, 1});
    const engine::Rect box = frame->getBoundingBox();
    contact->setPosition(box.getMinX() - 15, box.getMinY() - 20);
    // The bounding box is in the parent's coordinates, so the picture has to be added to the
    // parent and not to the frame.
    if (frame->getParent()) frame->getParent()->addChild(std::move(contact), 10);
    for (int panel = 1; panel <= kPanels; ++panel) {
        engine::Widget* t = tab(panel);
        // Where the phone tab does not act it is hidden and gets no listener. The tab itself stays
        // in the layout, so tab(3) still finds it in the loops that go over all panels.
        if (panel == 3 && !phoneTabActs()) {
            t->setVisible(false);
            continue;
        }
        t->setTouchEnabled(true);
        t->addClickEventListener([this, panel](engine::Widget*) {
            hideItems();
            showPanel(panel);
        });
    }
    hideItems();
    firstSwitchpanel(4);
}

engine::Widget* ActivityLayer::tab(int panel) {
    return require<engine::Widget>("activity_" + std::to_string(panel));
}

// The answer comes after this call has returned, so `then` is moved into the reply handler. It
// gets the bare result code; each caller decides which codes it acts on.
void ActivityLayer::ask(int panel, std::function<void(int64_t result)> then) {
    proto::get_activity_info::Request req;
    req.panel = panel;
    req.channel = config().packagechannel;
    req.playername = account_manager::getInstance().accountInfo.playername;
    rpc<proto::get_activity_info>(
        req, [then = std::move(then)](const proto::get_activity_info::Answer& a) { then(a.result); });
}

// Asks for all tabs so that each claimable one gets its red dot at once, but draws only the one
// named: with panel 4, four requests go out and only the answer for p = 4 reaches initPanel.
void ActivityLayer::firstSwitchpanel(int panel) {
    for (int p = 1; p <= kPanels; ++p) {
        ask(p, [this, p, panel](int64_t result) {
            if (result == proto::result::get_activity_info::kClaimable)
                alert_manager::add_redDot(tab(p), true, data::ACTIVITYPANEL);
            if (p == panel) initPanel(p, result);
        });
    }
}

void ActivityLayer::showPanel(int panel) {
    for (int p = 1; p <= kPanels; ++p) {
        auto* button = dynamic_cast<engine::Button*>(tab(p));
        if (!button || !info(p)) continue;
        // The chosen tab keeps its lit picture as the normal one; the others go back to the unlit
        // one. This happens before the answer, so the touch shows at once.
        button->loadTextureNormal(p == panel ? info(p)->on : info(p)->off, engine::ImageSource::Frame);
        button->loadTexturePressed(info(p)->on, engine::ImageSource::Frame);
        button->loadTextureDisabled(info(p)->off, engine::ImageSource::Frame);
    }
    ask(panel, [this, panel](int64_t result) {
        namespace r = proto::result::get_activity_info;
        if (result == r::kClaimable) alert_manager::add_redDot(tab(panel), true, data::ACTIVITYPANEL);
        // Relies on the result codes being ordered from kClaimable to kNotRegistered. A code
        // outside that range draws nothing, and after a tab touch the items then stay hidden.
        if (result >= r::kClaimable && result <= r::kNotRegistered) initPanel(panel, result);
    });
}

// Fills the widgets while they may still be hidden, sets the button, and reveals everything last.
// A panel number outside the table changes nothing, not even shown_.
void ActivityLayer::initPanel(int panel, int64_t result) {
    const TabInfo* tabInfo = info(panel);
    if (!tabInfo) return;
    shown_ = panel;
    require<engine::Text>("frame_detail/title")->setString(tabInfo->title);
    if (auto* figure = require<engine::ImageView>("panel_role/image_system_figure"); TextureManager)
        TextureManager->loadImageViewTexture(className(), figure, tabInfo->figure);
    std::vector<data::ItemCount> rewards;
    // A drop id without a row leaves the list empty, and the loop below then clears all four
    // frames.
    if (const data::DropRow* row = data::drop_data().find(tabInfo->drop)) {
        for (const data::RatedDrop& d : row->rated) rewards.push_back({d.id, d.num});
    }
    for (int k = 1; k <= 4; ++k) {
        engine::Widget* frame = require<engine::Widget>("frame_detail/equip_" + std::to_string(k));
        // The frames are shared by all tabs, so the last tab's icon goes first. With two rewards,
        // frames 3 and 4 are emptied and get nothing new; a fifth reward would not be shown.
        frame->removeChildByName("reward_icon");
        if (static_cast<size_t>(k) > rewards.size()) continue;
        std::unique_ptr<ItemSprite> icon = ItemSprite::create(rewards[static_cast<size_t>(k - 1)].id,
                                                              rewards[static_cast<size_t>(k - 1)].num, true);
        icon->setName("reward_icon");
        const engine::Size size = frame->getContentSize();
        icon->setPosition(size.width / 2, size.height / 2);
        frame->addChild(std::move(icon));
    }
    setButton(lookFor(panel, result, account_manager::getInstance().accountInfo.registerstatus), panel);
    showItems(true);
}

// Sets pictures, text, touch and action but does not make the button visible; showItems does that
// from hasAction_, so it has to run after this.
void ActivityLayer::setButton(const ButtonLook& look, int panel) {
    action_->addClickEventListener(nullptr);
    hasAction_ = look.action != Action::None;
    if (!hasAction_) {
        action_->setVisible(false);
        return;
    }
    action_->loadTextureNormal(look.normal, engine::ImageSource::Frame);
    action_->loadTexturePressed(look.pressed, engine::ImageSource::Frame);
    action_->setTouchEnabled(look.touch);
    if (auto* label = dynamic_cast<engine::Text*>(action_->seekWidgetByName("label")))
        label->setString(look.text);
    // Copied out because the listener outlives `look`, which is often a temporary.
    const Action action = look.action;
    action_->addClickEventListener([this, action, panel](engine::Widget*) {
        switch (action) {
            case Action::Claim:
                getActivityDrops(panel);
                break;
            case Action::Recharge:
                dispatchSwitchShowLayer({"RechargeLayer", std::nullopt, std::nullopt});
                break;
            case Action::Register:
                // The pop-up is a child of this panel. Its callback reloads tab 2, so the button
                // follows the server's new answer and not a guess made here.
                addChild(AccountbindingLayer::create([this] {
                             hideItems();
                             showPanel(2);
                         }),
                         kPopupZ);
                break;
            case Action::Bind:
                addChild(BindphoneLayer::create([this] {
                             hideItems();
                             showPanel(3);
                         }),
                         kPopupZ);
                break;
            case Action::BindRefused:
                global_ShowBlockWords(kNotRegistered,
                                      BlockWordsOptions().withColor(data::RISE_WORDS_WARNING));
                break;
            default:
                break;
        }
    });
}

void ActivityLayer::hideItems() {
    for (int k = 1; k <= 4; ++k)
        require<engine::Widget>("frame_detail/equip_" + std::to_string(k))->setVisible(false);
    require<engine::Widget>("frame_detail/title")->setVisible(false);
    require<engine::Widget>("panel_role")->setVisible(false);
    action_->setVisible(false);
}

void ActivityLayer::showItems(bool withButton) {
    for (int k = 1; k <= 4; ++k)
        require<engine::Widget>("frame_detail/equip_" + std::to_string(k))->setVisible(true);
    require<engine::Widget>("frame_detail/title")->setVisible(true);
    require<engine::Widget>("panel_role")->setVisible(true);
    // A button set to no action stays hidden.
    action_->setVisible(withButton && hasAction_);
}

// Touch goes off before the request so that a second tap cannot send a second claim while the
// first is under way. A failed claim turns it on again; one that brought items swaps in the
// claimed look and takes the tab's red dot away.
void ActivityLayer::getActivityDrops(int panel) {
    action_->setTouchEnabled(false);
    services_manager::getInstance().activityDrop(panel, this, [this, panel](int result, bool items) {
        if (result != proto::result::kDone) {
            action_->setTouchEnabled(true);
            return;
        }
        if (!items) return;  // nothing came: the button stays untouchable
        setButton(claimedNow(), panel);
        alert_manager::add_redDot(tab(panel), false, data::ACTIVITYPANEL);
    });
}

void ActivityLayer::exit() {
    // A second touch during the 0.2 second fade would start another fade and removal.
    if (leaving_) return;
    leaving_ = true;
    runAction(engine::Sequence::create(engine::FadeOut::create(0.2), engine::RemoveSelf::create()));
}

void ActivityLayer::onScreenExit() {
    if (onExit_) {
        // Moved to a local and cleared before the call, so the callback runs at most once even if
        // it leads back here.
        std::function<void()> onExit = std::move(onExit_);
        onExit_ = nullptr;
        onExit();
    }
}
