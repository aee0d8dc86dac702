// The lookups and rules of the content tables: wave choice, stage counts,
// status values, judge texts, assist-girl stars and jobs, dialogues, favour,
// album, sign-in days, task order and mail.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "ContentTables.h"
#include "data/constants.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"

namespace {

using namespace data;

// ---------------------------------------------------------------- stages

TEST(TableStageRules, WaveChoiceTakesTheFirstTeamWhoseRunningWeightReachesTheDraw) {
    // The running sums are 500, 1000, 1500, 2000 and 2500, so each team owns 500 draws: team 102,
    // for example, owns 501 to 1000.
    WaveChoice five({{101, 500}, {102, 500}, {103, 500}, {104, 500}, {105, 500}});
    EXPECT_EQ(five.total(), 2500);
    struct Case {
        int draw, team;
    };
    // The draws sit on both sides of the borders. Draw 500 equals the first sum and stays with
    // 101, 501 moves on to 102, and 1500 equals the third sum. Valid draws run from 1 to the
    // total, so 0 and 2501 belong to no team and give 0.
    for (const auto& c : {Case{1, 101}, Case{500, 101}, Case{501, 102}, Case{1500, 103}, Case{2500, 105},
                          Case{0, 0}, Case{2501, 0}}) {
        SCOPED_TRACE(c.draw);
        EXPECT_EQ(five.pick(c.draw), c.team);
    }
    // With weights 1 and 3 the sums are 1 and 4, so draw 1 takes team 7 and draws 2 to 4 take team
    // 8.
    WaveChoice uneven({{7, 1}, {8, 3}});
    EXPECT_EQ(uneven.pick(1), 7);
    EXPECT_EQ(uneven.pick(2), 8);
    WaveChoice single({{9, 40}});
    for (int r = 1; r <= 40; ++r) EXPECT_EQ(single.pick(r), 9);
    // A shipped stage reads the same way.
    WaveChoice first = requireStage("1-1").waveChoice();
    EXPECT_EQ(first.pick(500), 101);
    EXPECT_EQ(first.pick(501), 102);
    EXPECT_EQ(first.pick(2500), 105);
}

TEST(TableStageRules, KeysCountsAndDefaultsOfStages) {
    EXPECT_EQ(stageKey(11, 5), "11-5");
    EXPECT_EQ(stageKey(1, 1), "1-1");
    // Each row leaves out something different: "1-1" has neither an enemy count nor affixes,
    // "1-10" skips affix2, and only "11-1" sets its own count.
    LevelTable stages = LevelTable::fromText({"stage_fixture", "id"}, R"([
      {"id": "1-1", "monster_team1": 1, "monster_weight1": 1, "boss_team": 1, "equip_drop": 1,
       "sceneConfigure1": "a", "sceneConfigure2": "b", "sceneConfigure3": "c"},
      {"id": "1-10", "boss_team": 1, "equip_drop": 1, "sceneConfigure1": "a", "sceneConfigure2": "b",
       "sceneConfigure3": "c", "affix1": "x", "affix3": "z"},
      {"id": "11-1", "boss_team": 1, "equip_drop": 1, "sceneConfigure1": "a", "sceneConfigure2": "b",
       "sceneConfigure3": "c", "enemycount": 5},
      {"id": "11-2", "boss_team": 1, "equip_drop": 1, "sceneConfigure1": "a", "sceneConfigure2": "b",
       "sceneConfigure3": "c"}
    ])");
    EXPECT_EQ(stageCountOfMode(stages, 11), 2);  // "1-10" begins with "1" and "1" but is not mode 11
    EXPECT_EQ(stageCountOfMode(stages, 1), 2);
    // A mode without stages counts as zero and is not an error.
    EXPECT_EQ(stageCountOfMode(stages, 12), 0);
    // A row without an enemycount reads as 3, while a written value such as the 5 of "11-1" wins.
    EXPECT_EQ(stages.find("1-1")->enemycount, 3);
    EXPECT_EQ(stages.find("11-1")->enemycount, 5);
    EXPECT_TRUE(stages.find("1-1")->affixes.empty());
    EXPECT_EQ(stages.find("1-10")->affixes, std::vector<std::string>{"x"});  // a gap ends the affixes
    // Shipped: a dungeon lists its levels in whole chapters of five.
    EXPECT_EQ(stageCountOfMode(level_data(), 11) % 5, 0);
    // has() tells whether the row itself carries the column, which proves that the 3 read next is
    // the default and not shipped data.
    EXPECT_FALSE(requireStage("1-5").has("enemycount"));
    EXPECT_EQ(requireStage("1-5").enemycount, 3);
}

