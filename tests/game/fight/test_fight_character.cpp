// The fighter base: movement, pushes and rushes, hits, shields, heals, death,
// hit numbers, the flash, the one-second tick and the cool-down, targets and
// the leaves that choose them.
#include <cmath>

#include "game/fight/FightRows.h"
#include "game/fight/FightTest.h"

namespace {

using fighttest::EnemySpec;
using fighttest::TestSkillUse;
using fighttest::unit;

class FightCharacterTest : public FightTest {
protected:
    std::map<std::string, std::string> extraRows() const override { return fighttest::fightRows(); }

    // A fighter in the loop that does nothing by itself (waiting), at lane position x.
    FightCharacter& idle(const std::string& side, double x, model_manager m = unit(1000, 100)) {
        // Players are added by slot and enemies by position, so x reaches a player only through
        // setPosition below. The slot counter moves on with each player, which lets one test add
        // several without reusing a slot.
        const FighterId id =
            side == "player" ? stage().addPlayer(m, nextSlot_++) : stage().addEnemy(EnemySpec{m, x});
        FightCharacter& f = *fight().find(id);
        f.setPosition(x, 130);
        f.setStatus(data::STATUS_WAITING);
        return f;
    }
    static DamageOrder hit(double damage) {
        DamageOrder order;
        order.damage = damage;
        return order;
    }
    int nextSlot_ = 1;
};

TEST_F(FightCharacterTest, APushOfHalfASecondLastsThirtyFramesAndAPushOfNoTimeMovesNothing) {
    fight().mainloop();
    FightCharacter& f = idle("player", 500);
    // 100 px in 0.5 s is 200 px/s, and direction -1 makes it -200. Over 30 frames of 1/60 s that
    // carries the fighter from 500 to 400.
    f.playForce(100, -1, 0.5, false);
    EXPECT_TRUE(f.isMoveLocked());
    for (int frame = 1; frame <= 30; ++frame) {
        frames(1);
        ASSERT_EQ(f.getSpeed(), -200) << frame;
    }
    // The push is let go on the 31st frame: speed and move lock must clear together, or the
    // fighter would stay unable to walk.
    frames(1);
    EXPECT_EQ(f.getSpeed(), 0);
    EXPECT_FALSE(f.isMoveLocked());
    frames(1);
    EXPECT_NEAR(f.positionX(), 400, 1e-9);  // 30 frames at -200 px/s

    // Speed is distance over time, so a time of 0 would divide by zero and spoil the position for
    // good. The push has to be harmless and must not leave the move lock behind either.
    f.playForce(100, 1, 0, true);
    frames(2);
    EXPECT_FALSE(std::isnan(f.positionX()));
    EXPECT_NEAR(f.positionX(), 400, 1e-9);
    EXPECT_FALSE(f.isMoveLocked());
}

TEST_F(FightCharacterTest, ARushStopsShortOfItsTargetAndARushOfNoFramesMovesNothing) {
    fight().mainloop();
    FightCharacter& f = idle("player", 0);
    FightCharacter& far = idle("enemy", 300);  // 35 px wide
    TestSkillUse use("xp");
    SkillAction rush;
    rush.method = SkillPrimitive::rush_to_target;
    // The gap kept is posx plus half the target's width: 80 + 17.5. From lane 0 to a target at 300
    // that leaves 202.5 px to cover.
    rush.posx = 80;
    rush.frame = 2;
    f.lockTarget(far.getId());
    ASSERT_TRUE(f.skillexecute(use, rush));
    ASSERT_TRUE(f.rushingForward());
    // The rush runs for twice the frames the action names, 4 for a frame value of 2. The speed
    // follows from the doubled count: 202.5 / 4 * 60 = 3037.5 px/s.
    EXPECT_EQ(f.rushingForward()->frame, 4);
    EXPECT_DOUBLE_EQ(f.rushingForward()->speed, (300 - 80 - 17.5) / 4 * 60);
    frames(6);
    EXPECT_NEAR(f.positionX(), 300 - 80 - 17.5, 1e-9);
    EXPECT_FALSE(f.rushingForward());
    EXPECT_FALSE(f.isMoveLocked());

    // At 90 px the fighter already stands inside the 97.5 px gap, where the plain formula would
    // give a negative distance and a rush backwards. The action still succeeds and leaves a rush
    // of speed 0.
    far.setPosition(f.positionX() + 90, 130);  // already within 80 + 17.5: no rush
    ASSERT_TRUE(f.skillexecute(use, rush));
    EXPECT_EQ(f.rushingForward()->speed, 0);

    SkillAction still;
    still.method = SkillPrimitive::rush_forward;
    still.distance = 300;
    // Zero frames would again mean a division by zero. The rush is accepted with speed 0 and is
    // gone two frames later, with the position still a number.
    still.frame = 0;
    ASSERT_TRUE(f.skillexecute(use, still));
    EXPECT_EQ(f.rushingForward()->speed, 0);
    frames(2);
    EXPECT_FALSE(std::isnan(f.positionX()));
    EXPECT_FALSE(f.rushingForward());
}

TEST_F(FightCharacterTest, APushDuringARushIsDroppedAndShutDownLeavesMovingLocked) {
    fight().mainloop();
    FightCharacter& f = idle("player", 0);
    f.playForce(100, -1, 0.5, false);
    // The rush is set while the push is still pending. One frame later the push is dropped, not
    // added: the speed is 600, rather than 400 from both together.
    f.setRushForward(FightMotion{600, 10});
    frames(1);
    EXPECT_FALSE(f.fightForce());
    EXPECT_EQ(f.getSpeed(), 600);
    f.shutDown();
    EXPECT_FALSE(f.rushingForward());
    // shutDown clears the rush but keeps the lock, unlike a rush that runs out by itself. That is
    // why keepMoving below cannot give the fighter a speed again.
    EXPECT_TRUE(f.isMoveLocked());
    f.keepMoving();  // refused while locked
    EXPECT_EQ(f.getSpeed(), 0);
}

TEST_F(FightCharacterTest, AShieldDrainsNewestFirstAndAnEmptiedEntryLosesItsBuff) {
    withSkeletons();
    FightCharacter& f = idle("player", 0);
    f.addBuff(990001, f.getId());
    f.addBuff(990002, f.getId());
    ShieldRecord& shield = f.statuspool().shield();
    // Entries stand oldest first and are drained from the back. The hit of 50 empties the 40 of
    // 990002 and takes the other 10 from the 30 of 990001, which leaves 20.
    shield.entries = {{990001, 30}, {990002, 40}};
    // The total is stored beside the entries, so a test that writes the entries by hand must also
    // set their sum.
    shield.total = 70;
    EXPECT_FALSE(f.beHitted(hit(50)));
    EXPECT_EQ(shield.total, 20);
    EXPECT_EQ(shield.entries[0].value, 20);
    EXPECT_EQ(shield.entries[1].value, 0);
    EXPECT_EQ(f.getBuffCount(990002), 0);
    EXPECT_EQ(f.getBuffCount(990001), 1);
    EXPECT_EQ(f.model().curhp, 1000);
    ASSERT_EQ(f.queuedHitnumbers().size(), 1u);
    EXPECT_EQ(f.queuedHitnumbers()[0].number, -50);  // the whole hit, shielded part included

    // An entry without a buff id stays at 0 when drained.
    shield.entries = {{std::nullopt, 10}};
    // A hit of 15 against a shield of 10 lets 5 through, so hit points go from 1000 to 995. With
    // no buff id there is no buff to remove.
    shield.total = 10;
    f.beHitted(hit(15));
    EXPECT_EQ(shield.entries[0].value, 0);
    EXPECT_EQ(f.model().curhp, 995);
}

TEST_F(FightCharacterTest, AKillingHitGoesThroughOnDyingWithWhatTheShieldLeft) {
    FightCharacter& f = idle("player", 0);
    f.statuspool().registerPassiveskill(990101);  // onDying
    f.model().curhp = 60;
    // The shield takes 30 of the 100, so the handler sees 70, which is still more than the 60 hit
    // points left.
    f.statuspool().shield() = ShieldRecord{30, {{std::nullopt, 30}}};
    double seen = 0;
    statuses(f.getId()).onFire = [&](int, TriggerPayload payload, std::optional<FighterId>) {
        // The payload carries a pointer to the record, so a handler can change the pending damage
        // in place; the second half of the test relies on that.
        FinalHitRecord* record = std::get<FinalHitRecord*>(payload);
        seen = record->damage;
        EXPECT_TRUE(record->finalhit);
    };
    DamageOrder order = hit(100);
    order.source = f.getId();
    EXPECT_TRUE(f.beHitted(order));
    EXPECT_EQ(seen, 70);
    EXPECT_EQ(f.getStatus(), data::STATUS_DIED);
    // A dead fighter refuses further hits and a direct dieAction alike, so whatever follows from a
    // death cannot happen twice.
    EXPECT_FALSE(f.beHitted(order));  // one death
    EXPECT_FALSE(f.dieAction(std::nullopt));

    // A handler that lowers the killing damage keeps the fighter alive.
    FightCharacter& g = idle("player", 0);
    g.statuspool().registerPassiveskill(990101);
    g.model().curhp = 60;
    statuses(g.getId()).onFire = [](int, TriggerPayload payload, std::optional<FighterId>) {
        // 100 - 50 leaves 50 against 60 hit points, so 10 remain. Death therefore has to be
        // decided from the record after the handlers have run, not from the damage computed before
        // them.
        std::get<FinalHitRecord*>(payload)->damage -= 50;
    };
    EXPECT_FALSE(g.beHitted(hit(100)));
    EXPECT_EQ(g.model().curhp, 10);
}

TEST_F(FightCharacterTest, ImmortalKeepsOneHitPointUnlessTheHitLiftsIt) {
    FightCharacter& f = idle("player", 0);
    f.model().curhp = 5;
    f.statuspool().raiseFlag(StatusFlag::immortal);
    EXPECT_FALSE(f.beHitted(hit(100)));
    EXPECT_EQ(f.model().curhp, 1);
    DamageOrder lifted = hit(100);
    // This order passes over the flag, which is still raised: the same 100 damage that just
    // stopped at 1 hit point now kills.
    lifted.immortallimit = true;
    EXPECT_TRUE(f.beHitted(lifted));

    FightCharacter& g = idle("player", 0);
    g.statuspool().raiseFlag(StatusFlag::immortal);
    // The floor of 1 belongs to hits. An attribute change goes down to 0, where it is clamped, and
    // does not itself start a death, so the fighter stands at 0 hit points and is still waiting.
    g.addAttribute("curhp", -5000);  // ignores immortality: 0
    EXPECT_EQ(g.model().curhp, 0);
    EXPECT_EQ(g.getStatus(), data::STATUS_WAITING);
    // The flag is released before removeImmortal is called, so that call finds no immortality left
    // and 0 hit points, and carries out the death held back until then.
    g.statuspool().releaseFlag(StatusFlag::immortal);
    g.removeImmortal();  // the last immortality ends at 0: death without a source
    EXPECT_EQ(g.getStatus(), data::STATUS_DIED);
}

TEST_F(FightCharacterTest, HealsStayWithinTheMaximumAndTheLimits) {
    struct Case {
        const char* name;
        double curhp;
        double extra_heal;
        bool heallimit;
        double heal;
        double expected;
    };
    // The bonus is added to a factor of 1: 0.5 turns a heal of 100 into 150, so 500 becomes 650,
    // and -1 turns it into 0. The cap comes after that, so 950 + 100 ends at 1000.
    const Case cases[] = {
        {"within", 500, 0, false, 100, 600},           {"capped at the maximum", 950, 0, false, 100, 1000},
        {"healing raised", 500, 0.5, false, 100, 650}, {"no healing at -1", 500, -1, false, 100, 500},
        {"heal limit", 500, 0, true, 100, 500},        {"nothing to heal", 500, 0, false, 0, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own fighter, so a raised heallimit or changed extra_heal does not
        // leak into the next one.
        FightCharacter& f = idle("player", 0);
        f.model().curhp = c.curhp;
        f.model().extra_heal = c.extra_heal;
        if (c.heallimit) f.statuspool().raiseFlag(StatusFlag::heallimit);
        f.getRecovery(RecoveryOrder{c.heal});
        EXPECT_EQ(f.model().curhp, c.expected);
    }
    FightCharacter& dead = idle("player", 0);
    dead.beHitted(hit(5000));
    // Healing must not lift a dead fighter off 0, which would leave it dead with hit points.
    dead.getRecovery(RecoveryOrder{100});
    EXPECT_EQ(dead.model().curhp, 0);
}

TEST_F(FightCharacterTest, MaximumHitPointsKeepTheShareAndNothingDividesByZero) {
    FightCharacter& f = idle("player", 0);
    f.model().hp = 200;
    f.model().curhp = 50;
    // Current hit points keep their share of the maximum: 50 of 200 is a quarter, and a quarter of
    // 300 is 75.
    f.addAttribute("hp", 100);
    EXPECT_EQ(f.model().hp, 300);
    EXPECT_EQ(f.model().curhp, 75);
    // With a maximum of 0 the share would be 0 / 0. The result must be a plain 0, since a NaN
    // would make the comparison below false.
    FightCharacter& empty = idle("player", 0, unit(0, 10));
    empty.addAttribute("hp", 10);
    EXPECT_EQ(empty.model().curhp, 0);
    EXPECT_TRUE(empty.check_character_hp_percent(0.5, CompareOp::le));
    f.addAttribute("curhp", 1000);
    EXPECT_EQ(f.model().curhp, 300);
    EXPECT_FALSE(f.beHitted(hit(0)));  // no damage: nothing at all
    EXPECT_EQ(f.model().curhp, 300);
}

TEST_F(FightCharacterTest, HitNumbersOfOneFrameFanOutAndTheFlashLastsTwelveFrames) {
    withSkeletons();
    fight().mainloop();
    FightCharacter& f = idle("player", 200);
    for (int i = 0; i < 3; ++i) f.beHitted(hit(10 + i));
    frames(1);
    ASSERT_EQ(stage().hitNumbers.size(), 3u);
    // Numbers queued in the same frame are spread 80 px apart around the fighter at 200, the first
    // on the right: 280, 200, 120.
    EXPECT_DOUBLE_EQ(stage().hitNumbers[0].x, 280);
    EXPECT_DOUBLE_EQ(stage().hitNumbers[1].x, 200);
    EXPECT_DOUBLE_EQ(stage().hitNumbers[2].x, 120);
    EXPECT_EQ(stage().hitNumbers[0].number, -10);
    EXPECT_DOUBLE_EQ(stage().hitNumbers[0].y, 130 + f.getModelHeight() + HITWORD_HEIGHT);

    f.beHitted(hit(1));
    int flashed = 0;
    // Counting over 20 frames catches a flash that is too long as well as one too short. The
    // earlier hits came one frame before, so a total of 12 also shows that flashes do not add up.
    for (int frame = 0; frame < 20; ++frame) {
        frames(1);
        flashed += f.skeleton()->skeletonAnimation()->isHitFlash();
    }
    EXPECT_EQ(flashed, 12);
}

TEST_F(FightCharacterTest, TheOneSecondTickRunsEverySixtyUpdatesAndRegenerates) {
    model_manager m = unit(1000, 10);
    m.curhp = 500;
    m.healrate = 0.01;
    FightCharacter& f = idle("player", 0, m);
    f.statuspool().registerPassiveskill(990109);  // onTimer, no cool-down
    // One tick restores hp * healrate, 1000 * 0.01 = 10. Nothing may come on update 59; update 60
    // brings 510, and the ticks on 120 and 180 bring 530.
    frames(59);
    EXPECT_EQ(f.model().curhp, 500);
    frames(1);
    EXPECT_EQ(f.model().curhp, 510);
    frames(120);
    EXPECT_EQ(f.model().curhp, 530);
    // The second value of each entry is the frame of firing. Exact multiples of 60 show that the
    // tick does not drift.
    const auto& fired = statuses(f.getId()).fired;
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0].second, 60u);
    EXPECT_EQ(fired[1].second, 120u);
    EXPECT_EQ(fired[2].second, 180u);
    f.pauseUpdate();  // a paused fighter's time stands
    frames(120);
    EXPECT_EQ(f.model().curhp, 530);
    // Regeneration that is whole on paper is whole (0.07 x 100 is 7, not 8).
    model_manager small = unit(100, 10);
    small.curhp = 10;
    // As doubles, 0.07 * 100 comes out slightly above 7, and rounding that up directly would heal
    // 8. The expected 17 is 10 + 7.
    small.healrate = 0.07;
    FightCharacter& g = idle("player", 0, small);
    frames(60);
    EXPECT_EQ(g.model().curhp, 17);
}

