// The home screen over the battle stage: the difficulty panel, the chapter
// pop-up, the quick idle, the automatic-skill toggle and the XP buttons, played
// through the real switcher, stage and touch dispatcher against the local server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "HomeTest.h"
#include "controller/level_manager.h"
#include "controller/storage.h"
#include "data/constants.h"
#include "engine/armature/ArmatureNode.h"
#include "engine/ui/LoadingBar.h"
#include "fight/FightCharacter.h"
#include "fight/FightManager.h"
#include "model/device_keys.h"
#include "view/Layer/FightLayer.h"
#include "view/Layer/FightResultLayer.h"
#include "view/Layer/HangupSummary.h"
#include "view/Layer/SmallFightLayer.h"
#include "view/Sprite/SkillButtons.h"

namespace {

using hometest::HomeTest;

// Finding this path is also how the tests tell that the quick idle pop-up has been built.
constexpr const char* kQuickSure = "quick_fight/Popup_small/panel_back/button_sure";

// Two copies of the player are in play. The edit given to enterGame() changes the server's before
// login, while model() is the client's. A test that writes to model() directly makes the two
// disagree on purpose.
class FightLayerTest : public HomeTest {
protected:
    FightLayer* home() const { return FightLayer::getInstance(); }
    void settle() { game_.advance(0.3); }  // a boxed notice shows after its fade
    // Chapter one's last stage on easy, its boss beaten; `status` chapters open.
    static void atChapterEnd(devserver::Player& p, int status) {
        p.cur_stayin_level = 10;
        p.levelmode[data::Difficulty::Easy] = {11, 10, status, 0};
    }
    // Puts the boss button into its next-chapter state and taps it. Whether the pop-up came up is
    // left to the caller, because the refusal test goes through here too.
    void openChapterPop() {
        home()->updateFightButtonStatus(FIGHTBUTTON_NEXTCHAPTER);
        ASSERT_TRUE(game_.tap("panel_button/boss"));
        settle();
    }
};

TEST_F(FightLayerTest, TheDifficultyChoiceSendsSelectCurmodeOnlyForAnOpenOtherDifficulty) {
    // Opens Normal only. Easy is the difficulty in use and Hard stays closed, which gives one
    // difficulty for each outcome in the table.
    enterGame([](devserver::Player& p) { p.levelmode[data::Difficulty::Normal].status = 1; });
    ASSERT_NE(home(), nullptr);
    EXPECT_EQ(active(), "FightLayer");
    struct Case {
        int mode;
        const char* notice;  // "" for none
        int sent;            // "select_curmode" requests so far
        int curMode;
    };
    // The order matters: `sent` is a running total, and the last case changes the difficulty in
    // use, so a row placed after it would start from Normal.
    const Case cases[] = {
        {data::MODE_EASY, "", 0, data::MODE_EASY},                        // the one in use: closes
        {data::MODE_HARD, "通关中等难度第一章解锁", 0, data::MODE_EASY},  // closed: answered at once
        {data::MODE_NORMAL, "", 1, data::MODE_NORMAL},                    // open: sent and taken
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(game_.tap("panel_select_stage/button_select"));
        EXPECT_TRUE(home()->isModePanelOpen());
        ASSERT_TRUE(game_.tap("panel_select_stage/panel_choose/button_" + std::to_string(c.mode)));
        // Only the open difficulty has an answer to wait for; in the other two cases nothing is
        // sent. The 0.3 s that follow let the panel finish closing before its visibility is read.
        ASSERT_TRUE(runUntil([&] { return !home()->isModePanelWaiting(); }));
        game_.advance(0.3);
        EXPECT_FALSE(home()->isModePanelOpen());
        EXPECT_FALSE(game_.find("panel_select_stage/panel_choose")->isVisible());
        EXPECT_FALSE(game_.find("panel_select_stage/panel_choose/panel")->isVisible());
        EXPECT_EQ(received("select_curmode").size(), size_t(c.sent));
        EXPECT_EQ(model().curMode, c.curMode);
        if (*c.notice) {
            EXPECT_EQ(blockWord(), c.notice);
        }
    }
    EXPECT_EQ(received("select_curmode")[0].fields.getInteger("mode"), data::MODE_NORMAL);
}

TEST_F(FightLayerTest, TheChapterFlowRefusesWithoutOpeningItsPopup) {
    enterGame();
    struct Case {
        int curLevel;
        int status;
        const char* notice;
        int stateAfter;
    };
    // In the second row stage 20 ends chapter two and only two chapters are open, so there is no
    // third to go to. The same status at stage 10 would open the pop-up, as the next tests do. The
    // third row has chapters to spare, so only its stage number can turn it into a boss fight.
    const Case cases[] = {
        {1000, 200, "当前已达到最后一章", FIGHTBUTTON_NEXTCHAPTER},
        {20, 2, "该难度下一章节尚未解锁", FIGHTBUTTON_NEXTCHAPTER},
        {15, 9, "", FIGHTBUTTON_FIGHTBOSS},  // not a chapter's end: a boss fight instead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curLevel);
        // These writes reach the client's model only. The refusals are therefore the client's own,
        // and the empty request list after the loop confirms that the server was never asked.
        model().curLevel = c.curLevel;
        model().levelmode[data::MODE_KEY.at(data::MODE_EASY)].status = c.status;
        openChapterPop();
        EXPECT_EQ(game_.find(FightLayer::kChapterName), nullptr);
        EXPECT_EQ(home()->fightButtonStatus(), c.stateAfter);
        EXPECT_TRUE(home()->bossButton()->isBright());
        if (*c.notice) {
            EXPECT_EQ(blockWord(), c.notice);
        }
    }
    EXPECT_TRUE(received("unlock_next_chapter").empty());
}

TEST_F(FightLayerTest, TheChapterPopupUnlocksTheNextChapterAndStaysOpenOnARefusal) {
    // Every core locked: the server counts the base point only, below the stage's 113.
    enterGame([](devserver::Player& p) {
        atChapterEnd(p, 2);
        for (auto& core : p.cores) core.unlocked = false;
    });
    // Checks that the server's edit arrived. The later check that curLevel is still 10 means
    // nothing unless it started there.
    ASSERT_EQ(model().curLevel, 10);
    // The client thinks the squad strong enough; the server's own count decides.
    model().basicmodel.science_point = 1000;
    openChapterPop();
    ASSERT_NE(game_.find(FightLayer::kChapterName), nullptr);
    EXPECT_FALSE(home()->bossButton()->isBright());
    EXPECT_EQ(labelsShowing("失控的机械怪物占领了体育馆，先从这里把它们赶出去吧！"), 1);
    EXPECT_EQ(labelsShowing("打破屏障，解锁章节！"), 1);

    // Refused: the pop-up stays, its button takes a new tap, and it closes by its outer area.
    ASSERT_TRUE(game_.tap(std::string(FightLayer::kChapterName) + "/bg/button"));
    // The button went dim when the pop-up opened, so its lighting up again marks the arrival of
    // the refusal. The pop-up can't serve as that sign, because it stays.
    ASSERT_TRUE(runUntil([&] { return home()->bossButton()->isBright(); }));
    EXPECT_EQ(received("unlock_next_chapter").size(), 1u);
    EXPECT_NE(game_.find(FightLayer::kChapterName), nullptr);
    EXPECT_EQ(model().curLevel, 10);
    game_.tapAt({20, 300});  // the pop-up's outer area
    settle();
    EXPECT_EQ(game_.find(FightLayer::kChapterName), nullptr);
    EXPECT_TRUE(home()->bossButton()->isBright());
}

TEST_F(FightLayerTest, TheChapterPopupOpensTheNextChapterWhenTheServerAgrees) {
    enterGame([](devserver::Player& p) {
        atChapterEnd(p, 2);
        // The counterpart of the refusal: the chapter's end is the same, but every core is
        // unlocked with 30 extra, which lifts the server's count over what the stage asks. The
        // client's own points are left as the login brought them.
        for (auto& core : p.cores) {
            core.unlocked = true;
            core.extra = 30;
        }
    });
    openChapterPop();
    ASSERT_NE(game_.find(FightLayer::kChapterName), nullptr);
    ASSERT_TRUE(game_.tap(std::string(FightLayer::kChapterName) + "/bg/button"));
    // Here the pop-up's going is the sign of success. The request names stage 10, the one just
    // finished, and the client moves on to 11.
    ASSERT_TRUE(runUntil([&] { return game_.find(FightLayer::kChapterName) == nullptr; }));
    EXPECT_EQ(received("unlock_next_chapter")[0].fields.getInteger("level"), 10);
    EXPECT_EQ(model().curLevel, 11);
    EXPECT_TRUE(home()->bossButton()->isBright());
}

// One use of the quick idle: how many were already used, the diamonds in hand, what the pop-up
// shows, and whether tapping the confirm sends a request.
struct QuickCase {
    int used;
    int64_t diamonds;
    const char* shown;  // a text of the pop-up; "" for none
    bool sent;
};

class QuickIdleTest : public FightLayerTest, public ::testing::WithParamInterface<QuickCase> {};

// The pop-up's own guards keep the confirm from a use that cannot go ahead; what is sent, the
// server answers, and the button stays dim until the summary ends.
TEST_P(QuickIdleTest, PricesAndRefusals) {
    const QuickCase c = GetParam();
    enterGame([&](devserver::Player& p) {
        p.diamond = c.diamonds;
        p.quick_pass_used = c.used;
        // Integer division turns the seconds into a day number, 19675. It is set together with the
        // used count so that the count has a day to belong to.
        p.quick_pass_day = 1700000000 / 86400;
    });
    ASSERT_TRUE(game_.tap("panel_button/fast_hook"));
    ASSERT_TRUE(runUntil([&] { return game_.find(kQuickSure) != nullptr; }));
    game_.stepFrames(20);
    EXPECT_FALSE(home()->quickButton()->isBright());
    if (*c.shown) {
        EXPECT_GE(labelsShowing(c.shown), 1);
    }
    // The confirm is tapped in the refused cases too. After a second, the number of requests tells
    // whether the pop-up held the tap back.
    ASSERT_TRUE(game_.tap(kQuickSure));
    game_.advance(1);
    EXPECT_EQ(received("quick_pass_level").size(), c.sent ? 1u : 0u);
    if (c.used >= 5) {
        EXPECT_EQ(labelsShowing("护肝护肝，明日再来"), 1);
    }
    // From here on only uses that were sent are followed: the cover and the clock, the summary,
    // its confirm, and the price taken.
    if (!c.sent) return;
    EXPECT_NE(game_.find(FightLayer::kQuickCoverName), nullptr);
    auto* clock = dynamic_cast<engine::ArmatureNode*>(game_.find(FightLayer::kClockName));
    ASSERT_TRUE(clock && clock->hasArmature());
    EXPECT_EQ(clock->getLocalZOrder(), FightLayer::kClockZ);
    EXPECT_EQ(clock->getCurrentAnimation(), FightLayer::kClockAnimation);
    const float hand = clock->getBone("hand_long")->getRotation();
    game_.stepFrames(6);  // the long hand: three turns in 1.8 s, 10 degrees a frame
    // Adding 360 before fmod keeps the difference positive when the angle wraps: from 350 to 50 is
    // -300, plus 360 gives 60. Without a wrap, 20 to 80 gives 420, which is 60 again.
    EXPECT_NEAR(std::fmod(clock->getBone("hand_long")->getRotation() - hand + 360, 360), 60, 1e-2);
    game_.advance(2.5);
    EXPECT_EQ(game_.find(FightLayer::kQuickCoverName), nullptr);
    EXPECT_EQ(game_.find(FightLayer::kClockName), nullptr) << "it faded out with the cover";
    EXPECT_EQ(labelsShowing(hangup_summary::kQuickCaption), 1);
    // The cover and the clock have gone but the summary is still to be confirmed, so the button
    // must not light up yet.
    EXPECT_FALSE(home()->quickButton()->isBright());
    ASSERT_TRUE(runUntil([&] { return game_.find(hangup_summary::kResultName) != nullptr; }, 20));
    game_.stepFrames(30);
    ASSERT_TRUE(game_.tap(std::string(hangup_summary::kResultName) + "/" + FightResultLayer::kRootName + "/" +
                          FightResultLayer::kConfirmName));
    game_.stepFrames(2);
    EXPECT_TRUE(home()->quickButton()->isBright());
    // The first use is free, then the price rises by 60 every second use. The division drops the
    // remainder: one or two used cost 60, three or four cost 120. The case with three used starts
    // with 120 diamonds and ends with none.
    EXPECT_EQ(model().diamond, c.diamonds - (c.used == 0 ? 0 : 60 * ((c.used + 1) / 2)));
}

// The amounts sit on the edge of the price: 59 is one short of 60, and 120 is just enough. The
// last row has diamonds to spare, so only the five uses can stop it.
INSTANTIATE_TEST_SUITE_P(FightLayer, QuickIdleTest,
                         ::testing::Values(QuickCase{0, 0, "本次免费", true}, QuickCase{1, 59, "60", false},
                                           QuickCase{3, 120, "120", true}, QuickCase{5, 999, "", false}));

TEST_F(FightLayerTest, QuickIdleSpendsOnlyWhenTheTouchEndsOnTheConfirm) {
    enterGame([](devserver::Player& p) { p.diamond = 500; });
    ASSERT_TRUE(game_.tap("panel_button/fast_hook"));
    ASSERT_TRUE(runUntil([&] { return game_.find(kQuickSure) != nullptr; }));
    game_.stepFrames(20);
    // The point is worked out before the press, so the release can be placed well away from the
    // button in both directions.
    const engine::Vec2 sure = game_.worldCentre(*game_.find(kQuickSure));
    game_.touchDown(sure);
    // Holding the finger down for a whole second must send nothing; the request belongs to the
    // release.
    game_.advance(1);
    EXPECT_TRUE(received("quick_pass_level").empty());
    game_.touchUp({sure.x + 300, sure.y + 300});  // let go elsewhere: nothing
    game_.advance(1);
    EXPECT_TRUE(received("quick_pass_level").empty());
    // An ordinary tap at the end shows that the confirm does work, so the silence before it came
    // from how the touches ended.
    ASSERT_TRUE(game_.tap(kQuickSure));
    ASSERT_TRUE(runUntil([&] { return !received("quick_pass_level").empty(); }));
}

TEST_F(FightLayerTest, AQuickIdleRefusedByTheServerLightsTheButtonAgain) {
    enterGame();
    // Replaces the server's handler with one that returns a default-made answer, which the client
    // takes as a refusal. It is in place before the pop-up opens, so the tap on the confirm can't
    // reach the usual handler.
    server().on<proto::quick_pass_level>([](devserver::Context&, const proto::quick_pass_level::Request&) {
        return proto::quick_pass_level::Answer{};
    });
    ASSERT_TRUE(game_.tap("panel_button/fast_hook"));
    ASSERT_TRUE(runUntil([&] { return game_.find(kQuickSure) != nullptr; }));
    ASSERT_TRUE(game_.tap(kQuickSure));
    ASSERT_TRUE(runUntil([&] { return home()->quickButton()->isBright(); }));
    EXPECT_EQ(labelsShowing("今日次数不足"), 1);
}

TEST_F(FightLayerTest, TheQuickIdleGateNamesItsStage) {
    enterGame([](devserver::Player& p) { p.levelmode[data::Difficulty::Easy].level = 4; });
    data::initConstants(true);
    ASSERT_TRUE(game_.tap("panel_button/fast_hook"));
    settle();
    // The expected words are built from the same constant the game reads, so the test goes on
    // holding if the gate moves to another stage.
    EXPECT_EQ(blockWord(),
              "通关第" + gateLabel(data::unlockGates().UNLOCK_QUICK_FIGHT) + "关后解锁快速挂机！");
    EXPECT_TRUE(home()->quickButton()->isBright());
    game_.advance(1);
    // Behind the gate the client doesn't even ask how many uses are left.
    EXPECT_TRUE(received("get_quick_pass_used_time").empty());
    // The constants are shared by the whole program, so they are set back for the tests that run
    // after this one.
    data::initConstants(false);
}

TEST_F(FightLayerTest, TheToggleStoresFightautoAndTheArenaKeepsItsChoice) {
    enterGame();
    EXPECT_FALSE(home()->autoFight());
    ASSERT_TRUE(game_.tap("model"));
    settle();
    EXPECT_TRUE(home()->autoFight());
    EXPECT_TRUE(model().autoXP);
    // The fallback is the opposite of the value expected, here and in the reads below. A key that
    // was never stored would therefore fail the check instead of passing by its default.
    EXPECT_TRUE(storage::keyValues().getBool(FIGHTAUTO_STORAGE_KEY, false));
    EXPECT_EQ(blockWord(), "战斗模式已切换为自动");
    // Gives the first notice time to go, so that blockWord() reads the second one's text.
    game_.advance(2.5);
    ASSERT_TRUE(game_.tap("model"));
    settle();
    EXPECT_FALSE(storage::keyValues().getBool(FIGHTAUTO_STORAGE_KEY, true));
    EXPECT_EQ(blockWord(), "战斗模式已切换为手动");

    // Set from outside (around arena fights): nothing stored.
    home()->updateFighttypeAuto(true);
    EXPECT_TRUE(model().autoXP);
    EXPECT_FALSE(storage::keyValues().getBool(FIGHTAUTO_STORAGE_KEY, true));
}

TEST_F(FightLayerTest, TheSkillBarOfATenSecondCooldown) {
    struct Case {
        double elapsed;
        double percent;
    };
    // The bar shows the elapsed share of the cool-down, 5.5 s of 10 being 55. Zero is the
    // exception and reads as full, and a cool-down of zero gives 100 as well.
    const Case cases[] = {{0, 100}, {1, 10}, {5.5, 55}, {10, 100}};
    for (const Case& c : cases)
        EXPECT_NEAR(FtLayerupdate::barPercent(c.elapsed, 10), c.percent, 1e-9) << c.elapsed;
    EXPECT_EQ(FtLayerupdate::barPercent(0, 0), 100);
}

TEST_F(FightLayerTest, OneXPButtonPerFighterSlotOneOnTheRight) {
    // Buttons stand 150 apart, centred on x 320, with slot 1 furthest right. Three give 470, 320
    // and 170; two give 320 + 75 = 395 and 320 - 75 = 245; one stands at 320 itself.
    EXPECT_EQ(SkillButtons::slotX(1, 3), 470);
    EXPECT_EQ(SkillButtons::slotX(2, 3), 320);
    EXPECT_EQ(SkillButtons::slotX(3, 3), 170);
    EXPECT_EQ(SkillButtons::slotX(1, 2), 395);
    EXPECT_EQ(SkillButtons::slotX(2, 2), 245);
    EXPECT_EQ(SkillButtons::slotX(1, 1), 320);

    enterGame();
    // Gives the stage time to bring the three fighters in, since the buttons are built for the
    // squad.
    game_.advance(3);
    const auto& squad = FightManager::getInstance().players();
    ASSERT_EQ(squad.size(), 3u);
    const float xs[] = {470, 320, 170};
    for (int slot = 1; slot <= 3; ++slot) {
        SCOPED_TRACE(slot);
        engine::Button* b = home()->skills().button(slot);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getName(), "button_bigskill" + std::to_string(slot));
        EXPECT_EQ(b->getPositionX(), xs[slot - 1]);
        EXPECT_TRUE(b->isVisible());
        EXPECT_NE(b->getChildByName(SkillButtons::kLightName), nullptr);
    }
    // Two calls within 0.1 s build once.
    engine::Button* first = home()->skills().button(1);
    // Neither call builds at once. They leave a poll pending, and the new buttons are there only
    // after it has run, which 0.2 s covers.
    home()->fightplayersflag();
    home()->fightplayersflag();
    EXPECT_TRUE(home()->skills().isPollPending());
    game_.advance(0.2);
    EXPECT_FALSE(home()->skills().isPollPending());
    EXPECT_NE(home()->skills().button(1), first);
}

