// Damage resolution: the worked example, the blind test, the bounds of the
// sums, the target kinds and lost targets, XP hits, reflection, the extra
// attack and a fault in the data.
#include <functional>

#include "game/fight/FighterFixture.h"

namespace {

using fighttest::unit;

class Damage : public FighterFixture {};

TEST_F(Damage, TheWorkedExampleGivesACriticalOf1410AndAPlainHitOf564) {
    struct Row {
        const char* why;
        std::function<bool(double)> roll;  // the second draw: strike 0.05, dodge 0.1, critical 0.1
        double loss;
    };
    const Row rows[] = {
        {"critical (0.15 < r <= 0.25)", [](double r) { return r > 0.15 && r <= 0.25; }, 1410},
        {"plain (r > 0.25)", [](double r) { return r > 0.25; }, 564},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        model_manager a = unit(1000, 500);
        a.critical = 100;
        a.strike = 50;
        a.major = "wind";
        a.majorAttr = 1;
        model_manager t = unit(10000, 0);
        t.dodge = 100;
        t.defence = 400;
        t.major = "water";
        FightCharacter& A = girl(a, 1, 0);
        FightCharacter& T = monster(t, 100);
        seedSoThatDraw(2, row.roll);  // draw 1 is the blind test
        hit(A, 9000101, T.getId());
        EXPECT_EQ(lost(T), row.loss);
        fight().releaseAllCharacter();
    }
}

TEST_F(Damage, ABlindedHitDoesNothingButItsEventsHaveFired) {
    model_manager a = unit(1000, 500);
    a.blind = 1;
    a.hematophagy = 1;
    FightCharacter& A = girl(a, 1, 0);
    FightCharacter& T = monster(unit(1000, 0), 100);
    A.model().curhp = 500;
    A.statuspool().registerPassiveskill(9000402);  // onAttack
    T.statuspool().registerPassiveskill(9000403);  // onHitted
    hit(A, 9000103, T.getId());                    // also hurts its attacker by 50
    EXPECT_EQ(lost(T), 0);
    EXPECT_EQ(A.model().curhp, 500);  // no life steal, no reflection
    EXPECT_EQ(statuses(A.getId()).fired.size(), 1u);
    EXPECT_EQ(statuses(T.getId()).fired.size(), 1u);
}

// A normal hit of 1000 with no rolls, no element: what each modifier does to the loss.
TEST_F(Damage, TheFactorsKeepTheirBounds) {
    struct Row {
        const char* why;
        std::function<void(model_manager& a, model_manager& t)> set;
        double loss;
        double attackerHeal;
    };
    const Row rows[] = {
        {"defence 400 takes a fifth", [](auto&, auto& t) { t.defence = 400; }, 800, 0},
        {"a defence above 1 leaves nothing, and no life steal",
         [](auto& a, auto& t) {
             t.exe_defence = 1.5;
             a.hematophagy = 0.5;
         },
         0, 0},
        {"the attack factor never falls below 1", [](auto& a, auto&) { a.extra_attack = -3; }, 1000, 0},
        {"the attack factor sums its parts",
         [](auto& a, auto& t) {
             a.extra_attack = 0.5;
             t.extra_injure = 0.25;
             a.ex_attack_point = 1000;
         },
         1950, 0},
        {"the defence factor stops at 0, the flat part still lands",
         [](auto& a, auto& t) {
             t.extra_defence = 2;
             a.extra_attack_const = 50;
         },
         50, 0},
        {"the defence factor sums its parts",
         [](auto& a, auto& t) {
             t.extra_defence = 0.3;
             a.extra_weak = 0.2;
             t.ex_defence_point = 500;
         },
         400, 0},
        {"flat parts",
         [](auto& a, auto& t) {
             a.extra_attack_const = 30;
             t.extra_defence_const = 10;
         },
         1020, 0},
        {"a large defence constant cancels the hit", [](auto&, auto& t) { t.extra_defence_const = 5000; }, 0,
         0},
        {"life steal is taken before the element bonus",
         [](auto& a, auto& t) {
             a.hematophagy = 0.1;
             a.major = "wind";
             a.majorAttr = 1;
             t.major = "water";
         },
         1410, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        model_manager a = unit(1000, 1000), t = unit(100000, 0);
        row.set(a, t);
        FightCharacter& A = girl(a, 1, 0);
        FightCharacter& T = monster(t, 100);
        A.model().curhp = 500;
        hit(A, 9000101, T.getId());
        EXPECT_EQ(lost(T), row.loss);
        EXPECT_EQ(A.model().curhp, 500 + row.attackerHeal);
        fight().releaseAllCharacter();
    }
}

// Girls at lanes 50, 100 (the attacker, facing right) and 400; monsters at 150, 300 and 700;
// every fighter 35 wide. The skills reach [0, 100] from their centre.
TEST_F(Damage, EachTargetKindReachesItsFighters) {
    struct Row {
        int skill;
        const char* reached;  // girls B A C, monsters 1 2 3, in that order
        int facing = 1;
    };
    const Row rows[] = {
        {9000110, "BAC---"},      // all teammates, the attacker too
        {9000111, "-A----"},      // teammates in [100, 200]
        {9000111, "BA----", -1},  // facing left the area is [0, 100]
        {9000112, "--C---"},      // teammates around the attacker's target (monster 2): [300, 400]
        {9000113, "---123"},      // all opponents
        {9000114, "---1--"},      // opponents in [100, 200]
        {9000115, "----2-"},      // opponents around the target
        {9000116, "-A----"},      // teammates around the hitting node, widened by its width
        {9000117, "---1--"},      // opponents around the hitting node
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.skill);
        FightCharacter& B = girl(unit(1000, 0), 1, 50);
        FightCharacter& A = girl(unit(1000, 100), 2, 100);
        FightCharacter& C = girl(unit(1000, 0), 3, 400);
        FightCharacter& M1 = monster(unit(1000, 0), 150);
        FightCharacter& M2 = monster(unit(1000, 0), 300);
        FightCharacter& M3 = monster(unit(1000, 0), 700);
        A.lockTarget(M2.getId());
        A.switchDirection(row.facing);
        hit(A, row.skill);
        std::string reached;
        for (FightCharacter* f : {&B, &A, &C})
            reached += lost(*f) > 0 ? (f == &B ? 'B' : f == &A ? 'A' : 'C') : '-';
        int n = 1;
        for (FightCharacter* f : {&M1, &M2, &M3}) reached += lost(*f) > 0 ? char('0' + n++) : (n++, '-');
        EXPECT_EQ(reached, row.reached);
        fight().releaseAllCharacter();
    }
}

TEST_F(Damage, ALostTargetIsNotHit) {
    FightCharacter& A = girl(unit(1000, 100), 1, 100);
    FightCharacter& M1 = monster(unit(1000, 0), 150);
    FightCharacter& M2 = monster(unit(1000, 0), 300);
    A.lockTarget(M2.getId());
    M2.dieAction(std::nullopt);   // before the hit frame: the registry clears the lock
    hit(A, 9000115);              // around the target: nobody
    hit(A, 9000101, M2.getId());  // the dead one itself: nobody
    EXPECT_EQ(lost(M1), 0);
    EXPECT_EQ(lost(M2), 0);
}

TEST_F(Damage, TheAttackerItselfIsHitOncePerListEntry) {
    FightCharacter& A = girl(unit(1000, 0), 1, 100);
    FightCharacter& M1 = monster(unit(1000, 0), 150);
    FightCharacter& M2 = monster(unit(1000, 0), 300);
    FightCharacter& M3 = monster(unit(1000, 0), 400);
    hit(A, 9000102, std::vector<FighterId>{M1.getId(), M2.getId(), M3.getId()});  // kind 1: 300 a time
    EXPECT_EQ(lost(A), 900);
    EXPECT_EQ(lost(M1) + lost(M2) + lost(M3), 0);
}

TEST_F(Damage, AnXPHitTakesItsDamageFromItsStatusesAlone) {
    model_manager a = unit(1000, 5000);  // an XP hit ignores the attacker's damage and element
    a.major = "wind";
    a.majorAttr = 1;
    a.hematophagy = 1;  // and its own life steal
    a.critical = 1000;
    model_manager t = unit(100000, 0);
    t.defence = 1000;  // and the defence fraction
    t.major = "water";
    FightCharacter& A = girl(a, 1, 0);
    FightCharacter& T = monster(t, 100);
    A.model().curhp = 100;
    hit(A, 9000201, T.getId());  // 300, extra attack 0.5, life steal 0.5 of the hit record
    EXPECT_EQ(lost(T), 450);
    EXPECT_EQ(A.model().curhp, 100 + 225);
}

TEST_F(Damage, ReflectedDamageReachesTheAttackerAfterAKillAndOnKillStillFires) {
    FightCharacter& A = girl(unit(1000, 2000), 1, 0);
    FightCharacter& T = monster(unit(1000, 0), 100);
    A.statuspool().registerPassiveskill(9000401);  // onKill
    hit(A, 9000103, T.getId());
    EXPECT_EQ(T.getStatus(), data::STATUS_DIED);
    EXPECT_EQ(lost(A), 50);
    EXPECT_EQ(statuses(A.getId()).fired.size(), 1u);
}

TEST_F(Damage, AStatusAsksForTheOneExtraAttackOfANormalAttack) {
    struct Row {
        const char* why;
        const char* kind;
        double targetHp;
        bool asked;
    };
    const Row rows[] = {
        {"a normal attack's use", "attack", 100000, true},
        {"an XP's use", "xp", 100000, false},
        {"a hit that kills", "attack", 10, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        FightCharacter& A = girl(unit(1000, 100), 1, 0);
        FightCharacter& T = monster(unit(row.targetHp, 0), 100);
        auto use = std::make_shared<fighttest::TestSkillUse>(row.kind);
        hit(A, 9000104, T.getId(), use);
        EXPECT_EQ(use->msg().doubleattack, row.asked);
        fight().releaseAllCharacter();
    }
}

TEST_F(Damage, AnAreaSkillWithoutATargetKindStopsItsHitAndTheFightGoesOn) {
    FightCharacter& A = girl(unit(1000, 100), 1, 0);
    FightCharacter& T = monster(unit(1000, 0), 50);
    hit(A, 9000106);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("exe target of skill can not be nil, skill id is 9000106"), std::string::npos);
    errors_.clear();
    hit(A, 9000101, T.getId());
    EXPECT_EQ(lost(T), 100);
}

}  // namespace
