// The rows that designers fixed stand in the shipped data as they were given;
// the rows made by rule follow their rule where a reader relies on it.
#include <gtest/gtest.h>

#include "ContentTables.h"
#include "data/constants.h"

namespace {

using namespace data;

// Each soul is looked up by id and compared with the designers' list, then the four looks of
// figure 201 are checked in the model table. The fatal ASSERT_NE comes before the first use of a
// row: it ends the whole test on a missing soul, where going on would read through a null pointer.
TEST(TableFixedRows, SoulsAndTheLooksOfFigure201) {
    struct Soul {
        int id, figure;
        const char *career, *attacktype, *default_model;
        int offset;
    };
    const Soul souls[] = {
        {1, 201, "tank", "melee", "light", 0},      {2, 212, "shooter", "remote", "light", 70},
        {3, 211, "support", "remote", "light", 80}, {4, 208, "fighter", "melee", "fire", 70},
        {5, 202, "assassin", "melee", "fire", 0},   {6, 205, "witcher", "remote", "fire", 0},
        {7, 210, "assassin", "melee", "fire", 80},  {8, 204, "shooter", "remote", "dark", 0},
        {9, 214, "witcher", "remote", "dark", 0},   {10, 206, "tank", "melee", "water", 0},
        {11, 207, "fighter", "melee", "water", 50}, {12, 203, "witcher", "remote", "water", 70},
    };
    // Twelve distinct ids are searched below, so a size of exactly twelve also rules out a
    // thirteenth soul.
    ASSERT_EQ(major_factor_data().size(), 12u);
    for (const auto& s : souls) {
        SCOPED_TRACE(s.id);
        const MajorFactorRow* row = major_factor_data().find(s.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->head_image, s.figure);
        EXPECT_EQ(row->career, s.career);
        EXPECT_EQ(row->attacktype, s.attacktype);
        EXPECT_EQ(row->default_model, s.default_model);
        EXPECT_EQ(row->offset, s.offset);
        EXPECT_EQ(row->science_point, 100);
        EXPECT_EQ(row->wind + row->fire + row->water + row->light + row->dark, 0);
        // A column the row does not carry reads as 0, so the value alone cannot tell a missing
        // column from a written zero; has() can, and here it must say that both columns are
        // absent.
        EXPECT_FALSE(row->has("defence") || row->has("ex_attack_point"));
        EXPECT_EQ(row->defence, 0);
    }
    // A look's id is the figure times 100 plus the element's number: soul 2 wears figure 212 and
    // dark is element 5, so 212 x 100 + 5 = 21205.
    EXPECT_EQ(major_factor_data().find(2)->modelid_dark, 21205);

    // The four looks share name, skeleton, behaviour, skills and fight values; the pictures and
    // the element follow the id. A change to the figure must therefore reach all four rows, or the
    // loop fails for the row left behind.
    for (int id : {20101, 20102, 20103, 20104}) {
        SCOPED_TRACE(id);
        const ModelRow* m = model_data().find(id);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->name, "【百合重拳】布兰琪");
        EXPECT_EQ(m->English_name, "Blanche");
        EXPECT_EQ(m->role_image, std::to_string(id));
        EXPECT_EQ(m->cute_role, std::to_string(id));
        EXPECT_EQ(m->broken_role, "broken_" + std::to_string(id));
        EXPECT_EQ(m->skel_model, "20100");
        EXPECT_EQ(m->skelcfg, "cfg_201");
        EXPECT_EQ(m->behavior, "ai_201");
        // Skills hang on the figure, not on the look: 201 x 100 = 20100 for the passive and 20102
        // for the XP skill, whichever element is worn.
        EXPECT_EQ(m->passive, 20100);
        EXPECT_EQ(m->XP, 20102);
        EXPECT_EQ(m->hpFactor, 25);
        EXPECT_EQ(m->damageFactor, 1);
        EXPECT_EQ(m->attackspeed, 1);
        EXPECT_EQ(m->movingspeed, 200);
        EXPECT_EQ(m->range, 68);
        EXPECT_EQ(m->modelheight, 390);
        EXPECT_EQ(m->modelweight, 81);
        // mainElement() may be empty, so it is asserted before it is read. Its first part is the
        // element's number, which the id repeats in its last two digits: 20103 % 100 = 3.
        ASSERT_TRUE(m->mainElement());
        EXPECT_EQ(m->mainElement()->first, id % 100);
        EXPECT_EQ(m->clothes_model.has_value(), id != 20104);
    }
}

