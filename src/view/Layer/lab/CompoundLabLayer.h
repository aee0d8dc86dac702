#pragma once
// The compound room's screen, a child "CompoundLab" of the lab hub: a lab chip
// and its circuit diagram make the chip of the next level over a timer; the
// made chip is harvested when the time is over, or at once for diamonds.
// Slots: "button_1" the chip put in, "button_2" its diagram, "button_3" the product.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/scheduler/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "proto/Messages.h"
#include "view/Layer/ScreenLayer.h"
#include "view/Layer/lab/LabUpgradeFlow.h"

class CompoundLabLayer final : public Screen<CompoundLabLayer> {
public:
    static constexpr const char* kLayoutFile = "StageRes/Produce_xinpian.UiJson";
    static constexpr const char* kBackground = "mainScenebg/xinpianbg.jpg";
    static constexpr const char* kIconName = "slot_icon";
    static constexpr double kTickSeconds = 1;
    static constexpr double kReturnDelaySeconds = 0.5;

    static std::unique_ptr<CompoundLabLayer> create(bool upgrading);
    explicit CompoundLabLayer(bool upgrading);

    void initLayer();
    void initReturnButton();
    void initLabLevelup(bool upgrading) { upgrade_.initLabLevelup(upgrading); }
    void updateLabLevelup(int64_t status, std::optional<int64_t> lab, int64_t remain) {
        upgrade_.updateLabLevelup(status, lab, remain);
    }

    // A lab chip the picker offers: 120xxxx above 1200100, last digit not 0.
    static bool isLabChip(int itemid);
    std::optional<int> slotItem(int slot) const { return slots_[static_cast<size_t>(slot - 1)].item; }
    std::optional<int64_t> level() const { return level_; }
    const std::optional<proto::compound_info>& record() const { return record_; }

private:
    struct Slot {
        engine::Button* button = nullptr;
        std::optional<int> item;
    };

    void onScreenExit() override;
    void clearSlots();
    void setSlot(int slot, int itemid);
    void showIdle();
    void showRunning();
    void showFinished();
    void openPicker();
    void choose(int chip);
    void tapDiagram();
    void confirmStart();
    void quickHarvest();
    void showGain(int crystal);
    void stopTimer();

    std::array<Slot, 3> slots_;
    engine::Text* levelText_ = nullptr;
    engine::Widget* timeBox_ = nullptr;
    engine::Text* timeLabel_ = nullptr;
    engine::Button* action_ = nullptr;
    engine::Text* actionLabel_ = nullptr;
    engine::TimerHandle timer_;
    std::optional<proto::compound_info> record_;
    std::optional<int64_t> level_;
    bool diagramMissing_ = false;
    LabUpgradeFlow upgrade_;
};
