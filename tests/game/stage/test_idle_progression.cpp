// The idle progression on a player's story stages, through the driver against
// the in-process server: waves counted to the boss, the boss fought by itself,
// its settlement with the server (accepted, refused, lost on the way), a lost
// boss, and the end of a chapter.
#include <gtest/gtest.h>

#include "StageTest.h"
#include "controller/parse_server.h"
#include "fight/FightCharacter.h"
#include "view/Layer/PopGuideLayer.h"
#include "view/Layer/PopLayer.h"

namespace {

using stagetest::StageTest;

// The player on stage `level` of the easy difficulty, that stage the furthest reached.
auto onStage(int level) {
    return [level](devserver::Player& p) {
        p.levelmode[data::Difficulty::Easy].level = level;
        p.levelmode[data::Difficulty::Easy].curlevel = level;
        p.cur_stayin_level = level;
    };
}

// Nodes of type T under `node`.
template <class T>
int countOf(const engine::Node* node) {
    if (!node) return 0;
    int n = dynamic_cast<const T*>(node) ? 1 : 0;
    for (const engine::Node* child : node->getChildren()) n += countOf<T>(child);
    return n;
}

class IdleProgression : public StageTest {
protected:
    // Every fighter of one side dies by the next frames (the frame update sees the hit points at 0).
    void wipe(const std::map<int, FighterId>& side) {
        for (const auto& [key, id] : side)
            if (FightCharacter* f = fight().find(id)) f->addCurHp(-1e15, true);
    }
    // Runs until the boss team is on the map and fighting.
    void runToBoss() {
        ASSERT_TRUE(fightUntil([&] {
            return fight().isFightingBoss() && !fight().enemies().empty() &&
                   status() == data::FIGHTSTATUS_FIGHTING;
        }));
    }
    // The boss report refused (or its answers lost): nothing applied, the stage refreshed.
    void settleWithoutAnAnswer(bool refused);
};

TEST_F(IdleProgression, AFreshStartCountsItsWavesAndWinsTheBossItFightsByItselfAtThree) {
    enterStage();
    ASSERT_EQ(count(), 0);
    for (int wave = 1; wave <= 2; ++wave) {
        ASSERT_TRUE(fightUntil([&] { return count() == wave; })) << wave;
        EXPECT_EQ(storedCount(), wave);
        EXPECT_FALSE(fight().isFightingBoss());
        EXPECT_EQ(fightButtonLabel(home()->fightButtonStatus(), model()), std::to_string(wave) + "/3 波");
    }
    ASSERT_TRUE(fightUntil([&] { return count() == 3; }));
    EXPECT_EQ(storedCount(), 3);
    // Nobody asked: the boss comes by itself with the third wave won.
    EXPECT_TRUE(fight().isFightingBoss());
    EXPECT_EQ(home()->fightButtonStatus(), FIGHTBUTTON_FIGHTING);
    EXPECT_TRUE(received("pass_boss_level").empty());

    runToBoss();
    wipe(fight().enemies());
    ASSERT_TRUE(fightUntil([&] { return !received("pass_boss_level").empty(); }));
    const auto reports = received("pass_boss_level");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].fields.getInteger("mode"), 1);
    EXPECT_EQ(reports[0].fields.getInteger("level"), 1);
    EXPECT_FALSE(reports[0].fields.getText("token").empty());

    // The answer moves the player on: the reward pop-up, the walk, the next stage with full health.
    ASSERT_TRUE(fightUntil([&] { return model().curLevel == 2; }));
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(storedCount(), 0);
    EXPECT_GE(countOf<PopLayer>(game_.scene()), 1);
    ASSERT_TRUE(
        fightUntil([&] { return status() == data::FIGHTSTATUS_SEARCHING && stage()->cover() == nullptr; }));
    EXPECT_EQ(home()->stageLevel(), 2);
    EXPECT_EQ(fight().players().size(), 3u);
    for (const auto& [slot, id] : fight().players()) {
        const FightCharacter* girl = fight().find(id);
        ASSERT_NE(girl, nullptr);
        EXPECT_EQ(girl->getAttribute("curhp"), girl->getAttribute("hp")) << slot;
    }
}

TEST_F(IdleProgression, TheRewardPopupsFollowUpRunsOnceAndShowsTheStagesTip) {
    // Stage 3 has a tip picture for a won boss.
    enterStageWith(onStage(3));
    ASSERT_TRUE(fightUntil([&] { return count() == 3; }, 200));
    runToBoss();
    wipe(fight().enemies());
    ASSERT_TRUE(fightUntil([&] { return model().curLevel == 4; }));
    // The pop-up closes by itself; its follow-up shows the tip once, whatever closes it.
    ASSERT_TRUE(fightUntil([&] { return PopGuideLayer::getInstance() != nullptr; }, 10));
    EXPECT_EQ(PopGuideLayer::getInstance()->picture(),
              *PopGuideLayer::pictureFor({PopGuideParams::fightsuccess, 3, 1}));
    game_.advance(6);
    EXPECT_EQ(countOf<PopGuideLayer>(game_.scene()), 1);
}