// A monster's power: its science point times sqrt(hpFactor x damageFactor), the geometric mean of
// its hit points and its damage, so that plain and elite looks compare.
double teamPower(const MonsterTeamRow& team) {
    double power = 0;
    for (const auto& m : team.members) {
        const MonsterRow& monster = *monster_data().find(m.monster);
        const ModelRow& model = *model_data().find(monster.modelid);
        // For example, hpFactor 20 and damageFactor 0.8 give sqrt(16) = 4, so a monster with 10
        // science points adds 40 to its team.
        power += monster.science_point * std::sqrt(model.hpFactor * model.damageFactor);
    }
    return power;
}

// The models of a stage's wave teams, team by team, in a canonical order.
std::vector<std::vector<int>> waveMakeUp(const LevelRow& stage) {
    // Sorting happens twice, within each team and then over the teams, so two stages that list the
    // same models in another order compare equal. Repeated models are kept, so a team of two equal
    // monsters differs from a team of one. Weights and bosses play no part.
    std::vector<std::vector<int>> teams;
    for (const auto& w : stage.waves) {
        std::vector<int> models;
        for (const auto& m : requireMonsterTeam(w.team).members)
            models.push_back(monster_data().find(m.monster)->modelid);
        std::sort(models.begin(), models.end());
        teams.push_back(models);
    }
    std::sort(teams.begin(), teams.end());
    return teams;
}

TEST(TableStageRules, WaveTeamsTurnOverAlongAChapterAndGrowStageByStage) {
    // Strength and make-up start afresh for each mode, so the first stage of one mode is not
    // measured against the last stage of another.
    for (int mode : {MODE_EASY, MODE_NORMAL, MODE_HARD}) {
        SCOPED_TRACE(mode);
        const int count = stageCountOfMode(level_data(), mode);
        double before = 0;
        std::vector<std::vector<int>> previous;
        // The stage loop ends once a mode has ten faults, so one bad table does not flood the
        // output.
        int faults = 0;
        for (int s = 1; s <= count && faults < 10; ++s) {
            const LevelRow& stage = requireStage(stageKey(mode, s));
            double weighted = 0;
            // This sums weight times power; dividing by the total weight then gives the mean.
            // Weights 1 and 3 with powers 40 and 80 give (40 + 240) / 4 = 70.
            for (const auto& w : stage.waves) weighted += w.weight * teamPower(requireMonsterTeam(w.team));
            const double strength = weighted / stage.waveChoice().total();  // a wave's expected power
            auto makeUp = waveMakeUp(stage);
            // Strength must strictly grow, so an equal value fails too. Written as a negated
            // "greater than", the test also fails when a strength is not a number, which "less or
            // equal" would let through.
            if (s > 1 && !(strength > before)) {
                ADD_FAILURE() << "stage " << s << " waves weigh " << strength << ", the stage before "
                              << before;
                ++faults;
            }
            // Stages 1, 11, 21 and so on open a group of ten and may repeat the teams before them.
            // Stage 12 may not repeat those of stage 11.
            if (s % 10 != 1 && makeUp == previous) {
                ADD_FAILURE() << "stage " << s << " fights the teams of the stage before";
                ++faults;
            }
            // Both values move on even after a fault, so each stage is compared with its direct
            // neighbour. The make-up can be moved from here because both comparisons are done.
            before = strength;
            previous = std::move(makeUp);
        }
    }
}

// Critical, dodge and strike (thousandths of a chance): every girl has all three, so a fight's seed
// decides hers too; a wave's monsters have them, and more a chapter on, up to their ceilings.
TEST(TableUnitRules, GirlsAndMonstersHaveChancesThatRiseWithTheChapter) {
    for (const MajorFactorRow& girl : major_factor_data().rows()) {
        SCOPED_TRACE(girl.id);
        // In thousandths, the upper limit of 100 means that a girl's chance is at most ten
        // percent.
        for (int chance : {girl.critical, girl.dodge, girl.strike}) {
            EXPECT_GT(chance, 0);
            EXPECT_LE(chance, 100);
        }
    }
    // One monster stands for the whole stage: the first member of the first wave team of an easy
    // stage. The array order is critical, dodge, strike, and the checks below rely on index 0
    // being critical.
    auto firstWave = [](int stage) {
        const MonsterRow& m = *monster_data().find(
            requireMonsterTeam(requireStage(stageKey(MODE_EASY, stage)).waves.front().team).members.front().monster);
        return std::array<int, 3>{m.critical, m.dodge, m.strike};
    };
    // Starting from zeros lets chapter 1 pass the "not below the chapter before" check without a
    // special case.
    std::array<int, 3> before{};
    for (int chapter = 1; chapter <= 60; ++chapter) {
        SCOPED_TRACE(chapter);
        // A chapter has ten stages and this picks its first: chapter 1 gives stage 1, chapter 2
        // stage 11, chapter 60 stage 591. The easy mode must therefore reach at least stage 591.
        const std::array<int, 3> now = firstWave(10 * chapter - 9);
        for (size_t k = 0; k < now.size(); ++k) {
            EXPECT_GT(now[k], 0);
            EXPECT_LE(now[k], 200);
            EXPECT_GE(now[k], before[k]);
        }
        // Critical has to rise strictly from chapter 2 to chapter 29. From chapter 30 on it may
        // stand still at its ceiling, and dodge and strike need only never fall.
        if (chapter > 1 && chapter < 30) {
            EXPECT_GT(now[0], before[0]);
        }
        before = now;
    }
}

