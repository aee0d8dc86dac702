/*
 * Translates screen changes and fight starts and ends into tutorial triggers. Each function first
 * asks for the active table and does nothing without one. Screen moments pass a name, and some
 * pass a second name or a return code as well. Fight moments first store the stage key in the
 * table, because the matcher compares its entries with that key.
 */
#include "controller/guide/GuideMoments.h"

#include <map>
#include <set>

#include "config.h"
#include "controller/guide/GuideTable.h"
#include "data/GuideTables.h"
#include "data/constants.h"

namespace guide_moments {

namespace {

constexpr const char* kFightName = "FightLayer";
constexpr int kFirstFightMode = 0;
constexpr int kFirstFightStage = 0;

// The registry's screens under the names the trigger list gives them.
const std::map<std::string, std::string>& enterNames() {
    static const std::map<std::string, std::string> names = {{"FightLayer", "ChooseLayer"},
                                                             {"MainLayer", "MainLayer0"}};
    return names;
}
const std::map<std::string, std::string>& exitNames() {
    static const std::map<std::string, std::string> names = {{"InstanceLayer", "AdventureLayer"}};
    return names;
}

// The screen of a return code: its system's code in tens (211 -> 210), else in hundreds.
std::string screenOfCode(int code) {
    // Code 211 looks up 210 first and then 200; if neither is a known system the name stays empty
    // and the code is dropped by backCodes.
    for (int system : {code / 10 * 10, code / 100 * 100}) {
        auto it = data::SYSTEMID.find(system);
        if (it != data::SYSTEMID.end()) return it->second;
    }
    return {};
}

// The return codes of the trigger list, by the screen they come back from.
const std::map<std::string, std::vector<int>>& backCodes() {
    // Built once, on first use. The set removes codes that several entries share and sorts the
    // rest, so each screen's codes are tried from lowest to highest.
    static const std::map<std::string, std::vector<int>> codes = [] {
        std::set<int> all;
        for (const data::GuideTriggerRow& entry : data::guide_trigger_data())
            if (entry.triggerType == TRIGGER_systemBack && entry.number) all.insert(*entry.number);
        std::map<std::string, std::vector<int>> byScreen;
        for (int code : all) {
            std::string screen = screenOfCode(code);
            if (!screen.empty()) byScreen[screen].push_back(code);
        }
        return byScreen;
    }();
    return codes;
}

// Null covers both a missing table and a switched-off tutorial, so callers need one test.
GuideTable* table() {
    GuideTable* t = GuideTable::current();
    return t && config().open_guide ? t : nullptr;
}

}  // namespace

const std::vector<int>& systemBackCodes(const std::string& screen) {
    // Gives screens without codes an empty list that outlives the call, since a reference is
    // returned.
    static const std::vector<int> none;
    auto it = backCodes().find(screen);
    return it == backCodes().end() ? none : it->second;
}

void screenEntered(const std::string& name, bool fromAnotherScreen) {
    if (!table()) return;
    // The home screen's fight moments carry the stage key; the battle stage reports them.
    if (name != kFightName) global_guideRun(TRIGGER_onEnterScene, name);
    auto alias = enterNames().find(name);
    if (alias == enterNames().end()) return;
    // The home screen opened at start is no return to the stage choice.
    if (name == kFightName && !fromAnotherScreen) return;
    global_guideRun(TRIGGER_onEnterScene, alias->second);
}

void screenLeft(const std::string& name) {
    if (!table()) return;
    if (name != kFightName) global_guideRun(TRIGGER_onExitScene, name);
    if (auto alias = exitNames().find(name); alias != exitNames().end())
        global_guideRun(TRIGGER_onExitScene, alias->second);
    // Stops at the first code that fires, so one exit starts at most one return entry.
    for (int code : systemBackCodes(name))
        if (global_guideRun(TRIGGER_systemBack, code)) break;
}

void fightEntered(int mode, int stage) {
    GuideTable* t = table();
    if (!t) return;
    if (t->firstFightAhead()) {
        // The flag is raised before the first report, so inFirstFight is already true for whatever
        // that report starts.
        t->setInFirstFight(true);
        global_guideRun(TRIGGER_onEnterScene, std::string("FirstFight"));
        mode = kFirstFightMode;
        stage = kFirstFightStage;
    }
    // Must come before the "FightLayer" report: entries with a level condition are matched against
    // this key.
    t->setFightStage(mode, stage);
    global_guideRun(TRIGGER_onEnterScene, std::string(kFightName));
}

void fightLeft(int mode, int stage) {
    GuideTable* t = table();
    if (!t) return;
    // Relies on the flag set at entry instead of asking firstFightAhead again, so the exit carries
    // the same "0-0" key even if progress moved on during the fight.
    if (t->inFirstFight()) {
        t->setInFirstFight(false);
        mode = kFirstFightMode;
        stage = kFirstFightStage;
    }
    t->setFightStage(mode, stage);
    global_guideRun(TRIGGER_onExitScene, std::string(kFightName));
}

bool inFirstFight() {
    GuideTable* t = table();
    return t && t->inFirstFight();
}

}  // namespace guide_moments
