/*
 * Builds the hub screen and runs its interaction: system buttons open screens or overlays, a
 * banner carousel turns by timer and by swipe, and one button slides the panels away. The
 * constructor looks up the widgets first, because everything it calls later works on those
 * pointers, and ends by putting up the alert marks that an event listener then keeps current. A
 * tap either asks the switcher for another screen or adds an overlay to the hub, whose closing
 * callback slides the elements back. Those callbacks share two flags: one blocks banner taps while
 * a tapped banner is being dealt with, the other stops late callbacks once the hub is leaving.
 */
#include "view/Layer/MainLayer.h"

#include <utility>
#include <vector>

#include "controller/SwitchManageLayer.h"
#include "controller/alert_manager.h"
#include "controller/global_func.h"
#include "data/constants.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "model/playermodel.h"
#include "view/Layer/ActivityLayer.h"
#include "view/Layer/ShareLayer.h"
#include "view/Layer/SignLayer.h"
#include "view/Layer/PublishnoticeLayer.h"
#include "view/Layer/EquipLayerParam.h"
#include "controller/hubgirl_manager.h"
#include "network/network.h"
#include "proto/Results.h"

namespace {

// The two tags let a running fade or turn be stopped by itself, without touching other actions on
// the same widget.
constexpr int kBannerActionTag = 0x4d4c;
constexpr int kToggleActionTag = 0x4d4d;
// Indexed by banner number minus one, since banners count from 1.
constexpr const char* kBannerFrames[MainLayer::kBannerCount] = {
    "zhucheng3/secondlist/activity.png", "zhucheng3/secondlist/activity2.png",
    "zhucheng3/secondlist/activity3.png", "zhucheng3/secondlist/activity4.png"};
const engine::Color4B kLockLabelColor{75, 81, 89, 255};

// "X-Y" of the stage a gate names, ten stages a chapter as the stage labels count them.
std::string gateText(int gate) {
    // Gates count from 1, so one is taken off before dividing and added back after: gate 10 gives
    // "1-10" and gate 11 gives "2-1".
    return std::to_string((gate - 1) / 10 + 1) + "-" + std::to_string((gate - 1) % 10 + 1);
}

// C++ remainders take the sign of the dividend, so negatives are lifted into 0..n-1: with n = 4, a
// = -1 gives 3, not -1. n must be positive.
int floorMod(int a, int n) {
    const int r = a % n;
    return r < 0 ? r + n : r;
}

// Falls back to the hub's own name when the switcher reports no active layer or an empty name.
std::string activeScreen() {
    std::string name = SwitchManageLayer::activeLayerName().value_or("");
    return name.empty() ? MainLayer::kClassName : name;
}

}  // namespace

// What a system button opens: a screen (or, without one, an overlay of its own), behind which
// gate, named how in the lock texts, and which alert marks it.
struct MainLayer::SystemButton {
    const char* widget;
    const char* screen;              // null: the sign-in or the share overlay
    // A pointer to member, so the table names the gate and its value is read from
    // data::unlockGates() at each use.
    int data::UnlockGates::*gate;    // null: always open
    const char* lockName;
    int alert;                       // 0: no mark
    bool lockLabel;                  // a label "通关X-Y解锁" while below the gate
};

// Nonzero alert codes must differ from row to row, as they become keys of main_buttons_ and a
// repeated one would replace the earlier button. Rows without a screen are told apart in
// buttonsCallBack: the share button by its pointer, anything else opens the sign-in.
const MainLayer::SystemButton MainLayer::kSystemButtons[] = {
    {"button_jingji", "ArenaLayer", &data::UnlockGates::UNLOCK_ARENA, "竞技场", data::ALERT_ARENA, true},
    {"button_market", "LabLayer", &data::UnlockGates::UNLOCK_LAB, "实验室", data::ALERT_LAB, true},
    {"button_friend", "GoodwellLayer", &data::UnlockGates::UNLOCK_FAVOR, "好感度", data::ALERT_FAVOR, true},
    {"button_maoxian", "InstanceLayer", &data::UnlockGates::UNLOCK_PARTS_COPY, "冒险", 0, true},
    {"button_photo", "PhotoLayer", &data::UnlockGates::UNLOCK_PHOTO, "图鉴", data::ALERT_PHOTO, false},
    {"button_mail", "MailLayer", nullptr, "", data::ALERT_MAIL, false},
    {"button_task", "TaskLayer", nullptr, "", data::ALERT_TASK, false},
    {"button_twist", "TwisteggLayer", &data::UnlockGates::UNLOCK_TWIST, "扭蛋", data::ALERT_TWIST, false},
    {"button_shangdian", "MallLayer", nullptr, "", data::ALERT_MARKET, false},
    {"button_set", "UserInfoLayer", nullptr, "", 0, false},
    {"button_sign", nullptr, nullptr, "", data::ALERT_SIGN, false},
    {"button_share", nullptr, nullptr, "", 0, false},
};

