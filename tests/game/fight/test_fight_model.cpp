// The unit attribute model and the enemy lists, filled from the tables.
#include <gtest/gtest.h>

#include "data/StageTables.h"
#include "data/Table.h"
#include "engine/base/Log.h"
#include "fight/model_manager.h"
#include "fight/monster_manager.h"
#include "game/fight/FightTestSupport.h"

namespace {

using fighttest::FightTables;
using fighttest::TestPlayerModel;

// A model without an element column, a monster on it, and teams with a gap and a boss.
FightTables unitFixture() {
    // These rows stand beside the shipped ones: a test using this fixture still finds monster
    // 1001. In team 99901 slot 3 is missing, so its monster4 lies behind a gap. Power 50 with
    // hpFactor 10 and damageFactor 2 gives the 500 hp and 100 damage checked below.
    return FightTables({
        {"data/model_data.json",
         R"([{"id": 99901, "name": "x", "English_name": "x", "role_image": "x", "cute_role": "x",
              "broken_role": "x", "expression": "x", "skel_model": "x", "skelcfg": "cfg_x", "behavior": "ai_x", "passive": 0, "XP": 0,
              "hpFactor": 10, "damageFactor": 2, "attackspeed": 1, "movingspeed": 100, "range": 50,
              "modelheight": 300, "modelweight": 100}])"},
        {"data/monster_data.json",
         R"([{"id": 99901, "modelid": 99901, "science_point": 50, "ex_attack_point": 3, "ex_defence_point": 4,
              "wind": 5, "fire": 0, "water": 0, "light": 0, "dark": 0, "critical": 7, "equip_drop": 101}])"},
        {"data/monster_team_data.json",
         R"([{"id": 99901, "monster1": 99901, "pos1": 700, "offset1": 0, "monster2": 99901, "pos2": 800,
              "offset2": 20, "monster4": 99901, "pos4": 900, "offset4": 40},
             {"id": 99902, "monster1": 99901, "pos1": 700, "offset1": 0, "boss": 99901, "posboss": 950,
              "offsetboss": -10}])"},
    });
}

TEST(FightModel, GirlUnitTakesHerLookThePowerAndTheClothesLevel) {
    FightTables tables;
    TestPlayerModel player;
    player.clothes[{1, "wind"}] = 3;
    model_manager girl;
    // With no science point given, the account's own is used: 2500 hp is the factor 25 times a
    // power of 100.
    girl.initPlayerAttribute(1, "wind", 0, std::nullopt, player);
    EXPECT_EQ(girl.modelid, 20101);
    EXPECT_EQ(girl.hp, 2500);
    EXPECT_EQ(girl.curhp, 2500);
    EXPECT_EQ(girl.damage, 100);
    EXPECT_EQ(girl.major, "wind");
    EXPECT_EQ(girl.majorAttr, 4);  // the model's wind 1 and clothes level 3
    EXPECT_EQ(girl.range, 68);
    EXPECT_EQ(girl.xpdistance, 320);
    EXPECT_EQ(girl.xpcd, 9);  // the XP group's cd
    EXPECT_EQ(girl.cfg, "fight.behavior.ai_201");
    EXPECT_EQ(girl.origin_hp, 2500);

    model_manager water;
    water.major = "water";
    water.majorAttr = 0;
    // The pair holds the bonus of each side against the other: wind 4 against water 0 gives 0.44
    // one way and nothing back.
    const auto [bonus, against] = global_CalculateMajorAddition(girl, water);
    EXPECT_DOUBLE_EQ(bonus, 0.44);
    EXPECT_DOUBLE_EQ(against, 0);
    // A side without an element cancels the bonus in both directions, even though the girl still
    // has her 4 points.
    model_manager plain;
    EXPECT_EQ(global_CalculateMajorAddition(girl, plain), std::make_pair(0.0, 0.0));

    // The account's power grows: her unit follows by the factors; a given science point
    // replaced the account's only for the fill.
    player.account.science_point = 130;
    // The update adds the difference since the fill: 2500 + 25 * (130 - 100) = 3250 hp, and 100 +
    // 30 = 130 damage.
    girl.updatePlayerModel(player.account);
    EXPECT_EQ(girl.science_point, 130);
    EXPECT_EQ(girl.hp, 25 * 130);
    EXPECT_EQ(girl.damage, 130);

    model_manager fixed;
    player.account.science_point = 100;
    // The 40 sets her own power (25 * 40 = 1000 hp), while the account's 100 stays the base that
    // later growth is measured from. So a rise to 110 adds 10 and gives 50; taking over the
    // account's value would give 110.
    fixed.initPlayerAttribute(1, "wind", 0, 40.0, player);
    EXPECT_EQ(fixed.hp, 1000);
    player.account.science_point = 110;
    fixed.updatePlayerModel(player.account);
    EXPECT_EQ(fixed.science_point, 50);
}

