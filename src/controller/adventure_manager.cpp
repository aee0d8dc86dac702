/*
 * Decides whether a dungeon stage may be started, hands it to the battle and settles the outcome
 * with the server. getAdventureStatus fills data with the progress for each family, and
 * beginAdventureFight tests a start against it. startFight records the stage in curMode and
 * curLevel, which fightSuccess, fightFail, getAdventureMonsterTeam and initCurrentPlayer read
 * later, so they depend on a start having gone through. Rewards from sweeps and won fights are
 * booked by credit before the callback sees them.
 */
#include "controller/adventure_manager.h"

#include <memory>
#include <utility>

#include "controller/ManagerFeedback.h"
#include "controller/SwitchManageLayerEvents.h"
#include "controller/borrowed_fight.h"
#include "controller/global_log.h"
#include "controller/item_manager.h"
#include "data/StageTables.h"
#include "data/constants.h"
#include "engine/base/Log.h"
#include "fight/monster_manager.h"
#include "model/playermodel.h"
#include "network/network.h"
#include "proto/Results.h"

namespace {

const data::LevelRow* stageRow(int mode, int level) {
    return data::level_data().find(data::stageKey(mode, level));
}

// The callback is moved out and the shared slot emptied before the call, so a second caller, or
// one reached from inside the callback, finds nothing to run. The explicit nullptr is needed
// because a moved-from function object need not be empty.
void callOnce(adventure_manager::PassCallback& callback, const gained_reward& reward, int mode, int level) {
    adventure_manager::PassCallback once = std::move(callback);
    callback = nullptr;
    if (once) once(reward, mode, level);
}

}  // namespace

// The three families start with empty lists, so before any status has arrived statusOf finds the
// family and returns null for its modes.
adventure_manager::adventure_manager(network& session, playermodel& model, item_manager& items,
                                     borrowed_fight& stage, ManagerFeedback& feedback)
    : data{{data::ADVENTURE_TYPE_TRAINING, {}}, {data::ADVENTURE_TYPE_NORMAL, {}}, {data::ADVENTURE_TYPE_ACTIVITY, {}}},
      session_(session),
      model_(model),
      items_(items),
      stage_(stage),
      feedback_(feedback) {}

// Activity entries are matched by id, the other families by their place counted from 1: place 3
// reads list[2] and is null in a list of two. A negative place turns into a huge size_t and fails
// the upper bound. The pointer leads into data, so do not keep it across a status answer, which
// replaces the list.
const proto::adventure_mode* adventure_manager::statusOf(int mode) const {
    auto family = data.find(data::dungeonTab(mode));
    if (family == data.end()) return nullptr;
    const std::vector<proto::adventure_mode>& list = family->second;
    if (family->first == data::ADVENTURE_TYPE_ACTIVITY) {
        for (const proto::adventure_mode& entry : list)
            if (entry.id && *entry.id == mode) return &entry;
        return nullptr;
    }
    const size_t k = static_cast<size_t>(data::dungeonPlace(mode));
    return k >= 1 && k <= list.size() ? &list[k - 1] : nullptr;
}

// ============================================================ status and starts

void adventure_manager::getAdventureStatus(int family, StatusCallback callback) {
    session_.rpc<proto::get_adventure_status>(
        {family}, owner_,
        [this, family, callback = std::move(callback)](const proto::get_adventure_status::Answer& a) {
            // An answer without a list keeps the former one. The list is replaced before the
            // callback runs, so the callback can already use statusOf.
            if (a.mode) data[family] = *a.mode;
            if (callback) callback(a);
        });
}

// The callback hears of refusals and of sweep results; when a fight starts it is not called, and
// the layer switch is the only sign. An unknown family is just logged.
void adventure_manager::beginAdventureFight(int family, int mode, int level, bool sweep, StartCallback callback,
                                            int triesUsed, int triesBought) {
    auto answer = [&callback](int code) {
        if (callback) callback(adventure_start{.code = code});
    };
    const std::string key = data::stageKey(mode, level);
    switch (family) {
        case data::ADVENTURE_TYPE_TRAINING:
            // Refused once the used tries reach the free ones plus those bought: with 2 bought,
            // from free + 2 used tries on. Code 3 means that more tries can still be bought, 4
            // that the limit of purchases is reached.
            if (ADVENTURE_FREE_TRIES + triesBought <= triesUsed) {
                answer(triesBought < ADVENTURE_MOST_BOUGHT_TRIES ? 3 : 4);
                return;
            }
            break;
        case data::ADVENTURE_TYPE_NORMAL: {
            const proto::adventure_mode* entry = statusOf(mode);
            // The level the progress entry stands at needs no ticket; any other level does, and so
            // does a mode whose status is not known. The ticket is only counted here; credit
            // removes it when the server's answer names one.
            const bool frontier = entry && entry->level == level;
            if (!frontier) {
                const data::LevelRow* row = stageRow(mode, level);
                const int ticket = row && row->fight_ticket ? *row->fight_ticket : 0;
                if (items_.getItemNumber(ticket) <= 0) {
                    answer(3);
                    return;
                }
            }
            break;
        }
        case data::ADVENTURE_TYPE_ACTIVITY: {
            const proto::adventure_mode* entry = statusOf(mode);
            // Levels below the recorded one are refused with 1; without an entry the fight starts.
            // This family returns from here, so the sweep flag has no effect on it.
            if (entry && level < entry->level) {
                answer(1);
                return;
            }
            startFight(mode, level);
            return;
        }
        default:
            engine::logf("adventure_manager: %d is no dungeon family; %s not started", family, key.c_str());
            return;
    }
    if (sweep) {
        // The local answer lambda refers to this same callback, so it must not be used after the
        // move.
        getAdventureDrops(family, key, std::move(callback));
        return;
    }
    cclog("try to begin adventure fight of %s", key.c_str());
    startFight(mode, level);
}

