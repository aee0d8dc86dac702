/*
 * Parses the tutorial's triggers, lists and steps into typed rows and joins a list to its steps.
 * The steps are not stored inside the list row: guideSteps reads the step count from the list
 * table, then builds each step's key from the list id and position. Unknown words in the step
 * columns are reported and replaced by a default, so the row still gets a usable kind and
 * callback.
 */
#include "data/GuideTables.h"

#include "data/Tables.h"
#include "engine/base/Log.h"

namespace data {

GuideTriggerRow::GuideTriggerRow(Row raw) : Row(std::move(raw)) {
    guideClassID = requiredInt("class");
    guideID = requiredInt("guide");
    triggerType = requiredInt("trigger");
    scene = textOr("scene", "");
    number = optionalInt("number");
    conditionType = requiredInt("cond");
    level = optionalInt("cond_level");
    stageKey = textOr("cond_stage", "");
    unlockLevel = optionalInt("cond_unlock");
    unlockMode = intOr("cond_mode", 0);
    list = optionalInt("list");
    finish = intOr("finish", 0) != 0;
    std::vector<int> turns = intFamily("turn");
    std::vector<int> receivers = intFamily("receiver");
    // Turns and receivers pair by position and the longer family's surplus is dropped: turns {2,
    // 5} with receivers {301} arm only {2, 301}.
    for (size_t i = 0; i < turns.size() && i < receivers.size(); ++i)
        listeners.emplace_back(turns[i], receivers[i]);
    modelIdleOn = intOr("model_idle", 0) != 0;
    log = textOr("log", "");
}

GuideListRow::GuideListRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    steps = requiredInt("steps");
}

GuideStepRow::GuideStepRow(Row raw) : Row(std::move(raw)) {
    list = requiredInt("list");
    index = requiredInt("index");
    std::string k = requiredText("kind");
    if (k == "highlight") {
        kind = Kind::Highlight;
    } else if (k == "announce") {
        kind = Kind::Announce;
    } else {
        // Talk doubles as the fallback, so only a word other than "talk" is reported here before
        // the step becomes a talk step.
        if (k != "talk") reportColumn("kind", "is not highlight, talk or announce");
        kind = Kind::Talk;
    }
    delay = numberOr("delay", 0);
    x = optionalInt("x");
    y = optionalInt("y");
    width = intOr("width", 20);
    height = intOr("height", 20);
    talk = intOr("talk", 0);
    systemName = textOr("system", "");
    std::string cb = textOr("callback", "");
    if (cb == "report") {
        callback = Callback::Report;
    } else if (cb == "beginfight") {
        callback = Callback::BeginFight;
    } else if (cb == "finishfight") {
        callback = Callback::FinishFight;
    } else if (cb == "seeui") {
        callback = Callback::SeeUi;
    } else if (!cb.empty()) {
        reportColumn("callback", "is no known callback");
    }
}

const GuideTriggerTable& guide_trigger_data() {
    return Tables::current().once<GuideTriggerTable>("guide_trigger_data", [] {
        return GuideTriggerTable::load({"guide_trigger_data", "id"});
    });
}

const GuideListTable& guide_list_data() {
    return Tables::current().once<GuideListTable>("guide_list_data", [] {
        return GuideListTable::load({"guide_list_data", "id"});
    });
}

const GuideStepTable& guide_step_data() {
    return Tables::current().once<GuideStepTable>("guide_step_data", [] {
        return GuideStepTable::load({"guide_step_data", "id"});
    });
}

std::optional<std::vector<const GuideStepRow*>> guideSteps(int listId) {
    const GuideListRow* row = guide_list_data().tryFind(listId);
    if (!row) return std::nullopt;
    std::vector<const GuideStepRow*> steps;
    // Positions are 1-based to match the keys: list 12 with 3 steps looks up 1201, 1202 and 1203.
    // A step without a row is left out, so the result can be shorter than the step count, and a
    // list of 0 steps gives an empty vector, not nullopt.
    for (int i = 1; i <= row->steps; ++i) {
        if (const GuideStepRow* step = guide_step_data().find(listId * 100 + i)) steps.push_back(step);
    }
    return steps;
}

}  // namespace data