std::unique_ptr<MainLayer> MainLayer::create() {
    return std::make_unique<MainLayer>();
}

MainLayer::MainLayer() : Screen(kClassName, kLayoutFile) {
    require<engine::Widget>("panel_userinfo/user_name")->setVisible(false);
    thirdList_ = require<engine::Widget>("panel_thirdlist");
    secondList_ = require<engine::Widget>("panel_sencondlist");
    notice_ = require<engine::Widget>("image_notice");
    activity_ = require<engine::ImageView>("image_notice/image_activity");
    changeModel_ = require<engine::Button>("button_change_model");
    // Needs notice_ and activity_ to be set already.
    showImage();
    ispanelgo_ = true;
    wireSystemButtons();

    onClick(require<engine::Button>("button_allhide"),
            [this](engine::Widget* sender) { toggleHide(static_cast<engine::Button*>(sender)); });
    // Hidden as long as the panels are shown; toggleHide fades it in when they go.
    changeModel_->setVisible(false);
    // Opens the roster with a formation of one slot, filled with the present hub girl if there is
    // one. The roster and its callback share that list, so the callback reads from slot 1 whatever
    // the player left there; an empty slot or an id not above 0 is passed on as 0. The callback
    // holds the list and not the roster, which would then own itself through its own callback, and
    // it uses nothing of the hub, which the switch replaces.
    onClick(changeModel_, [](engine::Widget*) {
        const int girl = playermodel::getInstance().showgirl;
        auto roster = std::make_shared<EquipLayerParam>();
        roster->showtype = SHOW_TYPE_MAIN;
        roster->pos = 1;
        roster->soulid = girl;
        roster->battleinfos = std::make_shared<formation_list>();
        if (girl > 0) (*roster->battleinfos)[1] = formation_entry{1, girl, std::nullopt, std::nullopt};
        roster->callback = [list = roster->battleinfos] {
            auto it = list->find(1);
            hubgirl_manager::getInstance().setShowGirl(it != list->end() && it->second.fight_girl > 0
                                                           ? it->second.fight_girl
                                                           : 0);
        };
        SwitchInitParam param;
        param.equip = std::move(roster);
        dispatchSwitchShowLayer({"EquipLayer", std::nullopt, std::move(param)});
    });

    girl_ = std::make_unique<MainLayerGirl>(*this, [this](double x, double y) { shake_screen(x, y); });
    girl_->build();
    // Comes after wireSystemButtons, which fills the map the marks are looked up in.
    showMarks();
    // After the switcher's relay to the alert flags (it listens first).
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        ALERT_SYSTEM_EVENT,
        [this](engine::EventCustom* event) {
            // An event without data or without a system code is ignored.
            const auto* alert = event->getDataAs<alert_system_event>();
            if (alert && alert->system) system_alert(*alert->system, alert->show);
        },
        this);
}

MainLayer::~MainLayer() = default;

void MainLayer::onScreenEnter() {
    leaving_ = false;
    hubgirl_manager::getInstance().setHub(this, [this](int girl) { girl_->greet(girl); });
}

// The flag goes up first, so that an overlay closing from here on no longer slides elements or
// re-enables buttons. The timer stopped here is the carousel's.
void MainLayer::onScreenExit() {
    leaving_ = true;
    unschedule(actScheduler_);
    girl_->endTalk();
}

// ============================================================ system buttons

void MainLayer::wireSystemButtons() {
    // Read once, so the lock labels show the state at construction; a tap checks the level afresh.
    const int level = playermodel::getInstance().level;
    for (const SystemButton& entry : kSystemButtons) {
        auto* button = require<engine::Button>(entry.widget);
        if (entry.alert != 0) main_buttons_[entry.alert] = button;
        if (std::string_view(entry.widget) == "button_set") setting_ = button;
        if (std::string_view(entry.widget) == "button_share") share_ = button;
        if (entry.gate && entry.lockLabel && !data::isUnlocked(data::unlockGates().*entry.gate, level))
            addLockLabel(button, data::unlockGates().*entry.gate);
        // The handler keeps a reference to the row, which stays valid because the table is static.
        onClick(button, [this, &entry](engine::Widget* sender) {
            buttonsCallBack(static_cast<engine::Button*>(sender), entry);
        });
    }
}

