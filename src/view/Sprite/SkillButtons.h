#pragma once
// The home screen's XP buttons: one per fighter of the squad, cloned from the
// layout's template "button_bigskill" (head "image_skill", bar "loading" in
// percent) as "button_bigskill<slot>", with a blinking ready light. Slot 1
// stands right: with n fighters the r-th occupied slot (lowest first) is at
// x = 320 - 150 (r - (n + 1) / 2). A tap asks the fighter checkXPStatus (its
// refusal shows as a floating word) and casts with useXP.
//
// FtLayerupdate is the driver a girl of the squad makes whenever she joins a fight
// (FightStage::createXPButton), whether or not the home screen exists yet: it
// finds her slot's button at each tick. It fills her button's bar over her cool-down
// (100 % at the cast, 100 / cd % one second later, then evenly to full, where
// the button pulses once), shows the ready light and drains the bar on death.
// Both its timers tick every 0.01 s.

#include <map>
#include <memory>
#include <string>

#include "engine/scene/NodeRef.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/Button.h"
#include "fight/FightHpBar.h"
#include "fight/FighterId.h"

class FightCharacter;
class FightManager;

class SkillButtons {
public:
    static constexpr const char* kTemplateName = "button_bigskill";
    static constexpr const char* kHeadName = "image_skill";
    static constexpr const char* kBarName = "loading";
    static constexpr const char* kLightName = "skilllightbg";
    static constexpr const char* kLightFrame = "Map/Click_light.png";
    static constexpr const char* kHeadFolder = "StageRes/role/wuji/";
    static constexpr double kPollSeconds = 0.1;
    static constexpr double kTickSeconds = 0.01;
    static constexpr int kSlots = 3;

    SkillButtons() = default;
    ~SkillButtons();
    SkillButtons(const SkillButtons&) = delete;
    SkillButtons& operator=(const SkillButtons&) = delete;

    // The home screen's buttons while it is in the scene; null otherwise.
    static SkillButtons* current();
    // `root` holds the buttons; the template is taken out of it. Makes these the current ones.
    void init(engine::Node* root, engine::Node* owner);
    void attach();  // current again (the home screen re-entered)
    // Rebuilds the buttons 0.1 s later; calls meanwhile build them once.
    void fightplayersflag();
    bool isPollPending() const { return poll_.isScheduled(); }
    void initExskill();
    // "hide": every button hidden and disabled; "next": every living fighter's button white and
    // enabled, her cool-down restarted in full.
    void hideshowAllXPButton(const std::string& mode);
    void stop();  // the home screen leaves: the poll ends, the buttons hide, no longer current

    engine::Button* button(int slot) const;  // null without one
    static float slotX(int rank, int count);

private:
    void manualftlisten();

    engine::NodeRef<engine::Node> root_;
    engine::Node* owner_ = nullptr;
    std::unique_ptr<engine::Widget> template_;
    std::map<int, engine::NodeRef<engine::Button>> buttons_;
    engine::TimerHandle poll_;
};

class FtLayerupdate final : public FightXPButton {
public:
    static constexpr engine::Color3B kDeadColor{112, 128, 144};

    // `slot`: the number that ends the fighter's index; `cd`: her full cool-down, seconds.
    FtLayerupdate(FighterIndex index, double cd);
    ~FtLayerupdate() override;

    void updataExskill(double cooldown) override;
    void checkSkillReady(bool ready) override;
    void unshcedule() override;
    void release() override;

    int id() const { return index_.number; }
    double cd() const { return cd_; }
    bool isFilling() const { return exCoolTime_.isScheduled(); }
    bool isDraining() const { return scheduler_.isScheduled(); }
    // One tick of each timer (tests call them to read the bar tick by tick).
    void fillTick();
    void drainTick();

    // The bar at `elapsed` seconds into a cool-down of `cd` seconds.
    static double barPercent(double elapsed, double cd);

private:
    FightCharacter* fighter() const;
    engine::Button* button() const;

    FighterIndex index_;
    double cd_ = 0;
    double drain_ = 0;
    engine::TimerHandle exCoolTime_;
    engine::TimerHandle scheduler_;
};
