// The moments the game reports to the tutorial with open_guide on: a new player's first fight
// ("FirstFight", then "FightLayer" at "0-0"), the story stages' fights by their keys, the names
// and return codes of the screens.
#include <gtest/gtest.h>

#include <algorithm>

#include "../home/HomeTest.h"
#include "Game.h"
#include "controller/guide/GuideMoments.h"
#include "controller/guide/GuideTable.h"
#include "data/GuideTables.h"
#include "data/constants.h"
#include "fight/FightManager.h"
#include "view/Layer/FightLayer.h"
#include "view/Layer/ModelTalkLayer.h"
#include "view/Layer/TalkLayer.h"
#include "view/Layer/guide/CommonGuide.h"

namespace {

// Each test logs a guest in at a chosen tutorial step, reports moments through guide_moments or
// real screens, then reads two things: the progress kept in GuideTable, and the CommonGuide nodes
// on the scene. The two move separately, since progress can advance while a list is still waiting.
class GuideMoments : public hometest::HomeTest {
protected:
    // Changes a copy of the config and sets it back whole, so the other settings keep their
    // values.
    void guideOn() {
        ConfigTable c = game_.game()->config();
        c.open_guide = true;
        game_.game()->setConfig(c);
    }
    // A player with the tutorial step `step` in the main scene, the tutorial on; `level` is the
    // highest stage she passed (the trigger list's new player has 0).
    void enterWithStep(const std::string& step, int64_t level = 0) {
        // The switch goes on before the login and the main scene, so the moments reported while
        // entering already reach the tutorial.
        guideOn();
        const int64_t id = loginGuestWith([&](devserver::Player& p) {
            p.guide_step = step;
            // The stored level is one above the highest stage passed: a new player (0) is stored
            // as 1.
            p.levelmode[data::Difficulty::Easy].level = level + 1;
        });
        enterMainScene(id);
        game_.stepFrames(1);
    }
    // Collects the direct children of the scene, in child order. Waiting lists have no node here;
    // they show up in waitingLists() instead.
    std::vector<CommonGuide*> guides() {
        std::vector<CommonGuide*> out;
        for (engine::Node* n : game_.scene()->getChildren())
            if (auto* g = dynamic_cast<CommonGuide*>(n)) out.push_back(g);
        return out;
    }
    bool playing(int listId) {
        for (CommonGuide* g : guides())
            if (g->listId() == listId) return true;
        return false;
    }
    // Playing, or waiting for the list on screen.
    bool opened(int listId) {
        const std::vector<int> waiting = CommonGuide::waitingLists();
        return playing(listId) || std::find(waiting.begin(), waiting.end(), listId) != waiting.end();
    }
    // Ends the talk a guide plays, line by line as a player taps.
    void endTalkOf(CommonGuide* guide) {
        for (engine::Node* n : guide->getChildren()) {
            if (auto* talk = dynamic_cast<TalkLayer*>(n)) {
                // The bound of 100 lines keeps a talk that never empties from hanging the test.
                // The return after the loop matters too: the talk's end may change the guide's
                // children, so the walk over them must not go on.
                for (int i = 0; i < 100 && !talk->dialogTabel.empty() && talk->getParent(); ++i) {
                    talk->waitPrintText = false;
                    talk->ShowNext();
                }
                return;
            }
            if (auto* talk = dynamic_cast<ModelTalkLayer*>(n)) {
                for (int i = 0; i < 100 && talk->finishCallBack; ++i) {
                    // Each round lets 1.1 s of game time pass before the next line, so a long talk
                    // also moves the fight and the guide's own waits forward.
                    game_.advance(1.1);
                    talk->Say();
                }
                return;
            }
        }
        // This records a failure without stopping the test, so the caller's later checks still
        // run.
        ADD_FAILURE() << "the guide plays no talk";
    }
    GuideTable& guide() { return GuideTable::getInstance(); }
};

// Follows one fight through its holds: held by 99010's first talk, running until turn 2, held
// again by 2303, then running to turn 4. The waits are tuned to the lists' delays, so changing one
// shifts those after it.
TEST_F(GuideMoments, ANewPlayersFirstFightOpensItsListHoldsTheFightAndLocksTheDifficulty) {
    enterWithStep("0_0_0");
    game_.stepFrames(5);
    ASSERT_TRUE(playing(99010)) << "entering the first fight (0-0) opens 99010";
    EXPECT_EQ(guide().progress().guideClassID, 1);
    EXPECT_EQ(guide().progress().guideIDs, (std::set<int>{1, 2})) << "FirstFight, then the fight entry";
    EXPECT_TRUE(guide_moments::inFirstFight());
    EXPECT_FALSE(FightManager::getInstance().isLooping()) << "the fight waits for the talk before it";

    CommonGuide* first = nullptr;
    for (CommonGuide* g : guides())
        if (g->listId() == 99010) first = g;
    ASSERT_NE(first, nullptr);
    endTalkOf(first);
    game_.stepFrames(2);
    EXPECT_TRUE(FightManager::getInstance().isLooping()) << "the begin-fight hook lets the fight go on";
    auto* select = dynamic_cast<engine::Widget*>(game_.find("panel_select_stage/button_select"));
    ASSERT_NE(select, nullptr);
    EXPECT_FALSE(select->isEnabled()) << "no difficulty change while the listeners are armed";

    // Turn 2: list 2303 holds the fight, first while it waits for 99010's second talk to end.
    game_.advance(2.1);
    // 99010's second talk starts 2.2 s after its first ends. Two frames and 2.1 s fall just short
    // of that, so 99010 is still up and 2303 has to queue, yet the fight is already held.
    EXPECT_EQ(CommonGuide::waitingLists(), std::vector<int>{2303});
    EXPECT_FALSE(FightManager::getInstance().isLooping());
    game_.advance(0.2);
    // The pointer is still good because 99010 has this last talk to play. Once it ends the list
    // goes, so the players are collected afresh below.
    endTalkOf(first);
    game_.stepFrames(1);
    CommonGuide* taught = nullptr;
    for (CommonGuide* g : guides())
        if (g->listId() == 2303) taught = g;
    ASSERT_NE(taught, nullptr) << "turn 2 opens 2303";
    EXPECT_FALSE(FightManager::getInstance().isLooping());
    // 2303 opens with a talk after 0.2 s, and its highlight comes 0.5 s after that talk; 0.3 s and
    // 0.6 s step past each.
    game_.advance(0.3);
    endTalkOf(taught);
    game_.advance(0.6);
    ASSERT_TRUE(taught->center().has_value());
    game_.touchDown(*taught->center());
    game_.touchUp(*taught->center());
    game_.stepFrames(2);
    EXPECT_FALSE(playing(2303));
    EXPECT_TRUE(FightManager::getInstance().isLooping()) << "the fight goes on once the list is done";
    EXPECT_FALSE(playing(2304));
    game_.advance(4.1);
    EXPECT_TRUE(playing(2304)) << "turn 4, counted while the fight ran";
}

TEST_F(GuideMoments, StoryStagesReportTheirKeysAndAPlayerPastTheFirstClassHasNoFirstFight) {
    enterWithStep("0_0_204");
    EXPECT_FALSE(guide().firstFightAhead());
    EXPECT_FALSE(guide_moments::inFirstFight());

    // Calls the report directly, with no fight behind it. The player's last finished class is 204,
    // so key 205 is the next one.
    guide_moments::fightEntered(1, 205);
    game_.stepFrames(1);
    EXPECT_TRUE(playing(102050));
    EXPECT_EQ(guide().progress().lastFinishGuideClassID, 205) << "an enter-only class ends with its entry";
    guide_moments::fightLeft(1, 205);
    EXPECT_EQ(guides().size(), 1u) << "leaving stage 205 runs no entry";

    guide_moments::fightLeft(1, 235);
    game_.stepFrames(1);
    EXPECT_EQ(CommonGuide::waitingLists(), std::vector<int>{102359})
        << "an exit-only class runs when its stage is left; its list waits for 102050's end";
    // The class counts as finished when its entry fires, although list 102359 has not been shown
    // yet.
    EXPECT_EQ(guide().progress().lastFinishGuideClassID, 235);
}

// The order of the codes is part of the result, because a return fires only the first code that
// fits. A screen without codes gives an empty list.
TEST_F(GuideMoments, AScreenLeftReportsItsSystemsReturnCodesInOrder) {
    const std::vector<std::pair<std::string, std::vector<int>>> cases = {{"EquipLayer", {301, 320, 340}},
                                                                         {"FightLayer", {211, 250, 251}},
                                                                         {"MainLayer", {101}},
                                                                         {"BagLayer", {}}};
    for (const auto& [screen, codes] : cases)
        EXPECT_EQ(guide_moments::systemBackCodes(screen), codes) << screen;
}

TEST_F(GuideMoments, TheFirstClassAfterTheFightFollowsTheScreensByTheirTutorialNames) {
    // Class 1 past its fight (ids 1 to 6), the player at the highest stage 0.
    enterWithStep("1_6_0");
    openHub();
    EXPECT_TRUE(playing(3000)) << "the hub is MainLayer0";
    EXPECT_TRUE(guide().progress().guideIDs.count(7));
    guide_moments::screenLeft("EquipLayer");
    EXPECT_TRUE(guide().progress().guideIDs.count(9)) << "the first return code that fits (301) fires";
    EXPECT_FALSE(guide().progress().guideIDs.count(10)) << "one return, one entry";
    guide_moments::screenLeft("EquipLayer");
    EXPECT_TRUE(guide().progress().guideIDs.count(10));
    switchTo("FightLayer");
    // Uses opened() rather than playing(), because nothing has ended list 3000 from the hub and
    // 2011 may have to queue behind it.
    EXPECT_TRUE(opened(2011)) << "the home screen entered from another screen is ChooseLayer";
}

}  // namespace
