#pragma once
// The server's rules of the player services, on a Player's ServicesState
// (ServicesState.h) and the read-only tables:
//   - mail: the list with the time each mail has left (mail_data's recycle days;
//     a mail past them is gone), and the claim that credits a mail's attachments
//     and deletes it;
//   - tasks: progress from what the player did (stages, grade, kills, the daily
//     counts other rules report through countForTasks), the lists per kind and
//     the claim that pays a complete task's drop once;
//   - sign-in: three windows of the server's day, at most one sign each, the
//     reward of sign_data's day and place; the client's limit, day and hours are
//     not believed;
//   - the events panel's four one-time rewards, the redeem codes (a table: each
//     code once for all players, each kind once per player; the gift goes by
//     mail), the rename (the client's rule, checked again) and the test chat
//     room's limits.
// Days are the server's local days in ServerConfig::timeZone; every amount is
// added with checked arithmetic and a request that would overflow changes
// nothing.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/Player.h"
#include "proto/Messages.h"

namespace devserver {

class Context;
class PlayerStore;
class Accounts;

namespace services {

// --- the server's day
// Seconds east of UTC of ServerConfig::timeZone (0 for one that does not read).
int zoneOffset(const std::string& timeZone);
// The local day number (days since 1970-01-01) of a Unix time.
int64_t localDay(int64_t unixTime, int offset);
// The Unix time of the local midnight that began the day of a Unix time.
int64_t localMidnight(int64_t unixTime, int offset);
// The weekday of a local day number: 0 Sunday .. 6 Saturday.
int weekdayOf(int64_t localDay);
// The zone offset of the context's server, and the local day of its clock.
int zoneOf(Context& ctx);
int64_t todayOf(Context& ctx);

// --- what other rules report for the daily tasks (task_data's needs_type)
enum TaskCount : int64_t {
    kIdleMinutes = 11,     // minutes of idle fighting (kills, offline pay)
    kQuickPasses = 12,     // quick idles
    kPartsSmelted = 13,    // parts smelted
    kArenaFights = 14,     // arena challenges
    kGiftsGiven = 15,      // gifts given to the girls
    kMidasUses = 16,       // gold exchanges
    kAssistJobs = 17,      // assist girls sent on a job
    kTrainingFights = 18,  // training dungeon fights
};
// Adds `n` to today's count of that kind.
void countForTasks(Context& ctx, TaskCount kind, int64_t n = 1);
// A kill was accepted: counts toward the kill achievements and the minute toward idle fighting.
void countKill(Context& ctx);
// The arena rank reached, for the rank achievements (the best one is kept).
void noteArenaRank(Player& player, int64_t rank);

// --- mail
inline constexpr int64_t kCodeGiftTemplate = 10000000;  // a mail whose title and body come with it
// The mail gets its id and its send time, and joins the player's mails.
void sendMail(Player& player, Mail mail, int64_t unixTime);
// The player's mails, oldest first, after dropping those past their time.
std::vector<proto::mail_entry> mailList(Player& player, int64_t unixTime, int offset);
proto::read_mail::Answer readMail(Player& player, const std::string& mailid, int64_t unixTime, int offset);

// --- tasks
proto::get_tasks::Answer taskList(Player& player, int64_t kind, int64_t today);
proto::get_task_reward::Answer taskReward(Player& player, int64_t taskid, int64_t today);

// --- sign-in
proto::get_sign_time::Answer signTime(Player& player, int64_t unixTime, int offset);
proto::get_sign_awards::Answer signAwards(Player& player, int64_t unixTime, int offset);
// sign_data's day of a local day number: 1 on the opening day.
int64_t signDayOf(int64_t localDay);

// --- events panel: 1 first recharge, 2 registration, 3 phone binding, 4 server opening
int64_t activityState(const Player& player, const Accounts& accounts, int64_t panel);
proto::get_activity_drop::Answer activityDrop(Player& player, const Accounts& accounts, int64_t panel);

// --- redeem codes (res/devserver/redeem_codes.json)
struct CodeGift {
    int64_t kind = 0;
    int64_t gold = 0;
    int64_t diamond = 0;
    std::map<int64_t, int64_t> items;
};
using CodeTable = std::map<std::string, CodeGift>;
// The code table; empty (logged) when the file is missing or broken.
CodeTable loadCodeTable(const std::string& path);
inline constexpr size_t kMaxCodeLength = 30;
// The redeem: a proto::result::use_certificate_code code.
int64_t useCode(Player& player, const PlayerStore& players, const CodeTable& codes, std::string_view code,
                int64_t unixTime);

// --- rename: a proto::result::set_nickname code
int64_t setNickname(Player& player, const std::string& nickname);

// --- chat
inline constexpr size_t kMaxChatBytes = 200;
inline constexpr size_t kMaxChatNameBytes = 48;
inline constexpr int kChatLinesPerWindow = 5;
inline constexpr double kChatWindowSeconds = 10;
// Whether a line or a name can be shown: valid UTF-8, 1 to `maxBytes` bytes, no control or
// hidden character.
bool chatTextFits(std::string_view text, size_t maxBytes);
// Lines each player may send: kChatLinesPerWindow in any kChatWindowSeconds.
class ChatLimiter {
public:
    bool admit(int64_t playerid, double now);

private:
    std::map<int64_t, std::deque<double>> recent_;
};

}  // namespace services
}  // namespace devserver