// The test goes down a chain of ids: a shown skill lists effects, an effect names statuses and
// buffs, and a buff names statuses of its own. An id changed in one table has to change in the
// tables that point at it.
TEST(TableFixedRows, SkillsBuffsAndStatuses) {
    const TotalSkillRow* xp = total_skill_data().find(20102);
    ASSERT_NE(xp, nullptr);
    EXPECT_EQ(xp->name, "组合重拳");
    EXPECT_EQ(xp->cd, 9);
    // An effect id is the shown skill's id times 100 plus a running number from 1: 20102 gives
    // 2010201, and skill 20802 below, with three effects, gives 2080201 to 2080203.
    EXPECT_EQ(xp->skills, std::vector<int>{2010201});
    EXPECT_EQ(total_skill_data().find(20100)->name, "虚晃");
    EXPECT_EQ(total_skill_data().find(20100)->skills, std::vector<int>{2010001});
    EXPECT_EQ(total_skill_data().find(20101)->name, "重击");
    EXPECT_EQ(total_skill_data().find(20802)->name, "绝返斩");
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas inside them would split the macro's arguments. The one-element lists above have no
    // comma and do without.
    EXPECT_EQ(total_skill_data().find(20802)->skills, (std::vector<int>{2080201, 2080202, 2080203}));
    // Only the first pair names its type; the bare braces after it convert to the type deduced
    // from it. The id is streamed into the message because no SCOPED_TRACE names the failing row
    // here.
    for (auto [id, cd] : {std::pair{20602, 10}, {20702, 11}, {20802, 11}, {21002, 11}})
        EXPECT_EQ(total_skill_data().find(id)->cd, cd) << id;

    const SkillRow* passive = skill_data().find(2010001);
    EXPECT_EQ(passive->exe_type, 0);
    // The size is asserted before the entries are read by index, since a shorter list would be
    // read past its end. The order of the two statuses is fixed as well.
    ASSERT_EQ(passive->statuses.size(), 2u);
    EXPECT_EQ(passive->statuses[0].status_add, 927001);
    EXPECT_EQ(passive->statuses[1].status_add, 903004);
    EXPECT_EQ(passive->statuses[0].status_target, OWNERSELF);
    const SkillRow* attack = skill_data().find(2010101);
    EXPECT_EQ(attack->exe_target, TARGET);
    EXPECT_TRUE(attack->statuses.empty() && attack->buffs.empty());
    const SkillRow* combo = skill_data().find(2010201);
    EXPECT_EQ(combo->skilltype, 2);
    ASSERT_EQ(combo->statuses.size(), 1u);
    EXPECT_EQ(combo->statuses[0].status_add, 921001);
    EXPECT_EQ(combo->statuses[0].status_target, TARGET);
    EXPECT_EQ(skill_data().find(2020001)->exe_type, 11);
    EXPECT_EQ(skill_data().find(2020001)->statuses[0].status_add, 905001);
    EXPECT_EQ(skill_data().find(2030001)->statuses[0].status_add, 921004);
    EXPECT_EQ(skill_data().find(2040101)->effective_left_offset, -80);
    EXPECT_EQ(skill_data().find(2040101)->effective_right_offset, 80);
    EXPECT_EQ(skill_data().find(2040201)->effective_right_offset, 1000);
    const SkillRow* burn = skill_data().find(2050101);
    // Both buffs are found by position, so 2050001 has to stay ahead of 2050002. Their own rows
    // are in the list below: 99 stacks against 1.
    ASSERT_EQ(burn->buffs.size(), 2u);
    EXPECT_EQ(burn->buffs[0].buff_add, 2050001);
    EXPECT_EQ(burn->buffs[1].buff_add, 2050002);
    EXPECT_EQ(burn->buffs[0].buff_target, TARGET);

    // Expected values for one buff row. The last field is the status that has to stand first in
    // the row's list.
    struct Buff {
        int id;
        double time;
        int appendable;
        bool isBuff;
        int exe_type, status;
    };
    const Buff buffs[] = {{2010001, 0.5, 1, false, 0, 901001}, {2050001, 3, 99, false, 8, 921006},
                          {2050002, 3, 1, false, 0, 912007},   {2060001, 2, 3, true, 0, 933001},
                          {2060201, 3, 1, true, 0, 913001},    {2070201, 2, 1, false, 0, 901001},
                          {2090201, 3, 1, true, 0, 914001},    {2100001, 2, 1, true, 0, 931001}};
    for (const auto& b : buffs) {
        SCOPED_TRACE(b.id);
        const BuffRow* row = buff_data().find(b.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->time, b.time);
        EXPECT_EQ(row->appendable, b.appendable);
        EXPECT_EQ(row->isBuff(), b.isBuff);
        EXPECT_EQ(row->exe_type, b.exe_type);
        ASSERT_FALSE(row->statuses.empty());
        EXPECT_EQ(row->statuses[0].status_add, b.status);
        EXPECT_EQ(row->statuses[0].status_target, 1);
        EXPECT_EQ(row->statuses[0].status_prob, 1);
        // The judge type is compared as text, unlike the target and the chance beside it, which
        // are numbers.
        EXPECT_EQ(row->statuses[0].status_judge_type, "0");
    }
    EXPECT_EQ(buff_data().find(2010001)->ani, "stun");
    EXPECT_EQ(buff_data().find(2060201)->ani, "shield");
    EXPECT_EQ(buff_data().find(2090201)->ani, "clock");

    // cuts[n - 1] belongs to status 903000 + n, so 903004, the second status of passive 2010001,
    // has 0.1. The comparison of doubles is exact: the table's value must convert to the same
    // double as the literal, which a value reached by arithmetic may not.
    const double cuts[] = {0.2, 0.15, 0.2, 0.1};
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(status_data().find(903000 + n)->value1, cuts[n - 1]);
    EXPECT_EQ(status_data().find(901001)->status_type, VERTIGO);
    EXPECT_FALSE(status_data().find(901001)->value1);
    EXPECT_EQ(status_data().find(902001)->value1, 0.2);
    EXPECT_TRUE(status_data().contains(904011));
}