TEST_F(IdleProgression, ALostBossKeepsThreeOfThreeAndWaitsForThePlayer) {
    enterStage();
    ASSERT_TRUE(fightUntil([&] { return count() == 3; }));
    runToBoss();
    wipe(fight().players());
    ASSERT_TRUE(fightUntil([&] { return !fight().isFightingBoss(); }));
    EXPECT_TRUE(received("pass_boss_level").empty());
    // The tip of a lost boss on the first stages.
    ASSERT_TRUE(fightUntil([&] { return PopGuideLayer::getInstance() != nullptr; }, 2));
    EXPECT_EQ(PopGuideLayer::getInstance()->picture(),
              *PopGuideLayer::pictureFor({PopGuideParams::fightfall, 1, 1}));
    // Rebuilt behind the cover: still 3/3, the button asks for the boss.
    ASSERT_TRUE(
        fightUntil([&] { return status() == data::FIGHTSTATUS_SEARCHING && stage()->cover() == nullptr; }));
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(storedCount(), 3);
    EXPECT_EQ(home()->fightButtonStatus(), FIGHTBUTTON_FIGHTBOSS);
    EXPECT_EQ(fightButtonLabel(home()->fightButtonStatus(), model()), "剿灭强敌");
    // Further waves are won without the boss coming by itself.
    const size_t kills = received("pass_level").size();
    ASSERT_TRUE(fightUntil([&] {
        return received("pass_level").size() > kills + 1 && status() == data::FIGHTSTATUS_SEARCHING;
    }));
    EXPECT_FALSE(fight().isFightingBoss());
    EXPECT_EQ(count(), 3);
    // Asked, it comes.
    EXPECT_TRUE(stage()->fightBoss());
    ASSERT_TRUE(fightUntil([&] { return fight().isFightingBoss(); }));
}

// A refused boss report and one whose answer never comes both end in a refresh onto what the
// player model says: nothing applied, the count still complete.
void IdleProgression::settleWithoutAnAnswer(bool refused) {
    enterStage();
    if (refused) {
        server().on("pass_boss_level", [](devserver::Context&, const engine::Record&) {
            return engine::Record{{"result", 0}};
        });
    }
    ASSERT_TRUE(fightUntil([&] { return count() == 3; }));
    runToBoss();
    if (!refused) server().dropNextAnswers(1000);
    wipe(fight().enemies());
    ASSERT_TRUE(fightUntil([&] { return stage()->isSettling(); }));
    ASSERT_TRUE(fightUntil([&] { return !stage()->isSettling(); }, SmallFightLayer::kBossAnswerSeconds + 5));
    if (!refused) server().dropNextAnswers(0);
    ASSERT_TRUE(
        fightUntil([&] { return status() == data::FIGHTSTATUS_SEARCHING && stage()->cover() == nullptr; }));
    EXPECT_EQ(model().curLevel, 1);
    EXPECT_EQ(model().levelmode.at("easy").level, 1);
    EXPECT_EQ(count(), 3);
    EXPECT_FALSE(fight().isFightingBoss());
    EXPECT_EQ(home()->fightButtonStatus(), FIGHTBUTTON_FIGHTBOSS);
    EXPECT_EQ(countOf<PopLayer>(game_.scene()), 0);
}

TEST_F(IdleProgression, ARefusedBossReportRefreshesTheStageAndAppliesNothing) {
    settleWithoutAnAnswer(true);
}

TEST_F(IdleProgression, ALostBossAnswerTimesOutIntoARefresh) {
    settleWithoutAnAnswer(false);
}

TEST_F(IdleProgression, AChaptersLastBossLeadsToTheNextChapter) {
    // Its cores open, the squad is strong enough for the next chapter's first stage.
    enterStageWith([](devserver::Player& p) {
        onStage(10)(p);
        for (auto& core : p.cores) core.unlocked = true;
    });
    EXPECT_EQ(stageLabel(model().curLevel), "1-10");
    ASSERT_TRUE(fightUntil([&] { return count() == 3; }, 200));
    runToBoss();
    wipe(fight().enemies());
    ASSERT_TRUE(fightUntil([&] { return isChapterComplete(model()); }));
    // The squad stays on 1-10; the button offers the next chapter and no boss comes.
    EXPECT_EQ(model().curLevel, 10);
    EXPECT_EQ(home()->fightButtonStatus(), FIGHTBUTTON_NEXTCHAPTER);
    game_.advance(20);
    EXPECT_FALSE(fight().isFightingBoss());
    EXPECT_EQ(home()->fightButtonStatus(), FIGHTBUTTON_NEXTCHAPTER);

    bool unlocked = false;
    parse_server::getInstance().unlockNextChapter(model().curMode, model().curLevel, [&](int result) {
        unlocked = result == 1;
        stage()->unlockNextChapter();
    });
    ASSERT_TRUE(fightUntil([&] { return unlocked; }));
    ASSERT_TRUE(
        fightUntil([&] { return status() == data::FIGHTSTATUS_SEARCHING && stage()->cover() == nullptr; }));
    EXPECT_EQ(model().curLevel, 11);
    EXPECT_EQ(stageLabel(model().curLevel), "2-1");
    EXPECT_EQ(home()->stageLevel(), 11);
    EXPECT_EQ(home()->fightButtonStatus(), FIGHTBUTTON_HANGUP);
}

}  // namespace
