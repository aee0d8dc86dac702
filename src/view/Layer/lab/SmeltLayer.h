#pragma once
// The smelt room's screen, a child "SmeltLab" of the lab hub, with two tabs:
//   smelting  six slots filled from the bag's unlocked parts (sorted by quality,
//             strengthen level, item id and order), melted into smelt points
//             by the part service; the result rises in lines, new parts are
//             revealed one after another, then the slots fill again;
//   forge     the four goods of the part forge (market 4), each bought once
//             with smelt points, and the paid refresh of the forge (20 a day).
// Its title bar carries the room's upgrade button. The answers belong to the
// services (component_manager, shop_manager, lab_manager): one that arrives
// after the room closed still changes the player's state; the room redraws
// only while it is open.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/component_key.h"
#include "controller/shop/shop_manager.h"
#include "data/constants.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "proto/Messages.h"
#include "view/Layer/ScreenLayer.h"
#include "view/Layer/lab/LabUpgradeFlow.h"

// A part piece in the bag that may be smelted.
struct smelt_candidate {
    int itemid = 0;
    int order = 0;
    int quality = 0;
    int64_t effect = 0;
    int64_t extra = 0;
    bool operator==(const smelt_candidate&) const = default;
};

class SmeltLayer final : public Screen<SmeltLayer> {
public:
    static constexpr const char* kLayoutFile = "StageRes/Smelt.UiJson";
    static constexpr int kSlots = 6;
    static constexpr int kForgeGoods = 4;
    static constexpr int kForgeRefreshes = 20;
    static constexpr int kPanelSmelt = 1;
    static constexpr int kPanelForge = 2;
    static constexpr int kPickerZ = 10;
    static constexpr int kRefreshPopZ = 20;
    static constexpr double kRevealHold = 2;     // a new part closes by itself this long after taps count
    static constexpr double kRevealArmed = 0.5;  // taps count from this long after it shows

    // Upgrading: the smelt room is the one being upgraded (the hub's last build).
    static std::unique_ptr<SmeltLayer> create(bool upgrading);
    // The same, the flag read from the lab state (the screen registry's way).
    static std::unique_ptr<SmeltLayer> create();
    explicit SmeltLayer(bool upgrading);

    void switchPanel(int panel);
    int shownPanel() const { return panel_; }

    // ---- Smelting.
    // The bag's unlocked part pieces in smelting order.
    static std::vector<smelt_candidate> sortComponent();
    void updateSmeltPanel();
    // The "button_sure" step: smelt what the slots hold.
    void runSmeltComponent();
    const std::vector<smelt_candidate>& candidates() const { return candidates_; }
    // What slot k (0..5) holds.
    const std::optional<smelt_candidate>& slot(int k) const { return slots_[static_cast<size_t>(k)]; }

    // ---- The forge.
    void updateBuildPanel();
    void updateRefreshButton();
    const std::vector<market_good_info>& forgeGoods() const { return goods_; }

    // ---- The room's upgrade button.
    void initLabLevelup(bool upgrading);
    void updateLabLevelup(int64_t status, std::optional<int64_t> lab, int64_t remain) {
        upgrade_.updateLabLevelup(status, lab, remain);
    }
    void updateSmeltnumLabel();
    // The title's level from the smelt room's record.
    void refreshTitleLevel();

private:
    void onScreenExit() override;
    void setTabs();
    void openPicker(int slot);
    void placeInSlot(int slot, std::optional<smelt_candidate> part);
    void showSmeltResult(const std::vector<proto::smelt_award>& awards,
                         const std::vector<proto::drop_entry>& refunds);
    void playSmeltAnimation(std::vector<std::string> lines, std::vector<data::Rgb> colours);
    void revealNext(std::vector<proto::smelt_award> parts, size_t next);
    void revealPart(const proto::smelt_award& part, std::function<void()> done);
    void afterSmelt();
    void updateBuildProduct(size_t k);
    void buyForgeGood(size_t k);
    void showRefreshDialog(int used);

    int panel_ = 0;
    engine::Widget* smeltPanel_ = nullptr;
    engine::Widget* forgePanel_ = nullptr;
    engine::Button* smeltTab_ = nullptr;
    engine::Button* forgeTab_ = nullptr;
    engine::Button* sure_ = nullptr;
    engine::Text* points_ = nullptr;
    engine::Text* titleLevel_ = nullptr;
    std::vector<engine::Button*> slotButtons_;
    std::vector<std::optional<smelt_candidate>> slots_ = std::vector<std::optional<smelt_candidate>>(kSlots);
    std::vector<smelt_candidate> candidates_;

    engine::ScrollView* forgeList_ = nullptr;
    std::unique_ptr<engine::Widget> cellTemplate_;
    std::vector<engine::Widget*> cells_;
    std::vector<market_good_info> goods_;
    engine::Button* renew_ = nullptr;
    engine::Widget* renewPrice_ = nullptr;

    LabUpgradeFlow upgrade_;
};
