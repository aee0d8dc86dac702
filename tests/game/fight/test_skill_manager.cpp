// The skill manager: the status value formula, chances and judges, the
// instant statuses on the hit record, listed statuses and buffs, and faults.
#include "fight/FightMessage.h"
#include "fight/skill_manager.h"
#include "game/fight/FighterFixture.h"

namespace {

using fighttest::unit;

// Rows of the status and skill tables are run on a pair of fighters and the resulting numbers
// compared. statusValue works out a single value, while runSkill writes what it finds into a
// FightMessage owned by the caller and puts buffs on the fighters directly. In that record, damage
// aimed at the attacker goes to re_damage instead of damage. One test uses hit() to reach several
// targets at once.
class SkillManager : public FighterFixture {};

TEST_F(SkillManager, TheValueFormulaReadsEachSideAsItsRowSays) {
    // The two sides get different numbers so that reading the wrong one shows: 4 % of the
    // receiver's 1000 is 40, but of the source's 2000 it would be 80.
    model_manager s = unit(2000, 100);
    s.spellpower = 500;
    s.science_point = 80;
    model_manager r = unit(1000, 0);
    // With 250 of 1000 hit points left, 750 are lost, which is the 75 in the share case.
    r.curhp = 250;
    FightCharacter& source = girl(s, 1, 0);
    FightCharacter& receiver = monster(r, 100);
    struct Case {
        const char* why;
        int status;
        double value;
    };
    // The spellpower case works out as 0.2 + 0.0002 x 500 = 0.3, times 1000 = 300. The science
    // point of 80 enters its case doubled, as 160.
    const Case cases[] = {
        {"902001: value1 alone", 902001, 0.2},
        {"904002: 4 % of the receiver's maximum", 904002, 40},
        {"904001: (0.2 + 0.0002 x the source's spellpower) x the receiver's maximum", 904001,
         (0.2 + 0.0002 * 500) * 1000},
        {"selector 0 is the science point, not absent", 921911, 160},
        {"the share of hit points lost", 921912, 75},
        {"the hit points lost", 921913, 750},
        {"target 2 without a param: the operand is 1", 921914, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const data::StatusRow* row = data::status_data().find(c.status);
        ASSERT_NE(row, nullptr);
        EXPECT_DOUBLE_EQ(statusValue(*row, source, receiver), c.value);
    }
    // These two selectors throw instead of yielding a number, so a row that uses one cannot pass
    // unnoticed with a wrong value.
    EXPECT_THROW(statusSelector(15, source), FightDataFault);
    EXPECT_THROW(statusSelector(23, source), FightDataFault);
}

TEST_F(SkillManager, InstantStatusesAddToTheHitRecord) {
    FightCharacter& A = girl(unit(1000, 100), 1, 0);
    FightCharacter& T = monster(unit(1000, 0), 100);
    // Statuses add to the record they are given, so each skill here gets a new one; a shared
    // record would carry the 300 into the later checks.
    FightMessage m = FightMessage::create();
    skill_manager(A, T).runSkill(9000201, m);  // make attack 300, life steal 0.5, extra attack 0.5
    EXPECT_DOUBLE_EQ(m.damage, 300);
    EXPECT_DOUBLE_EQ(m.effect.hematophagy, 0.5);
    EXPECT_DOUBLE_EQ(m.effect.extra_attack, 0.5);

    FightMessage self = FightMessage::create();
    skill_manager(A, T).runSkill(9000103, self);  // make attack aimed at the attacker
    EXPECT_DOUBLE_EQ(self.damage, 0);
    // Half of the attacker's attack of 100.
    EXPECT_DOUBLE_EQ(self.re_damage, 50);

    FightMessage team = FightMessage::create();
    skill_manager(A, T).runSkill(9000203, team);  // recovery aimed at all teammates: nothing
    EXPECT_DOUBLE_EQ(team.heal + team.re_heal, 0);

    FightMessage none = FightMessage::create();
    skill_manager(A, T).runSkill(9000205, none);  // a chance of 0, then a judge that fails
    EXPECT_DOUBLE_EQ(none.damage, 0);
}

TEST_F(SkillManager, AListedStatusBuffAddsItsStatusesToTheHitAndItsBuffToTheTarget) {
    FightCharacter& A = girl(unit(1000, 100), 1, 0);
    FightCharacter& T = monster(unit(1000, 0), 100);
    FightMessage m = FightMessage::create();
    skill_manager(A, T).runSkill(9000202, m);
    EXPECT_DOUBLE_EQ(m.effect.extra_attack, 0.5);
    EXPECT_DOUBLE_EQ(m.damage, 300);
    // The buff is already on the target when runSkill returns; the test never applies the record.
    EXPECT_EQ(T.getBuffCount(2010001), 1);
    EXPECT_EQ(A.getBuffCount(2010001), 0);
    // back() on an empty list is undefined, so this has to stop the test first.
    ASSERT_FALSE(statuses(T.getId()).registered.empty());
    EXPECT_EQ(statuses(T.getId()).registered.back().source, A.getId());  // the attacker is the layer's source
}

TEST_F(SkillManager, AHitOnThreeTargetsGivesItsAttackerThreeLayers) {
    FightCharacter& A = girl(unit(1000, 1), 1, 0);
    for (double x : {100, 200, 300}) monster(unit(1000, 0), x);
    // One call adds a layer for each of the three opponents struck, which also needs a buff that
    // allows three layers.
    hit(A, 9000105);  // every opponent; a buff aimed at the attacker
    EXPECT_EQ(A.getBuffCount(2010001), 3);
}

TEST_F(SkillManager, FaultsInTheRowsStopTheHit) {
    FightCharacter& A = girl(unit(1000, 100), 1, 0);
    FightCharacter& T = monster(unit(1000, 0), 100);
    FightMessage m = FightMessage::create();
    // EXPECT_THROW would check only the type; catching the fault here lets its text be compared
    // too.
    try {
        skill_manager(A, T).runSkill(9000204, m);  // extra attack aimed at the attacker
        // Reached only if runSkill returns normally; without it a missing fault would pass.
        ADD_FAILURE() << "no fault";
    } catch (const FightDataFault& e) {
        EXPECT_STREQ(e.what(), "why the target of extra attack is ownerself?????");
    }
}

}  // namespace
