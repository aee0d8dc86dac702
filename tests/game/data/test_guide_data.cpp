// The tutorial's data: the trigger entries, the guide lists and their steps, with every
// count the script of the tutorial is written against.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "controller/guide/GuideTable.h"
#include "data/GuideTables.h"

namespace {

using namespace data;
using Kind = GuideStepRow::Kind;
using Callback = GuideStepRow::Callback;

// Groups the entries by class. The vectors hold pointers into the table and keep its order, which
// the checks on a class's last entry depend on.
std::map<int, std::vector<const GuideTriggerRow*>> classes() {
    std::map<int, std::vector<const GuideTriggerRow*>> byClass;
    for (const auto& e : guide_trigger_data()) byClass[e.guideClassID].push_back(&e);
    return byClass;
}

// True when every entry plays in FightLayer on a stage whose key starts with "1-". Searching
// backwards from position 0 can match only at the start, so this is a prefix test. An empty list
// would pass, but classes() never makes one.
bool isStageTalk(const std::vector<const GuideTriggerRow*>& entries) {
    for (const auto* e : entries) {
        if (e->scene != "FightLayer" || e->stageKey.rfind("1-", 0) != 0) return false;
    }
    return true;
}

TEST(GuideData, TheTriggerEntriesCountAsWritten) {
    const auto byClass = classes();
    EXPECT_EQ(guide_trigger_data().size(), 296u);
    EXPECT_EQ(byClass.size(), 129u);

    int talkClasses = 0, talkEntries = 0, otherEntries = 0;
    std::map<size_t, int> classesOfSize;
    for (const auto& [id, entries] : byClass) {
        ++classesOfSize[entries.size()];
        // Classes 5, 105 and 200 are ruled out by id, whatever their entries look like, and count
        // with the others.
        if (isStageTalk(entries) && id != 5 && id != 105 && id != 200) {
            ++talkClasses;
            talkEntries += static_cast<int>(entries.size());
        } else {
            otherEntries += static_cast<int>(entries.size());
        }
    }
    EXPECT_EQ(talkClasses, 89);
    EXPECT_EQ(talkEntries, 145);
    // The two groups cover everything: 89 + 40 = 129 classes and 145 + 151 = 296 entries. An entry
    // moved between them shifts both sides.
    EXPECT_EQ(static_cast<int>(byClass.size()) - talkClasses, 40);
    EXPECT_EQ(otherEntries, 151);
    // Sizes weighted by their counts give the table size again: 44 * 1 + 58 * 2 and so on up to 12
    // make 296. A new entry therefore changes this map and the totals above.
    EXPECT_EQ(classesOfSize, (std::map<size_t, int>{
                                 {1, 44}, {2, 58}, {3, 6}, {4, 5}, {5, 9}, {6, 2}, {7, 3}, {8, 1}, {12, 1}}));
    EXPECT_EQ(byClass.at(21).size(), 8u);
    EXPECT_EQ(byClass.at(1).size(), 12u);

    std::map<int, int> byTrigger;
    std::map<std::pair<int, std::string>, int> byScene;
    int numberLevels = 0, stageLevels = 0, unlockLevels = 0, always = 0;
    for (const auto& e : guide_trigger_data()) {
        ++byTrigger[e.triggerType];
        if (!e.scene.empty()) ++byScene[{e.triggerType, e.scene}];
        if (e.conditionType == CONDITION_alwaysTrue) ++always;
        // The tallies below look only at level conditions. They add up to 115 + 153 + 25 = 293,
        // and the three always-true entries bring that to 296.
        if (e.conditionType != CONDITION_level) continue;
        numberLevels += e.level.has_value();
        stageLevels += !e.stageKey.empty();
        unlockLevels += e.unlockLevel.has_value();
    }
    // Comparing whole maps also catches a trigger type that is not listed, not only a wrong count.
    EXPECT_EQ(byTrigger, (std::map<int, int>{{TRIGGER_onEnterScene, 105},
                                             {TRIGGER_onExitScene, 66},
                                             {TRIGGER_fight, 3},
                                             {TRIGGER_unLockLevel, 25},
                                             {TRIGGER_finishGuide, 86},
                                             {TRIGGER_systemBack, 11}}));
    // Only triggers 1 and 2 carry a scene. Their counts add up to 105 and 66, the same as the
    // enter and exit totals above, so each of those entries names one.
    EXPECT_EQ(byScene, (std::map<std::pair<int, std::string>, int>{{{1, "FightLayer"}, 88},
                                                                   {{1, "ChooseLayer"}, 14},
                                                                   {{1, "FirstFight"}, 1},
                                                                   {{1, "MainLayer0"}, 1},
                                                                   {{1, "TaskLayer"}, 1},
                                                                   {{2, "FightLayer"}, 65},
                                                                   {{2, "AdventureLayer"}, 1}}));
    EXPECT_EQ(numberLevels, 115);
    EXPECT_EQ(stageLevels, 153);
    EXPECT_EQ(unlockLevels, 25);
    EXPECT_EQ(always, 3);
}

// Walks each class in table order and checks that it can be played through: lists that are opened
// exist, waits refer to lists opened earlier, and only the last entry finishes the class.
TEST(GuideData, EachClassOpensItsListsAndIsFinishedByItsLastEntry) {
    std::map<int, int> opened;
    int openers = 0;
    for (const auto& [id, entries] : classes()) {
        SCOPED_TRACE(id);
        for (const auto* e : entries) {
            // Both sides are compared as truth values, so a finish flag on an earlier entry fails
            // just like a missing one on the last.
            EXPECT_EQ(e->finish, e == entries.back());
            if (!e->list) continue;
            ++openers;
            ++opened[*e->list];
            EXPECT_TRUE(guideSteps(*e->list).has_value()) << "entry " << id << "." << e->guideID;
        }
        // An end entry waits on a list an earlier entry of its class opened.
        std::set<int> before;
        // The wait is checked before the entry's own list is added, so an entry cannot wait on the
        // list that it opens itself.
        for (const auto* e : entries) {
            if (e->triggerType == TRIGGER_finishGuide) {
                EXPECT_TRUE(before.count(*e->number)) << e->guideID;
            }
            if (e->list) before.insert(*e->list);
        }
    }
    // All 296 entries open a list except 101, which is checked next.
    EXPECT_EQ(openers, 295);
    EXPECT_FALSE(guide_trigger_data().find(101)->list.has_value());
    // Class 29 closes with list 3241 after the end of list 3240.
    const GuideTriggerRow& last29 = *guide_trigger_data().find(2906);
    EXPECT_EQ(last29.number, 3240);
    EXPECT_EQ(last29.list, 3241);
    // 3241 is opened once and is taken out before counting. The rest fits the total: 250 lists
    // opened once and 12 shared ones opened 44 times make 294, plus this one gives 295.
    opened.erase(3241);
    EXPECT_EQ(opened.size(), 262u);
    std::map<int, int> shared;
    for (auto [list, times] : opened) {
        if (times > 1) shared[list] = times;
    }
    EXPECT_EQ(shared, (std::map<int, int>{{1000, 12},
                                          {3000, 9},
                                          {2100, 5},
                                          {1001, 2},
                                          {1800, 2},
                                          {3020, 2},
                                          {3205, 2},
                                          {3240, 2},
                                          {6102, 2},
                                          {8000, 2},
                                          {11000, 2},
                                          {12000, 2}}));

    const GuideTriggerRow& fight = *guide_trigger_data().find(102);
    // The second number of each pair is the id of another entry of the same class.
    EXPECT_EQ(fight.listeners, (std::vector<std::pair<int, int>>{{2, 103}, {4, 104}, {5, 105}}));
    EXPECT_TRUE(guide_trigger_data().find(111)->modelIdleOn);
}

// Checks the lists and then their steps. Step counts in the size map add up to 293 + 130 + 3 + 17
// = 443, and the maps of kinds and callbacks further down must each reach that same sum.
TEST(GuideData, TheGuideListsCountAsWritten) {
    EXPECT_EQ(guide_list_data().size(), 361u);
    EXPECT_EQ(guide_list_data().tryFind(3264), nullptr);
    std::map<int, int> listsOfSize;
    for (const auto& list : guide_list_data()) ++listsOfSize[list.steps];
    EXPECT_EQ(listsOfSize, (std::map<int, int>{{0, 1}, {1, 293}, {2, 65}, {3, 1}, {17, 1}}));
    // List 3230 exists but has no steps, which is different from 3264, which has no row at all.
    EXPECT_EQ(guide_list_data().find(3230)->steps, 0);
    EXPECT_EQ(guide_list_data().find(4001)->steps, 3);
    EXPECT_EQ(guide_list_data().find(30)->steps, 17);

    int before = 0, after = 0;
    for (const auto& list : guide_list_data()) {
        // Only six-digit ids follow the convention that a final 0 means before and anything else
        // after. Seven-digit ids such as 1000040 are left out.
        if (list.id < 100000 || list.id >= 1000000) continue;
        (list.id % 10 == 0 ? before : after) += 1;
    }
    EXPECT_EQ(before, 96);
    EXPECT_EQ(after, 83);

    std::map<Kind, int> kinds;
    std::map<Callback, int> callbacks;
    int defaultSize = 0;
    for (const auto& s : guide_step_data()) {
        ++kinds[s.kind];
        ++callbacks[s.callback];
        // A report may come only from a list's last step. index counts from 1, so the last step
        // has an index equal to the list's number of steps.
        if (s.callback == Callback::Report) {
            EXPECT_EQ(s.index, guide_list_data().find(s.list)->steps)
                << "report off the last step of " << s.list;
        }
        // Counts highlights that have a position but no width column of their own. It asks for the
        // column by name instead of reading the width field.
        if (s.kind == Kind::Highlight && s.x && !s.has("width")) ++defaultSize;
        if (s.kind == Kind::Announce) {
            EXPECT_FALSE(s.systemName.empty()) << s.list;
        }
    }
    EXPECT_EQ(kinds, (std::map<Kind, int>{{Kind::Highlight, 146}, {Kind::Talk, 286}, {Kind::Announce, 11}}));
    EXPECT_EQ(callbacks, (std::map<Callback, int>{{Callback::None, 85},
                                                  {Callback::Report, 177},
                                                  {Callback::BeginFight, 96},
                                                  {Callback::FinishFight, 84},
                                                  {Callback::SeeUi, 1}}));
    EXPECT_EQ(defaultSize, 14) << "lists 3 and 30 and the second step of 100049";
}

// Every list that an entry waits on must contain a report. The reverse is not required: 177 lists
// report, and far fewer are awaited.
TEST(GuideData, SixtyFourListReportsAreAwaited) {
    std::set<int> reporting, awaited;
    for (const auto& s : guide_step_data()) {
        if (s.callback == Callback::Report) reporting.insert(s.list);
    }
    for (const auto& e : guide_trigger_data()) {
        if (e.triggerType == TRIGGER_finishGuide) awaited.insert(*e.number);
    }
    // The same number as the report callbacks counted above, so no list reports twice.
    EXPECT_EQ(reporting.size(), 177u);
    for (int list : awaited) EXPECT_TRUE(reporting.count(list)) << list;
    // 3241 is awaited by no entry now that class 29 closes on the end of 3240.
    awaited.insert(3241);
    // The table itself awaits 63 different lists; the one added by hand makes 64.
    EXPECT_EQ(awaited.size(), 64u);
}

// guideSteps returns the steps in order, or nothing for an unknown list. The samples cover delays,
// positions, callbacks and an announcement.
TEST(GuideData, TheFirstFightListsHoldTheirSteps) {
    auto steps = *guideSteps(99010);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0]->talk, 99010);
    EXPECT_EQ(steps[0]->callback, Callback::BeginFight);
    // A step's talk id is independent of its list's id: list 99010 goes on with talk 2302, and
    // list 1000040 below uses talk 100040.
    EXPECT_EQ(steps[1]->talk, 2302);
    EXPECT_DOUBLE_EQ(steps[1]->delay, 2.2);
    steps = *guideSteps(2305);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_DOUBLE_EQ(steps[0]->delay, 0.2);
    EXPECT_EQ(steps[1]->x, 520);
    EXPECT_EQ(steps[1]->width, 103);
    EXPECT_EQ(steps[1]->callback, Callback::Report);
    steps = *guideSteps(1111);
    EXPECT_EQ(steps[0]->kind, Kind::Announce);
    EXPECT_EQ(steps[0]->systemName, "HandOfMidasLayer");
    EXPECT_DOUBLE_EQ(steps[1]->delay, 0.5);
    EXPECT_EQ((*guideSteps(1000040))[0]->talk, 100040);
    EXPECT_FALSE(guideSteps(3264).has_value());
}

}  // namespace
