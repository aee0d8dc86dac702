#pragma once
// The server's rules of the assist girls and their job board: building and
// raising girls from chips, feeding experience items, the board of job slots
// with its timed and paid renewals, sending a team, and collecting. Plain
// functions on a Player and the read-only tables; the handlers of
// AssistHandlers.cpp answer with them.
//
// The board: kBoardSlots slots, each offering one task drawn by weight from
// adventure_task_data (rows of weight 0 are never drawn). A timed renewal at
// 12:00, 18:00 and 24:00 of the server's zone, or a paid one, draws new tasks
// for the free slots only: a working or finished job keeps its team and its
// rewards. Zones are given in seconds east of UTC.

#include <cstdint>
#include <optional>
#include <vector>

#include "data/HelpGirlTables.h"
#include "devserver/Player.h"
#include "engine/platform/Random.h"
#include "proto/Messages.h"

namespace devserver::assist {

inline constexpr int kBoardSlots = 5;
inline constexpr int64_t kPaidRefreshesPerDay = 10;
inline constexpr int64_t kSecondsPerQuickDiamond = 360;  // one diamond per started six minutes
inline constexpr int64_t kTopGrade = 100;

// Renewal times (Unix seconds): the last one at or before `unixTime`, and the next one after it.
int64_t lastRenewal(int64_t unixTime, int zoneSeconds);
int64_t nextRenewal(int64_t unixTime, int zoneSeconds);

// Brings the board up to `unixTime`: made when the player has none, free slots renewed when a
// renewal time passed since the last one, elapsed work finished.
void settleBoard(Player& player, int64_t unixTime, int zoneSeconds);
// Draws new tasks for every free slot.
void renewFreeSlots(Player& player, int64_t unixTime);
// Frees one slot (its team leaves it) and draws a new task for it.
void renewSlot(Player& player, AssistJob& job);
// The board as the answers carry it.
std::vector<proto::assist_job> boardRecords(const Player& player, int64_t unixTime);
AssistJob* jobAt(Player& player, int64_t order);

// Whether the girls can fill distinct slots of the task, each admitted by her slot.
bool teamFits(const Player& player, const std::vector<int64_t>& families, const data::AdventureTaskRow& task);
// Diamonds to finish a job now.
int64_t quickFinishCost(int64_t secondsLeft);

// Adds experience and raises the level by HelpGirl_level_data, up to kTopGrade; at the top the
// experience stays at most the level before's need.
void addAssistExp(HelpGirl& girl, int64_t exp);

}  // namespace devserver::assist