TEST(FightModel, ALookChangeTakesTheNewModelAndElementOnly) {
    FightTables tables;
    TestPlayerModel player;
    player.clothes[{1, "wind"}] = 3;
    model_manager girl;
    girl.initPlayerAttribute(1, "wind", 0, std::nullopt, player);
    girl.changePlayerClothes("fire", player);  // clothes level 0 in fire
    EXPECT_EQ(girl.major, "fire");
    EXPECT_EQ(girl.modelid, 20102);
    EXPECT_EQ(girl.majorAttr, 1);  // the model's own fire value
    EXPECT_EQ(girl.dress, 0);
    EXPECT_EQ(girl.hp, 2500);  // nothing else is recomputed
    EXPECT_EQ(girl.range, 68);
    // Dress 0 keeps the look of the element she wears now; it does not bring back the wind model
    // 20101 she was filled with.
    girl.changePlayerDress(0);
    EXPECT_EQ(girl.modelid, 20102);
}

TEST(FightModel, PowerFallsFloorTowardMinusInfinity) {
    TestPlayerModel player;
    model_manager unit;
    unit.hpFactor = 1.5;
    unit.damageFactor = 0.5;
    // The snapshot is the account power that the unit's numbers already contain. Set by hand, it
    // lets the update run without any table: the step from 100 to 99 is -1, which the factors turn
    // into -1.5 hp and -0.5 damage.
    unit.basicmodel = model_manager::Snapshot{100};
    unit.hp = 150;
    unit.damage = 50;
    player.account.science_point = 99;
    unit.updatePlayerModel(player.account);
    // Rounding toward zero would give 149 hp here and leave the damage at 50, so a small loss of
    // power could go unnoticed.
    EXPECT_EQ(unit.hp, 148);     // floor(-1.5) = -2
    EXPECT_EQ(unit.damage, 49);  // floor(-0.5) = -1
}

TEST(FightModel, MonsterUnitFromItsRow) {
    FightTables tables = unitFixture();
    model_manager monster;
    monster.initCharacterAttribute(*data::monster_data().find(99901), 99901);
    EXPECT_EQ(monster.monsterid, 99901);
    EXPECT_EQ(monster.hp, 500);
    EXPECT_EQ(monster.damage, 100);
    EXPECT_EQ(monster.defence, 5);  // wind adds to the defence
    EXPECT_EQ(monster.critical, 7);
    EXPECT_EQ(monster.ex_attack_point, 3);
    EXPECT_FALSE(monster.major);  // its model has no element: no bonus either way
    model_manager water;
    water.major = "water";
    EXPECT_EQ(global_CalculateMajorAddition(monster, water), std::make_pair(0.0, 0.0));

    // A shipped monster whose model does have an element: the empty major above comes from the
    // fixture's model row, not from the way monsters are filled.
    model_manager shipped;
    shipped.initCharacterAttribute(*data::monster_data().find(1001), 1001);
    EXPECT_TRUE(shipped.major);
}