void MainLayer::addLockLabel(engine::Button* button, int gate) {
    auto bar = engine::LayerColor::create(kLockLabelColor, kLockLabelWidth, kLockLabelHeight);
    // Makes the position apply to the anchor point, here the middle of the bar, instead of its
    // lower left corner.
    bar->setIgnoreAnchorPointForPosition(false);
    bar->setAnchorPoint({0.5f, 0.5f});
    bar->setPosition(button->getContentSize().width / 2 - 1, 22);
    auto text = engine::Text::create("通关" + gateText(gate) + "解锁", "fonts/W5.ttf", 20);
    text->setPosition(kLockLabelWidth / 2, kLockLabelHeight / 2);
    bar->addChild(std::move(text));
    button->addChild(std::move(bar), 1, kLockLabelName);
}

// The order of checks matters. The gate comes first, so a locked system opens nothing. The share
// button must be caught before the test for a missing screen, because its row has none either and
// would open the sign-in.
void MainLayer::buttonsCallBack(engine::Button* button, const SystemButton& entry) {
    if (entry.gate) {
        const int gate = data::unlockGates().*entry.gate;
        if (!data::isUnlocked(gate, playermodel::getInstance().level)) {
            global_ShowBlockWords("通关第" + gateText(gate) + "关后开启" + entry.lockName + "！");
            return;
        }
    }
    if (button == share_) {
        addChild(ShareLayer::create(), kShareZ);
        return;
    }
    if (!entry.screen) {
        openSign(button);
        return;
    }
    dispatchSwitchShowLayer({entry.screen, std::nullopt, std::nullopt});
    button->setEnabled(false);
}

// Slides the hub's elements out and blocks the button until the sign-in closes. The closing
// callback does nothing while the hub is leaving, since slideElements works on whichever screen is
// active by then. The button is held by a reference that is tested before use.
void MainLayer::openSign(engine::Button* button) {
    slideElements(false);
    button->setEnabled(false);
    engine::NodeRef<engine::Button> ref = button;
    addChild(SignLayer::create([this, ref] {
                 if (leaving_) return;
                 slideElements(true);
                 if (engine::Button* b = ref.get()) b->setEnabled(true);
             }),
             kSignZ);
}

engine::Button* MainLayer::systemButton(int alertCode) const {
    auto it = main_buttons_.find(alertCode);
    return it == main_buttons_.end() ? nullptr : it->second;
}

void MainLayer::system_alert(int64_t code, bool show) {
    if (engine::Button* button = systemButton(static_cast<int>(code))) alert_manager::add_alert(code, button, show);
}

// Sets the marks already due when the hub is built; later changes arrive through system_alert.
void MainLayer::showMarks() {
    for (int code : alert_manager::getInstance().check_system_status()) {
        if (engine::Button* button = systemButton(code)) alert_manager::add_alert(code, button, true);
    }
}

// Each call with false when an overlay opens is paired with one with true when it closes. Without
// a switcher state nothing moves.
void MainLayer::slideElements(bool in) {
    if (SwitchManageState::current()) SwitchManageLayer::switchAniUIElemen(activeScreen(), in);
}

// ============================================================ the hide toggle