TEST(TableStageRules, StageAndTeamLookupsStopWithTheirKey) {
    // The capture has to exist before the failing lookups run, because their messages are read
    // back from it.
    engine::LogCapture log;
    // guard() reports a lookup that stops as false, so the test carries on and can check the
    // logged text, which has to name the missing key.
    EXPECT_FALSE(engine::guard([] { requireStage("9-9"); }));
    EXPECT_TRUE(log.contains("there is no data of level 9-9 in leveldata"));
    EXPECT_FALSE(engine::guard([] { requireMonsterTeam(40); }));
    EXPECT_TRUE(log.contains("there is no data of team 40 in monster team data!!!"));
    EXPECT_EQ(requireStage("1-1").boss_team, 100);
}

TEST(TableStageRules, TeamAndDropFamiliesEndAtTheirFirstGap) {
    // Slot 3 is missing, so monster 14 in slot 4 is not read and the team has two members. The
    // boss has columns of its own and survives the gap.
    MonsterTeamTable teams = MonsterTeamTable::fromText({"team_fixture", "id"}, R"([
      {"id": 1, "monster1": 11, "pos1": 700, "offset1": 0, "monster2": 12, "pos2": 800, "offset2": 20,
       "monster4": 14, "pos4": 900, "offset4": 40, "boss": 15, "posboss": 950, "offsetboss": -10}
    ])");
    const MonsterTeamRow* team = teams.find(1);
    ASSERT_EQ(team->members.size(), 2u);
    EXPECT_EQ(team->members[1].monster, 12);
    ASSERT_TRUE(team->boss);
    EXPECT_EQ(team->boss->monster, 15);
    EXPECT_EQ(team->boss->offset, -10);

    // Row 1 has no drop_id2, so the entry for item 7 is not reached. The rd_dropmodel columns form
    // a separate family with its own count from 1.
    DropTable drops = DropTable::fromText({"drop_fixture", "id"}, R"([
      {"id": 1, "drop_id1": 5, "drop_num1": 1, "drop_rate1": 1, "drop_id3": 7, "drop_num3": 1, "drop_rate3": 1,
       "rd_dropmodel_id1": 2, "rd_dropmodel_num1": 1, "rd_dropmodel_rate1": 3},
      {"id": 2}
    ])");
    EXPECT_EQ(drops.find(1)->rated.size(), 1u);
    ASSERT_EQ(drops.find(1)->weightedNested.size(), 1u);
    EXPECT_EQ(drops.find(1)->weightedNested[0].rate, 3);  // named rate, read as a weight
    // A row with nothing but its id is valid: its amounts are zero and its lists are empty.
    const DropRow* empty = drops.find(2);
    EXPECT_EQ(empty->gold + empty->diamond + empty->exp, 0);
    EXPECT_TRUE(empty->rated.empty() && empty->weighted.empty() && empty->nested.empty());
}

// ---------------------------------------------------------------- units, skills, statuses