TEST_F(FightCharacterTest, ACoolDownOfThreeSecondsIsReadyOnTheHundredAndEightiethUpdate) {
    model_manager m = unit(1000, 10);
    m.xpcd = 3;
    FightCharacter& f = idle("player", 0, m);
    f.joinCD();
    EXPECT_EQ(f.getCD(), 3);
    // 3 s are 180 updates of 1/60 s, so 179 must not be enough.
    frames(179);
    EXPECT_FALSE(f.isCDReady());
    frames(1);
    EXPECT_TRUE(f.isCDReady());
    // The naive count down would still be above 0 here.
    double naive = 3;
    for (int i = 0; i < 180; ++i) naive -= 1.0 / 60;
    EXPECT_GT(naive, 0);
    f.setCD(10);
    // The argument is a share of the time still left, not seconds: a quarter of 10 is 2.5, which
    // leaves 7.5. A share above 1 would go below zero and is held at 0, as the next call shows.
    f.updateCD(0.25);
    EXPECT_DOUBLE_EQ(f.getCD(), 7.5);
    f.updateCD(2);
    EXPECT_EQ(f.getCD(), 0);
}

TEST_F(FightCharacterTest, FacingAndSidesAtEqualPositionsAndWhileCharmed) {
    FightCharacter& girl = idle("player", 300);
    FightCharacter& other = idle("player", 200);
    FightCharacter& monster = idle("enemy", 300);
    // Turned the wrong way first, so that the lock has to change the facing. Both stand at 300,
    // where the difference of positions has no sign and the side decides instead.
    girl.switchDirection(-1);
    girl.lockTarget(monster.getId());
    EXPECT_EQ(girl.getDirection(), 1);  // the player side faces right
    monster.switchDirection(1);
    monster.lockTarget(girl.getId());
    EXPECT_EQ(monster.getDirection(), -1);  // the enemy side faces left
    // At equal positions the relative direction falls back on the fighter's own facing; with a
    // real distance, 200 to 300 below, the sign of the difference counts.
    EXPECT_EQ(girl.getRelativeDir(monster.getId()), girl.getDirection());
    EXPECT_EQ(other.getRelativeDir(monster.getId()), 1);

    // The flag swaps whom she may attack, but not every query follows it: the opponent list turns
    // to her own side while getNearestOponentPos keeps measuring to the monsters.
    girl.statuspool().raiseFlag(StatusFlag::addict);
    const auto foes = girl.getAllOponent();
    ASSERT_EQ(foes.size(), 2u);  // her own side, herself included
    EXPECT_EQ(foes[0], &girl);
    EXPECT_EQ(girl.getNearestOponentPos(), 300);  // still measured to the monsters
    ASSERT_TRUE(girl.lock_target_pool("oponent"));
    ASSERT_TRUE(girl.lock_target_by_condition(LockCondition::nearest));
    // She is in the pool herself at distance 0 and would win any search for the nearest, so the
    // lock has to leave her out; the choice falls on the girl 100 px away.
    EXPECT_EQ(girl.target(), TargetSpec(other.getId()));  // never herself
}

