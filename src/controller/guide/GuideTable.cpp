/*
 * Matches reported moments against the trigger list and keeps the player's place in it. A moment
 * passes through run: find the first fitting entry, mark it as done, carry out its actions, then
 * save the progress text. Progress is one open class (0 for none), the ids done in it and the last
 * finished class. It is read from the server's step text and written back through the model in the
 * same form.
 */
#include "controller/guide/GuideTable.h"

#include <charconv>

#include "config.h"
#include "data/Difficulty.h"
#include "data/GuideTables.h"
#include "engine/base/Log.h"
#include "model/playermodel.h"

namespace {

// No class of the trigger list is numbered this high: with the tutorial off nothing fires.
constexpr int kAllFinished = 999;
// Ids within a class stay below 100 (the trigger table's keys are class x 100 + id).
constexpr int kMaxGuideID = 99;

// The kind of parameter picks the column: text is compared with the scene, a number only with
// entries that have no scene, and a receiver with both class and id. Empty scenes never match a
// text.
bool sameParameter(const data::GuideTriggerRow& entry, const GuideParam& parameter) {
    if (const auto* text = std::get_if<std::string>(&parameter))
        return !entry.scene.empty() && entry.scene == *text;
    if (const auto* number = std::get_if<int>(&parameter))
        return entry.scene.empty() && entry.number == *number;
    if (const auto* receiver = std::get_if<GuideReceiver>(&parameter))
        return receiver->guideClassID == entry.guideClassID && receiver->guideID == entry.guideID;
    return false;
}

}  // namespace

GuideTable::GuideTable(playermodel& model) : model_(model) {}

// "3_4_2" gives open class 3, ids 1 to 4 done and class 2 last finished. Missing fields, negative
// or overflowing numbers, trailing characters and ids above 99 all reject the whole text.
std::optional<GuideProgress> GuideTable::parseStep(const std::string& step) {
    int fields[3] = {0, 0, 0};
    const char* p = step.data();
    const char* end = p + step.size();
    for (int i = 0; i < 3; ++i) {
        auto [next, ec] = std::from_chars(p, end, fields[i]);
        if (ec != std::errc() || next == p || fields[i] < 0) return std::nullopt;
        p = next;
        if (i < 2) {
            if (p == end || *p != '_') return std::nullopt;
            ++p;
        }
    }
    if (p != end || fields[1] > kMaxGuideID) return std::nullopt;
    GuideProgress progress;
    progress.guideClassID = fields[0];
    for (int id = 1; id <= fields[1]; ++id) progress.guideIDs.insert(id);
    progress.lastFinishGuideClassID = fields[2];
    return progress;
}

void GuideTable::ReadGuideHistoryFromServer(const std::string& step) {
    step_ = step;
    if (!config().open_guide) {
        // With this high finished class, findGuideTrigger skips every entry numbered up to it.
        progress_ = GuideProgress{};
        progress_.lastFinishGuideClassID = kAllFinished;
        return;
    }
    if (auto progress = parseStep(step)) {
        progress_ = std::move(*progress);
    } else {
        engine::logf("guide: the step text \"%s\" is not three numbers; starting from 0_0_0", step.c_str());
        progress_ = GuideProgress{};
    }
    // The script and its lists are read now, before the first moment comes.
    data::guide_trigger_data();
    data::guide_list_data();
    data::guide_step_data();
}

// Only the highest id is written, so gaps are not kept: ids 1 and 3 are saved as 3 and read back
// as 1, 2 and 3.
std::string GuideTable::stepText() const {
    int highest = progress_.guideIDs.empty() ? 0 : *progress_.guideIDs.rbegin();
    return std::to_string(progress_.guideClassID) + "_" + std::to_string(highest) + "_" +
           std::to_string(progress_.lastFinishGuideClassID);
}

void GuideTable::setFightStage(int mode, int stage) {
    fightStage_ = std::to_string(mode) + "-" + std::to_string(stage);
}