TEST(TableUnitRules, ModelDefaultsAndLooks) {
    ModelTable models = ModelTable::fromText({"model_fixture", "id"}, R"([
      {"id": 30145, "name": "m", "English_name": "m", "fire": 3, "light": 1, "role_image": "r", "cute_role": "c",
       "broken_role": "b", "expression": "e", "skel_model": "30100", "skelcfg": "cfg_301", "behavior": "ai_monster",
       "passive": 30100, "XP": 30102, "hpFactor": 20, "damageFactor": 0.8, "attackspeed": 1, "movingspeed": 160,
       "range": 75, "modelheight": 300, "modelweight": 90}
    ])");
    const ModelRow* m = models.find(30145);
    // The fixture leaves out max_distance, modelscale and clothes_model. The first two fall back
    // to 320 and 1, the last stays an empty optional.
    EXPECT_EQ(m->max_distance, 320);
    EXPECT_EQ(m->modelscale, 1);
    EXPECT_FALSE(m->clothes_model);
    EXPECT_EQ(m->figure(), 301);
    ASSERT_TRUE(m->mainElement());
    EXPECT_EQ(m->mainElement()->first, 2);  // the first element present in the order wind .. dark
    EXPECT_EQ(m->mainElement()->second, 3);

    // Both -1 and 0 mean that no uniform is worn, and the model id is then built from the other
    // two numbers: 20000 + 1 x 100 + 4 = 20104.
    EXPECT_EQ(lookModelId(1, 4, -1), 20104);
    EXPECT_EQ(lookModelId(1, 4, 0), 20104);
    const ItemRow* uniform = item_data().find(6620101);
    ASSERT_TRUE(uniform && uniform->modelid_light);
    // With a uniform the model comes from the item row instead, out of the column for the element:
    // 4 reads modelid_light and 2 reads modelid_fire.
    EXPECT_EQ(lookModelId(1, 4, 6620101), *uniform->modelid_light);
    EXPECT_EQ(lookModelId(1, 2, 6620102), *item_data().find(6620102)->modelid_fire);
    EXPECT_EQ(major_factor_data().find(10)->careerLabel(), "坦");
    EXPECT_EQ(major_factor_data().find(6)->careerLabel(), "法");
}

TEST(TableUnitRules, StatusValueReadsItsOperandsFromSourceOrReceiver) {
    auto attributes = [](double sourceSpell, double receiverHp) {
        return [=](int selector, bool receiver) {
            if (selector == 10) return receiver ? 0.0 : sourceSpell;
            if (selector == 2) return receiver ? receiverHp : 5000.0;
            return 0.0;
        };
    };
    // This status has a constant value, so changing the attributes in the next check leaves it at
    // 0.2.
    EXPECT_DOUBLE_EQ(status_data().find(902001)->value(attributes(0, 0)), 0.2);
    EXPECT_DOUBLE_EQ(status_data().find(902001)->value(attributes(900, 700)), 0.2);
    EXPECT_DOUBLE_EQ(status_data().find(904002)->value(attributes(0, 1000)), 40);
    // (0.2 + 0.0002 x the source's spellpower) x the receiver's hit points.
    EXPECT_DOUBLE_EQ(status_data().find(904001)->value(attributes(500, 1000)), 300);
    EXPECT_DOUBLE_EQ(status_data().find(901001)->value(attributes(500, 1000)), 0);
    EXPECT_STREQ(statusSelectorName(4), "lost_hp_share");
    // A selector without a name gives a null pointer, not an empty string, so a caller has to test
    // for it before printing.
    EXPECT_EQ(statusSelectorName(15), nullptr);
    EXPECT_EQ(statusTypeMissingMessage(901001), "status type is nil in status data of statusid 901001");
    EXPECT_EQ(statusTypeNotCarriedMessage(13), "can not execute the status_type of 13");
    EXPECT_EQ(missingExeTargetMessage(2010101), "exe target of skill can not be nil, skill id is 2010101");

    // The same "a&b" text means buffs under type 6 and statuses under type 16, so the type decides
    // how the ids are read. Type 17 carries both kinds, which is why its text labels each part and
    // parts them with a slash.
    StatusTable adders = StatusTable::fromText({"status_fixture", "id"}, R"([
      {"id": 906001, "status_type": 6, "value1": "2050001&2050002"},
      {"id": 916001, "status_type": 16, "value1": "901001&902001"},
      {"id": 917001, "status_type": 17, "value1": "status=901001/buff=2010001&2060201"},
      {"id": 902009}
    ])");
    EXPECT_EQ(operandIds(*adders.find(906001)).buffs, (std::vector<int>{2050001, 2050002}));
    EXPECT_EQ(operandIds(*adders.find(916001)).statuses, (std::vector<int>{901001, 902001}));
    auto both = operandIds(*adders.find(917001));
    EXPECT_EQ(both.statuses, std::vector<int>{901001});
    EXPECT_EQ(both.buffs, (std::vector<int>{2010001, 2060201}));
    // A missing type stays an empty optional, so it can be told apart from a type of 0.
    EXPECT_FALSE(adders.find(902009)->status_type);
}