void adventure_manager::startFight(int mode, int level) {
    // The stage is recorded only if the switch succeeds; otherwise curMode and curLevel keep their
    // former values.
    if (stage_.switchFight(data::FIGHTTYPE_ADVENTURE)) {
        curMode = mode;
        curLevel = level;
    }
    dispatchSwitchShowLayer({"FightLayer", std::nullopt, std::nullopt});
}

// ============================================================ answers with rewards

template <class Answer>
gained_reward adventure_manager::credit(const Answer& a) {
    // Works for any answer with gold, diamond, items and an optional ticket. The display gets the
    // amounts from the returned reward, with 0 for the stone.
    gained_reward reward = global_credit_reward(model_, items_, a.gold, a.diamond, a.items);
    if (a.ticket) items_.deleteItem(static_cast<int>(*a.ticket), 1);
    global_update_gold_stone_diamond(static_cast<double>(reward.gold), 0, static_cast<double>(reward.diamond));
    return reward;
}

void adventure_manager::getAdventureDrops(int family, const std::string& stageKey, StartCallback callback) {
    session_.rpc<proto::get_adventure_drop>(
        {family, stageKey}, owner_, [this, callback = std::move(callback)](const proto::get_adventure_drop::Answer& a) {
            // Starts as code 2, the refusal; only a successful answer replaces it with 1, the
            // booked reward and the two try counts.
            adventure_start start{.code = 2};
            if (a.result == proto::result::kDone) {
                start = {1, credit(a), static_cast<int>(a.traintime), static_cast<int>(a.buy_time)};
            }
            if (callback) callback(start);
        });
}

void adventure_manager::passAdventure(int mode, int level, bool canrob, PassCallback callback) {
    // The answer and the give-up share the callback; exactly one of them runs.
    auto done = std::make_shared<PassCallback>(std::move(callback));
    // Mode and level are captured by value, so the callback reports the stage that was fought even
    // if another has started meanwhile. A refused or unanswered request still runs the callback,
    // with an empty reward.
    session_.rpc<proto::pass_adventure>(
        {mode, level, canrob}, owner_,
        [this, done, mode, level](const proto::pass_adventure::Answer& a) {
            gained_reward reward;
            if (a.result == proto::result::kDone) {
                reward = credit(a);
            } else {
                engine::logf("adventure_manager: pass_adventure of %d-%d refused (result %lld); nothing credited",
                             mode, level, static_cast<long long>(a.result));
            }
            callOnce(*done, reward, mode, level);
        },
        [done, mode, level] {
            engine::logf("adventure_manager: pass_adventure of %d-%d went unanswered; nothing credited", mode,
                         level);
            callOnce(*done, gained_reward{}, mode, level);
        });
}

void adventure_manager::addTrainTime(BuyCallback callback) {
    session_.rpc<proto::add_train_time>(
        {}, owner_, [this, callback = std::move(callback)](const proto::add_train_time::Answer& a) {
            if (a.result == proto::result::kDone) {
                model_.diamond -= a.diamond;
                global_update_gold_stone_diamond(0, 0, static_cast<double>(a.diamond));
            }
            // Runs on a refusal too, with the server's own result code, so the callback must test
            // its first argument.
            if (callback) callback(static_cast<int>(a.result), static_cast<int>(a.traintime));
        });
}

// ============================================================ the battle stage's calls

void adventure_manager::fightSuccess(bool canrob, PassCallback callback) {
    passAdventure(curMode, curLevel, canrob, std::move(callback));
}

void adventure_manager::fightFail() {
    const data::LevelRow* row = stageRow(curMode, curLevel);
    const std::string des = (row && row->description ? *row->description : std::string()) + "关卡挑战失败";
    const int family = data::dungeonTab(curMode), place = data::dungeonPlace(curMode);
    // Family and place are copied now, so the way back leads to the lost dungeon whatever curMode
    // holds when the player leaves the dialog.
    auto back = [family, place] {
        SwitchInitParam param;
        param.panelID = family;
        param.instType = place;
        dispatchSwitchShowLayer({"InstanceLayer", std::nullopt, param});
    };
    feedback_.showFightLost("副本挑战失败", des, std::move(back));
}

int adventure_manager::getAdventureMonsterTeam() const {
    const data::LevelRow* row = stageRow(curMode, curLevel);
    return row ? row->boss_team : 0;
}

void adventure_manager::initCurrentPlayer(
    const std::function<void(std::optional<double>)>& initNormalPlayer) const {
    if (!initNormalPlayer) return;
    // An empty value leaves the squad at the account's own power; only this mode goes on to look
    // for a fixed one.
    if (curMode != data::MODE_ACTIVITY_2) {
        initNormalPlayer(std::nullopt);
        return;
    }
    // The equal-power event: every girl at the strength the data gives the team's first member.
    std::optional<double> power;
    // A gap in the data tables is caught and logged here, and the fight then goes on with no fixed
    // power.
    try {
        const MonsterList team = monster_manager::initBossList(getAdventureMonsterTeam());
        if (!team.entries.empty() && team.entries.front().majorlist)
            power = static_cast<double>(team.entries.front().majorlist->science_point);
    } catch (const data::MissingRowError& missing) {
        engine::logf("adventure_manager: %s", missing.what());
    }
    if (!power) {
        engine::logf("adventure_manager: stage %s has no first monster; the squad fights at the account's power",
                     data::stageKey(curMode, curLevel).c_str());
    }
    initNormalPlayer(power);
}
