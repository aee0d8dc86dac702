// Integrity of the shipped data: every table loads clean, every id a table
// names resolves in the table it names, families run without gaps, every
// stage has its teams and every team its monsters, every drop names real
// items, and every skill has its statuses and buffs.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "ContentTables.h"
#include "data/constants.h"
#include "engine/base/Log.h"

namespace {

using namespace data;

// Collects failures with their context and reports them together, so that one
// broken generator rule shows as one readable list rather than thousands of lines.
class Problems {
public:
    // Keeps the text of the first 40 problems but counts each one, so a rule that breaks 3000 rows
    // reports 3000 problems and lists 40.
    void add(const std::string& what) {
        if (lines_.size() < 40) lines_.push_back(what);
        ++count_;
    }
    // The message is formatted only on failure, but the caller evaluates its arguments in either
    // case. A pointer or optional that is read in an argument must therefore be tested before the
    // call, not in ok.
    template <class... A>
    void check(bool ok, const char* format, A... args) {
        if (!ok) add(engine::formatf(format, args...));
    }
    ::testing::AssertionResult none() const {
        // Turns what was collected into one result for EXPECT_TRUE. Nothing is reported before
        // that, so a test that fills a Problems has to end with this call.
        if (count_ == 0) return ::testing::AssertionSuccess();
        std::string text = std::to_string(count_) + " problems:";
        for (const auto& l : lines_) text += "\n  " + l;
        return ::testing::AssertionFailure() << text;
    }

private:
    // Holds at most 40 entries and never more than count_ says; add() is the only writer of both.
    std::vector<std::string> lines_;
    size_t count_ = 0;
};

bool isItem(int id) {
    return item_data().contains(id);
}

TEST(TableIntegrity, EveryContentTableLoadsCleanAndShared) {
    for (const auto& t : tables_under_test::contentTables()) {
        SCOPED_TRACE(t.name);
        // The capture has to exist before the load, or the load's messages would be missed. One
        // capture for each table keeps the messages next to the name in the trace.
        engine::LogCapture log;
        size_t rows = t.loadFresh();
        EXPECT_GT(rows, 0u);
        EXPECT_EQ(log.lines().size(), 0u) << log.text();
        // The shared instance must have as many rows as the fresh load, which catches a shared
        // table that was filled twice or only in part.
        EXPECT_EQ(t.shared(), rows);
    }
}

TEST(TableIntegrity, TablesWalkedByPositionRunWithoutGaps) {
    EXPECT_EQ(static_cast<size_t>(favorfile_data().count()), favorfile_data().size());
    EXPECT_EQ(static_cast<size_t>(photofile_data().count()), photofile_data().size());
    EXPECT_GE(photofile_data().count(), FILESNUMBER);
    EXPECT_EQ(static_cast<size_t>(sign_data().count()), sign_data().size());
    EXPECT_EQ(static_cast<size_t>(HelpGirl_level_data().count()), HelpGirl_level_data().size());
    EXPECT_EQ(HelpGirl_level_data().count(), 100);
    // Eleven rows and each id from 0 to 10 present leave no room for another id.
    EXPECT_EQ(favor_data().size(), 11u);
    for (int level = 0; level <= 10; ++level) EXPECT_TRUE(favor_data().contains(level)) << level;
    for (int i = 1; i <= STORY_NUMBER; ++i) EXPECT_TRUE(photo_data().contains(100 + i)) << i;
}

TEST(TableIntegrity, UnitsNameTheirSkillsAndModules) {
    // The modules that the fight ships: behaviour trees and skill-animation configurations.
    std::set<std::string> trees{"ai_monster", "cfg", "cfg_150", "cfg_300"};
    // Both sets are written out by hand, so a model that names a new module fails here until the
    // name is added. The sets differ: figures 303, 309 and 310 have a configuration but no tree,
    // so their models have to name another tree, such as ai_monster.
    for (int f : {201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 214, 301, 302, 304, 305,
                  306, 307, 308, 311, 401, 402, 403, 404, 406, 410, 502, 503, 504, 505, 507, 508})
        trees.insert("ai_" + std::to_string(f));
    std::set<std::string> configs{"cfg_31100"};
    for (int f = 201; f <= 214; ++f)
        if (f != 213) configs.insert("cfg_" + std::to_string(f));
    for (int f = 301; f <= 311; ++f) configs.insert("cfg_" + std::to_string(f));
    for (int f = 401; f <= 410; ++f) configs.insert("cfg_" + std::to_string(f));
    for (int f = 501; f <= 510; ++f) configs.insert("cfg_" + std::to_string(f));

    Problems p;
    for (const auto& m : model_data()) {
        p.check(total_skill_data().contains(m.passive), "model %d: passive %d", m.id, m.passive);
        p.check(total_skill_data().contains(m.XP), "model %d: XP %d", m.id, m.XP);
        p.check(trees.count(m.behavior) == 1, "model %d: behaviour %s", m.id, m.behavior.c_str());
        p.check(configs.count(m.skelcfg) == 1, "model %d: configuration %s", m.id, m.skelcfg.c_str());
        p.check(m.mainElement().has_value(), "model %d has no element", m.id);
        // The ids are computed from the figure: 201 gives 20100 and 20102. The checks above prove
        // only that the skills exist; this one stops a model from borrowing those of another
        // figure.
        p.check(m.passive == m.figure() * 100 && m.XP == m.figure() * 100 + 2,
                "model %d: skills of another figure", m.id);
    }
    for (const auto& soul : major_factor_data()) {
        for (int e = 1; e <= 5; ++e) {
            // The look for an element has to agree with the rule for look ids: soul 2 with figure
            // 212 needs 21201 to 21205. The second check makes sure that each of them is a row.
            int model = soul.modelFor(e);
            p.check(model == soul.head_image * 100 + e, "soul %d: look %d in element %d", soul.id, model, e);
            p.check(model_data().contains(model), "soul %d: no model %d", soul.id, model);
        }
        // Element numbers run from 1 to 5, so 0 stands for a name that is not an element.
        p.check(elementIndex(soul.default_model) != 0, "soul %d: default element %s", soul.id,
                soul.default_model.c_str());
        p.check(!soul.careerLabel().empty(), "soul %d: career %s", soul.id, soul.career.c_str());
    }
    EXPECT_TRUE(p.none());
}

TEST(TableIntegrity, EverySkillTheConfigurationsApplyExists) {
    // In configuration cfg_n, +101 is n x 10000 + 101 and the XP hits +201 .. +204.
    std::map<int, int> xpHits;
    for (int n :
         {201, 202, 203, 204, 205, 206, 207, 209, 210, 211, 214, 301, 302, 303, 304, 305, 306, 308, 309,
          310, 311, 401, 402, 403, 405, 406, 407, 408, 409, 410, 501, 502, 505, 506, 507, 508, 509, 510})
        xpHits[n] = 1;
    // The exceptions to the single hit. 212 and 504 get 0, so only their normal attack is looked
    // up.
    xpHits[208] = 2;
    xpHits[307] = 2;
    xpHits[404] = 4;
    xpHits[503] = 2;
    xpHits[212] = 0;
    xpHits[504] = 0;
    Problems p;
    for (const auto& [n, hits] : xpHits) {
        // For 208 with two hits the ids are 2080101 for the attack, then 2080201 and 2080202 for
        // the hits.
        p.check(skill_data().contains(n * 10000 + 101), "cfg_%d: normal attack %d", n, n * 10000 + 101);
        for (int k = 1; k <= hits; ++k)
            p.check(skill_data().contains(n * 10000 + 200 + k), "cfg_%d: XP hit %d", n, n * 10000 + 200 + k);
    }
    // XP rows of the shown skills list effects that exist, and name a cool-down.
    for (const auto& s : total_skill_data()) {
        for (int id : s.skills) p.check(skill_data().contains(id), "shown skill %d lists %d", s.id, id);
        // The upper bound keeps the rule to the five-digit skills of figures. An assist girl's
        // skill such as 1020102 also ends in 02, and without the bound it would be asked for a
        // cool-down too.
        if (s.id < 100000 && s.id % 100 == 2) p.check(s.cd.has_value(), "XP %d has no cool-down", s.id);
    }
    EXPECT_TRUE(p.none());
}

TEST(TableIntegrity, EverySkillAndBuffHasItsStatusesAndBuffs) {
    Problems p;
    // Shared by skills and buffs; the table name serves only the message. The hit flag says
    // whether the statuses arrive with a hit, in which case hitCanCarry() has to accept their
    // type. The list p is captured by reference, so the findings land in the test's own report.
    auto checkStatuses = [&](const char* table, int id, const std::vector<StatusEntry>& statuses, bool hit) {
        for (const auto& s : statuses) {
            // An unknown id gives null. That is reported first and the entry then skipped, because
            // the checks below read through st.
            const StatusRow* st = status_data().tryFind(s.status_add);
            p.check(st != nullptr, "%s %d: status %d", table, id, s.status_add);
            if (!st) continue;
            p.check(st->status_type.has_value(), "status %d has no type", st->id);
            // A missing type is already reported above. It is tested again here because the
            // arguments dereference it, and they are evaluated whether or not the check passes.
            if (hit && st->status_type)
                p.check(hitCanCarry(*st->status_type), "%s %d carries status %d of type %d on a hit", table,
                        id, st->id, *st->status_type);
            // The chance is a fraction: 1 is certain, and 0 is refused because such an entry could
            // never take effect.
            p.check(s.status_prob > 0 && s.status_prob <= 1, "%s %d: chance %g", table, id, s.status_prob);
        }
    };
    for (const auto& s : skill_data()) {
        // Skill types 1 and 2 are hits and need a target; other rows are armed effects and need an
        // exe_type instead.
        bool hit = s.skilltype == 1 || s.skilltype == 2;
        if (hit) p.check(s.exe_target.has_value(), "hit %d has no exe_target", s.id);
        if (!hit) p.check(s.exe_type.has_value(), "armed effect %d has no exe_type", s.id);
        checkStatuses("skill", s.id, s.statuses, hit);
        for (const auto& b : s.buffs)
            p.check(buff_data().contains(b.buff_add), "skill %d: buff %d", s.id, b.buff_add);
    }
    for (const auto& b : buff_data()) {
        // Buffs pass false: the limit on what a hit can carry does not apply to them, but ids,
        // types and chances are still checked.
        checkStatuses("buff", b.id, b.statuses, false);
        p.check(b.appendable >= 1 && b.time > 0, "buff %d: stacks %d, time %g", b.id, b.appendable, b.time);
    }
    for (const auto& st : status_data()) {
        // The id spells out the type: 921006 / 1000 = 921, and 921 % 100 = 21 must be the
        // status_type; 921006 / 100000 = 9 is the fixed first digit. The presence of a type is
        // tested first, so that an empty optional is not dereferenced.
        p.check(st.status_type && st.id / 1000 % 100 == *st.status_type && st.id / 100000 == 9,
                "status %d does not carry its type", st.id);
        // A status can itself name other statuses or buffs. operandIds() picks these ids out, so
        // that they are resolved like the plain references in skills and buffs.
        auto ids = operandIds(st);
        for (int id : ids.statuses)
            p.check(status_data().contains(id), "status %d adds status %d", st.id, id);
        for (int id : ids.buffs) p.check(buff_data().contains(id), "status %d adds buff %d", st.id, id);
    }
    EXPECT_TRUE(p.none());
}

TEST(TableIntegrity, AssistGirlFamiliesAreContiguousAndNameRealRows) {
    Problems p;
    // Rows are grouped by the type they store and keep the table's order within the family; the
    // checks on neighbours and sums below depend on that order. The map holds pointers to the
    // table's rows, not copies.
    std::map<int, std::vector<const HelpGirlRow*>> byFamily;
    for (const auto& g : HelpGirl_data()) byFamily[g.type].push_back(&g);
    for (const auto& [type, rows] : byFamily) {
        int spent = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const HelpGirlRow& g = *rows[i];
            // Added before the comparison, since allamount includes the row's own price: 40 for
            // the first row of family 3040101, then 40 + 70 = 110.
            spent += g.compound_quantity;
            // With the first row at 3040112 the third must be 3040114. A gap in the family or a
            // row out of order fails here.
            p.check(g.id == rows[0]->id + static_cast<int>(i),
                    "family %d: star rows are not contiguous at %d", type, g.id);
            p.check(g.allamount == spent, "row %d: allamount %d, sum %d", g.id, g.allamount, spent);
            p.check(g.isLastStar() == (i + 1 == rows.size()), "row %d: last-star flag", g.id);
            // 30, the figure, the element, the star; the family drops the star and writes the element in two
            // digits.
            int figure = g.id / 100 % 1000, element = g.id / 10 % 10;
            p.check(g.type == 3000000 + figure * 100 + element &&
                        g.chip == 3100000 + figure * 100 + element && g.star() == g.id % 10 &&
                        g.element == element,
                    "row %d: family, chip, star or element", g.id);
            p.check(model_data().contains(g.model) && g.model == g.type % 100000, "row %d: model %d", g.id,
                    g.model);
            // One id has to exist in two tables: as an effect and as a shown skill.
            p.check(skill_data().contains(g.skill) && total_skill_data().contains(g.skill),
                    "row %d: skill %d", g.id, g.skill);
            // The bag item of a star has the same id as the star's row.
            // ItemsNameTheirLooksAndGirls checks the other direction, so rows and items have to be
            // added together.
            const ItemRow* item = item_data().tryFind(g.id);
            p.check(item && item->bag_item_type == kITEM_HELPGIRL, "row %d: no assist-girl item", g.id);
            const ItemRow* chip = item_data().tryFind(g.chip);
            p.check(chip && chip->bag_item_type == kITEM_HELPGIRL_CHIP, "row %d: no chip item %d", g.id,
                    g.chip);
        }
    }
    // helpGirlFamilies() must find as many families as the grouping by type above.
    EXPECT_EQ(helpGirlFamilies(HelpGirl_data()).size(), byFamily.size());
    for (const auto& job : adventure_task_data()) {
        const DropRow* drop = drop_data().tryFind(job.drop);
        p.check(drop && !drop->rated.empty(), "job %d: reward %d", job.id, job.drop);
        p.check(!job.slots.empty(), "job %d has no slot", job.id);
    }
    EXPECT_TRUE(p.none());
}

