/*
 * Answers the arena's messages from the stored Player records and from two things held in memory,
 * the ladder vector and the open challenges. The handlers share one ArenaRules and enter through
 * joined or readLadder, which load the ladder once; joined also gives the player a rank, which the
 * rank - 1 lookups need. A fight passes through opponents, start and report in that order: the
 * offer limits whom start accepts, and the snapshot start takes is what report judges. The ladder
 * and the rank in each Player mirror each other, so code that changes one must change the other.
 */
#include "devserver/ArenaRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "data/Element.h"
#include "data/ServerTime.h"
#include "data/SkillTables.h"
#include "data/UnitTables.h"
#include "data/constants.h"
#include "devserver/Checked.h"
#include "devserver/ClientSession.h"
#include "devserver/Context.h"
#include "devserver/HandlerKit.h"
#include "devserver/PlayerAnswers.h"
#include "devserver/PlayerRules.h"
#include "devserver/PlayerStore.h"
#include "devserver/Server.h"
#include "devserver/ServiceRules.h"
#include "engine/base/Log.h"
#include "proto/Results.h"

namespace devserver {

namespace {

constexpr int64_t kLeadModelHead = 10000;  // role/wuji/10000.png: the layered lead girl's head
constexpr int64_t kRankRowsAtMost = 100;   // rows one "get_rank_data" may ask for
// Allows for the rounding of a number written as text and read back; near scales it up for values
// above 1.
constexpr double kTokenTolerance = 1e-6;
constexpr double kBuffedSpeedAtMost = 2;  // attack speed the fight's buffs can add to a model's

// The costume a soul wears with her worn look; 0 for none.
int64_t wornCostume(const Soul& soul) {
    // A soul_wear that names no element means no costume. A negative config value also counts as
    // none, so callers see 0 or a positive id.
    const std::optional<data::Element> e = data::elementFromName(soul.soul_wear);
    if (!e) return 0;
    return std::max<int64_t>(0, soul.soul_config[elementSlot(*e)]);
}

// The model row of the look she wears now, costume included; nullptr when no model fits or the
// table lacks its row, which callers must check.
const data::ModelRow* lookRow(const Soul& soul) {
    const std::optional<int> model = data::lookModelIdOrOwn(
        static_cast<int>(soul.soulid), data::elementIndex(std::string_view(soul.soul_wear)),
        static_cast<int>(wornCostume(soul)));
    return model ? data::model_data().tryFind(*model) : nullptr;
}

// Reads a picture name only when the whole text is a number: "10000" gives 10000, while
// "10000.png", an empty text or none gives 0.
int64_t pictureId(const std::optional<std::string>& text) {
    if (!text || text->empty()) return 0;
    char* end = nullptr;
    const long long v = std::strtoll(text->c_str(), &end, 10);
    return *end == '\0' ? v : 0;
}

// The girl whose look stands for the player: the first of her defence team, else her portrait girl.
const Soul* faceOf(const Player& p) {
    // An entry whose girl is no longer owned is passed over, so the face may come from a later
    // slot. After the portrait girl the first contracted soul serves, and nullptr is left for a
    // player with none of these.
    for (const proto::formation_entry& e : p.arena.battlearray)
        if (const Soul* s = ownedSoul(p, e.fight_girl)) return s;
    if (const Soul* s = ownedSoul(p, p.head_sculpture)) return s;
    for (const auto& [id, soul] : p.souls)
        if (soul.contract) return &soul;
    return nullptr;
}

// A portrait of 0 stands for the lead girl. Any other portrait shows that girl in her current
// look, or the face of the team when she is not owned. Without a model row the lead's head is used
// again, but a row whose picture name is no number still gives 0.
int64_t headPicture(const Player& p) {
    if (p.head_sculpture == 0) return kLeadModelHead;
    const Soul* soul = ownedSoul(p, p.head_sculpture);
    if (!soul) soul = faceOf(p);
    const data::ModelRow* row = soul ? lookRow(*soul) : nullptr;
    return row ? pictureId(row->head_image) : kLeadModelHead;
}

int64_t backgroundPicture(const Player& p) {
    const Soul* soul = faceOf(p);
    const data::ModelRow* row = soul ? lookRow(*soul) : nullptr;
    return row ? pictureId(row->role_image) : 0;
}

// A stored line-up is not enough: at least one entry must resolve to an owned girl with both her
// table rows, or there would be nobody to fight.
bool hasTeam(const Player& p) {
    return !arenaFighters(p).empty();
}

// The four numbers of a stats token; nullopt for anything else.
std::optional<std::array<double, 4>> parseToken(const std::string& token) {
    std::array<double, 4> out{};
    size_t start = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const size_t end = std::min(token.find('&', start), token.size());
        // An '&' must follow each of the first three numbers and none may follow the fourth.
        // "1&2&3" fails at the third, which has no separator after it, and "1&2&3&4&5" at the
        // fourth, which has one.
        if ((i + 1 < out.size()) != (end < token.size())) return std::nullopt;
        const std::string part = token.substr(start, end - start);
        char* stop = nullptr;
        const double v = std::strtod(part.c_str(), &stop);
        // The empty part needs its own test, since strtod stops at once on the terminator and
        // would pass it as 0. The finite test turns away "inf" and "nan", which strtod reads as
        // numbers.
        if (part.empty() || *stop != '\0' || !std::isfinite(v) || v < 0) return std::nullopt;
        out[i] = v;
        start = end + 1;
    }
    return out;
}

bool near(double a, double b) {
    return std::fabs(a - b) <= kTokenTolerance * std::max(1.0, std::fabs(b));
}

// The token's order is hit-point factor, damage factor, attack speed, XP cool-down. The speed is
// matched to a range because buffs raise it during the fight: a model speed of 1.2 accepts 1.2 to
// 3.2, with the tolerance at the lower end only.
bool tokenNames(const std::array<double, 4>& token, const ArenaFighterStats& f) {
    return near(token[0], f.hpFactor) && near(token[1], f.damageFactor) && near(token[3], f.xpcd) &&
           token[2] >= f.attackspeed - kTokenTolerance && token[2] <= f.attackspeed + kBuffedSpeedAtMost;
}

}  // namespace