void MainLayer::toggleHide(engine::Button* toggle) {
    // Flipped first, so "hiding" below describes the state being entered.
    panelShown_ = !panelShown_;
    const bool hiding = !panelShown_;
    thirdList_->runAction(engine::MoveTo::create(kPanelMoveSeconds, hiding ? kThirdListHidden : kThirdListShown));
    secondList_->runAction(
        engine::MoveTo::create(kPanelMoveSeconds, hiding ? kSecondListHidden : kSecondListShown));
    notice_->runAction(engine::MoveTo::create(kPanelMoveSeconds, hiding ? kNoticeHidden : kNoticeShown));
    // Ends a fade-out still running from the previous toggle, whose closing Hide would otherwise
    // make the button vanish just after it was shown again.
    changeModel_->stopAllActions();
    if (hiding) {
        changeModel_->setVisible(true);
        // The constructor only made the button invisible, so on the first hide it would still be
        // opaque and the fade-in would not be seen.
        changeModel_->setOpacity(0);
        changeModel_->runAction(engine::FadeIn::create(kPanelMoveSeconds));
    } else {
        changeModel_->runAction(
            engine::Sequence::create(engine::FadeOut::create(kPanelMoveSeconds), engine::Hide::create()));
    }
    // A turn back may still be running, as the toggle stays touchable during it, and two rotations
    // must not pull at the same angle. The hiding turn is not cut short here: touches are off
    // until its last step, which is also what switches them on again.
    toggle->stopActionByTag(kToggleActionTag);
    if (hiding) {
        toggle->setTouchEnabled(false);
        engine::NodeRef<engine::Button> ref = toggle;
        auto turn = engine::Sequence::create(engine::RotateTo::create(kPanelMoveSeconds, 180),
                                             engine::CallFunc::create([ref] {
                                                 if (engine::Button* t = ref.get()) t->setTouchEnabled(true);
                                             }));
        turn->setTag(kToggleActionTag);
        toggle->runAction(std::move(turn));
    } else {
        auto turn = engine::RotateTo::create(kPanelMoveSeconds, 0);
        turn->setTag(kToggleActionTag);
        toggle->runAction(std::move(turn));
    }
    girl_->setPanelsHidden(hiding);
}

// ============================================================ the screen shake

void MainLayer::shake_screen(double x, double y) {
    // The background may be absent, and then there is no shake.
    const SwitchManageState::Background* bg = SwitchManageLayer::bgLayer();
    engine::Node* target = bg ? bg->obj.get() : nullptr;
    if (!target) return;
    engine::ActionList steps;
    // The four moves of a pass add up to zero, so the background ends where it began. With x = 3
    // the passes reach 30, 15 and 10 points, with steps of 0.05, 0.0125 and about 0.0056 s, some
    // 0.27 s in all.
    for (int i = 1; i <= 3; ++i) {
        const engine::Vec2 a{static_cast<float>(10 * x / i), static_cast<float>(10 * y / i)};
        const double t = 0.05 / (i * i);
        steps.push_back(engine::MoveBy::create(t, a));
        steps.push_back(engine::MoveBy::create(t, -a));
        steps.push_back(engine::MoveBy::create(t, -a));
        steps.push_back(engine::MoveBy::create(t, a));
    }
    target->runAction(engine::Sequence::createWithList(std::move(steps)));
}

// ============================================================ the carousel

int MainLayer::bannerShown() const {
    // The counter runs freely and may be negative after swipes back: 0 gives banner 1, 5 gives
    // banner 2, -1 gives banner 4.
    return floorMod(counter_, kBannerCount) + 1;
}

void MainLayer::showImage() {
    auto* dot = require<engine::Widget>("image_notice/slide_dot1");
    // The template dot is taken out of the tree before the copies go in, because the first copy
    // bears the same name and a lookup by name must find the copy. The template is destroyed when
    // this method returns.
    std::unique_ptr<engine::Node> owned = dot->getParent() ? dot->getParent()->detachChild(dot) : nullptr;
    auto* tmpl = dynamic_cast<engine::Widget*>(owned.get());
    if (tmpl) {
        const float x = activity_->getPositionX();
        for (int i = 1; i <= kBannerCount; ++i) {
            std::unique_ptr<engine::Widget> copy = tmpl->clone();
            copy->setName(kDotName + std::to_string(i));
            // 2.5 is the middle of 1..4, so the row is centred on the picture at offsets -75, -25,
            // 25 and 75. It has to change along with kBannerCount.
            copy->setPosition(x + kDotSpacing * (static_cast<float>(i) - 2.5f), tmpl->getPositionY());
            notice_->addChild(std::move(copy));
        }
    }
    counter_ = 0;
    // The first picture is set directly; showBanner would fade to it.
    activity_->loadTexture(kBannerFrames[0], engine::ImageSource::Frame);
    for (int i = 1; i <= kBannerCount; ++i) {
        if (engine::Node* d = notice_->getChildByName(kDotName + std::to_string(i))) {
            if (engine::Node* on = d->getChildByName("on")) on->setVisible(i == 1);
        }
    }

    engine::TouchListener listener;
    // A touch that carouselTouchBegan accepts does not reach the widgets below.
    listener.swallowTouches = true;
    listener.onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return carouselTouchBegan(touch); };
    listener.onTouchEnded = [this](engine::Touch* touch, engine::Event*) { carouselTouchEnded(touch); };
    engine::Director::getInstance()->getEventDispatcher()->addTouchListener(std::move(listener), notice_);
    restartBannerTimer();
}

