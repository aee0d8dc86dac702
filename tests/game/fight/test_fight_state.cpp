// The battle controller: start positions, the state machine frame by frame,
// the held-back squad changes and the one loop.
#include <cmath>

#include "game/fight/FightTest.h"

namespace {

using fighttest::EnemySpec;
using fighttest::unit;

// Drives the battle controller on the test stage and checks which state it reaches after a given
// number of frames. A test puts a squad in and starts the loop, then forces FIGHTING with a wave
// or sets another state by hand, deals killing blows and steps frames. A death between frames
// moves no state by itself: the controller reacts on the next frame, so the expected counts are
// steps of the state machine. A finished wave passes through ENDFIGHT before its outcome, and the
// stage's counters follow one frame after that. Held squad changes are checked along the same
// path.
class FightStateTest : public FightTest {
protected:
    // A squad in slots 1..n, placed, the loop running, searching.
    std::vector<FighterId> squad(int n, double hp = 1000, double damage = 100) {
        // Ids come back in slot order, so ids[0] stands in slot 1. After releaseAllCharacter a
        // test has to call this again, since the release also stops the loop that mainloop()
        // starts here.
        std::vector<FighterId> ids;
        for (int slot = 1; slot <= n; ++slot) ids.push_back(stage().addPlayer(unit(hp, damage), slot));
        fight().initPlayerPos();
        fight().mainloop();
        return ids;
    }
    // A wave spawned at once and fought: the state machine in FIGHTING.
    std::vector<FighterId> fighting(std::vector<EnemySpec> wave) {
        // Ids keep the order of the wave, which lets a test pick out one enemy by its index.
        // Setting FIGHTING directly skips the walk and PREFIGHTING, so neither adds to the frame
        // counts.
        std::vector<FighterId> ids;
        for (const EnemySpec& e : wave) ids.push_back(stage().addEnemy(e));
        fight().setFightStatus(data::FIGHTSTATUS_FIGHTING);
        return ids;
    }
    // One blow far above the hit points used here (1000 at most) is enough. No frame runs, so
    // several kills in a row fall into the same frame for the controller.
    void kill(FighterId id) {
        DamageOrder order;
        order.damage = 1e9;
        fight().find(id)->beHitted(order);
    }
    // Frames until the fight reaches `status`; how many it took, or -1 within `limit`.
    int framesUntil(int status, int limit = 600) {
        // A frame runs before each look at the state, so the smallest result is 1, even if the
        // fight was already in `status` at the call.
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (fight().getFightStatus() == status) return n;
        }
        return -1;
    }
};

// One squad and where it should stand: ranges[i] belongs to the player in slot i + 1, and
// expected[i] to the same player. The z order is held as a double and cast back to int for the
// comparison.
struct BandCase {
    std::vector<double> ranges;
    std::vector<std::array<double, 3>> expected;  // x, y, z in slot order
};

