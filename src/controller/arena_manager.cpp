/*
 * Sends the arena's requests and turns their answers into model changes, callbacks and fighters
 * for the battle stage. A challenge runs in steps: beginArenaFight asks the server, then the
 * stage, and keeps both records once both agree; getArenaPlayer and getArenaEnemy build fighters
 * from those records; fightSuccess or fightFail reports the outcome against the kept enemy. A
 * defence team is checked against the player's model before it is sent. The free functions at the
 * top work out a girl's look and the text of the stats token.
 */
#include "controller/arena_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

#include "controller/SwitchManageLayerEvents.h"
#include "controller/component_manager.h"
#include "controller/global_func.h"
#include "data/ArenaAwardsTable.h"
#include "data/Element.h"
#include "data/UnitTables.h"
#include "data/constants.h"
#include "engine/base/Log.h"
#include "engine/platform/Random.h"
#include "fight/FightCharacter.h"
#include "fight/FightManager.h"
#include "model/playermodel.h"
#include "network/network.h"
#include "proto/Results.h"

namespace {

constexpr double kDefaultXpCooldown = 20;  // of a token without a fighter

}  // namespace

// A negative dress counts as 0, that is as no costume.
std::optional<int> arenaLookModel(int girl, const std::string& element, int64_t dress) {
    return data::lookModelIdOrOwn(girl, data::elementIndex(std::string_view(element)),
                                  static_cast<int>(std::max<int64_t>(0, dress)));
}

// Empty in three cases: no model id was found, the id has no row, or the row names no picture.
std::string arenaLookPicture(int girl, const std::string& element, int64_t dress) {
    const std::optional<int> model = arenaLookModel(girl, element, dress);
    const data::ModelRow* row = model ? data::model_data().tryFind(*model) : nullptr;
    if (!row || row->cute_role.empty()) return {};
    return std::string(data::CUTE_ROLE_IMAGE_PATH) + row->cute_role + ".png";
}

// Formats in scientific notation first, which fixes the count of significant digits, then places
// the decimal point itself so that no exponent reaches the token. Zero and non-finite values give
// "0", so the first digit below is non-zero and trimming zeros cannot empty the string.
std::string arenaTokenNumber(double v) {
    if (!std::isfinite(v) || v == 0) return "0";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.13e", std::fabs(v));  // d.ddddddddddddde+XX: 14 digits
    const std::string s(buf);
    const size_t e = s.find('e');
    const int exponent = std::stoi(s.substr(e + 1));
    // Joins the digit before the point with the 13 after it: 12.5 prints as 1.2500000000000e+01
    // and becomes "125" once the zeros are trimmed.
    std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
    digits.erase(digits.find_last_not_of('0') + 1);
    const int point = exponent + 1;  // digits before the decimal point
    std::string out;
    // Values below 1: 0.05 has digits "5" and exponent -2, so point is -1 and one zero goes in
    // between, giving "0.05".
    if (point <= 0) {
        out = "0." + std::string(static_cast<size_t>(-point), '0') + digits;
    } else if (static_cast<size_t>(point) >= digits.size()) {
        // Whole numbers get back the zeros that were trimmed: 1500 has digits "15" and point 4, so
        // two zeros are added.
        out = digits + std::string(static_cast<size_t>(point) - digits.size(), '0');
    } else {
        // The point falls inside the digits: "125" with point 2 gives "12.5".
        out = digits.substr(0, static_cast<size_t>(point)) + "." + digits.substr(static_cast<size_t>(point));
    }
    return v < 0 ? "-" + out : out;
}

