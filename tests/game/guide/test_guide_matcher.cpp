// The tutorial's matcher and progress: which entry a moment fires, what the step text
// becomes and what goes to the server.
#include <gtest/gtest.h>

#include "../model/PlayerTest.h"
#include "controller/guide/GuideTable.h"
#include "proto/Messages.h"

namespace {

// Feeds the tutorial's matcher moments, such as a scene entered or a level unlocked, and checks
// what a match changes: the lists and listeners handed to the actions, the step text, and the step
// requests the server gets. A step text holds the class in progress, the highest entry done in it
// and the last class finished; finishing class n leaves 0_0_n. A scenario is set up by reading
// such a text as history and setting the player's levels and the fight's stage before run is
// called. The matcher is one shared instance, so its progress carries over until another history
// is read.
struct RecordingActions : GuideActions {
    void addGuide(int listId) override { lists.push_back(listId); }
    void armFightListener(int turn, GuideReceiver r) override { listeners.push_back({turn, r}); }
    void setModelIdle(bool on) override { idle = on; }
    std::vector<int> lists;
    std::vector<std::pair<int, GuideReceiver>> listeners;
    bool idle = false;
};

class GuideMatcher : public playertest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        loginAndLoad("developed");
        guideOn(true);
        // The matcher outlives the fixture but is given a pointer to one of its members, so
        // TearDown has to take the pointer back before the member dies.
        guide().setActions(&actions);
        model().guide_step = "0_0_1";  // as the first login leaves it
        // Comes last so that requests sent by the login above do not count as steps of the test.
        server().clearRecords();
    }
    void TearDown() override { guide().setActions(nullptr); }
    void guideOn(bool on) {
        // Changes a copy and sets it back whole, which leaves the other settings as they were.
        ConfigTable c = theGame().config();
        c.open_guide = on;
        theGame().setConfig(c);
    }
    GuideTable& guide() { return GuideTable::getInstance(); }
    // Runs 30 frames first so that requests under way can reach the server. The result holds every
    // step since the last clearRecords, not just those since the last call.
    std::vector<std::string> stepsSent() {
        game_.stepFrames(30);
        std::vector<std::string> steps;
        for (const auto& r : server().requestsOf<proto::set_guide_step>()) steps.push_back(r.step);
        return steps;
    }
    void unlockEasy(int level) { model().levelmode["easy"].unlock_level = level; }

    RecordingActions actions;
};

TEST_F(GuideMatcher, WithTheTutorialOffNothingFires) {
    guideOn(false);
    EXPECT_FALSE(guide().run(TRIGGER_onEnterScene, std::string("FirstFight"))) << "before any history";
    guide().ReadGuideHistoryFromServer("0_0_0");
    // Turning the tutorial on again does not reopen the classes: what counts is the setting at the
    // time the history was read.
    guideOn(true);
    EXPECT_FALSE(guide().run(TRIGGER_onEnterScene, std::string("FirstFight")))
        << "a history read while the tutorial is off closes every class";
    guideOn(false);
    // Level 2 with parameter 1 is a moment that fires in the table of the next test, but there
    // with the tutorial on and class 1 finished.
    unlockEasy(2);
    EXPECT_FALSE(guide().run(TRIGGER_unLockLevel, 1));
    EXPECT_FALSE(global_guideRun(TRIGGER_unLockLevel, 1));
    EXPECT_TRUE(stepsSent().empty());
    EXPECT_TRUE(actions.lists.empty());
}

