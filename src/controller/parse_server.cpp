/*
 * Sends the idle battle's requests and turns their answers into changes of the player model. A
 * granted reward is applied in a fixed order: currencies and items, then experience, then stage
 * progress where the operation has it, then the top bar, with the caller's callback last, so that
 * a callback reads a model already up to date. applyExp and applyProgress are the shared steps and
 * pass over optional fields the answer leaves out. Requests go out under owner_, because most
 * answer handlers use this object.
 */
#include "controller/parse_server.h"

#include <cmath>
#include <cstdio>

#include "controller/grade_manager.h"
#include "controller/guide/GuideTable.h"
#include "controller/item_manager.h"
#include "data/constants.h"
#include "engine/base/Log.h"
#include "engine/platform/Random.h"
#include "model/fight_hooks.h"
#include "network/network.h"
#include "proto/Results.h"

namespace {

// Plain decimal notation: a whole number without a point, else at most six decimals.
std::string tokenNumber(double v) {
    char buf[64];
    // Below 1e15 a double holds every whole number exactly, so this prints the value itself,
    // without rounding. Infinity and NaN fail the first test and never reach the comparison with
    // floor.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    std::snprintf(buf, sizeof buf, "%.6f", v);
    std::string text = buf;
    while (!text.empty() && text.back() == '0') text.pop_back();
    // The loop above stops at the decimal point, so zeros of the whole part survive: 10.0000001
    // prints as 10.000000, is cut to "10." and ends as 10, while 1.5 goes from 1.500000 to 1.5 and
    // keeps its point.
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

levelmode_entry levelModeOf(const proto::levelmode_entry& e) {
    return {static_cast<int>(e.level), static_cast<int>(e.curlevel), static_cast<int>(e.status),
            static_cast<int>(e.unlock_level)};
}

std::map<std::string, levelmode_entry> levelModesOf(const proto::levelmode& mode) {
    std::map<std::string, levelmode_entry> out;
    // A difficulty the answer leaves out gets no key. Since applyProgress replaces the whole map
    // with this one, such a difficulty is then absent from the model, and selectCurMode treats it
    // as closed.
    for (data::Difficulty d : data::kDifficulties) {
        if (const auto& entry = data::byDifficulty(mode, d))
            out[std::string(data::difficultyKey(d))] = levelModeOf(*entry);
    }
    return out;
}

}  // namespace

parse_server::parse_server(playermodel& model, network& session, item_manager& items, grade_manager& grades,
                           engine::Random& random)
    : model_(model), session_(session), items_(items), grades_(grades), random_(random) {}

// ============================================================ shared steps

void parse_server::applyExp(const std::optional<int64_t>& exp, const std::optional<int64_t>& grade) {
    if (exp && grade) grades_.update_player_exp(engine::Value(*exp), static_cast<int>(*grade));
}

template <class Answer>
void parse_server::applyProgress(const Answer& a) {
    if (a.level) model_.level = static_cast<int>(*a.level);
    bool unlocked = false;
    if (a.mode) {
        std::map<std::string, levelmode_entry> modes = levelModesOf(*a.mode);
        // This comparison has to come before the map is replaced, which discards the old unlock
        // levels. A difficulty counts as unlocked when it was already known with a lower level: 5
        // to 6 sets the flag, 6 to 6 does not. A key met for the first time does not either, so
        // filling an empty map triggers no tutorial.
        for (const auto& [key, entry] : modes) {
            auto before = model_.levelmode.find(key);
            unlocked |= before != model_.levelmode.end() && entry.unlock_level > before->second.unlock_level;
        }
        model_.levelmode = std::move(modes);
    }
    if (a.curlevel) model_.curLevel = static_cast<int>(*a.curlevel);
    if (a.curmode) model_.curMode = static_cast<int>(*a.curmode);
    // The tutorial compares the unlock levels just stored.
    if (unlocked) global_guideRun(TRIGGER_unLockLevel, 1);
}

std::string parse_server::bossToken(double sciencePoint, const fight_hooks* fight, int r) {
    // Slot r when it holds a fighter, else the filled slot with the highest number.
    squad_fighter_stats stats{0, 0, 0, BOSS_TOKEN_START_XPCD};
    // A null fight fails the loop condition at once and the start values go out unchanged.
    // Otherwise each filled slot overwrites stats until slot r ends the walk: with fighters in
    // slots 2 and 3, r = 2 stops at 2, while r = 1 finds its slot empty and runs on to 3.
    for (int slot = 1; slot <= 3 && fight; ++slot) {
        std::optional<squad_fighter_stats> fighter = fight->playerFighter(slot);
        if (!fighter) continue;
        stats = *fighter;
        if (slot == r) break;
    }
    // The order of the five parts is fixed, as nothing in the text names them. A science point of
    // 1200 without a fighter gives 1200&0&0&0&20.
    return tokenNumber(sciencePoint) + "&" + tokenNumber(stats.hpFactor) + "&" +
           tokenNumber(stats.damageFactor) + "&" + tokenNumber(stats.attackspeed) + "&" +
           tokenNumber(stats.xpcd);
}

// ============================================================ kills and bosses

void parse_server::passMonster(int mode, int level, int monster,
                               std::function<void(const std::vector<drop_entry>&)> callback) {
    session_.rpc<proto::pass_level>(
        {mode, level, monster}, owner_,
        [this, callback = std::move(callback)](const proto::pass_level::Answer& a) {
            if (a.result != proto::result::kDone) return;
            if (a.gold) model_.gold += *a.gold;
            if (a.diamond) model_.diamond += *a.diamond;
            std::vector<drop_entry> drops = global_credit_items(items_, a.items, false);
            applyExp(a.exp, a.grade);
            // The top bar gets the amounts gained, not the new totals, and an amount missing from
            // the answer counts as 0.
            global_update_gold_stone_diamond(static_cast<double>(a.gold.value_or(0)), 0,
                                             static_cast<double>(a.diamond.value_or(0)), true);
            // The callback runs after an accepted kill even when the list of drops is empty.
            if (callback) callback(drops);
        });
}

void parse_server::passLevel(int mode, int level, std::function<void(int, const gained_reward&)> callback) {
    // One number is drawn on each call, whether or not a fight is running, and it stays within the
    // range bossToken expects.
    const int r = static_cast<int>(random_.nextInt(1, 3));
    const double power = model_.basicmodel.science_point;
    // The token is built before the request is sent, so it describes the fighters and the science
    // point at the moment of the report, however late the answer comes.
    const std::string token = bossToken(power, model_.fight(), r);
    session_.rpc<proto::pass_boss_level>(
        {mode, level, token}, owner_,
        [this, callback = std::move(callback)](const proto::pass_boss_level::Answer& a) {
            // Declared ahead of the result check so that a refusal can hand the callback a reward
            // with nothing credited in it.
            gained_reward reward;
            if (a.result != proto::result::kDone) {
                engine::logf("parse_server: pass_boss_level refused (result %lld); nothing applied",
                             static_cast<long long>(a.result));
                if (callback) callback(static_cast<int>(a.result), reward);
                return;
            }
            reward = global_credit_reward(model_, items_, a.gold, a.diamond, a.items);
            applyExp(a.exp, a.grade);
            // This may start a tutorial step, which then runs before the top bar is refreshed and
            // before the caller hears of the result.
            applyProgress(a);
            global_update_gold_stone_diamond(static_cast<double>(reward.gold), 0,
                                             static_cast<double>(reward.diamond));
            if (callback) callback(static_cast<int>(a.result), reward);
        });
}

// ============================================================ chapters and difficulties

void parse_server::unlockNextChapter(int mode, int level, std::function<void(int)> callback,
                                     std::function<void()> giveUp) {
    session_.rpc<proto::unlock_next_chapter>(
        {mode, level}, owner_,
        [this, callback = std::move(callback)](const proto::unlock_next_chapter::Answer& a) {
            int result = proto::result::kOther;
            // This is a range test, so it relies on the accepted codes lying between kDone and
            // kModeClosed. A new code numbered between them would be accepted here without any
            // change, and one above them would reach the caller as kOther.
            if (a.result >= proto::result::kDone &&
                a.result <= proto::result::unlock_next_chapter::kModeClosed) {
                applyProgress(a);
                result = static_cast<int>(a.result);
            }
            if (callback) callback(result);
        },
        std::move(giveUp));
}

void parse_server::selectCurMode(int mode, std::function<void(int)> callback, std::function<void()> giveUp) {
    namespace r = proto::result::select_curmode;
    // The number is first turned into its text key and then looked up in the model. A number
    // without a key and a key the model lacks both end as the end iterator, so one test below
    // covers them, and it must come before status is read.
    auto key = data::MODE_KEY.find(mode);
    const auto entry =
        key == data::MODE_KEY.end() ? model_.levelmode.end() : model_.levelmode.find(key->second);
    if (entry == model_.levelmode.end() || entry->second.status <= 0) {
        // This callback runs before selectCurMode returns, so a caller must have its own state
        // ready before the call. giveUp is not used on this path.
        if (callback) callback(static_cast<int>(r::kModeClosed));
        return;
    }
    session_.rpc<proto::select_curmode>(
        {mode}, owner_, [this, callback = std::move(callback)](const proto::select_curmode::Answer& a) {
            int result = proto::result::kOther;
            if (a.result == proto::result::kDone) {
                applyProgress(a);
                result = 1;
            } else if (a.result == r::kModeClosed || a.result == r::kUnchanged) {
                result = static_cast<int>(a.result);
            }
            if (callback) callback(result);
        },
        std::move(giveUp));
}

// ============================================================ quick idle and offline gains

void parse_server::getQuickFightTime(std::function<void(int)> callback, std::function<void()> giveUp) {
    // The answer carries no result code and changes no member, so the count goes straight to the
    // caller.
    session_.rpc<proto::get_quick_pass_used_time>(
        {}, owner_, [callback = std::move(callback)](const proto::get_quick_pass_used_time::Answer& a) {
            if (callback) callback(static_cast<int>(a.times));
        },
        std::move(giveUp));
}

void parse_server::passQuickFight(std::function<void(int, const idle_report&)> callback,
                                  std::function<void()> giveUp) {
    session_.rpc<proto::quick_pass_level>(
        {}, owner_, [this, callback = std::move(callback)](const proto::quick_pass_level::Answer& a) {
            idle_report report;
            if (a.result != proto::result::kDone) {
                const int result =
                    a.result == proto::result::quick_pass_level::kTooFewDiamonds ? 2 : proto::result::kOther;
                if (callback) callback(result, report);
                return;
            }
            const int64_t gold = a.gold.value_or(0);
            const int64_t diamond = a.diamond.value_or(0);
            const int64_t cost = a.costdiamond.value_or(0);
            model_.gold += gold;
            // Gain and price are booked in one step: 30 diamonds gained at a cost of 50 leave the
            // model 20 lower.
            model_.diamond += diamond - cost;
            report.items = global_credit_items(items_, a.items, false);
            applyExp(a.exp, a.grade);
            // With no diamonds gained, the top bar gets the price as a negative amount: 0 gained
            // at a cost of 50 passes -50.
            global_update_gold_stone_diamond(static_cast<double>(gold), 0,
                                             static_cast<double>(diamond != 0 ? diamond : -cost));
            report.fightcount = static_cast<int>(a.fightcount);
            report.diecount = static_cast<int>(a.diecount);
            report.gold = gold;
            report.diamond = diamond;
            // The report shows gainexp, the amount gained, while exp went to grades_ together with
            // the grade.
            report.exp = a.gainexp;
            if (callback) callback(1, report);
        },
        std::move(giveUp));
}

void parse_server::passOfflineFight(std::function<void(int, const idle_report&)> callback) {
    session_.rpc<proto::pass_offline>(
        {}, owner_, [this, callback = std::move(callback)](const proto::pass_offline::Answer& a) {
            idle_report report;
            if (a.result != proto::result::kDone) {
                if (callback) callback(proto::result::kOther, report);
                return;
            }
            // Gold is a plain number in this answer, not an optional one, so it is added without a
            // check. Diamonds play no part here, and report.diamond keeps its 0.
            model_.gold += a.gold;
            report.items = global_credit_items(items_, a.items, false);
            applyExp(a.exp, a.grade);
            global_update_gold_stone_diamond(static_cast<double>(a.gold), 0, 0);
            report.fightcount = static_cast<int>(a.fightcount);
            report.diecount = static_cast<int>(a.diecount);
            report.offlinetime = a.offlinetime;
            report.gold = a.gold;
            report.exp = a.gainexp;
            if (callback) callback(1, report);
        });
}
