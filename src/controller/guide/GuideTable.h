#pragma once
// The tutorial's progress and its trigger matcher. Screens, the battle stage, the
// fight listeners and the guide lists report moments through global_guideRun; the
// first trigger entry that fits the moment, the progress and the player's state is
// marked, its action runs (through GuideActions, which the view implements) and the
// progress is saved on the server as the step text "class_highest-id_last-finished".
// Owned by the Game; everything is off unless the configuration's open_guide is on.

#include <optional>
#include <set>
#include <string>
#include <variant>

namespace data {
struct GuideTriggerRow;
}
class playermodel;

inline constexpr int TRIGGER_onEnterScene = 1;
inline constexpr int TRIGGER_onExitScene = 2;
inline constexpr int TRIGGER_specific = 3;
inline constexpr int TRIGGER_fight = 4;
inline constexpr int TRIGGER_unLockLevel = 5;
inline constexpr int TRIGGER_finishGuide = 6;
inline constexpr int TRIGGER_systemBack = 7;

inline constexpr int CONDITION_level = 1;
inline constexpr int CONDITION_item = 2;
inline constexpr int CONDITION_alwaysTrue = 3;

// Names the trigger entry a fight listener fires.
struct GuideReceiver {
    int guideClassID = 0;
    int guideID = 0;
    bool operator==(const GuideReceiver&) const = default;
};

// A moment's parameter: a screen name, a number (list id, system code, 1 for an unlock)
// or a fight listener's receiver.
using GuideParam = std::variant<std::monostate, std::string, int, GuideReceiver>;

// What the entries' actions need done on the floors above.
class GuideActions {
public:
    virtual ~GuideActions() = default;
    virtual void addGuide(int listId) = 0;                         // play a guide list over the scene
    virtual void armFightListener(int turn, GuideReceiver r) = 0;  // fire TRIGGER_fight at that turn
    virtual void setModelIdle(bool on) = 0;                        // the lead model's idle motion
};

struct GuideProgress {
    int guideClassID = 0;  // class in progress, 0 for none
    std::set<int> guideIDs;
    int lastFinishGuideClassID = 0;
    bool operator==(const GuideProgress&) const = default;
};

class GuideTable {
public:
    static GuideTable& getInstance();  // the Game's
    static GuideTable* current();      // the Game's, or null without one

    explicit GuideTable(playermodel& model);
    GuideTable(const GuideTable&) = delete;
    GuideTable& operator=(const GuideTable&) = delete;

    void setActions(GuideActions* actions) { actions_ = actions; }

    // Restores the progress from a step text (the login's guide_step). A text that is not
    // three whole numbers joined by "_" is logged and read as "0_0_0".
    void ReadGuideHistoryFromServer(const std::string& step);
    // Reports a moment; true when an entry fired. Always false with open_guide off.
    bool run(int triggerType, const GuideParam& parameter);
    // Ends the class in progress when it is `classId`, and saves.
    void finishGuideClass(int classId);

    // The fight being entered or left, as "mode-stage"; the FightLayer moments compare with it.
    void setFightStage(int mode, int stage);

    const GuideProgress& progress() const { return progress_; }
    const std::string& step() const { return step_; }
    std::string stepText() const;

    // The step text's three numbers, or nullopt for a malformed text.
    static std::optional<GuideProgress> parseStep(const std::string& step);

private:
    const data::GuideTriggerRow* findGuideTrigger(int triggerType, const GuideParam& parameter) const;
    bool conditionHolds(const data::GuideTriggerRow& entry, int triggerType,
                        const GuideParam& parameter) const;
    void markGuideTrigger(const data::GuideTriggerRow& entry);
    void runProc(const data::GuideTriggerRow& entry);
    void saveGuideStep();

    playermodel& model_;
    GuideActions* actions_ = nullptr;
    GuideProgress progress_;
    std::string step_;  // the text last read
    std::string fightStage_;
};

// The Game's matcher; false without a Game.
bool global_guideRun(int triggerType, const GuideParam& parameter = {});
