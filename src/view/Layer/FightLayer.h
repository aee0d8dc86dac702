#pragma once
// FightLayer: the home screen, the first screen of the main scene and the only
// one under which the battle stage shows. The switcher creates it once
// ("FightLayer", root "panel_back") and afterwards only hides and shows it, so
// it lives as long as the main scene; getInstance() is it while it is in the
// scene.
//
// It frames the fight: the stage label and the difficulty selector with its
// panel ("select_curmode"), the state button that the idle progression sets
// (boss fight, next chapter with its pop-up and "unlock_next_chapter"), the
// quick idle ("get_quick_pass_used_time", "quick_pass_level" and its summary),
// the automatic-skill toggle stored as "fightauto", and one XP button per
// fighter of the squad (SkillButtons).
//
// Buttons act when a touch ends. Every refusal is a boxed notice or a floating
// word, and sends nothing. A button dimmed for a request is lit again on every
// answer, refusal or give-up.

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/NodeRef.h"
#include "engine/ui/Button.h"
#include "fight/FighterId.h"
#include "view/Layer/ScreenLayer.h"
#include "view/Sprite/SkillButtons.h"

class FightLayerCoreList;

namespace engine {
class Text;
class ImageView;
}  // namespace engine
class PopLayer;
struct idle_report;

// The battle stage under the home screen, as this screen drives it (FightLayerStage.cpp). Without
// a stage: a story fight without a boss, and the calls do nothing.
namespace home_stage {
bool isStoryFight();
bool isArenaFight();
bool isFightingBoss();
void fightBoss();
void changeMode();         // the difficulty changed: the stage refreshes
void unlockNextChapter();  // the next chapter opened: the stage refreshes onto it
}  // namespace home_stage

class FightLayer final : public Screen<FightLayer> {
public:
    static constexpr const char* kClassName = "FightLayer";
    static constexpr const char* kLayoutFile = "StageRes/Map.UiJson";
    static constexpr const char* kChapterLayout = "StageRes/Pop_Chapter_require.UiJson";
    static constexpr const char* kChapterName = "chapter_require";
    static constexpr int kChapterZ = 20;
    static constexpr int kQuickPopZ = 20;
    static constexpr const char* kQuickPopName = "quick_fight";
    static constexpr double kPanelFadeSeconds = 0.2;
    // The quick idle show: cover and clock on the running scene, then the summary.
    static constexpr const char* kQuickCoverName = "quick_cover";
    static constexpr const char* kClockName = "clock";  // the armature, of kClockFile
    static constexpr const char* kClockFile = "StageRes/clock/clock.UiJson";
    static constexpr const char* kClockAnimation = "clock";
    static constexpr int kQuickCoverZ = 9000;
    static constexpr int kClockZ = 9001;
    static constexpr double kQuickShowSeconds = 1.8;
    static constexpr double kQuickFadeSeconds = 1;
    // A touch that begins in this band (the battle) closes the difficulty panel when it ends.
    static constexpr float kBandLeft = 10, kBandRight = 620, kBandBottom = 610, kBandTop = 1000;

    static std::unique_ptr<FightLayer> create();
    FightLayer();
    ~FightLayer() override;

    // ---- What the battle stage calls.
    void updateFightButtonStatus(int state);
    // The stage label (story kind) or the kind's selector picture; closes the difficulty panel.
    void setStageLevelInfo(int kind, int level);
    void closeModelSelectPanel();
    // Automatic skills on or off without storing the choice (around arena fights).
    void updateFighttypeAuto(bool on);
    bool isChapterComplete() const;
    bool isHangupComplete() const;
    // The core list under the stage, rebuilt after a relogin (counted).
    void reInitCore();
    FightLayerCoreList& coreList() { return *coreList_; }
    int coreRebuilds = 0;
    static constexpr int kFormationZOrder = 10;  // the formation overlay

    // ---- The XP buttons.
    void fightplayersflag() { skills_.fightplayersflag(); }
    void initExskill() { skills_.initExskill(); }
    void hideshowAllXPButton(const std::string& mode) { skills_.hideshowAllXPButton(mode); }
    SkillButtons& skills() { return skills_; }

    // ---- State, for tests.
    int fightButtonStatus() const { return status_; }
    int stageKind() const { return stageKind_; }  // as the last setStageLevelInfo gave it; -1 before
    int stageLevel() const { return stageLevel_; }
    bool autoFight() const { return tyflag_; }
    bool isModePanelOpen() const { return panelOpen_; }
    bool isModePanelWaiting() const { return panelWaiting_; }
    engine::Button* bossButton() const { return fightBossButton_; }
    engine::Button* quickButton() const { return quickButton_; }

protected:
    void onScreenEnter() override;
    void onScreenExit() override;

private:
    void initControlPanel();
    void initModeSelect();
    void showModePicture(int kind);
    void openModePanel();
    void chooseMode(int mode);
    void finishModePanel();
    void tapFightButton();
    void chapterFlow();
    void tapQuickFight();
    void openQuickPop(int used);
    void confirmQuickFight(int used);
    void showQuickFight(const idle_report& report);
    void lightQuickButton();
    void tapAutoToggle();
    void showAutoLook();

    void openFormation();

    std::unique_ptr<FightLayerCoreList> coreList_;
    engine::Widget* levelPanel_ = nullptr;
    engine::Widget* stagePanel_ = nullptr;
    engine::Text* stageName_ = nullptr;
    engine::Button* selectButton_ = nullptr;
    engine::Widget* choosePanel_ = nullptr;
    engine::Widget* chooseMask_ = nullptr;
    engine::Button* fightBossButton_ = nullptr;
    engine::Text* bossLabel_ = nullptr;
    engine::Button* quickButton_ = nullptr;
    engine::Button* fttypebt_ = nullptr;
    engine::Text* autoLabel_ = nullptr;
    engine::ImageView* ring1_ = nullptr;
    engine::ImageView* ring2_ = nullptr;
    engine::NodeRef<engine::Node> chapterPop_;
    int status_ = 0;  // a FIGHTBUTTON_ state; 0 before the first
    int stageKind_ = -1;
    int stageLevel_ = 0;
    bool tyflag_ = false;
    bool panelOpen_ = false;
    bool panelWaiting_ = false;
    SkillButtons skills_;
};