// The squad the stage builds at login, before the home screen exists, drives its buttons all the same.
TEST_F(FightLayerTest, TheFirstSquadAfterLoginFillsItsButtons) {
    enterGame();
    game_.advance(3);
    const auto& squad = FightManager::getInstance().players();
    ASSERT_FALSE(squad.empty());
    for (const auto& [slot, id] : squad) {
        SCOPED_TRACE(slot);
        FightCharacter* girl = FightManager::getInstance().find(id);
        ASSERT_NE(girl, nullptr);
        // Each fighter holds the driver that fills her button. The cast gets at its full
        // cool-down, which is needed to work out the elapsed time.
        auto* driver = dynamic_cast<FtLayerupdate*>(girl->ftup.get());
        ASSERT_NE(driver, nullptr);
        engine::Button* button = home()->skills().button(slot);
        ASSERT_NE(button, nullptr);
        auto* bar = dynamic_cast<engine::LoadingBar*>(button->findByPath(SkillButtons::kBarName));
        ASSERT_NE(bar, nullptr);
        // getCD() is the time still left: with a cool-down of 10 and 7 left, 3 s have passed and
        // the bar should be near 30.
        const double elapsed = driver->cd() - girl->getCD();
        // Makes sure that some time has been counted. With nothing elapsed barPercent() gives 100,
        // and the check that the bar is still filling would have no meaning.
        ASSERT_GT(elapsed, 1);
        EXPECT_LT(bar->getPercent(), 100);  // filling over the cool-down since she joined
        // Allows one per cent, because the bar moves in steps and may be slightly behind the
        // fighter's own clock.
        EXPECT_NEAR(bar->getPercent(), FtLayerupdate::barPercent(elapsed, driver->cd()), 1.0);
    }
}