TEST(TableFixedRows, AssistGirlsLevelsAndJobs) {
    // The field all is the running sum of compound over the stars so far: 40, 40 + 70 = 110, 110 +
    // 130 = 240, then 450 and 760. Changing the price of one star shifts the total of each later
    // one. The last digit of both the row id and the skill id is the star.
    struct Star {
        int id, stars, compound, all, advanced, skill;
    };
    const Star stars[] = {{3040112, 2, 40, 40, 0, 1020102},
                          {3040113, 3, 70, 110, 0, 1020103},
                          {3040114, 4, 130, 240, 0, 1020104},
                          {3040115, 5, 210, 450, 0, 1020105},
                          {3040116, 6, 310, 760, 1, 1020106}};
    for (const auto& s : stars) {
        SCOPED_TRACE(s.id);
        const HelpGirlRow* g = HelpGirl_data().find(s.id);
        ASSERT_NE(g, nullptr);
        // The family id gives the model and the chip: 3040101 % 100000 = 40101 and 3040101 +
        // 100000 = 3140101. They stay the same for all five stars.
        EXPECT_EQ(g->type, 3040101);
        EXPECT_EQ(g->name, "洗衣姬");
        EXPECT_EQ(g->element, 1);
        EXPECT_EQ(g->class_, 1);
        EXPECT_EQ(g->level, 3);
        EXPECT_EQ(g->model, 40101);
        EXPECT_EQ(g->chip, 3140101);
        EXPECT_EQ(g->star(), s.stars);
        EXPECT_EQ(g->compound_quantity, s.compound);
        EXPECT_EQ(g->allamount, s.all);
        EXPECT_EQ(g->advanced_quantity, s.advanced);
        EXPECT_EQ(g->skill, s.skill);
        // Rows of two to five stars carry this column; the six-star row must not.
        EXPECT_EQ(g->handofmidas_critical.has_value(), s.stars < 6);
    }
    // The tens digit of 3040122 is 2, the next element, so family, model and chip end in 02. The
    // skill is the same 1020102 as for 3040112, because it follows the star and not the element.
    const HelpGirlRow* fire = HelpGirl_data().find(3040122);
    EXPECT_EQ(fire->type, 3040102);
    EXPECT_EQ(fire->model, 40102);
    EXPECT_EQ(fire->chip, 3140102);
    EXPECT_EQ(fire->skill, 1020102);

    const int gain[] = {1022, 1045, 1069, 1093, 1118, 1143, 1169, 1195, 1222, 1250,
                        1278, 1307, 1336, 1366, 1397, 1429, 1461, 1494, 1528};
    for (int level = 1; level <= 19; ++level) {
        const HelpGirlLevelRow* row = HelpGirl_level_data().find(level);
        EXPECT_EQ(row->gainexp, gain[level - 1]) << level;
        // The cost rises by 50 a level up to level 10 and by 100 after it. Both formulas meet
        // there: 550 + 50 x 9 = 1000 and 1000 + 100 x 0 = 1000. Level 11 then needs 1100 and level
        // 19 needs 1900.
        EXPECT_EQ(row->exp, level <= 10 ? 550 + 50 * (level - 1) : 1000 + 100 * (level - 10)) << level;
        // The text is built from the row's own gainexp, so the number a player reads has to agree
        // with the number in the table: level 1 must say 1022.
        EXPECT_EQ(row->description, "打工时每小时获得" + std::to_string(row->gainexp) + "经验");
    }

    const int weights[] = {180000, 150000, 120000, 90000, 60000};
    const char* names[] = {"搜索魂晶I", "搜索魂晶II", "搜索魂晶III", "搜索魂晶IV", "搜索魂晶V"};
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        const AdventureTaskRow* job = adventure_task_data().find(n);
        // Jobs 6 to 12 go through the first three kinds in turn: job 6 gives (6 - 6) % 3 + 1 = 1,
        // job 8 gives 3, and jobs 9 and 12 are back at 1. Name, time, reward and element follow
        // like; the weight does not, and is 0 from job 6 on.
        int like = n <= 5 ? n : (n - 6) % 3 + 1;
        EXPECT_EQ(job->name, names[like - 1]);
        EXPECT_EQ(job->time, 0.5 * like);
        EXPECT_EQ(job->drop, 3000000 + like);
        EXPECT_EQ(job->level, 0);
        EXPECT_EQ(job->weight, n <= 5 ? weights[n - 1] : 0);
        // The first slot is open to anyone and the third asks for the element numbered like. For
        // job 1 that is element 1, which the text checked after the loop calls wind.
        ASSERT_EQ(job->slots.size(), 3u);
        EXPECT_EQ(job->slots[0].text, "无限制");
        EXPECT_EQ(job->slots[2].elements, std::vector<int>{like});
    }
    EXPECT_EQ(adventure_task_data().find(1)->slots[2].text, "限定风属性");
}

