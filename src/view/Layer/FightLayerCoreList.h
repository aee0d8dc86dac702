#pragma once
// The list of cores on the home screen (FightLayer): one row per core slot in
// slot order, each with one action button (unlock, strengthen, advance, or the
// full mark), three rate buttons (x1, x10, to the cap) and the account's power
// label, whose buttons' bright states are refreshed every 0.5 s.
//
// The home screen owns it as a member, built after its layout is loaded, and
// forwards its given methods to it:
//
//   FightLayer() : Screen("FightLayer", "StageRes/Map.UiJson"), coreList_(*this) {
//       coreList_.initCore();
//       coreList_.changeCoreBntType();
//   }
//   void reInitCore() { coreList_.reInitCore(); }
//   void onScreenExit() override { coreList_.release(); }
//
// Widgets it finds in the screen's layout: "scrollview_strong" holding the row
// template "strong_long_bg" (taken out when the list is built), the rate
// buttons "button_rate", "button_rate10", "button_rate100", and the label
// "image_bg/number". A row has "name" (the total level), "addnum" (the tech
// text), "technology_model" (the core's picture) and the button
// "button_qianghua" with "name" (its text), "label_cost_num_jinbi" (gold),
// "image_cost" (the gold icon) and "technology_addnum" (the tech gain).
//
// A row's bright state only says whether its action is affordable: a dimmed
// button still acts, and the core manager's pre-check answers (the go-buy-gold
// pop-up, "未达到解锁等级", ...). A row's button is disabled from its tap until
// the manager calls back, so one row has one request at a time.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/NodeRef.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

class ScreenLayer;
namespace data {
struct CoreRow;
}

class FightLayerCoreList {
public:
    static constexpr float kRowHeight = 99;  // rows stand this far apart, from the top
    static constexpr float kInnerWidth = 600;
    static constexpr double kRefreshSeconds = 0.5;
    static constexpr int kPopZOrder = 999;  // the advance and go-buy-gold pop-ups, on the home screen

    // Takes the row template out of the scroll view and dims the x10 and x100 rate
    // buttons; the rate is x1. Builds no row yet.
    explicit FightLayerCoreList(ScreenLayer& screen);
    ~FightLayerCoreList();
    FightLayerCoreList(const FightLayerCoreList&) = delete;
    FightLayerCoreList& operator=(const FightLayerCoreList&) = delete;

    // Builds a row for every slot, shows the power and starts the 0.5 s refresh.
    void initCore();
    // Removes every row and builds the list again (after a full login in place).
    void reInitCore();
    // Places the rows again after an unlock and builds a row for a slot that has none.
    void addCore();
    // Fills one row from its slot's state; also writes the power label.
    void updateCore(int coreorder);
    // The refresh: the unlock texts by the current grade and each button's bright state.
    void updateCoreBnt();
    // Wires the three rate buttons.
    void changeCoreBntType();
    // Stops the refresh and lets the template go (the screen leaves the scene).
    void release();

    int corety() const { return corety_; }          // 1, 10 or 100
    engine::Widget* rowOf(int coreorder) const;     // null for a slot without a row
    engine::Button* buttonOf(int coreorder) const;  // the row's action button
    bool isRefreshing() const { return refresh_.isScheduled(); }

private:
    struct Slot {
        bool unlock = false;
        int coreorder = 0;
        int coreid = 0;
    };
    struct RowInfo {
        engine::NodeRef<engine::Widget> row;
        int index = 0;  // place in the list, from 0
    };

    std::vector<Slot> gatherSlots() const;
    void layOut();  // inner size and the row places
    void buildRow(const Slot& slot);
    void showPower();
    // Levels a tap strengthens by at the rate in force: 1, up to 10, or up to the cap.
    int timesFor(int coreorder) const;
    void fillLocked(engine::Widget* row, engine::Button* button, int coreorder);
    void fillStrengthen(engine::Widget* row, engine::Button* button, int coreorder);
    void fillUpgrade(engine::Widget* row, engine::Button* button, int coreorder);
    void fillFull(engine::Widget* row, engine::Button* button, int coreorder);
    void onTap(int coreorder);
    void tapUnlock(int coreorder);
    void tapStrengthen(int coreorder);
    void tapUpgrade(int coreorder);
    void setRate(int rate);

    ScreenLayer& screen_;
    engine::NodeRef<engine::ScrollView> scrollView_;
    std::unique_ptr<engine::Widget> strongbnt_;                  // the row template
    std::map<int, engine::NodeRef<engine::Button>> coretypebt_;  // rate -> button
    engine::NodeRef<engine::Text> power_;
    int corety_ = 1;
    std::vector<Slot> cores_;
    std::map<int, RowInfo> strong_info_;  // by core order
    engine::TimerHandle refresh_;
};