TEST(TableUnitRules, SkillRowsFamiliesTriggersAndJudges) {
    // Skill 1 skips status slot 2, so only its first status is read. Skill 2 has one buff with two
    // judge conditions and a parameter for each.
    SkillTable skills = SkillTable::fromText({"skill_fixture", "id"}, R"([
      {"id": 1, "skilltype": 0, "status_add1": 901001, "status_prob1": 1, "status_target1": 1,
       "status_judge_type1": "0", "status_add3": 902001, "status_prob3": 1, "status_target3": 1,
       "status_judge_type3": "0"},
      {"id": 2, "skilltype": 1, "exe_type": 2, "exe_target": 8, "effective_left_offset": -80,
       "effective_right_offset": 80, "buff_add1": 2010001, "buff_prob1": 0.5, "buff_target1": 5,
       "buff_judge_type1": "1&3", "buff_judge_param1": "1:0.3&3:2050001=2", "insider_cd": 2}
    ])");
    const SkillRow* passive = skills.find(1);
    EXPECT_FALSE(passive->exe_type);  // arms nothing, and that is no fault
    EXPECT_EQ(passive->statuses.size(), 1u);
    EXPECT_TRUE(passive->isAreaHit());  // no exe_target: an area hit that stops
    const SkillRow* hit = skills.find(2);
    EXPECT_TRUE(hit->isAreaHit());
    EXPECT_EQ(hit->insider_cd, 2);
    ASSERT_EQ(hit->buffs.size(), 1u);
    EXPECT_EQ(judgeConditions(hit->buffs[0].buff_judge_type), (std::vector<int>{1, 3}));
    // The text is cut at "&" and then at the colon, giving (1, "0.3") and (3, "2050001=2"). What
    // follows the colon stays text, because its form differs from condition to condition.
    auto pairs = judgePairs(*hit->buffs[0].buff_judge_param);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[1], std::make_pair(3, std::string("2050001=2")));
    EXPECT_FALSE(skill_data().find(2010101)->isAreaHit());
    // "0" stands for no condition at all and gives an empty list.
    EXPECT_TRUE(judgeConditions("0").empty());
    engine::LogCapture log;
    // An invalid condition is logged and dropped, and the valid ones beside it are kept.
    EXPECT_EQ(judgeConditions("4&5"), std::vector<int>{5});
    EXPECT_TRUE(log.contains("judge condition \"4\" is not valid"));

    EXPECT_STREQ(triggerEventName(1), "onAttack");
    EXPECT_STREQ(triggerEventName(11), "onOffence");
    EXPECT_EQ(triggerEventName(0), nullptr);
    for (int type : {2, 3, 4, 5, 11, 12, 16, 17, 18, 19, 21, 25, 29, 46})
        EXPECT_TRUE(hitCanCarry(type)) << type;
    for (int type : {1, 6, 7, 13, 14, 20, 30, 31, 45}) EXPECT_FALSE(hitCanCarry(type)) << type;
}

// ---------------------------------------------------------------- assist girls

TEST(TableAssistRules, StarsChipsAndFamilies) {
    const HelpGirlRow* two = HelpGirl_data().find(3040112);
    const HelpGirlRow* six = HelpGirl_data().find(3040116);
    ASSERT_TRUE(two && six);
    // Within a family the next star is the next id, 3040112 to 3040113. The six-star row is the
    // last and gives a null pointer.
    EXPECT_EQ(nextStar(*two)->id, 3040113);
    EXPECT_EQ(nextStar(*six), nullptr);
    // The price counts as met when the chips are equal to it, so 70 is enough and 69 is not.
    EXPECT_TRUE(readyToRise(*two, 70));  // the next star costs 70
    EXPECT_FALSE(readyToRise(*two, 69));
    // Without a next star no amount of chips makes a girl ready to rise.
    EXPECT_FALSE(readyToRise(*six, 10000));
    EXPECT_TRUE(readyToCompound(*two, 40));
    EXPECT_FALSE(readyToCompound(*two, 39));
    EXPECT_EQ(chipsInvested(*HelpGirl_data().find(3040114), 5), 240 - 130 + 5);

    // The wind and fire girls of one figure are separate families with their own chips.
    auto families = helpGirlFamilies(HelpGirl_data());
    // A type that is not there gives end(), so the two assertions below must pass before the
    // results are dereferenced.
    auto family = [&](int type) {
        return std::find_if(families.begin(), families.end(), [&](const auto& f) { return f.type == type; });
    };
    ASSERT_NE(family(3040101), families.end());
    ASSERT_NE(family(3040102), families.end());
    EXPECT_EQ(family(3040101)->id, 3040112);
    EXPECT_EQ(family(3040102)->id, 3040122);
    EXPECT_EQ(family(3040102)->element, 2);
    EXPECT_NE(two->chip, HelpGirl_data().find(3040122)->chip);

    // Star 4 is listed before star 3 and the two rows have different elements. They still form one
    // family, because the type groups them, and it is represented by its lowest id, not by its
    // first row.
    HelpGirlTable fixture = HelpGirlTable::fromText({"helpgirl_fixture", "id"}, R"([
      {"id": 3040114, "type": 3040101, "name": "a", "model": 40101, "skill": 1, "chip": 2, "equip_quality": 4,
       "compound_quantity": 1, "allamount": 1, "advanced_quantity": 1, "class": 1, "level": 3, "wind": 1},
      {"id": 3040113, "type": 3040101, "name": "a", "model": 40101, "skill": 1, "chip": 2, "equip_quality": 3,
       "compound_quantity": 1, "allamount": 1, "advanced_quantity": 0, "class": 1, "level": 3, "water": 1}
    ])");
    auto one = helpGirlFamilies(fixture);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].id, 3040113);
}