// The range picks the x: up to 150 gives -50, 180 to 360 gives -250, and 361 or more gives -300 in
// these cases. Players sharing a band spread along the diagonal: one alone stays in the middle
// with order 6, two take the outer places (orders 3 and 9), three take all of them.
TEST_F(FightStateTest, SquadsStandByTheirRangeInBandsAndSlots) {
    // About 21.2 on each axis, a diagonal step of roughly 30. The divisor must stay 1.414: the
    // exact root of two would shift the result by about 0.003, far over the 1e-9 tolerance below.
    const double d = 30 / 1.414;
    const std::vector<BandCase> cases = {
        {{68, 68, 68}, {{-50 + d, 130 + d, 3}, {-50, 130, 6}, {-50 - d, 130 - d, 9}}},
        {{100, 400}, {{-50, 130, 6}, {-300, 130, 6}}},
        {{150, 360, 361}, {{-50, 130, 6}, {-250, 130, 6}, {-300, 130, 6}}},
        {{200, 180}, {{-250 - d, 130 - d, 9}, {-250 + d, 130 + d, 3}}},  // the smaller range in slot 1
        {{-1, 0}, {{0, 130, 5}, {-50, 130, 6}}},                         // a negative range is not moved
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.ranges));
        // Clears the players of the previous case, whose slots are filled again from 1.
        fight().releaseAllCharacter();
        std::vector<FighterId> ids;
        for (size_t i = 0; i < c.ranges.size(); ++i)
            ids.push_back(stage().addPlayer(unit(100, 10, c.ranges[i]), int(i) + 1));
        fight().initPlayerPos();
        for (size_t i = 0; i < ids.size(); ++i) {
            FightCharacter* f = fight().find(ids[i]);
            EXPECT_NEAR(f->positionX(), c.expected[i][0], 1e-9);
            EXPECT_NEAR(f->positionY(), c.expected[i][1], 1e-9);
            EXPECT_EQ(f->zOrder(), int(c.expected[i][2]));
            // The diagonal step cancels out in the standard position: for slot 1 of the first
            // case, (-50 + d) - d is -50 again. So everyone in a band has the same standard
            // position, whatever her height.
            if (c.ranges[i] >= 0) {
                EXPECT_NEAR(f->getStandardPosition(), c.expected[i][0] - (c.expected[i][1] - 130), 1e-9);
            }
        }
    }
    // Arena foes start right of the screen, drawn behind the squad's orders.
    const FighterId foe = stage().addEnemy(EnemySpec{unit(100, 10, 400)});
    // Enemies get their start from a separate call; initPlayerPos() above has placed the players
    // only.
    fight().initEnemyPos();
    EXPECT_NEAR(fight().find(foe)->positionX(), 1790, 1e-9);
    EXPECT_EQ(fight().find(foe)->zOrder(), 5);
}

// The standard position is x minus the height above 130: (300, 130) gives 300 and (300, 120) gives
// 310. The interval check is closed at both ends, so a shared end at 10 is a crash and a gap of
// 0.001 is not.
TEST_F(FightStateTest, LanesAndIntervals) {
    const FighterId a = stage().addPlayer(unit(100, 10), 1);
    const FighterId b = stage().addPlayer(unit(100, 10), 2);
    fight().find(a)->setPosition(300, 130);
    fight().find(b)->setPosition(300, 120);  // 10 lower: 10 further on the lane
    EXPECT_DOUBLE_EQ(fight().find(b)->getStandardPosition() - fight().find(a)->getStandardPosition(), 10);
    EXPECT_TRUE(fightSpriteCrash({0, 10}, {10, 20}));  // touching ends count
    EXPECT_FALSE(fightSpriteCrash({0, 10}, {10.001, 20}));
}

TEST_F(FightStateTest, AWaveIsCalledOnceTheSquadHasWalkedExactlyTheSearchDistance) {
    squad(1);
    fight().setSearchDistance(10);  // 2 px a frame: five frames of walking
    stage().waves = {{EnemySpec{unit(100, 10), 800}}};
    EXPECT_EQ(framesUntil(data::FIGHTSTATUS_PREFIGHTING), 6);  // the first frame only starts the walk
    // One more frame spawns the wave and turns both the battle and the player to FIGHTING.
    EXPECT_EQ(framesUntil(data::FIGHTSTATUS_FIGHTING), 1);
    EXPECT_EQ(stage().wavesSpawned, 1);
    EXPECT_EQ(fight().livingEnemies(), 1);
    EXPECT_EQ(fight().find(fight().players().at(1))->getStatus(), data::STATUS_FIGHTING);
}

// Only the second player is busy, and a wave is ready on the stage, so her status alone keeps the
// battle in PREFIGHTING. Each of the three statuses is tried with a fresh squad.
TEST_F(FightStateTest, TheWaveWaitsForEveryPlayerToBeFree) {
    for (int status : {data::STATUS_WAITING, data::STATUS_ENDFIGHT, data::STATUS_FIGHTING}) {
        SCOPED_TRACE(status);
        fight().releaseAllCharacter();
        const auto ids = squad(2);
        stage().waves = {{EnemySpec{unit(100, 10), 800}}};
        fight().setFightStatus(data::FIGHTSTATUS_PREFIGHTING);
        fight().find(ids[1])->setStatus(status);
        frames(1);
        EXPECT_EQ(fight().getFightStatus(), data::FIGHTSTATUS_PREFIGHTING);
    }
}