// ============================================================ settings

ArenaSettings loadArenaSettings(const std::string& rulesPath, const std::string& ladderPath) {
    ArenaSettings s;
    // Keys the file leaves out keep the defaults already in s.
    if (std::optional<nlohmann::json> j = readRulesJson(rulesPath, "arena rules")) {
        try {
            s.winHonor = j->value("win_honor", s.winHonor);
            s.lossHonor = j->value("loss_honor", s.lossHonor);
            s.challengeSeconds = j->value("challenge_seconds", s.challengeSeconds);
            s.minFightSeconds = j->value("min_fight_seconds", s.minFightSeconds);
            s.powerBound = j->value("power_bound", s.powerBound);
            s.opponentPool = j->value("opponent_pool", s.opponentPool);
            s.buysADay = j->value("buys_a_day", s.buysADay);
        } catch (const std::exception& e) {
            engine::logf("devserver: arena rules %s: %s; the defaults hold", rulesPath.c_str(), e.what());
            // A value of the wrong kind throws midway, after earlier keys were taken, so
            // everything is reset rather than left half read. This must stay ahead of the ladder,
            // which the reset would also empty.
            s = ArenaSettings{};
        }
    }
    if (std::optional<nlohmann::json> j = readRulesJson(ladderPath, "arena ladder")) {
        try {
            // fixture, nickname, team, pos and fight_girl are required and throw when absent; the
            // head and the two assists are optional.
            for (const nlohmann::json& row : *j) {
                ArenaSettings::Bot bot;
                bot.fixture = row.at("fixture").get<std::string>();
                bot.nickname = row.at("nickname").get<std::string>();
                bot.head_sculpture = row.value("head_sculpture", bot.head_sculpture);
                for (const nlohmann::json& e : row.at("team")) {
                    proto::formation_entry f;
                    f.pos = e.at("pos").get<int64_t>();
                    f.fight_girl = e.at("fight_girl").get<int64_t>();
                    if (e.contains("first_assist")) f.first_assist = e.at("first_assist").get<int64_t>();
                    if (e.contains("second_assist")) f.second_assist = e.at("second_assist").get<int64_t>();
                    bot.team.push_back(f);
                }
                s.ladder.push_back(std::move(bot));
            }
        } catch (const std::exception& e) {
            engine::logf("devserver: arena ladder %s: %s; no ladder", ladderPath.c_str(), e.what());
            // One bad row drops the whole ladder, the rows already read included, because a row's
            // place in the file decides its rank. The rules read above are kept.
            s.ladder.clear();
        }
    }
    return s;
}

