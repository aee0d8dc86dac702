// Triggered statuses: what each handler does to the hit record and to the
// fighters its status target chooses, the buffs that trigger rows hand out
// (the passives of girls 206 and 210), burns, and the judge conditions.
#include "fight/trigger_manager.h"
#include "game/fight/EffectsTest.h"

namespace {

using fighttest::unit;

class TriggerStatusTest : public EffectsTest {
protected:
    // Runs one status at once on a hit record, as a listed status would.
    void runOn(FightCharacter& holder, int statusId, TriggerPayload payload, std::optional<FighterId> other,
               int statusTarget = data::TARGET) {
        holder.statuspool().exeTriggerStatus(statusId, holder.getId(), payload, other, 1, statusTarget, {});
    }
};

TEST_F(TriggerStatusTest, HitRecordTypesAddToTheirFieldOfTheHitRecord) {
    FightCharacter& a = idle("player", 0);
    FightCharacter& t = idle("enemy", 300);
    struct Case {
        int status;
        double HitEffect::*field;
    };
    const Case cases[] = {
        {902950, &HitEffect::extra_attack},
        {903950, &HitEffect::extra_defence},
        {905950, &HitEffect::hematophagy},
        {911950, &HitEffect::extra_weak},
        {912950, &HitEffect::extra_heal},
        {918950, &HitEffect::extra_injure},
        {923950, &HitEffect::exe_critical},
        {924950, &HitEffect::exe_dodge},
        {925950, &HitEffect::exe_strike},
        {926950, &HitEffect::cri_damage_add},
        {927950, &HitEffect::dodge_damage_add},
        {928950, &HitEffect::strike_damage_add},
        {929950, &HitEffect::blind},
        {942950, &HitEffect::extra_attack_const},
        {943950, &HitEffect::extra_defence_const},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        FightMessage msg = FightMessage::create();
        runOn(a, c.status, &msg, t.getId());
        runOn(a, c.status, &msg, t.getId());
        EXPECT_DOUBLE_EQ(msg.effect.*c.field, 2 * ((c.status / 1000) % 100));  // value1 is the type
        EXPECT_EQ(msg.damage, 0);
        runOn(a, c.status, {}, t.getId());  // without a hit record: nothing, and no fault
    }
    FightMessage msg = FightMessage::create();
    runOn(a, 919901, &msg, t.getId());  // DOUBLE_ATTACK
    runOn(a, 946901, &msg, t.getId());  // IMMORTAL_LIMIT
    runOn(a, 922901, &msg, t.getId());  // ATTACK_DEFENCE into a hit record
    EXPECT_TRUE(msg.doubleattack);
    EXPECT_TRUE(msg.effect.immortal_limit);
    EXPECT_EQ(msg.effect.exe_defence, -500);
    FinalHitRecord final;
    runOn(a, 919901, &final, t.getId());  // marks nothing on a final hit
    runOn(a, 902950, &final, t.getId());
    EXPECT_EQ(final.damage, 0);
}

TEST_F(TriggerStatusTest, AKillingHitLoweredOnDyingLeavesTheHolderStanding) {
    FightCharacter& f = idle("player", 0);
    FightCharacter& a = idle("enemy", 300);
    f.statuspool().registerPassiveskill(990901);  // onDying: ATTACK_DEFENCE -500
    hit(f, 1200, a.getId());
    EXPECT_EQ(f.model().curhp, 300);
    EXPECT_NE(f.getStatus(), data::STATUS_DIED);
    hit(f, 1000, a.getId());  // 500 after the cut still kills
    EXPECT_EQ(f.getStatus(), data::STATUS_DIED);
}

TEST_F(TriggerStatusTest, RecoveryHealsTheAttackerThroughTheHitRecordOrTheChosenFightersWithout) {
    FightCharacter& a = idle("player", 0);
    FightCharacter& mate = idle("player", 0, unit(2000, 1));
    FightCharacter& t = idle("enemy", 300, unit(4000, 1));
    // Into a hit record whatever the target; 0.1 x the other fighter's hit points.
    FightMessage msg = FightMessage::create();
    runOn(a, 904902, &msg, t.getId(), data::ALLOPONENT);
    EXPECT_DOUBLE_EQ(msg.heal, 400);
    runOn(a, 904902, &msg, std::nullopt);  // reads the other fighter, and there is none
    EXPECT_DOUBLE_EQ(msg.heal, 400);

    // Once a second on the whole side, each member by its own hit points; never on the foe side.
    for (FightCharacter* f : {&a, &mate, &t}) f->model().curhp = 100;
    a.statuspool().registerPassiveskill(990906);
    a.statuspool().registerPassiveskill(990903);
    frames(60);
    EXPECT_EQ(a.model().curhp, 200);
    EXPECT_EQ(mate.model().curhp, 300);
    EXPECT_EQ(t.model().curhp, 100);
}

TEST_F(TriggerStatusTest, AListedStatusActsAtOnceOnTheSameHitWithTheListsTarget) {
    FightCharacter& a = idle("player", 0);
    FightCharacter& t = idle("enemy", 300);
    a.statuspool().registerPassiveskill(
        990904);  // onAttack: ADD_STATUS of EXTRA_ATTACK 0.2 and MAKE_ATTACK 30
    FightMessage msg = FightMessage::create();
    a.triggerStatus(TriggerEvent::onAttack, t.getId(), &msg);
    EXPECT_DOUBLE_EQ(msg.effect.extra_attack, 0.2);
    EXPECT_EQ(t.model().curhp, 970);
    EXPECT_EQ(a.model().curhp, 1000);
}

TEST_F(TriggerStatusTest, BuffsCleansAndCoolDownsReachTheChosenFighters) {
    FightCharacter& a = idle("player", 0);
    FightCharacter& t = idle("enemy", 300);
    t.addBuff(990902, t.getId());
    t.addBuff(990903, t.getId());
    a.statuspool().registerPassiveskill(990905);  // onHitted: CLEAN_DEBUFF on the attacker
    FightMessage msg = FightMessage::create();
    a.triggerStatus(TriggerEvent::onHitted, t.getId(), &msg);
    EXPECT_EQ(t.getBuffCount(990903), 0);
    EXPECT_EQ(t.getBuffCount(990902), 1);
    runOn(a, 944901, {}, t.getId());  // CLEAN_BUFF
    EXPECT_EQ(t.getBuffCount(990902), 0);

    runOn(a, 906901, {}, t.getId());  // ADD_BUFF of two buffs to the target
    EXPECT_EQ(t.getBuffCount(990902), 1);
    EXPECT_EQ(t.getBuffCount(990903), 1);
    EXPECT_EQ(icon(t, 990902)->layers().front()._source, a.getId());
    runOn(a, 917901, &msg, t.getId());  // ADD_STATUS_BUFF: the status into the hit, the buff to the target
    EXPECT_DOUBLE_EQ(msg.effect.extra_attack, 0.2);
    EXPECT_EQ(t.getBuffCount(990902), 2);
    runOn(a, 906901, {}, std::nullopt);  // no other fighter: nobody
    EXPECT_EQ(t.getBuffCount(990902), 2);

    t.setCD(8);
    runOn(a, 941901, {}, t.getId());  // CD_MINUS 0.5
    EXPECT_DOUBLE_EQ(t.getCD(), 4);
}

TEST_F(TriggerStatusTest, ABurnHitsOncePerLayerEverySecondAndCreditsNoKill) {
    FightCharacter& girl = idle("player", 0, unit(1000, 100));
    girl.statuspool().registerPassiveskill(2100001);  // girl 210: a kill gives her buff 2100001
    FightCharacter& m = idle("enemy", 300, unit(1000, 1));
    m.addBuff(2050001, girl.getId());  // burn: 0.1 x the applier's damage a second
    m.addBuff(2050001, girl.getId());
    frames(60);
    EXPECT_EQ(m.model().curhp, 980);
    frames(60);
    EXPECT_EQ(m.model().curhp, 960);
    m.model().curhp = 15;
    const FighterId burned = m.getId();
    frames(60);
    EXPECT_EQ(fight().find(burned), nullptr);  // dead, and its corpse gone
    EXPECT_EQ(girl.getBuffCount(2100001), 0);  // a burn's kill is nobody's

    FightCharacter& next = idle("enemy", 300, unit(10, 1));
    girl.lockTarget(next.getId());
    HitOrder order;
    order.run_node.fighter = girl.getId();
    order.assigned_target = next.getId();
    fight().attack(girl.getId(), order);  // a kill by her hit
    EXPECT_EQ(girl.getBuffCount(2100001), 1);
}

TEST_F(TriggerStatusTest, APassiveOfBuffEntriesGivesItsBuffOnItsEvent) {
    FightCharacter& girl = idle("player", 0);
    FightCharacter& m = idle("enemy", 300);
    girl.statuspool().registerPassiveskill(
        2060001);  // girl 206: hit, 20 %: buff 2060001, 2 s inner cool-down
    const double defence = girl.model().defence;
    int given = 0;
    for (int i = 0; i < 40 && given == 0; ++i) {
        FightMessage msg = FightMessage::create();
        girl.triggerStatus(TriggerEvent::onHitted, m.getId(), &msg);
        given = girl.getBuffCount(2060001);
    }
    ASSERT_EQ(given, 1);
    EXPECT_DOUBLE_EQ(girl.model().defence, defence + 0.1);
    for (int i = 0; i < 40; ++i) {  // cooling down: no second layer
        FightMessage msg = FightMessage::create();
        girl.triggerStatus(TriggerEvent::onHitted, m.getId(), &msg);
    }
    EXPECT_EQ(girl.getBuffCount(2060001), 1);
}

TEST_F(TriggerStatusTest, ACorpsesTimerKillsNobodyAndACorpseTakesNoTimedDamage) {
    withSkeletons();
    FightCharacter& girl = idle("player", 0);
    girl.statuspool().registerPassiveskill(990908);  // once a second: 30 to every foe
    FightCharacter& m = idle("enemy", 300, unit(100, 1));
    frames(60);
    EXPECT_EQ(m.model().curhp, 70);
    girl.addBuff(2050001, m.getId());  // she burns too
    hit(girl, 5000, m.getId());
    ASSERT_EQ(girl.getStatus(), data::STATUS_DIED);
    m.model().curhp = 20;
    frames(1);  // the killing hit's number shows
    const size_t shown = stage().hitNumbers.size();
    frames(180);  // her ticks go on
    EXPECT_EQ(m.model().curhp, 20);
    EXPECT_NE(m.getStatus(), data::STATUS_DIED);
    EXPECT_EQ(girl.model().curhp, 0);
    EXPECT_EQ(stage().hitNumbers.size(), shown);
}

TEST_F(TriggerStatusTest, JudgeConditions) {
    FightCharacter& first = idle("player", 0);
    FightCharacter& second = idle("enemy", 300);
    first.model().curhp = 300;   // 30 %
    second.model().curhp = 800;  // 80 %
    second.addBuff(990902, second.getId());
    second.addBuff(990902, second.getId());
    struct Case {
        const char* types;
        std::optional<std::string> targets, params;
        bool holds;
    };
    const Case cases[] = {
        {"0", {}, {}, true},
        {"1", {}, "1:0.9", true},     // the second fighter by default
        {"1", {}, "1:0.8", false},    // strictly below
        {"1", "1:1", "1:0.5", true},  // target 1: the first
        {"2", {}, "2:0.5", true},
        {"2", "2:1", "2:0.5", false},
        {"3", {}, "3:990902=2", true},  // layers of the second by default
        {"3", {}, "3:990902=3", false},
        {"3", "3:0", "3:990902=1", false},  // target 0: the first, who has none
        {"3", {}, "3:990902=1/990903=1", false},
        {"1&2", {}, "1:0.9&2:0.85", false},
        {"1&2", {}, "1:0.9&2:0.5", true},
        {"1", {}, {}, false},  // a param it needs and lacks
        {"4", {}, {}, true},   // no test defined
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.types) + " " + c.targets.value_or("-") + " " + c.params.value_or("-"));
        const JudgeSet judge = trigger_manager::decode_judge_conditions(c.types, c.targets, c.params);
        EXPECT_EQ(trigger_manager::judge_conditions(judge, &first, &second), c.holds);
    }
    EXPECT_FALSE(trigger_manager::judge_conditions(trigger_manager::decode_judge_conditions("1", {}, "1:0.9"),
                                                   &first, nullptr));

    // Attack counts: every third normal attack, never before the first; always the first fighter.
    const JudgeSet third = trigger_manager::decode_judge_conditions("5", "5:0", "5:3");
    std::vector<int> holds;
    for (int n = 0; n <= 9; ++n) {
        if (trigger_manager::judge_conditions(third, &first, &second))
            holds.push_back(first.getAttackcount());
        first.addAttackcount();
    }
    EXPECT_EQ(holds, (std::vector<int>{3, 6, 9}));
}

}  // namespace