// An empty wave is no error and does not hang the fight. Two frames lead from PREFIGHTING to
// ENDFIGHT, and two more go through SUCCESS and its settling back to SEARCHING.
TEST_F(FightStateTest, AnEmptyWaveEndsTheWave) {
    squad(1);
    stage().waves = {{}};
    fight().setFightStatus(data::FIGHTSTATUS_PREFIGHTING);
    EXPECT_EQ(framesUntil(data::FIGHTSTATUS_ENDFIGHT, 3), 2);
    frames(2);
    EXPECT_EQ(stage().successes, 1);
    EXPECT_EQ(fight().getFightStatus(), data::FIGHTSTATUS_SEARCHING);
}

// Outside a wave there is no ENDFIGHT step: the first frame goes straight to FAIL. The second
// handles it, which counts the loss, removes the squad and leaves the battle in WAIT.
TEST_F(FightStateTest, EveryPlayerDeadWhileSearchingFailsInThatFrame) {
    const auto ids = squad(2);
    kill(ids[0]);
    kill(ids[1]);
    frames(1);
    EXPECT_EQ(fight().getFightStatus(), data::FIGHTSTATUS_FAIL);
    frames(1);
    EXPECT_EQ(stage().fails, 1);
    EXPECT_TRUE(fight().players().empty());
    EXPECT_EQ(fight().getFightStatus(), data::FIGHTSTATUS_WAIT);  // behind the stage's cover
}

// Both sides are empty when the controller looks, and the loss wins over the victory. The two
// frames are ENDFIGHT and then FAIL.
TEST_F(FightStateTest, TheLastPlayerAndTheLastEnemyDyingInOneFrameLoseTheWave) {
    const auto players = squad(1);
    const auto enemies = fighting({EnemySpec{unit(100, 10), 800}});
    kill(players[0]);
    kill(enemies[0]);
    EXPECT_EQ(framesUntil(data::FIGHTSTATUS_FAIL, 3), 2);
}

TEST_F(FightStateTest, TheBossEndsItsWaveAndItsEscortsDieWithNoKiller) {
    squad(1);
    EnemySpec boss{unit(100, 10), 800};
    boss.boss = true;
    const auto enemies = fighting({EnemySpec{unit(100, 10), 700}, boss, EnemySpec{unit(100, 10), 900}});
    // Index 1 is the boss, since fighting() keeps the wave's order. Its death ends the wave
    // although two escorts still count as living; they are gone once SUCCESS has been handled, and
    // the boss mark is cleared with them.
    kill(enemies[1]);
    EXPECT_TRUE(fight().bossDead());
    EXPECT_EQ(fight().livingEnemies(), 2);
    EXPECT_EQ(framesUntil(data::FIGHTSTATUS_SUCCESS, 3), 2);
    frames(1);
    EXPECT_EQ(stage().successes, 1);
    EXPECT_TRUE(fight().enemies().empty());
    EXPECT_EQ(fight().livingEnemies(), 0);
    EXPECT_FALSE(fight().bossDead());
}

// A dungeon takes the same two frames as a normal win but ends in PASS_LEVEL instead of SUCCESS.
// The stage must be switched to a dungeon before the changes are registered, because registering
// an update already depends on it.
TEST_F(FightStateTest, ADungeonWinAlwaysPassesTheLevelAndDropsTheHeldChanges) {
    squad(1);
    stage().normal = false;
    const auto enemies = fighting({EnemySpec{unit(100, 10), 800}});
    fight().registerPlayerReplace();
    fight().registerPlayerUpdate();  // not even held in a dungeon
    EXPECT_FALSE(fight().updatePending());
    kill(enemies[0]);
    EXPECT_EQ(framesUntil(data::FIGHTSTATUS_PASS_LEVEL, 3), 2);
    EXPECT_FALSE(fight().replacePending());
    frames(1);
    EXPECT_EQ(stage().successes, 1);  // the stage settles and sets the next state
    EXPECT_EQ(fight().find(fight().players().at(1))->getStatus(),
              data::STATUS_SEARCHING);  // after its win pose
}