TEST(TableIntegrity, EveryStageHasItsTeamsAndEveryTeamItsMonsters) {
    Problems p;
    for (const auto& stage : level_data()) {
        const char* key = stage.id.c_str();
        p.check(monster_team_data().contains(stage.boss_team), "stage %s: boss team %d", key,
                stage.boss_team);
        p.check(drop_data().contains(stage.equip_drop), "stage %s: drop %d", key, stage.equip_drop);
        // A story key such as 1-1 has its dash at position 1; a prefix of two digits moves it to 2
        // and makes story false. Only story stages must have wave teams, but teams that other
        // stages list are still checked below.
        bool story = stage.id.find('-') == 1;
        if (story) {
            p.check(!stage.waves.empty() && stage.waveChoice().total() >= 1,
                    "story stage %s has no wave team", key);
        }
        for (const auto& w : stage.waves) {
            p.check(monster_team_data().contains(w.team), "stage %s: wave team %d", key, w.team);
            p.check(w.weight > 0, "stage %s: weight %d", key, w.weight);
        }
        if (stage.fight_ticket)
            p.check(isItem(*stage.fight_ticket), "stage %s: ticket %d", key, *stage.fight_ticket);
    }
    for (const auto& team : monster_team_data()) {
        p.check(!team.members.empty(), "team %d has no member", team.id);
        for (const auto& m : team.members)
            p.check(monster_data().contains(m.monster), "team %d: monster %d", team.id, m.monster);
        // The boss is optional and kept apart from the members, so the loop over the members does
        // not cover it.
        if (team.boss) p.check(monster_data().contains(team.boss->monster), "team %d: boss", team.id);
    }
    for (const auto& m : monster_data()) {
        p.check(model_data().contains(m.modelid), "monster %d: model %d", m.id, m.modelid);
        // Monster models are five digits from 3: girls (2xxxx) and assist girls keep their own.
        p.check(m.modelid / 10000 == 3, "monster %d: model %d is not a monster model", m.id, m.modelid);
        p.check(drop_data().contains(m.equip_drop), "monster %d: drop %d", m.id, m.equip_drop);
        p.check(m.science_point > 0, "monster %d: science point", m.id);
    }
    EXPECT_TRUE(p.none());
}