// ============================================================ line-ups

std::vector<ArenaFighterStats> arenaFighters(const Player& p) {
    // The account's science points count for each fighter, and the girl's own are added to them
    // below.
    const double account = static_cast<double>(rules::sciencePoint(p));
    std::vector<ArenaFighterStats> team;
    for (const proto::formation_entry& e : p.arena.battlearray) {
        const Soul* soul = ownedSoul(p, e.fight_girl);
        const data::MajorFactorRow* girl =
            soul ? data::major_factor_data().tryFind(static_cast<int>(e.fight_girl)) : nullptr;
        const data::ModelRow* model = soul ? lookRow(*soul) : nullptr;
        // Entries without an owned girl or without her rows are left out, so the result can be
        // shorter than the stored team, or empty.
        if (!girl || !model) continue;
        ArenaFighterStats f;
        f.girl = e.fight_girl;
        f.sciencePoint = account + girl->science_point;
        f.hpFactor = model->hpFactor;
        f.damageFactor = model->damageFactor;
        f.attackspeed = model->attackspeed;
        const data::TotalSkillRow* xp = model->XP > 0 ? data::total_skill_data().tryFind(model->XP) : nullptr;
        // No XP skill, no row for it or no cool-down in the row all give 0, and the token must
        // then carry 0 as its fourth number.
        f.xpcd = xp && xp->cd ? *xp->cd : 0;
        team.push_back(f);
    }
    return team;
}

// Hit points and damage are rounded down before they are multiplied. With 100 science points,
// factors 8 and 1 and speed 2, a fighter adds sqrt(800 x 100 x 2) = 400. The floor of 0 keeps a
// negative product from turning the sum into NaN. An empty team has strength 0.
double arenaStrength(const std::vector<ArenaFighterStats>& team) {
    double sum = 0;
    for (const ArenaFighterStats& f : team) {
        const double hp = std::floor(f.sciencePoint * f.hpFactor);
        const double damage = std::floor(f.sciencePoint * f.damageFactor);
        sum += std::sqrt(std::max(0.0, hp * damage * f.attackspeed));
    }
    return sum;
}

proto::arena_record arenaRecord(const Player& p) {
    proto::arena_record r;
    r.playerid = p.playerid;
    r.rank = p.arena.rank;
    // This is the account's science points alone, not the arenaStrength that judges a win.
    r.fight_power = rules::sciencePoint(p);
    r.nickname = p.nickname;
    r.level = p.grade;
    r.head_sculpture = headPicture(p);
    r.bg = backgroundPicture(p);
    r.basic_model.science_point = r.fight_power;
    for (const proto::formation_entry& e : p.arena.battlearray) {
        const Soul* soul = ownedSoul(p, e.fight_girl);
        // Only ownership is asked for here, while arenaFighters also needs the table rows, so the
        // two lists can differ in length.
        if (!soul) continue;
        proto::arena_entry a;
        a.pos = e.pos;
        a.fight_girl = e.fight_girl;
        // The fighters take star rows: each family as the owner has it now.
        auto star = [&p](const std::optional<int64_t>& family) -> std::optional<int64_t> {
            // The stored team names assists by family, which stays valid when the owner's star row
            // changes. A family she does not hold leaves the assist unset.
            if (!family) return std::nullopt;
            auto it = p.helpgirls.find(*family);
            if (it == p.helpgirls.end()) return std::nullopt;
            return it->second.id;
        };
        a.first_assist = star(e.first_assist);
        a.second_assist = star(e.second_assist);
        a.soul_wear = soul->soul_wear;
        a.soul_dress = wornCostume(*soul);
        a.soul_clothes = elementValuesRecord(soul->soul_clothes);
        for (const SoulComponent& c : soul->component)
            a.component.push_back(proto::soul_component{c.pos, c.id, componentAttrRecord(c.component_attr)});
        r.battle_array.push_back(std::move(a));
    }
    return r;
}

