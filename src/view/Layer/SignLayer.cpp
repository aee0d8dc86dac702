/*
 * Runs the daily sign-in around one cycle: Timejudgement asks the server, onWindowCheck stores the
 * answer in the shared Seen values, and the button, the countdown and the ticks are set from it. A
 * countdown that ends starts the cycle again, and so does a successful sign once its tick
 * animation is over. The rewards are drawn by AwardsInit, first for the day remembered from an
 * earlier opening and again when a check finds another day. The rules for hours, windows and days
 * are static functions that work on plain values, apart from the screen. The bright flags of two
 * widgets serve as state: they decide whether a click on them still counts.
 */
#include "view/Layer/SignLayer.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <utility>

#include "controller/SwitchManageLayerEvents.h"
#include "controller/alert_manager.h"
#include "controller/services_manager.h"
#include "data/ItemTable.h"
#include "data/PlayerServiceTables.h"
#include "data/ServerTime.h"
#include "data/constants.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "network/network.h"
#include "proto/Results.h"
#include "view/Layer/PopLayer.h"

namespace {

constexpr const char* kTick = "public/fragment_tic.png";
constexpr const char* kTickName = "sign_tick";
constexpr float kTickScale = 1.2f;
constexpr int kTickZ = 10;

// One instance for the whole program, so a screen opened again can draw the rewards of the last
// known day before its own check is answered.
SignLayer::Seen& seenValues() {
    static SignLayer::Seen values;
    return values;
}

// The windows are numbered in the order of the day so that they can be compared: hour 11 gives 0,
// 12 and 17 give 1, 18 gives 2.
int windowOf(int64_t hour) {
    return hour < 12 ? 0 : hour < 18 ? 1 : 2;
}

// The device's local hour now (the hour a sign records; the server keeps its own).
int64_t deviceHour() {
    const std::time_t now = static_cast<std::time_t>(network::getInstance().unixTime());
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour;
}

}  // namespace

const SignLayer::Seen& SignLayer::seen() {
    return seenValues();
}

// For "2024-05-01 09:30:00" the search starts after the blank, reads "09" and stops at the colon,
// giving 9. The value is not checked against 23.
std::optional<int> SignLayer::hourOf(const std::string& time) {
    const size_t blank = time.find(' ');
    if (blank == std::string::npos) return std::nullopt;
    size_t i = blank + 1;
    while (i < time.size() && !std::isdigit(static_cast<unsigned char>(time[i]))) ++i;
    int hour = 0;
    size_t digits = 0;
    // At most four digits are read, so the hour cannot overflow an int however long the run of
    // digits is.
    for (; i < time.size() && std::isdigit(static_cast<unsigned char>(time[i])) && digits < 4; ++i, ++digits)
        hour = hour * 10 + (time[i] - '0');
    if (digits == 0) return std::nullopt;
    return hour;
}

// With 3 signs left nothing was taken and every hour is allowed. With 2 left and a first sign at
// 9, hour 11 is refused, as both lie in window 0, while hour 13 is allowed. A first sign at 19
// rules out any other that day, since no window is later.
bool SignLayer::canSign(int hour, int64_t limit, const std::array<int64_t, 3>& hours) {
    // This also keeps the number of taken signs between 0 and 2, which bounds the index into
    // hours.
    if (limit < 1 || limit > 3) return false;
    // The current window must be later than the window of every sign taken today.
    const int taken = static_cast<int>(3 - limit);
    for (int i = 0; i < taken; ++i) {
        if (windowOf(hours[static_cast<size_t>(i)]) >= windowOf(hour)) return false;
    }
    return true;
}