TEST_F(FightCharacterTest, AreasMirrorWithTheFacingAndTouchingEndsCount) {
    FightCharacter& girl = idle("player", 0);
    // 317.5 less half the width of 35 is exactly 300, the far end of the area. Touching at that
    // single point counts as being inside.
    FightCharacter& near = idle("enemy", 317.5);     // crash interval [300, 335]
    FightCharacter& behind = idle("enemy", -317.5);  // [-335, -300]
    girl.switchDirection(1);
    EXPECT_EQ(girl.getAreaOponent(0, 0, 300), std::vector<FightCharacter*>{&near});
    girl.switchDirection(-1);
    EXPECT_EQ(girl.getAreaOponent(0, 0, 300), std::vector<FightCharacter*>{&behind});
    behind.statuspool().raiseFlag(StatusFlag::invincible);  // not lockable
    EXPECT_TRUE(girl.getAreaOponent(0, 0, 300).empty());
}

TEST_F(FightCharacterTest, AListTargetOfTheDeadIsAnEmptyListAndAnEmptyListIsNoTarget) {
    FightCharacter& girl = idle("player", 0);
    FightCharacter& a = idle("enemy", 100);
    FightCharacter& b = idle("enemy", 200);
    girl.lockTarget(std::vector<FighterId>{a.getId(), b.getId()});
    // The registry holds one target per fighter, so of a list just the last member is registered.
    // The death of a therefore leaves the stored list as it was, and the death of b clears it.
    EXPECT_EQ(fight().targets().targetOf(girl.getId()), b.getId());  // the last one stays registered
    a.beHitted(hit(5000));
    EXPECT_EQ(girl.target(), TargetSpec(std::vector<FighterId>{a.getId(), b.getId()}));  // only b tells her
    b.beHitted(hit(5000));
    EXPECT_FALSE(girl.getTarget());
    girl.lockTarget(std::vector<FighterId>{a.getId(), b.getId()});
    const auto resolved = girl.getTarget();
    // Locking ids of dead fighters still stores a list. Resolving it drops the dead, so callers
    // must expect a list with nothing in it, which differs from having no target.
    EXPECT_TRUE(resolved.isList);
    EXPECT_TRUE(resolved.list.empty());
    girl.lockTarget(std::vector<FighterId>{});
    EXPECT_FALSE(girl.getTarget());
}

