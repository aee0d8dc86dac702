#pragma once
// The dungeon manager: the one service behind the side dungeons. It asks the
// server for each family's status, decides by the family's start rule whether
// a level may be started (training tries, adventure tickets, once-only event
// levels), runs sweeps, hands a dungeon fight to the battle stage, reports a
// won fight and credits what the server gave, and answers the stage's
// questions about the running dungeon fight. A lost fight is not reported.
//
// Families and modes: 1 training (11..15), 2 adventure (21..26), 3 event (31,
// 32); the k-th dungeon of family f is mode f x 10 + k, its levels the stages
// "mode-level" counted from 1.
//
// Start rules (beginAdventureFight), by family:
//   training   no try left (5 + bought <= used): code 3 while fewer than 5 are
//              bought today, else 4; otherwise the sweep or the fight;
//   adventure  a level other than the frontier needs its stage's ticket: none
//              held gives code 3; otherwise the sweep or the fight (the client
//              removes no ticket; the server names the one it took);
//   event      a level below the frontier gives code 1 and no fight; otherwise
//              the fight (never a sweep).
// Callback codes: 1 a sweep succeeded (with its reward and the training
// counters) or an event level already cleared (no reward); 2 the server refused
// the sweep; 3 and 4 as above. A fight handed to the stage calls nothing back.
//
// Crediting an answer of a sweep or a won fight, in this order: gold and
// diamonds when present; each item with setItemByServerItem, a part listed one
// entry per new piece with its droporder; one of the named ticket removed; the
// top bar refreshed. The report of a won fight calls its caller back on every
// result: 1 with what was credited, a refusal or a request the retry pool gave
// up with an empty reward, so that the stage always leaves the dungeon fight.
//
// All answers are applied under the manager's owner, also after the screen
// that asked has closed. Owned by the Game.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "controller/global_func.h"
#include "network/net_owner.h"
#include "proto/Messages.h"

class network;
class playermodel;
class item_manager;
class borrowed_fight;
class ManagerFeedback;

inline constexpr int ADVENTURE_FREE_TRIES = 5;         // training tries a day
inline constexpr int ADVENTURE_MOST_BOUGHT_TRIES = 5;  // further tries bought a day

// What a start or a sweep calls back with.
struct adventure_start {
    int code = 0;
    std::optional<gained_reward> reward = std::nullopt;  // code 1 of a sweep
    int traintime = 0;                    // code 1 of a sweep: the training counters after it
    int buy_time = 0;
};

class adventure_manager {
public:
    static adventure_manager& getInstance();  // the Game's

    adventure_manager(network& session, playermodel& model, item_manager& items, borrowed_fight& stage,
                      ManagerFeedback& feedback);
    adventure_manager(const adventure_manager&) = delete;
    adventure_manager& operator=(const adventure_manager&) = delete;

    // The dungeon level whose fight the stage runs or ran last; 0 before the first.
    int curMode = 0;
    int curLevel = 0;
    // The last mode list of each family's status (1, 2, 3), in the family's mode order.
    std::map<int, std::vector<proto::adventure_mode>> data;

    using StatusCallback = std::function<void(const proto::get_adventure_status::Answer&)>;
    using StartCallback = std::function<void(const adventure_start&)>;
    using PassCallback = std::function<void(const gained_reward& reward, int mode, int level)>;
    using BuyCallback = std::function<void(int result, int traintime)>;

    // "get_adventure_status": keeps a list the answer carries and calls back with the whole
    // answer whatever its result.
    void getAdventureStatus(int family, StatusCallback callback);
    // A fight or a sweep of a level by the family's start rule; the tries used and bought today
    // are the screen's, for the training family only.
    void beginAdventureFight(int family, int mode, int level, bool sweep, StartCallback callback,
                             int triesUsed = 0, int triesBought = 0);
    // The sweep ("get_adventure_drop"): code 1 with the reward, else 2. Leaves curMode and curLevel.
    void getAdventureDrops(int family, const std::string& stageKey, StartCallback callback);
    // Reports a won fight ("pass_adventure"); the callback always runs (see above).
    void passAdventure(int mode, int level, bool canrob, PassCallback callback);
    // "add_train_time": on 1 the diamonds spent are taken and the top bar refreshed; the
    // callback gets the result and the tries used today.
    void addTrainTime(BuyCallback callback);

    // ---- The battle stage's calls during and after a dungeon fight.
    // The won fight of curMode, curLevel; `canrob` when no girl of the squad fell.
    void fightSuccess(bool canrob, PassCallback callback);
    // The lost fight: the pop-up with its way back to the dungeon's level panel; nothing is sent.
    void fightFail();
    // The boss_team of the running dungeon stage; 0 when the stage table lacks it.
    int getAdventureMonsterTeam() const;
    // Builds the dungeon squad with the stage's `initNormalPlayer`: at the account's power, or
    // in dungeon 32 at the science point of its monster team's first member.
    void initCurrentPlayer(const std::function<void(std::optional<double>)>& initNormalPlayer) const;

    // The status entry of a dungeon in `data`; null before its family's status came.
    const proto::adventure_mode* statusOf(int mode) const;

private:
    void startFight(int mode, int level);
    template <class Answer>
    gained_reward credit(const Answer& answer);

    network& session_;
    playermodel& model_;
    item_manager& items_;
    borrowed_fight& stage_;
    ManagerFeedback& feedback_;
    OwnerToken owner_;
};
