/*
 * Turns player state and the data tables into answers about mail, tasks, sign-ins, event panels,
 * codes, names and chat, and changes that state when something is granted. A zone offset makes a
 * local day number out of Unix time, and daily records of another day are cleared before they are
 * read. Direct grants share one order: check that the player may have it, check that amounts and
 * items fit, credit them, then record the claim. A redeemed code instead becomes a mail, whose
 * attachments are credited when it is read.
 */
#include "devserver/ServiceRules.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "data/Difficulty.h"
#include "data/NicknameRule.h"
#include "data/PlayerServiceTables.h"
#include "data/ServerTime.h"
#include "data/StageTables.h"
#include "data/constants.h"
#include "devserver/Accounts.h"
#include "devserver/Checked.h"
#include "devserver/Context.h"
#include "devserver/HandlerKit.h"
#include "devserver/PlayerRules.h"
#include "devserver/PlayerStore.h"
#include "devserver/Server.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "proto/Results.h"

namespace devserver::services {

namespace {

constexpr int64_t kDay = 86400;

// A new day clears the daily counts and claims.
void turnDay(ServicesState& s, int64_t day) {
    // Any different day clears the records, an earlier one too. Callers must turn the day before
    // they read or add to a daily record, or they would work on another day's.
    if (s.daily_day == day) return;
    s.daily_day = day;
    s.daily_counts.clear();
    s.daily_claimed.clear();
    s.idle_minute = 0;
}

void addCount(int64_t& into, int64_t n) {
    // When checkedAdd gives no sum, the count keeps its old value.
    into = checkedAdd(into, n).value_or(into);
}

// Gold, diamonds and honour added together or not at all.
bool creditAmounts(Player& p, int64_t gold, int64_t diamond, int64_t honor) {
    // All three sums are worked out before the first is stored, so a failing one leaves the player
    // unchanged.
    const std::optional<int64_t> g = checkedAdd(p.gold, gold);
    const std::optional<int64_t> d = checkedAdd(p.diamond, diamond);
    const std::optional<int64_t> h = checkedAdd(p.honor, honor);
    if (!g || !d || !h) return false;
    p.gold = *g;
    p.diamond = *d;
    p.honor = *h;
    return true;
}

// The test of creditAmounts without the writing. Callers need it to learn that the money fits
// before they credit either money or items.
bool fitsAmounts(const Player& p, int64_t gold, int64_t diamond, int64_t honor) {
    return checkedAdd(p.gold, gold) && checkedAdd(p.diamond, diamond) && checkedAdd(p.honor, honor);
}

}  // namespace

// ============================================================ the server's day

int zoneOffset(const std::string& timeZone) {
    // A zone that cannot be read counts as UTC.
    return data::zoneOffsetSeconds(timeZone).value_or(0);
}

int64_t localDay(int64_t unixTime, int offset) {
    const int64_t local = unixTime + offset;
    // Rounds down, also before 1970, where plain division would round towards zero: local second
    // -1 gives -(86400 / 86400) = day -1, and -86401 gives day -2. At offset 28800, Unix time
    // 57600 is local second 86400, the start of day 1.
    return local >= 0 ? local / kDay : -((-local + kDay - 1) / kDay);
}

int64_t localMidnight(int64_t unixTime, int offset) {
    // The result is Unix time again: day 1 at offset 28800 starts at 86400 - 28800 = 57600.
    return localDay(unixTime, offset) * kDay - offset;
}

int weekdayOf(int64_t localDay) {
    // Sunday is 0 and Saturday 6: day 3 gives 7 % 7 = 0. The remainder is negative for early days,
    // so day -5 gives -1, corrected to 6.
    const int64_t w = (localDay + 4) % 7;  // day 0, 1970-01-01, was a Thursday
    return static_cast<int>(w < 0 ? w + 7 : w);
}

int zoneOf(Context& ctx) {
    return zoneOffset(ctx.server().config().timeZone);
}

int64_t todayOf(Context& ctx) {
    return localDay(ctx.unixTime(), zoneOf(ctx));
}

void countForTasks(Context& ctx, TaskCount kind, int64_t n) {
    // Zero and negative amounts are ignored, so a count never goes down through this call.
    if (n <= 0) return;
    ServicesState& s = ctx.player().services;
    turnDay(s, todayOf(ctx));
    addCount(s.daily_counts[kind], n);
}

void countKill(Context& ctx) {
    ServicesState& s = ctx.player().services;
    // The total of kills is no daily record, so it is raised apart from the day's turn.
    addCount(s.kills, 1);
    // Must come before the minute test, because turning the day resets idle_minute and the daily
    // counts.
    turnDay(s, todayOf(ctx));
    const int64_t minute = ctx.unixTime() / 60;
    // Counts the minutes that saw a kill, not the kills: kills at 10:00:05 and 10:00:50 add one, a
    // further kill at 10:01:02 adds another.
    if (minute != s.idle_minute) {
        s.idle_minute = minute;
        addCount(s.daily_counts[kIdleMinutes], 1);
    }
}

void noteArenaRank(Player& player, int64_t rank) {
    if (rank <= 0) return;
    int64_t& best = player.services.arena_best_rank;
    // The smallest rank is the best, and 0 stands for no rank yet: 0, then 40, 55 and 12 leave 12.
    if (best == 0 || rank < best) best = rank;
}

// ============================================================ mail

namespace {

// Whole seconds a mail has left, by its template's recycle days (30 without a template).
int64_t secondsLeft(const Mail& m, int64_t unixTime) {
    const data::MailRow* tmpl = data::mail_data().tryFind(static_cast<int>(m.template_id));
    // A template whose recycle is 0 or less also falls back to 30 days.
    const int64_t days = tmpl && tmpl->recycle > 0 ? tmpl->recycle : 30;
    return m.sent + days * kDay - unixTime;
}

std::string remainText(int64_t seconds) {
    // Rounds down to the largest unit that fits: 90000 seconds show as 1 day, 7199 as 1 hour, and
    // 3599 as less than an hour.
    if (seconds >= kDay) return std::to_string(seconds / kDay) + "天";
    if (seconds >= 3600) return std::to_string(seconds / 3600) + "小时";
    return "不足1小时";
}

proto::mail_entry mailEntry(const Mail& m, int64_t unixTime, int offset) {
    proto::mail_entry e;
    e.mailid = m.mailid;
    // An empty title or text is left unset in the entry instead of being sent as an empty one.
    if (!m.title.empty()) e.mailtitle = m.title;
    if (!m.info.empty()) e.info = m.info;
    e.remain = remainText(secondsLeft(m, unixTime));
    e.target = m.target;
    e.gold = std::to_string(m.gold);
    e.diamond = m.diamond;
    e.honor = m.honor;
    for (const auto& [id, count] : m.items) e.items.push_back(proto::drop_entry{id, count});
    e.send_time = data::dateTimeText(data::dateTimeAt(m.sent, offset));
    return e;
}

// Fixture mails get their ids and times when first seen; mails past their time go.
void settleMails(Player& p, int64_t unixTime) {
    ServicesState& s = p.services;
    for (Mail& m : s.mails) {
        // Has to precede the removal below: a mail still at 0 would count as sent in 1970 and be
        // dropped at once.
        if (m.sent == 0) m.sent = unixTime;
        if (m.mailid.empty()) {
            // The running number keeps ids apart when a template is used twice: player 7, template
            // 3 and next_mail 12 give "7_3_12", and the next mail takes 13.
            m.mailid = std::to_string(p.playerid) + "_" + std::to_string(m.template_id) + "_" +
                       std::to_string(s.next_mail++);
        }
    }
    // A mail with exactly 0 seconds left is already gone.
    std::erase_if(s.mails, [&](const Mail& m) { return secondsLeft(m, unixTime) <= 0; });
}

}  // namespace

void sendMail(Player& player, Mail mail, int64_t unixTime) {
    // Any id the caller left in the mail is dropped, so that settleMails gives it one from this
    // player's own numbering.
    mail.mailid.clear();
    mail.sent = unixTime;
    player.services.mails.push_back(std::move(mail));
    settleMails(player, unixTime);
}

std::vector<proto::mail_entry> mailList(Player& player, int64_t unixTime, int offset) {
    settleMails(player, unixTime);
    std::vector<proto::mail_entry> out;
    for (const Mail& m : player.services.mails) out.push_back(mailEntry(m, unixTime, offset));
    return out;
}

proto::read_mail::Answer readMail(Player& p, const std::string& mailid, int64_t unixTime, int offset) {
    proto::read_mail::Answer a;
    // Settled before the search, so an expired mail is no longer found and the iterator stays
    // valid until the erase.
    settleMails(p, unixTime);
    std::vector<Mail>& mails = p.services.mails;
    auto it = std::find_if(mails.begin(), mails.end(), [&](const Mail& m) { return m.mailid == mailid; });
    if (it == mails.end()) {
        engine::logf("devserver: read_mail of player %lld refused: no such mail",
                     static_cast<long long>(p.playerid));
    } else if (!fitsAmounts(p, it->gold, it->diamond, it->honor) || !rules::creditable(p, it->items)) {
        engine::logf("devserver: read_mail of player %lld refused: the attachments do not fit",
                     static_cast<long long>(p.playerid));
    } else {
        creditAmounts(p, it->gold, it->diamond, it->honor);
        if (it->gold) a.gold = it->gold;
        if (it->diamond) a.diamond = it->diamond;
        if (it->honor) a.honor = it->honor;
        a.items = rules::creditItems(p, it->items);
        // Comes last because `it` is still read for the amounts and the items above.
        mails.erase(it);
        a.result = proto::result::kDone;
    }
    // A refusal carries the current list as well.
    a.mails = mailList(p, unixTime, offset);
    return a;
}

// ============================================================ tasks

namespace {

// `complete` is kept apart from the two numbers because an arena rank is met by being small, not
// by reaching `need`.
struct Progress {
    int64_t finished = 0;
    int64_t need = 0;
    bool complete = false;
};

int64_t ownedGirls(const Player& p) {
    // Souls without a contract do not count.
    return std::count_if(p.souls.begin(), p.souls.end(), [](const auto& s) { return s.second.contract; });
}

// Stages beaten on a difficulty: the highest stage reached is the one after the last beaten.
int64_t stagesBeaten(const Player& p, int64_t difficulty) {
    const std::optional<data::Difficulty> d = data::difficultyFromNumber(static_cast<int>(difficulty));
    if (!d) return 0;
    auto it = p.levelmode.find(*d);
    // Reaching stage 8 means 7 beaten; the max keeps a level of 0 from giving -1.
    return it == p.levelmode.end() ? 0 : std::max<int64_t>(0, it->second.level - 1);
}

Progress progressOf(const Player& p, const data::TaskRow& row) {
    const ServicesState& s = p.services;
    const int nt = row.needs_type;
    Progress out;
    if (nt == 24) {  // an arena rank within the need
        out.need = row.needs_num.value_or(0);
        // With a need of 100, rank 40 completes the task and rank 150 does not. No rank yet is 0,
        // which must not pass for a very good one.
        out.finished = s.arena_best_rank;
        out.complete = s.arena_best_rank > 0 && s.arena_best_rank <= out.need;
        return out;
    }
    int64_t done = 0;
    // For types 1 to 3 the type is also the difficulty number, and the goal stands in
    // needs_target, as it does for type 4; the other types use needs_num.
    if (nt >= 1 && nt <= 3) {
        done = stagesBeaten(p, nt);
        out.need = row.needs_target.value_or(0);
    } else if (nt == 4) {
        done = p.grade;
        out.need = row.needs_target.value_or(0);
    } else {
        out.need = row.needs_num.value_or(0);
        // The needs types in this range are themselves the keys of daily_counts, so the TaskCount
        // values and the task table must keep the same numbers.
        if (nt >= kIdleMinutes && nt <= kTrainingFights) {
            auto it = s.daily_counts.find(nt);
            done = it == s.daily_counts.end() ? 0 : it->second;
        } else if (nt == 21) {
            done = ownedGirls(p);
        } else if (nt == 22) {
            done = s.kills;
        } else if (nt == 23) {
            done = p.parts_smelted;
        }
    }
    // Decided on the uncapped count. A type not handled above has done 0 and completes only when
    // its need is 0 or less.
    out.complete = done >= out.need;
    // The client sees no more than the need: 15 of 10 is reported as 10.
    out.finished = std::min(done, std::max<int64_t>(out.need, 0));
    return out;
}

int64_t percentOf(const Progress& pr) {
    if (pr.complete) return 100;
    if (pr.need <= 0) return 100;
    // An unfinished task never shows 100: 3 of 8 gives 37, and an arena rank of 150 with a need of
    // 100 would give 150 and is held at 99.
    return std::clamp<int64_t>(pr.finished * 100 / pr.need, 0, 99);
}

// The tasks of a kind the player sees now: every daily task not claimed today; of the common
// tasks and the achievements the first unclaimed task of each chain (the tasks of one
// needs_type, by id), a chain that another task continues opening once that one is claimed.
std::vector<const data::TaskRow*> shownTasks(const Player& p, int64_t kind) {
    const ServicesState& s = p.services;
    std::map<int, std::vector<const data::TaskRow*>> chains;
    std::map<int, int> continuedFrom;  // task id -> the task whose claim opens it
    // Links are gathered from tasks of every kind, so a task can be opened by one of another kind.
    for (const data::TaskRow& row : data::task_data().rows()) {
        if (row.continue_task) {
            try {
                // The link is stored as text; one that is not a number is skipped, and that task
                // then opens nothing.
                continuedFrom[std::stoi(*row.continue_task)] = row.id;
            } catch (const std::exception&) {
            }
        }
        if (row.task_type == kind) chains[row.needs_type].push_back(&row);
    }
    std::vector<const data::TaskRow*> out;
    for (auto& [needsType, rows] : chains) {
        // The chain rule below depends on id order, so it does not rely on the order of the table.
        std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->id < b->id; });
        for (const data::TaskRow* row : rows) {
            if (kind == data::TASK_TYPE_DAILY) {
                if (!s.daily_claimed.count(row->id)) out.push_back(row);
                continue;
            }
            if (s.tasks_claimed.count(row->id)) continue;
            auto from = continuedFrom.find(row->id);
            if (from == continuedFrom.end() || s.tasks_claimed.count(from->second)) out.push_back(row);
            // Only the first unclaimed task is looked at. With 10 claimed, 11 is shown and 12
            // waits; if the task that opens 11 is unclaimed, the chain shows nothing.
            break;
        }
    }
    return out;
}

}  // namespace