// ============================================================ the ladder

ArenaRules::ArenaRules(ArenaSettings settings) : settings_(std::move(settings)) {}

// Builds the ladder once for the life of this object. Afterwards joined and swapRanks keep it in
// step with the players, so ranks changed elsewhere would not be seen.
void ArenaRules::readLadder(PlayerStore& store, int64_t unixNow) {
    if (ladderRead_) return;
    ladderRead_ = true;
    std::vector<std::pair<int64_t, int64_t>> ranked;  // (rank, player)
    const PlayerStore& reading = store;
    for (int64_t id : store.ids())
        if (const Player* p = reading.find(id); p && p->arena.rank > 0)
            ranked.emplace_back(p->arena.rank, id);
    // Sorting by rank and then by id settles a rank held twice in favour of the lower id.
    std::sort(ranked.begin(), ranked.end());
    for (size_t i = 0; i < ranked.size(); ++i) {
        const auto [rank, id] = ranked[i];
        // The place in the sorted list becomes the rank, which closes gaps and parts duplicates:
        // stored ranks 1, 2, 2, 5 become 1, 2, 3, 4. Without this, ladder_[rank - 1] could name
        // another player or lie past the end.
        if (rank != static_cast<int64_t>(i) + 1) {
            engine::logf("devserver: arena rank %lld of player %lld is taken or leaves a gap; now %zu",
                         static_cast<long long>(rank), static_cast<long long>(id), i + 1);
            store.find(id)->arena.rank = static_cast<int64_t>(i) + 1;
        }
        ladder_.push_back(id);
    }
    // One ranked player in the store is enough to keep the fixture ladder out, so a restart does
    // not place it a second time.
    if (!ladder_.empty()) return;
    for (const ArenaSettings::Bot& bot : settings_.ladder) {
        Player* p = store.create(bot.fixture, bot.nickname, unixNow);
        if (!p) continue;  // logged by the store
        p->head_sculpture = bot.head_sculpture;
        std::vector<proto::formation_entry> team = bot.team;
        if (rules::checkFormation(*p, team)) {
            engine::logf("devserver: the arena ladder's %s cannot field its team; it defends with none",
                         bot.nickname.c_str());
            team.clear();
        }
        p->arena.battlearray = std::move(team);
        // The rank comes from the ladder's size after the push, so a bot the store could not
        // create leaves no gap.
        ladder_.push_back(p->playerid);
        p->arena.rank = static_cast<int64_t>(ladder_.size());
    }
}

// The entry point of the handlers that need a place on the ladder. After it the player's rank is
// at least 1 and ladder_ holds her at rank - 1, which opponents and swapRanks index without a
// check.
Player& ArenaRules::joined(Context& ctx) {
    readLadder(ctx.server().players(), ctx.unixTime());
    Player& p = ctx.player();
    // Rank 0 marks a player who has never joined; she goes to the end, so nobody else's rank
    // moves.
    if (p.arena.rank == 0) {
        ladder_.push_back(p.playerid);
        p.arena.rank = static_cast<int64_t>(ladder_.size());
        p.arena.batch = 0;
    }
    return p;
}

// Must run before the day's fights or purchases are read or counted, or yesterday's numbers would
// still hold. last_fight is left alone, so a cool-down carries on past midnight.
void ArenaRules::rollDay(Context& ctx, Player& p) const {
    const int64_t today = services::todayOf(ctx);
    if (p.arena.day == today) return;
    p.arena.day = today;
    p.arena.fights = 0;
    p.arena.bought = 0;
}

// A last_fight of 0 means that no cool-down runs, which clearTime and buyTimes use to end one. At
// exactly ARENA_COOLDOWN_SECONDS the wait is over.
bool ArenaRules::coolingDown(const Player& p, int64_t unixNow) const {
    return p.arena.last_fight > 0 && unixNow - p.arena.last_fight < data::ARENA_COOLDOWN_SECONDS;
}