TEST(TableAssistRules, LevelsAndJobs) {
    // Level 100 is shown as a full bar: the 123 points passed in are ignored and the need of level
    // 99 fills both numbers.
    auto bar = helpGirlExpBar(100, 123);
    ASSERT_TRUE(bar);
    int before = HelpGirl_level_data().find(99)->exp;
    EXPECT_EQ(*bar, std::make_pair(before, before));
    EXPECT_EQ(helpGirlExpBar(5, 300), std::make_pair(300, 750));

    // The first slot of job 1 asks for wind and type 2, its second asks for nothing. "pos_3_" has
    // a trailing underscore and is not read as a slot, which leaves two.
    AdventureTaskTable jobs = AdventureTaskTable::fromText({"job_fixture", "id"}, R"([
      {"id": 1, "name": "j", "level": 10, "time": 2, "drop": 3000001, "pos_1": "限定风属性", "pos_attr_1": "wind",
       "pos_type_1": "2", "pos_2": "无限制", "pos_3_": "not a slot"},
      {"id": 2, "name": "k", "level": 0, "time": 1, "drop": 3000001, "pos_1": "a", "pos_attr_1": "wind&dark"}
    ])");
    const AdventureTaskRow* job = jobs.find(1);
    ASSERT_EQ(job->slots.size(), 2u);
    for (int e = 1; e <= 5; ++e) EXPECT_TRUE(job->slots[1].accepts(e, 4)) << e;
    // A slot without limits takes every element but still refuses a second argument of 5.
    EXPECT_FALSE(job->slots[1].accepts(1, 5));
    EXPECT_TRUE(job->slots[0].accepts(1, 2));
    // Both demands must hold: wind with 1 fails on the type, and element 2 with type 2 fails on
    // the element.
    EXPECT_FALSE(job->slots[0].accepts(1, 1));
    EXPECT_FALSE(job->slots[0].accepts(2, 2));
    // "wind&dark" is a choice, so element 5, dark, is accepted although it is not wind.
    EXPECT_TRUE(jobs.find(2)->slots[0].accepts(5, 1));
    EXPECT_FALSE(job->admits(9));
    EXPECT_TRUE(job->admits(10));

    int gain1 = HelpGirl_level_data().find(1)->gainexp;
    EXPECT_EQ(jobFinishedNotice({gain1}, 2), "获得经验" + std::to_string(2 * gain1));
    // Each gain is multiplied by the factor and gets its own part of the text: 1022 x 0.5 prints
    // as 511 without decimals, 1045 x 0.5 as 522.5.
    EXPECT_EQ(jobFinishedNotice({1022, 1045}, 0.5), "获得经验511,获得经验522.5");
    EXPECT_EQ(jobFinishedNotice({}, 1), "");
}

// ---------------------------------------------------------------- dialogue

TEST(TableDialogueRules, DialoguesComeInLineOrderFromTheirTable) {
    ConversationTable lines = ConversationTable::fromText({"talk_fixture", "id"}, R"([
      {"id": 30, "classification": 7, "speaker": "L", "showName": "灵械师", "dec": "c"},
      {"id": 10, "classification": 7, "speaker": "R", "showName": "布兰琪", "icon": "20104", "dec": "a",
       "background": "fightbg1"},
      {"id": 20, "classification": 8, "speaker": "model", "showName": "idle", "icon": "0", "dec": "b"}
    ])");
    auto seven = dialogueLines(lines, 7);
    ASSERT_EQ(seven.size(), 2u);
    EXPECT_EQ(seven[0]->id, 10);
    EXPECT_EQ(seven[1]->id, 30);
    EXPECT_TRUE(seven[1]->fromLeft());
    EXPECT_FALSE(seven[1]->icon);
    EXPECT_FALSE(seven[1]->background);
    // The line named 灵械师 is shown under the player's name passed in, while 布兰琪 keeps her own.
    EXPECT_EQ(seven[1]->shownName("小明"), "小明");
    EXPECT_EQ(seven[0]->shownName("小明"), "布兰琪");
    EXPECT_TRUE(dialogueLines(lines, 9).empty());

    // Ids from 20001 to 29999 belong to the favour table, and both round numbers beside that range
    // to the general one. Comparing addresses proves that the table itself is returned and not a
    // copy.
    EXPECT_EQ(&dialogueTable(20000), &conversation_data());
    EXPECT_EQ(&dialogueTable(20001), &favorconversation_data());
    EXPECT_EQ(&dialogueTable(29999), &favorconversation_data());
    EXPECT_EQ(&dialogueTable(30000), &conversation_data());
    EXPECT_EQ(storyDialogueId(20, 9), 100209);
    auto story = dialogueLines(100209);
    EXPECT_TRUE(std::is_sorted(story.begin(), story.end(), [](auto* a, auto* b) { return a->id < b->id; }));
    EXPECT_TRUE(dialogueLines(12345).empty());
    // One line said by the lead model makes the whole dialogue the lead model's.
    EXPECT_TRUE(isModelDialogue(2011));
    EXPECT_FALSE(isModelDialogue(99010));
    // A dialogue without lines is simply not the lead model's; asking for it is no error.
    EXPECT_FALSE(isModelDialogue(12345));

    TalkGroupTable groups = TalkGroupTable::fromText({"group_fixture", "classification"}, R"([
      {"classification": 1001, "conversation1": 10101, "conversation2": 10102, "conversation4": 10104}
    ])");
    EXPECT_EQ(groups.find(1001)->lines, (std::vector<int>{10101, 10102}));
    // The key is the first number times 1000 plus the second: 3 x 1000 + 2 = 3002.
    EXPECT_EQ(talkGroupKey(3, 2), 3002);
    EXPECT_EQ(greetingLineId(12), 121101);
}