// At 11:59:30 the result is 30. At 20:00:00 the target is 23:59:59, 14399 seconds away, and the
// extra second makes 14400. Both ends are converted in the same way, so the server's zone cancels
// out in the difference.
std::optional<int64_t> SignLayer::secondsToNextWindow(const std::string& time) {
    const std::optional<data::DateTime> now = data::parseDateTime(time);
    if (!now) return std::nullopt;
    data::DateTime target = *now;
    target.minute = 0;
    target.second = 0;
    int64_t extra = 0;
    if (now->hour < 12) {
        target.hour = 12;
    } else if (now->hour < 18) {
        target.hour = 18;
    } else {
        // Midnight is reached as the last second of the same date plus one, which avoids stepping
        // the date over the end of a month or year.
        target.hour = 23;
        target.minute = 59;
        target.second = 59;
        extra = 1;  // midnight
    }
    return target.asUtcSeconds() - now->asUtcSeconds() + extra;
}

// Counts calendar dates, not spans of 24 hours, so one second past midnight is already the next
// day. A date before the opening gives 0 or less, for which AwardsInit draws nothing.
std::optional<int64_t> SignLayer::signDayOf(const std::string& time) {
    const std::optional<data::DateTime> now = data::parseDateTime(time);
    static const std::optional<data::DateTime> opening = data::parseDateTime(data::OPEN_DATE);
    if (!now || !opening) return std::nullopt;
    return now->dayNumber() - opening->dayNumber() + 1;
}

// 3725 seconds become "01:02:05". Negative values show as zero, and the hours are not wrapped at
// 24.
std::string SignLayer::formatCountdown(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds % 3600 / 60), static_cast<long long>(seconds % 60));
    return text;
}

std::unique_ptr<SignLayer> SignLayer::create(std::function<void()> onExit) {
    return std::make_unique<SignLayer>(std::move(onExit), false);
}

std::unique_ptr<SignLayer> SignLayer::createScreen() {
    return std::make_unique<SignLayer>(nullptr, true);
}

// The widgets are looked up first, because AwardsInit, Timejudgement and the listeners work on
// them.
SignLayer::SignLayer(std::function<void()> onExit, bool fullScreen)
    : Screen("SignLayer", kLayout), onExit_(std::move(onExit)), fullScreen_(fullScreen) {
    sure_ = require<engine::Button>("button_sure");
    notOk_ = require<engine::Widget>("button_not_ok");
    timeLabel_ = require<engine::Text>("button_not_ok/Label_time");
    close_ = layoutRoot() ? layoutRoot()->seekWidgetByTag(kCloseTag) : nullptr;
    if (!close_) {
        engine::logf("SignLayer: %s has no close control of tag %d", kLayout, kCloseTag);
        close_ = require<engine::Widget>("button_close");
    }
    // The close control acts once: its first touch closes the sign-in.
    close_->setTouchEnabled(true);
    // The bright flag remembers whether the control was used: dim means not yet, and the first
    // click sets it.
    close_->setBright(false);
    close_->addClickEventListener([this](engine::Widget*) {
        if (close_->isBright()) return;
        close_->setBright(true);
        close();
    });
    sure_->setBright(true);
    sure_->addClickEventListener([this](engine::Widget* w) { Signbuttoncallback(w); });
    // Neither the button nor the countdown shows until the first window check has decided between
    // them.
    sure_->setVisible(false);
    notOk_->setVisible(false);
    // Draws from the remembered day. On the first opening of the program that day is 0, and the
    // slots are filled when the check is answered.
    AwardsInit();
    Timejudgement();
    if (layoutRoot()) {
        layoutRoot()->setOpacity(0);
        layoutRoot()->runAction(engine::FadeIn::create(0.2));
    }
}

engine::Widget* SignLayer::slot(int n) {
    return require<engine::Widget>("equip_" + std::to_string(n));
}