// Both players must already be ranked. The ranks are exchanged first and the ladder is then
// written from the new ones: a winner at 7 and a loser at 4 leave the winner in ladder_[3] and the
// loser in ladder_[6].
void ArenaRules::swapRanks(Player& winner, Player& loser) {
    std::swap(winner.arena.rank, loser.arena.rank);
    ladder_[static_cast<size_t>(winner.arena.rank - 1)] = winner.playerid;
    ladder_[static_cast<size_t>(loser.arena.rank - 1)] = loser.playerid;
    winner.arena.batch = 0;  // a new place: its nearest opponents first
    loser.arena.batch = 0;
}

// ============================================================ answers

proto::get_arena_battle_array::Answer ArenaRules::battleArray(Context& ctx) {
    return {proto::result::kDone, joined(ctx).arena.battlearray};
}

proto::get_player_arena_data::Answer ArenaRules::ownRecord(Context& ctx) {
    return {arenaRecord(joined(ctx))};
}

proto::get_enemy_arena_data::Answer ArenaRules::opponents(Context& ctx) {
    Player& me = joined(ctx);
    PlayerStore& store = ctx.server().players();
    const PlayerStore& reading = store;
    // A player without a usable team is passed over, as start would refuse her anyway.
    auto eligible = [&](int64_t id) {
        const Player* p = reading.find(id);
        return id != me.playerid && p && hasTeam(*p);
    };
    // The nearest better ranks, closest first; near the top the nearest worse ones fill up to three.
    std::vector<int64_t> pool;
    // From rank 12, with a pool of 9 and all eligible, this takes ranks 11 down to 3. From rank 2
    // it finds only rank 1, and the loop below adds ranks 3 and 4.
    for (int64_t rank = me.arena.rank - 1; rank >= 1 && pool.size() < settings_.opponentPool; --rank)
        if (eligible(ladder_[static_cast<size_t>(rank - 1)]))
            pool.push_back(ladder_[static_cast<size_t>(rank - 1)]);
    for (size_t rank = static_cast<size_t>(me.arena.rank) + 1; rank <= ladder_.size() && pool.size() < 3;
         ++rank)
        if (eligible(ladder_[rank - 1])) pool.push_back(ladder_[rank - 1]);

    proto::get_enemy_arena_data::Answer a;
    // An earlier offer lapses here even when no new one can be made, since start accepts only the
    // ids in this list.
    me.arena.offered.clear();
    if (pool.empty()) return a;
    // Rounded up, so a last batch of one or two counts too: a pool of 7 makes 3 batches.
    const size_t batches = (pool.size() + 2) / 3;
    // batch grows with each offer and wraps around here. With 9 in the pool, batch 4 gives 4 % 3 =
    // 1, so entries 3 to 5 are offered; the next request moves on to 6 to 8.
    const size_t first = static_cast<size_t>(me.arena.batch % static_cast<int64_t>(batches)) * 3;
    for (size_t i = first; i < std::min(pool.size(), first + 3); ++i) {
        me.arena.offered.push_back(pool[i]);
        a.arena_data.push_back(arenaRecord(*reading.find(pool[i])));
    }
    ++me.arena.batch;
    return a;
}

proto::get_arena_daily_times::Answer ArenaRules::dailyTimes(Context& ctx) {
    Player& p = joined(ctx);
    // Rolled over first, so that the first question of a new day is answered with counts of 0.
    rollDay(ctx, p);
    proto::get_arena_daily_times::Answer a;
    a.single = p.arena.fights;
    // In the server's zone, as the client reads the server's dates.
    if (p.arena.last_fight > 0)
        a.single_last_fight_time =
            data::dateTimeText(data::dateTimeAt(p.arena.last_fight, services::zoneOf(ctx)));
    // Once the day's purchases are used up the count is left out of the answer altogether.
    if (p.arena.bought < settings_.buysADay) a.single_times_buy_count = p.arena.bought;
    return a;
}

