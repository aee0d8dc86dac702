/*
 * Runs a room's upgrade button from the tap to the end of the upgrade. The flag upgrading_ decides
 * what a tap does: idle, it gathers cost and level rows for the upgrade pop-up, whose confirm
 * sends the start request; upgrading, it offers the quick finish. A successful start turns on the
 * countdown, which reads the lab manager each second and falls back to idle once this room is no
 * longer the one being upgraded. A quick finish takes the same way back through backToIdle.
 * Request callbacks check the screen first, because the flow lives inside it.
 */
#include "view/Layer/lab/LabUpgradeFlow.h"

#include <cstdio>
#include <utility>

#include "controller/global_func.h"
#include "controller/item_manager.h"
#include "data/LabTables.h"
#include "data/constants.h"
#include "model/playermodel.h"
#include "view/Layer/lab/LabHubLink.h"

namespace {

void notice(const std::string& text) {
    global_ShowBlockWords(text);
}

}  // namespace

LabUpgradeFlow::LabUpgradeFlow(ScreenLayer& screen, LabRoomRow room)
    : screen_(screen), room_(std::move(room)) {
    button_ = screen_.require<engine::Button>("button_upgrade");
    label_ = screen_.require<engine::Text>("button_upgrade/label");
    timeBox_ = screen_.require<engine::Widget>("button_upgrade/time_left");
    timeLabel_ = screen_.require<engine::Text>("button_upgrade/time_left/label");
    // One handler serves both states and reads upgrading_ at the tap, so a change of state needs
    // no new listener.
    button_->addClickEventListener([this](engine::Widget*) {
        if (upgrading_) {
            tapUpgrading();
        } else {
            tapIdle();
        }
    });
}

LabUpgradeFlow::~LabUpgradeFlow() = default;  // the timer is the screen's and goes with it

// Resets the handle as well, so a second call finds nothing scheduled and a later upgrade can
// start a new timer.
void LabUpgradeFlow::stop() {
    if (timer_.isScheduled()) screen_.unschedule(timer_);
    timer_ = {};
}

// 3725 seconds give "01:02:05". Hours are not wrapped into days: 360000 seconds give "100:00:00",
// since %02 sets a least width and not a greatest.
std::string LabUpgradeFlow::clock(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds % 3600 / 60), static_cast<long long>(seconds % 60));
    return text;
}

void LabUpgradeFlow::showTime(int64_t seconds) {
    timeLabel_->setString(clock(seconds));
}

void LabUpgradeFlow::initLabLevelup(bool upgrading) {
    upgrading_ = upgrading;
    if (!upgrading) {
        stop();
        label_->setString("车间升级");
        timeBox_->setVisible(false);
        return;
    }
    label_->setString(room_.upgradingText);
    timeBox_->setVisible(true);
    // Shown at once, because the timer's first step comes only after its interval.
    showTime(lab_manager::getInstance().remain_time());
    // A repeated call during an upgrade keeps the running timer instead of adding a second.
    if (!timer_.isScheduled()) {
        timer_ = screen_.schedule(
            [this](double) {
                const lab_manager::LevelupInfo info = lab_manager::getInstance().getLabLevelupInfo();
                updateLabLevelup(info.status, info.levelup_lab, info.remain_time);
            },
            kTickSeconds);
    }
}

void LabUpgradeFlow::updateLabLevelup(int64_t status, std::optional<int64_t> lab, int64_t remain) {
    // An empty `lab` compares unequal to the room's type, so it ends the countdown too, as does an
    // upgrade that has moved to another room.
    if (status == LAB_STATUS_FREE || lab != room_.labtype) {
        backToIdle();
        return;
    }
    showTime(remain);
}

// The room's refresh comes before the idle caption, so its level is up to date when the button
// accepts upgrade taps again.
void LabUpgradeFlow::backToIdle() {
    stop();
    if (room_.refresh) room_.refresh();
    initLabLevelup(false);
}

