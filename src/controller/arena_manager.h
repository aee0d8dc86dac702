#pragma once
// The arena's one service on the client: it sends the arena's requests (all
// but the screen's cool-down and purchase and the rank list's), checks a
// defence team before it is stored, starts a challenge and hands the battle
// stage both teams, reports the outcome with the stats token, and looks up the
// reward band of a rank. It lives for the whole run and is never reset.
//
// Arena records come as the server sends them (proto::arena_record); their
// assists are star rows (HelpGirl_data ids), as the fighters take them, while
// the stored defence team keeps families.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fight/model_manager.h"
#include "model/playermodel.h"
#include "network/net_owner.h"
#include "proto/Messages.h"

class FightManager;
class component_manager;
class network;
namespace engine {
class Random;
}

// One arena fighter as the battle stage builds it.
struct arena_fighter {
    PvpUnitRow
        majorlist;  // the girl's own element points, the record's power plus hers, the worn look's model
    std::string curclothes;  // the worn element
    int clothesattr = 0;     // its clothes level
    int curdress = 0;        // costume, 0 for none
    SoulComponents component;
    std::optional<int> first_assist;  // star rows
    std::optional<int> second_assist;
};

// A defence team: slot -> entry (assists as families), empty slots without one.
using arena_team = std::map<int, formation_entry>;

// The model of a girl's look: the costume's column of the element when the costume is above 0 and
// has a row, otherwise the girl's own; nullopt when neither names one.
std::optional<int> arenaLookModel(int girl, const std::string& element, int64_t dress);
// "role1/" + cute_role of that model + ".png"; empty when there is none.
std::string arenaLookPicture(int girl, const std::string& element, int64_t dress);

// One number of a stats token: plain decimals, at most 14 significant digits, no trailing zeros.
std::string arenaTokenNumber(double v);
// The stats token of the own side of `fight` for the draw r (1..3): hit-point factor, damage
// factor, attack speed and XP cool-down, joined by "&", of the fighter in slot r when there is one,
// else of the one in the highest slot that holds one, else the defaults "0&0&0&20".
std::string arenaStatsToken(const FightManager& fight, int r);

struct arena_awards {
    std::optional<int> diamond;
    std::optional<int> honor;
};

class arena_manager {
public:
    static arena_manager& getInstance();  // the Game's

    // What the manager asks of the stage and the screens; each may be empty.
    struct Links {
        std::function<bool()> takeArenaFight;      // switchFight(FIGHTTYPE_ARENA) of the stage
        std::function<void()> refreshArenaScreen;  // updateUI of the shown arena screen
        const FightManager* fight = nullptr;       // whose own fighters the token reads
    };

    arena_manager(playermodel& model, network& session, const component_manager& components,
                  engine::Random& random);
    arena_manager(const arena_manager&) = delete;
    arena_manager& operator=(const arena_manager&) = delete;
    void setLinks(Links links) { links_ = std::move(links); }

    void get_arena_daily_times(std::function<void(const proto::get_arena_daily_times::Answer&)> cb);
    // Calls back with the own record, then caches its rank.
    void get_fight_data(std::function<void(const proto::arena_record&)> cb);
    void get_otherplyers_data(std::function<void(const std::vector<proto::arena_record>&)> cb);
    // Calls back on result 1 only.
    void get_player_arena_array(std::function<void(const std::vector<proto::formation_entry>&)> cb);
    int64_t get_rank() const { return rank_; }

    // cb(code, slot, reason): 1 stored; 2 no girl (nothing sent); 4 a girl refused (1 not owned, 2 twice);
    // 5 an assist refused (1 not owned, 2 another element, 3 twice); 0 another refusal.
    using TeamCallback = std::function<void(int code, int slot, int reason)>;
    void update_arena_array(const arena_team& team, TeamCallback cb);

    // Clearing the cool-down and buying the day's fights: a taken answer charges its price to the player,
    // also after the screen left; cb(result) with the answer's code.
    void arena_clear_time(std::function<void(int)> cb);
    void arena_buy_times(std::function<void(int)> cb);

    // Starts a challenge; onFail(0) when the server or the stage refuses it.
    void beginArenaFight(const proto::arena_record* own, const proto::arena_record* enemy,
                         std::function<void(int)> onFail);
    // Reports the running challenge (1 won, 2 lost) with the stats token; cb(rank, honor) on result 1.
    using ReportCallback = std::function<void(int64_t rank, int64_t honor)>;
    void passArena(int result, ReportCallback cb);
    void fightSuccess(ReportCallback cb);  // passArena(1), then the shown arena screen reloads
    void fightFail(ReportCallback cb);     // passArena(2), the same

    // The fighters of the last accepted challenge; nullopt before one.
    std::optional<std::vector<arena_fighter>> getArenaPlayer() const;
    std::optional<std::vector<arena_fighter>> getArenaEnemy() const;
    const std::optional<proto::arena_record>& curPlayerData() const { return curPlayerData_; }
    const std::optional<proto::arena_record>& curEnemyData() const { return curEnemyData_; }

    // The reward band holding `rank`; empty when none does.
    static arena_awards getArenaAwards(int64_t rank);

private:
    std::vector<arena_fighter> fighters(const proto::arena_record& record) const;

    playermodel& model_;
    network& session_;
    const component_manager& components_;
    engine::Random& random_;
    Links links_;
    OwnerToken owner_;
    std::optional<proto::arena_record> curPlayerData_, curEnemyData_;
    int64_t rank_ = 0;
};