proto::get_tasks::Answer taskList(Player& p, int64_t kind, int64_t today) {
    proto::get_tasks::Answer a;
    if (kind < data::TASK_TYPE_NORMAL || kind > data::TASK_TYPE_ACHIEVE) return a;
    // Before shownTasks and progressOf, which both read the daily records.
    turnDay(p.services, today);
    for (const data::TaskRow* row : shownTasks(p, kind)) {
        const Progress pr = progressOf(p, *row);
        a.tasks.push_back(proto::task_entry{row->id, percentOf(pr), pr.finished, pr.need});
    }
    if (kind == data::TASK_TYPE_ACHIEVE) {
        // tasks_claimed holds common tasks and achievements together, so each id is looked up and
        // filtered by type; an id no longer in the table is passed over.
        for (int64_t id : p.services.tasks_claimed) {
            const data::TaskRow* row = data::task_data().tryFind(static_cast<int>(id));
            if (row && row->task_type == data::TASK_TYPE_ACHIEVE) a.finished.push_back(id);
        }
    }
    a.result = proto::result::kDone;
    return a;
}

proto::get_task_reward::Answer taskReward(Player& p, int64_t taskid, int64_t today) {
    proto::get_task_reward::Answer a;
    // Used only before `a` is filled, so every refusal returns the same untouched answer.
    const auto refuse = [&](const char* why) {
        engine::logf("devserver: get_task_reward of player %lld refused: %s",
                     static_cast<long long>(p.playerid), why);
        return a;
    };
    const data::TaskRow* row = data::task_data().tryFind(static_cast<int>(taskid));
    if (!row) return refuse("no such task");
    turnDay(p.services, today);
    const std::vector<const data::TaskRow*> shown = shownTasks(p, row->task_type);
    // Compares addresses, which relies on tryFind and rows() giving the same row objects. It also
    // refuses a task already claimed or not yet open in its chain.
    if (std::find(shown.begin(), shown.end(), row) == shown.end()) return refuse("not a task shown now");
    if (!progressOf(p, *row).complete) return refuse("not complete");
    engine::Random rng = rules::playerRolls(p);
    const rules::Loot loot = rules::rollDrop(row->drop, rng);
    // The whole roll is tested before anything is credited, so a reward is given in full or not at
    // all; a refusal leaves the task unclaimed.
    if (!fitsAmounts(p, loot.gold, loot.diamond, 0) || !rules::creditable(p, loot.items))
        return refuse("the reward does not fit");
    creditAmounts(p, loot.gold, loot.diamond, 0);
    rules::addExp(p, loot.exp);
    if (loot.gold) a.gold = loot.gold;
    if (loot.diamond) a.diamond = loot.diamond;
    a.items = rules::creditItems(p, loot.items);
    // Daily claims go into the set turnDay clears, so the task returns the next day; the others go
    // into one it leaves alone.
    if (row->task_type == data::TASK_TYPE_DAILY) {
        p.services.daily_claimed.insert(row->id);
    } else {
        p.services.tasks_claimed.insert(row->id);
    }
    a.result = proto::result::kDone;
    return a;
}