void LabUpgradeFlow::tapIdle() {
    // The button stays dimmed while the pop-up is open, which keeps a second tap from opening
    // another.
    if (!button_->isBright()) return;
    const std::optional<int64_t> level = room_.level ? room_.level() : std::nullopt;
    if (!level) return;  // the room's first answer has not come: nothing to build the pop-up from
    if (*level >= data::LAB_MAX_LEVEL) {
        notice(room_.fullText);
        return;
    }
    const data::LabLevelupRow* cost = data::labLevelupCost(room_.labtype, static_cast<int>(*level));
    // A level without a cost row has no next step and gets the same text as the top level.
    if (!cost) {
        notice(room_.fullText);
        return;
    }
    auto params = std::make_shared<PopParams>();
    params->gold_cost = cost->gold;
    for (const data::ItemCount& m : cost->materials) {
        // Each material goes in with the number needed and the number now in the bag, so the
        // pop-up can show both.
        params->materials.push_back({m.id, m.num, item_manager::getInstance().getItemNumber(m.id)});
    }
    // At level 3 this row reads "3" and "4"; the room's own rows follow it.
    params->attrLabels.push_back({"车间等级", std::to_string(*level), std::to_string(*level + 1)});
    if (room_.rows) {
        for (PopAttrRow& row : room_.rows(*level)) params->attrLabels.push_back(std::move(row));
    }
    engine::NodeRef<engine::Button> button(button_);
    params->surecallback = [this](std::function<void()> close) { start(std::move(close)); };
    params->cancelcallback = [button] {
        if (engine::Button* b = button.get()) b->setBright(true);
    };
    // Dimmed before the pop-up is made; its cancel callback brightens the button again, and so
    // does start() on confirm.
    button_->setBright(false);
    auto pop = PopLayer::Lab_upgrade(params);
    if (!pop) {
        // Without a pop-up neither callback will come, so the dim is taken back here.
        button_->setBright(true);
        return;
    }
    // Taken before the move below, which leaves `pop` empty.
    pop_ = pop.get();
    screen_.addChild(std::move(pop), 999);
}

void LabUpgradeFlow::start(std::function<void()> close) {
    // The flow is reached through `this` in the answer; as it lives in its screen, a screen that
    // still exists means the flow does too.
    engine::NodeRef<ScreenLayer> screen(&screen_);
    const int labtype = room_.labtype;
    // The pop-up's dim ends with its confirm; the screen base dims the button while the request is out.
    button_->setBright(true);
    screen_.sendFrom(button_, [&] {
        lab_manager::getInstance().startLabLevelup(
            labtype, [this, screen, close = std::move(close)](int code, const lab_state_record* record) {
                if (!screen.get()) return;
                switch (code) {
                    case 1:
                        // The pop-up is closed before the countdown starts. The hub then gets the
                        // new record, so a room opened from it later knows about the upgrade.
                        if (close) close();
                        initLabLevelup(true);
                        if (LabHubLink* hub = LabHubLink::open(); hub && record) hub->updateLabInfos(*record);
                        if (room_.announceStart) {
                            global_ShowBlockWords("开始升级~~~",
                                                  BlockWordsOptions{}.withColor(data::RISE_WORDS_SUCCESS));
                        }
                        return;
                    case 2:
                        notice("有其他车间正在升级~~~");
                        break;
                    case 3:
                        notice(room_.lockedText);
                        break;
                    case 4:
                        screen.get()->addChild(PopLayer::Go_Buy_Gold(), 999);
                        break;
                    case 5:
                        notice("升级物品不足");
                        break;
                    case 6:
                        notice(room_.fullText);
                        break;
                    case 7:
                        notice("指挥中心等级不足~~~~");
                        break;
                    default:
                        break;
                }
                // The pop-up stays open with its confirm dimmed; tapping beside it cancels.
            });
    });
}

void LabUpgradeFlow::tapUpgrading() {
    // Read once, so the price and the time in the pop-up belong to the same moment.
    const int64_t t = lab_manager::getInstance().remain_time();
    notice("车间正在升级");
    auto params = std::make_shared<PopParams>();
    params->costtype = "diamond";
    params->cost = static_cast<double>(labQuickCost(t, LAB_UPGRADE_SECONDS_PER_DIAMOND));
    params->own = static_cast<double>(playermodel::getInstance().diamond);
    params->remaintime = static_cast<double>(t);
    engine::NodeRef<ScreenLayer> screen(&screen_);
    const int labtype = room_.labtype;
    // Nothing is dimmed or stopped here: the countdown runs on under the pop-up and may end the
    // upgrade before the confirm.
    params->surecallback = [this, screen, labtype] {
        lab_manager::getInstance().quickcompleteLabLevelup(
            labtype, [this, screen](int code, const lab_state_record*) {
                if (!screen.get()) return;
                switch (code) {
                    case 1:
                        if (room_.quickSuccessColoured) {
                            global_ShowBlockWords("快速完成成功",
                                                  BlockWordsOptions{}.withColor(data::RISE_WORDS_SUCCESS));
                        } else {
                            notice("快速完成成功");
                        }
                        // Back to idle first, so afterQuickFinish runs with the timer stopped and
                        // the level already refreshed.
                        backToIdle();
                        if (room_.afterQuickFinish) room_.afterQuickFinish();
                        break;
                    case 2:
                        notice("labtype与server端不符");
                        break;
                    case 3:
                        screen.get()->addChild(PopLayer::Go_Buy_Diamond(), 999);
                        break;
                    case 4:
                        notice("已完成升级");
                        break;
                    default:
                        notice("快速收获失败");
                        break;
                }
            });
    };
    if (auto pop = PopLayer::Quick_Finish_Gem(params)) screen_.addChild(std::move(pop), 999);
}