TEST_F(FightCharacterTest, LocksByConditionKeepSlotOrderOnTies) {
    FightCharacter& girl = idle("player", 0);
    // Near edges at 100, 100, 200 and 300 (each 35 px wide).
    FightCharacter& a = idle("enemy", 117.5, unit(300, 10));
    FightCharacter& b = idle("enemy", 117.5, unit(100, 10));
    FightCharacter& c = idle("enemy", 217.5, unit(900, 10));
    FightCharacter& d = idle("enemy", 317.5, unit(900, 10));
    c.model().curhp = 300;  // a third of its hit points
    struct Case {
        LockCondition condition;
        FightCharacter* expected;
    };
    // Ties keep joining order, and the choice is by place in that order. By distance it is a, b,
    // c, d: nearest is the first, middle the second of four. By percentage c comes first with a
    // third, then a, b and d at full, so the highest is the last of the tied ones, d.
    const Case cases[] = {
        {LockCondition::nearest, &a},
        {LockCondition::farest, &d},
        {LockCondition::middle, &b},
        {LockCondition::hp_lowest, &b},
        {LockCondition::hp_highest, &d},
        {LockCondition::hp_percent_lowest, &c},
        {LockCondition::hp_percent_highest, &d},
    };
    girl.lock_target_pool("oponent");
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.condition));
        ASSERT_TRUE(girl.lock_target_by_condition(k.condition));
        EXPECT_EQ(girl.target(), TargetSpec(k.expected->getId()));
    }
    d.beHitted(hit(5000));  // three left: the middle is the 2nd
    ASSERT_TRUE(girl.lock_target_by_condition(LockCondition::middle));
    EXPECT_EQ(girl.target(), TargetSpec(b.getId()));
    ASSERT_TRUE(girl.lock_target_by_condition(LockCondition::all));
    EXPECT_EQ(girl.target(), TargetSpec(std::vector<FighterId>{a.getId(), b.getId(), c.getId()}));
    // Other conditions lock nothing and succeed; an empty pool fails.
    girl.lockTarget(std::monostate{});
    EXPECT_TRUE(girl.lock_target_by_condition(LockCondition::other));
    EXPECT_TRUE(isNoTarget(girl.target()));
    girl.lock_target_pool("teammate");
    // Alone on her side, she is the whole teammate pool. Raised after the pool was locked, the
    // flag still empties it, so lockability counts at the moment of choosing.
    girl.statuspool().raiseFlag(StatusFlag::invincible);
    EXPECT_FALSE(girl.lock_target_by_condition(LockCondition::nearest));
}