TEST(TableIntegrity, StoryAndDungeonStagesRunWithoutGaps) {
    for (int mode : {MODE_EASY, MODE_NORMAL, MODE_HARD}) {
        SCOPED_TRACE(mode);
        // The count is taken first and then each number from 1 up to it has to be there, so a hole
        // inside a mode is found.
        int count = stageCountOfMode(level_data(), mode);
        EXPECT_GE(count, 100);  // at least ten chapters of ten
        EXPECT_EQ(count % 10, 0);
        for (int s = 1; s <= count; ++s) {
            const LevelRow* row = level_data().tryFind(stageKey(mode, s));
            ASSERT_NE(row, nullptr) << s;
            // True for the first stage of each chapter: 1, 11, 21. The comparison works both ways,
            // so a nextname on another stage fails as well.
            EXPECT_EQ(row->nextname.has_value(), s % 10 == 1) << s;
            ASSERT_TRUE(row->combat_power_limit.has_value()) << s;
        }
    }
    // The tens digit of these modes is their kind: 11 to 15, 21 to 26, 31 and 32. A new mode has
    // to be added here to be checked.
    for (int mode : {11, 12, 13, 14, 15, 21, 22, 23, 24, 25, 26, 31, 32}) {
        SCOPED_TRACE(mode);
        int count = stageCountOfMode(level_data(), mode);
        EXPECT_GE(count, 5);
        EXPECT_EQ(count % 5, 0);
        for (int level = 1; level <= count; ++level) {
            const LevelRow* row = level_data().tryFind(stageKey(mode, level));
            ASSERT_NE(row, nullptr) << level;
            EXPECT_TRUE(row->name && row->description);
            // Dividing by 10 leaves the kind, 23 giving 2. Stages of the normal adventure kind
            // must have a ticket and the others must not.
            EXPECT_EQ(row->fight_ticket.has_value(), mode / 10 == ADVENTURE_TYPE_NORMAL);
        }
    }
}