// NEXT has two ways out. With no living player it goes to REFRESH, which the stage counts a frame
// later; with the squad past the screen's edge it calls the next level and waits.
TEST_F(FightStateTest, NextWithNobodyLeftRefreshesAndWithTheSquadOffScreenGoesOn) {
    auto ids = squad(1);
    kill(ids[0]);
    fight().setFightStatus(data::FIGHTSTATUS_NEXT);
    frames(1);
    EXPECT_EQ(fight().getFightStatus(), data::FIGHTSTATUS_REFRESH);
    frames(1);
    EXPECT_EQ(stage().refreshes, 1);

    fight().releaseAllCharacter();
    ids = squad(1);
    // With 10 in place, the check after the frame shows that NEXT puts the initial distance back.
    fight().setSearchDistance(10);
    fight().find(ids[0])->setPosition(650, 130);
    fight().setFightStatus(data::FIGHTSTATUS_NEXT);
    frames(1);
    EXPECT_EQ(fight().searchDistance(), data::INIT_SEARCH_DISTANCE);
    EXPECT_EQ(stage().nextLevels, 1);
    EXPECT_EQ(fight().getFightStatus(), data::FIGHTSTATUS_WAIT);
}

// squad() has already started the loop, so these are the second and third starts. If each start
// added a step, a single frame would run past ENDFIGHT.
TEST_F(FightStateTest, TheMainLoopStartedTwiceRunsOnce) {
    squad(1);
    const auto enemies = fighting({EnemySpec{unit(100, 10), 800}});
    fight().mainloop();
    fight().mainloop();
    kill(enemies[0]);
    frames(1);
    EXPECT_EQ(fight().frame(), 1u);
    EXPECT_EQ(fight().getFightStatus(), data::FIGHTSTATUS_ENDFIGHT);
    frames(1);
    EXPECT_EQ(fight().getFightStatus(), data::FIGHTSTATUS_SUCCESS);
    // Without the loop the fighters go on but the state stands.
    fight().unloop();
    fight().unloop();
    // Frames are still counted while the loop is off, so the frame number alone does not tell
    // whether the state machine is running.
    const uint64_t before = fight().frame();
    frames(3);
    EXPECT_EQ(fight().frame(), before + 3);
    EXPECT_EQ(fight().getFightStatus(), data::FIGHTSTATUS_SUCCESS);
}

// Registering sets a mark and does not queue, so two calls in a wave give each player one update,
// done by the time the state reads SUCCESS. The count then goes 1, 2 while searching, and stays 2
// after FAIL.
TEST_F(FightStateTest, TwoUpdatesInAWaveGiveOneAtItsEnd) {
    const auto players = squad(2);
    const auto enemies = fighting({EnemySpec{unit(100, 10), 800}});
    fight().registerPlayerUpdate();
    fight().registerPlayerUpdate();
    EXPECT_TRUE(fight().updatePending());
    EXPECT_EQ(fighter(players[0])->updates, 0);
    kill(enemies[0]);
    framesUntil(data::FIGHTSTATUS_SUCCESS, 3);
    EXPECT_EQ(fighter(players[0])->updates, 1);
    EXPECT_EQ(fighter(players[1])->updates, 1);
    EXPECT_FALSE(fight().updatePending());

    fight().setFightStatus(data::FIGHTSTATUS_SEARCHING);
    fight().registerPlayerUpdate();  // between waves: at once
    EXPECT_EQ(fighter(players[0])->updates, 2);
    fight().setFightStatus(data::FIGHTSTATUS_FAIL);
    fight().registerPlayerUpdate();  // a lost wave: nothing
    EXPECT_EQ(fighter(players[0])->updates, 2);
}

TEST_F(FightStateTest, AHeldChangeWaitsForAWonWave) {
    const auto players = squad(1);
    fighting({EnemySpec{unit(100, 10), 800}});
    fight().registerPlayerUpdate();
    kill(players[0]);
    framesUntil(data::FIGHTSTATUS_FAIL, 3);
    EXPECT_TRUE(fight().updatePending());  // left for the next won wave
}

// Adds a formation for the controller to compare with the girls on the field. Players are made
// with girl() instead of squad(), so that their soulid matches the fight_girl of their slot.
class FightReplaceTest : public FightStateTest {
protected:
    static FormationEntry entry(int pos, int girl) {
        FormationEntry e;
        e.pos = pos;
        e.fight_girl = girl;
        return e;
    }
    void SetUp() override {
        FightStateTest::SetUp();
        player_.formation = {{1, entry(1, 1)}, {2, entry(2, 2)}};
        // The controller gets a pointer, so edits a test makes to player_.formation later on reach
        // it.
        fight().setPlayerModel(&player_);
    }
    FighterId girl(int slot, int soul) {
        model_manager m = unit(1000, 100);
        m.soulid = soul;
        m.major = "wind";
        return stage().addPlayer(m, slot);
    }
    fighttest::TestPlayerModel player_;
};

