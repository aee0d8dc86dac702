#pragma once
// Stand-in for the arena service (the dungeons-and-arena work replaces this
// class): the two squads of an accepted challenge as the battle stage builds
// them, the rank cached before the fight, and the results the stage reports;
// "fight_with_player_result" and its answer come with the real service.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fight/model_manager.h"

// One arena fighter as the server describes it.
struct arena_fighter {
    PvpUnitRow majorlist;
    std::string curclothes;  // the worn element
    int clothesattr = 0;     // its clothes level
    int curdress = 0;        // costume, 0 for none
    SoulComponents component;
    std::optional<int> first_assist;  // assist-girl ids
    std::optional<int> second_assist;
};

class arena_manager {
public:
    static arena_manager& getInstance();  // the Game's

    // The squads of the accepted challenge, in position order (empty before one).
    const std::vector<arena_fighter>& getArenaPlayer() const { return player_; }
    const std::vector<arena_fighter>& getArenaEnemy() const { return enemy_; }
    void setSquads(std::vector<arena_fighter> player, std::vector<arena_fighter> enemy) {
        player_ = std::move(player);
        enemy_ = std::move(enemy);
    }
    int get_rank() const { return rank_; }
    void setRank(int rank) { rank_ = rank; }

    // Results of the fight. The real service sends them and, on the server's success, calls back:
    // a win with the new rank and the honour gained, a loss with nothing.
    using WinCallback = std::function<void(int newRank, int64_t honor)>;
    void fightSuccess(WinCallback callback) { wins.push_back(std::move(callback)); }
    void fightFail(std::function<void()> callback) { losses.push_back(std::move(callback)); }

    std::vector<WinCallback> wins;  // reported, in order
    std::vector<std::function<void()>> losses;

private:
    std::vector<arena_fighter> player_, enemy_;
    int rank_ = 0;
};