TEST(TableFixedRows, FirstStoryStagesTeamsMonstersAndDrops) {
    for (int stage = 1; stage <= 4; ++stage) {
        SCOPED_TRACE(stage);
        const LevelRow& row = requireStage(stageKey(1, stage));
        // Stage s uses the ids from 100 x s: stage 3 has boss team 300, wave teams 301 to 305 and
        // drop 300. The team and the drop share a number but stand in different tables.
        EXPECT_EQ(row.boss_team, 100 * stage);
        ASSERT_EQ(row.waves.size(), 5u);
        for (int n = 1; n <= 5; ++n) {
            EXPECT_EQ(row.waves[n - 1].team, 100 * stage + n);
            EXPECT_EQ(row.waves[n - 1].weight, 500);
        }
        EXPECT_EQ(row.enemycount, 3);
        EXPECT_TRUE(row.has("enemycount"));
        EXPECT_EQ(row.equip_drop, 100 * stage);
        EXPECT_EQ(row.combat_power_limit, stage < 4 ? 72 : 108);
        EXPECT_EQ(row.sceneConfigure1, "fightbg1_1");
        EXPECT_EQ(row.sceneConfigure3, "fightbg1_3");
        // Of these four stages only the first carries nextname; the integrity tests extend the
        // rule to the first stage of each ten.
        EXPECT_EQ(row.nextname.has_value(), stage == 1);
        EXPECT_EQ(row.getInt("e_lv2"), 0);
        EXPECT_EQ(row.getInt("science_single5"), 0);
    }
    EXPECT_EQ(*requireStage("1-1").nextname, "书苑体育馆I");

    // Team 100 is the one stage 1 names as its boss team, followed here down to its monsters.
    // Members are compared in order: pos grows by 100 and offset by 20 from one to the next.
    const MonsterTeamRow& boss = requireMonsterTeam(100);
    ASSERT_EQ(boss.members.size(), 3u);
    const int monsters[] = {1001, 1002, 1003}, pos[] = {700, 800, 900}, lanes[] = {0, 20, 40};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(boss.members[k].monster, monsters[k]);
        EXPECT_EQ(boss.members[k].pos, pos[k]);
        EXPECT_EQ(boss.members[k].offset, lanes[k]);
    }
    // The boss is a slot of its own beside the members, and it must be empty here although stage 1
    // names this team as boss_team.
    EXPECT_FALSE(boss.boss);
    for (int team = 101; team <= 105; ++team) {
        const MonsterTeamRow& t = requireMonsterTeam(team);
        ASSERT_EQ(t.members.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(t.members[k].monster, 1011);
            EXPECT_EQ(t.members[k].pos, pos[k]);
        }
    }
    EXPECT_EQ(requireMonsterTeam(200).members[2].monster, 2003);
    EXPECT_EQ(requireMonsterTeam(300).members[0].monster, 3001);

    // A model of 0 means that the model is left open: the loop then skips the comparison instead
    // of expecting a 0 in the table.
    struct Monster {
        int id, science, model;
    };
    const Monster given[] = {{1001, 40, 30445}, {1002, 40, 30945}, {1003, 80, 31115}, {3002, 64, 0},
                             {4001, 60, 0},     {4002, 96, 0},     {4003, 120, 0}};
    for (const auto& m : given) {
        SCOPED_TRACE(m.id);
        const MonsterRow* row = monster_data().find(m.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->science_point, m.science);
        if (m.model) {
            EXPECT_EQ(row->modelid, m.model);
        }
        EXPECT_EQ(row->ex_attack_point + row->ex_defence_point + row->wind + row->fire + row->water +
                      row->light + row->dark,
                  0);
    }
    // Drops 101 and 201, named by these two monsters, are the ones whose contents are checked at
    // the end of the test.
    EXPECT_EQ(monster_data().find(1001)->equip_drop, 101);
    EXPECT_EQ(monster_data().find(2001)->equip_drop, 201);

    // Each of the seven drops gives one card at rate 1. Two cards come twice: drops 1 and 4 share
    // 1300101, drops 5 and 7 share 1300105.
    const int cards[] = {1300101, 1300102, 1300103, 1300101, 1300105, 1300104, 1300105};
    for (int id = 1; id <= 7; ++id) {
        const DropRow* d = drop_data().find(id);
        ASSERT_EQ(d->rated.size(), 1u);
        EXPECT_EQ(d->rated[0].id, cards[id - 1]);
        EXPECT_EQ(d->rated[0].num, 1);
        EXPECT_EQ(d->rated[0].rate, 1);
    }
    const int parts[] = {5011100, 5011200, 5011300, 5011400, 5012100, 5012200,
                         5012300, 5012400, 5013500, 5013600, 5014500, 5014600};
    const double crystal[] = {0.0008, 0.0006, 0.0004, 0.0002, 0.0001};
    for (int id : {101, 201}) {
        SCOPED_TRACE(id);
        const DropRow* d = drop_data().find(id);
        EXPECT_EQ(d->gold, 10);
        EXPECT_EQ(d->exp, 1);
        // The 17 entries are the 12 parts followed by ids 1100001 to 1100005 at positions 12 to
        // 16. The loops read by position, so the two groups may not be mixed or reordered.
        ASSERT_EQ(d->rated.size(), 17u);
        for (int n = 0; n < 12; ++n) {
            EXPECT_EQ(d->rated[n].id, parts[n]);
            EXPECT_EQ(d->rated[n].rate, 0.0001);
        }
        for (int n = 0; n < 5; ++n) {
            EXPECT_EQ(d->rated[12 + n].id, 1100001 + n);
            EXPECT_EQ(d->rated[12 + n].rate, crystal[n]);
        }
    }
}