// ============================================================ sign-in

namespace {

constexpr int kSignsPerDay = 3;

// 0 before 12:00, 1 from 12:00 to 18:00, 2 from 18:00.
int windowOf(int64_t hour) {
    return hour < 12 ? 0 : hour < 18 ? 1 : 2;
}

// The sign-in keeps its own day mark, so it turns independently of the daily tasks.
void turnSignDay(ServicesState& s, int64_t day) {
    if (s.sign_day == day) return;
    s.sign_day = day;
    s.sign_hours.clear();
}

}  // namespace

int64_t signDayOf(int64_t day) {
    // Parsed once, on the first call; OPEN_DATE must be a date parseDateTime accepts. The opening
    // day is day 1, the second day 2, and days before it are 0 or less.
    static const int64_t opening = data::parseDateTime(data::OPEN_DATE)->dayNumber();
    return day - opening + 1;
}

proto::get_sign_time::Answer signTime(Player& p, int64_t unixTime, int offset) {
    ServicesState& s = p.services;
    turnSignDay(s, localDay(unixTime, offset));
    proto::get_sign_time::Answer a;
    a.time = data::dateTimeText(data::dateTimeAt(unixTime, offset));
    // The signs left, not the daily maximum: one sign gives 3 - 1 = 2. The min keeps the result
    // from falling below 0.
    a.sign_limit = kSignsPerDay - static_cast<int64_t>(std::min<size_t>(s.sign_hours.size(), kSignsPerDay));
    a.sign_time = s.sign_hours;
    return a;
}

