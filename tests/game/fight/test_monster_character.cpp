// The monster fighter: its kill report, the pickups of a grant and their
// delays, and its corpse going once "die" and the report are settled, in
// either order, also when the report is refused, lost or never answered.
#include "game/fight/FighterFixture.h"

namespace {

using fighttest::unit;

class Monsters : public FighterFixture {
protected:
    void SetUp() override {
        FighterFixture::SetUp();
        player_.automatic = true;
        fight().setPlayerModel(&player_);
    }
    // A monster of the monster table's id 7 standing at lane position x, on the test skeleton
    // "monster" (its "die" lasts 30 frames at 30 a second).
    MonsterCharacter& mob(double x, int z = 5) {
        model_manager m = unit(1000, 0);
        m.monsterid = 7;
        m.skelmodel = "monster";
        auto f = MonsterCharacter::create(fight(), std::move(m));
        MonsterCharacter& ref = *f;
        fight().addEnemy(stage().addCharacter(std::move(f), x, kLaneBaseY, z));
        still(ref);
        return ref;
    }
    bool gone(FighterId id) const { return fight_->find(id) == nullptr; }

    fighttest::TestPlayerModel player_;
};

TEST_F(Monsters, ADeathReportsTheKillOnceForTheStoryStage) {
    MonsterCharacter& m = mob(300);
    EXPECT_TRUE(m.dieAction(std::nullopt));
    EXPECT_FALSE(m.dieAction(std::nullopt));  // already dead: no second report
    ASSERT_EQ(reports_->sent.size(), 1u);
    EXPECT_EQ(reports_->sent[0].mode, player_.curMode());
    EXPECT_EQ(reports_->sent[0].level, player_.curLevel());
    EXPECT_EQ(reports_->sent[0].monster, 7);
}

TEST_F(Monsters, PickupsSpringOutWithTheirDelays) {
    // 5011100 is a part, 1100001 a crystal, 1200101 a chip, 6620101 a costume (no icon).
    using Drops = std::vector<FightDrop>;
    struct Row {
        const char* why;
        int coins;
        Drops drops;
        std::vector<double> delays;  // coins first, then icons
    };
    const Row rows[] = {
        {"two coins, three parts", 2, Drops{{5011100, 3}}, {0, 0.2, 0.2, 0.4, 0.4}},
        {"four coins, three parts", 4, Drops{{5011100, 3}}, {0, 0.2, 0, 0.4, 0.4, 0.6, 0.6}},
        {"only items without an icon", 3, Drops{{6620101, 2}}, {0, 0.2, 0}},
        {"the delay carries on across entries",
         2,
         Drops{{1100001, 2}, {1200101, 2}},
         {0, 0.2, 0.2, 0.4, 0.4, 0.6}},
        {"an item without a row makes nothing", 2, Drops{{999, 4}}, {0, 0.2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        const auto pickups = MonsterCharacter::pickupsFor(row.coins, row.drops);
        ASSERT_EQ(pickups.size(), row.delays.size());
        for (size_t i = 0; i < pickups.size(); ++i) {
            EXPECT_NEAR(pickups[i].delay, row.delays[i], 1e-9) << i;
            EXPECT_EQ(pickups[i].item.has_value(), i >= size_t(row.coins)) << i;
        }
    }
}

TEST_F(Monsters, AGrantMakesPickupsBehindTheCorpse) {
    MonsterCharacter& m = mob(300, 4);
    m.dieAction(std::nullopt);
    reports_->answer(0, FightKillReport::kGranted, {{5011100, 2}});
    EXPECT_EQ(recording_->pulses, 1);
    ASSERT_GE(recording_->golds.size(), 4u);  // 2 to 5 coins, then the two part icons
    ASSERT_LE(recording_->golds.size(), 7u);
    for (const auto& g : recording_->golds) {
        EXPECT_DOUBLE_EQ(g.x, 300);
        EXPECT_DOUBLE_EQ(g.y, kLaneBaseY);
        EXPECT_EQ(g.z, 3);  // one below the corpse
    }
    EXPECT_EQ(recording_->golds.back().item, 5011100);
    EXPECT_FALSE(m.isWaitingForReport());
}

// "die" lasts 30 frames at 30 a second in the unit's skeleton data: 60 frames of the fight, with a
// drawn skeleton or without one.
TEST_F(Monsters, TheCorpseGoesOnceItsAnimationAndItsReportAreDone) {
    struct Row {
        const char* why;
        int answerAt;  // frames after the death
        int result;
        int goneAt;
    };
    const Row rows[] = {
        {"the reply first", 0, FightKillReport::kGranted, 60},
        {"the animation first", 100, FightKillReport::kGranted, 101},
        {"a refusal", 100, 0, 101},
        {"a request given up", 10, FightKillReport::kLost, 60},
    };
    for (const bool drawn : {true, false})
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.why) + (drawn ? ", drawn" : ", without a view"));
        stage().map = drawn ? withSkeletons() : nullptr;
        MonsterCharacter& m = mob(300);
        const FighterId id = m.getId();
        m.dieAction(std::nullopt);
        const size_t report = reports_->sent.size() - 1;
        int goneAt = -1;
        for (int n = 0; n <= 200 && goneAt < 0; ++n) {
            if (n == row.answerAt) reports_->answer(report, row.result);
            if (n > 0 && gone(id)) goneAt = n;
            if (goneAt < 0) frames(1);
        }
        EXPECT_EQ(goneAt, row.goneAt);
        fight().releaseAllCharacter();
    }
}

TEST_F(Monsters, AReportWithoutAnswerIsGivenUpAndALateGrantMakesNothing) {
    MonsterCharacter& m = mob(300);
    const FighterId id = m.getId();
    m.dieAction(std::nullopt);
    frames(int(MonsterCharacter::kReportSeconds * 60) - 1);
    EXPECT_FALSE(gone(id));
    frames(1);
    EXPECT_TRUE(gone(id));
    reports_->answer(0, FightKillReport::kGranted, {{5011100, 1}});
    EXPECT_TRUE(recording_->golds.empty());
    EXPECT_EQ(recording_->pulses, 0);
}

TEST_F(Monsters, AWonWaveKillsTheRestAndEachReports) {
    for (double x : {300, 400, 500}) mob(x);
    fight().setFightStatus(data::FIGHTSTATUS_SUCCESS);
    fight().mainloop();
    stage().addPlayer(unit(1000, 0), 1);  // a squad alive to win the wave
    frames(1);
    EXPECT_EQ(reports_->sent.size(), 3u);
    EXPECT_EQ(recording_->golds.size(), 0u);  // nothing shows before the grants
}

}  // namespace