TEST(TableFixedRows, FavourAndAlbum) {
    // Favour starts at level 0, so the array is indexed by the level itself, without the shift of
    // one used for tables that start at 1, and needs eleven entries.
    const int experience[] = {2000, 3100, 4800, 7600, 11900, 18600, 29100, 45400, 71000, 111000, 173400};
    for (int level = 0; level <= 10; ++level) {
        const FavorRow* row = favor_data().find(level);
        EXPECT_EQ(row->experience, experience[level]);
        EXPECT_EQ(row->power_recovery, 10 + level);
        // The bands of the title picture are 0, 1 to 4, 5 to 9 and 10. The conditions are tried in
        // turn, so level <= 9 is reached only from 5 upward.
        const char* picture = level == 0   ? "goodwell1"
                              : level <= 4 ? "goodwell2"
                              : level <= 9 ? "goodwell3"
                                           : "goodwell4";
        EXPECT_EQ(row->title_name, picture);
    }
    EXPECT_EQ(favor_data().find(0)->title, "人生初见");
    EXPECT_EQ(favor_data().find(10)->title, "暧昧关系");

    const int images[] = {1320104, 1321204, 1321104, 1320802, 1320202, 1320502,
                          1321002, 1320405, 1321405, 1320602, 1320703, 1320303};
    ASSERT_EQ(favorevent_data().size(), 36u);
    for (int soul = 1; soul <= 12; ++soul)
        for (int n = 1; n <= 3; ++n) {
            // Event ids are 20000 + soul x 100 + n: soul 1 has 20101 to 20103 and soul 12 ends at
            // 21203. Together with the size of 36 this leaves no room for another event.
            const FavorEventRow* e = favorevent_data().find(20000 + soul * 100 + n);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->class_, soul);
            EXPECT_EQ(e->level, n == 1 ? 2 : n == 2 ? 6 : 10);
            EXPECT_EQ(e->image_id, images[soul - 1]);
        }
    // The event's id is also the number its lines are grouped under. The talk may grow past ten
    // lines, but the first ten keep ids 10101 to 10110 in this order.
    auto lines = dialogueLines(20101);
    ASSERT_GE(lines.size(), 10u);
    for (int n = 0; n < 10; ++n) {
        EXPECT_EQ(lines[n]->id, 10101 + n);
        EXPECT_EQ(lines[n]->speaker, "L");
        EXPECT_EQ(lines[n]->background, "levelBg");
        EXPECT_EQ(lines[n]->getInt("skip"), 1);
        // The girl's lines carry her look; the player's carry none.
        EXPECT_EQ(lines[n]->icon.has_value(), lines[n]->showName != "灵械师");
        if (lines[n]->icon) {
            EXPECT_EQ(*lines[n]->icon, "20104");
        }
    }

    const char* fields[] = {"性格", "年龄", "灵械名", "爱好", "血型",   "身高", "体重", "生日",
                            "星座", "喜食", "喜欢色", "理想", "重要人", "三围", "弱点", "重要事"};
    // Read by the same index as fields: field 4 unlocks at level 2 and field 16 at level 10.
    // Levels repeat, since sixteen fields share ten of them.
    const int unlock[] = {1, 1, 1, 2, 2, 3, 3, 4, 4, 5, 6, 7, 7, 8, 9, 10};
    ASSERT_EQ(favorfile_data().size(), 16u);
    for (int id = 1; id <= 16; ++id) {
        EXPECT_EQ(favorfile_data().find(id)->filename, fields[id - 1]);
        EXPECT_EQ(favorfile_data().find(id)->unlock_level, unlock[id - 1]);
    }

    ASSERT_EQ(photo_data().size(), 50u);
    for (int i = 1; i <= 50; ++i) {
        // Worked ends of the rule: picture 1 has id 101, unlock level 20, talk 100209 and the text
        // 2-10; picture 50 has id 150, level 1000, talk 110009 and the text 100-10.
        const PhotoRow* p = photo_data().find(100 + i);
        EXPECT_EQ(p->portrait, 100 + i);
        EXPECT_EQ(p->unlock_level, 20 * i);
        EXPECT_EQ(p->classification, 100000 + 200 * i + 9);
        EXPECT_EQ(p->unlock_condition, "通关简单" + std::to_string(2 * i) + "-10解锁");
    }
    // Look ids kept as text. Their first three digits are the figures of souls 1 to 8 in the first
    // test, 201, 212, 211 and so on, so reordering the souls means reordering this list.
    const char* files[] = {"20104", "21204", "21104", "20802", "20202", "20502", "21002", "20405"};
    for (int id = 1; id <= 8; ++id) EXPECT_EQ(photofile_data().find(id)->model_id, files[id - 1]);

    // Talks 100209 and 100409 are the ones pictures 101 and 102 name. The first is fixed at seven
    // lines, the second only in its opening two.
    auto first = dialogueLines(100209);
    ASSERT_EQ(first.size(), 7u);
    EXPECT_EQ(first.front()->id, 1002001);
    EXPECT_EQ(first.back()->id, 1002007);
    auto second = dialogueLines(100409);
    ASSERT_GE(second.size(), 2u);
    EXPECT_EQ(second[0]->id, 1004001);
    EXPECT_EQ(second[1]->id, 1004002);
}

