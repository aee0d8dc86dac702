/*
 * Answers pass_level, the report of a monster killed in a stage, by checking it and paying out the
 * drop. The stage, the monster and then the player's kill allowance are tested; a failed test goes
 * through refuse, which pays nothing, and a passed one rolls loot and credits the player. Both
 * ways end in keep, which logs the outcome when recording is on. One rules object holds the
 * allowances, the log and the random generator for all players.
 */
#include "devserver/PassLevelRules.h"

#include "devserver/PlayerRules.h"

#include <algorithm>

#include "data/GradeExpTable.h"
#include "data/ItemTable.h"
#include "data/StageTables.h"
#include "data/constants.h"
#include "devserver/Context.h"
#include "devserver/DefaultHandlers.h"
#include "devserver/PlayerAnswers.h"
#include "devserver/Server.h"
#include "devserver/ServiceRules.h"
#include "engine/base/Log.h"
#include "proto/Results.h"

namespace devserver {

namespace {

constexpr int kTopGrade = 150;

bool inTeam(int teamId, int64_t monster) {
    const data::MonsterTeamRow* team = data::monster_team_data().find(teamId);
    if (!team) return false;
    for (const data::TeamMember& m : team->members)
        if (m.monster == monster) return true;
    return team->boss && team->boss->monster == monster;
}

// Whether the monster stands in one of the stage's wave teams or in its boss team.
bool belongsToStage(const data::LevelRow& stage, int64_t monster) {
    for (const data::WaveTeam& wave : stage.waves)
        if (inTeam(wave.team, monster)) return true;
    return stage.boss_team && inTeam(stage.boss_team, monster);
}

}  // namespace

PassLevelRules::PassLevelRules(PassLevelSettings settings) : settings_(settings), random_(settings.seed) {}

double PassLevelRules::killRate() const {
    return settings_.killsPerSecond * settings_.topFightSpeed;
}

// With 2 kills a second, a top speed of 3 and 10 late seconds this is 6 * 10 = 60. The floor of 1
// matters because takeKill needs one whole kill: a smaller cap would refuse every report.
double PassLevelRules::allowanceLimit() const {
    return std::max(1.0, killRate() * settings_.lateReportSeconds);
}

bool PassLevelRules::takeKill(int64_t playerid, double now) {
    // A player's first report finds a full allowance; later ones find what was left, since
    // try_emplace keeps an existing entry.
    auto [it, first] = allowances_.try_emplace(playerid, Allowance{allowanceLimit(), now});
    Allowance& a = it->second;
    // Refills for the time since the last call: at 6 kills a second, half a second adds 3, up to
    // the limit. A clock that steps back adds nothing, and keeping the later time stops the same
    // span from being counted twice.
    if (now > a.at) a.kills = std::min(allowanceLimit(), a.kills + (now - a.at) * killRate());
    a.at = std::max(a.at, now);
    if (a.kills < 1) return false;
    a.kills -= 1;
    return true;
}

void PassLevelRules::keep(PassLevelRecord record) {
    if (!settings_.record) return;
    if (log_.size() >= kLogLimit) log_.pop_front();
    log_.push_back(std::move(record));
}

proto::pass_level::Answer PassLevelRules::refuse(PassLevelRecord record, std::string reason) {
    // Logged first, because the reason is moved into the record below.
    engine::logf("devserver: pass_level of player %lld refused: %s", static_cast<long long>(record.playerid),
                 reason.c_str());
    record.result = proto::result::kOther;
    record.reason = std::move(reason);
    keep(std::move(record));
    return proto::pass_level::Answer{proto::result::kOther, {}, {}, {}, {}, {}};
}

proto::pass_level::Answer PassLevelRules::answer(Context& ctx, const proto::pass_level::Request& request) {
    Player& p = ctx.player();
    PassLevelRecord record;
    record.playerid = p.playerid;
    record.request = request;
    record.time = ctx.now();
    if (request.mode != p.cur_stayin_mode || request.level != p.cur_stayin_level)
        return refuse(record, "not the stage the player stands on");
    const data::LevelRow* stage =
        data::level_data().find(data::stageKey(int(request.mode), int(request.level)));
    if (!stage) return refuse(record, "no such stage");
    if (!belongsToStage(*stage, request.monster))
        return refuse(record, "the monster is in none of the stage's teams");
    const data::MonsterRow* monster = data::monster_data().find(int(request.monster));
    if (!monster) return refuse(record, "no such monster");
    // Comes after the other checks because it spends a kill: a report refused above costs the
    // player no allowance.
    if (!takeKill(p.playerid, ctx.now())) return refuse(record, "more kills than the fight can make");
    services::countKill(ctx);

    const rules::Loot loot =
        monster->equip_drop ? rules::rollDrop(monster->equip_drop, random_) : rules::Loot{};
    proto::pass_level::Answer out;
    out.result = proto::result::kDone;
    p.gold += loot.gold;
    p.diamond += loot.diamond;
    if (loot.gold) out.gold = loot.gold;
    if (loot.diamond) out.diamond = loot.diamond;
    out.items = rules::creditItems(p, loot.items);
    for (const auto& [id, count] : loot.items) record.items.emplace_back(id, count);
    // Must precede the two lines below, which report exp and grade as they stand after the gain.
    rules::addExp(p, loot.exp);
    out.exp = p.exp;
    out.grade = p.grade;
    p.departure_time = ctx.unixTime();  // the offline gains count from the last play request
    record.result = out.result;
    record.gold = loot.gold;
    record.diamond = loot.diamond;
    record.exp = loot.exp;
    keep(std::move(record));
    return out;
}

void registerPassLevelHandlers(Server& server) {
    PassLevelSettings settings;
    settings.seed = server.config().dropSeed;
    installPassLevelRules(server, settings);
}

std::shared_ptr<PassLevelRules> installPassLevelRules(Server& server, PassLevelSettings settings) {
    settings.record = settings.record && server.config().recording;
    auto rules = std::make_shared<PassLevelRules>(settings);
    // The captured pointer keeps the rules alive as long as the handler, even if the caller drops
    // the returned one.
    server.on<proto::pass_level>([rules](Context& ctx, const proto::pass_level::Request& request) {
        return rules->answer(ctx, request);
    });
    return rules;
}

}  // namespace devserver
