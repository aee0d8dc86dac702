#include "devserver/PassLevelRules.h"

#include <algorithm>

#include "data/GradeExpTable.h"
#include "data/ItemTable.h"
#include "data/StageTables.h"
#include "data/constants.h"
#include "devserver/Context.h"
#include "devserver/DefaultHandlers.h"
#include "devserver/PlayerAnswers.h"
#include "devserver/Server.h"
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

void addExp(Player& p, int64_t exp) {
    p.exp += exp;
    while (p.grade < kTopGrade) {
        const data::GradeExpRow* row = data::grade_exp_data().find(int(p.grade));
        if (!row || double(p.exp) < row->exp) break;
        p.exp -= int64_t(row->exp);
        ++p.grade;
    }
}

}  // namespace

PassLevelRules::PassLevelRules(PassLevelSettings settings) : settings_(settings), random_(settings.seed) {}

proto::pass_level::Answer PassLevelRules::refuse(PassLevelRecord record, std::string reason) {
    engine::logf("devserver: pass_level of player %lld refused: %s", static_cast<long long>(record.playerid),
                 reason.c_str());
    record.result = proto::result::kOther;
    record.reason = std::move(reason);
    log_.push_back(std::move(record));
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
    std::deque<double>& recent = recentKills_[p.playerid];
    while (!recent.empty() && recent.front() <= ctx.now() - 1.0) recent.pop_front();
    if (int(recent.size()) >= settings_.killsPerSecond) return refuse(record, "too many kills in one second");
    recent.push_back(ctx.now());

    Reward reward;
    if (monster->equip_drop) roll(monster->equip_drop, reward, false);
    proto::pass_level::Answer out;
    out.result = proto::result::kDone;
    p.gold += reward.gold;
    p.diamond += reward.diamond;
    out.gold = reward.gold;
    out.diamond = reward.diamond;
    for (const auto& [id, count] : reward.items) {
        ItemStack& stack = p.items[id];
        stack.itemid = id;
        stack.itemcount += count;
        const data::ItemRow* item = data::item_data().find(int(id));
        if (item && item->bag_item_type == data::kITEM_COMPONENT)
            for (int64_t i = 0; i < count; ++i) stack.component_attrs.emplace_back();  // one piece each
        out.items.push_back(serverItemRecord(stack));
        record.items.emplace_back(id, count);
    }
    if (reward.exp > 0) {
        addExp(p, reward.exp);
        out.exp = p.exp;
        out.grade = p.grade;
    }
    record.result = out.result;
    record.gold = reward.gold;
    record.diamond = reward.diamond;
    record.exp = reward.exp;
    log_.push_back(std::move(record));
    return out;
}

void PassLevelRules::roll(int dropId, Reward& reward, bool nested) {
    const data::DropRow* model = data::drop_data().find(dropId);
    if (!model) {
        engine::logf("devserver: drop model %d is not in drop_data; nothing dropped", dropId);
        return;
    }
    reward.gold += model->gold;
    reward.diamond += model->diamond;
    reward.exp += model->exp;
    for (const data::RatedDrop& e : model->rated)
        if (random_.nextDouble() < e.rate) reward.items[e.id] += e.num;
    int total = 0;
    for (const data::WeightedDrop& e : model->weighted) total += std::max(0, e.weight);
    if (total > 0) {
        int r = int(random_.nextInt(1, total));
        for (const data::WeightedDrop& e : model->weighted) {
            r -= std::max(0, e.weight);
            if (r <= 0) {
                reward.items[e.id] += e.num;
                break;
            }
        }
    }
    if (nested) return;  // one level deep
    for (const data::NestedDrop& e : model->nested)
        for (int i = 0; i < e.num; ++i)
            if (random_.nextDouble() < e.rate) roll(e.drop, reward, true);
}

void registerPassLevelHandlers(Server& server) {
    PassLevelSettings settings;
    settings.seed = server.config().dropSeed;
    installPassLevelRules(server, settings);
}

std::shared_ptr<PassLevelRules> installPassLevelRules(Server& server, PassLevelSettings settings) {
    auto rules = std::make_shared<PassLevelRules>(settings);
    server.on<proto::pass_level>([rules](Context& ctx, const proto::pass_level::Request& request) {
        return rules->answer(ctx, request);
    });
    return rules;
}

}  // namespace devserver