proto::set_arena_battle_array::Answer ArenaRules::storeTeam(
    Context& ctx, const proto::set_arena_battle_array::Request& req) {
    Player& p = joined(ctx);
    proto::set_arena_battle_array::Answer a;
    // The check works on a copy, so a refused line-up leaves the stored team as it was.
    std::vector<proto::formation_entry> team = req.battlearray;
    if (std::optional<rules::FormationRefusal> refused = rules::checkFormation(p, team)) {
        a.result = refused->result;
        // Position and reason go out only when the refusal names a slot; otherwise the result code
        // stands alone.
        if (refused->pos != 0) {
            a.errpos = refused->pos;
            a.errmsg = refused->reason;
        }
        return a;
    }
    p.arena.battlearray = std::move(team);
    a.result = proto::result::kDone;
    return a;
}

// Checks everything before it changes anything but the day's roll-over, so a refusal costs no
// fight.
proto::start_fight_with_player::Answer ArenaRules::start(Context& ctx,
                                                         const proto::start_fight_with_player::Request& req) {
    Player& p = joined(ctx);
    const int64_t now = ctx.unixTime();
    rollDay(ctx, p);
    const proto::start_fight_with_player::Answer refused{proto::result::kOther};
    std::vector<ArenaFighterStats> own = arenaFighters(p);
    if (own.empty() || p.arena.fights >= data::ARENA_DAILY_FIGHTS || coolingDown(p, now)) return refused;
    if (std::find(p.arena.offered.begin(), p.arena.offered.end(), req.enemyid) == p.arena.offered.end())
        return refused;
    const Player* enemy = static_cast<const PlayerStore&>(ctx.server().players()).find(req.enemyid);
    // Asked again although opponents checked it, because the opponent's team or souls may have
    // changed since the offer.
    if (!enemy || enemy->arena.rank == 0 || !hasTeam(*enemy)) return refused;
    const ClientSession* session = ctx.clientSession();
    if (!session) return refused;

    Challenge c;
    c.clientSession = session->id;
    c.enemyid = req.enemyid;
    c.started = ctx.now();
    // Both strengths and the fighters are fixed now, so a change to either team during the fight
    // does not affect the judgement. own must be measured before it is moved away below.
    c.ownStrength = arenaStrength(own);
    c.enemyStrength = arenaStrength(arenaFighters(*enemy));
    c.own = std::move(own);
    challenges_[p.playerid] = std::move(c);  // an earlier challenge left unreported is given up
    // Counted here and not in report, so a fight that is abandoned or whose report is refused is
    // still used up. The cool-down, by contrast, waits for a taken report.
    ++p.arena.fights;
    return {proto::result::kDone};
}

// The common way out for a report that is not taken: it logs and records the reason but touches no
// player, so report must call it before its first change to the player. The reason is logged
// before the judgement is moved into log_.
proto::fight_with_player_result::Answer ArenaRules::refuse(ArenaJudgement judgement, std::string reason) {
    judgement.result = proto::result::kOther;
    judgement.reason = std::move(reason);
    engine::logf("devserver: arena report of player %lld on %lld refused: %s",
                 static_cast<long long>(judgement.playerid), static_cast<long long>(judgement.enemyid),
                 judgement.reason.c_str());
    log_.push_back(std::move(judgement));
    return {proto::result::kOther, std::nullopt, std::nullopt};
}