TEST_F(FightCharacterTest, ChecksOfDistanceAndXP) {
    model_manager m = unit(1000, 10, 100);
    FightCharacter& girl = idle("player", 0, m);
    model_manager wide = unit(1000, 10);
    wide.model_scale = 60.0 / 35;  // 60 px wide
    FightCharacter& foe = idle("enemy", 130, wide);
    girl.lockTarget(foe.getId());
    // With true as its second field the limit is added to the attack range, and half the target's
    // width is added on top: 100 + 0 + 30 = 130. The bound is included, so 130 passes and 131
    // fails.
    EXPECT_TRUE(girl.check_target_distance(FightLimit{0, true}, CompareOp::le));  // range 100 + 30
    foe.setPosition(131, 130);
    EXPECT_FALSE(girl.check_target_distance(FightLimit{0, true}, CompareOp::le));
    girl.lockTarget(std::monostate{});
    // Without a target the check fails however wide the limit is, so a behaviour tree cannot take
    // a missing target for a near one.
    EXPECT_FALSE(girl.check_target_distance(FightLimit{1000, false}, CompareOp::le));

    fighttest::TestPlayerModel player;
    fight().setPlayerModel(&player);
    girl.setCD(0);
    EXPECT_TRUE(girl.can_xp_usable());
    player.automatic = false;  // only the button fires it now
    EXPECT_FALSE(girl.can_xp_usable());
    foe.setCD(0);
    EXPECT_TRUE(foe.can_xp_usable());  // the other side ignores the setting
    foe.statuspool().raiseFlag(StatusFlag::silence);
    EXPECT_FALSE(foe.can_xp_usable());
    foe.statuspool().releaseFlag(StatusFlag::silence);
    // A limit of 50 fails against 131 px although the cool-down is ready. The value -1 below
    // stands for no limit, so it must not be compared as a distance.
    foe.model().xpdistance = 50;  // the nearest girl is 131 away
    EXPECT_FALSE(foe.can_xp_usable());
    foe.model().xpdistance = -1;
    EXPECT_TRUE(foe.can_xp_usable());
}

