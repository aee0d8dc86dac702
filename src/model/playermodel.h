#pragma once
// The player's state for the whole run: identity, currencies, grade and
// class, stage progress, squad, the girls' looks, favour and parts, cores,
// assist girls, items and tutorial progress. Every part of the game reads the
// fields directly and changes them in place after the server has answered
// one of its requests. Owned by the Game (its player-model slot);
// getInstance() is the Game's model.
//
// The login load, init(playerid, done), sends ten requests at once (they
// carry consecutive session numbers) and fills the model from their answers.
// It completes when all ten answers have been applied, whatever their order,
// and only when every one says result 1; an answer that says otherwise, or
// answers that stop coming for PLAYERMODEL_LOAD_BOUND_SECONDS, end the load
// in the network logout (net_logout{LOGOUT_NETWORK} raised on the session's events) and `done` never runs.
// A load for another player than the last one starts from a cleared model,
// so nothing of the previous account survives; a load for the same player
// keeps each field until its answer replaces it, except the groups the load
// rebuilds (emptied when their request leaves).
//
// The model also takes part in the full login in place: its relogin step
// (RELOGIN_ORDER_PLAYERMODEL) runs the same load for the logged-in player.
//
// Elements are named "wind", "fire", "water", "light", "dark"; difficulties
// by their MODE_KEY texts ("easy", ...); girls by soul id 1..12; assist girls
// by family (the assist-girl table's `type`).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fight/model_manager.h"
#include "data/constants.h"
#include "engine/scheduler/Scheduler.h"
#include "network/net_owner.h"
#include "proto/Messages.h"

class network;
class fight_hooks;
namespace engine {
class KeyValueStore;
}

// The answers of a login load stop coming: after this long (seconds, past the
// retry pool's last resend) the load ends in the network logout.
inline constexpr double PLAYERMODEL_LOAD_BOUND_SECONDS = 35;
inline constexpr int PLAYERMODEL_LOAD_REQUESTS = 10;

// ------------------------------------------------------------------ records

// Progress on one difficulty; status 0 or below: the difficulty is closed.
struct levelmode_entry {
    int level = 0;
    int curlevel = 0;
    int status = 0;
    int unlock_level = 0;
    bool operator==(const levelmode_entry&) const = default;
};

struct core_record {
    int coreorder = 0;
    int coreid = 0;
    int strengthenLv = 0;
    int strengthenValue = 0;  // science points the core adds
    bool operator==(const core_record&) const = default;
};

struct locked_core_record {
    int coreorder = 0;
    int coreid = 0;
    bool operator==(const locked_core_record&) const = default;
};

// One squad slot: the girl and her assists (assist families; absent = none).
struct formation_entry {
    int pos = 0;  // 1..3
    int fight_girl = 0;
    std::optional<int> first_assist;
    std::optional<int> second_assist;
    bool operator==(const formation_entry&) const = default;
};

struct favor_record {
    int favorlevel = 0;
    int favordegree = 0;
    bool operator==(const favor_record&) const = default;
};

// One piece of a part: lock, set effect, strengthen level (extra), rolled sub
// attributes. Read and changed by the parts service and the part screens.
using component_piece = proto::component_attr;

// A part a girl wears in slot `pos` (1..4).
struct equipped_part {
    int pos = 0;
    int id = 0;
    component_piece component_attr;
    bool operator==(const equipped_part&) const = default;
};

struct helpgirl_record {
    int helpgirltype = 0;  // family
    int id = 0;            // her row of the assist-girl table (her star)
    std::string attr;      // element name
    int status = 0;        // 0 idle
    int exp = 0;
    int grade = 1;
    bool operator==(const helpgirl_record&) const = default;
};

// An assist girl not owned yet: the family's lowest row and its element.
struct unhave_girl_record {
    int helpgirltype = 0;
    int id = 0;
    std::string attr;
    bool operator==(const unhave_girl_record&) const = default;
};