proto::get_sign_awards::Answer signAwards(Player& p, int64_t unixTime, int offset) {
    proto::get_sign_awards::Answer a;
    const auto refuse = [&](const char* why) {
        engine::logf("devserver: get_sign_awards of player %lld refused: %s",
                     static_cast<long long>(p.playerid), why);
        return a;
    };
    ServicesState& s = p.services;
    const int64_t day = localDay(unixTime, offset);
    turnSignDay(s, day);
    const int64_t hour = data::dateTimeAt(unixTime, offset).hour;
    if (s.sign_hours.size() >= kSignsPerDay) return refuse("three signs today");
    for (int64_t h : s.sign_hours) {
        // One sign per window, in rising order: after a sign at 13:00, one at 17:00 is refused and
        // one at 18:00 passes. With >=, a clock set back cannot open an earlier window.
        if (windowOf(h) >= windowOf(hour)) return refuse("this window is used");
    }
    const data::SignRow* row = data::sign_data().tryFind(static_cast<int>(signDayOf(day)));
    if (!row) return refuse("no sign_data row for today");
    // Asked with the number of signs made today, not the window: a first sign at 19:00 passes 0.
    const std::optional<data::ItemCount> reward = row->rewardAfter(static_cast<int>(s.sign_hours.size()));
    if (!reward) return refuse("no reward");
    const std::map<int64_t, int64_t> items{{reward->id, reward->num}};
    if (!rules::creditable(p, items)) return refuse("the reward does not fit");
    a.items = rules::creditItems(p, items);
    // Recorded only after the credit, so a refused sign leaves the window open.
    s.sign_hours.push_back(hour);
    a.result = proto::result::kDone;
    return a;
}

