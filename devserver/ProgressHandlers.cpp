// The idle battle's progress: bosses, chapters, difficulties, the quick idle
// pass and the offline gains, with the rules of PlayerRules.h (kills are
// PassLevelRules.h's). A boss report must carry the account's power. Refusals answer result 0 and change
// nothing. Every play request records the player's departure time; the offline gains pay for the time since
// the later of it and the last "quit".

#include <algorithm>
#include <cmath>

#include "data/DiamondUpdateTable.h"
#include "data/StageTables.h"
#include "data/constants.h"
#include "devserver/Context.h"
#include "devserver/DefaultHandlers.h"
#include "devserver/HandlerKit.h"
#include "devserver/PlayerAnswers.h"
#include "devserver/PlayerRules.h"
#include "devserver/Server.h"
#include "devserver/ServiceRules.h"
#include "engine/base/Log.h"
#include "proto/Results.h"

namespace devserver {

namespace {

// A boss report counts only when both numbers match the stage the player stands on; the right
// level under another difficulty is refused.
bool onCurrentStage(const Player& p, int64_t mode, int64_t level) {
    return mode == p.cur_stayin_mode && level == p.cur_stayin_level;
}

// The three checks come before the first change to the player, so a refused report leaves gold,
// items, progress and departure time as they were and returns the answer with its default result.
proto::pass_boss_level::Answer passBossLevel(Context& ctx, const proto::pass_boss_level::Request& req) {
    Player& p = ctx.player();
    proto::pass_boss_level::Answer a;
    if (!onCurrentStage(p, req.mode, req.level)) {
        refuse(ctx, "not the player's current stage");
        return a;
    }
    const std::optional<std::vector<double>> token = rules::parseBossToken(req.token);
    if (!token) {
        refuse(ctx, "the boss report does not read");
        return a;
    }
    // The token's first number is a double and the account's power is converted to one, so they
    // are compared with a margin. With a power of 1200, a report of 1200.4 passes and one of
    // 1200.6 is refused.
    if (std::fabs((*token)[0] - static_cast<double>(rules::sciencePoint(p))) > 0.5) {
        refuse(ctx, "the boss report's power is not the account's");
        return a;
    }
    const data::LevelRow* stage =
        data::level_data().find(data::stageKey(static_cast<int>(req.mode), static_cast<int>(req.level)));
    engine::Random rng = rules::playerRolls(p);
    // A stage without a row in the table still passes; it just drops nothing.
    const rules::Loot loot = stage ? rules::rollDrop(stage->equip_drop, rng) : rules::Loot{};
    p.gold += loot.gold;
    p.diamond += loot.diamond;
    a.items = rules::creditItems(p, loot.items);
    rules::addExp(p, loot.exp);
    rules::passBoss(p);
    p.departure_time = ctx.unixTime();
    a.result = proto::result::kDone;
    a.gold = whenSome(loot.gold);
    a.diamond = whenSome(loot.diamond);
    // Read after addExp(), so these are the totals with the loot included, not the gain.
    a.exp = p.exp;
    a.grade = p.grade;
    rules::fillProgress(p, a.level, a.mode, a.curlevel, a.curmode);
    return a;
}

// The rule decides the result. The progress fields are filled only on success, while the departure
// time moves on either way.
proto::unlock_next_chapter::Answer unlockNextChapter(Context& ctx,
                                                     const proto::unlock_next_chapter::Request& req) {
    Player& p = ctx.player();
    proto::unlock_next_chapter::Answer a;
    a.result = rules::unlockNextChapter(p, static_cast<int>(req.mode), static_cast<int>(req.level));
    if (a.result == proto::result::kDone) rules::fillProgress(p, a.level, a.mode, a.curlevel, a.curmode);
    p.departure_time = ctx.unixTime();
    return a;
}

proto::select_curmode::Answer selectCurMode(Context& ctx, const proto::select_curmode::Request& req) {
    namespace r = proto::result::select_curmode;
    Player& p = ctx.player();
    proto::select_curmode::Answer a;
    const auto d = data::difficultyFromNumber(static_cast<int>(req.mode));
    // Testing d first keeps the empty optional from being dereferenced. A number that is no
    // difficulty, one above MODE_HARD and a difficulty the player has no entry for all end at
    // levelmode.end(), and so at the one "closed" answer below.
    auto entry = d && req.mode <= data::MODE_HARD ? p.levelmode.find(*d) : p.levelmode.end();
    if (entry == p.levelmode.end() || entry->second.status <= 0) {
        a.result = r::kModeClosed;
    } else if (req.mode == p.cur_stayin_mode) {
        a.result = r::kUnchanged;
    } else {
        p.cur_stayin_mode = req.mode;
        // Each difficulty keeps its own level, so switching puts the player back where that
        // difficulty was left.
        p.cur_stayin_level = entry->second.curlevel;
        a.result = proto::result::kDone;
        rules::fillProgress(p, a.level, a.mode, a.curlevel, a.curmode);
    }
    p.departure_time = ctx.unixTime();
    return a;
}

// The quick passes of the server's today; a new day starts the count again.
int64_t& quickPassesToday(Context& ctx, Player& p) {
    // Gives a reference into the player, so the caller's ++used is the stored count. The reset
    // also happens when only the count is asked for.
    const int64_t day = services::todayOf(ctx);
    if (p.quick_pass_day != day) {
        p.quick_pass_day = day;
        p.quick_pass_used = 0;
    }
    return p.quick_pass_used;
}

proto::get_quick_pass_used_time::Answer quickPassUsed(Context& ctx,
                                                      const proto::get_quick_pass_used_time::Request&) {
    Player& p = ctx.player();
    return proto::get_quick_pass_used_time::Answer{quickPassesToday(ctx, p)};
}

// Buys one quick pass. The day's limit, the price and the purse are checked first; from the charge
// on nothing refuses, so a pass is not paid for without its reward.
proto::quick_pass_level::Answer quickPass(Context& ctx, const proto::quick_pass_level::Request&) {
    Player& p = ctx.player();
    proto::quick_pass_level::Answer a;
    int64_t& used = quickPassesToday(ctx, p);
    if (used >= data::QUICK_FIGHT_TIMES) return a;  // none left today
    // The count used so far is the index of the pass being bought: the day's first pass asks for
    // the price at 0, the second at 1.
    const std::optional<int> price = data::quickFightCost(static_cast<int>(used));
    if (!price) return a;
    // Tested before the reward is rolled, so the pass cannot pay for itself: 30 diamonds do not
    // buy a pass at 50, whatever it would have dropped.
    if (p.diamond < *price) {
        a.result = proto::result::quick_pass_level::kTooFewDiamonds;
        return a;
    }
    p.diamond -= *price;
    ++used;
    ++p.quick_pass_total;
    engine::Random rng = rules::playerRolls(p);
    const rules::IdleReward reward = rules::idleReward(p, data::QUICK_FIGHT_TIME, rng);
    p.gold += reward.loot.gold;
    p.diamond += reward.loot.diamond;
    a.items = rules::creditItems(p, reward.loot.items);
    rules::addExp(p, reward.loot.exp);
    p.departure_time = ctx.unixTime();
    services::countForTasks(ctx, services::kQuickPasses);
    a.result = proto::result::kDone;
    a.fightcount = reward.fights;
    a.diecount = reward.deaths;
    a.gold = reward.loot.gold;
    // The loot before the price. With a price of 50 and 20 diamonds found, the purse falls by 30
    // while the answer says 20 here and 50 in costdiamond.
    a.diamond = reward.loot.diamond;
    a.costdiamond = *price;
    a.exp = p.exp;
    a.grade = p.grade;
    a.gainexp = reward.loot.exp;
    return a;
}

proto::pass_offline::Answer passOffline(Context& ctx, const proto::pass_offline::Request&) {
    Player& p = ctx.player();
    proto::pass_offline::Answer a;
    const int64_t now = ctx.unixTime();
    const int64_t departure = std::max(p.departure_time, p.quit_time);  // the last play request or "quit"
    // Zero means no departure was recorded. Without this case such a player would be owed the
    // whole time since 1970.
    const int64_t away = departure > 0 ? now - departure : 0;
    // Returning here leaves both times alone, so a short absence goes on counting towards the next
    // request.
    if (away < rules::kOfflineMinSeconds) return a;  // nothing to pay
    const int64_t paid = std::min(away, rules::kOfflineCapSeconds);
    engine::Random rng = rules::playerRolls(p);
    const rules::IdleReward reward = rules::idleReward(p, paid, rng);
    p.gold += reward.loot.gold;  // the answer carries no diamonds: none are paid
    a.items = rules::creditItems(p, reward.loot.items);
    rules::addExp(p, reward.loot.exp);
    // Both times are moved so the same absence is not paid twice: a second request in the same
    // second finds away at 0.
    p.departure_time = now;
    p.quit_time = 0;
    // Whole minutes only: 3659 paid seconds count as 60 minutes for the tasks.
    services::countForTasks(ctx, services::kIdleMinutes, paid / 60);
    a.result = proto::result::kDone;
    a.offlinetime = paid;
    a.fightcount = reward.fights;
    a.diecount = reward.deaths;
    a.gold = reward.loot.gold;
    a.exp = p.exp;
    a.grade = p.grade;
    a.gainexp = reward.loot.exp;
    return a;
}

}  // namespace

void registerProgressHandlers(Server& server) {
    server.on<proto::pass_boss_level>(passBossLevel);
    server.on<proto::unlock_next_chapter>(unlockNextChapter);
    server.on<proto::select_curmode>(selectCurMode);
    server.on<proto::get_quick_pass_used_time>(quickPassUsed);
    server.on<proto::quick_pass_level>(quickPass);
    server.on<proto::pass_offline>(passOffline);
}

}  // namespace devserver