// One item kind held (item_manager reads and changes these).
struct inventory_entry {
    int itemid = 0;
    int itemtype = 0;                              // the kITEM_ category, from the item table
    int number = 0;                                // stack size; for a part kind, its pieces
    std::vector<component_piece> component_attrs;  // a part kind: one record per piece
    bool equiped = false;                          // worn by a girl
    bool clothesOn = false;                        // a worn clothes entry
    bool operator==(const inventory_entry&) const = default;
};

// Kills counted towards the boss per difficulty (kept by the battle stage in storage).
struct enemy_counts {
    int easy = 0;
    int normal = 0;
    int hard = 0;
    bool operator==(const enemy_counts&) const = default;
};

using element_values = std::map<std::string, int>;              // element name -> value
using element_lists = std::map<std::string, std::vector<int>>;  // element name -> list

// The open formation screen, while it registers itself: the model refreshes a
// position whose entry it changed.
class formation_screen {
public:
    virtual ~formation_screen() = default;
    virtual void refreshArray(int pos, const formation_entry& entry) = 0;  // working entry, no redraw
    virtual void updateArray(int pos) = 0;                                 // redraw that position
};

// ------------------------------------------------------------------ fields

// Every field of the model with its start value; clearing the model is
// assigning a fresh one.
struct playermodel_fields {
    // ---- identity and progress
    int64_t playerid = 0;
    std::string nickname;
    int head_sculpture = 0;             // portrait soul id
    int showgirl = 0;                   // soul id on the hub; 0 the layered lead model
    int class_ = data::CLASS_BEGINNER;  // "class"
    int grade = 1;
    double exp = 0;    // experience gathered in the grade
    int level = 0;     // highest stage reached
    int curLevel = 1;  // stage the idle battle stays on
    int curMode = data::MODE_EASY;
    std::map<std::string, levelmode_entry> levelmode;  // by MODE_KEY text
    std::string guide_step;                            // "class_step_lastclass"; "0_0_0" new

    // ---- currencies
    int64_t gold = 0;
    int64_t diamond = 0;
    int64_t honor = 0;
    int stone = 0;  // 0 at each login

    // ---- battle
    model_manager basicmodel;                 // the account's base attributes; science_point is its power
    std::map<int, core_record> unlockedCore;  // by core order
    std::map<int, locked_core_record> lockedCore;  // by core order
    std::map<int, formation_entry> curSoul;        // the squad, by position 1..3
    bool autoXP = false;
    enemy_counts curenemyCount;

    // ---- girls, by soul id
    std::map<int, bool> haveSuit;
    std::map<int, element_values> soulClothes;  // -1 look locked, 0..20 clothes level
    std::map<int, element_lists> soulDress;     // costumes owned per look; {-1} none
    std::map<int, element_values> soulConfig;   // costume chosen per look, -1 default
    std::map<int, std::string> soulWear;        // the look worn
    std::map<int, favor_record> favor;
    std::map<int, int> gift_limit;                          // gifts she can still take today
    std::map<int, std::map<int, equipped_part>> component;  // by slot 1..4

    // ---- assist girls, by family
    std::map<int, helpgirl_record> helpgirl;
    std::map<int, unhave_girl_record> unhaveGirl;

    // ---- inventory
    std::map<int, inventory_entry> items;  // by item id
    bool itemStore = false;                // the store exists: a login load has started
    int component_count = 0;               // part pieces held in all
    int component_limit = 200;             // the bag's capacity for them
    int component_smeltnum = 0;            // smelt points
};

// ------------------------------------------------------------------ the model

class playermodel : public playermodel_fields {
public:
    static playermodel& getInstance();  // the Game's

    // The session it asks, and the device store it reads ("showgirlid", "fightauto",
    // "enemycount_*"; it writes none). Both outlive the model.
    playermodel(network& session, std::function<engine::KeyValueStore&()> keyValues);
    ~playermodel();
    playermodel(const playermodel&) = delete;
    playermodel& operator=(const playermodel&) = delete;

