// The assist girls and their job board, with the rules of AssistRules.h.
// Refusals change nothing. Chips and experience items are taken from the
// player's items; a stack that reaches 0 is removed.

#include <algorithm>
#include <cmath>
#include <set>

#include "data/DiamondUpdateTable.h"
#include "data/ItemTable.h"
#include "data/constants.h"
#include "devserver/AssistRules.h"
#include "devserver/Checked.h"
#include "devserver/Context.h"
#include "devserver/DefaultHandlers.h"
#include "devserver/HandlerKit.h"
#include "devserver/PlayerRules.h"
#include "devserver/Server.h"
#include "devserver/ServiceRules.h"
#include "engine/base/Log.h"
#include "proto/Results.h"

namespace devserver {

namespace {

const data::HelpGirlRow* girlRow(int64_t id) {
    return data::HelpGirl_data().tryFind(static_cast<int>(id));
}

const data::HelpGirlRow* lowestRowOf(int64_t family) {
    const data::HelpGirlRow* lowest = nullptr;
    for (const data::HelpGirlRow& row : data::HelpGirl_data())
        if (row.type == family && (!lowest || row.id < lowest->id)) lowest = &row;
    return lowest;
}

proto::compound_helpgirl::Answer compound(Context& ctx, const proto::compound_helpgirl::Request& req) {
    Player& p = ctx.player();
    proto::compound_helpgirl::Answer a;
    const data::HelpGirlRow* lowest = lowestRowOf(req.helpgirltype);
    if (!lowest || lowest->id != req.id) {
        refuse(ctx, "not the lowest row of a family");
        return a;
    }
    if (p.helpgirls.count(req.helpgirltype)) {
        refuse(ctx, "the girl is owned already");
        return a;
    }
    if (rules::heldItems(p, lowest->chip) < lowest->compound_quantity) {
        a.result = proto::result::compound_helpgirl::kChipsShort;
        return a;
    }
    rules::takeItems(p, lowest->chip, lowest->compound_quantity);
    std::string attr;
    if (auto e = data::elementFromIndex(lowest->element)) attr = std::string(data::elementName(*e));
    const HelpGirl girl{lowest->type, lowest->id, attr, 0, 0, 1};
    p.helpgirls[girl.helpgirltype] = girl;
    a.result = proto::result::kDone;
    a.helpgirl =
        proto::helpgirl_info{girl.helpgirltype, girl.id, girl.attr, girl.status, girl.exp, girl.grade};
    a.count = lowest->compound_quantity;
    return a;
}

proto::update_helpgirl::Answer upStar(Context& ctx, const proto::update_helpgirl::Request& req) {
    namespace r = proto::result::update_helpgirl;
    Player& p = ctx.player();
    proto::update_helpgirl::Answer a;
    auto girl = p.helpgirls.find(req.helpgirltype);
    if (girl == p.helpgirls.end()) {
        refuse(ctx, "the girl is not owned");
        return a;
    }
    const data::HelpGirlRow* next = girlRow(girl->second.id + 1);
    if (!next || next->type != req.helpgirltype) {
        a.result = r::kTopStar;
        return a;
    }
    if (rules::heldItems(p, next->chip) < next->compound_quantity) {
        a.result = r::kChipsShort;
        return a;
    }
    rules::takeItems(p, next->chip, next->compound_quantity);
    girl->second.id = next->id;
    a.result = proto::result::kDone;
    a.id = next->id;
    a.count = next->compound_quantity;
    return a;
}

proto::feed_assist::Answer feed(Context& ctx, const proto::feed_assist::Request& req) {
    Player& p = ctx.player();
    proto::feed_assist::Answer a;
    auto girl = p.helpgirls.find(req.helpgirltype);
    if (girl == p.helpgirls.end() || girl->second.grade >= assist::kTopGrade || req.list.empty()) {
        refuse(ctx, "the girl is not owned, is on the top level, or nothing is given");
        return a;
    }
    std::map<int64_t, int64_t> wanted;
    int64_t exp = 0;
    for (const proto::drop_item& d : req.list) {
        const data::ItemRow* item = data::item_data().tryFind(static_cast<int>(d.dropid));
        if (!item || item->bag_item_type != data::kITEM_HELPGIRL_EXE || !isCount(d.dropNum) ||
            !item->helpgirl_exp) {
            refuse(ctx, "not a count of an experience item");
            return a;
        }
        const std::optional<int64_t> count = checkedAdd(wanted[d.dropid], d.dropNum);
        const std::optional<int64_t> gain = checkedMul(*item->helpgirl_exp, d.dropNum);
        const std::optional<int64_t> total = gain ? checkedAdd(exp, *gain) : std::nullopt;
        if (!count || !total) {
            refuse(ctx, "the counts leave 64 bits");
            return a;
        }
        wanted[d.dropid] = *count;
        exp = *total;
    }
    for (const auto& [id, count] : wanted) {
        if (rules::heldItems(p, id) < count) {
            a.result = proto::result::feed_assist::kItemsShort;
            return a;
        }
    }
    for (const auto& [id, count] : wanted) rules::takeItems(p, id, count);
    assist::addAssistExp(girl->second, exp);
    a.result = proto::result::kDone;
    a.helpgirl =
        proto::assist_growth{girl->second.helpgirltype, std::nullopt, girl->second.exp, girl->second.grade};
    return a;
}

proto::get_assist_adventure_list::Answer jobList(Context& ctx,
                                                 const proto::get_assist_adventure_list::Request&) {
    Player& p = ctx.player();
    const int64_t now = ctx.unixTime();
    const int zone = services::zoneOf(ctx);
    assist::settleBoard(p, now, zone);
    return {assist::boardRecords(p, now), assist::nextRenewal(now, zone)};
}

// Paid refreshes used on the server's current day (a new day starts at 0).
int64_t& refreshesToday(Context& ctx) {
    Player& p = ctx.player();
    const int64_t day = services::todayOf(ctx);
    if (p.assist_refresh_day != day) {
        p.assist_refresh_day = day;
        p.assist_refresh_used = 0;
    }
    return p.assist_refresh_used;
}

proto::refresh_assist_adventure_list::Answer refreshJobs(
    Context& ctx, const proto::refresh_assist_adventure_list::Request&) {
    namespace r = proto::result::refresh_assist_adventure_list;
    Player& p = ctx.player();
    const int64_t now = ctx.unixTime();
    proto::refresh_assist_adventure_list::Answer a;
    int64_t& used = refreshesToday(ctx);
    if (used >= assist::kPaidRefreshesPerDay) {
        a.result = r::kNoneLeftToday;
        return a;
    }
    const std::optional<int> cost =
        data::diamondCost(data::DiamondCostKind::WorkTaskRefresh, static_cast<int>(used) + 1);
    if (!cost) {
        refuse(ctx, "no price for the refresh");
        return a;
    }
    if (p.diamond < *cost) {
        a.result = r::kTooFewDiamonds;
        return a;
    }
    assist::settleBoard(p, now, services::zoneOf(ctx));
    p.diamond -= *cost;
    ++used;
    assist::renewFreeSlots(p, now);
    a.result = proto::result::kDone;
    a.adventurelist = assist::boardRecords(p, now);
    a.diamond = *cost;
    return a;
}

proto::get_assist_adventure_refresh_time::Answer refreshesUsed(
    Context& ctx, const proto::get_assist_adventure_refresh_time::Request&) {
    return {proto::result::kDone, refreshesToday(ctx)};
}

proto::start_assist_adventure::Answer startJob(Context& ctx,
                                               const proto::start_assist_adventure::Request& req) {
    namespace r = proto::result::start_assist_adventure;
    Player& p = ctx.player();
    const int64_t now = ctx.unixTime();
    proto::start_assist_adventure::Answer a;
    assist::settleBoard(p, now, services::zoneOf(ctx));
    AssistJob* job = assist::jobAt(p, req.order);
    const data::AdventureTaskRow* task = data::adventure_task_data().tryFind(static_cast<int>(req.ad_id));
    if (!job || job->status != 0 || job->id != req.ad_id || !task || req.helpgirls.empty()) {
        refuse(ctx, "not a free job of that task, or nobody sent");
        return a;
    }
    std::set<int64_t> seen;
    for (int64_t family : req.helpgirls) {
        auto girl = p.helpgirls.find(family);
        if (girl == p.helpgirls.end() || girl->second.status != 0 || !seen.insert(family).second) {
            a.result = r::kTeamRefused;
            return a;
        }
    }
    for (int64_t family : req.helpgirls) {
        if (p.helpgirls[family].grade < task->level) {
            a.result = r::kBelowLevel;
            return a;
        }
    }
    if (!assist::teamFits(p, req.helpgirls, *task)) {
        a.result = r::kTeamRefused;
        return a;
    }
    const int64_t seconds = std::llround(task->time * 3600);
    for (int64_t family : req.helpgirls) p.helpgirls[family].status = 1;
    job->status = 1;
    job->helpgirls = req.helpgirls;
    job->end_time = now + seconds;
    services::countForTasks(ctx, services::kAssistJobs);
    a.result = proto::result::kDone;
    a.time = seconds;
    return a;
}

// Pays a job out: its drop's gold and items, experience for every girl sent (her level's
// hourly gain times the task's hours), the girls free again, and a new task in the slot.
template <class Answer>
void payOut(Player& p, AssistJob& job, Answer& a) {
    const data::AdventureTaskRow* task = data::adventure_task_data().tryFind(static_cast<int>(job.id));
    engine::Random rng = rules::playerRolls(p);
    const rules::Loot loot = task ? rules::rollDrop(task->drop, rng) : rules::Loot{};
    p.gold += loot.gold;
    if (loot.gold != 0) a.gold = loot.gold;
    a.items = rules::creditItems(p, loot.items);
    for (int64_t family : job.helpgirls) {
        auto girl = p.helpgirls.find(family);
        if (girl == p.helpgirls.end()) continue;
        const data::HelpGirlLevelRow* level =
            data::HelpGirl_level_data().tryFind(static_cast<int>(girl->second.grade));
        const double hours = task ? task->time : 0;
        assist::addAssistExp(girl->second, level ? std::llround(level->gainexp * hours) : 0);
        girl->second.status = 0;
        a.helpgirls.push_back({family, girl->second.status, girl->second.exp, girl->second.grade});
    }
    assist::renewSlot(p, job);
}

proto::get_assist_adventure_awards::Answer collect(Context& ctx,
                                                   const proto::get_assist_adventure_awards::Request& req) {
    Player& p = ctx.player();
    assist::settleBoard(p, ctx.unixTime(), services::zoneOf(ctx));
    proto::get_assist_adventure_awards::Answer a;
    AssistJob* job = assist::jobAt(p, req.order);
    if (!job || job->status != 2) {
        refuse(ctx, "no finished job in that slot");
        return a;
    }
    payOut(p, *job, a);
    a.result = proto::result::kDone;
    return a;
}

proto::quick_get_assist_adventure_awards::Answer quickCollect(
    Context& ctx, const proto::quick_get_assist_adventure_awards::Request& req) {
    Player& p = ctx.player();
    const int64_t now = ctx.unixTime();
    assist::settleBoard(p, now, services::zoneOf(ctx));
    proto::quick_get_assist_adventure_awards::Answer a;
    AssistJob* job = assist::jobAt(p, req.order);
    if (!job || job->status == 0) {
        refuse(ctx, "no job at work in that slot");
        return a;
    }
    const int64_t cost = job->status == 1 ? assist::quickFinishCost(job->end_time - now) : 0;
    if (p.diamond < cost) {
        a.result = proto::result::quick_get_assist_adventure_awards::kTooFewDiamonds;
        return a;
    }
    p.diamond -= cost;
    payOut(p, *job, a);
    a.result = proto::result::kDone;
    a.diamond = cost;
    return a;
}

}  // namespace

void registerAssistHandlers(Server& server) {
    server.on<proto::compound_helpgirl>(compound);
    server.on<proto::update_helpgirl>(upStar);
    server.on<proto::feed_assist>(feed);
    server.on<proto::get_assist_adventure_list>(jobList);
    server.on<proto::refresh_assist_adventure_list>(refreshJobs);
    server.on<proto::get_assist_adventure_refresh_time>(refreshesUsed);
    server.on<proto::start_assist_adventure>(startJob);
    server.on<proto::get_assist_adventure_awards>(collect);
    server.on<proto::quick_get_assist_adventure_awards>(quickCollect);
}

}  // namespace devserver
