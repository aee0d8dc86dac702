#pragma once
// The girls' favour by the server's rules. Points fill a girl's favour levels
// in the order of favor_data (a full level passes its surplus on) up to the
// last level, whose bar stops full. Reaching the level of one of her events
// (favorevent_data: 2, 6 and 10) unlocks it, and it stays unread until read.
// Gifts: items of the gift category, each worth its item row's favour points,
// at most GIFT_LIMIT (10) a girl a day; the day is the server's local day
// (ServiceRules' todayOf), as for its other daily counts.

#include <cstdint>
#include <optional>
#include <vector>

#include "devserver/Player.h"

namespace devserver {

// Adds `points` (1 or more) to the girl's favour and unlocks the events her new level
// reaches on the way (unread from then on); false, with nothing changed, when the points are
// below 1 or would overflow.
bool addFavor(Player& player, Soul& soul, int64_t points);

// Gifts given to `soul` on `day` (a player without a gift day counts hers as given today).
int64_t giftsGivenOn(const Player& player, int64_t soul, int64_t day);
// Makes `day` the gift day: the counts of another day are forgotten.
void startGiftDay(Player& player, int64_t day);

// The most points one line of the hub girl's tap talk earns (role_conversation_data).
int64_t largestTapFavor();

// The favour events of `soul` whose level `level` reaches, by id.
std::vector<int64_t> favorEventsOpenAt(int64_t soul, int64_t level);

}  // namespace devserver