// Expects 1..kBannerCount, as the frame table is indexed with it. Stopping the earlier fade keeps
// a quick second change from loading the older picture late. The picture is swapped between
// fade-out and fade-in, while it is transparent, whereas the dots change at once.
void MainLayer::showBanner(int banner) {
    activity_->stopActionByTag(kBannerActionTag);
    engine::NodeRef<engine::ImageView> ref = activity_;
    auto fade = engine::Sequence::create(engine::FadeOut::create(kBannerFadeSeconds),
                                         engine::CallFunc::create([ref, banner] {
                                             if (engine::ImageView* image = ref.get())
                                                 image->loadTexture(kBannerFrames[banner - 1],
                                                                    engine::ImageSource::Frame);
                                         }),
                                         engine::FadeIn::create(kBannerFadeSeconds));
    fade->setTag(kBannerActionTag);
    activity_->runAction(std::move(fade));
    for (int i = 1; i <= kBannerCount; ++i) {
        if (engine::Node* d = notice_->getChildByName(kDotName + std::to_string(i))) {
            if (engine::Node* on = d->getChildByName("on")) on->setVisible(i == banner);
        }
    }
}

// Dropping the old timer first keeps a single one running, and after a swipe the new banner gets
// its full time.
void MainLayer::restartBannerTimer() {
    unschedule(actScheduler_);
    actScheduler_ = schedule(
        [this](double) {
            ++counter_;
            showBanner(bannerShown());
        },
        kBannerSeconds);
}

bool MainLayer::carouselTouchBegan(engine::Touch* touch) {
    // Returning false leaves the touch to other listeners.
    if (!notice_->hitTest(touch->getLocation())) return false;
    swipeStart_ = touch->getLocation();
    return true;
}

void MainLayer::carouselTouchEnded(engine::Touch* touch) {
    // Only the horizontal distance counts, and exactly 100 points is still a tap. From x 400 to
    // 250, d is -150, so the counter goes up and the next banner comes.
    const float d = touch->getLocation().x - swipeStart_.x;
    if (d > kSwipeDistance || d < -kSwipeDistance) {
        counter_ += d > 0 ? -1 : 1;
        showBanner(bannerShown());
        restartBannerTimer();
        return;
    }
    if (!ispanelgo_) return;
    // Cleared before acting, so a second tap cannot open another overlay or send another request.
    // Swipes go on working meanwhile. It is set again by closeOverlay or when the notice request
    // fails; the banners that switch screens leave it cleared.
    ispanelgo_ = false;
    // Goes by the counter, so during a fade the tap means the banner coming in, even if the old
    // picture is still seen.
    tapBanner(bannerShown());
}

void MainLayer::tapBanner(int banner) {
    switch (banner) {
        case 1:
            slideElements(false);
            addChild(ActivityLayer::create([this] { closeOverlay(); }), kActivityZ);
            break;
        case 2:
            dispatchSwitchShowLayer({"RechargeLayer", std::nullopt, std::nullopt});
            break;
        case 3:
            // A refusal, or an answer that never comes, lets the banners be tapped again.
            network::getInstance().rpc<proto::get_notice_id>(
                {}, this,
                [this](const proto::get_notice_id::Answer& a) {
                    if (a.result != proto::result::kDone) {
                        // Nothing has slid away yet at this point, so setting the flag is all
                        // there is to undo.
                        ispanelgo_ = true;
                        return;
                    }
                    // Slides only once the notices are here, so the hub stays in place while the
                    // request runs.
                    slideElements(false);
                    addChild(PublishnoticeLayer::create(a.notice_tbl, [this] { closeOverlay(); }), kNoticeZ);
                },
                [this] { ispanelgo_ = true; });
            break;
        // Banner 4, the one value bannerShown can still give here.
        default: {
            SwitchInitParam param;
            param.panelID = kInstancePanelOfBanner;
            dispatchSwitchShowLayer({"InstanceLayer", std::nullopt, std::move(param)});
            break;
        }
    }
}

// Undoes what opening an activity or notice overlay did: the elements slide back and banner taps
// count again.
void MainLayer::closeOverlay() {
    if (leaving_) return;
    slideElements(true);
    ispanelgo_ = true;
}
