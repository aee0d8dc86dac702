// The status pool (flags, arming, trigger groups and their cool-downs, buff
// containers) and the halo registry.
#include "game/fight/FightRows.h"
#include "game/fight/FightTest.h"

namespace {

using fighttest::EnemySpec;
using fighttest::unit;

// Checks how statuses reach a fighter: from her own passives and armed groups, from buff layers,
// and from halos that other fighters spread. Fighters stand still at exact places, and a recording
// status manager for each of them shows what was registered, judged, fired and taken back. Timing
// is the main subject. Halos take members in during a frame, while a death ends them within the
// call. A removed buff is forgotten at once, but its status and halos leave on the next frame.
class FightStatusTest : public FightTest {
protected:
    std::map<std::string, std::string> extraRows() const override { return fighttest::fightRows(); }

    // Any side other than "player" makes an enemy. The position is set again after joining, so
    // players stand at x too, and the waiting status keeps the fighter there while frames run; the
    // area checks need places exact to half a pixel.
    FightCharacter& idle(const std::string& side, double x, model_manager m = unit(1000, 100)) {
        const FighterId id =
            side == "player" ? stage().addPlayer(m, nextSlot_++) : stage().addEnemy(EnemySpec{m, x});
        FightCharacter& f = *fight().find(id);
        f.setPosition(x, 130);
        f.setStatus(data::STATUS_WAITING);
        return f;
    }
    // The passive travels in the model, so it is armed when the fighter joins the stage, with no
    // further call.
    static model_manager withPassive(int passive) {
        model_manager m = unit(1000, 100);
        m.passiveskill = passive;
        return m;
    }
    // Takes effect within the call, without a frame: the halo checks right after it rely on that.
    static void kill(FightCharacter& f) {
        DamageOrder order;
        order.damage = 1e9;
        f.beHitted(order);
    }
    // Gives each player made by idle() a slot of her own. Every test gets a new fixture, so it
    // starts at 1 again.
    int nextSlot_ = 1;
};

// Several holders can keep one flag on, so it is counted. If the count could fall to -1, the next
// raise would only bring it back to 0 and the flag would stay off.
TEST_F(FightStatusTest, CountedFlagsNeverGoBelowZero) {
    FightCharacter& f = idle("player", 0);
    StatusPool& pool = f.statuspool();
    pool.addStatus("vertigo_count", -1);
    EXPECT_EQ(pool.getStatus("vertigo_count"), 0);
    pool.raiseFlag(StatusFlag::vertigo);
    pool.raiseFlag(StatusFlag::vertigo);
    EXPECT_FALSE(f.canCharacterFight());
    // The result says whether the flag really went off: two holders become one and give false,
    // then one becomes none and gives true.
    EXPECT_FALSE(pool.releaseFlag(StatusFlag::vertigo));
    EXPECT_TRUE(pool.flag(StatusFlag::vertigo));  // on while another holds it
    EXPECT_TRUE(pool.releaseFlag(StatusFlag::vertigo));
    EXPECT_EQ(pool.checkStatus("vertigo"), 0);
    // Confinement works both ways: she can be neither hit nor locked on to, and she cannot move.
    pool.raiseFlag(StatusFlag::confine);
    EXPECT_FALSE(f.canBeHit());
    EXPECT_FALSE(f.canBeLocked());
    EXPECT_EQ(f.getSpeed(), 0);
}

TEST_F(FightStatusTest, AnAlwaysOnRowHoldsItsOwnStatusesAndHandsTheRestToTheHalos) {
    FightCharacter& f = idle("enemy", 500, withPassive(990100));
    const auto& m = statuses(f.getId());
    // Stops the test here if the list is not exactly one long, since the next line indexes it.
    ASSERT_EQ(m.registered.size(), 1u);
    // The fighter is her own source, and the last field is empty because no buff brought the
    // status.
    EXPECT_EQ(m.registered[0], (fighttest::TestStatusManager::Call{999003, f.getId(), std::nullopt}));
    EXPECT_EQ(fight().halos().halosOf(f.getId()).size(), 1u);
}

TEST_F(FightStatusTest, AnEnemyHaloReachesEveryPlayerFromTheNextFrameAndEndsWithItsSource) {
    fight().mainloop();
    FightCharacter& a = idle("player", 0);
    FightCharacter& source = idle("enemy", 500, withPassive(990100));  // ALLOPONENT: over the players
    // The halo exists already, but members are taken in only while a frame runs.
    EXPECT_EQ(statuses(a.getId()).held(999004, source.getId()), 0);
    frames(1);
    EXPECT_EQ(statuses(a.getId()).held(999004, source.getId()), 1);
    FightCharacter& late = idle("player", 0);
    EXPECT_EQ(statuses(late.getId()).held(999004, source.getId()), 0);
    frames(1);
    EXPECT_EQ(statuses(late.getId()).held(999004, source.getId()), 1);
    // Membership is looked at again on later frames without adding to it: a status added per frame
    // would stand at 7 by now.
    frames(5);
    EXPECT_EQ(statuses(a.getId()).held(999004, source.getId()), 1);  // joined once

    kill(a);  // a member that dies leaves
    EXPECT_EQ(statuses(a.getId()).held(999004, source.getId()), 0);
    // The halo itself outlived her death, as its source is still alive, so nothing has to be
    // registered again.
    a.reset();  // revived for the next stage: in again on the next frame
    frames(1);
    EXPECT_EQ(statuses(a.getId()).held(999004, source.getId()), 1);

    kill(source);  // every member loses it in that same call
    EXPECT_EQ(statuses(a.getId()).held(999004, source.getId()), 0);
    EXPECT_EQ(statuses(late.getId()).held(999004, source.getId()), 0);
    EXPECT_EQ(fight().halos().size(), 0u);
}

TEST_F(FightStatusTest, EveryHaloUnderOneSourceAndKeyEnds) {
    fight().mainloop();
    FightCharacter& source = idle("player", 0, withPassive(990200));  // two halo statuses, one key
    FightCharacter& mate = idle("player", 0);
    frames(1);
    EXPECT_EQ(fight().halos().halosOf(source.getId()).size(), 2u);
    EXPECT_EQ(statuses(mate.getId()).held(999009, source.getId()), 1);
    EXPECT_EQ(statuses(mate.getId()).held(999010, source.getId()), 1);
    kill(source);
    EXPECT_EQ(statuses(mate.getId()).held(999009, source.getId()), 0);
    EXPECT_EQ(statuses(mate.getId()).held(999010, source.getId()), 0);

    // A buff of two layers whose status is a halo: a halo per layer, and both go with the buff.
    FightCharacter& holder = idle("player", 0);
    holder.addBuff(990004, holder.getId());
    // The second layer comes from the mate, yet both halos are listed under the holder: the one
    // who wears the buff is the halo's source.
    holder.addBuff(990004, mate.getId());
    EXPECT_EQ(holder.getBuffCount(990004), 2);
    frames(1);
    EXPECT_EQ(fight().halos().halosOf(holder.getId()).size(), 2u);
    // Each layer's halo hands out its own status, so the mate holds it twice.
    EXPECT_EQ(statuses(mate.getId()).held(999014, holder.getId()), 2);
    holder.removeBuff(990004);
    EXPECT_EQ(holder.getBuffCount(990004), 0);  // forgotten at once
    EXPECT_EQ(fight().halos().halosOf(holder.getId()).size(), 2u);
    frames(1);  // the icon leaves: each layer ends its halo
    EXPECT_TRUE(fight().halos().halosOf(holder.getId()).empty());
    EXPECT_EQ(statuses(mate.getId()).held(999014, holder.getId()), 0);
    // A source and key without a halo: nothing.
    fight().unregisterHalo("990004", holder.getId(), std::nullopt);
}

// The area is closed at both ends: -50 and 100 are inside, 100.5 is not. It is measured anew each
// frame, so walking over an end lifts the status.
TEST_F(FightStatusTest, AnAreaHaloAdmitsTheEndsAndLiftsWhoPassesThem) {
    fight().mainloop();
    FightCharacter& source = idle("player", 0, withPassive(990300));  // own side, [-50, 100] around her
    FightCharacter& left = idle("player", -50);
    FightCharacter& right = idle("player", 100);
    FightCharacter& out = idle("player", 100.5);
    frames(1);
    EXPECT_EQ(statuses(source.getId()).held(999011, source.getId()), 1);  // it reaches its source too
    EXPECT_EQ(statuses(left.getId()).held(999011, source.getId()), 1);
    EXPECT_EQ(statuses(right.getId()).held(999011, source.getId()), 1);
    EXPECT_EQ(statuses(out.getId()).held(999011, source.getId()), 0);
    right.move(0.5, 0);
    frames(1);
    EXPECT_EQ(statuses(right.getId()).held(999011, source.getId()), 0);
    // The area is now [-40, 110]: 100.5 has come inside and -50 has dropped out.
    source.move(10, 0);  // the area goes with its source
    frames(1);
    EXPECT_EQ(statuses(out.getId()).held(999011, source.getId()), 1);
    EXPECT_EQ(statuses(left.getId()).held(999011, source.getId()), 0);
}

// The timer ticks every 60 frames. After firing on tick 1 the group rests through ticks 2 and 3
// and fires again on 4, then on 7, which gives frames 60, 240 and 420.
TEST_F(FightStatusTest, AnInnerCoolDownOfThreeFiresOnTicksOneFourAndSeven) {
    FightCharacter& f = idle("player", 0);
    f.statuspool().registerPassiveskill(990102);
    frames(7 * 60);
    std::vector<uint64_t> at;
    for (const auto& [status, frame] : statuses(f.getId()).fired) at.push_back(frame);
    EXPECT_EQ(at, (std::vector<uint64_t>{60, 240, 420}));
    f.reset();  // a new fight: every group ready again
    // The group fired on the last frame and would still be resting; the reset is what lets this
    // direct trigger fire a fourth time.
    f.statuspool().triggerStatus(TriggerEvent::onTimer, f.getId(), {});
    EXPECT_EQ(statuses(f.getId()).fired.size(), 4u);
}

// A group's key joins both numbers, as in "3_990104". Arming the same key again raises its count
// instead of adding a group, and the order is that of the first arming, not of the numbers: 7
// comes before 3.
TEST_F(FightStatusTest, GroupsFireInArmedOrderAsOftenAsTheyAreArmed) {
    FightCharacter& f = idle("player", 0);
    FightCharacter& attacker = idle("enemy", 100);
    StatusPool& pool = f.statuspool();
    pool.registerAssist(7, 990105);
    pool.registerAssist(3, 990104);
    pool.registerAssist(3, 990104);  // armed twice: runs twice
    EXPECT_EQ(pool.groupsOf(TriggerEvent::onHitted),
              (std::vector<std::pair<std::string, int>>{{"7_990105", 1}, {"3_990104", 2}}));
    auto& m = statuses(f.getId());
    f.triggerStatus(TriggerEvent::onHitted, attacker.getId());
    EXPECT_EQ(m.firedOrder, (std::vector<std::string>{"999008", "999006", "999006"}));
    // Both entries of the group were tried (the second's condition fails); onHitted judges the
    // attacker first.
    ASSERT_EQ(m.judged.size(), 3u);
    EXPECT_EQ(m.judged[1].first, &attacker);
    EXPECT_EQ(m.judged[1].second, &f);
    // Takes back one of the two armings, so the group stays and runs once. The next call takes the
    // last one, and the group goes.
    pool.unregisterAssist(3, 990104);
    m.firedOrder.clear();
    f.triggerStatus(TriggerEvent::onHitted, attacker.getId());
    EXPECT_EQ(m.firedOrder, (std::vector<std::string>{"999008", "999006"}));
    pool.unregisterAssist(3, 990104);
    EXPECT_EQ(pool.groupsOf(TriggerEvent::onHitted).size(), 1u);
    pool.unregisterAssist(9, 990104);  // not armed: left alone
}

TEST_F(FightStatusTest, BuffsAndDebuffsLiveInTheirContainersAndLeaveOnTheNextFrame) {
    fight().mainloop();
    FightCharacter& f = idle("player", 0);
    FightCharacter& source = idle("enemy", 100);
    f.addBuff(990001, source.getId());
    f.addBuff(990003, source.getId());  // a debuff that fires every second
    f.addBuff(990003, source.getId());
    f.addBuff(990003, f.getId());
    auto& m = statuses(f.getId());
    // This is still the last status registered although three debuff layers came later: the debuff
    // arms a timer group instead of registering a status. The buff's id is recorded as the third
    // field.
    EXPECT_EQ(m.registered.back(), (fighttest::TestStatusManager::Call{999012, source.getId(), 990001}));
    // Layers are counted together, whoever put them on: two from the enemy and one from herself.
    EXPECT_EQ(f.getBuffCount(990003), 3);
    EXPECT_EQ(f.statuspool().groupsOf(TriggerEvent::onTimer),
              (std::vector<std::pair<std::string, int>>{{"990003", 3}}));
    frames(60);
    EXPECT_EQ(m.firedCount(999013), 3);  // once per layer

    // Clears the buff container only, so the debuff keeps its three layers and its timer group.
    f.cleanBuff();  // the debuff stays
    EXPECT_EQ(f.getBuffCount(990001), 0);
    EXPECT_EQ(f.getBuffCount(990003), 3);
    EXPECT_TRUE(m.unregistered.empty());  // the icon leaves on the next frame
    frames(1);
    EXPECT_EQ(m.unregistered.back(), (fighttest::TestStatusManager::Call{999012, source.getId(), 990001}));
    f.removeBuff(990003);
    frames(1);
    EXPECT_TRUE(f.statuspool().groupsOf(TriggerEvent::onTimer).empty());  // the last layer takes its group
    EXPECT_EQ(f.getBuffCount(424242), 0);
}

// Places are looked up by serial, which a buff keeps for life while its place may change. Places
// lie 32 apart, so when serial 2 goes, serial 3 moves from 79 to 47, and serial 2 has no place at
// all.
TEST_F(FightStatusTest, ABuffRowClosesItsGaps) {
    withSkeletons();
    FightCharacter& f = idle("player", 0);
    f.addBuff(990001, f.getId());
    f.addBuff(990002, f.getId());
    f.addBuff(990004, f.getId());
    ASSERT_EQ(hooks_.icons.size(), 3u);
    // serials 1, 2, 3 at places 1, 2, 3
    EXPECT_EQ(f.buffRowPlace(3), std::make_pair(3, 79.0));
    f.removeBuff(990002);
    frames(1);
    EXPECT_FALSE(f.buffRowPlace(2));
    EXPECT_EQ(f.buffRowPlace(3), std::make_pair(2, 47.0));
}

// The key is built from the two names, and equal keys share one effect node with a use count. The
// first removal only lowers the count; the second takes the node off the skeleton.
TEST_F(FightStatusTest, SharedBuffEffectsGoWithTheirLastUse) {
    withSkeletons();
    FightCharacter& f = idle("player", 0);
    const std::string key = f.addBuffEffect("girl", "idle", 0, 0.5, 1);
    EXPECT_EQ(key, "girl_idle");
    f.addBuffEffect("girl", "idle", 0, 0.5, 1);
    EXPECT_EQ(f.buffEffectCount(key), 2);
    // Counted with both uses in place, so the later checks show exactly when the shared node
    // leaves.
    const size_t children = f.skeleton()->getChildrenCount();
    f.removeBuffEffect(key);
    EXPECT_EQ(f.skeleton()->getChildrenCount(), children);
    f.removeBuffEffect(key);
    EXPECT_EQ(f.buffEffectCount(key), 0);
    EXPECT_EQ(f.skeleton()->getChildrenCount(), children - 1);
    f.removeBuffEffect(key);  // not held: nothing
}

TEST(FightMessages, RecordsStartEmptyAndASkillUseIsShared) {
    const FightMessage hit = FightMessage::create();
    EXPECT_EQ(hit.damage, 0);
    EXPECT_FALSE(hit.source);
    EXPECT_FALSE(hit.info.isCri);
    EXPECT_FALSE(hit.effect.immortal_limit);
    const auto use = FightMessage::newSkillmsg("attack");
    // Copies the pointer, not the record: what is written through `shared` shows in `use`, which
    // lets all hits of one skill use keep a common list of targets. The const on `use` covers the
    // pointer alone.
    auto shared = use;
    shared->hitted.insert(FighterId{3, 1});
    ++shared->catapult;
    EXPECT_EQ(use->skilltype, "attack");
    EXPECT_EQ(use->catapult, 1);
    EXPECT_EQ(use->hitted.count(FighterId{3, 1}), 1u);
    EXPECT_FALSE(use->doubleattack);
}

}  // namespace
