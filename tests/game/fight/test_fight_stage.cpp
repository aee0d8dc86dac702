// Whole fights on the test stage: the screen lock, waves fought to the end,
// the same seed giving the same fight, and the Game's battle controller.
#include "Game.h"
#include "game/fight/FightTest.h"
#include "support/GameDriver.h"

namespace {

using fighttest::EnemySpec;
using fighttest::unit;

class FightStageTest : public FightTest {
protected:
    // A whole fight: three girls against waves of three, on random targets with critical hits.
    void scriptFight() {
        model_manager girl = unit(3000, 120, 100, "test_random");
        girl.critical = 300;
        stage().buildSquad = [girl](fighttest::TestStage& s) {
            for (int slot = 1; slot <= 3; ++slot) s.addPlayer(girl, slot);
        };
        model_manager monster = unit(900, 80, 90, "test_random");
        monster.critical = 200;
        stage().waves = {{EnemySpec{monster, 700}, EnemySpec{monster, 800, 20}, EnemySpec{monster, 900, 40}}};
        stage().buildSquad(stage());
        fight().initPlayerPos();
        fight().mainloop();
    }
    // The state hash at every second of `seconds`.
    std::vector<uint64_t> hashes(int seconds) {
        std::vector<uint64_t> out;
        for (int s = 0; s < seconds; ++s) {
            frames(60);
            out.push_back(fight().stateHash());
        }
        return out;
    }
    void restart(uint64_t seed) {
        stage_.reset();
        fight_.reset();
        hooks_ = fighttest::TestHooks();
        random_.seed(seed);
        cosmetic_.seed(seed + 1);
        fight_ = std::make_unique<FightManager>(random_, cosmetic_, hooks_.hooks());
        fight_->behaviorTrees().add("test_random", fighttest::kRandomTree);
        stage_ = std::make_unique<fighttest::TestStage>(*fight_);
    }
};

TEST_F(FightStageTest, WavesAreFoughtToTheEndAndTheSquadIsRebuiltAfterALoss) {
    scriptFight();
    hashes(60);
    EXPECT_GT(stage().wavesSpawned, 3);
    EXPECT_GT(stage().successes, 0);
    EXPECT_GT(hooks_.resolver->hits, 100);
    EXPECT_GE(stage().fails, 1);  // this seed loses a wave once: the squad comes back and goes on
    EXPECT_EQ(fight().players().size(), 3u);
}

TEST_F(FightStageTest, TheSameSeedGivesTheSameFightAndAnotherSeedAnother) {
    restart(11);
    scriptFight();
    const auto first = hashes(20);
    restart(11);
    scriptFight();
    EXPECT_EQ(hashes(20), first);
    restart(12);
    scriptFight();
    EXPECT_NE(hashes(20), first);
}

TEST_F(FightStageTest, AScreenLockFreezesEveryoneButTheCasterForItsTime) {
    fight().mainloop();
    const FighterId a = stage().addPlayer(unit(1000, 10), 1);
    const FighterId b = stage().addPlayer(unit(1000, 10), 2);
    const FighterId c = stage().addEnemy(EnemySpec{unit(1000, 10), 900});
    for (FighterId id : {a, b, c}) fight().find(id)->setStatus(data::STATUS_WAITING);
    stage().registerLockScreen(*fight().find(a)->skeletonindex, 0.5);
    EXPECT_FALSE(fight().find(a)->isPaused());
    EXPECT_TRUE(fight().find(b)->isPaused());
    EXPECT_TRUE(fight().find(c)->isPaused());
    EXPECT_EQ(fight().camera().focused(), a);
    frames(29);
    EXPECT_TRUE(fight().find(b)->isPaused());
    frames(1);
    EXPECT_FALSE(fight().find(b)->isPaused());
    EXPECT_FALSE(fight().find(c)->isPaused());
    EXPECT_FALSE(fight().camera().focused());

    // A second lock while one is pending: the first unlock never runs.
    stage().registerLockScreen(*fight().find(a)->skeletonindex, 0.5);
    frames(10);
    fight().find(b)->resumeUpdate();  // her XP button frees her first
    stage().registerLockScreen(*fight().find(b)->skeletonindex, 0.5);
    EXPECT_TRUE(fight().find(a)->isPaused());
    EXPECT_FALSE(fight().find(b)->isPaused());
    frames(20);  // the first lock's time is over
    EXPECT_TRUE(fight().find(a)->isPaused());
    frames(10);
    EXPECT_FALSE(fight().find(a)->isPaused());
    EXPECT_FALSE(fight().find(c)->isPaused());
}

TEST(FightGame, TheGameHoldsTheBattleControllerAndTheNextGameAFreshOne) {
    {
        rktest::GameDriver game;
        game.boot();
        FightManager& fight = FightManager::getInstance();
        EXPECT_EQ(&fight, &game.game()->fight());
        fight.mainloop();
        game.advance(1);
        EXPECT_EQ(fight.frame(), 60u);
    }
    rktest::GameDriver game;
    game.boot();
    EXPECT_EQ(FightManager::getInstance().frame(), 0u);
    EXPECT_FALSE(FightManager::getInstance().isLooping());
}

}  // namespace