void SignLayer::AwardsInit() {
    const data::SignRow* row =
        seen().day > 0 ? data::sign_data().find(static_cast<int>(seen().day)) : nullptr;
    if (!row) return;  // the slots keep the layout's look and act on nothing
    const data::ItemCount rewards[] = {row->first, row->second, row->third};
    for (int n = 1; n <= 3; ++n) {
        const data::ItemCount& reward = rewards[n - 1];
        const data::ItemRow* item = data::item_data().find(reward.id);
        auto* frame = dynamic_cast<engine::Button*>(slot(n));
        // An item missing from the table leaves the frame as the layout has it; the amount below
        // is still written.
        if (frame && item) {
            const std::string box = "public/box/UI_smeltScene_equipBox" + std::to_string(item->equip_quality);
            frame->loadTextureNormal(box + ".png", engine::ImageSource::Frame);
            frame->loadTexturePressed(box + "_on.png", engine::ImageSource::Frame);
        }
        if (auto* picture = dynamic_cast<engine::ImageView*>(slot(n)->seekWidgetByName("equip_sp"))) {
            const std::string file = item ? item->iconPath() : std::string();
            picture->loadTexture(file);
            picture->setScale(static_cast<float>(data::ITEM_SCALE));
            registerTexture({file});
        }
        if (auto* number = dynamic_cast<engine::Text*>(slot(n)->seekWidgetByName("number")))
            number->setString(std::to_string(reward.num));
        // The id is copied for the listener, which outlives this loop and its rewards array.
        const int itemid = reward.id;
        slot(n)->setTouchEnabled(true);
        slot(n)->addClickEventListener([this, itemid](engine::Widget*) {
            auto params = std::make_shared<PopParams>();
            params->itemid = itemid;
            addChild(PopLayer::Item(params), 1000);
        });
    }
}

// The old countdown is stopped and its label hidden first, so no tick of it can run on while the
// answer is awaited.
void SignLayer::Timejudgement() {
    timer_.cancel();
    timeLabel_->setVisible(false);
    rpc<proto::get_sign_time>({}, [this](const proto::get_sign_time::Answer& a) { onWindowCheck(a); });
}

void SignLayer::onWindowCheck(const proto::get_sign_time::Answer& a) {
    Seen& s = seenValues();
    s.limit = a.sign_limit;
    // The hours are cleared before copying, so a shorter answer leaves no hour of an earlier check
    // behind. Entries beyond the third are dropped.
    s.hours = {};
    for (size_t i = 0; i < a.sign_time.size() && i < s.hours.size(); ++i) s.hours[i] = a.sign_time[i];
    const std::optional<int64_t> day = signDayOf(a.time);
    // The rewards are drawn again only for a changed day. A time that cannot be parsed keeps the
    // day known so far.
    if (day && *day != s.day) {
        s.day = *day;
        AwardsInit();
    }
    const std::optional<int> hour = hourOf(a.time);
    // Without a readable hour no sign is offered.
    const bool sign = hour && canSign(*hour, s.limit, s.hours);
    showSign(sign);
    if (!sign) {
        if (const std::optional<int64_t> left = secondsToNextWindow(a.time)) startCountdown(*left);
    }
    drawTicks();
}

// One of the two widgets is visible at a time. After a sign in this opening the button is dimmed
// again here, as every later check comes through this method.
void SignLayer::showSign(bool sign) {
    sure_->setVisible(sign);
    notOk_->setVisible(!sign);
    if (signedNow_) sure_->setBright(false);
}

void SignLayer::startCountdown(int64_t seconds) {
    countdown_ = seconds;
    timeLabel_->setVisible(true);
    timeLabel_->setString(formatCountdown(countdown_));
    // Each tick shows the value of the tick before; past zero the window is checked again.
    timer_ = timeLabel_->schedule(
        [this](double) {
            // Starting from 2, the label shows 2 at once, then 2 and 1 on the first two ticks, and
            // the third tick takes the counter to -1 and checks again. The check thus falls about
            // a second after the boundary, inside the new window.
            const std::string text = formatCountdown(countdown_);
            if (--countdown_ < 0) {
                timer_.cancel();
                Timejudgement();
            } else {
                timeLabel_->setString(text);
            }
        },
        1.0);
}

