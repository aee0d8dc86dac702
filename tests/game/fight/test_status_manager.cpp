// Held statuses: attribute queues per status and source, counted control
// flags, shields and their buff layers, held lists and halos.
#include "game/fight/EffectsTest.h"

namespace {

using fighttest::unit;

class HeldStatusTest : public EffectsTest {};

TEST_F(HeldStatusTest, EachReleaseTakesOffWhatItsOwnRegistrationPutOn) {
    FightCharacter& holder = idle("player", 0);
    FightCharacter& first = idle("player", 0);
    FightCharacter& second = idle("player", 0);
    holder.model().defence = 100;
    const double base = holder.model().extra_attack;

    // 0.1 x the holder's defence, read at each registration.
    holder.registerStatus(902901, first.getId());
    holder.model().defence = 300;
    holder.registerStatus(902901, first.getId());
    holder.registerStatus(902901, second.getId());
    EXPECT_DOUBLE_EQ(holder.model().extra_attack, base + 10 + 30 + 30);

    holder.unregisterStatus(902901, second.getId());  // the second girl's value only
    EXPECT_DOUBLE_EQ(holder.model().extra_attack, base + 40);
    holder.unregisterStatus(902901, first.getId());  // oldest first
    EXPECT_DOUBLE_EQ(holder.model().extra_attack, base + 30);
    holder.unregisterStatus(902901, first.getId());
    EXPECT_DOUBLE_EQ(holder.model().extra_attack, base);
    holder.unregisterStatus(902901, first.getId());  // nothing left to take off
    EXPECT_DOUBLE_EQ(holder.model().extra_attack, base);
}

TEST_F(HeldStatusTest, HitPointChangesKeepTheShareOfCurrentHitPoints) {
    FightCharacter& f = idle("player", 0);
    f.model().curhp = 500;
    f.registerStatus(932901, f.getId());
    EXPECT_EQ(f.model().hp, 2000);
    EXPECT_EQ(f.model().curhp, 1000);
    f.unregisterStatus(932901, f.getId());
    EXPECT_EQ(f.model().hp, 1000);
    EXPECT_EQ(f.model().curhp, 500);
}

TEST_F(HeldStatusTest, ControlFlagsStayOnUntilEveryRegistrationOfTheirTypeIsReleased) {
    FightCharacter& f = idle("player", 0);
    FightCharacter& a = idle("enemy", 300);
    FightCharacter& b = idle("enemy", 300);
    f.registerStatus(901901, a.getId());
    f.registerStatus(901901, b.getId());
    EXPECT_FALSE(f.canCharacterFight());
    f.unregisterStatus(901901, a.getId());
    EXPECT_FALSE(f.canCharacterFight());
    EXPECT_EQ(f.statuspool().flagCount(StatusFlag::vertigo), 1);
    f.unregisterStatus(901901, b.getId());
    EXPECT_TRUE(f.canCharacterFight());
    f.unregisterStatus(901901, b.getId());  // already 0: stays 0, stays off
    EXPECT_EQ(f.statuspool().flagCount(StatusFlag::vertigo), 0);
    EXPECT_FALSE(f.statuspool().flag(StatusFlag::vertigo));

    struct Case {
        int status;
        StatusFlag flag;
    };
    for (const Case c : {Case{907901, StatusFlag::stone}, Case{908901, StatusFlag::confine},
                         Case{909901, StatusFlag::silence}, Case{910901, StatusFlag::addict},
                         Case{914901, StatusFlag::immortal}, Case{920901, StatusFlag::heallimit}}) {
        SCOPED_TRACE(c.status);
        f.registerStatus(c.status, a.getId());
        EXPECT_TRUE(f.statuspool().flag(c.flag));
        f.unregisterStatus(c.status, a.getId());
        EXPECT_FALSE(f.statuspool().flag(c.flag));
    }

    // What the flags do while on.
    f.registerStatus(908901, a.getId());
    EXPECT_FALSE(f.canBeHit());
    f.unregisterStatus(908901, a.getId());
    f.registerStatus(910901, a.getId());
    EXPECT_EQ(f.opposingPool(), FightPool::players);  // charmed: its own side looks like the foe
    f.unregisterStatus(910901, a.getId());
    f.registerStatus(920901, a.getId());
    f.model().curhp = 500;
    f.getRecovery(RecoveryOrder{100});
    EXPECT_EQ(f.model().curhp, 500);
    f.unregisterStatus(920901, a.getId());
}

TEST_F(HeldStatusTest, TheLastImmortalityToEndKillsAFighterLeftAtNoHitPoints) {
    FightCharacter& f = idle("player", 0);
    FightCharacter& a = idle("enemy", 300);
    f.registerStatus(914901, a.getId());
    f.registerStatus(914901, f.getId());
    hit(f, 5000, a.getId());
    EXPECT_EQ(f.model().curhp, 1);
    f.model().curhp = 0;
    f.unregisterStatus(914901, a.getId());
    EXPECT_NE(f.getStatus(), data::STATUS_DIED);
    f.unregisterStatus(914901, f.getId());
    EXPECT_EQ(f.getStatus(), data::STATUS_DIED);
}

TEST_F(HeldStatusTest, ShieldsDrainNewestFirstAndADrainedShieldTakesItsBuff) {
    FightCharacter& f = idle("player", 0);
    f.addBuff(990911, f.getId());  // 100 points
    f.addBuff(990912, f.getId());  // 50 points, later
    const ShieldRecord& shield = f.statuspool().shield();
    EXPECT_EQ(shield.total, 150);
    hit(f, 120);
    EXPECT_EQ(f.model().curhp, 1000);
    EXPECT_EQ(shield.total, 30);
    EXPECT_EQ(f.getBuffCount(990912), 0);  // drained: its buff goes
    frames(1);                             // and its entry with it
    ASSERT_EQ(shield.entries.size(), 1u);
    EXPECT_EQ(shield.entries[0].id, 990911);
    EXPECT_EQ(shield.entries[0].value, 30);

    hit(f, 10);
    frames(179);  // the 100-point buff's layer runs out with 20 left
    EXPECT_EQ(shield.total, 0);
    EXPECT_TRUE(shield.entries.empty());
}

TEST_F(HeldStatusTest, ARefreshedShieldIsAWholeNewShield) {
    FightCharacter& f = idle("player", 0);
    const ShieldRecord& shield = f.statuspool().shield();
    f.addBuff(990911, f.getId());
    hit(f, 70);
    EXPECT_EQ(shield.total, 30);
    f.addBuff(990911, f.getId());  // one layer at most: the new layer replaces the worn one
    EXPECT_EQ(f.getBuffCount(990911), 1);
    EXPECT_EQ(shield.total, 100);
    ASSERT_EQ(shield.entries.size(), 1u);
    EXPECT_EQ(shield.entries[0].value, 100);

    // Three layers at most, each 20 % of its giver's hit points: a fourth replaces the oldest.
    FightCharacter& g = idle("player", 0);
    FightCharacter& big = idle("player", 0, unit(5000, 10));
    const ShieldRecord& layered = g.statuspool().shield();
    g.addBuff(990913, g.getId());    // 200
    g.addBuff(990913, big.getId());  // 1000
    g.addBuff(990913, g.getId());    // 200
    EXPECT_EQ(layered.total, 1400);
    hit(g, 150);                   // the newest keeps 50
    g.addBuff(990913, g.getId());  // the oldest (200, untouched) goes, the new one comes
    EXPECT_EQ(g.getBuffCount(990913), 3);
    EXPECT_EQ(layered.total, 1000 + 50 + 200);
}

TEST_F(HeldStatusTest, AHeldListHoldsAndReleasesEveryStatusItNames) {
    FightCharacter& f = idle("player", 0);
    FightCharacter& source = idle("enemy", 300);
    const double base = f.model().extra_attack;
    f.registerStatus(916901, source.getId());  // VERTIGO and EXTRA_ATTACK 0.2
    EXPECT_FALSE(f.canCharacterFight());
    EXPECT_DOUBLE_EQ(f.model().extra_attack, base + 0.2);
    EXPECT_EQ(f.statuspool().appliedValues(902902, source.getId()).size(), 1u);
    f.unregisterStatus(916901, source.getId());
    EXPECT_TRUE(f.canCharacterFight());
    EXPECT_DOUBLE_EQ(f.model().extra_attack, base);
}

TEST_F(HeldStatusTest, AHaloValueIsReadOnEachMember) {
    fight().mainloop();
    model_manager withHalo = unit(1000, 100);
    withHalo.passiveskill = 990900;  // EXTRA_DEFENCE of 0.0001 x the member's own hit points, all teammates
    FightCharacter& owner = idle("player", 0, withHalo);
    FightCharacter& small = idle("player", 0, unit(1000, 1));
    FightCharacter& large = idle("player", 0, unit(3000, 1));
    frames(1);
    EXPECT_DOUBLE_EQ(owner.model().extra_defence, 0.1);
    EXPECT_DOUBLE_EQ(small.model().extra_defence, 0.1);
    EXPECT_DOUBLE_EQ(large.model().extra_defence, 0.3);
}

TEST_F(HeldStatusTest, FaultyRowsChangeNothingAndTheFightGoesOn) {
    FightCharacter& f = idle("player", 0);
    const model_manager before = f.model();
    f.registerStatus(999999, f.getId());  // no row
    f.registerStatus(915901, f.getId());  // DEBUFF_IMMUNE: no effect in any mode
    f.registerStatus(931901, f.getId());  // DAMAGE_CHANGE without operands adds 0
    f.registerStatus(916903, f.getId());  // a list that names itself stops
    f.unregisterStatus(916903, f.getId());
    f.unregisterStatus(999999, f.getId());
    EXPECT_EQ(f.model().damage, before.damage);
    EXPECT_TRUE(f.canCharacterFight());
    frames(2);
}

}  // namespace