TEST_F(FightCharacterTest, PoolChecksCountTheLockedPool) {
    FightCharacter& girl = idle("player", 0);
    FightCharacter& hurt = idle("player", -40);
    idle("enemy", 100);
    idle("enemy", 260);
    hurt.model().curhp = 200;                                            // a fifth
    EXPECT_FALSE(girl.check_targetpool_hp_percent(0.2, CompareOp::le));  // no pool locked
    girl.lock_target_pool("teammate");
    // One member at or below the limit is enough: she is at full health and her teammate at 200 of
    // 1000. Exactly 0.2 passes and 0.19 does not.
    EXPECT_TRUE(girl.check_targetpool_hp_percent(0.2, CompareOp::le));
    EXPECT_FALSE(girl.check_targetpool_hp_percent(0.19, CompareOp::le));
    girl.lock_target_pool("oponent");
    // Facing right from lane 0: [0 + 50, 0 + 300] holds both; facing left [-300, -50] none.
    EXPECT_TRUE(girl.check_targetpool_in_area(0, 50, 300, 2, CompareOp::eq));
    girl.switchDirection(-1);
    EXPECT_TRUE(girl.check_targetpool_in_area(0, 50, 300, 0, CompareOp::eq));
    ASSERT_TRUE(girl.lock_distance_by_targetpool());
    // The locked distance is the mean of the pool's positions, (100 + 260) / 2 = 180.
    EXPECT_EQ(girl.lockedDistance(), 180);
    // The pool and the distance last for one pass of the tree; the next pass has to lock them
    // again.
    girl.afterPass();
    EXPECT_FALSE(girl.lockedPool());
    EXPECT_FALSE(girl.lockedDistance());
}

