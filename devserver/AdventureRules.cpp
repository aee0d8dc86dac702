/*
 * Decides what a player may do in the side dungeons and applies the outcome to the Player passed
 * in; the rules object itself holds just the zone offset. sweep() and pass() run the same course:
 * closedLevel() settles that the stage exists and is open, progress and try checks follow, and
 * payStage() comes last because it is the first step that changes the player. Counters and the
 * frontier move after it succeeds. Checks read the day's counters through trainingToday(), while
 * writes go through today(), which resets a stale day first.
 */
#include "devserver/AdventureRules.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "data/DiamondUpdateTable.h"
#include "data/StageTables.h"
#include "data/constants.h"
#include "devserver/Checked.h"
#include "devserver/HandlerKit.h"
#include "devserver/PlayerRules.h"
#include "devserver/ServiceRules.h"
#include "engine/base/Log.h"
#include "proto/Results.h"

namespace devserver {

namespace {

void refuse(const char* message, const char* why) {
    engine::logf("devserver: %s refused: %s", message, why);
}

// The stage key "mode-level" of a sweep, read strictly: two whole numbers joined by "-".
std::optional<std::pair<int, int64_t>> readStageKey(std::string_view key) {
    // The first hyphen splits the key, so "11-3" gives 11 and 3, and "-1-3" fails on its empty
    // mode. A level may still come out negative ("11--3"); levelRow() turns that away.
    const size_t hyphen = key.find('-');
    if (hyphen == std::string_view::npos) return std::nullopt;
    int mode = 0;
    int64_t level = 0;
    const std::string_view a = key.substr(0, hyphen), b = key.substr(hyphen + 1);
    auto [pa, ea] = std::from_chars(a.data(), a.data() + a.size(), mode);
    auto [pb, eb] = std::from_chars(b.data(), b.data() + b.size(), level);
    // Comparing the end pointers refuses trailing text: "11-3x" parses a 3 but stops before the x.
    // A number too large for its type sets the error code.
    if (a.empty() || b.empty() || ea != std::errc() || eb != std::errc() || pa != a.data() + a.size() ||
        pb != b.data() + b.size()) {
        return std::nullopt;
    }
    return std::pair{mode, level};
}

AdventureProgress progressOf(const Player& p, int mode) {
    // find() rather than operator[], so that looking at a dungeon never played adds no entry to
    // the player's state.
    auto it = p.adventure.modes.find(mode);
    return it == p.adventure.modes.end() ? AdventureProgress{} : it->second;
}

// The stage row of a level of a dungeon; null when the mode has no such level.
const data::LevelRow* levelRow(int mode, int64_t level) {
    // The level is bounded before it is narrowed to int for the key, so an oversized number cannot
    // wrap round to a real stage.
    if (!data::isDungeonMode(mode) || level < 1 || level > data::stageCountOfMode(data::level_data(), mode))
        return nullptr;
    return data::level_data().tryFind(data::stageKey(mode, static_cast<int>(level)));
}

// What a fight or a sweep of a level gives, rolled from the stage's drop row and credited; false
// (and nothing changed, the player's rolls included) when it would not fit the player's stacks.
template <class Answer>
bool creditStage(Player& p, const data::LevelRow& stage, Answer& a) {
    const uint64_t draws = p.draws;
    engine::Random rng = rules::playerRolls(p);
    const rules::Loot loot = rules::rollDrop(stage.equip_drop, rng);
    const std::optional<int64_t> gold = checkedAdd(p.gold, loot.gold);
    const std::optional<int64_t> diamond = checkedAdd(p.diamond, loot.diamond);
    // All three limits are tested before the first write, so gold is never credited without the
    // items. Rolling has already advanced the draw counter, hence its restore on refusal.
    if (!gold || !diamond || !rules::creditable(p, loot.items)) {
        p.draws = draws;
        return false;
    }
    p.gold = *gold;
    p.diamond = *diamond;
    a.items = rules::creditItems(p, loot.items);
    rules::addExp(p, loot.exp);
    a.gold = whenSome(loot.gold);
    a.diamond = whenSome(loot.diamond);
    return true;
}

// A level played or swept: its ticket checked (when it needs one), its reward credited and the
// ticket taken and named. Why not, with nothing changed and `a` empty; null when done.
template <class Answer>
const char* payStage(Player& p, const data::LevelRow& stage, bool needsTicket, Answer& a) {
    const int64_t ticket = stage.fight_ticket.value_or(0);
    // A stage that names no ticket is refused here, not played free. Holding is tested before the
    // reward is credited, so a ticket dropped by this same stage cannot pay for it.
    if (needsTicket && (ticket == 0 || rules::heldItems(p, ticket) < 1)) return "no ticket";
    if (!creditStage(p, stage, a)) {
        a = {};
        return "the reward does not fit the player's stacks";
    }
    if (needsTicket) {
        // Taken after the credit succeeded; a reward that does not fit leaves the ticket with the
        // player.
        rules::takeItems(p, ticket, 1);
        a.ticket = ticket;
    }
    return nullptr;
}

bool triesLeft(const AdventureRules::TrainCounters& c) {
    // Bought tries raise the day's limit and are not counted down: with 2 bought the limit is 7,
    // so 6 used leaves one and 7 used leaves none.
    return c.used < kFreeTrainTries + c.bought;
}

}  // namespace

AdventureRules::AdventureRules(int zoneSeconds) : zoneSeconds_(zoneSeconds) {}

int64_t AdventureRules::dayOf(int64_t now) const {
    return services::localDay(now, zoneSeconds_);
}

int AdventureRules::weekdayOf(int64_t now) const {
    return services::weekdayOf(dayOf(now));
}

AdventureRules::TrainCounters AdventureRules::trainingToday(const Player& p, int64_t now) const {
    const AdventureState& s = p.adventure;
    return s.trainDay == dayOf(now) ? TrainCounters{s.trainUsed, s.trainBought} : TrainCounters{};
}

AdventureState& AdventureRules::today(Player& p, int64_t now) const {
    AdventureState& s = p.adventure;
    // Any other stored day counts as a new one. Bought tries go back to 0 as well, so those left
    // unused do not carry over.
    if (s.trainDay != dayOf(now)) {
        s.trainDay = dayOf(now);
        s.trainUsed = 0;
        s.trainBought = 0;
    }
    return s;
}

int64_t AdventureRules::dungeonStatus(const Player& p, int mode, int64_t now) const {
    switch (data::dungeonTab(mode)) {
        case data::ADVENTURE_TYPE_TRAINING: {
            // Grade comes before weekday: below the grade a dungeon shows as locked, even at
            // weekends. Above it, mode 13, the third, opens on weekday 3 (Wednesday) and on 6 and
            // 0.
            if (p.grade < kTrainingGrade) return kDungeonLocked;
            const int weekday = weekdayOf(now);
            const bool weekend = weekday == 0 || weekday == 6;
            return weekend || weekday == data::dungeonPlace(mode) ? kDungeonOpen : kDungeonClosedToday;
        }
        case data::ADVENTURE_TYPE_NORMAL:
            return stagesPassed(p) >= kAdventureOpensAfter ? kDungeonOpen : kDungeonLocked;
        case data::ADVENTURE_TYPE_ACTIVITY:
            return kDungeonOpen;
        default:
            return kDungeonLocked;
    }
}

const char* AdventureRules::closedLevel(const Player& p, int mode, int64_t level, int64_t now) const {
    // sweep() and pass() dereference levelRow() later without a null test; they may because this
    // check has passed for the same mode and level.
    if (!levelRow(mode, level)) return "no such dungeon level";
    if (dungeonStatus(p, mode, now) != kDungeonOpen) return "the dungeon is not open";
    return nullptr;
}

proto::get_adventure_status::Answer AdventureRules::status(const Player& p, int64_t adType,
                                                           int64_t now) const {
    proto::get_adventure_status::Answer a;
    // Range first, cast second: 4294967297 would otherwise narrow to family 1.
    const int family = adType >= 1 && adType <= 3 ? static_cast<int>(adType) : 0;
    if (data::dungeonCount(family) == 0) {
        refuse("get_adventure_status", "no such family");
        return a;
    }
    const TrainCounters tries = trainingToday(p, now);
    a.result = proto::result::kDone;
    a.traintime = tries.used;
    a.buy_time = tries.bought;
    a.mode.emplace();
    for (int k = 1; k <= data::dungeonCount(family); ++k) {
        const int mode = data::dungeonMode(family, k);
        const AdventureProgress m = progressOf(p, mode);
        proto::adventure_mode entry;
        entry.level = m.level;
        entry.roblevel = m.roblevel;
        entry.status = dungeonStatus(p, mode, now);
        if (family == data::ADVENTURE_TYPE_ACTIVITY) entry.id = mode;
        a.mode->push_back(entry);
    }
    return a;
}

proto::get_adventure_drop::Answer AdventureRules::sweep(Player& p,
                                                        const proto::get_adventure_drop::Request& req,
                                                        int64_t now) const {
    constexpr const char* kMessage = "get_adventure_drop";
    proto::get_adventure_drop::Answer a;
    const std::optional<std::pair<int, int64_t>> key = readStageKey(req.id);
    // From here on ad_type stands for the mode's family, so the two must agree: "21-3" sent with
    // ad_type 1 stops here.
    if (!key || data::dungeonTab(key->first) != req.ad_type) {
        refuse(kMessage, "not a stage of that family");
        return a;
    }
    const auto [mode, level] = *key;
    if (const char* why = closedLevel(p, mode, level, now)) {
        refuse(kMessage, why);
        return a;
    }
    if (req.ad_type == data::ADVENTURE_TYPE_ACTIVITY) {
        refuse(kMessage, "an event dungeon is never swept");
        return a;
    }
    // With a bound of 4, levels 1 to 4 can be swept and 5 cannot.
    if (level > progressOf(p, mode).roblevel) {
        refuse(kMessage, "the level is not sweepable");
        return a;
    }
    const data::LevelRow& stage = *levelRow(mode, level);
    if (req.ad_type == data::ADVENTURE_TYPE_TRAINING && !triesLeft(trainingToday(p, now))) {
        refuse(kMessage, "no training try left today");
        return a;
    }
    // Every adventure sweep costs a ticket, unlike pass(), where the frontier level is free.
    if (const char* why = payStage(p, stage, req.ad_type == data::ADVENTURE_TYPE_NORMAL, a)) {
        refuse(kMessage, why);
        return a;
    }
    // Called for both families that get here, so the counters in the answer are today's even when
    // no try was used.
    AdventureState& s = today(p, now);
    if (req.ad_type == data::ADVENTURE_TYPE_TRAINING) ++s.trainUsed;
    a.result = proto::result::kDone;
    a.traintime = s.trainUsed;
    a.buy_time = s.trainBought;
    return a;
}

proto::pass_adventure::Answer AdventureRules::pass(Player& p, const proto::pass_adventure::Request& req,
                                                   bool started, int64_t now) const {
    constexpr const char* kMessage = "pass_adventure";
    proto::pass_adventure::Answer a;
    // Anything outside 0 to 99 becomes 0, which is no dungeon mode, before the cast could wrap it
    // into one.
    const int mode = req.mode >= 0 && req.mode <= 99 ? static_cast<int>(req.mode) : 0;
    if (const char* why = closedLevel(p, mode, req.level, now)) {
        refuse(kMessage, why);
        return a;
    }
    if (!started) {
        refuse(kMessage, "no fight of that family started on this session");
        return a;
    }
    const int family = data::dungeonTab(mode);
    const AdventureProgress progress = progressOf(p, mode);
    if (req.level > progress.level) {
        refuse(kMessage, "the level lies beyond the frontier");
        return a;
    }
    // With levels above the frontier already refused, this leaves an event dungeon exactly one
    // playable level, so its reward cannot be earned twice.
    if (family == data::ADVENTURE_TYPE_ACTIVITY && req.level < progress.level) {
        refuse(kMessage, "an event level is cleared once");
        return a;
    }
    const data::LevelRow& stage = *levelRow(mode, req.level);
    if (family == data::ADVENTURE_TYPE_TRAINING && !triesLeft(trainingToday(p, now))) {
        refuse(kMessage, "no training try left today");
        return a;
    }
    // At frontier 5, level 5 is a free first clear and level 3 needs a ticket.
    const bool needsTicket = family == data::ADVENTURE_TYPE_NORMAL && req.level < progress.level;
    if (const char* why = payStage(p, stage, needsTicket, a)) {
        refuse(kMessage, why);
        return a;
    }
    if (family == data::ADVENTURE_TYPE_TRAINING) ++today(p, now).trainUsed;
    // A live reference, unlike the copy read above; a first clear creates the dungeon's entry
    // here.
    AdventureProgress& m = p.adventure.modes[mode];
    // Clearing the last stage puts the frontier one past the stage count, where levelRow() finds
    // nothing more to play.
    if (req.level == m.level) ++m.level;
    // The maximum keeps a replay of level 3 from lowering a bound of 5.
    if (req.canrob && family != data::ADVENTURE_TYPE_ACTIVITY) m.roblevel = std::max(m.roblevel, req.level);
    a.result = proto::result::kDone;
    return a;
}

proto::add_train_time::Answer AdventureRules::buyTry(Player& p, int64_t now) const {
    namespace r = proto::result::add_train_time;
    proto::add_train_time::Answer a;
    const TrainCounters tries = trainingToday(p, now);
    a.traintime = tries.used;
    if (tries.bought >= kMostBoughtTries) {
        a.result = r::kAllBought;
        return a;
    }
    const std::optional<int> price =
        data::diamondCost(data::DiamondCostKind::DungeonTry, static_cast<int>(tries.bought) + 1);
    if (!price) {
        refuse("add_train_time", "no price for the try");
        return a;
    }
    if (p.diamond < *price) {
        a.result = r::kDiamondsShort;
        return a;
    }
    p.diamond -= *price;
    // On a new day today() clears yesterday's count first, so this purchase becomes number 1.
    ++today(p, now).trainBought;
    a.result = proto::result::kDone;
    a.diamond = *price;
    return a;
}

}  // namespace devserver
