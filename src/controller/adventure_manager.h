#pragma once
// Stand-in for the dungeon service (the dungeons-and-arena work replaces this
// class): what the battle stage calls when it runs a dungeon fight and when it
// hands the stage back. It holds the running dungeon stage, builds the squad
// through the stage, names the stage's boss team, and keeps the win and loss
// reports the stage makes; "pass_adventure", its reward and the loss pop-up
// come with the real service.

#include <functional>
#include <optional>
#include <vector>

#include "controller/global_func.h"

class adventure_manager {
public:
    static adventure_manager& getInstance();  // the Game's

    // The running dungeon stage (a dungeon mode and its stage number).
    int curMode = 0;
    int curLevel = 0;
    // The equal-power event's fixed science point; none: the account's.
    std::optional<double> fixedSciencePoint;

    // Builds the dungeon squad: calls `initNormalPlayer` (the stage's) with the squad's power.
    void initCurrentPlayer(const std::function<void(std::optional<double>)>& initNormalPlayer) const;
    // The boss_team of the running dungeon stage; 0 when the stage table lacks it.
    int getAdventureMonsterTeam() const;

    // A won dungeon fight: `canrob` when no fighter of the squad died. The real service sends
    // "pass_adventure" and, on its success, calls back with the reward, the mode and the level.
    using SuccessCallback = std::function<void(const gained_reward& reward, int mode, int level)>;
    void fightSuccess(bool canrob, SuccessCallback callback);
    // A lost dungeon fight (the real service shows its pop-up with the way back).
    void fightFail();

    struct Report {
        bool canrob = false;
        SuccessCallback callback;
    };
    std::vector<Report> wins;  // reported, in order
    int losses = 0;
};