TEST(FightModel, PartsApplyOnceAndComeOffAgain) {
    model_manager girl;
    // The current and the origin values start equal, so what the parts add can be read off
    // directly: 10% of 100 is 10 damage and 5% of 1000 is 50 hp.
    girl.damage = girl.origin_damage = 100;
    girl.hp = girl.origin_hp = 1000;
    girl.critical = 5;
    SoulComponents parts;
    // An attribute name the model does not know is passed over, and the rest of the list still
    // applies.
    parts.parts.push_back(PartAttrs{{{"damage_percent", 0.1}}, {{"critical", 20}, {"unknown", 9}}});
    parts.effect = {{"hp_percent", 0.05}, {"critical", 10}};
    girl.updateComponentAttr(parts);
    EXPECT_EQ(girl.damage, 110);
    EXPECT_EQ(girl.hp, 1050);
    // Flat bonuses from a part and from the set's effect add up on her own value: 5 + 20 + 10.
    EXPECT_EQ(girl.critical, 35);
    // The bonuses already in place must not be counted twice: stacking them would give a critical
    // of 65.
    girl.updateComponentAttr(parts);  // the same list again changes nothing
    EXPECT_EQ(girl.damage, 110);
    EXPECT_EQ(girl.critical, 35);
    girl.updateComponentAttr({});  // no parts: every bonus goes
    EXPECT_EQ(girl.damage, 100);
    EXPECT_EQ(girl.hp, 1000);
    EXPECT_EQ(girl.critical, 5);
}

TEST(FightModel, AttributesByName) {
    model_manager m;
    EXPECT_EQ(m.getAttribute("cri_damage_add"), 1);
    EXPECT_EQ(m.getAttribute("dodge_damage_add"), 0.5);
    // A name that cannot be read gives an empty optional, which callers can tell apart from a
    // value of 0.
    EXPECT_FALSE(m.getAttribute("majorAttr"));
    m.hp = 200;
    m.curhp = 50;
    // Lost hp is worked out from the two stored values when asked for: 200 - 50 = 150, and 150 /
    // 200 = 0.75 as a share.
    EXPECT_EQ(m.getAttribute("lost_hp"), 150);
    EXPECT_DOUBLE_EQ(*m.getAttribute("lost_hp_share"), 0.75);
    EXPECT_TRUE(m.addAttribute("extra_attack", 0.2));
    EXPECT_DOUBLE_EQ(m.extra_attack, 0.2);
    engine::LogCapture log;
    // The element is a text, so a number cannot be added to it: the call returns false and logs
    // instead of throwing.
    EXPECT_FALSE(m.addAttribute("major", 1));
    EXPECT_TRUE(log.contains("addAttribute major recommand a number param!"));
    model_manager empty;
    EXPECT_EQ(empty.getAttribute("lost_hp_share"), 0);  // no share of nothing
}

TEST(FightEnemyLists, NumberedMonstersEndAtTheFirstGapAndTheBossStandsApart) {
    FightTables tables = unitFixture();
    const MonsterList wave = monster_manager::initMonsterList(99901);
    // Slots 1 and 2 are read, slot 3 is absent and ends the list, so the monster in slot 4 does
    // not appear.
    ASSERT_EQ(wave.entries.size(), 2u);
    EXPECT_EQ(wave.entries[1].pos, 800);
    EXPECT_EQ(wave.entries[1].offset, 20);
    ASSERT_NE(wave.entries[0].majorlist, nullptr);
    EXPECT_EQ(wave.entries[0].majorlist->science_point, 50);
    EXPECT_FALSE(monster_manager::initBossList(99901).boss);

    // The row of 99902 has a boss, but the plain monster list leaves it out; it takes initBossList
    // to get it.
    EXPECT_FALSE(monster_manager::initMonsterList(99902).boss);
    const MonsterList boss = monster_manager::initBossList(99902);
    ASSERT_TRUE(boss.boss);
    EXPECT_EQ(boss.entries.size(), 1u);
    EXPECT_EQ(boss.boss->pos, 950);
    EXPECT_EQ(boss.boss->offset, -10);

    // A try block instead of EXPECT_THROW, because the exact text is checked too. FAIL returns
    // from the test and throws nothing, so the catch cannot swallow it.
    try {
        monster_manager::initMonsterList(424242);
        FAIL() << "a missing team stops";
    } catch (const data::MissingRowError& e) {
        EXPECT_STREQ(e.what(), "there is no data of team 424242 in monster team data!!!");
    }
}

}  // namespace