TEST(TableIntegrity, EveryDropNamesRealItemsAndDrops) {
    Problems p;
    for (const auto& d : drop_data()) {
        for (const auto& e : d.rated) {
            p.check(isItem(e.id), "drop %d: item %d", d.id, e.id);
            p.check(e.rate >= 0 && e.rate <= 1, "drop %d: chance %g", d.id, e.rate);
        }
        int weights = 0;
        for (const auto& e : d.weighted) {
            p.check(isItem(e.id), "drop %d: weighted item %d", d.id, e.id);
            weights += e.weight;
        }
        // The weights count as a sum, so one of them may be 0 as long as the whole is at least 1;
        // a sum of 0 would leave nothing to draw from. A drop without weighted entries passes.
        p.check(d.weighted.empty() || weights >= 1, "drop %d: weights add to %d", d.id, weights);
        for (const auto& n : d.nested)
            p.check(drop_data().contains(n.drop), "drop %d: nested %d", d.id, n.drop);
        for (const auto& n : d.weightedNested)
            p.check(drop_data().contains(n.drop), "drop %d: weighted nested %d", d.id, n.drop);
    }
    // Who names drops: bags, the gold exchange, mail, tasks, the events panel.
    for (const auto& item : item_data())
        if (item.mode_id)
            p.check(drop_data().contains(*item.mode_id), "item %d: contents %d", item.id, *item.mode_id);
    for (const auto& row : market_level_data())
        for (const auto& band : row.bands)
            p.check(drop_data().contains(band.value), "market level %d: drop %d", row.id, band.value);
    // Level 99 holds the bands of the gold exchange. Their values are drop ids like those of the
    // other levels, but here the drop must also give gold.
    for (const auto& band : market_level_data().find(99)->bands) {
        const DropRow* d = drop_data().tryFind(band.value);
        p.check(d && d->gold > 0, "gold exchange band %d-%d has no gold", band.lo, band.hi);
    }
    for (const auto& mail : mail_data())
        if (mail.dropid)
            p.check(drop_data().contains(*mail.dropid), "mail %d: drop %d", mail.id, *mail.dropid);
    // The four panels use drops 18000001 to 18000004, each with one to four rated entries.
    for (int panel = 1; panel <= 4; ++panel) {
        const DropRow* d = drop_data().tryFind(18000000 + panel);
        p.check(d && !d->rated.empty() && d->rated.size() <= 4, "events panel %d", panel);
    }
    EXPECT_TRUE(p.none());
}

