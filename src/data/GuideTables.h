#pragma once
// The tutorial's data: guide_trigger_data (the trigger entries, keyed class x 100 + id,
// so the table's key order is the matcher's order), guide_list_data (one row a guide list:
// its step count) and guide_step_data (the steps, keyed list x 100 + index).

#include <optional>
#include <string>
#include <vector>

#include "data/Table.h"

namespace data {

struct GuideTriggerRow : Row {
    explicit GuideTriggerRow(Row raw);

    int guideClassID = 0;
    int guideID = 0;
    int triggerType = 0;
    std::string scene;          // enter / exit: the screen's name
    std::optional<int> number;  // unlock: 1; end: a list id; back: a system code
    int conditionType = 0;
    std::optional<int> level;        // the player's highest stage equals it
    std::string stageKey;            // "mode-stage" of the fight entered or left
    std::optional<int> unlockLevel;  // with unlockMode: the unlock level of that difficulty
    int unlockMode = 0;
    std::optional<int> list;  // the guide list the entry opens
    bool finish = false;      // the entry finishes its class after opening its list
    // Fight listeners the entry arms: {turn, receiver class x 100 + id}.
    std::vector<std::pair<int, int>> listeners;
    bool modelIdleOn = false;
    std::string log;
};

struct GuideListRow : Row {
    explicit GuideListRow(Row raw);
    int id = 0;
    int steps = 0;
};

struct GuideStepRow : Row {
    explicit GuideStepRow(Row raw);

    enum class Kind { Highlight, Talk, Announce };
    enum class Callback { None, Report, BeginFight, FinishFight, SeeUi };

    int list = 0;
    int index = 0;  // 1-based
    Kind kind = Kind::Talk;
    double delay = 0;
    std::optional<int> x, y;  // highlight centre in the 1136 x 640 frame of the lists
    int width = 20;
    int height = 20;
    int talk = 0;
    std::string systemName;
    Callback callback = Callback::None;
};

using GuideTriggerTable = Table<GuideTriggerRow>;
using GuideListTable = Table<GuideListRow>;
using GuideStepTable = Table<GuideStepRow>;
const GuideTriggerTable& guide_trigger_data();
const GuideListTable& guide_list_data();
const GuideStepTable& guide_step_data();

// The steps of a guide list in order; nullopt when no list has the id.
std::optional<std::vector<const GuideStepRow*>> guideSteps(int listId);

}  // namespace data