// ============================================================ events panel

namespace {

constexpr int64_t kActivityDropBase = 18000000;  // drop row of panel n: 18000000 + n

}  // namespace

int64_t activityState(const Player& p, const Accounts& accounts, int64_t panel) {
    namespace r = proto::result::get_activity_info;
    if (panel < 1 || panel > 4) return proto::result::kOther;
    // Tested before the conditions, so a claimed panel stays claimed even if its condition no
    // longer holds.
    if (p.services.activity_claimed.count(panel)) return r::kClaimed;
    const Account* account = accounts.ownerOf(p.playerid);
    switch (panel) {
        case 1:
            return p.trade.recharge.times.empty() ? r::kNotEarned : r::kClaimable;
        case 2:
            return account ? r::kClaimable : r::kNotEarned;
        case 3:
            // Panel 3 tells two refusals apart: no account at all, and an account without a phone.
            if (!account) return r::kNotRegistered;
            return account->phone.empty() ? r::kNotEarned : r::kClaimable;
        default:
            // Only panel 4 gets here, and it asks for nothing.
            return r::kClaimable;
    }
}

proto::get_activity_drop::Answer activityDrop(Player& p, const Accounts& accounts, int64_t panel) {
    proto::get_activity_drop::Answer a;
    if (activityState(p, accounts, panel) != proto::result::get_activity_info::kClaimable) {
        engine::logf("devserver: get_activity_drop of player %lld refused: panel %lld not claimable",
                     static_cast<long long>(p.playerid), static_cast<long long>(panel));
        return a;
    }
    std::map<int64_t, int64_t> items;
    if (const data::DropRow* row = data::drop_data().tryFind(static_cast<int>(kActivityDropBase + panel))) {
        // Every entry of the row is given with its full number, with no roll as in taskReward;
        // entries with the same id are added together.
        for (const data::RatedDrop& d : row->rated) items[d.id] += d.num;
    }
    // The panel is not marked yet, so the player can claim again once the items fit.
    if (!rules::creditable(p, items)) return a;
    a.items = rules::creditItems(p, items);
    p.services.activity_claimed.insert(panel);
    a.result = proto::result::kDone;
    return a;
}