TEST(TableIntegrity, ItemsNameTheirLooksAndGirls) {
    Problems p;
    for (const auto& item : item_data()) {
        if (item.bag_item_type == kITEM_CLOTHES) {
            p.check(item.major && major_factor_data().contains(*item.major), "costume %d: soul", item.id);
            int looks = 0;
            for (int e = 1; e <= 5; ++e) {
                // An element the costume does not dress gives an empty result and is passed over.
                // The others are counted, so that a costume without a single look is caught after
                // the loop.
                if (auto model = item.modelFor(e)) {
                    ++looks;
                    p.check(model_data().contains(*model), "costume %d: model %d", item.id, *model);
                    // Look 20104 / 100 = 201 has to be the figure of the costume's soul; otherwise
                    // the costume would put one figure's look on another.
                    p.check(*model / 100 == major_factor_data().find(*item.major)->head_image,
                            "costume %d dresses another figure", item.id);
                }
            }
            p.check(looks > 0, "costume %d dresses no element", item.id);
        }
        if (item.bag_item_type == kITEM_HERO)
            p.check(item.major && major_factor_data().contains(*item.major), "hero card %d: soul", item.id);
        if (item.bag_item_type == kITEM_HELPGIRL)
            p.check(HelpGirl_data().contains(item.id), "assist-girl item %d has no row", item.id);
    }
    for (const auto& day : sign_data())
        for (const auto& r : {day.first, day.second, day.third})
            p.check(isItem(r.id) && r.num > 0, "sign day %d: item %d", day.ID, r.id);
    EXPECT_TRUE(p.none());
}