proto::fight_with_player_result::Answer ArenaRules::report(
    Context& ctx, const proto::fight_with_player_result::Request& req) {
    namespace r = proto::result::fight_with_player_result;
    Player& p = joined(ctx);
    ArenaJudgement judgement{p.playerid, req.enemyid, req.result, 0, {}};
    if (req.result != r::kWon && req.result != r::kLost) return refuse(judgement, "not an outcome");
    auto open = challenges_.find(p.playerid);
    if (open == challenges_.end()) return refuse(judgement, "no challenge open");
    // Moved out before the erase, which destroys the map's entry; the checks below work on this
    // copy.
    const Challenge c = std::move(open->second);
    challenges_.erase(open);  // one report a challenge, taken or not

    // The challenge is already gone at this point, so a report that fails here or further down
    // cannot be tried again.
    const ClientSession* session = ctx.clientSession();
    if (!session || session->id != c.clientSession) return refuse(judgement, "another client session");
    if (req.enemyid != c.enemyid) return refuse(judgement, "not the opponent challenged");
    // Measured on the clock that stamped started, not on the unix time used for the cool-down.
    const double took = ctx.now() - c.started;
    if (took > settings_.challengeSeconds) return refuse(judgement, "too late");
    if (took < settings_.minFightSeconds) return refuse(judgement, "sooner than a fight ends");
    const bool won = req.result == r::kWon;
    // A loss needs neither token nor strength, as it moves no rank.
    if (won) {
        const std::optional<std::array<double, 4>> token = parseToken(req.token);
        if (!token) return refuse(judgement, "the token does not read");
        // Compared with the fighters taken at the start, not with the team stored now. One
        // matching fighter is enough.
        if (std::none_of(c.own.begin(), c.own.end(),
                         [&](const ArenaFighterStats& f) { return tokenNames(*token, f); }))
            return refuse(judgement, "the token names no fighter of the team");
        // With a bound of 0.5 against a strength of 800, the winner's team needs at least 400;
        // exactly 400 passes.
        if (c.ownStrength < settings_.powerBound * c.enemyStrength)
            return refuse(judgement, "beyond the power bound");
    }
    const int64_t honor = won ? settings_.winHonor : settings_.lossHonor;
    // Tried before any field is written, so an overflow is refused with the player unchanged.
    const std::optional<int64_t> held = checkedAdd(p.honor, honor);
    if (!held) return refuse(judgement, "the honour would overflow");

    p.honor = *held;
    ++p.arena_fights;
    // Set for a loss as well as a win, so both start the cool-down.
    p.arena.last_fight = ctx.unixTime();
    if (won) {
        Player* enemy = ctx.server().players().find(req.enemyid);
        // Uses the ranks of this moment, which other fights may have moved since the start. A
        // winner at 7 takes rank 4 from a loser there; had the loser meanwhile dropped to 9, both
        // would stay where they are.
        if (enemy && enemy->arena.rank > 0 && enemy->arena.rank < p.arena.rank) swapRanks(p, *enemy);
    }
    judgement.result = proto::result::kDone;
    engine::logf("devserver: arena report of player %lld on %lld taken: %s, rank %lld",
                 static_cast<long long>(p.playerid), static_cast<long long>(req.enemyid),
                 won ? "won" : "lost", static_cast<long long>(p.arena.rank));
    log_.push_back(judgement);
    proto::fight_with_player_result::Answer a{proto::result::kDone, p.arena.rank, std::nullopt};
    // An honour of 0 is left out of the answer rather than sent as 0.
    if (honor > 0) a.honor = honor;
    return a;
}

proto::arena_clear_time::Answer ArenaRules::clearTime(Context& ctx) {
    Player& p = joined(ctx);
    // Without a running cool-down nothing is sold, so no diamonds go for nothing.
    if (!coolingDown(p, ctx.unixTime())) return {proto::result::kOther};
    if (p.diamond < data::ARENA_CLEAR_TIME_COST) return {proto::result::arena_clear_time::kTooFewDiamonds};
    p.diamond -= data::ARENA_CLEAR_TIME_COST;
    // Besides ending the cool-down, 0 makes dailyTimes leave out the time of the last fight.
    p.arena.last_fight = 0;
    return {proto::result::kDone};
}

proto::arena_buy_times::Answer ArenaRules::buyTimes(Context& ctx) {
    namespace r = proto::result::arena_buy_times;
    Player& p = joined(ctx);
    // The roll-over comes first, so that yesterday's purchase does not block today's and
    // yesterday's fights do not count as used up.
    rollDay(ctx, p);
    if (p.arena.bought >= settings_.buysADay) return {r::kBoughtToday};
    if (p.arena.fights < data::ARENA_DAILY_FIGHTS) return {proto::result::kOther};  // fights are left
    if (p.diamond < data::ARENA_BUY_TIMES_COST) return {r::kTooFewDiamonds};
    p.diamond -= data::ARENA_BUY_TIMES_COST;
    ++p.arena.bought;
    // A purchase restarts the count, which gives a full ARENA_DAILY_FIGHTS again and not one extra
    // fight, and lifts a running cool-down with it.
    p.arena.fights = 0;
    p.arena.last_fight = 0;
    return {proto::result::kDone};
}