std::string arenaStatsToken(const FightManager& fight, int r) {
    double values[4] = {0, 0, 0, kDefaultXpCooldown};
    // Each fighter found overwrites the values of the one before, and the loop stops early only at
    // a filled slot r. With fighters in slots 1 and 3 and r = 2, slot 1 is read, slot 2 is skipped
    // and slot 3 wins.
    for (int slot = 1; slot <= 3; ++slot) {
        auto it = fight.players().find(slot);
        const FightCharacter* f = it == fight.players().end() ? nullptr : fight.find(it->second);
        if (!f) continue;
        values[0] = f->model().getFactorAttribute("hpFactor");
        values[1] = f->model().getFactorAttribute("damageFactor");
        values[2] = f->getAttribute("attackspeed").value_or(0);
        // The default of 20 holds only when no slot has a fighter; a fighter without this
        // attribute gives 0.
        values[3] = f->getAttribute("xpcd").value_or(0);
        if (slot == r) break;
    }
    return arenaTokenNumber(values[0]) + "&" + arenaTokenNumber(values[1]) + "&" +
           arenaTokenNumber(values[2]) + "&" + arenaTokenNumber(values[3]);
}

// ============================================================ the manager

arena_manager::arena_manager(playermodel& model, network& session, const component_manager& components,
                             engine::Random& random)
    : model_(model), session_(session), components_(components), random_(random) {}

void arena_manager::arena_clear_time(std::function<void(int)> cb) {
    session_.rpc<proto::arena_clear_time>({}, owner_, [this, cb = std::move(cb)](const auto& a) {
        if (a.result == proto::result::kDone) {
            // The price is taken before the callback runs, so a screen that reads the diamonds
            // there sees the new amount. A refusal takes nothing but still calls back.
            model_.diamond -= data::ARENA_CLEAR_TIME_COST;
            global_update_gold_stone_diamond(0, 0, -data::ARENA_CLEAR_TIME_COST);
        }
        if (cb) cb(a.result);
    });
}

void arena_manager::arena_buy_times(std::function<void(int)> cb) {
    session_.rpc<proto::arena_buy_times>({}, owner_, [this, cb = std::move(cb)](const auto& a) {
        if (a.result == proto::result::kDone) {
            model_.diamond -= data::ARENA_BUY_TIMES_COST;
            global_update_gold_stone_diamond(0, 0, -data::ARENA_BUY_TIMES_COST);
        }
        if (cb) cb(a.result);
    });
}

void arena_manager::get_arena_daily_times(
    std::function<void(const proto::get_arena_daily_times::Answer&)> cb) {
    session_.rpc<proto::get_arena_daily_times>({}, owner_, [cb = std::move(cb)](const auto& a) {
        if (cb) cb(a);
    });
}

void arena_manager::get_fight_data(std::function<void(const proto::arena_record&)> cb) {
    session_.rpc<proto::get_player_arena_data>({}, owner_, [this, cb = std::move(cb)](const auto& a) {
        // The callback runs before the rank is stored, so get_rank() called inside it still gives
        // the previous rank, or 0 the first time.
        if (cb) cb(a.arena_data);
        rank_ = a.arena_data.rank;
    });
}

void arena_manager::get_otherplyers_data(std::function<void(const std::vector<proto::arena_record>&)> cb) {
    session_.rpc<proto::get_enemy_arena_data>({}, owner_, [cb = std::move(cb)](const auto& a) {
        if (cb) cb(a.arena_data);
    });
}

void arena_manager::get_player_arena_array(
    std::function<void(const std::vector<proto::formation_entry>&)> cb) {
    session_.rpc<proto::get_arena_battle_array>({}, owner_, [cb = std::move(cb)](const auto& a) {
        if (a.result == proto::result::kDone && cb) cb(a.battlearray);
    });
}