    // What the model uses of services built after it (the Game links them once
    // they exist). Each may stay empty: its part is then skipped and logged.
    struct Links {
        std::function<void()> initCores;                      // core_manager::init
        std::function<int(int coreid, int level)> coreValue;  // core_manager::getStrengthenValue
        std::function<void()> initComponents;                 // component_manager::init
        fight_hooks* fight = nullptr;
        std::function<void(int alertCode)> dispatchAlert;  // the alert flags' dispatch_alert
    };
    void setLinks(Links links) { links_ = std::move(links); }
    fight_hooks* fight() const { return links_.fight; }

    // ---- Login load.
    void init(int64_t playerid, std::function<void()> done);
    bool isLoading() const { return loading_ != nullptr; }

    // ---- Looks, costumes, formation, tutorial step.
    // 1 done; 2 girl not owned; 3 look locked; 0 other.
    void changeSoulWear(int soulid, const std::string& element, std::function<void(int result)> callback);
    // 1 done (with the favour gained); 2 not owned; 3 look locked; 4 costume not owned; 0 other.
    void changeSoulConfig(int soulid, const std::string& element, int dress,
                          std::function<void(int result, int favor)> callback);
    // 1 done; 2 empty squad; 3 unchanged (nothing sent); 4 or 5 refused with the
    // position and reason (4/1 girl not owned, 4/2 girl twice, 5/1 assist not owned,
    // 5/2 assist of another element, 5/3 assist twice); 0 other.
    void updateBattleArray(const std::map<int, formation_entry>& entries,
                           std::function<void(int result, int errpos, int errmsg)> callback);
    // After hero cards arrived: opens the girl or raises the look by `count`, up to 20.
    void unlockSoul(int soulid, const std::string& element, int count);
    // After clothes arrived: adds the costume to the look's list once.
    void unlockDress(int soulid, const std::string& element, int dress);
    // Stores the tutorial step on the server (resent by the retry pool until answered).
    void setPlayerGuide(const std::string& step);
    // The model of the look girl `soulid` wears (her default look when none is worn): the
    // costume chosen for it, else the look's own model; nullopt when the tables have none.
    std::optional<int> wornModelId(int soulid) const;

    // The open formation screen registers itself; it is forgotten when its owner goes.
    void setFormationScreen(Owner owner, formation_screen* screen);
    formation_screen* openFormationScreen() const;  // nullptr when none is open

    // The pre-check of updateBattleArray: the entries to send, or the refusal
    // {code, position, reason} of the first entry that fails.
    struct FormationCheck {
        std::vector<formation_entry> entries;
        int result = 1;
        int errpos = 0;
        int errmsg = 0;
    };
    FormationCheck checkBattleArray(const std::map<int, formation_entry>& entries) const;

    // The account's science point from its cores (global_CalculateCoreAddition).
    void calculateCoreAddition();

private:
    struct Load;

    void reset();
    void loadBasic(Load& load);
    void loadCores(Load& load);
    void loadSouls(Load& load);
    void loadItems(Load& load);
    void loadAssists(Load& load);
    void loadLevelMode(Load& load);
    void loadGuide(Load& load);
    void loadServerTime(Load& load);
    void loadAlerts(Load& load);
    template <class M>
    void sendLoad(Load& load, const typename M::Request& request,
                  std::function<void(const typename M::Answer&)> apply);
    void answered(int64_t result, const char* message);
    void failLoad(const char* why);
    void registerReplace();

    network& session_;
    std::function<engine::KeyValueStore&()> keyValues_;
    Links links_;
    OwnerToken owner_;      // the model's own requests and relogin step
    OwnerToken loadOwner_;  // the current load's answers; renewed by each load
    std::unique_ptr<Load> loading_;
    Owner formationOwner_;
    formation_screen* formationScreen_ = nullptr;
};