proto::get_rank_data::Answer ArenaRules::rankData(Context& ctx, const proto::get_rank_data::Request& req) {
    // Reads the ladder without joining, so looking at the ranking does not put the player on it.
    readLadder(ctx.server().players(), ctx.unixTime());
    proto::get_rank_data::Answer a;
    if (!isCount(req.count) || !isCount(req.start)) return a;
    const int64_t count = std::min(req.count, kRankRowsAtMost);
    // Ranks start at 1 and the end is included: start 11 and count 10 end at 20, and a ladder of
    // 15 then gives ranks 11 to 15. A start so high that the sum overflows gets an empty list.
    const std::optional<int64_t> end = checkedAdd(req.start - 1, count);
    if (!end) return a;
    const PlayerStore& reading = ctx.server().players();
    const int64_t last = std::min<int64_t>(*end, static_cast<int64_t>(ladder_.size()));
    for (int64_t rank = req.start; rank <= last; ++rank) {
        const Player* p = reading.find(ladder_[static_cast<size_t>(rank - 1)]);
        // A player the store no longer finds is skipped, and the rows after her keep their own
        // ranks.
        if (!p) continue;
        a.data.push_back(proto::rank_row{headPicture(*p), p->nickname, p->grade, rank});
    }
    return a;
}

// Like rankData it does not join the player, so the rank stays unset until an arena request has
// placed her.
proto::get_player_rank::Answer ArenaRules::playerRank(Context& ctx) {
    readLadder(ctx.server().players(), ctx.unixTime());
    const Player& p = ctx.player();
    proto::get_player_rank::Answer a;
    a.fightpower = rules::sciencePoint(p);
    if (p.arena.rank > 0) a.rank = p.arena.rank;
    return a;
}

// ============================================================ installing

std::shared_ptr<ArenaRules> installArenaRules(Server& server, ArenaSettings settings) {
    // Each handler below holds a copy of this pointer. They thus share one ladder and one set of
    // challenges, which live as long as any handler does.
    auto rules = std::make_shared<ArenaRules>(std::move(settings));
    server.on<proto::get_arena_battle_array>(
        [rules](Context& ctx, const proto::get_arena_battle_array::Request&) {
            return rules->battleArray(ctx);
        });
    server.on<proto::get_player_arena_data>(
        [rules](Context& ctx, const proto::get_player_arena_data::Request&) {
            return rules->ownRecord(ctx);
        });
    server.on<proto::get_enemy_arena_data>(
        [rules](Context& ctx, const proto::get_enemy_arena_data::Request&) { return rules->opponents(ctx); });
    server.on<proto::get_arena_daily_times>(
        [rules](Context& ctx, const proto::get_arena_daily_times::Request&) {
            return rules->dailyTimes(ctx);
        });
    server.on<proto::set_arena_battle_array>(
        [rules](Context& ctx, const proto::set_arena_battle_array::Request& req) {
            return rules->storeTeam(ctx, req);
        });
    server.on<proto::start_fight_with_player>(
        [rules](Context& ctx, const proto::start_fight_with_player::Request& req) {
            return rules->start(ctx, req);
        });
    server.on<proto::fight_with_player_result>(
        [rules](Context& ctx, const proto::fight_with_player_result::Request& req) {
            return rules->report(ctx, req);
        });
    server.on<proto::arena_clear_time>(
        [rules](Context& ctx, const proto::arena_clear_time::Request&) { return rules->clearTime(ctx); });
    server.on<proto::arena_buy_times>(
        [rules](Context& ctx, const proto::arena_buy_times::Request&) { return rules->buyTimes(ctx); });
    server.on<proto::get_rank_data>([rules](Context& ctx, const proto::get_rank_data::Request& req) {
        return rules->rankData(ctx, req);
    });
    server.on<proto::get_player_rank>(
        [rules](Context& ctx, const proto::get_player_rank::Request&) { return rules->playerRank(ctx); });
    return rules;
}

// The returned pointer can be dropped here, because the handlers keep the rules alive.
void registerArenaHandlers(Server& server) {
    const std::string root = server.config().resourceRoot + "/devserver/";
    installArenaRules(server, loadArenaSettings(root + "arena_rules.json", root + "arena_ladder.json"));
}

}  // namespace devserver