bool GuideTable::conditionHolds(const data::GuideTriggerRow& entry, int triggerType,
                                const GuideParam& parameter) const {
    if (entry.conditionType == CONDITION_alwaysTrue) return true;
    if (entry.conditionType != CONDITION_level) return false;
    const auto* text = std::get_if<std::string>(&parameter);
    // For the fight screen the stage key alone decides; the player's level is not looked at.
    if (text && *text == "FightLayer") return !entry.stageKey.empty() && entry.stageKey == fightStage_;
    if (triggerType == TRIGGER_unLockLevel) {
        auto difficulty = data::difficultyFromNumber(entry.unlockMode);
        if (!entry.unlockLevel || !difficulty) return false;
        auto it = model_.levelmode.find(std::string(data::difficultyKey(*difficulty)));
        // Equality, not "at least": the entry holds only while the unlocked level is exactly this
        // one.
        return it != model_.levelmode.end() && it->second.unlock_level == *entry.unlockLevel;
    }
    return entry.level && *entry.level == model_.level;
}

// The first match in table order wins. Classes up to the last finished one are skipped. While a
// class is open, only its own entries not yet done can fire; with none open, any later class may
// start.
const data::GuideTriggerRow* GuideTable::findGuideTrigger(int triggerType,
                                                          const GuideParam& parameter) const {
    for (const data::GuideTriggerRow& entry : data::guide_trigger_data()) {
        if (entry.guideClassID <= progress_.lastFinishGuideClassID) continue;
        if (entry.triggerType != triggerType || !sameParameter(entry, parameter)) continue;
        if (progress_.guideClassID != 0 &&
            (entry.guideClassID != progress_.guideClassID || progress_.guideIDs.count(entry.guideID)))
            continue;
        if (conditionHolds(entry, triggerType, parameter)) return &entry;
    }
    return nullptr;
}

void GuideTable::markGuideTrigger(const data::GuideTriggerRow& entry) {
    // The first entry to fire opens its class, which then shuts out the others until it finishes.
    if (progress_.guideClassID == 0) progress_.guideClassID = entry.guideClassID;
    if (entry.guideClassID == progress_.guideClassID) progress_.guideIDs.insert(entry.guideID);
}

void GuideTable::runProc(const data::GuideTriggerRow& entry) {
    if (!entry.log.empty()) engine::logf("guide: %s", entry.log.c_str());
    if (actions_) {
        if (entry.list) actions_->addGuide(*entry.list);
        // The receiver packs class and id into one number: 305 becomes class 3, id 5.
        for (auto [turn, receiver] : entry.listeners)
            actions_->armFightListener(turn, GuideReceiver{receiver / 100, receiver % 100});
        if (entry.modelIdleOn) actions_->setModelIdle(true);
    } else if (entry.list) {
        engine::logf("guide: no guide player for list %d", *entry.list);
    }
    if (entry.finish) finishGuideClass(entry.guideClassID);
}

bool GuideTable::run(int triggerType, const GuideParam& parameter) {
    if (!config().open_guide) return false;
    if (std::holds_alternative<std::monostate>(parameter)) return false;
    const data::GuideTriggerRow* entry = findGuideTrigger(triggerType, parameter);
    if (!entry) return false;
    // Marking comes before the actions: finishGuideClass accepts only the open class, which an
    // entry may just have opened here, and a moment reported during the actions cannot fire the
    // same entry again.
    markGuideTrigger(*entry);
    runProc(*entry);
    saveGuideStep();
    return true;
}

void GuideTable::finishGuideClass(int classId) {
    // Finishing a class that is not open, or the same one twice, changes nothing.
    if (classId == 0 || classId != progress_.guideClassID) return;
    progress_.guideClassID = 0;
    progress_.guideIDs.clear();
    progress_.lastFinishGuideClassID = classId;
    saveGuideStep();
}

// One request per change: the finishing entry's save after its class's own finds the text sent.
void GuideTable::saveGuideStep() {
    std::string text = stepText();
    // An entry with a lower id than the highest one done leaves the text unchanged, so nothing is
    // sent for it.
    if (text == model_.guide_step) return;
    model_.setPlayerGuide(text);
}

bool global_guideRun(int triggerType, const GuideParam& parameter) {
    GuideTable* table = GuideTable::current();
    // Without a current table, the moment counts as not fired.
    return table && table->run(triggerType, parameter);
}