TEST_F(GuideMatcher, MomentsFireTheFirstAdmissibleEntry) {
    // Each row is a full state, one moment and its outcome. Rows that differ in a single value
    // show which value decides: with history 1_6_0 the scene MainLayer0 fires at level 0 and not
    // at level 1.
    struct Case {
        const char* what;
        // The text read before the moment. Entries up to its middle number count as done, so 5_3_4
        // leaves class 5 with entries 1 to 3 behind it.
        const char* history;
        int level;       // the player's highest stage
        // Chooses the class on an unlock, while the parameter stays 1: from 0_0_1, unlock level 2
        // ends in 0_0_2 and 3 ends in 0_0_3, passing over class 2.
        int easyUnlock;  // unlock level of the first difficulty
        // Can win over the first difficulty: with 120 there and 106 here, class 106 starts and the
        // text becomes 106_1_105.
        int normalUnlock;
        // Decides which stage talk a fight scene starts: mode 1, stage 205 closes class 205. The
        // opening fight needs exactly 0-0, and neither 1-0 nor 1-1 passes for it.
        std::pair<int, int> fight;  // mode, stage of the fight entered or left
        int type;
        // Its type matters as well as its value: the text "1" does not match where the number 1
        // does, and an empty parameter matches nothing here.
        GuideParam param;
        bool fires;
        // Stays empty where nothing fires, but also for the first row, whose entry fires and moves
        // the step without starting a list.
        std::vector<int> lists;
        // Equals the history when nothing fires. An entry that ends its class clears the first two
        // numbers and moves the class to the third, as 29_5_26 becomes 0_0_29.
        const char* stepAfter;
    } cases[] = {
        {"a new player's first fight",
         "0_0_0",
         0,
         1,
         0,
         {0, 0},
         TRIGGER_onEnterScene,
         std::string("FirstFight"),
         true,
         {},
         "1_1_0"},
        {"the fight 0-0 is entered",
         "1_1_0",
         0,
         1,
         0,
         {0, 0},
         TRIGGER_onEnterScene,
         std::string("FightLayer"),
         true,
         {99010},
         "1_2_0"},
        {"another fight is not 0-0",
         "1_1_0",
         0,
         1,
         0,
         {1, 0},
         TRIGGER_onEnterScene,
         std::string("FightLayer"),
         false,
         {},
         "1_1_0"},
        {"the stage key is no highest stage",
         "1_1_0",
         0,
         1,
         0,
         {1, 1},
         TRIGGER_onEnterScene,
         std::string("FightLayer"),
         false,
         {},
         "1_1_0"},
        {"class 1 finished: class 1 is closed",
         "0_0_1",
         0,
         1,
         0,
         {0, 0},
         TRIGGER_onEnterScene,
         std::string("FirstFight"),
         false,
         {},
         "0_0_1"},
        {"class 1 in progress holds class 2 back",
         "1_2_0",
         1,
         2,
         0,
         {0, 0},
         TRIGGER_unLockLevel,
         1,
         false,
         {},
         "1_2_0"},
        {"an unlock compares the unlock level",
         "0_0_1",
         1,
         2,
         0,
         {0, 0},
         TRIGGER_unLockLevel,
         1,
         true,
         {2100},
         "0_0_2"},
        {"an unlock of another level",
         "0_0_1",
         1,
         3,
         0,
         {0, 0},
         TRIGGER_unLockLevel,
         1,
         true,
         {2100},
         "0_0_3"},
        {"the second difficulty's unlock wins by order",
         "0_0_105",
         105,
         120,
         106,
         {0, 0},
         TRIGGER_unLockLevel,
         1,
         true,
         {12001},
         "106_1_105"},
        {"a fight receiver names its entry",
         "1_2_0",
         0,
         1,
         0,
         {0, 0},
         TRIGGER_fight,
         GuideReceiver{1, 3},
         true,
         {2303},
         "1_3_0"},
        {"a receiver of an entry done",
         "1_4_0",
         0,
         1,
         0,
         {0, 0},
         TRIGGER_fight,
         GuideReceiver{1, 4},
         false,
         {},
         "1_4_0"},
        {"ids up to the highest count as done",
         "5_3_4",
         4,
         5,
         0,
         {0, 0},
         TRIGGER_systemBack,
         211,
         false,
         {},
         "5_3_4"},
        {"and the class goes on after them",
         "5_3_4",
         4,
         5,
         0,
         {1, 5},
         TRIGGER_onExitScene,
         std::string("FightLayer"),
         true,
         {100059},
         "0_0_5"},
        {"a level number equals the highest stage",
         "1_6_0",
         0,
         1,
         0,
         {0, 0},
         TRIGGER_onEnterScene,
         std::string("MainLayer0"),
         true,
         {3000},
         "1_7_0"},
        {"and no other",
         "1_6_0",
         1,
         1,
         0,
         {0, 0},
         TRIGGER_onEnterScene,
         std::string("MainLayer0"),
         false,
         {},
         "1_6_0"},
        {"a stage talk with one entry",
         "0_0_200",
         200,
         201,
         0,
         {1, 205},
         TRIGGER_onEnterScene,
         std::string("FightLayer"),
         true,
         {102050},
         "0_0_205"},
        {"an exit-only stage talk",
         "0_0_230",
         230,
         231,
         0,
         {1, 235},
         TRIGGER_onExitScene,
         std::string("FightLayer"),
         true,
         {102359},
         "0_0_235"},
        {"a number is no text",
         "0_0_1",
         1,
         2,
         0,
         {0, 0},
         TRIGGER_unLockLevel,
         std::string("1"),
         false,
         {},
         "0_0_1"},
        {"no parameter", "0_0_0", 0, 1, 0, {0, 0}, TRIGGER_onEnterScene, GuideParam{}, false, {}, "0_0_0"},
        {"no entry answers the swipe tutorial",
         "0_0_0",
         0,
         1,
         0,
         {0, 0},
         TRIGGER_specific,
         2,
         false,
         {},
         "0_0_0"},
        {"class 29 closes after the end of 3240",
         "29_5_26",
         29,
         30,
         0,
         {0, 0},
         TRIGGER_finishGuide,
         3240,
         true,
         {3241},
         "0_0_29"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the progress left by the row before, which makes the rows independent of their
        // order. The player's levels and the stage are not reset by it, so each row sets them all.
        guide().ReadGuideHistoryFromServer(c.history);
        model().level = c.level;
        unlockEasy(c.easyUnlock);
        model().levelmode["normal"].unlock_level = c.normalUnlock;
        guide().setFightStage(c.fight.first, c.fight.second);
        actions.lists.clear();
        EXPECT_EQ(guide().run(c.type, c.param), c.fires);
        EXPECT_EQ(actions.lists, c.lists);
        EXPECT_EQ(guide().stepText(), c.stepAfter);
    }
}

TEST_F(GuideMatcher, TheFirstFightArmsItsListenersAndSavesEachStepOnce) {
    guide().ReadGuideHistoryFromServer("0_0_0");
    model().level = 0;
    guide().setFightStage(0, 0);
    EXPECT_TRUE(guide().run(TRIGGER_onEnterScene, std::string("FirstFight")));
    // The first run marked entry 1 as done, and the next entry waits for another scene, so the
    // repeat finds nothing to fire.
    EXPECT_FALSE(guide().run(TRIGGER_onEnterScene, std::string("FirstFight"))) << "the same moment twice";
    EXPECT_TRUE(guide().run(TRIGGER_onEnterScene, std::string("FightLayer")));
    ASSERT_EQ(actions.listeners.size(), 3u);
    EXPECT_EQ(actions.listeners[0].first, 2);
    EXPECT_EQ(actions.listeners[0].second, (GuideReceiver{1, 3}));
    EXPECT_EQ(actions.listeners[2].first, 5);
    EXPECT_EQ(actions.listeners[2].second, (GuideReceiver{1, 5}));
    // Three moments were run but only two fired, and each of those sent one step.
    EXPECT_EQ(stepsSent(), (std::vector<std::string>{"1_1_0", "1_2_0"}));
    EXPECT_EQ(model().guide_step, "1_2_0") << "the model keeps the step sent last";
    EXPECT_EQ(server().player(model().playerid)->guide_step, "1_2_0");

    // Starts the count afresh, so that the steps below belong to the end of class 1 alone.
    server().clearRecords();
    guide().ReadGuideHistoryFromServer("1_11_0");
    EXPECT_TRUE(guide().run(TRIGGER_finishGuide, 2011));
    EXPECT_EQ(actions.lists.back(), 2100);
    EXPECT_EQ(stepsSent(), std::vector<std::string>{"0_0_1"}) << "the finishing entry sends its step once";
    // Class 1 has already been closed by the entry above and class 7 was never begun, so neither
    // call has a class to finish.
    guide().finishGuideClass(1);
    guide().finishGuideClass(7);
    EXPECT_TRUE(stepsSent().size() == 1) << "finishing a class not in progress sends nothing";
}

// A bad text is refused as a whole and no part of it is kept: "1_2" does not resume class 1. The
// samples cover missing, surplus and empty fields, a letter, a sign, a trailing space and a number
// too large for an int. In "1_100_0" the middle number is what is refused, since histories such as
// 0_0_230 show that the last one may pass 100.
TEST_F(GuideMatcher, AMalformedStepTextStartsANewTutorial) {
    for (const char* text :
         {"", "1_2", "1_2_3_4", "a_0_0", "1__2", "-1_0_0", "1_2_3 ", "1_100_0", "1_99999999999_0"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(GuideTable::parseStep(text).has_value());
        guide().ReadGuideHistoryFromServer(text);
        EXPECT_EQ(guide().stepText(), "0_0_0");
        // step still returns the raw text as it was read, while stepText is written from the
        // progress actually in force.
        EXPECT_EQ(guide().step(), text);
    }
    EXPECT_TRUE(game_.log().contains("is not three numbers; starting from 0_0_0"));
    auto p = GuideTable::parseStep("5_3_4");
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->guideClassID, 5);
    // The middle number stands for a whole range: 3 is expanded to entries 1, 2 and 3, not to
    // entry 3 alone.
    EXPECT_EQ(p->guideIDs, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(p->lastFinishGuideClassID, 4);
}

}  // namespace
