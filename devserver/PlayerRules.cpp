/*
 * Works out drops, item credits, squad checks, stage progress, idle rewards and class conditions
 * directly on a Player and the data tables. Loot flows in one direction: a roll fills a Loot
 * without touching the player, then creditItems and addExp apply its items and exp. Random numbers
 * come from a generator seeded by playerRolls, which advances a counter in the player. Stage
 * progress lives in the levelmode entries and is mirrored in cur_stayin_level, so changes to it
 * end in settle. Missing table rows mostly yield an empty result instead of an error.
 */
#include "devserver/PlayerRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>

#include "data/CoreTable.h"
#include "data/Element.h"
#include "data/GradeExpTable.h"
#include "data/HelpGirlTables.h"
#include "data/ItemTable.h"
#include "data/StageTables.h"
#include "data/constants.h"
#include "devserver/Checked.h"
#include "devserver/HandlerKit.h"
#include "devserver/PlayerAnswers.h"
#include "engine/base/Log.h"
#include "proto/Results.h"

namespace devserver::rules {

namespace {

// Scrambles 64 bits so that neighbouring inputs give unrelated outputs. The addition, the
// xor-shifts and the multiplications by odd numbers can each be undone, so two different inputs
// never share a result. Unsigned overflow wraps, and the mixing relies on it.
uint64_t mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// --- drop models

void rollOwn(const data::DropRow& row, engine::Random& rng, Loot& loot) {
    // Gold, diamond and exp are fixed amounts of the row; only items depend on chance.
    loot.gold += row.gold;
    loot.diamond += row.diamond;
    loot.exp += row.exp;
    // Rated entries of one item id exclude each other: one pick per id, ids in order.
    std::map<int, std::vector<const data::RatedDrop*>> groups;
    for (const data::RatedDrop& d : row.rated) groups[d.id].push_back(&d);
    for (const auto& [id, entries] : groups) {
        // One number decides the whole group by running sum. With rates 0.3 and 0.5, u = 0.25
        // picks the first entry, 0.6 the second, and 0.9 is past the sum of 0.8, so nothing drops
        // for this id.
        const double u = rng.nextDouble();
        double sum = 0;
        for (const data::RatedDrop* d : entries) {
            sum += d->rate;
            if (u <= sum) {
                // An entry with num 0 can still win and ends the search, but leaves no empty count
                // in the loot.
                if (d->num > 0) loot.items[id] += d->num;
                break;
            }
        }
    }
    int total = 0;
    for (const data::WeightedDrop& d : row.weighted) total += d.weight;
    // Exactly one weighted entry is picked, unlike the rated groups, which may give nothing. With
    // weights 10, 30 and 60 and r = 35, the sums run 10, 40, so the second wins. Without weights
    // no number is drawn.
    if (total >= 1) {
        const int64_t r = rng.nextInt(1, total);
        int sum = 0;
        for (const data::WeightedDrop& d : row.weighted) {
            sum += d.weight;
            if (sum >= r) {
                if (d.num > 0) loot.items[d.id] += d.num;
                break;
            }
        }
    }
}

// n rolls of the model's own columns at once: whole expected counts, the fraction by chance.
void rollOwnTimes(const data::DropRow& row, int64_t n, engine::Random& rng, Loot& loot) {
    if (n <= 0) return;
    loot.gold += row.gold * n;
    loot.diamond += row.diamond * n;
    loot.exp += row.exp * n;
    // Replaces n separate rolls by their expected number of hits, so the cost does not grow with
    // n. For n = 8, a share of 0.25 and num 3, e is 2 and 6 pieces are added.
    auto expected = [&](int id, int num, double share) {
        const double e = static_cast<double>(n) * share;
        const auto whole = static_cast<int64_t>(std::floor(e));
        if (whole > 0) {
            loot.items[id] += num * whole;
        } else if (rng.nextDouble() < e) {
            loot.items[id] += 1;
        }
    };
    for (const data::RatedDrop& d : row.rated) expected(d.id, d.num, d.rate);
    int total = 0;
    for (const data::WeightedDrop& d : row.weighted) total += d.weight;
    for (const data::WeightedDrop& d : row.weighted) {
        // A weight becomes a share of the total: 30 of 100 is 0.3 of the rolls. The test on total
        // also prevents a division by zero.
        if (total >= 1) expected(d.id, d.num, static_cast<double>(d.weight) / total);
    }
    // Rows whose num is 0 leave zero counts behind, which are dropped here. erase returns the next
    // iterator, so the loop must not advance past it.
    for (auto it = loot.items.begin(); it != loot.items.end();)
        it = it->second <= 0 ? loot.items.erase(it) : ++it;
}

const data::DropRow* dropRow(int dropId) {
    return data::drop_data().find(dropId);
}

// --- items

void raiseLook(Soul& soul, data::Element element, int64_t count) {
    // The slot, not the element's index in the data tables, addresses the soul's arrays.
    const size_t e = elementSlot(element);
    if (soul.contract) {
        // The level rises by the number of copies and stops at the top. Opening a closed look
        // works the same way: -1 plus one copy gives 0, which openLook accepts. The outer test
        // keeps min from lowering a level already above the top.
        if (soul.soul_clothes[e] < kTopClothesLevel)
            soul.soul_clothes[e] = std::min<int64_t>(soul.soul_clothes[e] + count, kTopClothesLevel);
        return;
    }
    // First copy: she becomes owned with every look closed and no costume chosen, then the
    // credited look opens. This runs after the early return, because it would wipe the looks of a
    // soul already owned.
    soul.contract = true;
    soul.soul_clothes = {-1, -1, -1, -1, -1};
    soul.soul_config = {-1, -1, -1, -1, -1};
    for (auto& list : soul.soul_dress) {
        // Lists that already hold costumes are kept: addDress does not ask for contract, so a
        // costume can arrive before she is owned.
        if (list.empty()) list = {-1};
    }
    soul.favorlevel = 0;
    soul.favordegree = 0;
    // One copy opens the look at level 0, three copies bring it to 2 if the top allows. It is also
    // the look she wears at first, being her only open one.
    soul.soul_clothes[e] = std::min<int64_t>(-1 + count, kTopClothesLevel);
    soul.soul_wear = std::string(data::elementName(element));
}

void addDress(Soul& soul, const data::ItemRow& row) {
    for (data::Element e : data::kElements) {
        // A costume goes to each element the row has a model for, so one item can enter several
        // lists. The search keeps a second copy of the item from being listed twice.
        if (!row.modelFor(data::elementIndex(e))) continue;
        std::vector<int64_t>& list = soul.soul_dress[elementSlot(e)];
        if (std::find(list.begin(), list.end(), row.id) == list.end()) list.push_back(row.id);
    }
}

void addHelpGirl(Player& player, int64_t itemid) {
    const data::HelpGirlRow* row = data::HelpGirl_data().find(static_cast<int>(itemid));
    // Help girls are keyed by type, not by item id. If one of this type is present she is kept as
    // she is, so her progress is not reset.
    if (!row || player.helpgirls.count(row->type)) return;
    std::string attr;
    // checkFormation compares this name with the soul's soul_wear.
    if (auto e = data::elementFromIndex(row->element)) attr = std::string(data::elementName(*e));
    player.helpgirls[row->type] = HelpGirl{row->type, row->id, attr, 0, 0, 1};
}

}  // namespace

engine::Random playerRolls(Player& player) {
    // The same player and counter give the same rolls, and each call moves the counter on. The
    // inner mix separates players: without it, player 5 at draw 1 and player 6 at draw 0 would
    // both seed from 6.
    return engine::Random(mix(mix(static_cast<uint64_t>(player.playerid)) + player.draws++));
}

Loot rollDrop(int dropId, engine::Random& rng) {
    Loot loot;
    const data::DropRow* row = dropRow(dropId);
    if (!row) return loot;
    rollOwn(*row, rng, loot);
    // Nested models roll their own columns only; the nested columns of a nested row are not
    // followed. This bounds the depth at one level, so rows that refer to each other cannot loop.
    for (const data::NestedDrop& n : row->nested) {
        if (rng.nextDouble() > n.rate) continue;
        if (const data::DropRow* nested = dropRow(n.drop)) {
            // One hit gives n.num independent rolls of the nested model, not one roll multiplied.
            for (int i = 0; i < n.num; ++i) rollOwn(*nested, rng, loot);
        }
    }
    double total = 0;
    for (const data::NestedDrop& n : row->weightedNested) total += n.rate;
    // One nested model is picked by running sum, the rates serving as weights. A total below 1
    // skips this part and draws no number.
    if (total >= 1) {
        const int64_t r = rng.nextInt(1, static_cast<int64_t>(total));
        double sum = 0;
        for (const data::NestedDrop& n : row->weightedNested) {
            sum += n.rate;
            if (sum < static_cast<double>(r)) continue;
            if (const data::DropRow* nested = dropRow(n.drop)) {
                for (int i = 0; i < n.num; ++i) rollOwn(*nested, rng, loot);
            }
            break;
        }
    }
    return loot;
}

// The bulk form of rollDrop, for many fights at once. Nested models go through rollOwnTimes with
// their expected number of rolls, again one level deep.
Loot rollDropTimes(int dropId, int64_t times, engine::Random& rng) {
    Loot loot;
    const data::DropRow* row = dropRow(dropId);
    if (!row || times <= 0) return loot;
    rollOwnTimes(*row, times, rng, loot);
    auto nestedTimes = [&](const data::NestedDrop& n, double share) {
        const double e = static_cast<double>(times) * share * n.num;
        auto whole = static_cast<int64_t>(std::floor(e));
        // The fraction becomes a chance of one more roll. For 10 times, a share of 0.25 and num 1,
        // e is 2.5: two rolls, and a third about half the time. The number is drawn even when the
        // nested row turns out to be missing.
        if (rng.nextDouble() < e - static_cast<double>(whole)) ++whole;
        if (const data::DropRow* nested = whole > 0 ? dropRow(n.drop) : nullptr)
            rollOwnTimes(*nested, whole, rng, loot);
    };
    for (const data::NestedDrop& n : row->nested) nestedTimes(n, n.rate);
    double total = 0;
    for (const data::NestedDrop& n : row->weightedNested) total += n.rate;
    for (const data::NestedDrop& n : row->weightedNested) {
        // Dividing by the total makes the weighted models' shares add up to 1, matching the single
        // pick in rollDrop.
        if (total >= 1) nestedTimes(n, n.rate / total);
    }
    return loot;
}

void addLoot(Loot& into, const Loot& more) {
    into.gold += more.gold;
    into.diamond += more.diamond;
    into.exp += more.exp;
    for (const auto& [id, count] : more.items) into.items[id] += count;
}

// Adds the counts to the stacks, applies what each item category does besides, and returns one
// record per credited id with the stack's new state. Gold, diamond and exp of a Loot are not
// handled here.
std::vector<proto::server_item> creditItems(Player& player, const std::map<int64_t, int64_t>& items) {
    std::vector<proto::server_item> records;
    for (const auto& [id, count] : items) {
        if (count <= 0) continue;
        const data::ItemRow* row = data::item_data().find(static_cast<int>(id));
        // An id without a table row gets category 0 and is still stacked, with no side effect.
        const int category = row ? row->bag_item_type : 0;
        ItemStack& stack = player.items[id];
        // Taken before the addition, so a help girl is tried only when the stack was empty.
        const int64_t before = stack.itemcount;
        stack.itemid = id;
        stack.itemcount += count;
        if (category == data::kITEM_COMPONENT) {
            // Each component piece has its own attributes entry, so the list grows by count, while
            // component_count runs across all component stacks.
            stack.component_attrs.resize(stack.component_attrs.size() + static_cast<size_t>(count));
            player.component_count += count;
        } else if (category == data::kITEM_HERO && row->major && row->ele) {
            auto element = data::elementFromIndex(*row->ele);
            auto soul = player.souls.find(*row->major);
            // A soul absent from player.souls is not created: the item is stacked, but no look is
            // raised.
            if (element && soul != player.souls.end()) raiseLook(soul->second, *element, count);
        } else if (category == data::kITEM_CLOTHES && row->major) {
            if (auto soul = player.souls.find(*row->major); soul != player.souls.end())
                addDress(soul->second, *row);
        } else if (category == data::kITEM_HELPGIRL && before == 0) {
            addHelpGirl(player, id);
        }
        records.push_back(serverItemRecord(stack));
    }
    return records;
}

// Changes nothing; tells whether crediting these items would keep both the stacks and
// component_count within int64. It must run before creditItems, which adds without a check.
bool creditable(const Player& player, const std::map<int64_t, int64_t>& items) {
    int64_t pieces = player.component_count;
    for (const auto& [id, count] : items) {
        if (count <= 0) continue;
        if (!checkedAdd(heldItems(player, id), count)) return false;
        const data::ItemRow* row = data::item_data().find(static_cast<int>(id));
        if (row && row->bag_item_type == data::kITEM_COMPONENT) {
            const std::optional<int64_t> more = checkedAdd(pieces, count);
            if (!more) return false;
            // Carried from item to item, because two component ids may each fit alone and overflow
            // the shared count together.
            pieces = *more;
        }
    }
    return true;
}

void addExp(Player& player, int64_t exp) {
    if (exp <= 0) return;
    // exp holds the progress within the current grade. If grades 1 and 2 need 100 and 150, a fresh
    // player given 300 pays 100, then 150, and stands at grade 3 with 50.
    player.exp += exp;
    const data::GradeExpTable& grades = data::grade_exp_data();
    // The last row gives the top grade, so the table must be sorted by level. At the top, exp goes
    // on growing and is not spent.
    const int top = grades.empty() ? 1 : grades.rows().back().level;
    while (player.grade < top) {
        const data::GradeExpRow* row = grades.tryFind(static_cast<int>(player.grade));
        if (!row) break;
        const auto need = static_cast<int64_t>(std::llround(row->exp));
        // A need of zero or less ends the loop, since it would otherwise hand out grades for
        // nothing.
        if (need <= 0 || player.exp < need) break;
        player.exp -= need;
        ++player.grade;
    }
}

// The starting points plus, for each unlocked core, the value the index gives for its extra.
// unlockNextChapter measures this against a stage's combat_power_limit.
int64_t sciencePoint(const Player& player) {
    const data::CoreStrengthenIndex index(data::core_strengthen());
    int64_t point = data::INIT_SCIENCE_POINT;
    for (const Core& c : player.cores) {
        if (!c.unlocked) continue;
        if (const data::CoreRow* core = data::core_data().find(static_cast<int>(c.coreid)))
            point += index.value(*core, static_cast<int>(c.extra));
    }
    return point;
}

// ============================================================ stages

std::set<int64_t> stageMonsters(int mode, int level) {
    std::set<int64_t> monsters;
    const data::LevelRow* stage = data::level_data().tryFind(data::stageKey(mode, level));
    if (!stage) return monsters;
    std::vector<int> teams;
    for (const data::WaveTeam& w : stage->waves) teams.push_back(w.team);
    // The boss team is collected with the wave teams, and a team's boss is held apart from its
    // members, so both are inserted. The set keeps a monster met in several waves once.
    teams.push_back(stage->boss_team);
    for (int id : teams) {
        const data::MonsterTeamRow* team = data::monster_team_data().tryFind(id);
        if (!team) continue;
        for (const data::TeamMember& m : team->members) monsters.insert(m.monster);
        if (team->boss) monsters.insert(team->boss->monster);
    }
    return monsters;
}

std::optional<FormationRefusal> checkFormation(const Player& p, std::vector<proto::formation_entry>& entries) {
    namespace r = proto::result::set_battlearray;
    if (entries.empty()) return FormationRefusal{r::kEmpty, 0, 0};
    // Sorted so that the refusal reported is that of the lowest faulty position; callers also rely
    // on this order afterwards.
    std::sort(entries.begin(), entries.end(), [](const auto& x, const auto& y) { return x.pos < y.pos; });
    std::set<int64_t> girls, assists, positions;
    for (const proto::formation_entry& e : entries) {
        // Distinct positions within 1 to 3 also limit the squad to three girls. A second entry for
        // position 2 is refused here, just like position 4.
        if (e.pos < 1 || e.pos > 3 || !positions.insert(e.pos).second)
            return FormationRefusal{proto::result::kOther, e.pos, 0};
        auto soul = p.souls.find(e.fight_girl);
        if (soul == p.souls.end() || !soul->second.contract)
            return FormationRefusal{r::kGirlRefused, e.pos, r::kGirlNotOwned};
        if (girls.count(e.fight_girl)) return FormationRefusal{r::kGirlRefused, e.pos, r::kGirlTwice};
        for (const std::optional<int64_t>& assist : {e.first_assist, e.second_assist}) {
            if (!assist) continue;
            auto girl = p.helpgirls.find(*assist);
            if (girl == p.helpgirls.end()) return FormationRefusal{r::kAssistRefused, e.pos, r::kAssistNotOwned};
            if (girl->second.attr != soul->second.soul_wear)
                return FormationRefusal{r::kAssistRefused, e.pos, r::kAssistOtherElement};
            // The set spans the whole squad, so an assist is refused both when two girls share her
            // and when one girl names her twice.
            if (!assists.insert(*assist).second)
                return FormationRefusal{r::kAssistRefused, e.pos, r::kAssistTwice};
        }
        girls.insert(e.fight_girl);
    }
    return std::nullopt;
}

std::optional<std::vector<double>> parseBossToken(const std::string& token) {
    std::vector<double> numbers;
    size_t start = 0;
    // The bound is inclusive so that a closing "&" produces one more, empty part. "1&2&3&4&5&" is
    // therefore refused instead of passing as five numbers.
    while (start <= token.size()) {
        const size_t end = std::min(token.find('&', start), token.size());
        const std::string part = token.substr(start, end - start);
        char* stop = nullptr;
        const double v = std::strtod(part.c_str(), &stop);
        // strtod stops at the first character it cannot use, so "3x" leaves stop short of the end.
        // It also reads "inf" and "nan", which isfinite turns away.
        if (part.empty() || *stop != '\0' || !std::isfinite(v) || v < 0) return std::nullopt;
        numbers.push_back(v);
        start = end + 1;
    }
    if (numbers.size() != 5) return std::nullopt;
    return numbers;
}

namespace {

LevelModeEntry& currentEntry(Player& player) {
    const auto d = data::difficultyFromNumber(static_cast<int>(player.cur_stayin_mode));
    // An unknown mode number falls back to Easy. operator[] creates the entry when absent, so this
    // is for code that is going to change it.
    return player.levelmode[d.value_or(data::Difficulty::Easy)];
}

bool stageExists(int64_t mode, int64_t level) {
    return data::level_data().tryFind(data::stageKey(static_cast<int>(mode), static_cast<int>(level))) !=
           nullptr;
}

// A closed difficulty opens once the one before it has passed its opens_after stage.
void openDifficulties(Player& player) {
    for (size_t i = 1; i < data::kDifficulties.size(); ++i) {
        auto it = player.levelmode.find(data::kDifficulties[i]);
        auto before = player.levelmode.find(data::kDifficulties[i - 1]);
        if (it == player.levelmode.end() || before == player.levelmode.end()) continue;
        LevelModeEntry& e = it->second;
        // level is one past the highest stage passed. With opens_after 30, the difficulty opens
        // when the one before it reaches level 31, not 30.
        if (e.status <= 0 && e.opens_after > 0 && before->second.level > e.opens_after) e.status = 1;
    }
}

void settle(Player& player, LevelModeEntry& e) {
    // e must be the entry of cur_stayin_mode, or the stage shown would belong to another
    // difficulty. Difficulties are opened last, as they depend on the level just raised.
    player.cur_stayin_level = e.curlevel;
    openDifficulties(player);
}

}  // namespace

bool chapterComplete(const Player& player) {
    const auto d = data::difficultyFromNumber(static_cast<int>(player.cur_stayin_mode));
    auto it = player.levelmode.find(d.value_or(data::Difficulty::Easy));
    if (it == player.levelmode.end()) return false;
    // Stage 10 passed but not left reads as curlevel 10 and level 11. With curlevel 10 and level
    // 10 the boss still stands.
    return it->second.level == it->second.curlevel + 1 && it->second.curlevel % 10 == 0;
}

void passBoss(Player& player) {
    LevelModeEntry& e = currentEntry(player);
    const int64_t stage = player.cur_stayin_level;
    const int64_t next = stage + 1;
    e.curlevel = stage;
    if (stageExists(player.cur_stayin_mode, next)) {
        // Passing stage 7 makes both level and curlevel 8. Stage 10 passed for the first time
        // gives level 11 and curlevel stays 10; repeated at level 15, it moves on to 11, as that
        // chapter is open already. max keeps a repeat from lowering level.
        e.level = std::max(e.level, next);
        // A chapter's last stage: the squad stays until the next chapter is opened.
        if (stage % 10 != 0 || e.level > next) e.curlevel = next;
    }
    settle(player, e);
}

// Leads the squad from a finished chapter into the next. Nothing is written until every check has
// passed, and the order of the checks decides which refusal is answered when several apply.
int64_t unlockNextChapter(Player& player, int mode, int level) {
    namespace r = proto::result::unlock_next_chapter;
    const auto d = data::difficultyFromNumber(mode);
    auto entry = d ? player.levelmode.find(*d) : player.levelmode.end();
    if (entry == player.levelmode.end() || entry->second.status <= 0) return r::kModeClosed;
    // The request must name the stage the player is at, so a repeated request is refused once the
    // first has moved her on.
    if (mode != player.cur_stayin_mode || level != player.cur_stayin_level || !chapterComplete(player))
        return r::kNotAtChapterEnd;
    const data::LevelRow* stage = data::level_data().tryFind(data::stageKey(mode, level));
    if (!stage || !stageExists(mode, level + 1)) return r::kLastChapter;
    // A stage without a limit asks for 0.
    if (sciencePoint(player) < stage->combat_power_limit.value_or(0)) return r::kTooWeak;
    LevelModeEntry& e = entry->second;
    e.curlevel = level + 1;
    e.level = std::max<int64_t>(e.level, level + 1);
    settle(player, e);
    return proto::result::kDone;
}

void fillProgress(const Player& player, std::optional<int64_t>& level, std::optional<proto::levelmode>& mode,
                  std::optional<int64_t>& curlevel, std::optional<int64_t>& curmode) {
    level = stagesPassed(player);
    mode = levelModeRecord(player);
    curlevel = player.cur_stayin_level;
    curmode = player.cur_stayin_mode;
}

// ============================================================ idle rewards

IdleReward idleReward(Player& player, int64_t seconds, engine::Random& rng) {
    IdleReward reward;
    // Whole fights only, and a negative time counts as none. The number is returned even when the
    // stage or its team is missing and the loot stays empty.
    reward.fights = std::max<int64_t>(0, seconds / kIdleSecondsPerFight);
    const data::LevelRow* stage = data::level_data().tryFind(
        data::stageKey(static_cast<int>(player.cur_stayin_mode), static_cast<int>(player.cur_stayin_level)));
    if (!stage || stage->waves.empty() || reward.fights == 0) return reward;
    // Only the first wave's team drops here; later waves and the boss team are left out. A monster
    // listed twice among the members rolls twice.
    const data::MonsterTeamRow* team = data::monster_team_data().tryFind(stage->waves.front().team);
    if (!team) return reward;
    for (const data::TeamMember& m : team->members) {
        if (const data::MonsterRow* monster = data::monster_data().tryFind(m.monster))
            addLoot(reward.loot, rollDropTimes(monster->equip_drop, reward.fights, rng));
    }
    return reward;
}

// ============================================================ class conditions

ClassRules loadClassRules(const std::string& path) {
    ClassRules rules;
    const std::optional<nlohmann::json> read = readRulesJson(path, "class rules");
    if (!read) return rules;
    const nlohmann::json& j = *read;
    if (!j.is_object()) {
        engine::logf("devserver: the class rules %s are not a JSON object", path.c_str());
        return rules;
    }
    // at() throws on a missing key, get on a wrong type and stoll on a key that is no number. The
    // catch returns fresh rules, so a half-read set is never used.
    try {
        for (const auto& [id, c] : j.at("conditions").items()) {
            ClassRules::Condition condition;
            condition.kind = c.at("kind").get<std::string>();
            condition.target = c.at("target").get<int64_t>();
            condition.mode = c.value("mode", 0);
            rules.conditions[std::stoll(id)] = condition;
        }
        for (const auto& [cls, drop] : j.at("rewards").items())
            rules.rewards[std::stoll(cls)] = drop.get<int64_t>();
    } catch (const std::exception& e) {
        engine::logf("devserver: the class rules %s are broken: %s", path.c_str(), e.what());
        return ClassRules{};
    }
    return rules;
}

std::vector<proto::class_condition> classConditions(const Player& player, const ClassRules& rules) {
    std::vector<proto::class_condition> out;
    for (const auto& [id, c] : rules.conditions) {
        // The thousands of an id name the class it belongs to: 2003 is a condition of class 2.
        if (id / 1000 != player.player_class) continue;
        int64_t finished = 0;
        if (c.kind == "grade") {
            finished = player.grade;
        } else if (c.kind == "quick_pass") {
            finished = player.quick_pass_total;
        } else if (c.kind == "stage") {
            const auto d = data::difficultyFromNumber(c.mode);
            auto it = d ? player.levelmode.find(*d) : player.levelmode.end();
            // level is the stage still to pass, hence one less: level 21 means 20 stages finished.
            // A missing difficulty counts 0.
            finished = it == player.levelmode.end() ? 0 : std::max<int64_t>(0, it->second.level - 1);
        } else if (c.kind == "smelt") {
            finished = player.parts_smelted;
        } else if (c.kind == "arena") {
            finished = player.arena_fights;
        }
        finished = std::min(finished, c.target);
        // Capped at the target first, then rounded down, so 100 means fully met: 39 of 40 gives
        // 97. A target of 0 or less stays at 0 percent and cannot be met.
        const int64_t percent = c.target > 0 ? finished * 100 / c.target : 0;
        out.push_back(proto::class_condition{id, finished, c.target, percent});
    }
    return out;
}

int64_t heldItems(const Player& player, int64_t itemid) {
    auto it = player.items.find(itemid);
    return it == player.items.end() ? 0 : it->second.itemcount;
}

void takeItems(Player& player, int64_t itemid, int64_t count) {
    auto it = player.items.find(itemid);
    if (it == player.items.end()) return;
    it->second.itemcount -= count;
    // An emptied stack is erased, not kept at 0. Taking more than is held also just removes it, so
    // a caller that needs the full count compares with heldItems first.
    if (it->second.itemcount <= 0) player.items.erase(it);
}

}  // namespace devserver::rules