TEST(TableIntegrity, DialoguesAndTalkGroupsHaveTheirLines) {
    Problems p;
    for (int soul = 1; soul <= TOTAL_SOUL_COUNT; ++soul) {
        for (int g : {1, 2, 3, TALK_GREETING, TALK_AFTER_CYCLES}) {
            const TalkGroupRow* group = conversation_class_data().tryFind(talkGroupKey(soul, g));
            p.check(group && !group->lines.empty(), "soul %d: talk group %d", soul, g);
            if (!group) continue;
            for (int line : group->lines)
                p.check(role_conversation_data().contains(line), "group %d: line %d", group->classification,
                        line);
        }
        p.check(role_conversation_data().contains(greetingLineId(soul)), "soul %d: greeting", soul);
    }
    // Twelve souls with five groups each, 1 to 3, the greeting and the after-cycles group, make
    // 60.
    EXPECT_EQ(conversation_class_data().size(), 60u);
    // The designed sizes of groups 1 to 3 add up to 104 lines; twelve greetings and twice twelve
    // after-cycles lines bring that to 140. A line added to a group changes this number and its
    // entry in the fixed-rows test.
    EXPECT_EQ(role_conversation_data().size(), 140u);
    for (const auto& photo : photo_data())
        p.check(!dialogueLines(photo.classification).empty(), "picture %d: dialogue %d", photo.id,
                photo.classification);
    for (const auto& event : favorevent_data()) {
        p.check(!dialogueLines(event.id).empty(), "favour event %d has no dialogue", event.id);
        p.check(isItem(event.image_id), "favour event %d: icon %d", event.id, event.image_id);
    }
    // Talks the tutorial plays, among them the ones its lists borrow.
    for (int id : {99010,  2302,   2303,   2304,   2305,   2307,   99019, 1802,  3002,  3222,
                   100040, 100151, 100010, 100019, 100050, 100150, 1294,  10550, 10553, 12103})
        p.check(!dialogueLines(id).empty(), "tutorial talk %d has no lines", id);
    // Every talk step of the tutorial's system lists and its first-run swipe tutorial.
    for (int id :
         {1,     2,     1011,  1012,  1014,  1111,  1294,  1301,  1302,  1501,  1502,  1511,  1512,  1801,
          1802,  1803,  1821,  1831,  1901,  1902,  1903,  2011,  2101,  2111,  2201,  2202,  2211,  2302,
          2303,  2304,  2305,  2307,  2401,  2501,  2503,  2601,  2603,  3001,  3002,  3003,  3004,  3011,
          3021,  3201,  3204,  3211,  3212,  3221,  3222,  3231,  3251,  3261,  3262,  3263,  3281,  3284,
          3285,  3286,  3287,  3288,  3289,  3290,  3301,  3303,  3402,  3403,  3404,  3405,  4001,  4101,
          4201,  4202,  6001,  6101,  6103,  7004,  7005,  7006,  8001,  8003,  8004,  8005,  8006,  8007,
          9001,  9002,  10101, 10102, 10550, 10551, 10552, 10553, 11001, 11002, 11111, 11121, 11131, 11201,
          12001, 12101, 12102, 12103, 12201, 99010, 99019})
        p.check(!dialogueLines(id).empty(), "tutorial talk %d has no lines", id);
    // The swipe tutorial's talks are spoken by the lead model.
    p.check(isModelDialogue(1) && isModelDialogue(2), "the swipe tutorial's talks are not the lead model's");
    // The look is stored as text. std::stoi throws on text without a leading number, which ends
    // the test at once instead of adding to the list.
    for (const auto& file : photofile_data())
        p.check(model_data().contains(std::stoi(file.model_id)), "file %d: model %s", file.id,
                file.model_id.c_str());
    // Each field holds one value per soul, so a new soul needs one more in each row.
    for (const auto& field : favorfile_data())
        p.check(field.values.size() == static_cast<size_t>(TOTAL_SOUL_COUNT), "field %d has %zu values",
                field.id, field.values.size());
    EXPECT_TRUE(p.none());
}