// ============================================================ redeem codes

CodeTable loadCodeTable(const std::string& path) {
    CodeTable table;
    const std::optional<nlohmann::json> read = readRulesJson(path, "redeem codes");
    if (!read) return table;
    const nlohmann::json& j = *read;
    // One bad row drops the whole table, the rows already read included, so a faulty file never
    // works in part.
    const auto broken = [&](const std::string& why) {
        engine::logf("devserver: %s: %s; no redeem codes", path.c_str(), why.c_str());
        return CodeTable{};
    };
    if (!j.is_object() || !j.contains("codes") || !j["codes"].is_array())
        return broken("not {\"codes\": [...]}");
    for (const nlohmann::json& row : j["codes"]) {
        // The null default makes a missing code fail the same text test as one of another type.
        if (!row.is_object() || !row.value("code", nlohmann::json()).is_string())
            return broken("a code without text");
        const std::string code = row["code"].get<std::string>();
        if (code.empty() || code.size() > kMaxCodeLength) return broken("a code of 0 or more than 30 bytes");
        CodeGift gift;
        try {
            // `kind` is required, since at() throws without it; gold, diamond and items may be
            // left out. The catch turns these errors into an empty table.
            gift.kind = row.at("kind").get<int64_t>();
            gift.gold = row.value("gold", int64_t{0});
            gift.diamond = row.value("diamond", int64_t{0});
            for (const nlohmann::json& item : row.value("items", nlohmann::json::array())) {
                gift.items[item.at("id").get<int64_t>()] += item.at("count").get<int64_t>();
            }
        } catch (const nlohmann::json::exception&) {
            return broken("code rows need an integer kind and integer amounts");
        }
        if (!table.emplace(code, std::move(gift)).second) return broken("a code listed twice");
    }
    return table;
}