TEST(TableFixedRows, TalkGroupsHaveTheirDesignedSizes) {
    const int sizes[12][3] = {{3, 4, 2}, {3, 4, 4}, {3, 2, 2}, {3, 2, 2}, {2, 3, 4}, {3, 3, 2},
                              {3, 2, 2}, {3, 2, 2}, {2, 3, 3}, {5, 3, 3}, {3, 3, 4}, {4, 3, 3}};
    for (int soul = 1; soul <= 12; ++soul) {
        SCOPED_TRACE(soul);
        for (int g = 1; g <= 3; ++g) {
            const TalkGroupRow* row = conversation_class_data().find(talkGroupKey(soul, g));
            ASSERT_EQ(row->lines.size(), static_cast<size_t>(sizes[soul - 1][g - 1]));
            // Line ids follow from soul and group without gaps: soul 10, group 1 with five lines
            // needs 100101 to 100105. The cast keeps the sum in int, the type of the stored ids.
            for (size_t n = 0; n < row->lines.size(); ++n)
                EXPECT_EQ(row->lines[n], soul * 10000 + 100 * g + static_cast<int>(n) + 1);
        }
        EXPECT_EQ(conversation_class_data().find(talkGroupKey(soul, TALK_GREETING))->lines,
                  std::vector<int>{greetingLineId(soul)});
        EXPECT_EQ(conversation_class_data().find(talkGroupKey(soul, TALK_AFTER_CYCLES))->lines.size(), 2u);
    }
    // The first fifteen lines: favour 10 on small talk, none on the greeting and after-cycles lines.
    int seen = 0;
    // The count follows the order in which the table is walked, so a line inserted among the first
    // fifteen changes what is checked. The counter is raised before the test, so the loop ends on
    // the sixteenth line.
    for (const auto& line : role_conversation_data()) {
        if (++seen > 15) break;
        EXPECT_EQ(line.favorability, line.class_ == 1 ? 10 : 0) << line.id;
        EXPECT_EQ(line.has("favorability"), line.class_ == 1) << line.id;
    }
}