// Walks the slots in ascending order and stops at the first fault, so one call reports one slot
// and reason and nothing is sent. For each slot the girl is checked before her assists.
void arena_manager::update_arena_array(const arena_team& team, TeamCallback cb) {
    namespace t = proto::result::set_battlearray;
    // Holds cb by reference, so it may be used only before cb is moved into the request below.
    auto answer = [&cb](int code, int slot = 0, int reason = 0) {
        if (cb) cb(code, slot, reason);
    };
    std::set<int> girls, families;
    std::vector<proto::formation_entry> list;
    for (const auto& [slot, entry] : team) {
        const int girl = entry.fight_girl;
        auto owned = model_.haveSuit.find(girl);
        if (owned == model_.haveSuit.end() || !owned->second)
            return answer(static_cast<int>(t::kGirlRefused), slot, static_cast<int>(t::kGirlNotOwned));
        if (girls.count(girl))
            return answer(static_cast<int>(t::kGirlRefused), slot, static_cast<int>(t::kGirlTwice));
        // Assists must match the element the girl wears now in the player's model; the team entry
        // itself is not asked for it.
        auto wear = model_.soulWear.find(girl);
        const std::string worn = wear == model_.soulWear.end() ? std::string() : wear->second;
        for (const std::optional<int>& family : {entry.first_assist, entry.second_assist}) {
            if (!family) continue;
            auto assist = model_.helpgirl.find(*family);
            if (assist == model_.helpgirl.end())
                return answer(static_cast<int>(t::kAssistRefused), slot,
                              static_cast<int>(t::kAssistNotOwned));
            if (assist->second.attr != worn)
                return answer(static_cast<int>(t::kAssistRefused), slot,
                              static_cast<int>(t::kAssistOtherElement));
            // The set spans the whole team, so a family may appear once over all slots and both
            // assist places. Family 7 as both assists of slot 2 gives code 5, slot 2, reason 3.
            if (!families.insert(*family).second)
                return answer(static_cast<int>(t::kAssistRefused), slot, static_cast<int>(t::kAssistTwice));
        }
        girls.insert(girl);
        proto::formation_entry sent{entry.pos, girl, std::nullopt, std::nullopt};
        if (entry.first_assist) sent.first_assist = *entry.first_assist;
        if (entry.second_assist) sent.second_assist = *entry.second_assist;
        list.push_back(sent);
    }
    if (list.empty()) return answer(static_cast<int>(t::kEmpty));
    session_.rpc<proto::set_arena_battle_array>(
        {std::move(list)}, owner_, [cb = std::move(cb)](const auto& a) {
            if (!cb) return;
            if (a.result == proto::result::kDone) return cb(1, 0, 0);
            // The server's own refusals come back in the same form as the local checks, with 0 for
            // a slot or reason it left out.
            if (a.result == t::kGirlRefused || a.result == t::kAssistRefused)
                return cb(static_cast<int>(a.result), static_cast<int>(a.errpos.value_or(0)),
                          static_cast<int>(a.errmsg.value_or(0)));
            cb(0, 0, 0);
        });
}

void arena_manager::beginArenaFight(const proto::arena_record* own, const proto::arena_record* enemy,
                                    std::function<void(int)> onFail) {
    if (!own || !enemy) {
        engine::logf("playerdata or enemydata is nil");
        return;
    }
    session_.rpc<proto::start_fight_with_player>(
        {enemy->playerid}, owner_,
        [this, ownRecord = *own, enemyRecord = *enemy, onFail = std::move(onFail)](const auto& a) {
            // The stage is asked only after the server accepted. Without a takeArenaFight link the
            // challenge counts as refused.
            const bool taken =
                a.result == proto::result::kDone && links_.takeArenaFight && links_.takeArenaFight();
            if (!taken) {
                if (onFail) onFail(0);
                return;
            }
            // The stage reads them at its next refresh, after it took the fight.
            curPlayerData_ = ownRecord;
            // Stored only for a challenge that was taken, so a refused one leaves the records of
            // the last accepted challenge in place. The switch to the fight layer comes after both
            // are set.
            curEnemyData_ = enemyRecord;
            dispatchSwitchShowLayer(SwitchShowLayerRequest{"FightLayer", std::nullopt, std::nullopt});
        });
}