TEST(TableIntegrity, EveryStoryStageHasATalkBeforeAndAfterIt) {
    Problems p;
    const int stages = stageCountOfMode(level_data(), MODE_EASY);
    for (int s = 1; s <= stages; ++s)
        for (int k : {0, 9}) {
            // The second argument is 0 for the talk before the stage and 9 for the one after it.
            // The talk ids depend on the stage's number alone, which is counted in the easy mode.
            const int id = storyDialogueId(s, k);
            const size_t lines = dialogueLines(id).size();
            p.check(lines >= 2 && lines <= 7, "story talk %d has %zu lines", id, lines);
        }
    EXPECT_TRUE(p.none());
}

TEST(TableIntegrity, EveryLineSaysSomethingAndNamesItsSpeaker) {
    Problems p;
    // Empty text needs its own test: find_first_not_of() finds nothing wrong in it and would let
    // it through to std::stoi, which throws. An icon that is not all digits is not looked up as a
    // model.
    auto isNumber = [](const std::string& t) {
        return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
    };
    // The tables are listed by address because a braced list copies its elements; with pointers
    // the tables themselves are not copied.
    for (const ConversationTable* table : {&conversation_data(), &favorconversation_data()}) {
        for (const auto& line : *table) {
            p.check(!line.dec.empty(), "line %d says nothing", line.id);
            p.check(!line.showName.empty(), "line %d has no speaker", line.id);
            // A portrait that names a unit look must name one that exists; the lead model's icon is a motion.
            if (line.speaker != "model" && line.icon && isNumber(*line.icon))
                p.check(model_data().contains(std::stoi(*line.icon)), "line %d: portrait %s", line.id,
                        line.icon->c_str());
        }
    }
    // In a favour event only the girl herself and the player speak.
    for (const auto& line : favorconversation_data()) {
        // A favour line's classification is its event's id: 20101 / 100 % 100 = 1 is the soul,
        // whose file row gives the girl's name. The pointer is tested first, so a soul without a
        // file is reported and not read through.
        const PhotoFileRow* girl = photofile_data().tryFind(line.classification / 100 % 100);
        p.check(girl && (line.showName == girl->name || line.showName == "灵械师"),
                "favour line %d is said by %s", line.id, line.showName.c_str());
    }
    EXPECT_TRUE(p.none());
}