// ---------------------------------------------------------------- favour and album

TEST(TableFavorRules, EventsOpenByFavourLevel) {
    struct Case {
        int level, completion;
        std::vector<bool> open;
    };
    // Completion is the share of open events in whole percent, rounded down: one of three gives
    // 33, two give 66.
    const Case cases[] = {{0, 0, {false, false, false}},
                          {2, 33, {true, false, false}},
                          {6, 66, {true, true, false}},
                          {10, 100, {true, true, true}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // The last argument lists the unread events. Only 20101 is in it, so the first event is
        // unread in every case, even at level 0 where it is still closed.
        auto events = favorEventsOf(1, c.level, {20101});
        ASSERT_EQ(events.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(events[i].open, c.open[i]);
            EXPECT_EQ(events[i].id, 20101 + static_cast<int>(i));
        }
        EXPECT_TRUE(events[0].unread);
        EXPECT_FALSE(events[1].unread);
        EXPECT_EQ(favorEventCompletion(events), c.completion);
    }
    // The girl's number sits between the leading 2 and the two digits of the event: (21203 -
    // 20000) / 100 = 12.
    EXPECT_EQ(soulOfFavorEvent(21203), 12);
    // An empty list gives 0, so there is no division by a count of zero.
    EXPECT_EQ(favorEventCompletion({}), 0);

    auto bar = favorBar(3, 1900);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->levelText, "LV3");
    EXPECT_EQ(bar->pointsText, "1900/7600");
    // 1900 of 7600 points is a quarter of the bar.
    EXPECT_DOUBLE_EQ(bar->percent, 25);
    EXPECT_EQ(bar->titlePicture, "Goodwell/goodwell2.png");
    EXPECT_EQ(favorBar(10, 200000)->pointsText, "200000/173400");  // the last level keeps its bar
    engine::LogCapture log;
    // Above the last level there is no bar, so the result is empty and must be tested before use.
    EXPECT_FALSE(favorBar(11, 0));
}

TEST(TableFavorRules, ProfileFieldsAlbumAndFiles) {
    const FavorFileRow* age = favorfile_data().find(2);
    EXPECT_EQ(age->label(), "年龄: ");
    const FavorFileRow* hobby = favorfile_data().find(4);
    EXPECT_FALSE(hobby->shownAt(1));
    EXPECT_TRUE(hobby->shownAt(2));  // shown from its unlock level on
    EXPECT_EQ(hobby->lockText(), "LV2");
    EXPECT_FALSE(hobby->valueFor(12).empty());
    // A girl without an entry in this field gives an empty text.
    EXPECT_TRUE(hobby->valueFor(13).empty());

    // One picture opens for every 20 stages, rounded down: 39 still gives 1, and 40 gives 2.
    for (auto [stage, open] : {std::pair{0, 0}, {19, 0}, {20, 1}, {39, 1}, {40, 2}, {999, 49}, {1000, 50}}) {
        SCOPED_TRACE(stage);
        EXPECT_EQ(openPictureCount(stage, STORY_NUMBER), open);
    }
    // The declaration is cut at its first long dash, which stays with the second part. Joining
    // both parts gives the whole text again, so nothing is lost.
    auto [quote, who] = photofile_data().find(1)->declarationLines();
    EXPECT_EQ(quote + who, photofile_data().find(1)->declaration);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // text begins with the dash.
    EXPECT_EQ(who.rfind("—", 0), 0u);
    EXPECT_EQ(quote.find("—"), std::string::npos);
}

