/*
 * Computes how favour points turn into levels and opened events, and keeps a player's daily gift
 * counts. addFavor works on local copies and writes the soul only at the end, because its event
 * check still needs the old level. giftsGivenOn only reads, while startGiftDay is what drops
 * another day's counts.
 */
#include "devserver/FavorRules.h"

#include <algorithm>

#include "data/DialogueTables.h"
#include "data/FavorTables.h"
#include "devserver/Checked.h"

namespace devserver {

bool addFavor(Player& player, Soul& soul, int64_t points) {
    const std::optional<int64_t> total = checkedAdd(soul.favordegree, points);
    if (!total || points < 1) return false;
    int64_t level = soul.favorlevel;
    int64_t degree = *total;
    const data::FavorTable& levels = data::favor_data();
    // Carries the surplus upward: with a row of experience 100, 80 held plus 50 gives the next
    // level at 30. A level without a row ends the loop and keeps the points.
    while (const data::FavorRow* row = levels.tryFind(static_cast<int>(level))) {
        if (degree < row->experience) break;
        if (!levels.tryFind(static_cast<int>(level) + 1)) {
            degree = row->experience;  // the last level: its bar stays full
            break;
        }
        degree -= row->experience;
        ++level;
    }
    for (const data::FavorEventRow& event : data::favorevent_data()) {
        // Above the old level and up to the new one, so a jump over several levels unlocks the
        // events of each.
        if (event.class_ == soul.soulid && event.level > soul.favorlevel && event.level <= level)
            player.favor_events_unread.insert(event.id);
    }
    soul.favorlevel = level;
    soul.favordegree = degree;
    return true;
}

int64_t giftsGivenOn(const Player& player, int64_t soul, int64_t day) {
    if (player.gifts_day && *player.gifts_day != day) return 0;
    auto it = player.giftsGiven.find(soul);
    return it == player.giftsGiven.end() ? 0 : it->second;
}

void startGiftDay(Player& player, int64_t day) {
    // An unset day keeps its counts, in step with giftsGivenOn.
    if (player.gifts_day && *player.gifts_day != day) player.giftsGiven.clear();
    player.gifts_day = day;
}

int64_t largestTapFavor() {
    int64_t most = 0;
    for (const data::TalkLineRow& line : data::role_conversation_data())
        most = std::max<int64_t>(most, line.favorability);
    return most;
}

std::vector<int64_t> favorEventsOpenAt(int64_t soul, int64_t level) {
    std::vector<int64_t> ids;
    for (const data::FavorEventRow& event : data::favorevent_data()) {
        if (event.class_ == soul && event.level <= level) ids.push_back(event.id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace devserver