TEST(TableIntegrity, StoryAndFavourTalksRepeatNoLine) {
    // Written scenes, not lines drawn from a pool: no two lines of the story or the favour events read alike.
    Problems p;
    // Maps each text to the id of the first line that says it.
    std::map<std::string, int> said;
    auto walk = [&](const ConversationTable& table, bool story) {
        for (const auto& line : table) {
            // Talks numbered below the first story talk are not compared, so lines there may read
            // alike.
            if (story && line.classification < storyDialogueId(1, 0)) continue;
            // The map is left alone when the text is already in it; the iterator then points at
            // the first line with that text, and the message names both. A text said three times
            // is reported twice, each time against the first line.
            auto [at, fresh] = said.emplace(line.dec, line.id);
            p.check(fresh, "line %d repeats line %d: %s", line.id, at->second, line.dec.c_str());
        }
    };
    // Both walks fill the same map, so a favour line that repeats a story line is caught as well
    // as a repeat within one table.
    walk(conversation_data(), true);
    walk(favorconversation_data(), false);
    EXPECT_TRUE(p.none());
}

TEST(TableIntegrity, TasksNameTheirRewardsIconsAndFollowers) {
    Problems p;
    for (const auto& t : task_data()) {
        p.check(drop_data().contains(t.drop), "task %d: drop %d", t.id, t.drop);
        p.check(image_data().contains(t.icon), "task %d: icon %d", t.id, t.icon);
        // The kinds are tested as a range, which relies on the task-type constants staying in
        // order from TASK_TYPE_NORMAL to TASK_TYPE_ACHIEVE.
        p.check(t.task_type >= TASK_TYPE_NORMAL && t.task_type <= TASK_TYPE_ACHIEVE, "task %d: kind", t.id);
        // The follower's id is stored as text, as in task 8010001 with 8020001, and must be a row
        // of this same table.
        if (t.continue_task)
            p.check(task_data().contains(std::stoi(*t.continue_task)), "task %d: next", t.id);
    }
    EXPECT_TRUE(p.none());
}

}  // namespace