TEST(TableFixedRows, SignInTasksAndMail) {
    // A day is three pairs of item and number: day 1 gives one 3200201, two 1100001 and two
    // 1000000.
    const int days[15][6] = {{3200201, 1, 1100001, 2, 1000000, 2}, {3140101, 1, 6700201, 2, 6800101, 1},
                             {3200201, 1, 1100001, 2, 3140102, 1}, {3140103, 1, 6700301, 2, 1100002, 1},
                             {3200201, 1, 1100001, 2, 3140104, 1}, {3140105, 1, 6700201, 2, 1400001, 1},
                             {3200201, 1, 1100001, 2, 1000000, 2}, {3200201, 1, 6700201, 2, 1000000, 2},
                             {3150701, 1, 1100001, 2, 6800101, 1}, {3200201, 1, 6700301, 2, 3150702, 1},
                             {3150703, 1, 1100001, 2, 1100002, 1}, {3200201, 1, 6700201, 2, 3150704, 1},
                             {3150705, 1, 1100001, 2, 1100002, 1}, {3200201, 1, 6700201, 2, 1000000, 2},
                             {3200201, 1, 6700201, 2, 1000000, 2}};
    for (int d = 1; d <= 15; ++d) {
        SCOPED_TRACE(d);
        const SignRow* row = sign_data().find(d);
        const int* v = days[d - 1];
        EXPECT_EQ(row->first, (ItemCount{v[0], v[1]}));
        EXPECT_EQ(row->second, (ItemCount{v[2], v[3]}));
        EXPECT_EQ(row->third, (ItemCount{v[4], v[5]}));
        EXPECT_EQ(row->manual, std::to_string(42967 + d));
    }

    for (int c = 1; c <= 8; ++c) {
        SCOPED_TRACE(c);
        const TaskRow* t = task_data().find(8010000 + c);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->drop, t->id);
        EXPECT_EQ(t->name, "通关简单难度：" + std::to_string(c) + "-10");
        EXPECT_EQ(t->task_des, "打倒简单难度" + std::to_string(c) + "-10怪物");
        EXPECT_EQ(t->task_type, TASK_TYPE_NORMAL);
        EXPECT_EQ(t->needs_type, 1);
        EXPECT_EQ(t->needs_target, 10 * c);
        EXPECT_EQ(t->needs_num, 1);
        EXPECT_EQ(t->finish_per, 1);
        EXPECT_EQ(t->trigger_type, 1);
        // The tasks hand over to each other: task 1 has trigger 0 and target 10, task 2 has
        // trigger 10 and target 20, so each trigger is the target of the task before.
        EXPECT_EQ(t->trigger_condition, 10 * (c - 1));
        EXPECT_EQ(t->icon, 178);
        EXPECT_EQ(t->jump, 20 * c);
        EXPECT_EQ(t->continue_task.has_value(), c == 1);
    }
    EXPECT_EQ(task_data().find(8010001)->continue_task, "8020001");

    // A null name and an empty dropid mean that the row must lack the value, not that it is left
    // open.
    struct Mail {
        int id, type, recycle;
        const char* name;
        std::optional<int> dropid;
    };
    const Mail mails[] = {{10000000, 0, 30, nullptr, std::nullopt},
                          {11000001, 1, 30, "竞技场奖励", std::nullopt},
                          {12000001, 2, 30, "月卡奖励", 12000001},
                          {13000001, 3, 30, "家园掠夺通知", std::nullopt},
                          {14000001, 4, 30, "好友充电奖励通知", std::nullopt},
                          {15000001, 10, 30, "维护补偿", 15000002},
                          {15000002, 10, 30, "维护补偿", 15000002},
                          {16000001, 10, 7, "开服奖励", 16000001}};
    ASSERT_EQ(mail_data().size(), 8u);
    for (const auto& m : mails) {
        SCOPED_TRACE(m.id);
        const MailRow* row = mail_data().find(m.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->mail_type, m.type);
        EXPECT_EQ(row->recycle, m.recycle);
        // Presence is checked for each mail, the text only where one is expected. The dropid needs
        // no such split, since two empty optionals compare equal.
        EXPECT_EQ(row->name.has_value(), m.name != nullptr);
        if (m.name) {
            EXPECT_EQ(*row->name, m.name);
        }
        EXPECT_EQ(row->dropid, m.dropid);
    }
    EXPECT_FALSE(mail_data().find(10000000)->info);
    EXPECT_EQ(*mail_data().find(13000001)->info, "很遗憾你被玩家#掠夺了，\n\n\n共计损失");
    // Mails 15000001 and 15000002 share the reward 15000002 and also the text, so an edit to one
    // has to be made to both.
    EXPECT_EQ(mail_data().find(15000002)->info, mail_data().find(15000001)->info);
    EXPECT_EQ(mail_data().find(16000001)->send_date, "2016-12-24");
    EXPECT_EQ(mail_data().find(11000001)->send_time, "00:03:00");
}

}  // namespace