int64_t useCode(Player& p, const PlayerStore& players, const CodeTable& codes, std::string_view typed,
                int64_t unixTime) {
    namespace r = proto::result::use_certificate_code;
    // The same trim the client makes: blanks around the code do not count.
    while (!typed.empty() && (typed.front() == ' ' || typed.front() == '\t')) typed.remove_prefix(1);
    while (!typed.empty() && (typed.back() == ' ' || typed.back() == '\t')) typed.remove_suffix(1);
    // Measured after the trim, so blanks around a code do not count towards its length.
    if (typed.empty() || typed.size() > kMaxCodeLength) return r::kInvalid;
    const std::string code(typed);
    auto it = codes.find(code);
    if (it == codes.end()) return r::kInvalid;
    // A code works once on the whole server. There is no separate list of spent codes: each stored
    // player's codes_used is searched.
    for (int64_t id : players.ids()) {
        const Player* other = players.find(id);
        if (other && std::count(other->services.codes_used.begin(), other->services.codes_used.end(), code))
            return r::kUsed;
    }
    // A player gets one gift of each kind. A second code of the same kind is refused without being
    // marked, so another player can still use it.
    if (p.services.code_kinds.count(it->second.kind)) return r::kKindReceived;
    Mail gift;
    gift.template_id = kCodeGiftTemplate;
    gift.title = "兑换码礼包";
    gift.info = "灵械师大人，您兑换的礼包已送达，请查收附件。";
    gift.gold = it->second.gold;
    gift.diamond = it->second.diamond;
    gift.items = it->second.items;
    // No test for room is needed here: the amounts are credited, and tested, when the mail is
    // read.
    sendMail(p, std::move(gift), unixTime);
    p.services.codes_used.push_back(code);
    p.services.code_kinds.insert(it->second.kind);
    return proto::result::kDone;
}

// ============================================================ rename

int64_t setNickname(Player& p, const std::string& nickname) {
    switch (data::checkNickname(nickname)) {
        case data::NicknameCheck::Ok:
            p.nickname = nickname;
            return proto::result::kDone;
        case data::NicknameCheck::BadCharacters:
            return proto::result::set_nickname::kBadCharacters;
        // Every other outcome of the check; the old nickname stays in place on any refusal.
        default:
            return proto::result::kOther;
    }
}

// ============================================================ chat

bool chatTextFits(std::string_view text, size_t maxBytes) {
    // The limit is in bytes, not characters: a Chinese character usually takes three in UTF-8.
    if (text.empty() || text.size() > maxBytes) return false;
    for (const engine::utf8::CodePoint& cp : engine::utf8::decode(std::string(text))) {
        if (!cp.valid || data::isHiddenCharacter(cp.value)) return false;
    }
    return true;
}

bool ChatLimiter::admit(int64_t playerid, double now) {
    // The first line of a player creates an empty queue. Times are added at the back, so the front
    // is the oldest as long as `now` does not run backwards.
    std::deque<double>& recent = recent_[playerid];
    while (!recent.empty() && recent.front() <= now - kChatWindowSeconds) recent.pop_front();
    // A refused line is not recorded, so trying again too early does not lengthen the wait.
    if (static_cast<int>(recent.size()) >= kChatLinesPerWindow) return false;
    recent.push_back(now);
    return true;
}

}  // namespace devserver::services