// ---------------------------------------------------------------- sign-in, tasks, mail

TEST(TableServiceRules, SignInDaysAndRewards) {
    const long long t0 = 1503244800;  // any opening time: the day counts from it
    EXPECT_EQ(signDay(t0, t0), 1);
    // A day is 86400 seconds counted from the opening, not from midnight, so the last second of
    // day 1 is t0 + 86399.
    EXPECT_EQ(signDay(t0 + 86399, t0), 1);
    EXPECT_EQ(signDay(t0 + 86400, t0), 2);
    // Times before the opening give day 0. Plain integer division would round -1 / 86400 to zero
    // and count it as day 1, so this case needs its own handling.
    EXPECT_EQ(signDay(t0 - 1, t0), 0);
    const SignRow* day1 = sign_data().find(1);
    // The argument is the number of sign-ins already made that day: 0 asks for the first reward
    // and 2 for the third. After three there is none left.
    EXPECT_EQ(day1->rewardAfter(0), (ItemCount{3200201, 1}));
    EXPECT_EQ(day1->rewardAfter(2), (ItemCount{1000000, 2}));  // the third sign-in, whatever the hour
    EXPECT_FALSE(day1->rewardAfter(3));
}

TEST(TableServiceRules, TaskListOrder) {
    // 8010002 and 8010001 are both complete with needs_type 1; 8100001 is complete with 11;
    // 8010003 is not complete.
    auto order =
        taskListOrder({{8100001, 100}, {8010003, 40}, {8010002, 100}, {8010001, 100}}, {8200103, 8200101});
    // Complete tasks come first, by needs_type and then by id, followed by the unfinished ones.
    // The second list always goes last, sorted by id.
    EXPECT_EQ(order, (std::vector<int>{8010001, 8010002, 8100001, 8010003, 8200101, 8200103}));
    engine::LogCapture log;
    // A task that is not in the table is kept but moves behind the known one, although both stand
    // at 100.
    EXPECT_EQ(taskListOrder({{9999999, 100}, {8010005, 100}}), (std::vector<int>{8010005, 9999999}));
}

TEST(TableServiceRules, MailTemplatesAndTheirShownTexts) {
    EXPECT_EQ(mailTemplateId("p1_13000001_1503244800"), 13000001);
    // The template id is the second part between underscores, and further parts after the third do
    // not matter.
    EXPECT_EQ(mailTemplateId("abc_11000001_x_y"), 11000001);
    // In turn these have no underscore, an empty first part, a middle that is no number, no third
    // part, and an empty middle.
    for (const char* bad : {"13000001", "_13000001_x", "a_b_c", "a_13000001", "a__x"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(mailTemplateId(bad));
    }

    const MailRow* raid = mail_data().find(13000001);
    // With neither a title nor a body of its own the mail takes both from the template, and the
    // name fills the place kept for it in the body.
    MailView view = mailView(*raid, std::nullopt, std::nullopt, "小明");
    EXPECT_EQ(view.title, "家园掠夺通知");
    EXPECT_EQ(view.body, "很遗憾你被玩家 小明 掠夺了，\n\n\n共计损失");
    EXPECT_FALSE(view.attachmentHeading);
    EXPECT_EQ(view.button, "确定");

    MailView friendMail = mailView(*mail_data().find(14000001), std::nullopt, std::nullopt, "阿花");
    EXPECT_EQ(friendMail.body, "你的好友 阿花 容器收获了，获得奖励");
    // This template shows a heading for its attachment and a button to collect it, where the raid
    // notice has no heading and only a button to confirm.
    EXPECT_TRUE(friendMail.attachmentHeading);
    EXPECT_EQ(friendMail.button, "领取");

    // Title and body are replaced separately: the mail's own body is used while the title still
    // comes from the template. The "#" in this body stays as written and is not swapped for the
    // name.
    MailView arena = mailView(*mail_data().find(11000001), std::nullopt, std::string("自带#正文"), "小明");
    EXPECT_EQ(arena.body, "自带#正文");
    EXPECT_EQ(arena.title, "竞技场奖励");
    MailView own = mailView(*mail_data().find(10000000), std::string("标题"), std::string("正文"), "");
    EXPECT_EQ(own.title, "标题");
    EXPECT_EQ(own.body, "正文");
    EXPECT_EQ(own.kind, 0);
    // A raid notice whose own body has no "#" shows as it stands.
    EXPECT_EQ(mailView(*raid, std::nullopt, std::string("无名"), "小明").body, "无名");
}

}  // namespace
