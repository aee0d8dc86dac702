#pragma once
// The arena on the server: the ladder, the defence teams, the opponents
// offered, the day's fights, the cool-down and the purchases, and the
// judgement of every reported fight. The client fights each challenge itself
// and reports "won" or "lost" with a stats token; the server takes a report
// only when it fits a challenge it opened:
//  - "start_fight_with_player" opens a challenge against one of the opponents
//    the player was offered last, while she has a defence team, fights left
//    today and no cool-down running; the fight counts from then on;
//  - a report is taken once, from the client session that opened the
//    challenge, for the opponent it named, no sooner than minFightSeconds and
//    no later than challengeSeconds after the start (server clock);
//  - a win must carry the token of one of the player's own fighters as the
//    server built them at the start (hit-point and damage factors and XP
//    cool-down of her look's model; an attack speed from the model's up to
//    what the fight's buffs can give), and her team's strength must reach
//    powerBound of the opponent's: strength is the sum over a team of
//    sqrt(hit points x damage x attack speed) of each fighter, made from the
//    account's and the girl's science points and her model's factors;
//  - a taken win over a better-ranked opponent swaps the two ranks; every
//    taken report pays the honour of the rules file and ends the fight (the
//    cool-down runs from then). A refused report changes nothing but closes
//    its challenge.
// The ladder is made of stored players: the first arena request of a server
// whose store has no ranked player places the fixture ladder
// (res/devserver/arena_ladder.json) as new players, and every player joins at
// the bottom on her first arena request. Days turn at midnight of the server's
// zone (ServerConfig::timeZone), and the dates it answers are written in it.
// Every judged report is logged, and kept for tests (log()).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "proto/Messages.h"

namespace devserver {

class Context;
struct Player;
class PlayerStore;
class Server;

struct ArenaSettings {
    int64_t winHonor = 100;         // honour of a taken win
    int64_t lossHonor = 20;         // of a taken loss
    double challengeSeconds = 900;  // a report comes at most this long after its start
    double minFightSeconds = 2;     // and no sooner: the switch and the walk-in alone take that
    double powerBound = 0.5;        // a winner's strength at least this share of the loser's
    size_t opponentPool = 9;        // the nearest ranks offered, three a batch
    int64_t buysADay = 1;           // purchases of fights a day
    struct Bot {
        std::string fixture;
        std::string nickname;
        int64_t head_sculpture = 1;
        std::vector<proto::formation_entry> team;
    };
    std::vector<Bot> ladder;  // best first
};

// The rules file and the ladder file; a file that does not read is logged and its part keeps
// the defaults (no ladder).
ArenaSettings loadArenaSettings(const std::string& rulesPath, const std::string& ladderPath);

// One judged report.
struct ArenaJudgement {
    int64_t playerid = 0;
    int64_t enemyid = 0;
    int64_t claimed = 0;  // 1 won, 2 lost
    int64_t result = 0;   // of the answer
    std::string reason;   // of a refusal; empty when taken
};

// One fighter of a line-up as the server knows her.
struct ArenaFighterStats {
    int64_t girl = 0;
    double sciencePoint = 0;  // the account's and the girl's
    double hpFactor = 0, damageFactor = 0, attackspeed = 0, xpcd = 0;
};

// The fighters of a player's stored defence team, in slot order.
std::vector<ArenaFighterStats> arenaFighters(const Player& player);
// The team's strength (see above).
double arenaStrength(const std::vector<ArenaFighterStats>& team);
// The player as the arena shows and fights her: the defence team's assists as her star rows.
proto::arena_record arenaRecord(const Player& player);

class ArenaRules {
public:
    explicit ArenaRules(ArenaSettings settings);

    proto::get_arena_battle_array::Answer battleArray(Context& ctx);
    proto::get_player_arena_data::Answer ownRecord(Context& ctx);
    proto::get_enemy_arena_data::Answer opponents(Context& ctx);
    proto::get_arena_daily_times::Answer dailyTimes(Context& ctx);
    proto::set_arena_battle_array::Answer storeTeam(Context& ctx,
                                                    const proto::set_arena_battle_array::Request& req);
    proto::start_fight_with_player::Answer start(Context& ctx,
                                                 const proto::start_fight_with_player::Request& req);
    proto::fight_with_player_result::Answer report(Context& ctx,
                                                   const proto::fight_with_player_result::Request& req);
    proto::arena_clear_time::Answer clearTime(Context& ctx);
    proto::arena_buy_times::Answer buyTimes(Context& ctx);
    proto::get_rank_data::Answer rankData(Context& ctx, const proto::get_rank_data::Request& req);
    proto::get_player_rank::Answer playerRank(Context& ctx);

    const ArenaSettings& settings() const { return settings_; }
    const std::vector<ArenaJudgement>& log() const { return log_; }
    // The ladder's players, best first (read from the store at the first arena request).
    const std::vector<int64_t>& ladder() const { return ladder_; }

private:
    struct Challenge {
        int64_t clientSession = 0;
        int64_t enemyid = 0;
        double started = 0;  // server clock
        std::vector<ArenaFighterStats> own;
        double ownStrength = 0, enemyStrength = 0;
    };

    void readLadder(PlayerStore& store, int64_t unixNow);
    Player& joined(Context& ctx);                      // the session's player, on the ladder
    void rollDay(Context& ctx, Player& player) const;  // a new day of the server's zone
    bool coolingDown(const Player& player, int64_t unixNow) const;
    void swapRanks(Player& winner, Player& loser);
    proto::fight_with_player_result::Answer refuse(ArenaJudgement judgement, std::string reason);

    ArenaSettings settings_;
    bool ladderRead_ = false;
    std::vector<int64_t> ladder_;              // rank - 1 -> player id
    std::map<int64_t, Challenge> challenges_;  // by player: the one open challenge
    std::vector<ArenaJudgement> log_;
};

// Answers the arena's messages on the server by these rules (replacing any handlers of them);
// the rules, for a test to read their log and ladder.
std::shared_ptr<ArenaRules> installArenaRules(Server& server, ArenaSettings settings);

}  // namespace devserver