// A slot missing from the formation takes its girl off the field during ENDFIGHT, before the
// outcome is settled. The girl who stays gets one assist change and no rebuild.
TEST_F(FightReplaceTest, AnEmptiedSlotTakesEffectWhenTheWaveIsWon) {
    const FighterId first = girl(1, 1);
    const FighterId second = girl(2, 2);
    fight().mainloop();
    auto enemies = fighting({EnemySpec{unit(100, 10), 800}});
    player_.formation.erase(2);
    fight().registerPlayerReplace();
    kill(enemies[0]);
    EXPECT_EQ(framesUntil(data::FIGHTSTATUS_SUCCESS, 3), 2);
    EXPECT_EQ(fight().find(second), nullptr);  // she left the field
    EXPECT_EQ(fight().players().size(), 1u);
    EXPECT_EQ(fight().livingPlayers(), 1);
    EXPECT_EQ(fighter(first)->assistChanges.size(), 1u);

    // When she was the last one alive, the won wave is lost.
    fight().releaseAllCharacter();
    const FighterId a = girl(1, 1);
    girl(2, 2);
    player_.formation = {{1, entry(1, 1)}};
    // The release stopped the loop, so it has to be started again.
    fight().mainloop();
    enemies = fighting({EnemySpec{unit(100, 10), 800}});
    fight().registerPlayerReplace();
    // The girl in slot 2 still lives, so the wave is lost only through her leaving, not through
    // this death.
    kill(a);
    kill(enemies[0]);
    // Slot 2 leaves in ENDFIGHT; nobody is left: FAIL.
    fight().setFightStatus(data::FIGHTSTATUS_ENDFIGHT);
    frames(1);
    EXPECT_EQ(fight().getFightStatus(), data::FIGHTSTATUS_FAIL);
}

TEST_F(FightReplaceTest, AnotherGirlInASlotRebuildsTheSquadAndClearsTheBossFight) {
    girl(1, 1);
    girl(2, 2);
    fight().mainloop();
    fight().registerFightBoss();
    const auto enemies = fighting({EnemySpec{unit(100, 10), 800}});
    // Slot 2 stays filled but by another girl, which leads to a rebuild through REFRESH; an erased
    // slot only removes its girl.
    player_.formation[2].fight_girl = 5;
    fight().registerPlayerReplace();
    kill(enemies[0]);
    EXPECT_EQ(framesUntil(data::FIGHTSTATUS_REFRESH, 3), 2);
    EXPECT_FALSE(fight().isFightingBoss());
    EXPECT_EQ(fight().livingPlayers(), 0);  // every girl counted dead for the rebuild
    frames(1);
    EXPECT_EQ(stage().refreshes, 1);
    EXPECT_EQ(stage().successes, 0);  // the boss win is not settled
}

// State, registries and living counts are empty as soon as the call returns, and the loop is off.
// The stage's characters and the join order are checked after one more frame.
TEST_F(FightStateTest, ReleasingTheBattleEmptiesEveryRegistry) {
    const auto players = squad(2);
    fighting({EnemySpec{unit(100, 10), 800}, EnemySpec{unit(100, 10), 900}});
    fight().registerTarget(players[0], fight().enemies().begin()->second);
    fight().registerFightBoss();
    fight().releaseAllCharacter();
    EXPECT_EQ(fight().getFightStatus(), data::FIGHTSTATUS_WAIT);
    EXPECT_TRUE(fight().players().empty());
    EXPECT_TRUE(fight().enemies().empty());
    EXPECT_EQ(fight().livingPlayers(), 0);
    EXPECT_FALSE(fight().isLooping());
    EXPECT_TRUE(fight().isFightingBoss());  // left as it was
    EXPECT_TRUE(fight().targets().sourcesOf(players[0]).empty());
    frames(1);
    EXPECT_EQ(stage().characterCount(), 0u);
    EXPECT_TRUE(fight().joinOrder().empty());
}

}  // namespace