TEST_F(FightCharacterTest, ContactHitsOncePerUseAndABounceBudgetSharedByTheUse) {
    fight().mainloop();
    FightCharacter& girl = idle("player", 0);
    FightCharacter& a = idle("enemy", 100);
    FightCharacter& b = idle("enemy", 200);
    std::vector<FighterId> touched;
    // The message stands for one use of the skill and remembers who was hit. Crossing and crashing
    // below are given the same one, so a fighter touched by the first dash is not touched again by
    // the second.
    auto msg = FightMessage::newSkillmsg("xp");
    girl.lock_target_pool("oponent");
    girl.crossing = FightCharacter::Contact{"", msg, [&](FighterId id) { touched.push_back(id); }};
    // 3000 px/s is 50 px a frame, so six frames take her from 0 to 300, past both enemies. She
    // overlaps each for more than one frame, yet each is reported once.
    girl.setRushForward(FightMotion{3000, 6});  // 50 px a frame through both
    frames(8);
    EXPECT_EQ(touched, (std::vector<FighterId>{a.getId(), b.getId()}));
    girl.crossing.reset();

    // A dash that carries: each fighter met once, carried along with the rest of the dash.
    touched.clear();
    FightCharacter& c = idle("enemy", 400);
    girl.lock_target_pool("oponent");
    girl.crashing = FightCharacter::Contact{"carry", msg, [&](FighterId id) { touched.push_back(id); }};
    girl.setRushForward(FightMotion{3000, 8});
    // Stopped two frames before the dash ends, so that c can be seen still being carried.
    frames(6);
    EXPECT_EQ(touched, std::vector<FighterId>{c.getId()});  // a and b were hit in this use already
    EXPECT_TRUE(c.rushingForward());
    girl.crashing.reset();

    // Bounces: at most maxcatapult in the whole use.
    TestSkillUse use("xp");
    SkillAction bounce;
    bounce.method = SkillPrimitive::catapult_next_target;
    bounce.area = 2000;
    bounce.condition = "random";
    bounce.maxcatapult = 3;
    girl.lock_target_pool("oponent");
    girl.lockTarget(a.getId());
    int made = 0;
    while (girl.skillexecute(use, bounce) && made < 10) ++made;
    EXPECT_EQ(made, 3);
    EXPECT_EQ(use.msg().catapult, 3);
    bounce.condition = "next";  // the first not hit yet; none left after all were hit
    // The spent budget is put back to 0, so that the refusal below can only come from having
    // nobody left to hit.
    use.msg().catapult = 0;
    for (const FightCharacter* f : {&a, &b, &c}) use.msg().hitted.insert(f->getId());
    EXPECT_FALSE(girl.skillexecute(use, bounce));
}

