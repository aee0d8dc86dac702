#pragma once
// The server's rules of the side dungeons: which dungeons are open, the daily
// training tries and the ones bought, the tickets of the adventure dungeons,
// the frontier and the sweepable bound of every dungeon, the once-only event
// levels, sweeps and the rewards of won fights, rolled from the server's own
// drop tables. A player's state is Player::adventure (AdventureState.h); the
// answers are built here, and a refusal changes nothing.
//
// Families and modes as the client names them: 1 training (11..15), 2
// adventure (21..26), 3 event (31, 32); a level is a stage "mode-level" of
// level_data, counted from 1, at most the mode's number of stages.
//
// Open: a training dungeon from grade 60, on its weekday (the k-th on the k-th
// day, Monday first) and at weekends, else closed today; an adventure dungeon
// once the story's first stage is cleared; both event dungeons always. Days
// turn at midnight of the server's time zone.
//
// Tries: 5 free training tries a day, and up to 5 more bought, the n-th of the
// day at diamond_update_data row 2000 + n. A training fight won or a training
// sweep uses one.
//
// A report of a won fight ("pass_adventure") is taken for an open dungeon's
// level at or below its frontier (an event level only at it), with a try left
// (training) or a ticket held (adventure, below the frontier: a first clear is
// free), and only for a fight started on the reporting client session: the
// client fetches a family's status before it offers its levels, so a status
// answer starts one fight of the family, and the first report taken for it
// ends it (a replay finds none). The frontier level moves the frontier on; a
// report with `canrob` makes the level sweepable. A sweep takes a level up to
// the sweepable bound (never the frontier, never an event level) with a try or
// a ticket.

#include <cstdint>

#include "devserver/Player.h"
#include "proto/Messages.h"

namespace devserver {

inline constexpr int64_t kFreeTrainTries = 5;    // a day
inline constexpr int64_t kMostBoughtTries = 5;   // a day
inline constexpr int64_t kTrainingGrade = 60;    // the grade that opens the training dungeons
inline constexpr int64_t kAdventureOpensAfter = 1;  // the story stage whose clear opens the adventure dungeons

inline constexpr int64_t kDungeonLocked = 0;
inline constexpr int64_t kDungeonClosedToday = 1;
inline constexpr int64_t kDungeonOpen = 2;

class AdventureRules {
public:
    // `zoneSeconds`: seconds east of UTC of the server's time zone.
    explicit AdventureRules(int zoneSeconds = 0);

    // The day of Unix time `now` in the server's zone, and its weekday (0 Sunday .. 6 Saturday).
    int64_t dayOf(int64_t now) const;
    int weekdayOf(int64_t now) const;

    // "get_adventure_status": result 1 with the family's dungeons and today's training
    // counters; 0 (no list) for a number that is no family.
    proto::get_adventure_status::Answer status(const Player& p, int64_t adType, int64_t now) const;
    // "get_adventure_drop": 1 with what the sweep gave; 0 refused.
    proto::get_adventure_drop::Answer sweep(Player& p, const proto::get_adventure_drop::Request& req,
                                            int64_t now) const;
    // "pass_adventure", for a fight the session started (`started`): 1 credited; 0 refused.
    proto::pass_adventure::Answer pass(Player& p, const proto::pass_adventure::Request& req, bool started,
                                       int64_t now) const;
    // "add_train_time": 1 bought; 2 all bought today; 3 diamonds short; 0 no price.
    proto::add_train_time::Answer buyTry(Player& p, int64_t now) const;

    // The status of a dungeon for the player now (kDungeonLocked, ...).
    int64_t dungeonStatus(const Player& p, int mode, int64_t now) const;

    struct TrainCounters {
        int64_t used = 0;
        int64_t bought = 0;
    };
    // The player's training tries used and bought today (none on a day not counted yet).
    TrainCounters trainingToday(const Player& p, int64_t now) const;

private:
    // The player's counters made today's (both 0 on a new day), to be changed.
    AdventureState& today(Player& p, int64_t now) const;
    // Why a level of `mode` cannot be played or swept now; null when it can.
    const char* closedLevel(const Player& p, int mode, int64_t level, int64_t now) const;

    int zoneSeconds_;
};

}  // namespace devserver
