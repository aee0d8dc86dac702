#pragma once
// The gold room's screen, a child "GoldLab" of the lab hub: the gold stored,
// the rate and limit of the room's level with a circular progress, asked for
// again every 60 s, and one button that collects the store into the purse.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/scene/ProgressTimer.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "view/Layer/ScreenLayer.h"
#include "view/Layer/lab/LabUpgradeFlow.h"

class GoldLabLayer final : public Screen<GoldLabLayer> {
public:
    static constexpr const char* kLayoutFile = "StageRes/Produce_jinbi.UiJson";
    static constexpr const char* kProgressFrame = "produce/progress_circle.png";
    static constexpr double kPollSeconds = 60;

    static std::unique_ptr<GoldLabLayer> create(bool upgrading);
    explicit GoldLabLayer(bool upgrading);

    void initGoldLabInfos();
    void updateGoldLabInfos();
    void initLabLevelup(bool upgrading) { upgrade_.initLabLevelup(upgrading); }
    void updateLabLevelup(int64_t status, std::optional<int64_t> lab, int64_t remain) {
        upgrade_.updateLabLevelup(status, lab, remain);
    }

    engine::ProgressTimer* progress() const { return progress_; }
    std::optional<int64_t> level() const { return level_; }
    bool isPolling() const { return poll_.isScheduled(); }

private:
    void onScreenExit() override;
    void showGold(int64_t gold, bool atLeastOne);
    void collect();
    void startPoll();

    engine::Text* levelText_ = nullptr;
    engine::Text* goldText_ = nullptr;
    engine::Text* speedText_ = nullptr;
    engine::Text* limitText_ = nullptr;
    engine::Button* collect_ = nullptr;
    engine::ProgressTimer* progress_ = nullptr;
    engine::TimerHandle poll_;
    std::optional<int64_t> level_;
    int64_t gold_ = 0;
    int64_t speed_ = 0;
    int64_t limit_ = 0;
    bool armed_ = false;
    LabUpgradeFlow upgrade_;
};