// Can run after every check, as it adds a tick only where one is lacking and takes it away when
// the signs left go up again on a new day. The tick animated by a sign has the same name, so it is
// found and not doubled.
void SignLayer::drawTicks() {
    const int64_t limit = seen().limit;
    for (int n = 1; n <= 3; ++n) {
        engine::Widget* s = slot(n);
        const bool ticked = limit <= 3 - n;  // slot 1 at 2 or less, slot 2 at 1 or less, slot 3 at 0
        engine::Node* tick = s->getChildByName(kTickName);
        if (ticked && !tick) {
            auto sprite = engine::Sprite::createWithSpriteFrameName(kTick);
            sprite->setName(kTickName);
            sprite->setScale(kTickScale);
            const engine::Size size = s->getContentSize();
            sprite->setPosition(size.width * 0.75f, size.height * 0.25f);
            s->addChild(std::move(sprite), kTickZ);
        } else if (!ticked && tick) {
            tick->removeFromParent();
        }
    }
}

void SignLayer::Signbuttoncallback(engine::Widget*) {
    if (!sure_->isBright()) return;
    // Dimmed before the request goes out, so a second click during the call stops at the test
    // above.
    sure_->setBright(false);
    Seen& s = seenValues();
    // The number of the sign now being taken, which is also its slot: 3 left gives 1, 1 left gives
    // 3, and none left gives 4, which has no slot.
    const int64_t k = 4 - s.limit;
    // With every sign taken there is no fourth entry: the hours go as they are.
    if (k >= 1 && k <= 3) s.hours[static_cast<size_t>(k - 1)] = deviceHour();
    const std::vector<int64_t> hours(s.hours.begin(), s.hours.end());
    services_manager::getInstance().signAwards(s.limit, s.day, hours, this, [this, k](int result) {
        if (result != proto::result::kDone) return;  // the button stays dim
        signedNow_ = true;
        if (k < 1 || k > 3) return;
        engine::Widget* signed_ = slot(static_cast<int>(k));
        // A tick already in the slot makes way, so that only the animated one remains; it shrinks
        // from 3 to the usual 1.2.
        if (engine::Node* old = signed_->getChildByName(kTickName)) old->removeFromParent();
        auto tick = engine::Sprite::createWithSpriteFrameName(kTick);
        tick->setName(kTickName);
        tick->setScale(3);
        const engine::Size size = signed_->getContentSize();
        tick->setPosition(size.width * 0.75f, size.height * 0.25f);
        // The layer may be gone when the animation ends, so the callback goes through a reference
        // that it tests first.
        engine::NodeRef<SignLayer> self(this);
        tick->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.5, kTickScale), engine::CallFunc::create([self] {
                SignLayer* layer = self.get();
                if (!layer) return;
                layer->Timejudgement();
                layer->sure_->setBright(false);
                engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
                    ALERT_SYSTEM_EVENT, alert_system_event{data::ALERT_SIGN, false});
            })));
        signed_->addChild(std::move(tick), kTickZ);
    });
}

void SignLayer::close() {
    if (closing_) return;
    closing_ = true;
    if (fullScreen_) {
        // The switcher's screen: the switcher removes it when it switches away.
        dispatchSwitchShowLayer({"MainLayer", std::nullopt, std::nullopt});
        return;
    }
    runAction(engine::Sequence::create(engine::FadeOut::create(0.2), engine::RemoveSelf::create()));
}

void SignLayer::onScreenExit() {
    timer_.cancel();
    if (onExit_) {
        // The callback is moved out and the member emptied before the call, so it runs once even
        // if it leads back here. The explicit null is needed because a moved-from function has no
        // guaranteed state.
        std::function<void()> onExit = std::move(onExit_);
        onExit_ = nullptr;
        onExit();
    }
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        ALERT_SYSTEM_EVENT, alert_system_event{data::ALERT_SIGN, false});
}
