#pragma once
// The idle battle's progress reports and their rewards: each monster killed,
// each boss beaten (with a report of one fighter's stats), the next chapter,
// the difficulty, the quick idle pass and the offline gains. Each operation
// sends one request, applies the answer to the player model and the
// inventory, refreshes the top bar and calls its caller back with a result
// code and what was credited, for display. The server decides every reward.
//
// The boss report token is five numbers joined by "&": the account's science
// point, then hpFactor, damageFactor, attackspeed and xpcd of one squad
// fighter. r is drawn from 1..3 (a stream of its own, apart from the fight's); the filled slots
// are walked in the order 1, 2, 3 and the r-th fighter met gives the values,
// or the last one met when there are fewer than r. Without a fighter the four
// are 0, 0, 0 and 20. With fighters in slots 1 and 3, r = 2 reports slot 3.
// Whole numbers carry no fraction; others at most six decimals.
//
// Answers with a reward credit gold and diamonds when present, apply each
// server item with setItemByServerItem (one drop entry {item id, count
// gained} each), and hand exp and grade to grade_manager when both are present.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controller/global_func.h"
#include "model/playermodel.h"
#include "network/net_owner.h"
#include "proto/Messages.h"

class network;
class item_manager;
class grade_manager;
class fight_hooks;
namespace engine {
class Random;
}

inline constexpr double BOSS_TOKEN_START_XPCD = 20;

// What a quick idle pass or the offline gains credited, for their summary.
struct idle_report {
    int fightcount = 0;
    int diecount = 0;
    int64_t offlinetime = 0;  // seconds (offline gains only)
    int64_t gold = 0;
    int64_t diamond = 0;  // quick idle only
    std::vector<drop_entry> items;
    int64_t exp = 0;  // experience gained
};

class parse_server {
public:
    static parse_server& getInstance();  // the Game's

    parse_server(playermodel& model, network& session, item_manager& items, grade_manager& grades,
                 engine::Random& random);
    parse_server(const parse_server&) = delete;
    parse_server& operator=(const parse_server&) = delete;

    // The requests' `giveUp` runs when the retry pool gives the request up unanswered.
    // "pass_level": on result 1 the reward is applied and the callback gets its drop
    // entries; any other result changes nothing and calls nothing.
    void passMonster(int mode, int level, int monster,
                     std::function<void(const std::vector<drop_entry>& drops)> callback = {});
    // "pass_boss_level" with the report token: on result 1 the reward and the stage
    // progress present in the answer are applied; a refusal applies nothing. The
    // callback always runs, with what was credited ({gold, diamond, items}; a part gained
    // lists one entry per new piece with its droporder).
    void passLevel(int mode, int level,
                   std::function<void(int result, const gained_reward& reward)> callback = {});
    // "unlock_next_chapter": results 1 to 5 write the stage progress the answer carries and
    // call back with the result (1 the chapter is open); others call back 0 and change nothing.
    void unlockNextChapter(int mode, int level, std::function<void(int result)> callback = {},
                           std::function<void()> giveUp = {});
    // "select_curmode": a closed difficulty (status 0 or below, or unknown) answers 2 at once
    // and sends nothing. 1 writes the stage progress; 2 and 3 call back with their number; else 0.
    void selectCurMode(int mode, std::function<void(int result)> callback = {}, std::function<void()> giveUp = {});
    // "get_quick_pass_used_time": quick passes used today.
    void getQuickFightTime(std::function<void(int times)> callback, std::function<void()> giveUp = {});
    // "quick_pass_level": 1 credits the reward and takes costdiamond; 2 too few diamonds; else 0.
    void passQuickFight(std::function<void(int result, const idle_report& report)> callback = {},
                        std::function<void()> giveUp = {});
    // "pass_offline": 1 credits gold, items and experience; anything else 0, credits nothing.
    void passOfflineFight(std::function<void(int result, const idle_report& report)> callback = {});

    // The boss report token for a draw r in 1..3.
    static std::string bossToken(double sciencePoint, const fight_hooks* fight, int r);

private:
    void applyExp(const std::optional<int64_t>& exp, const std::optional<int64_t>& grade);
    template <class Answer>
    void applyProgress(const Answer& a);

    playermodel& model_;
    network& session_;
    item_manager& items_;
    grade_manager& grades_;
    engine::Random& random_;
    OwnerToken owner_;
};
