#pragma once
// The dungeon screen: three tabs, one per dungeon family (training, adventure,
// event); each lists the family's dungeons with their lock state, and an open
// dungeon shows its level panel: chapters of five levels, each level locked,
// current, cleared or sweepable. A tap on a level opens the fight preview;
// confirming it starts a fight or a sweep through the dungeon manager. The
// training tab sells further tries.
//
// The status of a tab is fetched once for the screen's life and kept
// (msgDate); the training counters always hold the latest known of the
// training status, a training sweep's answer or a purchase's answer. Answers
// change the player's state through the dungeon manager also after the screen
// has closed; the screen redraws only while it is open, and an answer acts for
// the family it belongs to whatever tab is chosen when it comes.
//
// Opened with {panelID = tab, instType = k}: that tab, then dungeon k's level
// panel once the tab's status is drawn.

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/adventure_manager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "proto/Messages.h"
#include "view/Layer/ScreenLayer.h"

class InstanceLayer final : public Screen<InstanceLayer> {
public:
    static constexpr const char* kLayoutFile = "StageRes/Adventure.UiJson";
    static constexpr int kLevelsPerChapter = 5;
    static constexpr float kChapterSpacing = 150;
    static constexpr int kPreviewZ = 10;
    static constexpr int kPopupZ = 999;
    static constexpr int kBagFullZ = 1000;
    static constexpr double kLevelTapGuard = 0.4;  // a level button ignores touches this long after a tap

    // `initparam`: empty, or a SwitchInitParam with `panelID` and `instType`.
    static std::unique_ptr<InstanceLayer> create(const std::any& initparam = {});
    InstanceLayer(std::optional<int> panelID, std::optional<int> instType);

    // Refresh after a won dungeon fight (the battle stage calls it while the screen is open).
    void updataUI(int mode, int level);

    // ---- The inner steps, as the code names them.
    void setInstancePanel(int tab);
    void getmsg(int tab);
    void initInstanceTypes(const std::vector<proto::adventure_mode>& modes);
    void updatePanelright(int k);
    void addScrollview();
    void initguankaBnt(int chapter);
    void fightBoos(int k, int n, bool sweep);
    void buyMoreTime();

    // ---- What tests read.
    int chosenTab() const { return tab_; }
    int modeType() const { return modeType_; }
    int mytime() const { return mytime_; }
    int buytime() const { return buytime_; }
    int remaintime() const { return remaintime_; }
    int chapterCount() const { return chapters_; }
    int shownChapter() const { return shownChapter_; }

private:
    void onScreenExit() override;
    void drawTab(int tab, const proto::get_adventure_status::Answer& status);
    void runPendingPanel();
    void setTrainingCounters(int used, int bought);
    void writeCounterLine();
    void selectChapter(int chapter);
    void tapLevel(engine::Button* button, int n);
    void startLevel(int tab, int mode, int n, bool sweep);
    void onStart(int tab, int mode, const adventure_start& start);
    int modeOf(int k) const { return tab_ * 10 + k; }
    int frontier(int k) const;
    int sweepable(int k) const;

    int tab_ = 1;
    std::optional<int> pendingPanel_;
    std::map<int, proto::get_adventure_status::Answer> msgDate_;
    std::vector<int> instlevel_, roblevel_, InstStatus_;  // by dungeon index k - 1 of the chosen tab
    int modeType_ = 0;
    int mytime_ = 0, buytime_ = 0, remaintime_ = 0;
    int chapters_ = 0;
    int shownChapter_ = 0;

    std::map<int, engine::Button*> tabs_;
    engine::Widget* list_ = nullptr;  // "panel_1"
    engine::ScrollView* dungeons_ = nullptr;
    engine::Widget* panel_ = nullptr;  // "framepanel"
    engine::ListView* chapterStrip_ = nullptr;
    engine::Button* tryButton_ = nullptr;
    engine::Text* title_ = nullptr;
    engine::Text* left_ = nullptr;
    engine::Text* leftDetail_ = nullptr;
    std::vector<engine::Button*> levels_;
    std::unique_ptr<engine::Widget> entryTemplate_;
    std::unique_ptr<engine::Widget> chapterTemplate_;
};
