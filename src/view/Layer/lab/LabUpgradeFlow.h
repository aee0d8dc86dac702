#pragma once
// The upgrade button every lab room screen carries ("button_upgrade" with
// "label" and the box "time_left" holding "label"), in two states:
//   idle       "车间升级"; a tap opens the upgrade pop-up (or says the room is at
//              the top level) and its confirm starts the upgrade;
//   upgrading  the room's upgrading caption and the time left, shown by a 1 s
//              timer of the screen that reads the lab state; a tap offers the
//              quick finish for one diamond per started 360 s.
// The room gives its level, its own pop-up rows, its texts and what it does
// when an upgrade ends or is finished at once. The flow belongs to its screen
// and its timer stops with it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controller/lab/lab_manager.h"
#include "engine/scene/NodeRef.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "view/Layer/PopLayer.h"
#include "view/Layer/ScreenLayer.h"

struct LabRoomRow {
    int labtype = 0;
    std::string lockedText;  // code 3
    std::string fullText;    // code 6 and a tap at level 10
    std::string upgradingText = "正在升级";
    bool quickSuccessColoured = true;                            // "快速完成成功" in the success colour
    bool announceStart = false;                                  // "开始升级~~~" after a started upgrade
    std::function<std::optional<int64_t>()> level;               // L; none before the room's first answer
    std::function<std::vector<PopAttrRow>(int64_t level)> rows;  // after {"车间等级", L, L + 1}
    std::function<void()> refresh;                               // an upgrade ended or was finished at once
    std::function<void()> afterQuickFinish;
};

class LabUpgradeFlow {
public:
    static constexpr double kTickSeconds = 1;

    LabUpgradeFlow(ScreenLayer& screen, LabRoomRow room);
    ~LabUpgradeFlow();
    LabUpgradeFlow(const LabUpgradeFlow&) = delete;
    LabUpgradeFlow& operator=(const LabUpgradeFlow&) = delete;

    void initLabLevelup(bool upgrading);
    // One timer step: the lab state's status, room and time left.
    void updateLabLevelup(int64_t status, std::optional<int64_t> lab, int64_t remain);
    void stop();  // the timer; the screen calls it when it leaves

    bool isUpgrading() const { return upgrading_; }
    engine::Button* button() const { return button_; }

    // "%02d:%02d:%02d" of whole seconds (negative shows as 0).
    static std::string clock(int64_t seconds);

private:
    void tapIdle();
    void tapUpgrading();
    void start(std::function<void()> close);
    void backToIdle();
    void showTime(int64_t seconds);

    ScreenLayer& screen_;
    LabRoomRow room_;
    engine::Button* button_ = nullptr;
    engine::Text* label_ = nullptr;
    engine::Widget* timeBox_ = nullptr;
    engine::Text* timeLabel_ = nullptr;
    engine::TimerHandle timer_;
    bool upgrading_ = false;
    engine::NodeRef<PopLayer> pop_;
};