// The random draw picks which own fighter the token describes. The token is built before sending,
// so the fight must still hold its fighters when this is called. Any result other than done ends
// silently: no honor is added and cb does not run.
void arena_manager::passArena(int result, ReportCallback cb) {
    const int r = static_cast<int>(random_.nextInt(1, 3));
    const std::string token = links_.fight ? arenaStatsToken(*links_.fight, r) : "0&0&0&20";
    // The opponent comes from the last accepted challenge; 0 is sent when there was none.
    const int64_t enemyid = curEnemyData_ ? curEnemyData_->playerid : 0;
    session_.rpc<proto::fight_with_player_result>({enemyid, result, token}, owner_,
                                                  [this, cb = std::move(cb)](const auto& a) {
                                                      if (a.result != proto::result::kDone) return;
                                                      const int64_t honor = a.honor.value_or(0);
                                                      if (honor > 0) model_.honor += honor;
                                                      if (cb) cb(a.rank.value_or(0), honor);
                                                  });
}

void arena_manager::fightSuccess(ReportCallback cb) {
    passArena(1, std::move(cb));
    // The refresh does not depend on the answer: it runs once passArena returns, even if the
    // report is refused later.
    if (links_.refreshArenaScreen) links_.refreshArenaScreen();
}

void arena_manager::fightFail(ReportCallback cb) {
    passArena(2, std::move(cb));
    if (links_.refreshArenaScreen) links_.refreshArenaScreen();
}

// Gives one fighter per entry, in the record's order; the entry's position is not carried over.
std::vector<arena_fighter> arena_manager::fighters(const proto::arena_record& record) const {
    std::vector<arena_fighter> out;
    const double power = static_cast<double>(record.basic_model.science_point.value_or(0));
    for (const proto::arena_entry& e : record.battle_array) {
        arena_fighter f;
        const int girl = static_cast<int>(e.fight_girl);
        const std::optional<data::Element> element = data::elementFromName(e.soul_wear);
        f.majorlist.science_point = power;
        if (const data::MajorFactorRow* row = data::major_factor_data().tryFind(girl)) {
            // The account's power is the base and the girl's own points are added: 5000 and 120
            // give 5120. A girl without a row keeps the account's power alone and no element
            // points from here.
            f.majorlist.science_point += row->science_point;
            f.majorlist.wind = row->wind;
            f.majorlist.fire = row->fire;
            f.majorlist.water = row->water;
            f.majorlist.light = row->light;
            f.majorlist.dark = row->dark;
        }
        f.majorlist.modelid = arenaLookModel(girl, e.soul_wear, e.soul_dress.value_or(0)).value_or(0);
        f.curclothes = e.soul_wear;
        // The clothes level is the one for the worn element; an unknown element name or a negative
        // level gives 0.
        f.clothesattr =
            element ? static_cast<int>(std::max<int64_t>(0, data::byElement(e.soul_clothes, *element))) : 0;
        f.curdress = static_cast<int>(e.soul_dress.value_or(0));
        std::vector<equipped_part> parts;
        for (const proto::soul_component& c : e.component)
            parts.push_back(equipped_part{static_cast<int>(c.pos), static_cast<int>(c.id), c.component_attr});
        f.component = components_.getComponentlistByData(&parts).parts;
        if (e.first_assist) f.first_assist = static_cast<int>(*e.first_assist);
        if (e.second_assist) f.second_assist = static_cast<int>(*e.second_assist);
        out.push_back(std::move(f));
    }
    return out;
}

// The fighters are built anew from the stored record at each call, so changing the returned list
// does not touch the record.
std::optional<std::vector<arena_fighter>> arena_manager::getArenaPlayer() const {
    if (!curPlayerData_) return std::nullopt;
    return fighters(*curPlayerData_);
}

std::optional<std::vector<arena_fighter>> arena_manager::getArenaEnemy() const {
    if (!curEnemyData_) return std::nullopt;
    return fighters(*curEnemyData_);
}

arena_awards arena_manager::getArenaAwards(int64_t rank) {
    // The range is tested before the cast to int, since a larger rank would otherwise turn into a
    // different number and could land in a wrong band.
    if (rank < 1 || rank > INT32_MAX) return {};
    const data::ArenaAwardsRow* band = data::arenaAwardFor(static_cast<int>(rank));
    if (!band) return {};
    return {band->diamond, band->honor};
}