TEST_F(FightCharacterTest, ADeathInsideAHitResumesTheOthersOnlyAfterTheHit) {
    // The walker locks the nearest enemy and then yields while moving, so its pass is still open
    // when the target dies.
    fight().behaviorTrees().add("test_walk", R"({"behavior": {"main": {"type": "sequence", "children": [
        {"method": "lock_target_pool", "param": "oponent"},
        {"method": "lock_target_by_condition", "param": "nearest"},
        {"method": "move_to_target", "param": 0, "operator": "<=", "yield": true}]}}})");
    fight().mainloop();
    FightCharacter& attacker = idle("player", 0, unit(1000, 5000));
    FightCharacter& walker = idle("player", -300, unit(1000, 10, 0, "test_walk"));
    FightCharacter& victim = idle("enemy", 400, unit(100, 10));
    // A second enemy keeps the side from being wiped out by the kill and gives the walker somebody
    // to turn to.
    idle("enemy", 900, unit(100, 10));
    walker.setStatus(data::STATUS_FIGHTING);
    walker.runFight();
    ASSERT_EQ(walker.target(), TargetSpec(victim.getId()));
    const uint64_t passes = walker.logic().passes();
    bool sawDuringHit = false;
    // The hook runs with the attack still on the stack. A tree started again at this point could
    // act on a fight in the middle of a hit, so the lost target is reported at once and the new
    // pass waits.
    hooks_.resolver->afterHit = [&](FightCharacter& target) {
        if (&target != &victim) return;
        sawDuringHit = true;
        EXPECT_TRUE(isNoTarget(walker.target()));    // told at once
        EXPECT_EQ(walker.logic().passes(), passes);  // but not run again yet
        EXPECT_TRUE(walker.logic().isYielding());
    };
    HitOrder order;
    order.assigned_target = victim.getId();
    fight().attack(attacker.getId(), order);
    // Without this the expectations inside the hook could be skipped unnoticed.
    EXPECT_TRUE(sawDuringHit);
    EXPECT_EQ(walker.logic().passes(), passes + 1);  // the hit over, its pass began anew
    EXPECT_NE(walker.target(), TargetSpec(victim.getId()));
}

TEST_F(FightCharacterTest, AReleasedFighterLeavesNoCallbackBehind) {
    withSkeletons();
    fight().mainloop();
    FightCharacter& girl = idle("player", 0);
    idle("player", -100);  // the squad lives on without her
    FightCharacter& foe = idle("enemy", 200);
    girl.statuspool().registerPassiveskill(990109);
    girl.addBuff(990001, foe.getId());
    auto& held = statuses(girl.getId());
    foe.lockTarget(girl.getId());
    int fired = 0;
    // A frame timer and an animation listener both feed one counter. The 120 frames run after the
    // release give the timer ample time to go off if it were still registered.
    girl.afterFrames(5, [&] { ++fired; });
    girl.aniListener.complete["attack"] = [&] { ++fired; };
    RkSkeleton* skeleton = girl.skeleton();
    // A weak reference lets the test ask whether the skeleton is gone without touching the node
    // itself.
    engine::NodeRef<RkSkeleton> skeletonRef(skeleton);
    // Copied before the release, because the checks after it look her up by id.
    const FighterId id = girl.getId();
    girl.release();
    EXPECT_EQ(held.held(999012, foe.getId()), 0);  // its buff's layer was disarmed on the way out
    EXPECT_EQ(fight().find(id), nullptr);
    EXPECT_TRUE(fight().targets().sourcesOf(id).empty());
    EXPECT_EQ(stage().unregisteredCharacters.size(), 1u);
    frames(120);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(skeletonRef.isAlive());
    EXPECT_EQ(std::count(fight().joinOrder().begin(), fight().joinOrder().end(), id), 0);
    ASSERT_EQ(fight().find(foe.getId()), &foe);
    // The enemy had her locked, so her release must also clear that target, while the enemy itself
    // stays in the fight.
    EXPECT_FALSE(foe.getTarget());
}

}  // namespace