// A death empties the bar, greys the button and drains what was left of the cool-down (10 s when
// none was) by 5 % a tick.
TEST_F(FightLayerTest, ADeathDrainsTheButtonTickByTick) {
    enterGame();
    game_.advance(3);
    const auto& squad = FightManager::getInstance().players();
    ASSERT_TRUE(squad.count(1));
    FightCharacter* girl = FightManager::getInstance().find(squad.at(1));
    ASSERT_NE(girl, nullptr);
    engine::Button* button = home()->skills().button(1);
    ASSERT_NE(button, nullptr);
    auto* bar = dynamic_cast<engine::LoadingBar*>(button->findByPath(SkillButtons::kBarName));
    ASSERT_NE(bar, nullptr);

    // A driver of the test's own on slot 1. Its ticks are called by hand and no frame runs in
    // between, so nothing else moves the bar during the count.
    FtLayerupdate driver(FighterIndex{FightPool::players, 1}, 10);
    // Read before the death is played, because this is the amount the drain starts from.
    const double left = girl->getCD() > 0 ? girl->getCD() : 10;
    driver.unshcedule();
    EXPECT_EQ(bar->getPercent(), 0);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->getColor(), FtLayerupdate::kDeadColor);
    EXPECT_TRUE(driver.isDraining());
    int ticks = 0;
    // The limit only stops a drain that never ends. From 10 s the drain takes 20 ticks.
    while (driver.isDraining() && ticks < 100) {
        driver.drainTick();
        ++ticks;
        // Each tick takes 0.5 s off what was left, shown as a share of 10 s. With 7.2 s left the
        // first tick puts the emptied bar at 67, and the fifteenth would go below zero and is held
        // at 0, which agrees with 7.2 / 0.5 rounded up.
        EXPECT_FLOAT_EQ(bar->getPercent(),
                        static_cast<float>(std::clamp(10 * (left - 0.5 * ticks), 0.0, 100.0)));
    }
    EXPECT_EQ(ticks, static_cast<int>(std::ceil(left / 0.5)));
}

}  // namespace
